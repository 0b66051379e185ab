// Application profiles: which rules of the national annexes a program of the family shows.
//
// A profile is a text file <EXEC>/<folder>/APP<nnnn>.DEF (nnnn = application number, 731 for the
// design program) with the keyword lines "#NADS" (0: no profile; positive: Eurocode mask
// without rule words; negative: ten rule words follow, one per Eurocode slot 0..9, each a
// string of '0' and '1', one character per rule position), "#NAME" «text», "#SERVICE" «text»
// and "#GROUP". The profiles are read once per run; the profile of the running program
// (libvemowin's current application number) is selected. Single-threaded module state.
#pragma once

#include <cstdio>

inline constexpr int APPLICATION_PROFILE_CAPACITY = 300;
inline constexpr int NAD_RULE_SLOTS = 10;
// Eurocode mask when no profile is selected: slots 0, 1, 2, 3, 5, 6 and 9 (the Eurocodes that
// have parameter blocks).
inline constexpr int NAD_ALL_EUROCODES_MASK = 623;

struct APPLICATION_PROFILE {
    char* name;                   // display name in upper case, owned
    char* service;                // service text, owned
    char* rules[NAD_RULE_SLOTS];  // rule word per Eurocode slot, owned; nullptr without rule words
    int mask;                     // bit i: Eurocode slot i
    int application_number;       // from the file name
    int has_rules;                // 1 when the file had rule words
};

// First call with EXEC set and a folder under it: scans the profiles and selects the running
// program's profile; later calls do nothing.
void Read_Application_Profiles();
// Application number of the running program when a profile for it exists, else 0.
int Get_Application_Number();
// 1 when the rule at position of Eurocode slot is shown (always with no profile selected,
// for a slot above 9 or without a rule word for the slot).
int Is_NAD_Rule_Shown(int slot, int position);
// 1 when no profile is selected or the selected profile has rule words, else 0.
int Use_NAD_Rule_Filter();

// State read by the sheets and prints.
int Is_Application_Profile_Selected();  // 1 when a profile's rules apply
int Get_NAD_Show_All_Rules();           // 1 when no profile is selected
int Get_NAD_Eurocode_Mask();            // mask of the selected profile, or 623
int Get_Application_Profile_Count();
const APPLICATION_PROFILE* Get_Application_Profile(int index);  // nullptr outside the table

// The sheet "Darstellungsoptionen" edits the choice at once through these: whether a profile's
// rules apply (0/1) and which entry (an index of the table). The pointers point at the module's
// state and stay valid for the run.
int* Get_Application_Profile_Selected_State();
int* Get_Application_Profile_Selected_Index();
// What OK on the sheet completes: mask and number of the selected entry when a profile is
// selected (623 and 0 when none is), and show-all = not selected. An index outside the table
// counts as no profile.
void Complete_Application_Profile_Selection();

// Writes the profile text of an application (rule words for slots 0..9, nullptr entries as "0")
// into an open file: "#NADS -1", the ten words, "#NAME" «name», "#SERVICE" «service».
// 0 written, -1 for a null file or a write error.
[[nodiscard]] int Write_Application_Profile(FILE* file, const char* name, const char* service,
                                            const char* const rules[NAD_RULE_SLOTS]);

// Forgets the table and the selection, so that the next Read_Application_Profiles scans again.
// For test programs.
void Forget_Application_Profiles();
