// The table "Ausnutzungen": per load combination one line per active bolt group and weld group
// and a total line with the stored utilisations, then its legend. Reads results only.
#pragma once

#include <cstdio>

struct KNOTENBLECH_MODEL;

// Nothing for a null file.
void Print_Utilisation_Table(const KNOTENBLECH_MODEL* model, FILE* oli);
