// fenetz: the finite-element program. Started with the base path of its files; see
// fenetz/fenetz_run.h.
#include "fenetz/fenetz_run.h"
#include "platform/program_end.h"

int main(int argc, char* argv[]) {
    return KTW_Run_Program([&] { return Fenetz_Main(argc, argv); });
}
