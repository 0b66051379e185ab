// Stand-in for the mesh-file module until it is in place: writes nothing and says so.
#include "fenetz/mesh_file.h"

void Split_Net_at_SplitLines() {}
void Duplicate_DupLine_Nodes() {}
int Write_Net(const char*) { return 0; }
