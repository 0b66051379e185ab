// knotenblech: the design program of a free gusset-plate connection. Started by the desktop
// environment for one position; see stahl_ec3/knotenblech/pages/knotenblech_main.h.
#include "stahl_ec3/knotenblech/pages/knotenblech_main.h"
#include "platform/program_end.h"

int main(int argc, char* argv[]) {
    return KTW_Run_Program([&] { return Knotenblech_Main(argc, argv); });
}
