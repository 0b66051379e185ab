#include "fenetz/batch_runs.h"

#include "fenetz/diagnostics.h"
#include "fenetz/fenetz_run.h"
#include "fenetz/make_net.h"
#include "fenetz/progress.h"
#include "platform/system/ktwfile.h"

#include <cstdio>
#include <string>

// The solver's half is in batch_solve.cpp, so that the mesher's program links no solver.
int Mesh_Batch_Main(int argc, const char* const argv[]) {
    const std::string base = Batch_Base_Path(argc, argv);
    if (base.empty()) return FENETZ_FAILURE;
    const std::string mesh = base + ".net", input = base + ".inp";
    std::remove(mesh.c_str());
    Draw_Progress_Window();  // the stages report to no display: nothing is shown, nothing waits
    KTW_Clear_Write_Error();
    return Run_Until_Aborted([&] {
        if (Make_Net(input.c_str(), 0)) return FENETZ_SUCCESS;
        // A mesh file that could not be written was named with its reason; the input is sound.
        if (KTW_Last_Write_Error() == 0) Report_Fenetz_Step_Failure("die Vernetzung", input.c_str());
        return Fenetz_Exit_Status(FENETZ_FAILURE);
    });
}
