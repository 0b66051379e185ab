// Masonry block of a national-annex parameter set (EN 1996): section "#EC6".
// Minimal form: the record keeps its place in the set and its operations; the factors and
// their file text come with the full masonry module.
#pragma once

#include <cstdio>

struct NAD_EC6_BLOCK {
    int base_type;
    int version;
};

NAD_EC6_BLOCK *Init_NAD_EC6_Block(NAD_EC6_BLOCK *block);
void Set_NAD_EC6_Base_Type(NAD_EC6_BLOCK *block, int base_type);
void Write_NAD_EC6_Block(FILE *file, const NAD_EC6_BLOCK *block);
void Read_NAD_EC6_Block(FILE *file, NAD_EC6_BLOCK *block);
// 1 = equal, 0 = different or a null block.
int Equal_NAD_EC6_Blocks(const NAD_EC6_BLOCK *a, const NAD_EC6_BLOCK *b);
void Copy_NAD_EC6_Block(NAD_EC6_BLOCK *dst, const NAD_EC6_BLOCK *src);
int Print_NAD_EC6_Section(FILE *print_list);
