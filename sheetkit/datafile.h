// Versioned data files in plain text: the file starts with a data version, every record
// (structure) with its own structure version, followed by its items as blank-separated tokens.
// A reader names for every item the version that brought it and a default, so an older file is
// read with the defaults of the items it lacks; a file or record of a newer version than the
// program knows is refused with the message "Alte Programmversion -> kann Daten nicht lesen!"
// (result 2). Comment lines beginning with "#" may stand between any two tokens.
//
// Item type letters: 'c' one character, 'd' double, 'i' int, 's' word without blanks, 't' text
// (blanks stored as byte 0x8C, an empty text as a fixed marker). Texts are cut to 255
// characters on writing; word and text destinations must hold DATA_TEXT_BYTES bytes, longer
// tokens are cut to fit on reading.
//
// The caller opens and closes the files; one read file and one write file at a time, module
// state, single-threaded. Results: 0 success, 1 failure unless stated otherwise.
#pragma once

#include <cstdio>

inline constexpr int DATA_TEXT_MAX = 255;                  // characters of a text or word
inline constexpr int DATA_TEXT_BYTES = DATA_TEXT_MAX + 1;  // destination size of 's' and 't'
inline constexpr int DATA_VERSION_SLOTS = 20;              // slot 0 file, 1..19 nested records

// ---- reading ----
// 0; 1 no number; -1 the stored version is exactly -1; 2 newer than program_version (message).
int Begin_Read_Data_File(std::FILE* file, double program_version);
// 0; 1 no number (the depth stays raised) or nesting too deep; 2 newer (message).
int Begin_Read_Data_Structure(double program_version);
void End_Read_Data_Structure();
// One item; absent (since > current version): 'c', 's', 't' empty, 'd' the default, 'i' the
// default rounded half away from zero. 1 for another letter or a token that cannot be read.
int Read_Data_Item(void* destination, int type, double since, double default_value);
// A text item; present when the current version minus since, rounded to two decimals, is not
// negative; absent: a copy of the default (empty for null).
int Read_Data_Text(char* destination, double since, const char* default_text);
// A text block (length, one separator, the bytes): frees *text and stores a new malloc'ed text,
// a copy of the default, or null (length 0, no default).
int Read_Data_Block(char** text, double since, const char* default_text);
int Read_Data_Int();  // the int, or 1 when none can be read
int Read_Data_Int_Since(double since, double default_value);
int Skip_Data_Item(int type, double since);
int Skip_Current_Data_Item(int type);
double Get_Data_Structure_Version();
void Set_Data_Structure_Version(double version);
long Tell_Data_File();
int Seek_Data_File(long offset);
std::FILE* Get_Data_Read_File();
std::FILE* Get_Data_Write_File();
// In place: 0x8C becomes a blank, a single blank becomes empty; the length before that.
int Decode_Data_Text(char* text);

// ---- writing ----
int Begin_Write_Data_File(std::FILE* file, double data_version);
int Write_Data_Structure_Version(double version);
void End_Write_Data_Structure();
int Write_Data_Item(const void* source, int type);
int Write_Data_Placeholder(int type);
int Write_Data_Block(char** text);
int Write_Data_Comment(const char* text);
int Write_Data_Line_End();
// In place (room for 2 bytes at least): empty becomes one blank, every blank 0x8C; the length.
int Encode_Data_Text(char* text);

// Writes a whole data file at path through a temporary file beside it, renamed over the old
// file only when writer(file, context) returned 0 and every byte was written: 0, else 1 with
// the old file unchanged. The data version line is written first.
[[nodiscard]] int Write_Data_File_Replacing(const char* path, double data_version,
                                            int (*writer)(std::FILE* file, void* context), void* context);
