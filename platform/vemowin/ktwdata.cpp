// Data objects of the window library that several modules share.
#include "platform/vemowin/ktwdesktop.h"

STDIO_FUNCTION_TABLE* KTW_STDIO_FCT = nullptr;
