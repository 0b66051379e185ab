// Print-list renderer, pictures: allowed folders and PNG reading.
#include "platform/vemowin/olirender_picture.h"

#include "platform/textbytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cairo.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace olirender {

namespace {

constexpr std::size_t kMaxPictureBytes = 64u << 20;

cairo_status_t Read_Bytes(void* closure, unsigned char* data, unsigned int length) {
    auto* src = static_cast<std::pair<const std::vector<unsigned char>*, std::size_t>*>(closure);
    if (src->second + length > src->first->size()) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, src->first->data() + src->second, length);
    src->second += length;
    return CAIRO_STATUS_SUCCESS;
}

// The bytes of an open file, up to one more than kMaxPictureBytes.
std::vector<unsigned char> Read_File(int fd) {
    std::vector<unsigned char> bytes;
    unsigned char buffer[65536];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        bytes.insert(bytes.end(), buffer, buffer + n);
        if (bytes.size() > kMaxPictureBytes) break;
    }
    return bytes;
}

}  // namespace

PictureSource::PictureSource(std::string_view picture_folder, std::string_view print_list_path, Diagnostics diagnose)
    : picture_folder_(picture_folder), diagnose_(diagnose) {
    // The font folder: the environment word FONT, else the installation's DATA/FONT, where
    // the sketch pictures are shipped.
    if (picture_folder_.empty()) {
        if (const char* f = std::getenv("FONT"); f && *f) {
            picture_folder_ = f;
        } else if (const char* d = std::getenv("DATA"); d && *d) {
            picture_folder_ = d;
            if (picture_folder_.back() != '/' && picture_folder_.back() != '\\') picture_folder_ += '/';
            picture_folder_ += "FONT";
        }
    }
    std::error_code ec;
    if (!print_list_path.empty()) {
        const std::filesystem::path list(std::string{print_list_path});
        list_folder_ = std::filesystem::absolute(list, ec).parent_path();
        allowed_.push_back(list_folder_);
    }
    for (const char* word : {"DATA", "FONT"})
        if (const char* f = std::getenv(word); f && *f) allowed_.emplace_back(f);
    if (!picture_folder_.empty()) allowed_.emplace_back(picture_folder_);
    for (auto& folder : allowed_) {
        const std::filesystem::path real = std::filesystem::weakly_canonical(folder, ec);
        folder = ec ? std::filesystem::path() : real;
    }
}

std::shared_ptr<cairo_surface_t> Png_From_Bytes(const std::vector<unsigned char>& bytes) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0) return nullptr;
    std::pair<const std::vector<unsigned char>*, std::size_t> src{&bytes, 0};
    cairo_surface_t* s = cairo_image_surface_create_from_png_stream(Read_Bytes, &src);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS || cairo_image_surface_get_width(s) <= 0) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    return std::shared_ptr<cairo_surface_t>(s, cairo_surface_destroy);
}

std::shared_ptr<cairo_surface_t> PictureSource::Load_Allowed_Picture(const std::string& name, int line) {
    if (name.empty()) return nullptr;
    std::filesystem::path path(name);
    if (path.is_relative() && !list_folder_.empty()) path = list_folder_ / path;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return nullptr;  // not there: shown as its name
    const std::filesystem::path real = std::filesystem::weakly_canonical(path, ec);
    const auto inside = [&](const std::filesystem::path& folder) {
        if (folder.empty() || ec) return false;
        const auto rel = real.lexically_relative(folder);
        return !rel.empty() && *rel.begin() != "..";
    };
    if (ec || std::none_of(allowed_.begin(), allowed_.end(), inside)) {
        diagnose_(line, "Bild " + textbytes::Cp_To_Utf8(name) + " liegt außerhalb der erlaubten Ordner, übersprungen");
        return nullptr;
    }
    const int fd = ::open(real.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;  // not there: shown as its name
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        diagnose_(line, "Bild " + textbytes::Cp_To_Utf8(name) + " ist keine gewöhnliche Datei, übersprungen");
        return nullptr;
    }
    const std::vector<unsigned char> bytes = Read_File(fd);
    ::close(fd);
    if (bytes.size() > kMaxPictureBytes) return nullptr;
    return Png_From_Bytes(bytes);
}

}  // namespace olirender
