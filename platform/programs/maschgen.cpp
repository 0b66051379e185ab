// The environment's batch mesh generator MASCHGEN: meshes <base>.inp into <base>.net.
#include "fenetz/batch_runs.h"
#include "platform/program_end.h"

int main(int argc, char** argv) {
    return KTW_Run_Program([&] { return Mesh_Batch_Main(argc, argv); });
}
