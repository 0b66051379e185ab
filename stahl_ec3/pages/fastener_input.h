// The input block of one fastener (FASTENER_RECORD) inside a scrollable view area of an input
// page: kind, size and strength class with their table or user values, the high-strength (HV)
// set and preloading, fitted bolts, hole types, countersunk bolts, slip resistance, and the
// materials and diameters of rivets and pins. Flag bits of the caller switch groups of rows
// off. The block is laid out again after every handled event and writes the edits straight
// into the record.
//
// Units while the page is shown (between the two conversion hooks): lengths mm, the areas A and
// As cm², the preload Fp_C kN, a slotted hole's oversize_or_slot its total length, strengths
// N/mm²; the record holds mm², N and the slot beyond the hole otherwise. Single-threaded.
#pragma once

#include "stahl_ec3/fastener_record.h"
#include "stahl_ec3/weld_record.h"

// Flag bits of Edit_Fastener_Input.
inline constexpr int FASTENER_INPUT_NO_NUT_COUNTERSINK = 0x1;
inline constexpr int FASTENER_INPUT_NO_COUNTERSUNK = 0x2;
inline constexpr int FASTENER_INPUT_NO_SLIP_RESISTANCE = 0x4;
inline constexpr int FASTENER_INPUT_INJECTION_VARIANT = 0x8;
inline constexpr int FASTENER_INPUT_NO_HV = 0x10;
inline constexpr int FASTENER_INPUT_NO_SIZE = 0x20;
inline constexpr int FASTENER_INPUT_ELONGATION = 0x40;
inline constexpr int FASTENER_INPUT_NO_FITTED = 0x80;
inline constexpr int FASTENER_INPUT_HOLE_ROWS = 0x100;
inline constexpr int FASTENER_INPUT_NO_STAINLESS = 0x200;

// Lays the block out from *y (base line of the first row) and stores the next free y (at least
// the starting y). `material_step` is handed to a material block; preload switch 1 offers the
// HV set, the fitted bolt and slip resistance, 0 derives the HV set from the class.
void Edit_Fastener_Input(FASTENER_RECORD* f, int area, int x, int* y, int row_step, int small_step, int material_step,
                         int enabled, int flags, int preload_switch);
// Before the page: nearest standard size and class for user values, A and As in cm², Fp_C in
// kN, a slot as its total length. After the page: back to mm² and N, the slot beyond the hole,
// and the silent data check. The two must alternate strictly (the first is not idempotent).
void Convert_Fastener_for_Edit(FASTENER_RECORD* f);
void Convert_Fastener_after_Edit(FASTENER_RECORD* f);
// Before a weld page: nothing to convert. After it: the silent data check without plate
// thicknesses.
void Convert_Weld_for_Edit(WELD_RECORD* w);
void Convert_Weld_after_Edit(WELD_RECORD* w);
