// The print-list viewer's rule for picture files: only regular files under the allowed folders
// are read.
#include "platform/vemowin/olirender.h"

#include "platform/textbytes.h"
#include "tests/platform/system/scratch.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

using platform_test::Scratch_Folder;
using platform_test::Write_File;

std::string Small_Png() {
    cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 4, 2);
    std::string png;
    cairo_surface_write_to_png_stream(
        img,
        [](void* closure, const unsigned char* data, unsigned int length) {
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        },
        &png);
    cairo_surface_destroy(img);
    return png;
}

TEST(ViewerPictures, OnlyRegularFilesUnderAllowedFoldersAreRead) {
    const auto folder = Scratch_Folder();
    fs::create_directories(folder / "pos");
    Write_File(folder / "pos" / "bild.png", Small_Png());
    Write_File(folder / "aussen.png", Small_Png());
    ASSERT_EQ(::mkfifo((folder / "pos" / "rohr.png").c_str(), 0600), 0);
    const std::string list_path = (folder / "pos" / "KNOT_01.OLI").string();
    struct Case {
        std::string reference;
        int images;
        const char* diagnostic;  // nullptr: none
    };
    const Case cases[] = {
        {"bild.png", 1, nullptr},
        {(folder / "pos" / "bild.png").string(), 1, nullptr},
        {"../aussen.png", 0, "außerhalb der erlaubten Ordner"},
        {(folder / "aussen.png").string(), 0, "außerhalb der erlaubten Ordner"},
        {"rohr.png", 0, "keine gewöhnliche Datei"},
        {"fehlt.png", 0, nullptr},  // missing: shown as its name
    };
    ::unsetenv("DATA");
    ::unsetenv("FONT");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reference);
        const std::string list = "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0 5 0 3\n75 2 1.000000 3.000000 " +
                                 std::string("«"_cp) + c.reference + std::string("»"_cp) + "\n -1\n";
        const olirender::Document d = olirender::Layout_Print_List(list, {}, list_path);
        int images = 0;
        for (const auto& it : d.pages[0].items) images += it.kind == olirender::ItemKind::Image;
        EXPECT_EQ(images, c.images);
        bool found = c.diagnostic == nullptr;
        for (const auto& line : d.diagnostics)
            if (c.diagnostic && line.find(c.diagnostic) != std::string::npos) found = true;
        EXPECT_TRUE(found) << (d.diagnostics.empty() ? std::string("(keine Diagnose)") : d.diagnostics.front());
    }
}

}  // namespace
