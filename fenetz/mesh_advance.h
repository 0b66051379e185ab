// The advancing-front loop of the fenetz mesher: fills the current area (Mesh().area) with
// triangles from the start loops that Create_StartPolygon and Make_Free_Node_Patches built
// (fenetz/mesh_front.h), moving the front until no front edge is left.
#pragma once

// Returns 0 when the front was worked off (the mesher's error flag tells whether the area
// failed), 1 when no front node could be made or the error flag was set during a sweep.
int Generate_Front();
