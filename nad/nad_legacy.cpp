// Entry points of the library, the older storage of parameter sets and the usage counters.
#include "nad/nad_legacy.h"

#include <cmath>
#include <cstring>
#include <string>

#include "base/checked_scan.h"
#include "base/mem.h"
#include "base/strhelp.h"
#include "nad/nad.h"
#include "nad/nad_internal.h"
#include "nad/nad_print.h"
#include "nad/nad_selection.h"
#include "platform/system/ktwdesktop.h"
#include "platform/system/ktwpath.h"

namespace {

// Entries hang in a doubly linked list that owns its nodes. Append and Unlink keep both ends and
// the count in step, and g_current points at a node of the list or is null. g_list_read stays 0
// until the storage file has been tried, so the first query triggers the read and later ones reuse
// the list.
LEGACY_NAD_ENTRY* g_head = nullptr;
LEGACY_NAD_ENTRY* g_tail = nullptr;
int g_count = 0;
LEGACY_NAD_ENTRY* g_current = nullptr;
int g_list_read = 0;

// Application numbers of the family's programs that use each block's parameters.
constexpr int kEc2Users[] = {701, 702, 703, 704, 705, 706, 707, 708, 709, 710, 711, 712, 713, 714, 715, 716};
constexpr int kEc3Users[] = {731, 732, 733, 734};
constexpr int kEc5Users[] = {751, 752, 753, 754};
constexpr int kEc9Users[] = {761, 762};
constexpr int kOtherUsers[] = {771, 772, 773, 774};

// N is deduced from the table, so a number added to a table is counted without further change.
// Probe_NAD_Usage answers 1 for each number, which makes the sum the table's length: 16 for
// kEc2Users, 2 for kEc9Users.
template <size_t N>
int Count_Users(const int (&numbers)[N]) {
    int count = 0;
    for (int number : numbers) count += Probe_NAD_Usage(number);
    return count;
}

void Append(LEGACY_NAD_ENTRY* entry) {
    entry->prev = g_tail;
    entry->next = nullptr;
    if (g_tail) g_tail->next = entry;
    else g_head = entry;
    g_tail = entry;
    ++g_count;
}

// Only takes the node out of the chain: it neither frees it nor moves g_current, so a caller that
// unlinks the current entry must point g_current elsewhere.
void Unlink(LEGACY_NAD_ENTRY* entry) {
    if (entry->prev) entry->prev->next = entry->next;
    else g_head = entry->next;
    if (entry->next) entry->next->prev = entry->prev;
    else g_tail = entry->prev;
    --g_count;
}

// max_length counts characters without the terminator: 25 gives a size of 26 and 31 gives 32, the
// full field. A larger limit is capped at the field's size.
void Set_Entry_Name(LEGACY_NAD_ENTRY* entry, const char* name, int max_length) {
    const int size =
        max_length + 1 < static_cast<int>(sizeof entry->name) ? max_length + 1 : static_cast<int>(sizeof entry->name);
    Copy_Trimmed(name, entry->name, size, 0);
}

// The blocks of one entry in the older form, and the optional load factors after them.
void Read_Entry_Blocks(FILE* file, LEGACY_NAD_ENTRY* entry) {
    // The defaults go in before the reads, so that the blocks never start from the zeroed memory
    // of a new entry.
    Init_NAD_EC2_Block(&entry->ec2);
    Init_NAD_EC3_Block(&entry->ec3);
    Init_NAD_EC5_Block(&entry->ec5);
    // The reads share one file position, so their order must be the order in which the blocks are
    // stored.
    Read_NAD_EC2_Block(file, &entry->ec2);
    Read_NAD_EC3_Block(file, &entry->ec3, 0);
    Read_NAD_EC5_Block(file, &entry->ec5, 0);
    // When the word is missing, the file position is restored and a following "#NAD" line stays
    // readable for the list reader. The entry then keeps the default load factors set by
    // New_Legacy_NAD_Entry.
    if (nad_internal::Next_Word_Is_Load_Factors(file)) Read_Legacy_Load_Factors(file, &entry->load_factors);
}

// Values count as equal up to a difference of 0.0001, so 1.35 matches 1.35005 but not 1.36.
bool Load_Factors_Equal(const LEGACY_LOAD_FACTORS& a, const LEGACY_LOAD_FACTORS& b) {
    for (int g = 0; g < 4; ++g)
        for (int p = 0; p < 7; ++p)
            for (int k = 0; k < 2; ++k)
                if (std::fabs(a.pairs[g][p][k] - b.pairs[g][p][k]) > 0.0001) return false;
    for (int t = 0; t < 12; ++t)
        for (int k = 0; k < 3; ++k)
            if (std::fabs(a.psi[t][k] - b.psi[t][k]) > 0.0001) return false;
    return true;
}

void Ensure_List_Read() {
    if (!g_list_read) Read_Legacy_NAD_List();
}

}  // namespace

void Init_NAD_Interface() {}
int Select_NAD() { return Edit_NAD_Selection(); }
int Write_NAD_Choice(FILE* project) { return Write_ACTIV_NADNAME(project); }
int Write_NAD_Choice_2(FILE* project) { return Write_ACTIV_NADNAME(project); }
int Check_NAD_Interface() { return 0; }
void Print_NAD_Parameters_A(FILE* print_list) { Print_NAD_Load_Factor_Section(print_list); }
void Print_NAD_Parameters_B(FILE* print_list) { Print_NAD_Load_Factor_Section(print_list); }

void Init_Legacy_Load_Factors(LEGACY_LOAD_FACTORS* f) {
    if (!f) return;
    // The dimensions must stay those of LEGACY_LOAD_FACTORS, because the tables are copied as raw
    // memory: 4 x 7 x 2 = 56 pair values and 12 x 3 = 36 psi values.
    static const double kPairs[4][7][2] = {
        {{1.35, 1.0}, {1.5, 0}, {1.35, 0}, {1.0, 0}, {1.0, 1.0}, {0, 0}, {0, 0}},
        {{1.0, 1.0}, {1.0, 0}, {1.0, 0}, {1.0, 0}, {1.0, 1.0}, {1.0, 1.0}, {0, 0}},
        {{1.0, 1.0}, {1.0, 0}, {1.0, 0}, {1.0, 0}, {1.0, 1.0}, {0, 0}, {1.0, 1.0}},
        {{1.0, 1.0}, {1.0, 0}, {1.0, 0}, {1.0, 0}, {1.0, 1.0}, {0, 0}, {0, 0}},
    };
    static const double kPsi[12][3] = {
        {0.7, 0.5, 0.3}, {0.7, 0.7, 0.6}, {1.0, 0.9, 0.8}, {0.7, 0.7, 0.6}, {0.7, 0.5, 0.3}, {0, 0, 0},
        {0.5, 0.2, 0},   {0.7, 0.5, 0.2}, {0.6, 0.2, 0},   {0.6, 0.5, 0},   {1.0, 1.0, 1.0}, {0.8, 0.7, 0.5},
    };
    std::memcpy(f->pairs, kPairs, sizeof kPairs);
    std::memcpy(f->psi, kPsi, sizeof kPsi);
}

// Stops at the first value it cannot read and reports nothing. Groups not reached keep what they
// held, so the caller must fill in defaults beforehand.
void Read_Legacy_Load_Factors(FILE* file, LEGACY_LOAD_FACTORS* f) {
    if (!file || !f) return;
    int version = 0;
    if (Scan_Checked(file, "%d", &version) != 1) return;
    for (int p = 0; p < 7; ++p)
        if (Scan_Checked(file, "%lf%lf", &f->pairs[0][p][0], &f->pairs[0][p][1]) != 2) return;
    // Version 0 stores only the first group of pairs, 14 + 36 = 50 numbers after the version.
    // Higher versions store all four groups, 56 + 36 = 92 numbers.
    if (version > 0)
        for (int g = 1; g < 4; ++g)
            for (int p = 0; p < 7; ++p)
                if (Scan_Checked(file, "%lf%lf", &f->pairs[g][p][0], &f->pairs[g][p][1]) != 2) return;
    for (int t = 0; t < 12; ++t)
        if (Scan_Checked(file, "%lf%lf%lf", &f->psi[t][0], &f->psi[t][1], &f->psi[t][2]) != 3) return;
}

// The list owns the returned entry, so callers must not free it without unlinking it first.
LEGACY_NAD_ENTRY* New_Legacy_NAD_Entry() {
    auto* entry = static_cast<LEGACY_NAD_ENTRY*>(MEM_CALLOC(1, sizeof(LEGACY_NAD_ENTRY)));
    entry->code = LEGACY_CODE_BUILT_IN;
    entry->kind = 1;
    Set_Entry_Name(entry, "EC-Standardparameter", 31);
    Init_NAD_EC2_Block(&entry->ec2);
    Init_NAD_EC3_Block(&entry->ec3);
    Init_NAD_EC5_Block(&entry->ec5);
    Init_Legacy_Load_Factors(&entry->load_factors);
    Append(entry);
    g_current = entry;
    return entry;
}

// The built-in entry comes first, so the list has an entry even when DRAM is not set or the
// storage file does not open.
void Read_Legacy_NAD_List() {
    LEGACY_NAD_ENTRY* first = New_Legacy_NAD_Entry();
    // New entries get kind 1, which suits those from the file; only this first one is marked 0.
    first->kind = 0;
    const char* dram = KTWGetEnv("DRAM");
    FILE* file = nullptr;
    if (dram && *dram) file = std::fopen(KTW_Resolve_Path(std::string(dram) + "\\NADs-EC2.DEF").c_str(), "r");
    if (file) {
        char line[200];
        while (std::fgets(line, sizeof line, file)) {
            if (std::strncmp(line, "#NAD", 4) != 0) continue;
            const size_t len = std::strlen(line);
            // The buffer takes 199 characters; the rest of a longer line is skipped so that it is
            // not taken for block values.
            if (len > 0 && line[len - 1] != '\n') Skip_Rest_of_Line(file);
            LEGACY_NAD_ENTRY* entry = New_Legacy_NAD_Entry();
            char name[GUILLEMET_BUFFER_SIZE];
            // The number in the file replaces the built-in code 19, and that is how an entry can
            // carry the code that marks it as current.
            nad_internal::Parse_Legacy_Entry_Line(file, line, &entry->code, name, sizeof name);
            Set_Entry_Name(entry, name, 25);
            Read_Entry_Blocks(file, entry);
        }
        std::fclose(file);
    }
    // Each new entry made itself current, so the choice is made afresh: the first entry with code
    // 18, else the built-in one. With codes 3, 18, 7 in the file, the second of them becomes
    // current.
    g_current = g_head;
    for (LEGACY_NAD_ENTRY* e = g_head; e; e = e->next) {
        if (e->code == LEGACY_CODE_CURRENT) {
            g_current = e;
            break;
        }
    }
    // Set even when no file was found, so the search is not repeated on each query.
    g_list_read = 1;
}

int Read_Legacy_Project_NAD(FILE* project) {
    LEGACY_NAD_ENTRY* entry = New_Legacy_NAD_Entry();
    entry->code = LEGACY_CODE_PROJECT;
    entry->kind = 2;
    Set_Entry_Name(entry, "lokale Definitionen", 31);
    Read_Entry_Blocks(project, entry);

    LEGACY_NAD_ENTRY* taken = nullptr;
    for (LEGACY_NAD_ENTRY* e = g_head; e && !taken; e = e->next) {
        // The new entry is already in the list and would otherwise match itself.
        if (e == entry) continue;
        const bool equal = Compare_NAD_EC2_Blocks(&e->ec2, &entry->ec2) == 0 &&
                           Compare_NAD_EC3_Blocks(&e->ec3, &entry->ec3) == 0 &&
                           Compare_NAD_EC5_Blocks(&e->ec5, &entry->ec5) == 0 &&
                           Load_Factors_Equal(e->load_factors, entry->load_factors);
        // A non-zero base type in the same block of both entries is enough for a match, even when
        // their values differ. The earliest matching entry in the list wins.
        const bool both_national = (e->ec2.base_type != 0 && entry->ec2.base_type != 0) ||
                                   (e->ec3.base_type != 0 && entry->ec3.base_type != 0) ||
                                   (e->ec5.base_type != 0 && entry->ec5.base_type != 0);
        if (equal || both_national) taken = e;
    }
    // g_current still points at the new entry here, so it must move to the match once that entry
    // is freed. Without a match the new entry stays listed and current.
    if (taken) {
        Unlink(entry);
        MEM_FREE(entry);
        g_current = taken;
    }
    return 1;
}

int Read_ACTIV_NAD_EC2(FILE* project) {
    // The list must be read before the project's set: the set is compared with the stored entries,
    // and a later list read would reset g_current.
    Ensure_List_Read();
    if (project && Find_Line_Starting_with(project, "ACTIV_NAD_EC2", 1)) return Read_Legacy_Project_NAD(project);
    return 0;
}

int Read_ACTIV_NAD_EC2_2(FILE* project) { return Read_ACTIV_NAD_EC2(project); }

// The pointer leads into the entry itself and is dead once the list is forgotten.
const char* Get_Legacy_NAD_Name() {
    Ensure_List_Read();
    return g_current ? g_current->name : "*** unbekannt ***";
}

void Forget_Legacy_NAD_List() {
    while (g_head) {
        // The successor is saved first because the node cannot be read after it is freed.
        LEGACY_NAD_ENTRY* next = g_head->next;
        MEM_FREE(g_head);
        g_head = next;
    }
    g_tail = nullptr;
    g_current = nullptr;
    g_count = 0;
    g_list_read = 0;
}

int Count_NAD_Users_EC2() { return Count_Users(kEc2Users); }
int Count_NAD_Users_EC3() { return Count_Users(kEc3Users); }
int Count_NAD_Users_EC5() { return Count_Users(kEc5Users); }
// With no program counted, Print_NAD_Parameters_if_Used leaves out the EC6 section.
int Count_NAD_Users_EC6() { return 0; }
int Count_NAD_Users_EC9() { return Count_Users(kEc9Users); }
int Count_NAD_Users_Other() { return Count_Users(kOtherUsers); }
int Count_NAD_EC2_Uses() { return Count_NAD_Users_EC2(); }
int Count_NAD_EC3_Uses() { return Count_NAD_Users_EC3(); }
int Count_NAD_EC5_Uses() { return Count_NAD_Users_EC5(); }
int Count_NAD_EC6_Uses() { return Count_NAD_Users_EC6(); }
int Count_NAD_EC9_Uses() { return Count_NAD_Users_EC9(); }

void Print_NAD_Load_Factor_Section(FILE* print_list) { Print_NAD_Load_Factors_if_Used(print_list); }
void Print_NAD_Parameter_Sections(FILE* print_list) { Print_NAD_Parameters_if_Used(print_list); }
