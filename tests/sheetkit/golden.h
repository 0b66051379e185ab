// Golden screens of the sheet-kit tests: a PNG compared pixel for pixel with the file of the
// same name in tests/data/sheetkit/. With KB_UPDATE_GOLDEN=1 in the environment the golden file
// is written instead (review it before committing).
#pragma once

#include "platform/vemowin/graphics.h"
#include "tests/test_support.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace sheetkit_test {

inline std::filesystem::path Scratch_Folder() { return Test_Scratch_Folder("sheetkit_"); }

inline std::filesystem::path Golden_Path(const std::string& name) {
    return std::filesystem::path(KB_TEST_DATA_DIR) / "sheetkit" / name;
}

// Number of pixels that differ between two PNG files; -1 when one cannot be read or the sizes
// differ.
inline long Png_Difference(const std::string& a, const std::string& b) {
    cairo_surface_t* sa = cairo_image_surface_create_from_png(a.c_str());
    cairo_surface_t* sb = cairo_image_surface_create_from_png(b.c_str());
    long diff = -1;
    if (cairo_surface_status(sa) == CAIRO_STATUS_SUCCESS && cairo_surface_status(sb) == CAIRO_STATUS_SUCCESS &&
        cairo_image_surface_get_width(sa) == cairo_image_surface_get_width(sb) &&
        cairo_image_surface_get_height(sa) == cairo_image_surface_get_height(sb)) {
        diff = 0;
        const int w = cairo_image_surface_get_width(sa), h = cairo_image_surface_get_height(sa);
        const unsigned char* da = cairo_image_surface_get_data(sa);
        const unsigned char* db = cairo_image_surface_get_data(sb);
        const int ra = cairo_image_surface_get_stride(sa), rb = cairo_image_surface_get_stride(sb);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const auto* pa = reinterpret_cast<const uint32_t*>(da + y * ra) + x;
                const auto* pb = reinterpret_cast<const uint32_t*>(db + y * rb) + x;
                diff += (*pa & 0xFFFFFFu) != (*pb & 0xFFFFFFu);
            }
    }
    cairo_surface_destroy(sa);
    cairo_surface_destroy(sb);
    return diff;
}

// Compares the PNG file (a saved screen) with the golden file of that name.
inline void Expect_Golden_File(const std::string& png, const std::string& name) {
    const std::filesystem::path golden = Golden_Path(name);
    const char* update = std::getenv("KB_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        std::filesystem::create_directories(golden.parent_path());
        std::filesystem::copy_file(png, golden, std::filesystem::copy_options::overwrite_existing);
        return;
    }
    ASSERT_TRUE(std::filesystem::exists(golden)) << golden;
    EXPECT_EQ(Png_Difference(png, golden.string()), 0) << png << " differs from " << golden;
}

// Compares the screen as it is now.
inline void Expect_Golden_Screen(const std::string& name) {
    const std::filesystem::path folder = Test_Tmp_Root() / ("sheetkit_golden_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path png = folder / name;
    ASSERT_EQ(KTW_Save_Screen_PNG(png.c_str()), 0);
    Expect_Golden_File(png.string(), name);
}

}  // namespace sheetkit_test
