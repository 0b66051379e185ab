#include "fenetz/batch_runs.h"

#include "fenetz/diagnostics.h"
#include "fenetz/fem_solver.h"
#include "fenetz/fenetz_run.h"
#include "fenetz/make_net.h"
#include "fenetz/progress.h"
#include "platform/system/ktwfile.h"

#include <cerrno>
#include <cstdio>
#include <string>

namespace {

// The base path of the argument vector, or "" when there is no usable one.
std::string Base_Path(int argc, const char* const argv[]) {
    KTW_Install_Termination_Handlers();  // a run ended by its caller leaves no scratch file
    if (argc < 2 || !argv || !argv[1] || !argv[1][0]) {
        Report_Fenetz_Failure("kein Basispfad angegeben (Aufruf: %s <Basispfad>)", program_invocation_short_name);
        return "";
    }
    std::string base = argv[1];
    if (base.size() > static_cast<std::size_t>(FENETZ_BASE_PATH_MAX)) {
        Report_Fenetz_Failure("der Basispfad ist länger als %d Zeichen", FENETZ_BASE_PATH_MAX);
        return "";
    }
    return base;
}

// The stages report to the progress display; a batch run installs none, so nothing is shown and
// nothing waits.
void Start_Panel() { Draw_Progress_Window(); }

}  // namespace

int Mesh_Batch_Main(int argc, const char* const argv[]) {
    const std::string base = Base_Path(argc, argv);
    if (base.empty()) return FENETZ_FAILURE;
    const std::string mesh = base + ".net", input = base + ".inp";
    std::remove(mesh.c_str());
    Start_Panel();
    KTW_Clear_Write_Error();
    try {
        if (Make_Net(input.c_str(), 0)) return FENETZ_SUCCESS;
    } catch (const FENETZ_RUN_ABORTED&) {
        return FENETZ_FAILURE;  // the mesher said why
    }
    // A mesh file that could not be written was named with its reason; the input is sound.
    if (KTW_Last_Write_Error() == 0) Report_Fenetz_Step_Failure("die Vernetzung", input.c_str());
    return Fenetz_Exit_Status(FENETZ_FAILURE);
}

int Solve_Batch_Main(int argc, const char* const argv[]) {
    const std::string base = Base_Path(argc, argv);
    if (base.empty()) return FENETZ_FAILURE;
    const std::string mesh = base + ".net";
    Set_Mesh_Path(mesh.c_str());
    Start_Panel();
    KTW_Clear_Write_Error();
    try {
        return Fenetz_Exit_Status(Make_FEM() ? FENETZ_SUCCESS : FENETZ_FAILURE);  // Make_FEM says why
    } catch (const FENETZ_RUN_ABORTED&) {
        return FENETZ_FAILURE;  // the solver said why
    }
}
