// Concrete block, minimal form: defaults only, no file text and no print yet.
#include "nad/nad_ec2.h"

void Init_NAD_EC2_Block(NAD_EC2_BLOCK *block)
{
    if (block)
        *block = NAD_EC2_BLOCK{0, 0};
}
NAD_EC2_BLOCK *Set_EC2_Base_Type(NAD_EC2_BLOCK *block, int base_type)
{
    if (block)
        block->base_type = base_type;
    return block;
}
void Write_NAD_EC2_Block(FILE *, const NAD_EC2_BLOCK *) {}
void Read_NAD_EC2_Block(FILE *, NAD_EC2_BLOCK *) {}
int Compare_NAD_EC2_Blocks(const NAD_EC2_BLOCK *a, const NAD_EC2_BLOCK *b)
{
    return (a && b && a->base_type == b->base_type) ? 0 : 1;
}
void Copy_NAD_EC2_Block(NAD_EC2_BLOCK *dst, const NAD_EC2_BLOCK *src)
{
    if (dst && src)
        dst->base_type = src->base_type;
}
void Print_NAD_EC2_Block(FILE *) {}
