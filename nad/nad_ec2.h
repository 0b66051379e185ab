// Concrete block of a national-annex parameter set (EN 1992): section "#EC2".
// Minimal form: the record keeps its place in the set and its operations; the parameters and
// their file text come with the full concrete module.
#pragma once

#include <cstdio>

struct NAD_EC2_BLOCK {
    int base_type;
    int version;
};

void Init_NAD_EC2_Block(NAD_EC2_BLOCK *block);
NAD_EC2_BLOCK *Set_EC2_Base_Type(NAD_EC2_BLOCK *block, int base_type);
void Write_NAD_EC2_Block(FILE *file, const NAD_EC2_BLOCK *block);
void Read_NAD_EC2_Block(FILE *file, NAD_EC2_BLOCK *block);
// 0 = the same parameters, 1 = different.
int Compare_NAD_EC2_Blocks(const NAD_EC2_BLOCK *a, const NAD_EC2_BLOCK *b);
void Copy_NAD_EC2_Block(NAD_EC2_BLOCK *dst, const NAD_EC2_BLOCK *src);
// Prints the concrete parameters of the active set into an open print list.
void Print_NAD_EC2_Block(FILE *print_list);
