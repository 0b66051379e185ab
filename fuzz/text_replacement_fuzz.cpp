// libFuzzer target of the text replacement in a text file (Replace_in_Text_File): the input's
// first line is the pattern, its second the replacement, the rest the file.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_input.h"
#include "ubtools/ubko.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t first = input.find('\n');
    if (first == std::string::npos) return 0;
    const std::size_t second = input.find('\n', first + 1);
    if (second == std::string::npos) return 0;
    const std::string pattern = input.substr(0, first), replacement = input.substr(first + 1, second - first - 1);
    const std::string text = input.substr(second + 1);
    const auto path = fuzz_input::Scratch_Folder() / "TEXT.TXT";
    if (!fuzz_input::Write_File(path, reinterpret_cast<const uint8_t*>(text.data()), text.size())) return 0;
    Replace_in_Text_File(path.c_str(), pattern.c_str(), replacement.c_str());
    return 0;
}
