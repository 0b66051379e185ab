/*
 * Keeps side files next to a program's data file and answers whether the data in memory still
 * equals one of them. Init_Backup_Files must run first: it stores the callbacks and builds the
 * paths that the other functions use. Saves go through the save callback into a replacing write. A
 * change test writes the current data to the comparison file the same way and then compares the
 * two files byte by byte. The start-up check joins these steps: it compares, asks the user, loads
 * through the load callback and then removes the side files.
 */
#include "sheetkit/backupfiles.h"

#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "base/compfile.h"
#include "platform/textbytes.h"
#include "platform/vemowin/ktwsheet.h"
#include "platform/system/messages.h"
#include "sheetkit/message_output.h"
#include "sheetkit/replacefile.h"

namespace {

// Starts on and is only ever set to 0 here, so switching off lasts for the run. Saving, comparing
// and removing obey it; the existence tests and the loaders that take a function do not.
int enabled = 1;
Backup_Stream_Function load_callback = nullptr;
Backup_Stream_Function save_callback = nullptr;
// An empty path means "not set or too long". Exists, Remove and Save_Data_to_File each treat it as
// nothing to work on, so no caller has to test for it.
std::string bak_path;
std::string clcbak_path;
std::string cmp_path;
std::string data_path;
std::string second_path;
std::string copied_destination;
std::string copied_source;

// A null part counts as empty text. The limit is checked on the joined result: a stem of 281
// characters still gets its ".bak" path (285) but not ".clcbak" (288 > 287), which stays empty.
std::string Joined(const char* a, const char* b) {
    std::string s = std::string(a != nullptr ? a : "") + (b != nullptr ? b : "");
    if (s.size() > static_cast<std::size_t>(BACKUP_PATH_MAX)) return {};
    return s;
}

// True for whatever stat finds, a directory included; it does not tell whether the file can be
// opened.
bool Exists(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0;
}

// Adapts the registered callback to the writer's signature, which carries a context pointer that
// is not needed here. save_callback must be non-null, which both callers check first.
int Save_Callback_into(std::FILE* stream, void*) { return save_callback(stream); }

// The current data into the comparison file: true when it was written whole.
bool Write_Compare_File() {
    if (save_callback == nullptr || cmp_path.empty()) return false;
    return KTW_Write_File_Replacing(cmp_path.c_str(), Save_Callback_into, nullptr) == 0;
}

// The result of the removal is ignored, so a file that is already gone is no error.
void Remove(const std::string& path) {
    if (!path.empty()) std::remove(path.c_str());
}

struct Copy_Source {
    std::FILE* from;
};

// Runs as the writer callback of Copy_Data_File, where any non-zero result reports a failed copy.
int Copy_Bytes(std::FILE* to, void* context) {
    std::FILE* from = static_cast<Copy_Source*>(context)->from;
    char buffer[8192];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, from)) > 0) {
        if (std::fwrite(buffer, 1, n, to) != n) return 1;
    }
    // fread returns 0 at the end of the file and on a read error alike; only ferror tells them
    // apart, and without it a half-read source would pass as a complete copy.
    return std::ferror(from) ? 1 : 0;
}

}  // namespace

// A later call replaces both callbacks and all three side paths, even with null or empty values,
// whereas a null data or second path leaves the stored one in place.
void Init_Backup_Files(Backup_Stream_Function load, Backup_Stream_Function save, const char* folder, const char* base,
                       const char* data_file_path, const char* second_file_path) {
    load_callback = load;
    save_callback = save;
    const std::string stem = Joined(folder, base);
    bak_path = stem.empty() ? std::string() : Joined(stem.c_str(), ".bak");
    clcbak_path = stem.empty() ? std::string() : Joined(stem.c_str(), ".clcbak");
    cmp_path = stem.empty() ? std::string() : Joined(stem.c_str(), ".cmp");
    if (data_file_path != nullptr) data_path = Joined(data_file_path, nullptr);
    if (second_file_path != nullptr) second_path = Joined(second_file_path, nullptr);
}

// Both joined strings are passed as non-null pointers, so unlike Init_Backup_Files this replaces
// the stored data and second paths on every call.
void Init_Backup_Files_in_Folder(Backup_Stream_Function load, Backup_Stream_Function save, const char* folder,
                                 const char* base, const char* data_file_name, const char* second_file_name) {
    const std::string data = Joined(folder, data_file_name);
    const std::string second = Joined(folder, second_file_name);
    Init_Backup_Files(load, save, folder, base, data.c_str(), second.c_str());
}

void Disable_Backup_Files() { enabled = 0; }

void Stop_Backup_Files() { enabled = 0; }

int Temporary_Backup_Exists() { return Exists(bak_path) ? 1 : 0; }

int Save_Data_to_File(const char* path) {
    // The empty-path test also catches side paths that were dropped for being too long, so such a
    // save reports 1 instead of trying to open a file without a name.
    if (!enabled || save_callback == nullptr || path == nullptr || path[0] == '\0') return 1;
    return KTW_Write_File_Replacing(path, Save_Callback_into, nullptr);
}

int Save_Temporary_Backup() { return Save_Data_to_File(bak_path.c_str()); }

int Save_Clcbak_File() { return Save_Data_to_File(clcbak_path.c_str()); }

std::FILE* Open_Temporary_Backup() {
    if (!enabled || !Exists(bak_path)) return nullptr;
    return std::fopen(bak_path.c_str(), "r");
}

// Works with the module switched off too. The result of load is passed on unchanged, and the
// stream is not closed here.
int Load_Data_from_File(Backup_Path_Load_Function load, const char* path) {
    if (load == nullptr || path == nullptr || !Exists(path)) return 1;
    std::FILE* file = std::fopen(path, "r");
    if (file == nullptr) return 1;
    return load(file, path);
}

namespace {
// Ownership of the stream passes to load, as in Load_Data_from_File; the callback registered with
// Init_Backup_Files is not used here.
int Load_Stream_Only(Backup_Stream_Function load, const std::string& path) {
    if (load == nullptr || !Exists(path)) return 1;
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (file == nullptr) return 1;
    return load(file);
}
}  // namespace

int Load_Temporary_Backup(Backup_Stream_Function load) { return Load_Stream_Only(load, bak_path); }

int Load_Clcbak_File(Backup_Stream_Function load) { return Load_Stream_Only(load, clcbak_path); }

// A file that cannot be opened counts as different, so a caller never takes a missing file for an
// equal one.
int Compare_Data_Files(const char* path1, const char* path2) {
    if (!enabled || path1 == nullptr || path2 == nullptr) return 1;
    std::FILE* a = std::fopen(path1, "r");
    if (a == nullptr) return 1;
    std::FILE* b = std::fopen(path2, "r");
    if (b == nullptr) {
        std::fclose(a);
        return 1;
    }
    int result = 0;
    for (;;) {
        const int ca = std::fgetc(a);
        const int cb = std::fgetc(b);
        // The end of a file takes part in the comparison: for "ab" and "abc" the third round reads
        // EOF against 'c' and gives 1. Equal files reach EOF in the same round, pass this test and
        // leave the loop below with 0.
        if (ca != cb) {
            result = 1;
            break;
        }
        if (ca == EOF) break;
    }
    std::fclose(a);
    std::fclose(b);
    return result;
}

// Answers 1 whenever the comparison cannot be made, such as when switched off, without a save
// callback or after a failed write. Each call rewrites the comparison file, which stays on disk
// until Remove_Backup_Files.
int Is_Data_Changed_against_File(const char* path) {
    if (!enabled || !Write_Compare_File()) return 1;
    return Compare_Data_Files(path, cmp_path.c_str());
}

int Is_Data_Changed_against_Temporary_Backup() { return Is_Data_Changed_against_File(bak_path.c_str()); }

int Is_Data_Changed_against_Data_File() { return Is_Data_Changed_against_File(data_path.c_str()); }

int Is_Data_Changed_against_Clcbak() {
    // When a second file is set but missing, the state counts as changed without comparing the
    // data; with no second file set, the data alone decides.
    if (!second_path.empty() && !Exists(second_path)) return 1;
    return Is_Data_Changed_against_File(clcbak_path.c_str());
}

int Remove_Temporary_Backup() {
    if (enabled) Remove(bak_path);
    return 0;
}

int Remove_Clcbak_File() {
    if (enabled) Remove(clcbak_path);
    return 0;
}

int Remove_Backup_Files() {
    if (enabled) {
        Remove(bak_path);
        Remove(clcbak_path);
        Remove(cmp_path);
    }
    return 0;
}

int Check_Temporary_Backup() {
    if (!Exists(bak_path)) return 0;
    int result = 0;
    // The order matters: the comparison file must be written before it is compared. If that write
    // fails, the backup counts as different, so the user is asked rather than losing it unseen.
    const bool equal = enabled && Write_Compare_File() && Compare_Data_Files(bak_path.c_str(), cmp_path.c_str()) == 0;
    if (!equal) {
        // An empty sheet first, so that the box stands over a defined sheet stack.
        Define_Prop_Sheet(0, 0, 1, 1, 0, 0, nullptr, 20, -2);
        Activate_Prop_Sheet();
        Undefine_Prop_Sheet();
        Init_Message();
        Fill_Message("Es existiert noch eine temporäre Sicherung, die während"_cp.c_str());
        Fill_Message("der letzten Bearbeitung der Position angelegt wurde.");
        Fill_Message("Dies läßt auf einen irregulären Abbruch schließen."_cp.c_str());
        Fill_Message("");
        Fill_Message("Soll die temporäre Sicherung anstelle der"_cp.c_str());
        Fill_Message("älteren regulären Sicherung geladen werden?"_cp.c_str());
        Set_Message_Symbol(3, 1, 0, 0);
        if (Answer_is_Yes(1)) {
            std::FILE* file = nullptr;
            if (enabled && load_callback != nullptr && Exists(bak_path)) file = std::fopen(bak_path.c_str(), "r");
            int loaded = 1;
            if (file != nullptr) {
                // Here the stream stays with this function, which closes it after the call, so the
                // registered load callback must leave it open. Functions given to
                // Load_Temporary_Backup have to close theirs.
                loaded = load_callback(file);
                std::fclose(file);
            }
            if (loaded != 0) {
                Report_Error("%s", "Datensatz der temporären Sicherung nicht lesbar"_cp.c_str());
                result = 1;
            }
        }
    }
    // Reached whether the backup was equal, declined or loaded, so the same question does not come
    // up again at the next start.
    Remove_Backup_Files();
    return result;
}

int Data_File_Exists(const char* path) { return path != nullptr && Exists(path) ? 1 : 0; }

// The source is opened before the destination is touched, so a missing source leaves an existing
// destination as it was.
int Copy_Data_File(const char* destination, const char* source) {
    if (destination == nullptr || source == nullptr) return 1;
    std::FILE* from = std::fopen(source, "r");
    if (from == nullptr) return 1;
    Copy_Source context{from};
    const int result = KTW_Write_File_Replacing(destination, Copy_Bytes, &context);
    std::fclose(from);
    return result;
}

int Copy_Component_Data_File(const char* destination_suffix, const char* source_suffix) {
    copied_destination.clear();
    copied_source.clear();
    const char* d = Make_Component_Path_Static(destination_suffix);
    if (d == nullptr) return 1;
    // Kept in a string of its own before the next call, so the first path survives should that
    // call reuse its result buffer.
    copied_destination = d;
    const char* s = Make_Component_Path_Static(source_suffix);
    if (s == nullptr) return 1;
    copied_source = s;
    return Copy_Data_File(copied_destination.c_str(), copied_source.c_str());
}

// The pointer refers to module state and must not be kept across another Init_Backup_Files call.
const char* Get_Temporary_Backup_Path() { return bak_path.c_str(); }
const char* Get_Compare_Path() { return cmp_path.c_str(); }
