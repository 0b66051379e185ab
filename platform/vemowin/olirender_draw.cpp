// Print-list renderer, drawing: the laid-out pages drawn with cairo into a PDF document (with
// the bookmarks as its outline) or into page images.
#include "platform/vemowin/olirender.h"

#include "platform/system/ktwfile.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

namespace olirender {

namespace {

void Path_Of(cairo_t* cr, const std::vector<double>& p, bool close) {
    cairo_new_path(cr);
    for (std::size_t i = 0; i + 1 < p.size(); i += 2) {
        if (i == 0) cairo_move_to(cr, p[0], p[1]);
        else cairo_line_to(cr, p[i], p[i + 1]);
    }
    if (close) cairo_close_path(cr);
}

// Fill patterns: 0 paper white (clears what lies below), 64 solid, 33..63 tints of the fill
// colour from light to dark, 1..32 hatches (four directions: /, \, horizontal, crossed; eight
// spacings from dense to wide).
void Fill_Pattern(cairo_t* cr, const Item& it) {
    if (it.points.size() < 6) return;
    const int p = it.pattern;
    Path_Of(cr, it.points, true);
    if (p == 0) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
        return;
    }
    if (p >= 33) {
        const double a = p >= 64 ? 1.0 : 0.25 + 0.75 * (p - 33) / 30.0;
        cairo_set_source_rgba(cr, it.colour.r, it.colour.g, it.colour.b, a);
        cairo_fill(cr);
        return;
    }
    double x0, y0, x1, y1;
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    cairo_save(cr);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, it.colour.r, it.colour.g, it.colour.b);
    cairo_set_line_width(cr, 0.008);
    const int direction = (p - 1) % 4;
    const double step = 0.08 + 0.04 * ((p - 1) / 4);
    const double span = (x1 - x0) + (y1 - y0);
    auto hatch = [&](int dir) {
        cairo_new_path(cr);
        for (double s = -span; s <= span; s += step) {
            if (dir == 0) {  // rising
                cairo_move_to(cr, x0 + s, y1);
                cairo_line_to(cr, x0 + s + (y1 - y0), y0);
            } else if (dir == 1) {  // falling
                cairo_move_to(cr, x0 + s, y0);
                cairo_line_to(cr, x0 + s + (y1 - y0), y1);
            } else if (s >= 0 && y0 + s <= y1) {  // horizontal
                cairo_move_to(cr, x0, y0 + s);
                cairo_line_to(cr, x1, y0 + s);
            }
        }
        cairo_stroke(cr);
    };
    if (direction == 3) {
        hatch(0);
        hatch(1);
    } else {
        hatch(direction);
    }
    cairo_restore(cr);
}

void Draw_Item(cairo_t* cr, const Item& it) {
    switch (it.kind) {
        case ItemKind::Text: {
            if (it.text.empty() || it.points.size() < 2) return;
            cairo_save(cr);
            cairo_select_font_face(cr, it.mono ? "DejaVu Sans Mono" : "DejaVu Sans",
                                   it.italic ? CAIRO_FONT_SLANT_OBLIQUE : CAIRO_FONT_SLANT_NORMAL,
                                   it.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
            cairo_set_font_size(cr, it.size);
            cairo_set_source_rgb(cr, it.colour.r, it.colour.g, it.colour.b);
            cairo_move_to(cr, it.points[0], it.points[1]);
            if (it.angle != 0.0) cairo_rotate(cr, -it.angle * std::numbers::pi / 180.0);
            cairo_show_text(cr, it.text.c_str());
            cairo_new_path(cr);
            cairo_restore(cr);
            return;
        }
        case ItemKind::Line:
            if (it.points.size() < 4) return;
            Path_Of(cr, it.points, false);
            cairo_set_source_rgb(cr, it.colour.r, it.colour.g, it.colour.b);
            cairo_set_line_width(cr, std::max(it.width, 0.005));
            cairo_set_dash(cr, it.dash.empty() ? nullptr : it.dash.data(), static_cast<int>(it.dash.size()), 0.0);
            cairo_stroke(cr);
            cairo_set_dash(cr, nullptr, 0, 0.0);
            return;
        case ItemKind::Fill: Fill_Pattern(cr, it); return;
        case ItemKind::Shaded: {
            if (it.points.size() < 6) return;
            cairo_pattern_t* mesh = cairo_pattern_create_mesh();
            cairo_mesh_pattern_begin_patch(mesh);
            cairo_mesh_pattern_move_to(mesh, it.points[0], it.points[1]);
            cairo_mesh_pattern_line_to(mesh, it.points[2], it.points[3]);
            cairo_mesh_pattern_line_to(mesh, it.points[4], it.points[5]);
            for (unsigned i = 0; i < 3; ++i)
                cairo_mesh_pattern_set_corner_color_rgb(mesh, i, it.corner[i].r, it.corner[i].g, it.corner[i].b);
            cairo_mesh_pattern_end_patch(mesh);
            Path_Of(cr, it.points, true);
            cairo_set_source(cr, mesh);
            cairo_fill(cr);
            cairo_pattern_destroy(mesh);
            return;
        }
        case ItemKind::Image: {
            if (!it.image || it.points.size() < 2) return;
            const double pw = cairo_image_surface_get_width(it.image.get());
            const double ph = cairo_image_surface_get_height(it.image.get());
            if (pw <= 0 || ph <= 0) return;
            cairo_save(cr);
            cairo_translate(cr, it.points[0], it.points[1]);
            cairo_scale(cr, it.size / pw, it.height / ph);
            cairo_set_source_surface(cr, it.image.get(), 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
            return;
        }
    }
}

// The UTF-8 text as it fits into width (cm) in the current font: whole, or cut after a whole
// character with "…" behind it.
std::string Fit_Text(cairo_t* cr, const std::string& text, double width) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    if (e.x_advance <= width) return text;
    std::string cut = text;
    while (!cut.empty()) {
        // Drop the last character with its continuation bytes, and the blanks before it.
        while (!cut.empty()) {
            const auto b = static_cast<unsigned char>(cut.back());
            cut.pop_back();
            if ((b & 0xC0) != 0x80) break;  // the lead byte ends the character
        }
        while (!cut.empty() && cut.back() == ' ') cut.pop_back();
        const std::string shown = cut + "\u2026";
        cairo_text_extents(cr, shown.c_str(), &e);
        if (e.x_advance <= width) return shown;
    }
    return "";
}

void Draw_Page(cairo_t* cr, const Document& d, int index) {
    const Page& page = d.pages[static_cast<std::size_t>(index)];
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Page header: position and title on the left, page number on the right, a rule below.
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 0.3);
    char number[64];
    std::snprintf(number, sizeof number, "Seite %d von %d", index + 1, static_cast<int>(d.pages.size()));
    cairo_text_extents_t e;
    cairo_text_extents(cr, number, &e);
    const double number_x = kTextLeftCm + kTextWidthCm - e.x_advance;
    if (!page.header.empty()) {
        // A long position title ends before the page number: cut at a character and marked
        // with an ellipsis (the PDF's title keeps it whole).
        const std::string header = Fit_Text(cr, page.header, number_x - 0.5 - kTextLeftCm);
        cairo_move_to(cr, kTextLeftCm, 1.3);
        cairo_show_text(cr, header.c_str());
    }
    cairo_move_to(cr, number_x, 1.3);
    cairo_show_text(cr, number);
    cairo_new_path(cr);
    cairo_set_line_width(cr, 0.015);
    cairo_move_to(cr, kTextLeftCm, 1.5);
    cairo_line_to(cr, kTextLeftCm + kTextWidthCm, 1.5);
    cairo_stroke(cr);
    for (const Item& it : page.items) Draw_Item(cr, it);
}

void Set_Font_Options(cairo_t* cr) {
    cairo_font_options_t* o = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
    cairo_set_font_options(cr, o);
    cairo_font_options_destroy(o);
}

// cairo's stream writer into a replacement stream (ktwfile.h).
cairo_status_t Write_To_File(void* closure, const unsigned char* data, unsigned int length) {
    auto* file = static_cast<std::FILE*>(closure);
    return std::fwrite(data, 1, length, file) == length ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

}  // namespace

int Render_PDF(const Document& document, const std::string& path, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return -1;
    };
    if (document.pages.empty()) return fail("Druckliste ohne Seiten");
    constexpr double kPoints = 72.0 / 2.54;
    // The old PDF stands until the new one is whole.
    std::FILE* out = KTW_Open_Replacement(path.c_str(), "wb");
    if (!out) return fail("PDF-Datei " + path + " kann nicht angelegt werden: " + std::strerror(errno));
    cairo_surface_t* surface =
        cairo_pdf_surface_create_for_stream(Write_To_File, out, kPageWidthCm * kPoints, kPageHeightCm * kPoints);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        KTW_Discard_Replacement(out);
        return fail("PDF-Datei " + path + " kann nicht angelegt werden");
    }
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "oliview");
    if (!document.pages.front().header.empty())
        cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, document.pages.front().header.c_str());
    cairo_t* cr = cairo_create(surface);
    Set_Font_Options(cr);
    for (int i = 0; i < static_cast<int>(document.pages.size()); ++i) {
        cairo_save(cr);
        cairo_scale(cr, kPoints, kPoints);
        Draw_Page(cr, document, i);
        cairo_restore(cr);
        cairo_show_page(cr);
    }
    // Bookmarks: entries of kind 16 open a folder that takes the entries up to its kind 17.
    std::vector<int> folders;
    for (const Bookmark& b : document.bookmarks) {
        if (b.kind == 17) {
            if (!folders.empty()) folders.pop_back();
            continue;
        }
        if ((b.kind != 0 && b.kind != 16) || b.title.empty()) continue;
        char link[128];
        std::snprintf(link, sizeof link, "page=%d pos=[%.1f %.1f]", b.page + 1, 0.0, b.y * kPoints);
        const int parent = folders.empty() ? CAIRO_PDF_OUTLINE_ROOT : folders.back();
        const int id = cairo_pdf_surface_add_outline(surface, parent, b.title.c_str(), link,
                                                     static_cast<cairo_pdf_outline_flags_t>(0));
        if (b.kind == 16 && folders.size() < 64) folders.push_back(id);
    }
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        // A write error is named with its cause by the commit, which fails on the stream's error.
        if (status == CAIRO_STATUS_WRITE_ERROR && std::ferror(out)) KTW_Commit_Replacement(out);
        else KTW_Discard_Replacement(out);
        return fail("PDF-Datei " + path + " nicht geschrieben: " + cairo_status_to_string(status));
    }
    if (KTW_Commit_Replacement(out) != 0) return fail("PDF-Datei " + path + " nicht geschrieben");
    return 0;
}

cairo_surface_t* Render_Page_Image(const Document& document, int page, double dpi) {
    if (page < 0 || page >= static_cast<int>(document.pages.size()) || !(dpi >= 10 && dpi <= 1200)) return nullptr;
    const double k = dpi / 2.54;
    const int w = static_cast<int>(std::lround(kPageWidthCm * k));
    const int h = static_cast<int>(std::lround(kPageHeightCm * k));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(surface);
    Set_Font_Options(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_scale(cr, k, k);
    Draw_Page(cr, document, page);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return surface;
}

int Render_PNG_Page(const Document& document, int page, double dpi, const std::string& path, std::string* error) {
    cairo_surface_t* s = Render_Page_Image(document, page, dpi);
    if (!s) {
        if (error) *error = "Seite " + std::to_string(page + 1) + " gibt es nicht";
        return -1;
    }
    std::FILE* out = KTW_Open_Replacement(path.c_str(), "wb");
    if (!out) {
        cairo_surface_destroy(s);
        if (error) *error = "PNG-Datei " + path + " kann nicht angelegt werden: " + std::strerror(errno);
        return -1;
    }
    const cairo_status_t st = cairo_surface_write_to_png_stream(s, Write_To_File, out);
    cairo_surface_destroy(s);
    if (st != CAIRO_STATUS_SUCCESS) {
        KTW_Discard_Replacement(out);
        if (error) *error = "PNG-Datei " + path + " nicht geschrieben: " + cairo_status_to_string(st);
        return -1;
    }
    if (KTW_Commit_Replacement(out) != 0) {
        if (error) *error = "PNG-Datei " + path + " nicht geschrieben";
        return -1;
    }
    return 0;
}

}  // namespace olirender
