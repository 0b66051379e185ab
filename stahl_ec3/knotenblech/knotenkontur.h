// Plate-contour results: the envelopes of the plate check per finite-element node.
//
// Units: as the values they hold (N/mm membrane forces, N/mm² stresses, utilisations).
#pragma once

// One record of contour values: nine values of a node in one combination, a further value and
// the combination it came from.
struct FE_CONTOUR_RECORD {
    double values[9];
    double value;
    int lk;
};

inline constexpr int CONTOUR_RESET = -1;

// kind CONTOUR_RESET: the max record's nine values become -1e20, the min record's 1e20, value
// and lk 0. kind 0..8: the whole values record is copied into the max record when its value
// number kind is larger than the max record's, and into the min record when it is smaller.
// Any other kind and null records are ignored.
void Update_Contour_Extremes(const FE_CONTOUR_RECORD* values, FE_CONTOUR_RECORD* max, FE_CONTOUR_RECORD* min,
                             int kind);
