// libFuzzer target of the print-list renderer: any bytes are laid out and the first page is
// drawn.
#include "platform/vemowin/olirender.h"

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const olirender::Document d = olirender::Layout_Print_List(bytes);
    if (d.pages.empty()) __builtin_trap();  // the layout always gives a page
    if (cairo_surface_t* s = olirender::Render_Page_Image(d, 0, 12.0)) cairo_surface_destroy(s);
    return 0;
}
