// The code-page bytes and the "..."_cp literals live in platform/textbytes.h, where the platform
// layer below this library can use them too; this header keeps the includes of the code above
// working.
#pragma once

#include "platform/textbytes.h"
