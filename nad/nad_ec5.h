// Timber block of a national-annex parameter set (EN 1995): section "#EC5".
// Minimal form: the record keeps its place in the set and its operations; the parameters and
// their file text come with the full timber module.
#pragma once

#include <cstdio>

struct NAD_EC5_BLOCK {
    int base_type;
    int version;
};

NAD_EC5_BLOCK *Init_NAD_EC5_Block(NAD_EC5_BLOCK *block);
void Write_NAD_EC5_Block(FILE *file, const NAD_EC5_BLOCK *block);
int Read_NAD_EC5_Block(FILE *file, NAD_EC5_BLOCK *block, int current_format);
void Set_NAD_EC5_Base_Type(NAD_EC5_BLOCK *block, int base_type);
// 1 = different, 0 = equal.
int Compare_NAD_EC5_Blocks(const NAD_EC5_BLOCK *a, const NAD_EC5_BLOCK *b);
void Copy_NAD_EC5_Block(NAD_EC5_BLOCK *dst, const NAD_EC5_BLOCK *src);
void Print_NAD_EC5_Section(FILE *print_list);
