// Print-list renderer, the page model: the pages, their drawn items and bookmarks that the
// layout fills and the drawing reads (platform/vemowin/olirender.h), in centimetres on the page,
// x to the right from the left paper edge, y downwards from the top paper edge; texts UTF-8.
#pragma once

#include <memory>
#include <string>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace olirender {

// Page geometry, cm.
inline constexpr double kPageWidthCm = 21.0;
inline constexpr double kPageHeightCm = 29.7;
inline constexpr double kTextLeftCm = 2.5;     // left edge of the text area
inline constexpr double kTextWidthCm = 17.0;   // the text width the writers count with
inline constexpr double kBodyTopCm = 2.0;      // first line below the page header
inline constexpr double kBodyBottomCm = 27.9;  // nothing of the report runs below this

// At most this many pages are laid out; the rest of a runaway print list is dropped.
inline constexpr int kMaxPages = 2000;

struct Rgb {
    double r = 0.0, g = 0.0, b = 0.0;  // 0..1
};

enum class ItemKind {
    Text,    // text run; points = baseline start (x, y)
    Line,    // straight line or polyline; points = x y pairs
    Fill,    // filled polygon in a fill pattern; points = x y pairs
    Shaded,  // triangle whose colour runs between its three corner colours
    Image    // picture; points = top-left corner; size = width, height = height
};

struct Item {
    ItemKind kind = ItemKind::Text;
    std::vector<double> points;
    std::string text;   // Text: UTF-8
    bool mono = false;  // Text: DejaVu Sans Mono instead of DejaVu Sans
    bool bold = false;
    bool italic = false;
    double size = 0.3;                       // Text: em size; Image: width
    double height = 0.0;                     // Image: height
    double angle = 0.0;                      // Text: degrees, counter-clockwise on the page
    double width = 0.018;                    // Line: line width
    std::vector<double> dash;                // Line: dash lengths (empty: solid)
    int pattern = 64;                        // Fill: 0 blank (paper white), 1..63 hatches and tints, 64 solid
    Rgb colour;                              // Text, Line, Fill
    Rgb corner[3];                           // Shaded
    std::shared_ptr<cairo_surface_t> image;  // Image
};

struct Page {
    std::string header;  // page-header text (position number and title), UTF-8
    std::vector<Item> items;
};

// A bookmark of the viewer: kind as written by the layout library (0 entry, 16 entry that
// opens a folder, 17 closes the innermost folder, others kept for completeness).
struct Bookmark {
    int kind = 0;
    std::string title;  // UTF-8, inline marks removed
    int page = 0;       // 0-based
    double y = 0.0;     // cm from the top of the page
};

struct Document {
    std::vector<Page> pages;  // never empty after Layout_Print_List
    std::vector<Bookmark> bookmarks;
    std::vector<std::string> diagnostics;  // UTF-8, "Zeile N: ..."
};

}  // namespace olirender
