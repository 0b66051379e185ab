// The installation data of the national-annex library, made from the program's own defaults:
// the shipped parameter sets %DATA%/NAD/Standard.NAD ("EC-Standardparameter", the recommended
// values) and %DATA%/NAD/Deutschland.NAD (the German annexes), the snow and wind tables
// %DATA%/NAD/WUSL-Tabs.def and WUSL-Tabs.val, the design program's
// application profile APP0731.DEF and the VERSION file of its program folder.
#pragma once

#include <cstdio>
#include <string>

#include "nad/nad_record.h"

inline constexpr int NAD_DESIGN_PROGRAM_APPLICATION = 731;

// The record of a shipped set: germany 0 "EC-Standardparameter" (flag 19, base type 0),
// otherwise "Deutschland" (flag 18, base type 1, the German values of every block).
void Make_Shipped_NAD_Record(int germany, NAD_RECORD* record);

// The shipped snow and wind tables: the definition file WUSL-Tabs.def and the value file
// WUSL-Tabs.val with the sets "EC-Standardparameter", "Deutschland" and "DIN 1055-(4+5)".
std::string Shipped_WUSL_Definitions();
std::string Shipped_WUSL_Values();

// Writes <data_folder>/NAD/Standard.NAD, Deutschland.NAD, WUSL-Tabs.def and WUSL-Tabs.val
// (the folder NAD is created).
// 1 written, 0 on any failure (with a message on standard error).
[[nodiscard]] int Write_Shipped_NAD_Sets(const char* data_folder);

// The design program's application profile text (rule words of the steel, aluminium and
// load-factor blocks it uses) into an open file. 0 written, -1 on error.
[[nodiscard]] int Write_Design_Program_Profile(FILE* file);

// Writes <program_folder>/APP0731.DEF and <program_folder>/VERSION (text version, one line).
// 1 written, 0 on failure.
[[nodiscard]] int Write_Design_Program_Files(const char* program_folder, const char* version);

// Command-line body of the data generator of the build:
//   <program> <data folder> [<program folder> <version>]
// writes the shipped sets and the snow and wind tables under <data folder>/NAD and, with a
// program folder, the design program's APP0731.DEF and VERSION there. Returns the exit code (0 success, 1 failure,
// 2 bad arguments).
[[nodiscard]] int Make_NAD_Installation_Data(int argc, const char* const argv[]);
