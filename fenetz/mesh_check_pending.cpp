// Stand-in for the mesh check and smoothing until their module is in place: the check fails
// the try, so that an unchecked mesh is never written.
#include "fenetz/mesh_check.h"

#include "fenetz/mesh_records.h"

void Check_Net() { Mesh().error_flag = 1; }
void Smooth_Net() {}
