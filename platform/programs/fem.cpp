// The environment's batch finite-element program FEM: solves <base>.inp on <base>.net.
#include "fenetz/batch_runs.h"
#include "platform/program_end.h"

int main(int argc, char** argv) {
    return KTW_Run_Program([&] { return Solve_Batch_Main(argc, argv); });
}
