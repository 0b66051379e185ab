// Snow and wind tables, minimal form: no tables are defined yet.
#include "nad/nad_ec1.h"

int Load_WUSL_Tables(NAD_EC1_BLOCK *) { return 0; }
int Init_NAD_EC1_Block(NAD_EC1_BLOCK *block)
{
    if (block)
        *block = NAD_EC1_BLOCK{0, 1};
    return 0;
}
int Load_EC1_Values(int, const char *, NAD_EC1_BLOCK *) { return 0; }
void Set_EC1_Base_Type(NAD_EC1_BLOCK *block, int base_type)
{
    if (block) {
        block->base_type = base_type;
        block->kind = base_type != 0 ? 2 : 1;
    }
}
