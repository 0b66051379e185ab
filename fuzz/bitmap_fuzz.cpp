// libFuzzer target of the BMP reader of the screen pictures (button strips, icons, sketches).
#include "platform/vemowin/dibpicture.h"

#include <cstdint>
#include <string>

#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto path = fuzz_input::Scratch_Folder() / "BILD.BMP";
    if (!fuzz_input::Write_File(path, data, size)) return 0;
    KTW_PICTURE picture;
    std::string error;
    if (KTW_Load_BMP(path.c_str(), &picture, &error) == 0) {
        // A picture read is whole: one colour per pixel, within the size the reader allows.
        if (picture.width <= 0 || picture.height <= 0 || picture.width > 8192 || picture.height > 8192 ||
            picture.rgb.size() != static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height))
            __builtin_trap();
    }
    return 0;
}
