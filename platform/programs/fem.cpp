// The environment's batch finite-element program FEM: solves <base>.inp on <base>.net.
#include "fenetz/batch_runs.h"

int main(int argc, char** argv) { return Solve_Batch_Main(argc, argv); }
