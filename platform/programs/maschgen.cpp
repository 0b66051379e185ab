// The environment's batch mesh generator MASCHGEN: meshes <base>.inp into <base>.net.
#include "fenetz/batch_runs.h"

int main(int argc, char** argv) { return Mesh_Batch_Main(argc, argv); }
