// Check and smoothing of an area's mesh (fenetz mesher). All steps work on the current area
// (Mesh().area): its nodes and elements as the front made them. Free nodes (no input point, no
// line) are the only ones that move or disappear.
#pragma once

struct ELEMENT;

// Checks that the elements around every free node of the area close into one fan and that
// every element of the area has a positive area; a fault sets the mesher's error flag.
void Check_Net();
// Improves the area's mesh: edge swaps towards six elements per node, flips and then side
// collapses that bring the element counts of the nodes nearer those of equilateral triangles,
// removal of nodes with three elements, split of nodes with eight, three passes of centroid
// smoothing and three of shape smoothing; then flips of sides with a free end where both new
// triangles are better, and three passes in which each free node climbs its patch's quality;
// where the counts can then be evened out further, those flips again with a centroid
// smoothing and the improvement once more. A move or swap that would turn a triangle over or
// flatten it is not made; a flat triangle left at the end sets the error flag. Nodes on lines
// and points never move.
void Smooth_Net();

// ---- the steps of Smooth_Net, in its order ----
void Smooth_Net_by_Node_Connectivity();
// Flips sides with a free end where the sum of the squared differences of the four nodes'
// element counts from their ideal ones falls (six inside; on the outline, a hole or at a point
// the angle of the area at the node over 60 degrees) and both new triangles stay sound; up to
// three sweeps. Returns the flips.
int Smooth_Net_by_Valence_Flips();
// Collapses sides between two free nodes with free apexes to their midpoints where that brings
// the element counts of the four nearer six (one sweep; a pair of nodes with five elements
// between two with seven becomes regular), where the mesh cannot fold and every triangle about
// the midpoint stays sound. Returns the collapses. The node numbers keep their gaps (the
// removal of nodes with three elements after it numbers the nodes afresh).
int Smooth_Net_by_Valence_Collapses();
void Smooth_Net_by_Improve_3Patches();  // renumbers all nodes 1..n afterwards
void Smooth_Net_by_Improve_8Patches();
void Smooth_Net_by_Centroids(int passes);
// Adds the moves towards the equilateral shape of the element to its nodes' offsets.
void Accumulate_Ideal_Shape(ELEMENT* element);
