// Text and keyword-file helpers: keyword lines in text files, line reading, trimming and
// padding, «long names», German umlauts between code pages 850 and 1252 and HTML.
//
// Every function here that returns text returns a pointer into a static buffer of its own of
// 512 bytes, which the next call of the same function overwrites; input longer than 511 bytes
// is cut to 511. Texts are code-page bytes. Single-threaded. Nothing here allocates.
#pragma once

#include <cstdio>

// Size of the static result buffers (511 bytes of text and the terminator).
inline constexpr int KTWUTIL_BUFFER_SIZE = 512;

// Rewinds the file and looks for the first line that begins with the keyword (bytes compared
// over the keyword's length; only the beginnings of lines count, also of lines longer than
// 510 bytes). Returns 1 when found, the file then standing at the start of the next line;
// 0 when not (the file then at its end) and for a NULL keyword or file. With `value` given,
// one "%d" right after the keyword is stored there when one is there; otherwise *value stays.
int Find_Keyword_Line(const char* keyword, std::FILE* file, int* value);
// The same for a keyword line that carries a count: 1 found (*value stored when a whole number
// that fits an int follows the keyword, else unchanged), 0 not found, -1 found but followed by
// a whole number that does not fit an int ("HOLEBEARING 4294967300"), which a reader must not
// take for a missing count. *line (when given): the keyword's line number, from 1.
[[nodiscard]] int Find_Keyword_Line_Checked(const char* keyword, std::FILE* file, int* value, int* line);

// The line (from 1) that the file's position stands in, counted from the start of the file; the
// position is kept. 1 for a NULL file or one whose position cannot be told.
int Get_Line_of_File_Position(std::FILE* file);

// Reads one line (at most size - 1 bytes) and removes its line end ("\n" or "\r\n"). Returns
// the buffer, or NULL for a NULL buffer or file, a size <= 0, or when nothing could be read.
char* Read_Line_without_Newline(char* buffer, int size, std::FILE* file);

// Copy without leading and trailing blanks (0x20 only); all blanks give "".
const char* Trim_Blanks_Copy(const char* text);
// The first min(width, 511) bytes of the text (stopping at its end), filled with blanks to
// exactly that length.
const char* Pad_with_Blanks_Copy(const char* bytes, int width);
// Length of the text without its trailing blanks.
int Get_Length_without_Trailing_Blanks(const char* text);

// Size a buffer of Read_Long_Guillemet_String needs: 255 bytes and the terminator.
inline constexpr int LONG_GUILLEMET_BUFFER_SIZE = 256;
// Skips blanks, tabs and line ends; when the next byte is not 0xAE it is consumed and the
// result is -1. Otherwise reads up to 0xAF or the end of the file into the buffer (at most
// 255 bytes, the rest of a longer text stays in the file), terminates it and returns its
// length. -1 for a NULL file or buffer.
int Read_Long_Guillemet_String(std::FILE* file, char* buffer);

// 1 for values >= 0, else -1.
int Get_Sign(double value);

// In place: every blank becomes '?' / every '?' a blank. Return the length (0 for NULL).
int Blanks_to_Question_Marks(char* text);
int Question_Marks_to_Blanks(char* text);

// Copies with the seven German letters (Ä Ö Ü ä ö ü ß) turned from code page 1252 into code
// page 850, and back; other bytes unchanged.
const char* Convert_Umlauts_Win_to_DOS(const char* text);
const char* Convert_Umlauts_DOS_to_Win(const char* text);
// Copy of a code page 850 text with the seven letters as HTML entities ("&auml;"); never
// longer than 510 bytes.
const char* Convert_Umlauts_to_HTML(const char* text);
// Copy in which every apostrophe (0x27) becomes the byte 0xB4.
const char* Replace_Apostrophes(const char* text);
