// Profile table file PROFIL: values of named rolled profiles, looked up by name.
//
// The file lies in the DATA folder of the installation (environment word DATA). It is a plain
// sequence of 160-byte records without header, sorted by name in upper-case byte order:
//   bytes 0..15    name, upper case, blank-padded; the name ends at its first blank (<= 15 chars)
//   bytes 16..155  35 little-endian IEEE floats, values 0..34 (cm-based units, see below)
//   bytes 156..159 four-character code; its fourth character is the family letter
// The record count follows from the file size; a file whose size is not a whole number of
// records is refused with a message on standard output.
//
// Values (cm, cm2, cm4, cm6): 0 h, 1 b, 2 t_w, 3 t_f, 4 A, 6 centroid distance from the bottom
// edge, 7 centroid distance from the left edge, 8 tangent of the principal-axis angle, 9 I_y,
// 10 I_z, 13 and 18 the principal second moments, 16 W_pl,y, 21 W_pl,z, 23 I_T, 24 I_w,
// 25 root radius r1, 26 toe or inner radius r2. Flat bars keep their own order.
//
// When the profile manager is in use (profil_manager.h) the values come from the rolled-section
// database (profildata.h) instead. Module state (cache, registry) is single-threaded.
#pragma once

#include <cstdio>

inline constexpr int PROFIL_RECORD_SIZE = 160;
inline constexpr int PROFIL_VALUE_COUNT = 35;
inline constexpr int PROFIL_NAME_FIELD = 16;           // bytes of the name field
inline constexpr int PROFIL_NAME_MAX = 15;             // longest name that can match a record
inline constexpr int PROFIL_KEY_MAX = 36;              // longest trimmed key kept by the cache
inline constexpr int PROFIL_MANAGER_RESULT = 0x10000;  // result: values from the profile manager

struct PROFIL_VALUES {
    float values[PROFIL_VALUE_COUNT];
    char code[8];  // up to four characters, zero-terminated; "ERR" when not found
};

// Values of a named profile. Returns the 1-based record number in PROFIL; PROFIL_MANAGER_RESULT
// when the profile manager answered; 0 (values all 0, code "ERR") when the name is not found;
// 0 with values and code untouched when the DATA folder or the file is missing or unreadable.
// values may be null. The name is trimmed of blanks; a one-entry cache answers a repeated name.
int Get_Profil_Table_Values(const char* name, PROFIL_VALUES* values, char code[8]);

// Bisects the count records of an open PROFIL file for name (cut at its first blank, compared
// without regard to case). Returns the 1-based record number with the 35 values and the code
// (zero-terminated), or 0 with values 0 and code "ERR". The caller's name is not changed.
// Every read is checked; a failed read counts as not found. values and code may be null.
int Find_Profil_Record(const char* name, std::FILE* profil, int count, float values[PROFIL_VALUE_COUNT], char code[8]);
int Is_Profil_Record_Missing(const char* name, std::FILE* profil, int count, float values[PROFIL_VALUE_COUNT],
                             char code[8]);

// Number of whole records of an open PROFIL file, or -1 (with a message) when its size is not
// a multiple of the record size or cannot be found.
int Count_Profil_Records(std::FILE* profil);

// Full path of a file in the DATA folder ("" when DATA is not set).
// name is the file name, for instance "PROFIL".
const char* Profil_Data_File_Path(const char* name, char* buffer, int size);

// Forgets the one-entry cache (for instance after the data files changed).
void Clear_Profil_Cache();

// Registry of named profiles with numeric ids ((n + 1) | 0x20000, n = entries before).
// Returns the id, or 0 when the name is not found or the registry cannot grow.
int Register_Profile_Name(const char* name);
// Copies min(count, 35) values (the rest of count set to 0) and the class. Returns the id or 0.
int Get_Registered_Profile(const char* name, float values[], int count, int* profile_class);
// Name cut to size - 1 characters; every output may be null. Returns the id or 0.
int Get_Registered_Profile_by_Id(int id, char* name, int size, float values[], int count, int* profile_class);

// Fixed-length-text entries: names as a character buffer with its length (at most 35
// characters used), results through pointers, returned names blank-padded to the length.
void Get_Profil_Table_Values_Fixed(const char* name, int name_length, float values[35], int* result);
void Register_Profile_Name_Fixed(const char* name, int name_length, int* id);
void Get_Registered_Profile_Fixed(const char* name, int name_length, float* values, const int* count,
                                  int* profile_class, int* id);
void Get_Registered_Profile_by_Id_Fixed(const int* id, char* name, int name_length, float* values, const int* count,
                                        int* profile_class, int* result);

// --- Writing (used by the generator of the shipped tables) ----------------------------------

// Encodes one record into out[160]: name upper-cased and blank-padded, values little-endian,
// code blank-padded to 4 characters. Returns 1, 0 for a name over 15 characters or null args.
int Encode_Profil_Record(const char* name, const float values[PROFIL_VALUE_COUNT], const char* code,
                         unsigned char out[PROFIL_RECORD_SIZE]);
