#include "fenetz/batch_runs.h"

#include "fenetz/diagnostics.h"
#include "fenetz/fem_solver.h"
#include "fenetz/fenetz_run.h"
#include "fenetz/progress.h"
#include "platform/system/ktwfile.h"

#include <string>

int Solve_Batch_Main(int argc, const char* const argv[]) {
    const std::string base = Batch_Base_Path(argc, argv);
    if (base.empty()) return FENETZ_FAILURE;
    const std::string mesh = base + ".net";
    Set_Mesh_Path(mesh.c_str());
    Draw_Progress_Window();  // the stages report to no display: nothing is shown, nothing waits
    KTW_Clear_Write_Error();
    return Run_Until_Aborted(
        [] { return Fenetz_Exit_Status(Make_FEM() ? FENETZ_SUCCESS : FENETZ_FAILURE); });  // Make_FEM says why
}
