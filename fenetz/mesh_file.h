// The mesh file <base>.net of the fenetz mesher, with the split and duplicated lines applied
// before it is written.
//
// Layout: "NODES n", one line per node "%d %f %f  " and its kind (1 point, 2 line with its
// parameter, 3 area, 4 split copy, 5 duplicate twin, "0 0" none), an empty line, "ELEMENTS m",
// one line per element "%d   %d %d %d   %d" (number, three nodes counter-clockwise, area).
#pragma once

#include <string>

struct NODE;

// Cuts the mesh along every SPLITLINES line: the elements on the entry's side get copies of
// the line's nodes (an end point inside the area is not split). Entries without a line are
// skipped.
void Split_Net_at_SplitLines();
// Gives every node of every DUPLINES line a twin at the same place without elements.
void Duplicate_DupLine_Nodes();
// Writes the mesh file next to the input file (its last four characters replaced by ".net").
// Returns 1 when the file was written and closed, 0 otherwise (a half-written file is removed).
int Write_Net(const char* input_path);
// The mesh file's name for an input path (".net" appended when the path is shorter than 5).
std::string Net_File_Name(const char* input_path);

// 1 when the node's elements close a full fan around it (at most 100 looked at), else 0.
int Is_Interior_Node(const NODE* node);
// Moves the elements on one side of a line (side 1: left, walking start to end) from old's
// patch to fresh's; prev and next are old's neighbours on the line (null at its ends).
void Move_Side_Elements(NODE* prev, NODE* old, NODE* next, NODE* fresh, int side);
