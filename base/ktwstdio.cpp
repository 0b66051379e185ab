// Start-up hook of the environment's programs (see ktwstdio.h).
#include "base/ktwstdio.h"

#include "base/strhelp.h"

namespace {

int mouse_wheel_requested = 0;

}  // namespace

void Init_KTW_Stdio() {
    Register_Stdio_Functions();
    // The wheel events themselves are the window's: a program with a window turns them on
    // where it sets up its screen (Set_MouseWheel_Activity).
    mouse_wheel_requested = 1;
}

int Get_Mouse_Wheel_Request() { return mouse_wheel_requested; }
