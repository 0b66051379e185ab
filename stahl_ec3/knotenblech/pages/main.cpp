// knotenblech: the design program of a free gusset-plate connection. Started by the desktop
// environment for one position; see stahl_ec3/knotenblech/pages/knotenblech_main.h.
#include "stahl_ec3/knotenblech/pages/knotenblech_main.h"

int main(int argc, char* argv[]) { return Knotenblech_Main(argc, argv); }
