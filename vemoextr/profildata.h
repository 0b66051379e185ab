// Rolled-section database "ProfilData.bin" of the profile manager (DATA folder).
//
// A plain sequence of 200-byte records without header, sorted by record name in ascending
// order without regard to case:
//   byte 0       high nibble family code 0..9 (D U T L R K Z E F O), low nibble rotation count n
//   byte 1, 2    length of the name and of the alternative name (0 = none)
//   byte 3       series code 1..60 (selects the shear-area rule and wall-model details)
//   byte 4       bit 7 upper flag, bit 6 lower flag, bits 3..5 upper triple, bits 0..2 lower
//   bytes 5..43  name followed by the alternative name, every byte rotated left by n
//   bytes 44..199 39 little-endian IEEE floats, slots 0..38 (cm-based units)
// Slots: 0 h, 1 b, 2 t_w (hollow: wall), 3 t_f, 4 A, 5..9 as the profile table values 5..9,
// 10..27 as the profile table values 9..26 (slots 12 and 13 stored ten times larger), 26 r1,
// 27 r2, 28 r3, 37 flange slope (%), 38 stem slope (%).
//
// A record whose two names exceed 39 bytes together, whose rotation count is above 8 or whose
// family code is above 9 is refused with a message on standard output. Found profiles stay in
// a cache list for the whole run (single-threaded).
#pragma once

#include <cstdio>

inline constexpr int PROFILDATA_RECORD_SIZE = 200;
inline constexpr int PROFILDATA_NAME_BYTES = 39;
inline constexpr int PROFILDATA_SLOT_COUNT = 39;
inline constexpr int PROFILDATA_MAX_ROTATION = 8;

struct ROLLED_PROFILE {
    char* name;                           // owned text, null when the name length is 0
    char* alt_name;                       // owned text, null when there is none
    int family;                           // character code of the family letter ('D', 'U', ...), 0 unknown
    int series;                           // series code 0..255
    int upper_flag, lower_flag;           // 0 or 1
    int upper_triple, lower_triple;       // 0..7
    float values[PROFILDATA_SLOT_COUNT];  // slots 12, 13 scaled by 0.1; family Z slot 1 = 2 b - t_w
    ROLLED_PROFILE* next;                 // cache list
};

// Family code of a letter, -1 for a letter that is not a family.
int Rolled_Family_Code(int letter);

// Decodes the record at the file's current position. Returns 1 when the whole record was read
// and fits the format, 0 otherwise (short read, or names/rotation/family out of range; the
// record may then be partly filled). Owned texts already in rec are released first.
int Read_ProfilData_Record(std::FILE* file, ROLLED_PROFILE* rec);

// Searches the database file; a new record owned by the caller (release with
// Free_Rolled_Profile), or null when the file or the name is missing.
ROLLED_PROFILE* Read_Rolled_Profile(const char* name);
void Free_Rolled_Profile(ROLLED_PROFILE* rec);

// The cached lookup by name or alternative name (case-insensitive); owned by the cache.
ROLLED_PROFILE* Find_Rolled_Profile(const char* name);
// Empties the cache list (tests, or after the data files changed).
void Clear_Rolled_Profile_Cache();

// Web, flange and shear area (cm2) by the series code (EN 1993-1-1 6.2.6 (3)). Returns 1 when
// the series code has a rule, else 0; outputs are set to 0 first (each may be null).
int Calc_Rolled_Shear_Areas(const ROLLED_PROFILE* rec, double* web_area, double* flange_area, double* shear_area);

// --- Writing (used by the generator of the shipped tables) ----------------------------------

// Encodes one record: slots are given in the system's units (slots 12, 13 are stored x10,
// family Z slot 1 is stored as (slot1 + t_w) / 2). Returns 1, or 0 when the names do not fit
// the 39 bytes, the family letter is unknown or the rotation is above 8.
int Encode_ProfilData_Record(int family_letter, int rotation, const char* name, const char* alt_name, int series,
                             int flag_byte, const float slots[PROFILDATA_SLOT_COUNT],
                             unsigned char out[PROFILDATA_RECORD_SIZE]);
