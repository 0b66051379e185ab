/*
 * Builds program paths below the folder in EXEC and parses the component-selection answer from an
 * open file. The installation test takes an empty path as not installed and otherwise asks for
 * execute permission. The answer has no field names, so its values are read strictly in file
 * order, each read starting where the one before it stopped.
 */
#include "ktwlib/ktwtools.h"

#include <unistd.h>

#include <cstring>

#include "base/strhelp.h"
#include "ktwlib/ktwparam.h"
#include "platform/system/ktwdesktop.h"
#include "platform/system/ktwpath.h"

namespace {

constexpr int kTextMax = 255;

// Skips white space; with 0xAE next reads up to 0xAF or the end of the file (at most 255 bytes
// kept, then cut to the field); any other byte is consumed and the field stays as it was.
void Read_Field(std::FILE* file, char* field, std::size_t size) {
    const int c = Skip_White_Space(file);
    if (c != 0xAE) return;
    std::string text;
    int b;
    // Bytes beyond the limit are still read and dropped, so the stream stands behind the closing
    // 0xAF and the next field is found.
    while ((b = std::fgetc(file)) != EOF && b != 0xAF)
        if (text.size() < kTextMax) text.push_back(static_cast<char>(b));
    Copy_Trimmed(text.c_str(), field, static_cast<int>(size), 0);
}

}  // namespace

std::string Get_KTW_Tool_Path(const char* program) {
    const char* exec = KTWGetEnv("EXEC");
    if (exec == nullptr || exec[0] == '\0' || program == nullptr) return {};
    return KTW_Resolve_Path(std::string(exec) + "\\" + program);
}

int Check_Quandor_Installed() {
    const std::string path = Get_KTW_Tool_Path("Quandor.exe");
    return !path.empty() && access(path.c_str(), X_OK) == 0 ? 1 : 0;
}

int Read_Belmira_Answer(std::FILE* file, KTW_COMPONENT_SELECTION* selection) {
    if (file == nullptr || selection == nullptr) return 0;
    // Cleared before the first scan, so a failed read cannot leave the archive data of an earlier
    // selection.
    selection->archived = 0;
    selection->archive_path[0] = '\0';
    if (!Scan_KTWExport_Int(file, 10, &selection->first_value) ||
        !Scan_KTWExport_Int(file, 10, &selection->second_value))
        return 0;
    // File order, in step with sizes; the sizes are kept apart because a char pointer no longer
    // knows its array length.
    char* fields[6] = {selection->component_name, selection->second_text, selection->last_action,
                       selection->base_path,      selection->fifth_text,  selection->sixth_text};
    const std::size_t sizes[6] = {sizeof selection->component_name, sizeof selection->second_text,
                                  sizeof selection->last_action,    sizeof selection->base_path,
                                  sizeof selection->fifth_text,     sizeof selection->sixth_text};
    for (int i = 0; i < 6; ++i) Read_Field(file, fields[i], sizes[i]);
    if (!Scan_KTWExport_Int(file, 10, &selection->archived)) selection->archived = 0;
    if (selection->archived != 0) Read_Field(file, selection->archive_path, sizeof selection->archive_path);
    return 1;
}
