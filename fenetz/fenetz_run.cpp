#include "fenetz/fenetz_run.h"

#include "fenetz/diagnostics.h"
#include "fenetz/fem_solver.h"
#include "fenetz/make_net.h"
#include "fenetz/progress.h"
#include "platform/system/ktwfile.h"
#include "platform/system/ktwdesktop.h"
#include "base/ktwstdio.h"

#include <cstdio>
#include <initializer_list>
#include <string>

int Fenetz_Main(int argc, const char* const argv[]) {
    KTW_Install_Termination_Handlers();  // a run ended by its caller leaves no scratch file
    if (argc < 2 || !argv || !argv[1]) {
        Report_Fenetz_Failure("kein Basispfad angegeben (Aufruf: fenetz <Basispfad>)");
        return FENETZ_FAILURE;
    }

    // The base path is used as given (no mapping of words in it); an empty or unusably long one
    // ends the run before anything is touched.
    const std::string base = argv[1];
    if (base.empty() || base.size() > static_cast<std::size_t>(FENETZ_BASE_PATH_MAX)) {
        Report_Fenetz_Failure(base.empty() ? "der Basispfad ist leer" : "der Basispfad ist länger als %d Zeichen",
                              FENETZ_BASE_PATH_MAX);
        return FENETZ_FAILURE;
    }
    const std::string mesh_path = base + ".net";
    const std::string input_path = base + ".inp";
    Set_Mesh_Path(mesh_path.c_str());

    // No mesh of an earlier run may be read by this one.
    std::remove(mesh_path.c_str());

    Init_KTW_Stdio();

    for (const char* word : {"EXEC", "DRAM", "TEMP", "DATA"})
        if (!KTWGetEnv(word)) {
            Report_Fenetz_Failure("das Umgebungswort %s ist nicht gesetzt", word);
            return FENETZ_FAILURE;
        }

    // The stages report to the progress display a window program installed (none here: the
    // reports show nothing).
    Draw_Progress_Window();

    KTW_Clear_Write_Error();
    return Run_Until_Aborted([&] {
        if (Make_Net(input_path.c_str(), 0) == 0) {
            // A mesh file that could not be written was named with its reason; the input is sound.
            if (KTW_Last_Write_Error() == 0) Report_Fenetz_Step_Failure("die Vernetzung", input_path.c_str());
            return Fenetz_Exit_Status(FENETZ_FAILURE);
        }
        return Fenetz_Exit_Status(Make_FEM() == FENETZ_SUCCESS ? FENETZ_SUCCESS : FENETZ_FAILURE);  // Make_FEM says why
    });
}
