// Input protocol of the calculation report ("Verbindung", "Schweißnähte", "Schrauben",
// "Berechnung"): repeats the connection, the plate and its outline, the weld groups, the bolt
// groups and the calculation settings in the print list.
#pragma once

#include <cstdio>

struct KNOTENBLECH_MODEL;

// Nothing without a file. long_form != 0: the model is first tested silently, and the
// coordinates of all welds and bolts and the finite-element settings are printed even when the
// user did not enter them. level is handed on to the profile print.
void Print_Input_Protocol(KNOTENBLECH_MODEL* model, FILE* oli, int level, int long_form);
