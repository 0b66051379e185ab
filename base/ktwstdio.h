// Start-up hook of the environment's programs: hands the program's stream functions to the
// desktop services and notes that the programs ask for mouse-wheel events.
#pragma once

// Called once at the beginning of main: registers the program's stream-function table with the
// desktop services (KTW_STDIO_FCT points to it afterwards) and notes the request for
// mouse-wheel events (Get_Mouse_Wheel_Request); a program with a window turns the events on.
void Init_KTW_Stdio();

// Whether the programs asked for mouse-wheel events (set by Init_KTW_Stdio).
int Get_Mouse_Wheel_Request();
