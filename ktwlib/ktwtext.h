// Text blocks: free text of any length inside a line-oriented text file.
//
// A block is the header line "TXB<length>" and the text in chunks of at most 100 bytes, one
// chunk a line between the bytes 0xAE and 0xAF; a newline inside the text is written as the byte
// 0x01 so that a chunk never spans lines. Texts are byte strings of the system's code page.
// Every text handed out is a heap block of the allocation wrappers (base/mem.h), owned by the
// caller and given back with Free_Text_Block.
#pragma once

#include <cstdio>

// Longest chunk of a block line in bytes.
inline constexpr int TEXT_BLOCK_CHUNK = 100;

// Writes the block of text (NULL or empty: the header with length 0 only) at the file's position.
// 1 when written, 0 for a NULL file or a failed write.
int Write_Text_Block(std::FILE* file, const char* text);

// Reads a block standing after blanks and newlines (a tab or any other first character: none,
// that character consumed). An empty or malformed header gives NULL. The text never holds more
// than the header's length; chunks that end early leave a shorter text. The reader allocates
// only as much as the chunks in the file hold, never the header's length in advance.
char* Read_Text_Block(std::FILE* file);

// A zero-filled block of size + 1 bytes holding at most the first size bytes of text; NULL text:
// a single newline (when size >= 1). NULL for a negative size.
char* New_Text_Buffer(const char* text, int size);

// Length + 1 of text, 0 for NULL.
int Get_Text_Block_Size(const char* text);

// Gives a text back; NULL does nothing.
void Free_Text_Block(char* text);
