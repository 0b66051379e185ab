// The run's exit status and argument, apart from the run itself: the batch mesher uses them
// and so links neither the solver nor the element library.
#include "fenetz/fenetz_run.h"

#include "fenetz/diagnostics.h"
#include "platform/system/ktwfile.h"

#include <cstdio>
#include <string>

int Fenetz_Exit_Status(int result) {
    if (result == FENETZ_SUCCESS) return FENETZ_SUCCESS;
    const int error = KTW_Last_Write_Error();
    return error != 0 ? KTW_Write_Failure_Status(error) : FENETZ_FAILURE;
}

std::string Batch_Base_Path(int argc, const char* const argv[]) {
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
