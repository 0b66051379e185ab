// Text blocks: free text of any length in the program's text files, as a header line
// "TXB<length>" followed by chunks of at most 100 bytes, one a line, each between the bytes 0xAE
// and 0xAF; newlines inside the text are written as byte 0x01. Texts are code-page bytes,
// zero-terminated, allocated with malloc and owned by whoever holds the pointer; null stands for
// no text. The file streams are the caller's.
#pragma once

#include <cstdio>

void Write_Text_Block(std::FILE* file, const char* text);
// The text of the block at the file's position (the caller frees it with Free_Text_Block), or
// null for a missing or malformed header, a length of 0 or no memory. Chunks that end early give
// a shorter text; never more than the declared length is stored.
char* Read_Text_Block(std::FILE* file);
// A zero-filled buffer of size + 1 bytes holding at most the first size bytes of the text; a
// single newline without a text. Null without memory.
char* New_Text_Buffer(const char* text, int size);
int Get_Text_Block_Size(const char* text);  // length + 1, 0 for none
void Free_Text_Block(char* text);
