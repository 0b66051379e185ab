// Keyword search inside national-annex files and the older multi-entry storage.
#include <cstdio>
#include <cstring>

#include "base/checked_scan.h"
#include "nad/nad.h"
#include "nad/nad_file.h"

int nad_verbose = 0;

int Find_NAD_Keyword(FILE* file, const char* keyword, const char* stop, int* value) {
    if (!file || !keyword) return 0;
    const long start = std::ftell(file);
    const size_t key_len = std::strlen(keyword);
    const size_t stop_len = stop ? std::strlen(stop) : 0;
    char line[300];
    while (std::fgets(line, sizeof line, file)) {
        const size_t len = std::strlen(line);
        // A line longer than the buffer is read on in pieces; only its first piece counts as
        // the start of a line.
        const bool whole = len > 0 && line[len - 1] == '\n';
        if (key_len > 0 && std::strncmp(line, keyword, key_len) == 0) {
            if (value) Scan_Checked_Text(line + key_len, "%d", value);
            if (!whole) {
                int c;
                while ((c = std::fgetc(file)) != EOF && c != '\n') {}
            }
            return 1;
        }
        if (stop_len > 0 && std::strncmp(line, stop, stop_len) == 0) {
            std::fseek(file, start, SEEK_SET);
            return 2;
        }
        if (nad_verbose && len > 1) std::printf("***** Spooling *****: %s", line);
        if (!whole) {
            int c;
            while ((c = std::fgetc(file)) != EOF && c != '\n') {}
        }
    }
    std::clearerr(file);
    std::fseek(file, start, SEEK_SET);
    return 0;
}
