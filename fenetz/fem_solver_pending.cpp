// Stand-in for the solver until its module is in place: removes the stale result file, as the
// solver does first, and reports failure, so no result is ever taken for a solved one.
#include "fenetz/fem_solver.h"

#include "fenetz/fenetz_run.h"

#include <cstdio>
#include <string>

int Make_FEM() {
  std::string result = Get_Mesh_Path();
  if (result.size() >= 4) {
    result.replace(result.size() - 4, 4, ".fem");
    std::remove(result.c_str());
  }
  return 0;
}
