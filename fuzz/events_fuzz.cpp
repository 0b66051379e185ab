// libFuzzer target of the events file of a scripted run (--ktw-events=): the script's text as
// KTW_Parse_Event_Script reads it, in memory.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/vemowin/ktwevent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<KTW_EVENT> events;
    KTW_Parse_Event_Script(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz", &events);
    return 0;
}
