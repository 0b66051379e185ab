// Masonry block, minimal form: defaults only, no file text and no print yet.
#include "nad/nad_ec6.h"

NAD_EC6_BLOCK *Init_NAD_EC6_Block(NAD_EC6_BLOCK *block)
{
    if (block)
        *block = NAD_EC6_BLOCK{0, 0};
    return block;
}
void Set_NAD_EC6_Base_Type(NAD_EC6_BLOCK *block, int base_type)
{
    if (block)
        block->base_type = base_type;
}
void Write_NAD_EC6_Block(FILE *, const NAD_EC6_BLOCK *) {}
void Read_NAD_EC6_Block(FILE *, NAD_EC6_BLOCK *) {}
int Equal_NAD_EC6_Blocks(const NAD_EC6_BLOCK *a, const NAD_EC6_BLOCK *b)
{
    return (a && b && a->base_type == b->base_type) ? 1 : 0;
}
void Copy_NAD_EC6_Block(NAD_EC6_BLOCK *dst, const NAD_EC6_BLOCK *src)
{
    if (dst && src)
        dst->base_type = src->base_type;
}
int Print_NAD_EC6_Section(FILE *) { return 0; }
