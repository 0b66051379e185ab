// Node renumbering of the fenetz solver for a small profile: level structures in the manner of
// Cuthill and McKee from several start nodes, the numbering with the smallest sum of reaches
// kept. Coupling: the corners of a node's triangles, the four nodes of its line springs, and the
// nodes that a line element or a twin joins to it. Parts of the mesh that the start cannot reach
// are numbered from a fresh start each, so every node gets a position.
#pragma once

struct FEM_NODE;

// One numbering from the start node; returns the profile (sum of all reaches). Leaves the
// widest level in *widest and the last node reached in *last (either may be null).
long long Calc_Node_Order(FEM_NODE* start, int* widest, FEM_NODE** last);
// Numbers all nodes, sets every reach, fills the model's position array and shows the widest level.
void Optimize_Bandwidth();
// Profile of the mesh-file order (position = index), for comparison.
long long Natural_Order_Profile();
