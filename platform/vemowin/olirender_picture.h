// Print-list renderer, pictures: the picture files a drawing names and the pictures embedded
// in it, read as PNG images.
//
// A print list must not make the viewer read any file it names: picture files are read only
// when they are regular files under the print list's own folder, the installation's data folder
// (DATA) or the font folder; any other is skipped with a diagnostic line, never waited for.
#pragma once

#include "platform/vemowin/olirender_diagnostics.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace olirender {

class PictureSource {
public:
    // picture_folder replaces %FONT% (empty: the environment word FONT, else DATA/FONT);
    // print_list_path is the file the print list came from (empty: unknown).
    PictureSource(std::string_view picture_folder, std::string_view print_list_path, Diagnostics diagnose);

    // The folder %FONT% stands for (may be empty).
    const std::string& Font_Folder() const { return picture_folder_; }

    // A picture file (relative names start in the print list's folder); null when it is not
    // there, not allowed (named in the diagnostics at line) or no PNG.
    std::shared_ptr<cairo_surface_t> Load_Allowed_Picture(const std::string& name, int line);

private:
    std::string picture_folder_;
    std::filesystem::path list_folder_;           // folder of the print list, empty when unknown
    std::vector<std::filesystem::path> allowed_;  // folders pictures may come from (canonical)
    Diagnostics diagnose_;
};

// A PNG image from its bytes; null when they are no readable PNG.
std::shared_ptr<cairo_surface_t> Png_From_Bytes(const std::vector<unsigned char>& bytes);

}  // namespace olirender
