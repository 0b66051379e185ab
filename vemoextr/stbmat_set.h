// Reinforced-concrete material set (module stbmat, the operations that need the concrete block
// of the national annex or the print list): allocation and copy, the data check, the update of
// every record from the grade tables, the partial safety factors, the switch to design values
// and back, and the print-out of the set as two print-list tables.
//
// These sit in vemoextr/ rather than material/ because the annex library (nad/) and the print
// list lie above material/; the records and tables are in material/stbmat.h.
//
// Units as in material/stbmat.h: N/mm², per mille (compression negative), kg/m³.
// Ownership: the set owns its concrete and steel arrays and its block (allocated and freed
// together). Every operation does nothing for a null set. The design-value switch keeps one
// module-wide save space, so only one set can be switched at a time. Single-threaded.
#pragma once

#include <cstdio>

#include "material/stbmat.h"

// Frees the old arrays, allocates zeroed records and one block (defaults of DIN 1045-1) and
// zeroes the set; 0 done, 1 for a null set.
int Alloc_RC_Material_Set(RC_MATERIAL_SET* set, int concrete_count, int steel_count);
void Copy_RC_Material_Set(const RC_MATERIAL_SET* source, RC_MATERIAL_SET* destination);
// Corrects switches, factors, indices and densities silently; 0.
int Check_RC_Material_Set(RC_MATERIAL_SET* set);
// Completes every record from the tables; 1 when a steel strain limit from the neutral-axis
// ratio had to be cut by more than 0.001 per mille, else 0. With load_annex the block of an EN
// set is taken from the active national annex.
int Update_RC_Material_Set(RC_MATERIAL_SET* set, int load_annex);
// Situation 0 persistent, 1 accidental, 2 scale, other serviceability. Code 4 or 21: the block's
// pairs (defaults 1.5/1.15, 1.2/1.0, 1.0/1.0 without block); code 0: 1.0; other codes the DIN
// 1045-1 rule with the high-strength reduction. Either output may be null.
void Get_RC_Safety_Factors(int code, double f_ck, int situation, double* gamma_c, double* gamma_s,
                           const NAD_EC2_BLOCK* block);
double Limit_Neutral_Axis_Ratio(const RC_MATERIAL_SET* set, double xi);

// Switch to design values for a section analysis; 1, or 0 when the save space cannot be made.
int Set_RC_Design_Values(RC_MATERIAL_SET* set, double gamma_c, double gamma_s, int situation);
// Undoes the switch; 1, or 0 when nothing was saved.
int Restore_RC_Material_Set(RC_MATERIAL_SET* set);

// Concrete and steel tables side by side with legends and notes (print-list text format).
void Print_RC_Material_Set(FILE* print_list, const RC_MATERIAL_SET* set, int extra_steel, int both_steels,
                           int peak_strain, int legend, float margin, int indent);
