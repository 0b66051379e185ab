// The national-annex parameter set as one record: identity and one block per Eurocode.
// The active set is one process-wide instance owned by the library (nad/nad.h); its file form
// is the national-annex file (nad/nad_file.h).
#pragma once

#include "nad/nad.h"
#include "nad/nad_ec0.h"
#include "nad/nad_ec1.h"
#include "nad/nad_ec2.h"
#include "nad/nad_ec3.h"
#include "nad/nad_ec5.h"
#include "nad/nad_ec6.h"
#include "nad/nad_ec9.h"

struct NAD_RECORD {
    int flag;                  // flag picture index; -1 before the first activation
    int user_file;             // 1 loaded from the user's folder, 0 not; -1 before the first activation
    int base_type;             // base type of the set (0 recommended); -1 before the first activation
    char name[NAD_NAME_SIZE];  // name as stored in the set's file, at most 27 bytes
    NAD_EC0_BLOCK ec0;
    NAD_EC1_BLOCK ec1;
    NAD_EC2_BLOCK ec2;
    NAD_EC3_BLOCK ec3;
    NAD_EC5_BLOCK ec5;
    NAD_EC6_BLOCK ec6;
    NAD_EC9_BLOCK ec9;
};

// Resets a record to the defaults of every block: flag 19, user_file 0, base type 0,
// name "EC-Standard".
void Reset_NAD_Record(NAD_RECORD* record);
// The active record itself (for the file writer of a project's side file and the sheets).
NAD_RECORD* Get_Active_NAD_Record();
