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

#include <string>
#include <string_view>

#include "platform/vemowin/olirender_document.h"

namespace olirender {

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
