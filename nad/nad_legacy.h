// Entry points of the national-annex library for the programs, the reader of the older
// storage of parameter sets (%DRAM%/NADs-EC2.DEF and the sets embedded in older project files
// under "ACTIV_NAD_EC2"), and the usage counters that decide which sections the national-annex
// print writes.
//
// Loading a project: first Read_ACTIV_NAD_EC2; when it returns 1 (an older file with an
// embedded set) activate Get_Legacy_NAD_Name() through Set_NAD_by_Name, otherwise
// Read_ACTIV_NADNAME (nad/nad.h). Saving writes only the chosen set's name (Write_NAD_Choice).
#pragma once

#include <cstdio>

#include "nad/nad_ec2.h"
#include "nad/nad_ec3.h"
#include "nad/nad_ec5.h"

// Load factors of the older storage: 4 groups of 7 pairs of partial factors, then 12 triples
// psi_0, psi_1, psi_2 of combination factors.
struct LEGACY_LOAD_FACTORS {
    double pairs[4][7][2];
    double psi[12][3];
};

// Codes of the legacy entries.
inline constexpr int LEGACY_CODE_BUILT_IN = 19;
inline constexpr int LEGACY_CODE_CURRENT = 18;
inline constexpr int LEGACY_CODE_PROJECT = 17;

// Node of the legacy list; the list owns its nodes, which live until the program ends.
struct LEGACY_NAD_ENTRY {
    int code;       // 19 built-in, 18 current after reading the file, 17 read from a project
    int kind;       // 0 first built-in entry, 1 read from the storage file, 2 from a project
    char name[32];  // display name; entries of the file are cut to 25 characters
    NAD_EC2_BLOCK ec2;
    NAD_EC3_BLOCK ec3;
    NAD_EC5_BLOCK ec5;
    LEGACY_LOAD_FACTORS load_factors;
    LEGACY_NAD_ENTRY* prev;
    LEGACY_NAD_ENTRY* next;
};

void Init_NAD_Interface();            // start-up hook: nothing to do
int Select_NAD();                     // the selection of the set (Edit_NAD_Selection)
int Write_NAD_Choice(FILE* project);  // "ACTIV_NADNAME" and the active set's «name»
int Write_NAD_Choice_2(FILE* project);
int Check_NAD_Interface();                      // 0
void Print_NAD_Parameters_A(FILE* print_list);  // the load-factor section
void Print_NAD_Parameters_B(FILE* print_list);

// 1 when the project file holds an embedded set under "ACTIV_NAD_EC2" (then read), else 0.
int Read_ACTIV_NAD_EC2(FILE* project);
int Read_ACTIV_NAD_EC2_2(FILE* project);
// Name of the current legacy entry, "*** unbekannt ***" when there is none.
const char* Get_Legacy_NAD_Name();
void Read_Legacy_NAD_List();
// Appends an entry (code 19, kind 1, "EC-Standardparameter", defaults) and makes it current.
LEGACY_NAD_ENTRY* New_Legacy_NAD_Entry();
void Init_Legacy_Load_Factors(LEGACY_LOAD_FACTORS* factors);
void Read_Legacy_Load_Factors(FILE* file, LEGACY_LOAD_FACTORS* factors);
// Reads the set embedded in a project (positioned behind "ACTIV_NAD_EC2"); an equal entry of
// the list becomes current instead of the new one. 1.
int Read_Legacy_Project_NAD(FILE* project);
// Forgets the legacy list (for test programs).
void Forget_Legacy_NAD_List();

// Usage counters: how many programs of the family use each block's parameters.
int Count_NAD_Users_EC2();
int Count_NAD_Users_EC3();
int Count_NAD_Users_EC5();
int Count_NAD_Users_EC6();
int Count_NAD_Users_EC9();
int Count_NAD_Users_Other();
// The same counters under their second set of names.
int Count_NAD_EC2_Uses();
int Count_NAD_EC3_Uses();
int Count_NAD_EC5_Uses();
int Count_NAD_EC6_Uses();
int Count_NAD_EC9_Uses();

// The national-annex prints under the names the check libraries use.
void Print_NAD_Load_Factor_Section(FILE* print_list);
void Print_NAD_Parameter_Sections(FILE* print_list);
