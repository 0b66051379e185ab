// Snow and wind tables of a national-annex parameter set (EN 1991). Not stored in the set's
// file: fetched by the set's name from the snow and wind table files.
// Minimal form: no tables; the tables and their files come with the full snow and wind module.
#pragma once

struct NAD_EC1_BLOCK {
    int base_type;
    int kind;   // 1 recommended, 2 national set
};

// Reads the table definitions; the number of tables defined.
int Load_WUSL_Tables(NAD_EC1_BLOCK *block);
int Init_NAD_EC1_Block(NAD_EC1_BLOCK *block);
// Values of the named set from the user's file (user_set != 0) or the shipped value file.
int Load_EC1_Values(int user_set, const char *name, NAD_EC1_BLOCK *block);
void Set_EC1_Base_Type(NAD_EC1_BLOCK *block, int base_type);
