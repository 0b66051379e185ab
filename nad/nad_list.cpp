// The list of national-annex sets, the one active set of the run and its getters.
#include <cstring>
#include <string>

#include "base/checked_scan.h"
#include "base/mem.h"
#include "base/strhelp.h"
#include "base/textbytes.h"
#include "nad/nad.h"
#include "nad/nad_file.h"
#include "nad/nad_legacy.h"
#include "nad/nad_print.h"
#include "nad/nad_profiles.h"
#include "nad/nad_record.h"
#include "nad/nad_selection.h"
#include "platform/system/ktwdesktop.h"
#include "platform/system/ktwfile.h"
#include "platform/system/ktwpath.h"
#include "platform/system/messages.h"

namespace {

// The first two names belong to the fixed list entries 0 and 1. Names are compared byte for byte,
// so these spellings must match those in project files.
constexpr const char kStandardName[] = "EC-Standardparameter";
constexpr const char kGermanyName[] = "Deutschland";
// The name Read_Legacy_Project_NAD gives to an embedded set. No list entry is created for it, so
// Set_NAD_by_Name maps it to "Deutschland" without a warning.
constexpr const char kLegacyLocalName[] = "lokale Definitionen";

// The list owns heap copies of its names and of active_name. A count of 0 means it has not been
// built yet.
NAD_LIST g_list{};
// A flag of -1 marks a record that holds no parameters yet; Preamble_Valid tests for it before a
// block is handed out.
NAD_RECORD g_record = [] {
    NAD_RECORD r{};
    r.flag = -1;
    r.user_file = -1;
    r.base_type = -1;
    return r;
}();
// Makes Load_WUSL_Tables run on the first reset only. Forget_NAD_State leaves this flag alone.
int g_ec1_tables_pending = 1;

void Default_Warning(const char* requested, const char* taken);
// Both handlers may be set to null, which silences the message; the callers test for it.
NAD_WARNING_HANDLER g_warning_handler = Default_Warning;
void Default_Damage_Message(const char* path, const char* reason);
NAD_DAMAGE_HANDLER g_damage_handler = Default_Damage_Message;

char* Copy_Text(const char* text) { return MEM_STRDUP(text); }

void Set_Active_Name(const char* name) {
    // The copy is made before the old name is freed, so the argument may be active_name itself.
    char* copy = Copy_Text(name);
    MEM_FREE(g_list.active_name);
    g_list.active_name = copy;
}

void Trace_Preparing(const char* what) {
    if (nad_verbose) std::printf("\n%s: Preparing %s ...\n", what, g_list.active_name ? g_list.active_name : "");
}

// Common preamble of the set operations: a set is chosen and active.
void Ensure_Active() {
    // Only a null name counts as nothing chosen. Read_NAD_List and Choose_NAD_Name set a name
    // without loading its values, so after them Activate_NAD must be called, or name and record
    // can disagree.
    if (!g_list.active_name) {
        Read_NAD_List();
        Set_Active_Name(kGermanyName);
        Trace_Preparing("SET");
        Activate_NAD();
    }
}

// The common preamble of the getters.
void Preamble() {
    Read_Application_Profiles();
    Ensure_Active();
}

void Preamble_Valid() {
    Preamble();
    // Reached when a name was set but no set was activated: the getters then hand out the defaults
    // instead of an unfilled record.
    if (g_record.flag < 0) Reset_NAD_Record(&g_record);
}

// Index of a name in the list, -1 when it is not listed.
int Find_Entry(const char* name) {
    if (!name) return -1;
    // The first match wins, so a user set named "Deutschland" is hidden behind the shipped entry
    // 1.
    for (int i = 0; i < g_list.count; ++i)
        if (g_list.names[i] && std::strcmp(g_list.names[i], name) == 0) return i;
    return -1;
}

// Meant for the shipped entries 0 and 1 only; user sets are loaded by number.
const char* Shipped_File_Name(int entry) { return entry == 0 ? "Standard" : "Deutschland"; }

void Default_Warning(const char* requested, const char* taken) {
    // Stand-in for the warning sheet: the same texts as a message box.
    Init_Message();
    Set_Message_Title("Warnung");
    Fill_Message("Das mit dem Programm verknüpfte NAD"_cp);
    Fill_Message(requested);
    Fill_Message("kann nicht gefunden werden."_cp);
    Fill_Message("Um die Stabilität des Programms zu"_cp);
    Fill_Message("gewährleisten, wird auf das NAD"_cp);
    Fill_Message(taken);
    Fill_Message("umgeschaltet. Wenn Sie dies"_cp);
    Fill_Message("nicht wünschen, wählen Sie"_cp);
    Fill_Message("bitte ein anderes NAD aus."_cp);
    Draw_Message();
}

void Default_Damage_Message(const char* path, const char* reason) {
    Init_Message();
    Set_Message_Title("Lesefehler");
    Fill_Message("Die Datei des nationalen Anhangs");
    Fill_Message(path);
    Fill_Message("ist beschädigt:"_cp);
    Fill_Message(reason);
    Fill_Message("Ihre Werte werden nicht verwendet.");
    Draw_Message();
}

// The damage last told, so that a set activated again (at start and by the input file) is
// told once, not once per activation.
std::string g_damage_told;

// Loads a set; a file that is there but damaged is told through the damage handler, so that
// no calculation goes on with its values unremarked.
int Load_and_Tell(int number, const char* name, NAD_RECORD* record) {
    const int loaded = Load_NAD(number, name, record);
    // A failure with an empty error text means that the file did not open. That is no damage and
    // is left to the caller.
    if (loaded || Get_NAD_Read_Error().empty()) return loaded;
    const std::string damage = Get_NAD_Read_Error_Path() + '\n' + Get_NAD_Read_Error();
    // Only the last damage is remembered, so two damaged files activated in turn are told each
    // time. Without a handler nothing is remembered, and a handler set later still hears of it.
    if (damage == g_damage_told || !g_damage_handler) return loaded;
    // Stored before the call, so a handler that activates the same set again does not trigger
    // itself.
    g_damage_told = damage;
    g_damage_handler(Get_NAD_Read_Error_Path().c_str(), Get_NAD_Read_Error().c_str());
    return loaded;
}

}  // namespace

void Reset_NAD_Record(NAD_RECORD* record) {
    if (!record) return;
    if (g_ec1_tables_pending) Load_WUSL_Tables(&record->ec1);
    record->flag = NAD_FLAG_STANDARD;
    record->user_file = 0;
    record->base_type = 0;
    // The record's own name differs from the list name "EC-Standardparameter"; code that looks up
    // the list must use the latter.
    Copy_Trimmed("EC-Standard", record->name, NAD_NAME_SIZE, 0);
    Init_NAD_EC0_Block(&record->ec0);
    Init_NAD_EC1_Block(&record->ec1);
    Init_NAD_EC2_Block(&record->ec2);
    Init_NAD_EC3_Block(&record->ec3);
    Init_NAD_EC5_Block(&record->ec5);
    Init_NAD_EC6_Block(&record->ec6);
    Init_NAD_EC9_Block(&record->ec9);
    g_ec1_tables_pending = 0;
}

NAD_RECORD* Get_Active_NAD_Record() { return &g_record; }
const NAD_LIST* Get_NAD_List() { return &g_list; }

// Rebuilds the user part of the list from the files, so that added and deleted sets show up.
// Pointers to user names taken from the list earlier are dead afterwards.
void Read_NAD_List() {
    Safeguard_Proper_Version();
    if (g_list.count == 0) {
        g_list.names[0] = Copy_Text(kStandardName);
        g_list.flags[0] = NAD_FLAG_STANDARD;
        g_list.numbers[0] = 0;
        g_list.names[1] = Copy_Text(kGermanyName);
        g_list.flags[1] = NAD_FLAG_GERMANY;
        g_list.numbers[1] = 0;
        g_list.count = 2;
    } else if (g_list.count > 2) {
        // The two shipped entries stay and only user names are freed: with a count of 5, entries 2
        // to 4 go.
        for (int i = 2; i < g_list.count; ++i) {
            MEM_FREE(g_list.names[i]);
            g_list.names[i] = nullptr;
        }
        g_list.count = 2;
    }
    const char* dram = KTWGetEnv("DRAM");
    if (dram && *dram) {
        // User sets are numbered densely from 1; the first gap ends the list, and so does the
        // list's room.
        for (int n = 1; g_list.count < NAD_LIST_CAPACITY; ++n) {
            const std::string path = KTW_Resolve_Path(std::string(dram) + "\\NADS\\" + std::to_string(n) + ".NAD");
            FILE* file = std::fopen(path.c_str(), "r");
            if (!file) break;
            // The first line is the header, which is skipped here without a check; Read_NAD_File
            // tests it when the set is loaded.
            Skip_Rest_of_Line(file);
            int flag = 0;
            if (Scan_Checked(file, " %d", &flag) != 1) flag = 0;
            char name[GUILLEMET_BUFFER_SIZE];
            Read_Guillemet_String(file, name);
            std::fclose(file);
            // The set is known by the name its record holds once loaded.
            name[NAD_NAME_SIZE - 1] = '\0';
            // As numbering is dense, file n lands at index n + 1: 1.NAD is entry 2.
            const int i = g_list.count;
            g_list.flags[i] = flag;
            g_list.numbers[i] = n;
            g_list.names[i] = Copy_Text(name);
            g_list.count = i + 1;
        }
    }
    // An existing choice survives the rebuild even if its set is gone; Activate_NAD deals with
    // that.
    if (!g_list.active_name) Set_Active_Name(kGermanyName);
}

// Returns 1 when a file was loaded, which can be "Deutschland" in place of an unlisted name. A
// caller who needs to know must compare active_name with the name asked for.
int Activate_NAD() {
    if (g_list.count == 0) Read_NAD_List();
    if (!g_list.active_name) Set_Active_Name(kGermanyName);
    int entry = Find_Entry(g_list.active_name);
    if (entry < 0) {
        if (nad_verbose) std::printf("Can't find %s, taking Deutschland instead\n", g_list.active_name);
        Set_Active_Name(kGermanyName);
        entry = 1;
    }
    g_list.active_flag = g_list.flags[entry];
    const int number = g_list.numbers[entry];
    // Load_NAD does not reset the record, and a section missing from the file would otherwise keep
    // the values of the previous set.
    Reset_NAD_Record(&g_record);
    const int loaded = Load_and_Tell(number, number > 0 ? nullptr : Shipped_File_Name(entry), &g_record);
    if (loaded) return 1;

    // The chosen set could not be loaded. The name and the flag must say which values are in
    // force: "Deutschland" when its shipped file loads, else the defaults, which are the
    // recommended values ("EC-Standardparameter").
    const std::string wanted = g_list.active_name;
    bool germany = false;
    // Entry 1 has just failed, and for entry 0 the defaults are the right substitute, so only user
    // sets fall back to the shipped "Deutschland" file.
    if (entry != 0 && entry != 1) {
        // The failed load may have filled some blocks before it stopped, so they are cleared
        // before the next attempt.
        Reset_NAD_Record(&g_record);
        germany = Load_and_Tell(0, Shipped_File_Name(1), &g_record) == 1;
    }
    if (!germany) Reset_NAD_Record(&g_record);
    const int taken = germany ? 1 : 0;
    // If user set 3 is damaged and "Deutschland" loads, name and flag switch to entry 1. If entry
    // 1 itself fails, they switch to entry 0. If entry 0 fails, its name already describes the
    // defaults and only the return value shows the failure.
    if (entry != taken) {
        Set_Active_Name(g_list.names[taken]);
        g_list.active_flag = g_list.flags[taken];
        std::fprintf(stderr, "%s\n",
                     textbytes::Cp_To_Utf8("Parametersatz \"" + wanted + "\" nicht lesbar, aktiv ist \"" +
                                           g_list.active_name + "\"")
                         .c_str());
    }
    return 0;
}

void Set_NAD_by_Name(const char* name) {
    // The name may point into the list or be the active name itself, both of which the
    // rebuild below frees: take a copy first.
    const bool have_name = name != nullptr;
    const std::string requested = have_name ? name : "";
    Read_NAD_List();
    MEM_FREE(g_list.active_name);
    g_list.active_name = nullptr;
    // A null name asks for the default set, so no warning follows.
    if (!have_name) {
        Set_Active_Name(kGermanyName);
        Trace_Preparing("SET");
        Activate_NAD();
        return;
    }
    const bool legacy = requested == kLegacyLocalName;
    Set_Active_Name(legacy ? kGermanyName : requested.c_str());
    Trace_Preparing("SET");
    Activate_NAD();
    // Activate_NAD replaces active_name when the set is unlisted or unreadable, so a difference
    // here means the request was not met. For a damaged file this warning comes on top of the
    // damage message.
    if (legacy || requested == g_list.active_name) return;
    if (g_warning_handler) g_warning_handler(requested.c_str(), g_list.active_name);
}

// Stores the name only; the record keeps its old values until Activate_NAD runs.
void Choose_NAD_Name(const char* name) {
    // The name may be the active name itself, which the copy below replaces.
    const std::string chosen = name && *name ? name : kGermanyName;
    Set_Active_Name(chosen.c_str());
}

// Returns the previous handler so that a caller can put it back afterwards.
NAD_WARNING_HANDLER Set_NAD_Warning_Handler(NAD_WARNING_HANDLER handler) {
    NAD_WARNING_HANDLER old = g_warning_handler;
    g_warning_handler = handler;
    return old;
}

NAD_DAMAGE_HANDLER Set_NAD_Damage_Handler(NAD_DAMAGE_HANDLER handler) {
    NAD_DAMAGE_HANDLER old = g_damage_handler;
    g_damage_handler = handler;
    return old;
}

// The list owns the returned text, which is freed at the next change of name; copy it to keep it.
const char* Get_NAD_Name() {
    Preamble();
    return g_list.active_name;
}

const char* Get_NAD_Display_Name() {
    Preamble();
    const char* name = g_list.active_name;
    if (std::strcmp(name, kGermanyName) == 0 || std::strcmp(name, kStandardName) == 0) return name;
    // One buffer serves all calls, so the next user-set name overwrites the text returned before.
    // The 32 extra bytes hold the 20-character suffix and the terminator.
    static char buffer[GUILLEMET_BUFFER_SIZE + 32];
    std::snprintf(buffer, sizeof buffer, "%s (benutzerdefiniert)", name);
    return buffer;
}

int Get_NAD_Flag_Index() {
    Preamble();
    return g_list.active_flag;
}

// The block getters return pointers into the one shared record. Writing through them changes the
// parameters for the whole run, and the next activation overwrites the contents in place.
NAD_EC0_BLOCK* Get_NAD_EC0_Block() {
    Preamble_Valid();
    return &g_record.ec0;
}
NAD_EC1_BLOCK* Get_NAD_EC1_Block() {
    Preamble_Valid();
    return &g_record.ec1;
}
NAD_EC2_BLOCK* Get_NAD_EC2_Block() {
    Preamble_Valid();
    return &g_record.ec2;
}
NAD_EC3_BLOCK* Get_NAD_EC3_Block() {
    Preamble_Valid();
    return &g_record.ec3;
}
NAD_EC5_BLOCK* Get_NAD_EC5_Block() {
    Preamble_Valid();
    return &g_record.ec5;
}
NAD_EC6_BLOCK* Get_NAD_EC6_Block() {
    Preamble_Valid();
    return &g_record.ec6;
}
NAD_EC9_BLOCK* Get_NAD_EC9_Block() {
    Preamble_Valid();
    return &g_record.ec9;
}

int Get_NAD_Base_Type() {
    Preamble_Valid();
    return g_record.base_type;
}

void Read_ACTIV_NADNAME(FILE* project) {
    char name[GUILLEMET_BUFFER_SIZE] = "";
    std::string unreadable;
    bool named = false;
    if (project && Find_Line_Starting_with(project, "ACTIV_NADNAME", 1)) {
        // Remembered so that the line behind the keyword can be read again as raw text if it holds
        // no usable name.
        const long position = std::ftell(project);
        if (Read_Guillemet_String(project, name) > 0) {
            Set_NAD_by_Name(name);
            return;
        }
        // The file names a set, but its name is damaged (no guillemets, empty): the engineer
        // is told as for a set that is not there, with what the line holds.
        named = true;
        // The failed name search may have run to the end of the file, so the error state is
        // cleared before going back.
        std::clearerr(project);
        std::fseek(project, position, SEEK_SET);
        char line[GUILLEMET_BUFFER_SIZE] = "";
        if (std::fgets(line, sizeof line, project)) unreadable = line;
        while (!unreadable.empty() && (unreadable.back() == '\n' || unreadable.back() == '\r')) unreadable.pop_back();
    }
    // Reached without a keyword or with a damaged name. Both end with the default set, but only
    // the damaged name is warned about.
    Read_NAD_List();
    Set_Active_Name(kGermanyName);
    Trace_Preparing("SET");
    Activate_NAD();
    if (named && g_warning_handler) g_warning_handler(unreadable.c_str(), g_list.active_name);
}

// Success is a positive character count, not 0, so callers must test for a negative result.
int Write_ACTIV_NADNAME(FILE* project) {
    Ensure_Active();
    if (!project) return -1;
    // The leading line breaks make sure the keyword starts a line, as the search in
    // Read_ACTIV_NADNAME needs.
    int r = std::fprintf(project, "\n\nACTIV_NADNAME\n");
    if (r < 0) return r;
    return std::fprintf(project, "«%s»\n"_cp, g_list.active_name);
}

int Save_Active_NAD_as_EC2_File(const char* path) {
    Ensure_Active();
    if (!path) return 0;
    // The suffix is appended to the path as given: "bau" becomes "bau_EC2.NAD". Despite the
    // suffix, the whole record is written.
    const std::string name = KTW_Resolve_Path(std::string(path) + "_EC2.NAD");
    FILE* file = KTW_Open_Replacement(name.c_str(), "w");
    if (!file) return 0;
    // The replacement is committed only after a complete write and discarded on an error.
    if (Write_NAD_File(file, &g_record) != 0) {
        KTW_Discard_Replacement(file);
        return 0;
    }
    return KTW_Commit_Replacement(file) == 0 ? 1 : 0;
}

int Load_DIN1055_Snow_Wind_Values() {
    Preamble_Valid();
    // Overwrites the snow and wind values of the active record while its name and flag stay; the
    // next activation undoes this.
    return Load_EC1_Values(0, "DIN 1055-(4+5)", &g_record.ec1);
}

void Print_NAD_Load_Factors_if_Used(FILE* print_list) {
    if (Count_NAD_Users_EC2() > 0 || Count_NAD_Users_EC3() > 0 || Count_NAD_Users_EC5() > 0 ||
        Count_NAD_Users_EC6() > 0 || Count_NAD_Users_EC9() > 0)
        Print_NAD_EC0_Block(print_list);
}

void Print_NAD_Parameters_if_Used(FILE* print_list) {
    if (Count_NAD_Users_EC2() > 0) Print_NAD_EC2_Block(print_list);
    if (Count_NAD_Users_EC3() > 0) Print_NAD_EC3_Section(print_list);
    if (Count_NAD_Users_EC5() > 0) Print_NAD_EC5_Section(print_list);
    if (Count_NAD_Users_EC6() > 0) Print_NAD_EC6_Section(print_list);
    if (Count_NAD_Users_EC9() > 0) Print_NAD_EC9_Section(print_list);
}

// The argument is ignored and each program counts as a user, so the usage tables alone decide
// which sections are printed.
int Probe_NAD_Usage(int) { return 1; }

// The blocks keep their old contents, but the flag of -1 marks them as invalid. The handlers stay
// installed, and the cleared damage text lets a known damage be told again.
void Forget_NAD_State() {
    for (int i = 0; i < g_list.count; ++i) {
        MEM_FREE(g_list.names[i]);
        g_list.names[i] = nullptr;
    }
    g_list.count = 0;
    MEM_FREE(g_list.active_name);
    g_list.active_name = nullptr;
    g_list.active_flag = 0;
    g_damage_told.clear();
    g_record.flag = -1;
    g_record.user_file = -1;
    g_record.base_type = -1;
}
