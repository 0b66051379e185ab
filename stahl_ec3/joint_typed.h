// Typed end-plate joints with four bolts per row ("IH2", "IH4") and the input print-out of an
// equivalent T-stub flange in tension. Both write only into the print list (null: nothing).
#pragma once

#include <cstdio>

#include "stahl_ec3/joint_tstub_record.h"

// Joint kinds of the header.
inline constexpr unsigned TYPED_JOINT_IH4 = 0;
inline constexpr unsigned TYPED_JOINT_IH2 = 1;

// source as method_4 (0, 1, 2; other values name no source); joint kind above 1: no kind line;
// level above 1 adds the description of the joint.
void Print_Typed_Joint_Header(int source, unsigned joint_kind, FILE* oli, int level);
// The long flag is passed on to the plate and fastener prints.
void Print_TStub_Input(const TSTUB_RECORD* t, FILE* oli, int long_form);
