// The print-list view on the screen: rendered pages painted into a scrollable sheet area.
#include "platform/vemowin/olionscreen.h"

#include "platform/vemowin/graphics.h"
#include "platform/vemowin/ktwevent.h"
#include "platform/vemowin/ktwsheet.h"
#include "platform/vemowin/oliview.h"

#include <unistd.h>

#include <algorithm>
#include <cairo.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr double kA4HeightInches = 297.0 / 25.4;

struct View {
    cairo_surface_t* page = nullptr;  // the page shown, rendered at the current zoom
};

void Paint_Page(int, int sx, int sy, int x0, int y0, int x1, int y1, void* user) {
    auto* v = static_cast<View*>(user);
    pxFgc(Nearest_RGB_Color(128, 128, 128));
    pxRect(x0, y0, x1, y1);
    cairo_surface_t* screen = KTW_Screen_Surface();
    if (!v->page || !screen) return;
    cairo_surface_flush(screen);
    cairo_t* cr = cairo_create(screen);
    cairo_rectangle(cr, x0, y0, x1 - x0 + 1, y1 - y0 + 1);
    cairo_clip(cr);
    cairo_set_source_surface(cr, v->page, x0 - sx, y0 - sy);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_mark_dirty(screen);
}

}  // namespace

int KTW_Show_Print_List_On_Screen(const std::string& print_list, std::string* error) {
    if (!KTW_Screen_Surface()) {
        if (error) *error = "kein Bildschirm";
        return -1;
    }
    // The pages go into a new folder of this run's own (mode 0700), so that nobody can have put a
    // link or a file in its place; only the pages it wrote are removed again.
    std::error_code ec;
    std::string name = (std::filesystem::temp_directory_path(ec) / "ktw-druckliste-XXXXXX").string();
    if (ec || !::mkdtemp(name.data())) {
        if (error) *error = "kein Ordner für die Seiten: " + std::string(std::strerror(ec ? ec.value() : errno));
        return -1;
    }
    const std::filesystem::path folder = name;
    std::vector<std::string> written;
    auto remove_written = [&]() {
        for (const std::string& page_file : written) ::unlink(page_file.c_str());
        written.clear();
    };
    auto remove_folder = [&]() {
        remove_written();
        ::rmdir(folder.c_str());  // only when empty: nothing but our pages is ever removed
    };
    const int x0 = 0, y0 = 0, x1 = NPIXEL_X - 1, y1 = NPIXEL_Y - 1;
    const int ax0 = 10, ay0 = 34, ax1 = x1 - 10 - 17, ay1 = y1 - 10;
    const double fit_dpi = std::clamp((ay1 - ay0 + 1) / kA4HeightInches, 10.0, 1200.0);
    int page = 0, zoom = 100, pages = 0;
    View view;
    std::string failure;
    auto render = [&]() {
        remove_written();
        OLI_VIEW_RESULT r;
        const int rendered = OLI_Render_File_PNG(print_list, folder.string(), fit_dpi * zoom / 100.0, &r);
        written = r.outputs;
        if (rendered != 0) {
            failure = r.error;
            return false;
        }
        pages = r.pages;
        page = std::clamp(page, 0, std::max(0, pages - 1));
        if (view.page) cairo_surface_destroy(view.page);
        view.page =
            pages > 0 ? cairo_image_surface_create_from_png(r.outputs[static_cast<size_t>(page)].c_str()) : nullptr;
        return true;
    };
    if (!render()) {
        remove_folder();
        if (error) *error = failure;
        return -1;
    }
    Define_Prop_Sheet(x0, y0, x1, y1, 0, 1, "Druckliste", 0, 1);
    const int area = Add_Scrollable_Area_to_PS(ax0, ay0, ax1, ay1, 1, 0, 20, 20, Paint_Page, &view, 1);
    Add_VSlider_to_Scrollable_Area(area, 5, 10, -1, 0);
    Add_Single_Button_to_PS(10, 6, 1, 1, "<", nullptr, 0);
    Add_Single_Button_to_PS(50, 6, 1, 2, ">", nullptr, 0);
    Add_Single_Button_to_PS(100, 6, 1, 3, "-", nullptr, 0);
    Add_Single_Button_to_PS(140, 6, 1, 4, "+", nullptr, 0);
    const int ok = Add_Single_Button_to_PS(x1 - 46, 6, 1, 9, nullptr, SYMBOLIC_OK_RASTER, 0);
    // Escape closes as OK does: a hidden BREAK button with the same value.
    Add_Single_Button_to_PS(-1000, -1000, 1, 9, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    Set_Comment_to_Button_PS(ok, "Schließen");
    int label = 0;
    for (;;) {
        if (label) Change_Activity_PS(label, 0);
        char text[64];
        std::snprintf(text, sizeof text, "Seite %d von %d   %d %%", page + 1, pages, zoom);
        label = Add_Text_to_PS(190, 22, text);
        const int w = view.page ? cairo_image_surface_get_width(view.page) : 0;
        const int h = view.page ? cairo_image_surface_get_height(view.page) : 0;
        Resize_Origin_of_Scrollable_Area_PS(area, w, h);
        pxFgc(Nearest_RGB_Color(204, 204, 204));
        pxRect(x0, y0, x1, ay0 - 3);
        Activate_Prop_Sheet();
        const int r = Edit_Prop_Sheet();
        if (r == 9 || r < 0) break;
        const int before_page = page, before_zoom = zoom;
        if (r == 1) page = std::max(0, page - 1);
        if (r == 2) page = std::min(pages - 1, page + 1);
        if (r == 3) zoom = std::max(100, zoom - 50);
        if (r == 4) zoom = std::min(300, zoom + 50);
        if ((page != before_page || zoom != before_zoom) && !render()) break;
        if (page != before_page) Set_Scrollable_Area_PS(area, 0, 0);
    }
    Undefine_Prop_Sheet();
    if (view.page) cairo_surface_destroy(view.page);
    remove_folder();
    return pages;
}
