// The mesh file <base>.net of the fenetz mesher, with the split and duplicated lines applied
// before it is written.
#pragma once

// Cuts the mesh along every SPLITLINES line (node copies on one side).
void Split_Net_at_SplitLines();
// Gives every node of every DUPLINES line a twin without elements.
void Duplicate_DupLine_Nodes();
// Writes the mesh file next to the input file (its last four characters replaced by ".net").
// Returns 1 when the file was written and closed, 0 otherwise.
int Write_Net(const char* input_path);
