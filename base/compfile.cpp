#include "base/compfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <type_traits>

#include "base/checked_scan.h"
#include "base/textbytes.h"
#include "platform/system/ktwdesktop.h"
#include "platform/system/ktwfile.h"
#include "platform/system/ktwpath.h"
#include "platform/system/messages.h"

namespace {

constexpr std::size_t kPathMax = COMPONENT_PATH_MAX;
constexpr int kLineBuffer = 200;  // Read_Line_*: at most 199 bytes of a line per call

char base_path[kPathMax + 1];
std::size_t base_length = 0;
char base_folder[kPathMax + 1];
bool base_refused = false;
char path_buffer[kPathMax + 1];

struct TEMP_FILE_SLOT {
    std::FILE* file = nullptr;
    char name[kPathMax + 1] = {};
};
TEMP_FILE_SLOT temp_files[TEMP_FILE_SLOTS];

bool Is_Separator(char c) { return c == '/' || c == '\\'; }

// Position after the last folder separator, or after a drive "C:" prefix, or 0.
std::size_t Name_Start(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    if (slash != std::string_view::npos) return slash + 1;
    if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]))) return 2;
    return 0;
}

// Base path followed by suffix into buffer of size bytes; false when the whole name does not
// fit (buffer then holds what fits) or the base path was refused (buffer empty).
bool Build_Name(char* buffer, std::size_t size, const char* suffix) {
    buffer[0] = '\0';
    if (base_refused) return false;
    const std::size_t suffix_length = suffix == nullptr ? 0 : std::strlen(suffix);
    const std::size_t limit = size - 1;
    const std::size_t from_base = base_length < limit ? base_length : limit;
    std::memcpy(buffer, base_path, from_base);
    const std::size_t from_suffix = suffix_length < limit - from_base ? suffix_length : limit - from_base;
    if (from_suffix > 0) std::memcpy(buffer + from_base, suffix, from_suffix);
    buffer[from_base + from_suffix] = '\0';
    return base_length + suffix_length <= limit;
}

// The full name as a Linux path, looked up case-insensitively; empty when it is too long.
std::string Resolved_Name(const char* suffix) {
    char name[kPathMax + 1];
    if (!Build_Name(name, sizeof name, suffix)) return {};
    return KTW_Resolve_Path(name);
}

// The scratch folder: the environment word TEMP, else the system's temporary folder.
std::string Scratch_Folder() {
    if (const char* temp = KTWGetEnv("TEMP"); temp != nullptr && temp[0] != '\0') return KTW_Map_Path(temp);
    std::error_code error;
    const std::filesystem::path system_temp = std::filesystem::temp_directory_path(error);
    return error ? std::string("/tmp") : system_temp.string();
}

// Makes a new empty file "KTW......" with mkstemp in folder; its descriptor (>= 0) and name, or -1.
int Make_Temp_File_In(const std::string& folder, char* name) {
    std::string pattern = folder;
    if (!pattern.empty() && pattern.back() != '/') pattern += '/';
    pattern += "KTWXXXXXX";
    if (pattern.size() > kPathMax) return -1;
    std::memcpy(name, pattern.c_str(), pattern.size() + 1);
    const int fd = mkstemp(name);
    if (fd < 0) name[0] = '\0';
    return fd;
}

// A new temporary file in the scratch folder, or in the system's one when that fails.
int Make_Temp_File(char* name) {
    int fd = Make_Temp_File_In(Scratch_Folder(), name);
    if (fd < 0) {
        std::error_code error;
        const std::filesystem::path system_temp = std::filesystem::temp_directory_path(error);
        fd = Make_Temp_File_In(error ? std::string("/tmp") : system_temp.string(), name);
    }
    return fd;
}

bool Is_Space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Reads one line into line (kLineBuffer bytes); false at end of file.
bool Read_Line(std::FILE* file, char* line) {
    return file != nullptr && std::fgets(line, kLineBuffer, file) != nullptr;
}

// Parses up to n numbers of line with parse(text, end) -> value; the rest of values becomes 0.
template <typename T, typename Parse>
void Parse_Line(const char* line, T* values, int n, Parse parse) {
    int count = 0;
    const char* p = line;
    while (count < n) {
        while (*p != '\0' && Is_Space(*p)) ++p;
        if (*p == '\0') break;
        char* end = nullptr;
        const T value = parse(p, &end);
        if (end == p) break;
        if constexpr (std::is_floating_point_v<T>)
            if (!std::isfinite(value)) break;  // "nan", "inf" and overflows are no numbers of a file
        values[count++] = value;
        p = end;
        while (*p != '\0' && !Is_Space(*p)) ++p;  // pass over anything glued to the number
    }
    for (int i = count; i < n; ++i) values[i] = T{};
}

int Clamp_To_Int(long value) {
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace

const char* Set_Component_Base(const char* path) {
    base_path[0] = '\0';
    base_length = 0;
    base_folder[0] = '\0';
    base_refused = false;
    if (path == nullptr) return base_path;
    const std::size_t length = std::strlen(path);
    if (length > kPathMax) {
        // A cut path would name other files (and the wildcard removal would act on them).
        base_refused = true;
        PrintMessage("%s\n%.60s...\n%s", "Der Pfad der Bauteildaten ist länger als 260 Zeichen:"_cp.c_str(), path,
                     "Die Dateien der Position können nicht bearbeitet werden."_cp.c_str());
        return nullptr;
    }
    std::memcpy(base_path, path, length + 1);
    base_length = length;

    const std::string_view view(base_path, base_length);
    const std::size_t slash = view.find_last_of("/\\");
    if (slash != std::string_view::npos) {
        // The folder without its closing separator; the root stays "/".
        const std::size_t folder_length = slash == 0 && Is_Separator(view[0]) ? 1 : slash;
        std::memcpy(base_folder, base_path, folder_length);
        base_folder[folder_length] = '\0';
    } else if (Name_Start(view) == 2) {
        std::memcpy(base_folder, base_path, 2);  // a drive alone, "C:"
        base_folder[2] = '\0';
    } else if (getcwd(base_folder, sizeof base_folder) == nullptr) {
        base_folder[0] = '\0';
    }
    return base_path;
}

const char* Get_Component_Base() { return base_path; }

const char* Get_Component_Dir() { return base_folder; }

int Component_Base_Refused() { return base_refused ? 1 : 0; }

char* Make_Component_Path(char* buffer, const char* suffix, int size) {
    if (buffer == nullptr || size < 1) return nullptr;
    return Build_Name(buffer, static_cast<std::size_t>(size), suffix) ? buffer : nullptr;
}

const char* Make_Component_Path_Static(const char* suffix) {
    return Build_Name(path_buffer, sizeof path_buffer, suffix) ? path_buffer : nullptr;
}

std::FILE* Open_Component_File(const char* suffix, const char* mode) {
    if (mode == nullptr) return nullptr;
    const std::string name = Resolved_Name(suffix);
    if (name.empty()) return nullptr;
    return std::fopen(name.c_str(), mode);
}

INPUT_FILE_STATE Open_Regular_File_For_Reading(const char* path, std::FILE** file, std::string* reason) {
    *file = nullptr;
    reason->clear();
    struct stat link_info {};
    if (path == nullptr || ::lstat(path, &link_info) != 0) {
        const int error = path == nullptr ? EINVAL : errno;
        if (error == ENOENT) return INPUT_FILE_STATE::MISSING;
        *reason = std::strerror(error);
        return INPUT_FILE_STATE::REFUSED;
    }
    // O_NONBLOCK: a FIFO without a writer would hold the open for ever.
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT && S_ISLNK(link_info.st_mode)) {
            std::error_code ec;
            *reason = "Verweis auf die fehlende Datei " + std::filesystem::read_symlink(path, ec).string();
        } else {
            *reason = std::strerror(error);
        }
        return INPUT_FILE_STATE::REFUSED;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const mode_t m = info.st_mode;
        *reason = std::string("keine gewöhnliche Datei (") +
                  (S_ISFIFO(m)                ? "FIFO"
                   : S_ISDIR(m)               ? "Ordner"
                   : S_ISSOCK(m)              ? "Socket"
                   : S_ISCHR(m) || S_ISBLK(m) ? "Gerät"
                                              : "unbekannte Art") +
                  ")";
        ::close(fd);
        return INPUT_FILE_STATE::REFUSED;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    *file = ::fdopen(fd, "r");
    if (*file == nullptr) {
        *reason = std::strerror(errno);
        ::close(fd);
        return INPUT_FILE_STATE::REFUSED;
    }
    return INPUT_FILE_STATE::OPENED;
}

INPUT_FILE_STATE Open_Component_Input_File(const char* suffix, std::FILE** file, std::string* reason) {
    *file = nullptr;
    const std::string name = Resolved_Name(suffix);
    if (name.empty()) {
        *reason = std::strerror(ENAMETOOLONG);
        return INPUT_FILE_STATE::REFUSED;
    }
    return Open_Regular_File_For_Reading(name.c_str(), file, reason);
}

std::FILE* Open_Component_Replacement(const char* suffix) {
    const std::string name = Resolved_Name(suffix);
    if (name.empty()) {
        std::fprintf(stderr, "%s: der Dateiname %s%s ist länger als %d Zeichen\n", program_invocation_short_name,
                     textbytes::Cp_To_Utf8(base_path).c_str(), textbytes::Cp_To_Utf8(suffix ? suffix : "").c_str(),
                     COMPONENT_PATH_MAX);
        return nullptr;
    }
    return KTW_Open_Replacement(name.c_str(), "wb");
}

int Test_Component_File(const char* suffix) {
    if (!Build_Name(path_buffer, sizeof path_buffer, suffix)) return 0;
    return access(KTW_Resolve_Path(path_buffer).c_str(), F_OK) == 0 ? 1 : 0;
}

int Remove_Component_File(const char* suffix) {
    if (!Build_Name(path_buffer, sizeof path_buffer, suffix)) return 1;
    return KTWRemoveFile(path_buffer) ? 0 : 1;
}

int Copy_Component_File(const char* source_suffix, const char* target_suffix, int flag) {
    char source[kPathMax + 1];
    char target[kPathMax + 1];
    if (!Build_Name(source, sizeof source, source_suffix) || !Build_Name(target, sizeof target, target_suffix))
        return 0;
    return KTWCopyFile(source, target, flag) != 0 ? 1 : 0;
}

int Remove_Component_Files(const char* pattern) {
    char full[kPathMax + 1];
    if (!Build_Name(full, sizeof full, pattern)) return -1;
    const std::size_t name_start = Name_Start(full);
    DOS_FIND_RECORD record{};
    int count = 0;
    for (int found = DOSFindFirstFile(full, &record); found == 0; found = DOSFindNext(&record)) {
        std::string match(full, name_start);
        match += record.name;
        if (match.size() > kPathMax) continue;
        std::error_code error;
        const std::filesystem::path absolute = std::filesystem::absolute(KTW_Resolve_Path(match), error);
        if (error || absolute.native().size() > kPathMax) continue;
        ++count;
        std::remove(absolute.c_str());
    }
    DOSFindClose(&record);
    return count;
}

int Rename_Component_File(const char* old_suffix, const char* new_suffix) {
    const std::string old_name = Resolved_Name(old_suffix);
    const std::string new_name = Resolved_Name(new_suffix);
    if (old_name.empty() || new_name.empty()) return 0;
    return std::rename(old_name.c_str(), new_name.c_str()) == 0 ? 1 : 0;
}

char* Make_Temp_Filename(char* buffer) {
    if (buffer == nullptr) return nullptr;
    char name[kPathMax + 1];
    const int fd = Make_Temp_File(name);
    if (fd < 0) return nullptr;
    close(fd);  // the empty file stays: it holds the name until the caller removes it
    std::memcpy(buffer, name, std::strlen(name) + 1);
    return buffer;
}

std::FILE* Open_Temp_File(const char* mode) {
    if (mode == nullptr) return nullptr;
    TEMP_FILE_SLOT* slot = nullptr;
    for (auto& candidate : temp_files)
        if (candidate.file == nullptr) {
            slot = &candidate;
            break;
        }
    if (slot == nullptr) return nullptr;
    char name[kPathMax + 1];
    const int fd = Make_Temp_File(name);
    if (fd < 0) return nullptr;
    std::FILE* file = fdopen(fd, mode);
    if (file == nullptr) {
        close(fd);
        unlink(name);
        return nullptr;
    }
    slot->file = file;
    std::memcpy(slot->name, name, sizeof name);
    return file;
}

int Close_Temp_File(std::FILE* file) {
    if (file == nullptr) return 0;
    for (auto& slot : temp_files) {
        if (slot.file != file) continue;
        const int closed = std::fclose(file);
        slot.file = nullptr;
        std::remove(slot.name);
        slot.name[0] = '\0';
        return closed == 0 ? 1 : 0;
    }
    return 0;
}

int Read_Line_Doubles(std::FILE* file, double* values, int n) {
    if (values == nullptr) n = 0;
    char line[kLineBuffer];
    if (!Read_Line(file, line)) {
        for (int i = 0; i < n; ++i) values[i] = 0.0;
        return 0;
    }
    if (n <= 0) return 1;
    Parse_Line(line, values, n, [](const char* text, char** end) { return std::strtod(text, end); });
    return 1;
}

int Read_Line_Ints(std::FILE* file, int* values, int n) {
    if (values == nullptr) n = 0;
    char line[kLineBuffer];
    if (!Read_Line(file, line)) {
        for (int i = 0; i < n; ++i) values[i] = 0;
        return 0;
    }
    if (n <= 0) return 1;
    // Base 0: 0x.. hexadecimal, a leading 0 octal, as the C notation of %i.
    Parse_Line(line, values, n, [](const char* text, char** end) { return Clamp_To_Int(std::strtol(text, end, 0)); });
    return 1;
}

int Scan_Doubles(std::FILE* file, double* values, int n) {
    if (file == nullptr || values == nullptr || n <= 0) return 0;
    int count = 0;
    while (count < n && Scan_Checked(file, " %lf", &values[count]) == 1) ++count;
    for (int i = count; i < n; ++i) values[i] = 0.0;
    return count;
}

int Scan_Ints(std::FILE* file, int* values, int n) {
    if (file == nullptr || values == nullptr || n <= 0) return 0;
    int count = 0;
    long value = 0;
    while (count < n && Scan_Checked(file, " %li", &value) == 1) values[count++] = Clamp_To_Int(value);
    for (int i = count; i < n; ++i) values[i] = 0;
    return count;
}
