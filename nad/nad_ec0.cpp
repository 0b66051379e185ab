// Load-factor block, minimal form: defaults only, no file text and no print yet.
#include "nad/nad_ec0.h"

void Init_NAD_EC0_Block(NAD_EC0_BLOCK *block)
{
    if (block)
        *block = NAD_EC0_BLOCK{0, 0};
}
void Write_NAD_EC0_Block(FILE *, const NAD_EC0_BLOCK *) {}
void Read_NAD_EC0_Block(FILE *, NAD_EC0_BLOCK *, int) {}
int Compare_NAD_EC0_Blocks(const NAD_EC0_BLOCK *, const NAD_EC0_BLOCK *) { return 0; }
void Copy_NAD_EC0_Block(NAD_EC0_BLOCK *, const NAD_EC0_BLOCK *) {}
void Print_NAD_EC0_Block(FILE *) {}
