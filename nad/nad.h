// National-annex parameter sets: the list of available sets, the one active set of the run,
// and one getter per Eurocode block.
//
// Two sets are built in: "EC-Standardparameter" (recommended values, shipped as
// %DATA%/NAD/Standard.NAD) and "Deutschland" (German annexes, %DATA%/NAD/Deutschland.NAD);
// the user's sets are %DRAM%/NADS/1.NAD, 2.NAD, ... "Deutschland" is the default and the
// fallback everywhere. The first getter call of a run activates "Deutschland" when no set was
// chosen. The list, the active record and their texts are process-wide and owned by this
// library; returned pointers stay valid until the next activation changes what they show
// (block pointers always point into the one active record and stay valid for the whole run).
// Single-threaded.
#pragma once

#include <cstdio>

#include "nad/nad_ec3.h"
#include "nad/nad_ec9.h"

struct NAD_EC0_BLOCK;
struct NAD_EC1_BLOCK;
struct NAD_EC2_BLOCK;
struct NAD_EC5_BLOCK;
struct NAD_EC6_BLOCK;

// Room of the list; entries beyond it are not listed.
inline constexpr int NAD_LIST_CAPACITY = 300;
// Width of NAD_RECORD::name: names hold at most 27 bytes.
inline constexpr int NAD_NAME_SIZE = 28;

inline constexpr int NAD_FLAG_STANDARD = 19;  // flag picture of "EC-Standardparameter"
inline constexpr int NAD_FLAG_GERMANY = 18;   // flag picture of "Deutschland"

// The available sets, parallel arrays; entry 0 "EC-Standardparameter", entry 1 "Deutschland",
// user sets after them in file-number order.
struct NAD_LIST {
    char* names[NAD_LIST_CAPACITY];  // heap copies owned by the list
    int numbers[NAD_LIST_CAPACITY];  // 0 built-in, n for %DRAM%/NADS/n.NAD
    int flags[NAD_LIST_CAPACITY];    // flag picture index
    int count;                       // 0 before the first build, then 2 or more
    char* active_name;               // heap copy of the chosen set's name, nullptr when none
    int active_flag;                 // flag picture of the chosen set
};

// Rebuilds the list (built-in entries kept, user files re-read); runs the one-time migration
// of the older storage first.
void Read_NAD_List();
// Activates the set named active_name ("Deutschland" when it is not listed): resets every
// block to its defaults, then loads the set's file. 1 loaded; 0 not: then "Deutschland" is
// loaded instead, or, when that fails too, the defaults (the recommended values) stay, and the
// active name and flag say which of the two is in force.
int Activate_NAD();
// Chooses and activates the named set; nullptr and "lokale Definitionen" choose "Deutschland".
// A missing set falls back to "Deutschland" with a warning.
void Set_NAD_by_Name(const char* name);

const char* Get_NAD_Name();
// Name for print headers: a user set's name followed by " (benutzerdefiniert)" (static buffer,
// overwritten by the next call).
const char* Get_NAD_Display_Name();
int Get_NAD_Flag_Index();
NAD_EC0_BLOCK* Get_NAD_EC0_Block();
NAD_EC1_BLOCK* Get_NAD_EC1_Block();
NAD_EC2_BLOCK* Get_NAD_EC2_Block();
NAD_EC3_BLOCK* Get_NAD_EC3_Block();
NAD_EC5_BLOCK* Get_NAD_EC5_Block();
NAD_EC6_BLOCK* Get_NAD_EC6_Block();
NAD_EC9_BLOCK* Get_NAD_EC9_Block();
int Get_NAD_Base_Type();

// Project-file entry "ACTIV_NADNAME" with the «name» of the chosen set.
void Read_ACTIV_NADNAME(FILE* project);
int Write_ACTIV_NADNAME(FILE* project);  // result of the last write (negative on error)

// Writes the whole active set to path + "_EC2.NAD"; 0 when it cannot be opened or written,
// else 1.
int Save_Active_NAD_as_EC2_File(const char* path);

// Loads the snow and wind value set "DIN 1055-(4+5)" into the active EC1 block.
int Load_DIN1055_Snow_Wind_Values();

// Prints into an open print list: the load factors when any block has users, and the parameter
// sections of the blocks that have users.
void Print_NAD_Load_Factors_if_Used(FILE* print_list);
void Print_NAD_Parameters_if_Used(FILE* print_list);

// Availability probe of the usage counters: always 1.
int Probe_NAD_Usage(int application_number = 0);

// What Set_NAD_by_Name does when the requested set is missing and another was taken: by
// default a message box "Warnung" with both names. The sheet kit installs its warning sheet
// here. Returns the handler it replaces; nullptr shows nothing.
typedef void (*NAD_WARNING_HANDLER)(const char* requested, const char* taken);
NAD_WARNING_HANDLER Set_NAD_Warning_Handler(NAD_WARNING_HANDLER handler);

// What Activate_NAD does when the file of a set is there but damaged (cut, a value unreadable)
// and so is refused: by default a message box "Lesefehler" with the file and the reason (the
// section and line, code-page-850 text). A batch run installs a handler that tells it on
// standard error and ends without a report. Returns the handler it replaces; nullptr shows
// nothing.
typedef void (*NAD_DAMAGE_HANDLER)(const char* path, const char* reason);
NAD_DAMAGE_HANDLER Set_NAD_Damage_Handler(NAD_DAMAGE_HANDLER handler);

// Forgets the list, the chosen name and the active record, as at program start (the snow and
// wind table definitions stay loaded). For test programs.
void Forget_NAD_State();

// The process-wide list (read-only view, for the selection sheet).
const NAD_LIST* Get_NAD_List();

// Diagnostic trace switch of the library: 0, nothing in the system sets it.
extern int nad_verbose;
