// Description of a steel profile in the print list: type or rolled name, dimensions (long or
// short form), rolled or welded junctions, section values and material on request.
#pragma once

#include <cstdio>

#include "stahl_ec3/steel_profile.h"

// Print flags: bit 1 the material follows (bits 2 and 4 are passed on to the material block).
inline constexpr int PROFILE_PRINT_MATERIAL = 1;

// Writes the description of `profile` (values computed by the section-value routine) into the
// print list; nothing without a file. long_form: one line per group of dimensions; values: the
// section values follow (the record is recomputed on a copy). The record is not changed.
void Print_Steel_Profile(const STEEL_PROFILE* profile, FILE* oli, int long_form, int values, int flags);
