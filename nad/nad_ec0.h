// Load-factor block of a national-annex parameter set (EN 1990): section "#EC0".
// Minimal form: the record keeps its place in the set and its operations; the factors and
// their file text come with the full load-factor module.
#pragma once

#include <cstdio>

struct NAD_EC0_BLOCK {
    int base_type;
    int version;
};

void Init_NAD_EC0_Block(NAD_EC0_BLOCK *block);
void Write_NAD_EC0_Block(FILE *file, const NAD_EC0_BLOCK *block);
// in_section != 0: the values stand right behind the "#EC0" line; 0: the older storage.
void Read_NAD_EC0_Block(FILE *file, NAD_EC0_BLOCK *block, int in_section);
int Compare_NAD_EC0_Blocks(const NAD_EC0_BLOCK *a, const NAD_EC0_BLOCK *b);
void Copy_NAD_EC0_Block(NAD_EC0_BLOCK *dst, const NAD_EC0_BLOCK *src);
// Prints the load factors of the active set into an open print list.
void Print_NAD_EC0_Block(FILE *print_list);
