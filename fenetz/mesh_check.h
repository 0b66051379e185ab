// Check and smoothing of an area's mesh (fenetz mesher).
#pragma once

// Checks the node patches of the current area; a broken patch sets the mesher's error flag.
void Check_Net();
// Moves the area's inner nodes towards better-shaped triangles.
void Smooth_Net();
