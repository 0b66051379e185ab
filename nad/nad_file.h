// The national-annex file: one text file per parameter set.
//
//   NAD/Version 1
//
//    <flag> «<name>» <base type>
//   #EC0 ... #EC2 ... #EC3 ... #EC5 ... #EC6 ... #EC9 ...   (each section found by its keyword line)
//
// User sets lie in %DRAM%/NADS/<n>.NAD, shipped sets in %DATA%/NAD/<name>.NAD.
#pragma once

#include <cstdio>
#include <string>

#include "nad/nad_record.h"

// Writes the whole file. 0 written, -1 on a null file or record or a write error.
int Write_NAD_File(FILE* file, const NAD_RECORD* record);
// Reads the header, the identity line and every section present; a missing section leaves its
// block as it was. 1 read; 0 for a null file or record, a missing header or identity line, or a
// section whose values are not all there and readable (Get_NAD_Read_Error tells which and where). The blocks read before the damage
// hold the file's values, the others what they held; a caller must not use the record then.
int Read_NAD_File(FILE* file, NAD_RECORD* record);
// Why the last Read_NAD_File or Load_NAD refused its file (code-page-850 text, the section and
// line), empty when it read the file or the file did not open.
const std::string& Get_NAD_Read_Error();
// The file the last Load_NAD opened or tried to open.
const std::string& Get_NAD_Read_Error_Path();
// Opens %DRAM%/NADS/<number>.NAD (number > 0) or %DATA%/NAD/<name>.NAD (number 0), reads it
// into the record without resetting it first and completes it (user-file flag, snow and wind
// values, base type of every block). 1 loaded, 0 not.
int Load_NAD(int number, const char* name, NAD_RECORD* record);
// Writes %DRAM%/NADS/<number>.NAD, or deletes it for a null record.
// 1 saved (or deleted); 0 DRAM not set, a number below 1, or the file cannot be created,
// written, closed or deleted.
int Save_NAD_File(int number, const NAD_RECORD* record);
// Searches lines from the current position: 1 a line begins with keyword (the int behind it
// stored in *value when one is there; the file stands behind that line), 2 a line begins with
// stop first, 0 end of file (for 2 and 0 the file position is restored).
int Find_NAD_Keyword(FILE* file, const char* keyword, const char* stop, int* value);
// One-time migration of the older single storage %DRAM%/NADs-EC2.DEF into %DRAM%/NADS/n.NAD;
// does nothing once %DRAM%/NADS exists.
void Safeguard_Proper_Version();
