// Stand-in for the advancing-front loop until its module is in place: it meshes nothing and
// fails the try, so that no mesh file is ever written from an unfilled front.
#include "fenetz/mesh_advance.h"

#include "fenetz/mesh_records.h"

int Generate_Front() {
  Mesh().error_flag = 1;
  return 1;
}
