/*
 * Reports why a run failed and turns a run that was given up into an exit status. A stage prints
 * its reason first and then throws FENETZ_RUN_ABORTED, which unwinds to Run_Until_Aborted round
 * the body of the run. The mesh path is kept here as process-wide state beside these functions.
 */
#include "fenetz/diagnostics.h"

#include "base/textbytes.h"
#include "platform/system/ktwfile.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

int fem_verbose = 0;

namespace {
std::string mesh_path;
}

// The pointer refers to the stored string, so it goes stale with the next Set_Mesh_Path.
const char* Get_Mesh_Path() { return mesh_path.c_str(); }
void Set_Mesh_Path(const char* path) { mesh_path = path ? path : ""; }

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
    // Converted for the message only; the file is opened with the bytes of path as given.
    const std::string shown = textbytes::Cp_To_Utf8(path ? path : "");
    // Cleared so that an older error is not reported as the reason. A null path opens nothing and
    // leaves errno 0, which the message then shows as ENOENT.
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

void Abort_Fenetz_Run() { throw FENETZ_RUN_ABORTED{}; }

void Abort_Fenetz_Run_Out_Of_Memory(long long bytes, const char* stage) {
    Report_Fenetz_Failure("zu wenig Speicher für %lld Bytes; die %s ist abgebrochen", bytes, stage);
    throw FENETZ_RUN_ABORTED{KTW_OUT_OF_MEMORY_STATUS};
}

int Run_Until_Aborted(const std::function<int()>& body) {
    try {
        return body();
    } catch (const FENETZ_RUN_ABORTED& end) {
        return end.status;  // the stage that gave up said why
    } catch (const std::bad_alloc&) {
        Report_Fenetz_Failure("zu wenig Speicher; der Lauf ist abgebrochen");
        return KTW_OUT_OF_MEMORY_STATUS;
    }
}
