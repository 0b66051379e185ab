// Print-list renderer: lays a print list (the report text format with its "#SHOWPARA",
// "#SHOWTABLE", "#SHOWGRAFIC" and "#SHOWXYPLOT" blocks and the layout entries of the layout
// library) out on A4 portrait pages, and draws the pages with cairo into a PDF document or PNG
// page images.
//
// Units: every position and size of the page model is in centimetres on the page, x to the
// right from the left paper edge, y downwards from the top paper edge. Texts of the model are
// UTF-8 (the code-page bytes of the print list decoded with the symbol positions of the report
// font; inline marks are interpreted, not drawn).
//
// The renderer never gives up on a print list: a command, record or drawing step it does not
// understand is skipped and named (with its line number) in Document::diagnostics.
#pragma once

#include <memory>
#include <string>
#include <string_view>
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

// Lays out the print list held in bytes (the whole file). picture_folder replaces %FONT% in
// the picture references of drawings (empty: the environment word FONT, else the folder FONT
// of the environment word DATA; a picture not found is shown as its name).
// Picture files are read only when they are regular files under the folder of print_list_path
// (the file the bytes came from; relative picture names start there), the installation's data
// folder (DATA) or the font folder; any other is skipped with a diagnostic line.
Document Layout_Print_List(std::string_view bytes, std::string_view picture_folder = {},
                           std::string_view print_list_path = {});

// Decodes code-page bytes to UTF-8 with the symbol positions of the report font and drops the
// inline marks (0xCE and its code, braced marks up to their closing brace).
std::string Text_Utf8(std::string_view bytes);

// Writes the document as a PDF (A4 pages, headings as bookmarks). 0 on success; -1 with a
// message in error (when not null).
int Render_PDF(const Document& document, const std::string& path, std::string* error);

// Draws page (0-based) at dpi into a new image surface (white paper); the caller destroys it.
// Null for a page that does not exist or a dpi outside 10..1200.
cairo_surface_t* Render_Page_Image(const Document& document, int page, double dpi);

// Writes page (0-based) as PNG at dpi. 0 on success; -1 with a message in error.
int Render_PNG_Page(const Document& document, int page, double dpi, const std::string& path, std::string* error);

}  // namespace olirender
