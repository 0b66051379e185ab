// Application profiles and the rule-display filter of the national-annex sheets and prints.
#include "nad/nad_profiles.h"

#include <cctype>
#include <cstring>
#include <string>

#include "base/checked_scan.h"
#include "base/mem.h"
#include "base/strhelp.h"
#include "platform/system/ktwdesktop.h"
#include "platform/system/ktwpath.h"

namespace {

// Loads the APP*.DEF files from the folders directly below EXEC into a fixed table and answers
// which rules and Eurocodes the selected entry lets through. Read_Application_Profiles fills the
// table through Read_Profile_File and then calls Select_Profile, which searches only the filled
// entries. Selected flag, index, mask, cached number and show-all describe one choice and have to
// change together. A caller that writes through the two state pointers must therefore call
// Complete_Application_Profile_Selection afterwards. The table owns its strings until
// Forget_Application_Profiles frees them.
APPLICATION_PROFILE g_profiles[APPLICATION_PROFILE_CAPACITY];
int g_profiles_read = 0;
int g_profile_count = 0;
int g_profile_selected = 0;
int g_selected_index = 0;
// -1 means that no selection was tried yet, 0 that no profile applies; a positive value is the
// selected profile's number.
int g_cached_number = -1;
int g_show_all = 0;
int g_current_mask = NAD_ALL_EUROCODES_MASK;

char* Copy_Text(const char* text) { return MEM_STRDUP(text); }

void Free_Profile(APPLICATION_PROFILE* p) {
    MEM_FREE(p->name);
    MEM_FREE(p->service);
    for (char*& rule : p->rules) {
        MEM_FREE(rule);
        rule = nullptr;
    }
    *p = APPLICATION_PROFILE{};
}

// The int right behind a keyword line "#KEY <n>", 0 when the keyword or the number is absent.
int Keyword_Number(FILE* file, const char* keyword) {
    std::rewind(file);
    char line[300];
    const size_t len = std::strlen(keyword);
    while (std::fgets(line, sizeof line, file)) {
        // The first line that starts with the keyword decides; an unreadable number there gives 0,
        // which Read_Profile_File takes as no profile.
        if (std::strncmp(line, keyword, len) == 0) {
            int value = 0;
            if (Scan_Checked_Text(line + len, "%d", &value) != 1) value = 0;
            return value;
        }
    }
    return 0;
}

// The first entry with the number wins, so of two files with the same number the one found first
// counts. Number 0 or an unknown number ends in the state without a profile.
void Select_Profile(int number) {
    if (number != 0 && g_profile_count > 0) {
        for (int i = 0; i < g_profile_count; ++i) {
            if (g_profiles[i].application_number == number) {
                g_selected_index = i;
                g_profile_selected = 1;
                g_cached_number = number;
                g_show_all = 0;
                g_current_mask = g_profiles[i].mask;
                return;
            }
        }
    }
    g_profile_selected = 0;
    g_selected_index = 0;
    g_cached_number = 0;
    g_current_mask = NAD_ALL_EUROCODES_MASK;
    g_show_all = 1;
}

// The entry is built in a local and copied into the table at the end, so the early returns leave
// the table as it was. The copy hands the strings over to the table.
void Read_Profile_File(const std::string& path, int number, const char* folder_name) {
    if (g_profile_count >= APPLICATION_PROFILE_CAPACITY) return;  // the table's room is full: further files are ignored
    FILE* file = std::fopen(KTW_Resolve_Path(path).c_str(), "r");
    if (!file) return;
    const int nads = Keyword_Number(file, "#NADS");
    if (nads == 0) {
        std::fclose(file);
        return;
    }
    APPLICATION_PROFILE p{};
    p.application_number = number;
    // The sign picks the form: "#NADS 5" is itself the mask for slots 0 and 2, while a negative
    // number announces rule words.
    if (nads < 0) {
        // Ten rule words behind the "#NADS" line.
        if (Find_Line_Starting_with(file, "#NADS", 1)) {
            for (int slot = 0; slot < NAD_RULE_SLOTS; ++slot) {
                char word[256];
                // When words run out, the remaining slots keep nullptr and a clear mask bit;
                // Is_NAD_Rule_Shown answers 1 for them.
                if (Scan_Checked(file, "%255s", word) != 1) break;
                p.rules[slot] = Copy_Text(word);
                // Only a single character other than '1' leaves the bit clear. The words "1 0 101"
                // followed by seven "0" set bits 0 and 2, so the mask is 5.
                if (std::strlen(word) > 1 || word[0] == '1') p.mask |= 1 << slot;
            }
        }
        p.has_rules = 1;
    } else {
        p.mask = nads;
        p.has_rules = 0;
    }
    char text[GUILLEMET_BUFFER_SIZE];
    std::string name = folder_name;
    std::string service = "Bauteil";
    if (Find_Line_Starting_with(file, "#NAME", 1) && Read_Guillemet_String(file, text) > 0) name = text;
    if (Find_Line_Starting_with(file, "#SERVICE", 1) && Read_Guillemet_String(file, text) > 0) service = text;
    // Looked up after "#SERVICE", so a group text replaces the service text when both are present.
    if (Find_Line_Starting_with(file, "#GROUP", 1)) {
        Skip_Rest_of_Line(file);
        if (Read_Guillemet_String(file, text) > 0) service = text;
    }
    std::fclose(file);
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    p.name = Copy_Text(name.c_str());
    p.service = Copy_Text(service.c_str());
    g_profiles[g_profile_count++] = p;
}

}  // namespace

void Read_Application_Profiles() {
    // The flag is set only at the end of a full scan; a call that finds no EXEC or no folder can
    // be repeated later.
    if (g_profiles_read) return;
    const char* exec = KTWGetEnv("EXEC");
    if (!exec || !*exec) return;
    const std::string root = exec;
    DOS_FIND_RECORD folders{};
    if (DOSFindFirstDirectory((root + "\\*.*").c_str(), &folders) != 0) {
        DOSFindClose(&folders);
        return;
    }
    do {
        const std::string folder = root + "\\" + folders.name;
        DOS_FIND_RECORD files{};
        if (DOSFindFirstFile((folder + "\\APP*.DEF").c_str(), &files) == 0) {
            do {
                // APP<number>.DEF: the number is the up to four digits behind "APP".
                int number = 0;
                // APP731.DEF yields "731.", which is read as 731. A fifth digit would be cut off.
                const std::string digits = std::string(files.name).substr(3, 4);
                if (std::strlen(files.name) > 3 && Scan_Checked_Text(digits.c_str(), "%d", &number) == 1 && number > 0)
                    Read_Profile_File(folder + "\\" + files.name, number, folders.name);
            } while (DOSFindNext(&files) == 0);
        }
        DOSFindClose(&files);
    } while (DOSFindNext(&folders) == 0);
    DOSFindClose(&folders);
    Select_Profile(CurOb_Application_Number());
    g_profiles_read = 1;
}

int Get_Application_Number() {
    if (g_cached_number >= 0) return g_cached_number;
    // Before the profiles are read the table is empty and this caches 0; Read_Application_Profiles
    // selects again and replaces it.
    Select_Profile(CurOb_Application_Number());
    return g_cached_number;
}

int Is_NAD_Rule_Shown(int slot, int position) {
    if (!g_profile_selected || slot > 9 || slot < 0) return 1;
    const APPLICATION_PROFILE& p = g_profiles[g_selected_index];
    const char* word = p.rules[slot];
    if (!word) return 1;
    // A missing word shows the rule, but a position behind the end of a word hides it: "101" shows
    // positions 0 and 2 and hides 1, 3 and above.
    if (position < 0 || static_cast<size_t>(position) >= std::strlen(word)) return 0;
    return word[position] != '0' ? 1 : 0;
}

int Use_NAD_Rule_Filter() {
    if (!g_profile_selected) return 1;
    return g_profiles[g_selected_index].has_rules ? 1 : 0;
}

int Is_Application_Profile_Selected() { return g_profile_selected; }
int* Get_Application_Profile_Selected_State() { return &g_profile_selected; }
int* Get_Application_Profile_Selected_Index() { return &g_selected_index; }

void Complete_Application_Profile_Selection() {
    // The index may have been written from outside, so it is checked before it reaches the table.
    if (g_profile_selected && (g_selected_index < 0 || g_selected_index >= g_profile_count)) g_profile_selected = 0;
    if (g_profile_selected) {
        g_current_mask = g_profiles[g_selected_index].mask;
        g_cached_number = g_profiles[g_selected_index].application_number;
    } else {
        g_selected_index = 0;
        g_current_mask = NAD_ALL_EUROCODES_MASK;
        g_cached_number = 0;
    }
    g_show_all = g_profile_selected ? 0 : 1;
}
int Get_NAD_Show_All_Rules() { return g_show_all; }
int Get_NAD_Eurocode_Mask() { return g_current_mask; }
int Get_Application_Profile_Count() { return g_profile_count; }

const APPLICATION_PROFILE* Get_Application_Profile(int index) {
    if (index < 0 || index >= g_profile_count) return nullptr;
    return &g_profiles[index];
}

int Write_Application_Profile(FILE* file, const char* name, const char* service,
                              const char* const rules[NAD_RULE_SLOTS]) {
    if (!file) return -1;
    if (std::fprintf(file, "#NADS -1\n") < 0) return -1;
    for (int slot = 0; slot < NAD_RULE_SLOTS; ++slot) {
        // Words are read back by counting, so an empty one has to be written as "0"; a gap would
        // shift the later slots.
        const char* word = (rules && rules[slot] && *rules[slot]) ? rules[slot] : "0";
        if (std::fprintf(file, "%s%s", word, slot + 1 < NAD_RULE_SLOTS ? " " : "\n") < 0) return -1;
    }
    if (name) {
        if (std::fprintf(file, "#NAME\n") < 0 || Write_Guillemet_String(file, name) != 0 ||
            std::fprintf(file, "\n") < 0)
            return -1;
    }
    if (service) {
        if (std::fprintf(file, "#SERVICE\n") < 0 || Write_Guillemet_String(file, service) != 0 ||
            std::fprintf(file, "\n") < 0)
            return -1;
    }
    return std::ferror(file) ? -1 : 0;
}

void Forget_Application_Profiles() {
    // Must run before the count is reset, because the count tells which entries hold strings.
    for (int i = 0; i < g_profile_count; ++i) Free_Profile(&g_profiles[i]);
    g_profiles_read = 0;
    g_profile_count = 0;
    g_profile_selected = 0;
    g_selected_index = 0;
    g_cached_number = -1;
    g_show_all = 0;
    g_current_mask = NAD_ALL_EUROCODES_MASK;
}
