#include "fenetz/fenetz_run.h"

#include "fenetz/fem_solver.h"
#include "fenetz/make_net.h"
#include "fenetz/progress.h"
#include "platform/vemowin/graphics.h"
#include "platform/vemowin/ktwdesktop.h"
#include "platform/vemowin/propsheet.h"
#include "base/ktwstdio.h"

#include <cstdio>
#include <initializer_list>
#include <string>

int fem_verbose = 0;

namespace {

std::string mesh_path;

// fenetz opens no sheet, but the window library expects its sheet system running with the
// graphics, as in every program of the environment.
void Start_Property_Sheets() { Init_Prop_Sheets(); }
void End_Property_Sheets() { Exit_Prop_Sheets(); }

}  // namespace

const char* Get_Mesh_Path() { return mesh_path.c_str(); }
void Set_Mesh_Path(const char* path) { mesh_path = path ? path : ""; }

int On_Close_Request() {
  End_Property_Sheets();
  Exit_Grafik_Mode();
  return 0x8000;
}

int Fenetz_Main(int argc, const char* const argv[]) {
  if (argc < 2 || !argv || !argv[1]) return FENETZ_FAILURE;

  // The base path is used as given (no mapping of words in it); an empty or unusably long one
  // ends the run before anything is touched.
  const std::string base = argv[1];
  if (base.empty() || base.size() > static_cast<std::size_t>(FENETZ_BASE_PATH_MAX)) return FENETZ_FAILURE;
  mesh_path = base + ".net";
  const std::string input_path = base + ".inp";

  // No mesh of an earlier run may be read by this one.
  std::remove(mesh_path.c_str());

  Init_KTW_Stdio();

  for (const char* word : {"EXEC", "DRAM", "TEMP", "DATA"})
    if (!KTWGetEnv(word)) return FENETZ_FAILURE;

  Init_Grafik_Mode();
  Init_RFont();
  Start_Property_Sheets();
  KTWSetCloseFct(On_Close_Request);

  // The raster is not shown on a screen, so nobody watches the pace: the panel does not wait.
  Set_Progress_Pacing(0);
  Draw_Progress_Window();

  if (Make_Net(input_path.c_str(), 0) == 0) return FENETZ_FAILURE;
  return Make_FEM();
}
