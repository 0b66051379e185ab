// What the non-linear and plastic section checks take from the analysed thin-walled
// section: a replaceable table of calculation hooks, the plastic limit internal forces about
// four axes, the section as the mask "DWQB" for the plastic limit state, and the mask group
// of a wall line. (The line lists of the partial internal forces are in dwqb_tsv_lines.h.)
//
// Everything works on the current model after Calc_DWQB_Model and only on the extended path:
// with the extended switch off and bit 0x1000 of the tables' flag word clear every operation
// answers 0 or null.
//
// Caches (module state, single-threaded): the hook handle per x; the plastic-values mask per
// model; the PLO mask per model and material. Clear_DWQB_Model frees both masks, clears their
// failure marks and releases the hook handle.
// Units: PLO_MATERIAL in kN/cm² and per mille; plastic values in cm, cm³, cm⁴.
#pragma once

#include "vemoextr/dwqb_mask.h"
#include "vemoextr/dwqb_tsv_lines.h"
#include "vemoextr/plo.h"
#include "vemoextr/xmasque.h"

// --- calculation hooks -----------------------------------------------------------------------

using DWQB_HOOK_HANDLE = void*;

// Table of calculation hooks, supplied (and owned) by a caller; any slot may be null.
struct DWQB_CALC_HOOKS {
    // Makes a handle for the material values x; null = failure.
    DWQB_HOOK_HANDLE (*prepare)(const double* x, int user) = nullptr;
    // Runs one calculation; its int is passed back by Call_DWQB_Calc_Hook.
    int (*calculate)(DWQB_HOOK_HANDLE handle, const void* options, const void* forces, const double* x, void* result,
                     void* user_pointer, int user) = nullptr;
    // Releases a handle made by prepare.
    void (*release)(DWQB_HOOK_HANDLE handle, int user) = nullptr;
    int user = 0;  // last argument of every slot
};

// Installs a table (null: none); the previous table. The current handle is released through
// the new table at the next prepare for another x.
const DWQB_CALC_HOOKS* Set_DWQB_Calc_Hooks(const DWQB_CALC_HOOKS* hooks);
const DWQB_CALC_HOOKS* Get_DWQB_Calc_Hooks();

// A handle for x, kept while x changes by at most 1e-8 (another x releases the old handle
// first). Null when x is null or not a finite number (the cached handle and marks stay as
// they are), off the extended path, without a table or prepare slot, or when prepare failed
// (remembered until x changes).
DWQB_HOOK_HANDLE Prepare_DWQB_Calc_Hook(const double* x);
// The current handle; null off the extended path or after a failed prepare.
DWQB_HOOK_HANDLE Get_DWQB_Calc_Hook_Handle();
// The calculate slot's result; 0 without a table or a calculate slot.
int Call_DWQB_Calc_Hook(DWQB_HOOK_HANDLE handle, const void* options, const void* forces, const double* x, void* result,
                        void* user_pointer);

// --- plastic values --------------------------------------------------------------------------

// Blocks 0..3 (the first four): positive sense of bending about the axes at 0, 90 degrees,
// the principal angle alpha and alpha + 90 degrees through the centroid; blocks 4..7 the
// negative sense about the same axes (block k and k + 4 share the axis).
struct DWQB_PLASTIC_VALUES {
    DWQB_PLASTIC_LIMIT block[8];
};

// 1 when the four pairs were computed. out is cleared first with every utilisation -1.0;
// 0 for a null out, off the extended path, or when the mask cannot be built (remembered
// until the model is cleared).
int Calc_DWQB_Plastic_Values(DWQB_PLASTIC_VALUES* out);

// --- masks -----------------------------------------------------------------------------------

// The mask of the current section for the plastic limit state: one bilinear steel line per
// wall (10 E, 10 f_y, eps_u (<= 0: 150), hardening x 10 f_y x 1000 / eps_u), mask option bit 0
// from the fifth value. Kept (owned by this module) until a material value changes by more
// than 1e-8 or the model is cleared. Null for a null material, a material with a value that
// is not a finite number (the cached mask stays), off the extended path, or when building
// failed (remembered until the material changes).
MASK* Get_DWQB_PLO_Mask(const PLO_MATERIAL* material);
// The mask last built by Get_DWQB_PLO_Mask; null when none, failed, or off the extended path.
MASK* Get_Current_DWQB_PLO_Mask();
// The first group of the mask with that line number; null for a null mask or no such group.
MASK_GROUP* Find_DWQB_Mask_Line_Group(MASK* mask, int line_number);

// 1 on the extended path (switch on or bit 0x1000 of the tables' flag word).
int Is_DWQB_Extended_Path();
