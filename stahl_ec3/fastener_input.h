// The conversions of a fastener record and of a weld record around the input pages that edit
// them: the pages show areas in cm², the preload in kN and a slot as its total length, and a
// record with user dimensions or strengths on the nearest standard size and class.
//
// Convert_Fastener_for_Edit and Convert_Fastener_after_Edit must alternate strictly (the first
// is not idempotent: it divides the areas by 100 each time). The records are the caller's.
#pragma once

#include "stahl_ec3/fastener_record.h"
#include "stahl_ec3/weld_record.h"

// Before the page: size and class indices from the nearest standard values where the user gave
// his own; A and As x 0.01 (cm²); Fp_C x 0.001 (kN); a slotted hole shows its total length
// (slot beyond the hole + d + clearance).
void Convert_Fastener_for_Edit(FASTENER_RECORD* f);
// After the page: A and As x 100, Fp_C x 1000, the slot beyond the hole again, then the silent
// data check of the fastener.
void Convert_Fastener_after_Edit(FASTENER_RECORD* f);
// Before a weld page: nothing to convert.
void Convert_Weld_for_Edit(WELD_RECORD* w);
// After a weld page: the silent data check without plate thicknesses.
void Convert_Weld_after_Edit(WELD_RECORD* w);
