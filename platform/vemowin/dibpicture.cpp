// BMP pictures with a transparent colour.
#include "platform/vemowin/dibpicture.h"

#include "platform/vemowin/graphics.h"
#include "platform/system/ktwdesktop.h"
#include "platform/system/ktwpath.h"
#include "platform/vemowin/pxrecord.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

constexpr int kMaxSide = 8192;
constexpr size_t kMaxFile = 256u * 1024u * 1024u;

uint32_t U32(const std::vector<unsigned char>& d, size_t at) {
    return static_cast<uint32_t>(d[at]) | (static_cast<uint32_t>(d[at + 1]) << 8) |
           (static_cast<uint32_t>(d[at + 2]) << 16) | (static_cast<uint32_t>(d[at + 3]) << 24);
}
uint16_t U16(const std::vector<unsigned char>& d, size_t at) { return static_cast<uint16_t>(d[at] | (d[at + 1] << 8)); }

int Fail(std::string* error, const std::string& text) {
    if (error) *error = text;
    return -1;
}

// Draws the source part [src_x, src_x1] x [src_y, src_y1] of the picture from (x0, y0) on.
int Draw(const char* name, int x0, int y0, int x1, int y1, int src_x, int src_y, int src_x1, int src_y1, int r, int g,
         int b) {
    cairo_surface_t* surface = KTW_Screen_Surface();
    if (!surface || !name) return -1;
    KTW_PICTURE p;
    if (KTW_Load_BMP(name, &p) != 0) return -1;
    if (x1 < x0) std::swap(x0, x1);
    if (y1 < y0) std::swap(y0, y1);
    int vx0, vy0, vx1, vy1;
    pxQVwp(&vx0, &vy0, &vx1, &vy1);
    const int sw = cairo_image_surface_get_width(surface);
    const int sh = cairo_image_surface_get_height(surface);
    const uint32_t transparent = r < 0 ? 0xFFFFFFFFu
                                       : (static_cast<uint32_t>(std::clamp(r, 0, 255)) << 16) |
                                             (static_cast<uint32_t>(std::clamp(g, 0, 255)) << 8) |
                                             static_cast<uint32_t>(std::clamp(b, 0, 255));
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    if (src_x < 0 || src_y < 0) {
        src_x = 0;
        src_y = 0;
        src_x1 = p.width - 1;
        src_y1 = p.height - 1;
    }
    src_x1 = std::min(src_x1, p.width - 1);
    src_y1 = std::min(src_y1, p.height - 1);
    for (long py = 0; py <= static_cast<long>(src_y1) - src_y; ++py) {
        const long y = y0 + py;
        if (y > y1 || y > vy1) break;
        if (y < 0 || y < vy0 || y >= sh) continue;
        const long row = py + src_y;
        for (long px = 0; px <= static_cast<long>(src_x1) - src_x; ++px) {
            const long x = x0 + px;
            if (x > x1 || x > vx1) break;
            if (x < 0 || x < vx0 || x >= sw) continue;
            const uint32_t c =
                p.rgb[static_cast<size_t>(row) * static_cast<size_t>(p.width) + static_cast<size_t>(px + src_x)];
            if (c == transparent) continue;
            const uint32_t pixel = 0xFF000000u | c;
            std::memcpy(data + static_cast<size_t>(y) * static_cast<size_t>(stride) + 4u * static_cast<size_t>(x),
                        &pixel, 4);
        }
    }
    cairo_surface_mark_dirty(surface);
    return 0;
}

}  // namespace

std::string KTW_Picture_Path(const char* name) {
    if (name == nullptr) return {};
    const std::string n = name;
    if (n.find_first_of("/\\:") != std::string::npos) return n;
    const char* data = KTWGetEnv("DATA");
    if (data == nullptr || *data == 0) return n;
    return std::string(data) + "/bitmaps/" + n;
}

int KTW_Load_BMP(const char* path, KTW_PICTURE* picture, std::string* error) {
    if (!path || !picture) return Fail(error, "no picture");
    const std::string real = KTW_Resolve_Path(path);
    std::ifstream in(real, std::ios::binary);
    if (!in) return Fail(error, "picture " + real + " cannot be opened");
    std::vector<unsigned char> d;
    in.seekg(0, std::ios::end);
    const auto size = in.tellg();
    if (size < 0 || static_cast<size_t>(size) > kMaxFile) return Fail(error, "picture " + real + " is too large");
    in.seekg(0);
    d.resize(static_cast<size_t>(size));
    if (!d.empty()) in.read(reinterpret_cast<char*>(d.data()), static_cast<std::streamsize>(d.size()));
    if (!in) return Fail(error, "picture " + real + " cannot be read");
    if (d.size() < 54 || d[0] != 'B' || d[1] != 'M') return Fail(error, real + " is not a BMP picture");
    const uint32_t offset = U32(d, 10);
    const uint32_t header = U32(d, 14);
    if (header < 40 || 14u + header > d.size()) return Fail(error, real + ": unknown BMP header");
    const int32_t w = static_cast<int32_t>(U32(d, 18));
    const int32_t h_raw = static_cast<int32_t>(U32(d, 22));
    const int bits = U16(d, 28);
    const uint32_t compression = U32(d, 30);
    uint32_t colours = U32(d, 46);
    const bool top_down = h_raw < 0;
    const long h = top_down ? -static_cast<long>(h_raw) : h_raw;
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return Fail(error, real + ": picture size out of range");
    if (!(compression == 0 || (compression == 3 && bits == 32)))
        return Fail(error, real + ": compressed BMP pictures are not read");
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return Fail(error, real + ": " + std::to_string(bits) + " bits a pixel are not read");
    std::vector<uint32_t> palette;
    if (bits <= 8) {
        if (colours == 0 || colours > (1u << bits)) colours = 1u << bits;
        const size_t at = 14u + header;
        if (at + 4u * colours > d.size()) return Fail(error, real + ": palette cut short");
        for (uint32_t i = 0; i < colours; ++i)
            palette.push_back((static_cast<uint32_t>(d[at + 4 * i + 2]) << 16) |
                              (static_cast<uint32_t>(d[at + 4 * i + 1]) << 8) | d[at + 4 * i]);
    }
    const size_t row_bytes = ((static_cast<size_t>(w) * static_cast<size_t>(bits) + 31) / 32) * 4;
    if (offset > d.size() || row_bytes * static_cast<size_t>(h) > d.size() - offset)
        return Fail(error, real + ": picture data cut short");
    picture->width = w;
    picture->height = static_cast<int>(h);
    picture->rgb.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    for (long r = 0; r < h; ++r) {
        const size_t src = offset + row_bytes * static_cast<size_t>(top_down ? r : h - 1 - r);
        for (long c = 0; c < w; ++c) {
            uint32_t px = 0;
            const auto cu = static_cast<size_t>(c);
            switch (bits) {
                case 24:
                    px = (static_cast<uint32_t>(d[src + 3 * cu + 2]) << 16) |
                         (static_cast<uint32_t>(d[src + 3 * cu + 1]) << 8) | d[src + 3 * cu];
                    break;
                case 32:
                    px = (static_cast<uint32_t>(d[src + 4 * cu + 2]) << 16) |
                         (static_cast<uint32_t>(d[src + 4 * cu + 1]) << 8) | d[src + 4 * cu];
                    break;
                default: {
                    const size_t bit = cu * static_cast<size_t>(bits);
                    const unsigned byte = d[src + bit / 8];
                    const unsigned index = (byte >> (8 - bits - static_cast<int>(bit % 8))) & ((1u << bits) - 1);
                    px = index < palette.size() ? palette[index] : 0;
                }
            }
            picture->rgb[static_cast<size_t>(r) * static_cast<size_t>(w) + cu] = px;
        }
    }
    return 0;
}

int pxDrawTransparentDIB(const char* picture, int x0, int y0, int x1, int y1, int mode, int unused, int r, int g,
                         int b) {
    KTW_PX_RECORD_SCOPE rec("pxDrawTransparentDIB", {x0, y0, x1, y1, mode, unused, r, g, b});
    return Draw(picture, x0, y0, x1, y1, -1, -1, -1, -1, r, g, b);
}

int pxDrawPartialTransparentDIB(const char* picture, int sx0, int sy0, int sx1, int sy1, int dx0, int dy0, int dx1,
                                int dy1, int mode, int unused, int r, int g, int b) {
    KTW_PX_RECORD_SCOPE rec("pxDrawPartialTransparentDIB",
                            {sx0, sy0, sx1, sy1, dx0, dy0, dx1, dy1, mode, unused, r, g, b});
    if (sx0 >= 0 && sy0 >= 0) {
        if (sx1 < sx0) std::swap(sx0, sx1);
        if (sy1 < sy0) std::swap(sy0, sy1);
    }
    return Draw(picture, dx0, dy0, dx1, dy1, sx0, sy0, sx1, sy1, r, g, b);
}

int pxDrawDIB(const char* picture, int x0, int y0, int x1, int y1) {
    KTW_PX_RECORD_SCOPE rec("pxDrawDIB", {x0, y0, x1, y1});
    return Draw(picture, x0, y0, x1, y1, -1, -1, -1, -1, -1, 0, 0);
}
