// Start-up hook of the environment's programs: hands the program's stream functions to the
// window library and asks for mouse-wheel events.
#pragma once

// Called once at the beginning of main: registers the program's stream-function table with the
// window library (KTW_STDIO_FCT points to it afterwards) and asks for mouse-wheel events.
void Init_KTW_Stdio();

// Whether the programs asked for mouse-wheel events (set by Init_KTW_Stdio).
int Get_Mouse_Wheel_Request();
