// Start-up hook of the environment's programs (see ktwstdio.h).
#include "base/ktwstdio.h"

#include "base/strhelp.h"
#include "platform/vemowin/graphics.h"

namespace {

int mouse_wheel_requested = 0;

}  // namespace

void Init_KTW_Stdio() {
    Register_Stdio_Functions();
    Set_MouseWheel_Activity(1);
    mouse_wheel_requested = 1;
}

int Get_Mouse_Wheel_Request() { return mouse_wheel_requested; }
