// Data objects of the desktop services that several modules share.
#include "platform/system/ktwdesktop.h"

STDIO_FUNCTION_TABLE* KTW_STDIO_FCT = nullptr;
