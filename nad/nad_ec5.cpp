// Timber block, minimal form: defaults only, no file text and no print yet.
#include "nad/nad_ec5.h"

NAD_EC5_BLOCK *Init_NAD_EC5_Block(NAD_EC5_BLOCK *block)
{
    if (block)
        *block = NAD_EC5_BLOCK{0, 0};
    return block;
}
void Write_NAD_EC5_Block(FILE *, const NAD_EC5_BLOCK *) {}
int Read_NAD_EC5_Block(FILE *, NAD_EC5_BLOCK *, int) { return 0; }
void Set_NAD_EC5_Base_Type(NAD_EC5_BLOCK *block, int base_type)
{
    if (block)
        block->base_type = base_type;
}
int Compare_NAD_EC5_Blocks(const NAD_EC5_BLOCK *a, const NAD_EC5_BLOCK *b)
{
    return (a && b) ? 0 : 1;
}
void Copy_NAD_EC5_Block(NAD_EC5_BLOCK *dst, const NAD_EC5_BLOCK *src)
{
    if (dst && src)
        dst->base_type = src->base_type;
}
void Print_NAD_EC5_Section(FILE *) {}
