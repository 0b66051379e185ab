// The file dialog on the screen: a sheet with the current folder, a list of its folders and of
// the files that match the filter, a name field, OK and Abbrechen.
//
// The filter is a list of wildcard patterns separated by '|' or ';' (e.g. "Knotenblech|*.knb",
// "*.knb;*.KNB"); parts without '*' or '?' are descriptions and are skipped; no pattern shows
// every file. Patterns compare case-insensitively. A click on a file puts its name into the
// name field; a click on a folder (shown as "[name]", ".." for the one above) enters it. OK
// (or Return) takes folder/name: for reading (flags & 1) the file must exist, otherwise the
// message "Die Datei <name> gibt es nicht." shows and the dialog stays. At most 2000 entries
// are listed.
#pragma once

#include <string>

// Runs the dialog. Returns 0 with the chosen path (Linux form) in *chosen, non-zero for cancel
// (Abbrechen, Escape, a run out of input).
int KTW_Run_File_Dialog(const std::string& title, const std::string& start_folder, const std::string& filter, int flags,
                        std::string* chosen);
