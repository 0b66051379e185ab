// The run's messages and exit status, apart from the run itself: the batch mesher uses them
// and so links neither the solver nor the element library.
#include "fenetz/fenetz_run.h"

#include "base/textbytes.h"
#include "platform/system/ktwfile.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

void Report_Fenetz_Failure(const char* format, ...) {
    std::fprintf(stderr, "%s: ", program_invocation_short_name);
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

void Report_Fenetz_Step_Failure(const char* step, const char* path) {
    const std::string shown = textbytes::Cp_To_Utf8(path ? path : "");
    errno = 0;
    if (std::FILE* f = path ? std::fopen(path, "rb") : nullptr) {
        std::fclose(f);
        Report_Fenetz_Failure(
            "%s ist fehlgeschlagen: der Inhalt von %s ist fehlerhaft, unvollständig oder nicht berechenbar "
            "(Einzelheiten in der Ausgabe oben)",
            step, shown.c_str());
    } else {
        Report_Fenetz_Failure("%s ist fehlgeschlagen: die Datei %s kann nicht geöffnet werden: %s", step, shown.c_str(),
                              std::strerror(errno != 0 ? errno : ENOENT));
    }
}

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
