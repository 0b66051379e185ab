// The current model between the pages and everything that reads it whole. The pages edit the
// current model (Get_Current_Model) in place, in its editing form (knotenblech_editstate.h);
// Model_to_Pages turns it into editing form, Pages_to_Model commits it back into model form with
// the page tables. The calculation, the print list, the input file and the whole-data transfer
// run between the two: the steps below do so for the pages.
#pragma once

#include "stahl_ec3/knotenblech/knotenblech.h"

// Model form -> editing form of the pages.
void Model_to_Pages(KNOTENBLECH_MODEL* model);
// Editing form -> model form, with the loads table, the corner table and the bolt tables.
void Pages_to_Model(KNOTENBLECH_MODEL* model);

// Load_Position_Data (knotenblech_position_files.h), then the model onto the pages; its result.
int Load_Position_onto_Pages();
// Prepare_Print_List and Write_Print_List (knotenblech_print_list.h) of the committed pages,
// which then show the model again; their results.
int Prepare_Print_List_of_Pages();
int Write_Print_List_of_Pages();
