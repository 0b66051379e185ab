// Check and smoothing of an area's mesh (fenetz mesher). All steps work on the current area
// (Mesh().area): its nodes and elements as the front made them. Free nodes (no input point, no
// line) are the only ones that move or disappear.
#pragma once

struct ELEMENT;

// Checks that the elements around every free node of the area close into one fan and that
// every element of the area has a positive area; a fault sets the mesher's error flag.
void Check_Net();
// Improves the area's mesh: edge swaps towards six elements per node, removal of nodes with
// three elements, split of nodes with eight, three passes of centroid smoothing and three of
// shape smoothing; then flips of sides with a free end where both new triangles are better,
// and three passes in which each free node climbs its patch's quality. A move or swap that
// would turn a triangle over or flatten it is not made; a flat triangle left at the end sets
// the error flag.
void Smooth_Net();

// ---- the steps of Smooth_Net, in its order ----
void Smooth_Net_by_Node_Connectivity();
void Smooth_Net_by_Improve_3Patches();  // renumbers all nodes 1..n afterwards
void Smooth_Net_by_Improve_8Patches();
void Smooth_Net_by_Centroids(int passes);
// Adds the moves towards the equilateral shape of the element to its nodes' offsets.
void Accumulate_Ideal_Shape(ELEMENT* element);
