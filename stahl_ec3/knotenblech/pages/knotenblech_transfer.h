// Whole-data export and import: the whole input of a position handed to another position of the
// program through the transfer file %TEMP%\7K-KNOX#export.dat, whose content is that of an
// input file (the model record, then the name of the active national-annex set). Each export
// replaces the file. Both operations work on the current model in editing form and leave it in
// editing form; every outcome is told in a message box.
#pragma once

#include <string>

#include "stahl_ec3/knotenblech/knotenblech.h"

// The transfer file's path, empty when TEMP is not set.
std::string Whole_Data_Transfer_Path();
void Export_Whole_Data(KNOTENBLECH_MODEL* model);
// A file that cannot be read (damaged, cut off, of a newer version) gives the box "Lesefehler";
// the model, the pages and the active national-annex set then stay as they were.
void Import_Whole_Data(KNOTENBLECH_MODEL* model);
