// libFuzzer target of the help file: the topic look-up of the help viewer (KTW_Help_Topic_Lines)
// for a few topics, the file's first line naming one more.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "platform/vemowin/ktwhelp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool set = [] {
        Init_Helpview(fuzz_input::Scratch_Folder().c_str(), "HELP.HLP");
        return true;
    }();
    (void)set;
    if (!fuzz_input::Write_File(fuzz_input::Scratch_Folder() / "HELP.HLP", data, size)) return 0;
    std::string first(reinterpret_cast<const char*>(data), size);
    first = first.substr(0, std::min<std::size_t>(first.find('\n'), 64));
    std::vector<std::string> lines;
    for (const char* topic : {"Knotenblech", "", "#TOPIC", first.c_str()}) KTW_Help_Topic_Lines(topic, &lines);
    return 0;
}
