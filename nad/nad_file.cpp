// The national-annex file: writer, reader, loader, saver and the one-time migration of the
// older single storage file.
#include "nad/nad_file.h"
#include "base/checked_scan.h"
#include "nad/nad_internal.h"

#include <cctype>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "base/strhelp.h"
#include "base/textbytes.h"
#include "base/textutil.h"
#include "platform/system/ktwdesktop.h"
#include "platform/system/ktwfile.h"
#include "platform/system/ktwpath.h"

namespace {

// Environment word as a text, empty when it is not set.
std::string Env_Folder(const char* word) {
    const char* value = KTWGetEnv(word);
    return value ? std::string(value) : std::string();
}

// A shipped set's name becomes part of a file name: refuse anything that could leave the
// folder of the shipped sets.
bool Is_Plain_File_Name(const char* name) {
    if (!name || !*name) return false;
    if (std::strchr(name, '/') || std::strchr(name, '\\') || std::strchr(name, ':')) return false;
    return std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0;
}

std::string User_Set_Path(const std::string& dram, int number) {
    return KTW_Resolve_Path(dram + "\\NADS\\" + std::to_string(number) + ".NAD");
}

// Copies a name into a record's name field, cut to the field's width.
void Store_Name(char (&field)[NAD_NAME_SIZE], const char* name) { Copy_Trimmed(name, field, NAD_NAME_SIZE, 0); }

// The record that the migration fills entry by entry; nothing else uses it.
NAD_RECORD g_migration_record;

// Why the last file read was refused (code-page-850 text), empty when it was not.
std::string g_read_error;
std::string g_read_error_path;

// From the file position to the next section line or the end: only white space is left when
// the section's reader took every value of the section. Anything else is a value the reader
// could not take (a spoiled number, a line too many or too few), so the block it filled does
// not hold what the file says.
bool Rest_of_Section_Is_Blank(FILE* file) {
    bool line_start = false;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
        if (c == '\n') {
            line_start = true;
            continue;
        }
        if (line_start && c == '#') return true;
        if (!std::isspace(static_cast<unsigned char>(c))) return false;
        line_start = false;
    }
    return true;
}

// Reads one section, when the file has it, with its reader and examines the outcome; false
// with g_read_error set when its values are not all there and readable. A missing section is
// no damage: a set of one's own may hold only the blocks it changes.
template <typename Reader>
bool Read_Section(FILE* file, const char* keyword, Reader read) {
    if (!Find_Line_Starting_with(file, keyword, 1)) return true;
    const bool reader_ok = read(file);
    const bool refused = Checked_Scan_Refused();
    // A reader that ran into the end of the file lacked values: the file was cut.
    const bool cut = std::feof(file) != 0;
    std::clearerr(file);
    const int line = Get_Line_of_File_Position(file);
    if (reader_ok && !refused && !cut && Rest_of_Section_Is_Blank(file)) return true;
    g_read_error = std::string("Abschnitt ") + keyword + ", Zeile " + std::to_string(line) + ": " +
                   (refused ? "ungültige Zahl"_cp
                    : cut   ? "die Datei endet vor dem Ende des Abschnitts"
                            : "die Werte sind unvollständig oder nicht lesbar"_cp);
    return false;
}

}  // namespace

void nad_internal::Parse_Legacy_Entry_Line(FILE* file, const char* line, int* number, char* name, int size) {
    if (!line || !number || !name || size < 1) return;
    *number = 0;
    name[0] = '\0';
    Scan_Checked_Text(line + (std::strncmp(line, "#NAD", 4) == 0 ? 4 : 0), " %d", number);
    const char* open = std::strchr(line, static_cast<char>(0xAE));
    if (!open) {
        char buffer[GUILLEMET_BUFFER_SIZE];
        Read_Guillemet_String(file, buffer);
        Copy_Trimmed(buffer, name, size, 0);
        return;
    }
    const char* close = std::strchr(open + 1, static_cast<char>(0xAF));
    size_t n = close ? static_cast<size_t>(close - open - 1) : std::strcspn(open + 1, "\r\n");
    if (n > static_cast<size_t>(size - 1)) n = static_cast<size_t>(size - 1);
    std::memcpy(name, open + 1, n);
    name[n] = '\0';
}

int nad_internal::Next_Word_Is_Load_Factors(FILE* file) {
    if (!file) return 0;
    const long position = std::ftell(file);
    char word[64];
    if (Scan_Checked(file, "%63s", word) == 1 && std::strcmp(word, "Lastfaktoren") == 0) return 1;
    std::clearerr(file);
    std::fseek(file, position, SEEK_SET);
    return 0;
}

int Write_NAD_File(FILE* file, const NAD_RECORD* record) {
    if (!file || !record) return -1;
    std::fprintf(file, "NAD/Version 1\n\n");
    std::fprintf(file, " %d «%s» %d\n"_cp, record->flag, record->name, record->base_type);
    std::fprintf(file, "\n\n#EC0\n");
    Write_NAD_EC0_Block(file, &record->ec0);
    std::fprintf(file, "\n\n#EC2\n");
    Write_NAD_EC2_Block(file, &record->ec2);
    std::fprintf(file, "\n\n#EC3\n");
    Write_NAD_EC3_Block(file, &record->ec3);
    std::fprintf(file, "\n\n#EC5\n");
    Write_NAD_EC5_Block(file, &record->ec5);
    std::fprintf(file, "\n\n#EC6\n");
    Write_NAD_EC6_Block(file, &record->ec6);
    std::fprintf(file, "\n\n#EC9\n");
    Write_NAD_EC9_Block(file, &record->ec9);
    return std::ferror(file) ? -1 : 0;
}

int Read_NAD_File(FILE* file, NAD_RECORD* record) {
    g_read_error.clear();
    if (!file || !record) return 0;
    int version = 0;
    if (Scan_Checked(file, "NAD/Version %d", &version) != 1) {
        g_read_error = "die Kopfzeile \"NAD/Version\" fehlt";
        return 0;
    }
    // The identity line is taken over only when it is complete.
    int flag = 0;
    int base_type = 0;
    char name[GUILLEMET_BUFFER_SIZE];
    if (Scan_Checked(file, "%d", &flag) != 1 || Read_Guillemet_String(file, name) <= 0 ||
        Scan_Checked(file, "%d", &base_type) != 1) {
        g_read_error = "Zeile " + std::to_string(Get_Line_of_File_Position(file)) +
                       ": die Kennung des Parametersatzes ist nicht lesbar";
        return 0;
    }
    record->flag = flag;
    Store_Name(record->name, name);
    record->base_type = base_type;

    // Each section is found by its keyword line from the start of the file, so their order and
    // any text between them do not matter; a missing section leaves its block as it was. A
    // section that is there must be read whole: a set whose file is damaged would otherwise go
    // on under its name with the defaults in the blocks the reader could not fill.
    return Read_Section(file, "#EC0",
                        [&](FILE* f) {
                            Read_NAD_EC0_Block(f, &record->ec0, 1);
                            return true;
                        }) &&
                   Read_Section(file, "#EC2",
                                [&](FILE* f) {
                                    Read_NAD_EC2_Block(f, &record->ec2);
                                    return true;
                                }) &&
                   Read_Section(file, "#EC3",
                                [&](FILE* f) {
                                    // The connection factors are part of every steel section
                                    // written; their reader leaves the version 0 when they
                                    // are not there.
                                    return Read_NAD_EC3_Block(f, &record->ec3, 1) == 0 && record->ec3.ec3_8.version > 0;
                                }) &&
                   Read_Section(file, "#EC5", [&](FILE* f) { return Read_NAD_EC5_Block(f, &record->ec5, 1) == 0; }) &&
                   Read_Section(file, "#EC6",
                                [&](FILE* f) {
                                    Read_NAD_EC6_Block(f, &record->ec6);
                                    return true;
                                }) &&
                   Read_Section(file, "#EC9",
                                [&](FILE* f) {
                                    Read_NAD_EC9_Block(f, &record->ec9);
                                    return true;
                                })
               ? 1
               : 0;
}

const std::string& Get_NAD_Read_Error() { return g_read_error; }
const std::string& Get_NAD_Read_Error_Path() { return g_read_error_path; }

int Load_NAD(int number, const char* name, NAD_RECORD* record) {
    if (!record || number < 0) return 0;
    std::string path;
    if (number > 0) {
        const std::string dram = Env_Folder("DRAM");
        if (dram.empty()) return 0;
        path = User_Set_Path(dram, number);
    } else {
        const std::string data = Env_Folder("DATA");
        if (data.empty() || !Is_Plain_File_Name(name)) return 0;
        path = KTW_Resolve_Path(data + "\\NAD\\" + name + ".NAD");
    }
    g_read_error.clear();
    g_read_error_path = path;
    FILE* file = std::fopen(path.c_str(), "r");
    if (!file) return 0;
    if (!Read_NAD_File(file, record)) {
        std::fclose(file);
        return 0;
    }
    record->user_file = number > 0 ? 1 : 0;
    Load_EC1_Values(number, record->name, &record->ec1);
    Set_EC1_Base_Type(&record->ec1, record->base_type);
    Set_EC2_Base_Type(&record->ec2, record->base_type);
    Set_NAD_EC3_Base_Type(&record->ec3, record->base_type);
    Set_NAD_EC5_Base_Type(&record->ec5, record->base_type);
    Set_NAD_EC6_Base_Type(&record->ec6, record->base_type);
    Set_NAD_EC9_Base_Type(&record->ec9, record->base_type);
    std::fclose(file);
    return 1;
}

int Save_NAD_File(int number, const NAD_RECORD* record) {
    const std::string dram = Env_Folder("DRAM");
    if (dram.empty() || number < 1) return 0;
    const std::string path = User_Set_Path(dram, number);
    if (!record) return std::remove(path.c_str()) == 0 ? 1 : 0;
    // The first user set must not hide the sets of the older storage from their migration.
    Safeguard_Proper_Version();
    FILE* file = KTW_Open_Replacement(path.c_str(), "w");
    if (!file) return 0;
    if (Write_NAD_File(file, record) != 0) {
        KTW_Discard_Replacement(file);
        return 0;
    }
    return KTW_Commit_Replacement(file) == 0 ? 1 : 0;
}

void Safeguard_Proper_Version() {
    const std::string dram = Env_Folder("DRAM");
    if (dram.empty()) {
        std::printf("Safeguard_Proper_Version: ERROR %d\n", 1);
        return;
    }
    const std::filesystem::path folder = KTW_Resolve_Path(dram + "\\NADS");
    std::error_code ec;
    if (std::filesystem::exists(folder, ec)) return;  // migrated before
    if (!std::filesystem::create_directory(folder, ec)) {
        std::printf("Safeguard_Proper_Version: ERROR %d\n", 2);
        return;
    }
    if (!std::filesystem::is_directory(folder, ec)) {
        std::printf("Safeguard_Proper_Version: ERROR %d\n", 3);
        return;
    }
    FILE* old = std::fopen(KTW_Resolve_Path(dram + "\\NADs-EC2.DEF").c_str(), "r");
    if (!old) return;

    NAD_RECORD& rec = g_migration_record;
    // The older storage has no masonry and aluminium blocks: they carry the defaults.
    Init_NAD_EC6_Block(&rec.ec6);
    Init_NAD_EC9_Block(&rec.ec9);
    int n = 1;
    char line[300];
    while (std::fgets(line, sizeof line, old)) {
        if (std::strncmp(line, "#NAD", 4) != 0) continue;
        const size_t len = std::strlen(line);
        if (len > 0 && line[len - 1] != '\n') Skip_Rest_of_Line(old);
        int flag = 0;
        char name[GUILLEMET_BUFFER_SIZE] = "";
        nad_internal::Parse_Legacy_Entry_Line(old, line, &flag, name, sizeof name);
        Read_NAD_EC2_Block(old, &rec.ec2);
        Read_NAD_EC3_Block(old, &rec.ec3, 0);
        Read_NAD_EC5_Block(old, &rec.ec5, 0);
        Read_NAD_EC0_Block(old, &rec.ec0, 0);
        rec.flag = flag;
        rec.user_file = 1;
        rec.base_type = 0;
        Store_Name(rec.name, name);
        if (FILE* out = KTW_Open_Replacement(User_Set_Path(dram, n).c_str(), "w")) {
            if (Write_NAD_File(out, &rec) != 0) KTW_Discard_Replacement(out);
            else KTW_Commit_Replacement(out);
        }
        ++n;
    }
    std::fclose(old);
}
