// Shared texts of the check libraries' print-list lines.
//
// Every line a check writes begins with OLI_Line_Prefix (the first "%s" of its format), a
// printed formula puts OLI_Multiply_Dot between two factors, and the weld prints put
// OLI_Perp_Index or OLI_Par_Index after sigma, tau, M and V. The texts are code-page bytes
// with static storage; nothing changes the pointers.
#pragma once

// Empty text: the check lines have no prefix of their own.
extern const char* const OLI_Line_Prefix;

// The raised multiplication dot: 0xCE "/." 0xCE "r" (superscript ".", then back to normal).
extern const char* const OLI_Multiply_Dot;

// Index letter of the perpendicular component ("s", senkrecht).
extern const char* const OLI_Perp_Index;

// Index letter of the parallel component ("p").
extern const char* const OLI_Par_Index;
