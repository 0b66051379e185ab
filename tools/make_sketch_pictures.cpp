// Draws the sketch pictures of the print list from their readable sources and writes them into
// the font folder of the installation, where the print-list viewer finds the pictures that a
// report names as %FONT%\<name>.ocm:
//   tools/pictures/<name>.pic  ->  <font folder>/<name>.ocm   (PNG image, 300 dpi)
//
// Usage: make_sketch_pictures <source folder> <font folder>
//
// Source format, one command a line, '#' starts a comment; lengths in mm on the picture, x to
// the right and y downwards from its top-left corner (as on the page), angles in degrees turning
// clockwise on the page from +x (the sense of a positive moment about the z axis of a plate
// system whose y axis points down):
//   size W H                         the picture, W x H mm (first command)
//   rect X Y W H GREY                a filled rectangle, GREY 0 (black) to 1 (white)
//   line X1 Y1 X2 Y2 WIDTH           a straight line
//   dash X1 Y1 X2 Y2 WIDTH           a dash-dotted line (an axis)
//   arrow X1 Y1 X2 Y2 WIDTH          a line with an arrow head at its end
//   arc CX CY R A1 A2 WIDTH          a circular arc from A1 to A2 with an arrow head at A2
//   dot X Y R                        a filled circle
//   text X Y SIZE MAIN [SUB]         text with its baseline start at X Y, SIZE the letter
//                                    height in mm, SUB written as a subscript after MAIN
#include <cairo.h>
#include <numbers>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Fontconfig, behind cairo's text, keeps its configuration where the leak checker of a
// sanitized build cannot follow it; this generator runs at staging, outside the test
// environment's suppressions, so it names that library itself.
extern "C" __attribute__((used, visibility("default"))) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

namespace {

constexpr double kDpi = 300.0;

double Px(double mm) { return mm / 25.4 * kDpi; }

void Arrow_Head(cairo_t* cr, double x, double y, double dx, double dy, double width) {
    const double l = std::hypot(dx, dy);
    if (l <= 0) return;
    dx /= l, dy /= l;
    const double len = Px(1.6 + 2 * width), half = Px(0.55 + 0.8 * width);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x - dx * len - dy * half, y - dy * len + dx * half);
    cairo_line_to(cr, x - dx * len + dy * half, y - dy * len - dx * half);
    cairo_close_path(cr);
    cairo_fill(cr);
}

struct Picture {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    ~Picture() {
        if (cr) cairo_destroy(cr);
        if (surface) cairo_surface_destroy(surface);
    }
};

// Draws one source; false with a message on a line it cannot read.
bool Draw(const std::filesystem::path& source, Picture* pic) {
    std::ifstream in(source);
    if (!in) {
        std::fprintf(stderr, "make_sketch_pictures: cannot read %s\n", source.string().c_str());
        return false;
    }
    std::string line;
    int number = 0;
    cairo_t* cr = nullptr;
    while (std::getline(in, line)) {
        ++number;
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string cmd;
        if (!(words >> cmd)) continue;
        auto fail = [&]() {
            std::fprintf(stderr, "make_sketch_pictures: %s line %d not understood\n", source.string().c_str(), number);
            return false;
        };
        std::vector<double> v;
        if (cmd == "text") {
            double x, y, size;
            std::string main_text, sub;
            if (!(words >> x >> y >> size >> main_text) || !cr) return fail();
            words >> sub;
            cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
            cairo_set_font_size(cr, Px(size) / 0.72);
            cairo_move_to(cr, Px(x), Px(y));
            cairo_show_text(cr, main_text.c_str());
            if (!sub.empty()) {
                double cx, cy;
                cairo_get_current_point(cr, &cx, &cy);
                cairo_set_font_size(cr, 0.7 * Px(size) / 0.72);
                cairo_move_to(cr, cx, cy + Px(0.35 * size));
                cairo_show_text(cr, sub.c_str());
            }
            continue;
        }
        for (double x; words >> x;) v.push_back(x);
        if (!words.eof()) return fail();
        auto need = [&](std::size_t n) { return v.size() == n; };
        if (cmd == "size") {
            if (!need(2) || cr || !(v[0] > 0 && v[1] > 0 && v[0] < 200 && v[1] < 200)) return fail();
            pic->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(std::lround(Px(v[0]))),
                                                      static_cast<int>(std::lround(Px(v[1]))));
            pic->cr = cr = cairo_create(pic->surface);
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_paint(cr);
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            continue;
        }
        if (!cr) return fail();
        if (cmd == "rect" && need(5)) {
            cairo_set_source_rgb(cr, v[4], v[4], v[4]);
            cairo_rectangle(cr, Px(v[0]), Px(v[1]), Px(v[2]), Px(v[3]));
            cairo_fill(cr);
            cairo_set_source_rgb(cr, 0, 0, 0);
        } else if ((cmd == "line" || cmd == "dash" || cmd == "arrow") && need(5)) {
            cairo_set_line_width(cr, Px(v[4]));
            if (cmd == "dash") {
                const double d[] = {Px(2.0), Px(0.8), Px(0.3), Px(0.8)};
                cairo_set_dash(cr, d, 4, 0);
            }
            double x2 = Px(v[2]), y2 = Px(v[3]);
            const double dx = x2 - Px(v[0]), dy = y2 - Px(v[1]);
            if (cmd == "arrow") {  // the line stops inside the head
                const double l = std::hypot(dx, dy), back = Px(1.0 + 2 * v[4]);
                if (l > back) x2 -= dx / l * back, y2 -= dy / l * back;
            }
            cairo_move_to(cr, Px(v[0]), Px(v[1]));
            cairo_line_to(cr, x2, y2);
            cairo_stroke(cr);
            cairo_set_dash(cr, nullptr, 0, 0);
            if (cmd == "arrow") Arrow_Head(cr, Px(v[2]), Px(v[3]), dx, dy, v[4]);
        } else if (cmd == "arc" && need(6)) {
            const double cx = Px(v[0]), cy = Px(v[1]), r = Px(v[2]);
            const double a1 = v[3] * std::numbers::pi / 180, a2 = v[4] * std::numbers::pi / 180;
            cairo_set_line_width(cr, Px(v[5]));
            const double back = Px(1.0 + 2 * v[5]) / r * (a2 > a1 ? 1 : -1);
            cairo_new_path(cr);
            if (a2 > a1) cairo_arc(cr, cx, cy, r, a1, a2 - back);
            else cairo_arc_negative(cr, cx, cy, r, a1, a2 - back);
            cairo_stroke(cr);
            const double s = a2 > a1 ? 1.0 : -1.0;  // direction of travel at the end
            Arrow_Head(cr, cx + r * std::cos(a2), cy + r * std::sin(a2), -s * std::sin(a2), s * std::cos(a2), v[5]);
        } else if (cmd == "dot" && need(3)) {
            cairo_new_path(cr);
            cairo_arc(cr, Px(v[0]), Px(v[1]), Px(v[2]), 0, 2 * std::numbers::pi);
            cairo_fill(cr);
        } else {
            return fail();
        }
    }
    if (!cr) {
        std::fprintf(stderr, "make_sketch_pictures: %s has no size\n", source.string().c_str());
        return false;
    }
    cairo_surface_flush(pic->surface);
    return cairo_status(cr) == CAIRO_STATUS_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_sketch_pictures <source folder> <font folder>\n");
        return 2;
    }
    const std::filesystem::path src(argv[1]), out(argv[2]);
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    int written = 0, failed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(src, ec)) {
        if (entry.path().extension() != ".pic") continue;
        Picture pic;
        if (!Draw(entry.path(), &pic)) {
            ++failed;
            continue;
        }
        // Written beside the target and renamed over it, so a reader never sees half a picture.
        const std::filesystem::path target = out / (entry.path().stem().string() + ".ocm");
        const std::filesystem::path tmp = target.string() + ".tmp";
        if (cairo_surface_write_to_png(pic.surface, tmp.string().c_str()) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "make_sketch_pictures: cannot write %s\n", tmp.string().c_str());
            ++failed;
            continue;
        }
        std::filesystem::rename(tmp, target, ec);
        if (ec) {
            std::fprintf(stderr, "make_sketch_pictures: cannot write %s\n", target.string().c_str());
            ++failed;
            continue;
        }
        ++written;
    }
    if (ec && written == 0) {
        std::fprintf(stderr, "make_sketch_pictures: cannot read the folder %s\n", argv[1]);
        return 1;
    }
    std::printf("make_sketch_pictures: %d pictures in %s\n", written, argv[2]);
    return failed ? 1 : 0;
}
