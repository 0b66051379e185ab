// Mesh view of the finite-element viewer (see ShowNet.h).
#include "stahl_ec3/knotenblech/FemToolSource/ShowNet.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/vemowin/crosscursor.h"
#include "platform/vemowin/graphics.h"
#include "platform/vemowin/ktwdesktop.h"
#include "sheetkit/feedback.h"
#include "stahl_ec3/knotenblech/FemToolSource/fe_mesh.h"

namespace {
// Transform of the last mesh view, for the zoom.
double view_scale = 1.0, view_ox = 0.0, view_oy = 0.0, view_x0 = 0.0, view_y0 = 0.0;
}  // namespace

int Draw_FE_Mesh_View(int x0, int y0, int x1, int y1, int line_colour, int mark_colour) {
    FE_VIEWER& v = Get_FE_Viewer();
    if (v.nodes.empty() || v.elements.empty() || x1 <= x0 || y1 <= y0) return 1;
    const double w = v.window[2] - v.window[0], h = v.window[3] - v.window[1];
    if (!(w > 0.0) || !(h > 0.0)) return 1;
    const double scale = std::min((x1 - x0) / w, (y1 - y0) / h);  // pixels per mm
    const double ox = x0 + ((x1 - x0) - w * scale) / 2.0, oy = y1 - ((y1 - y0) - h * scale) / 2.0;
    view_scale = scale;
    view_ox = ox;
    view_oy = oy;
    view_x0 = v.window[0];
    view_y0 = v.window[1];
    auto px = [&](double x) { return static_cast<int>(std::lround(ox + (x - v.window[0]) * scale)); };
    auto py = [&](double y) { return static_cast<int>(std::lround(oy - (y - v.window[1]) * scale)); };
    pxFgc(line_colour);
    for (const FE_VIEW_ELEMENT& e : v.elements) {
        for (int k = 0; k < 3; ++k) {
            const FE_NODE& a = v.nodes[static_cast<std::size_t>(e.corner[k])];
            const FE_NODE& b = v.nodes[static_cast<std::size_t>(e.corner[(k + 1) % 3])];
            pxLine(px(a.x), py(a.y), px(b.x), py(b.y));
        }
    }
    pxFgc(mark_colour);
    for (const FE_NODE& n : v.nodes)
        if (n.area_id == 0) pxRect(px(n.x) - 1, py(n.y) - 1, px(n.x) + 1, py(n.y) + 1);
    return 0;
}

void Zoom_FE_Mesh_Window(double x_min, double y_min, double x_max, double y_max) {
    FE_VIEWER& v = Get_FE_Viewer();
    if (x_max - x_min > 1e-6 && y_max - y_min > 1e-6) {
        v.window[0] = x_min;
        v.window[1] = y_min;
        v.window[2] = x_max;
        v.window[3] = y_max;
    } else {
        for (int i = 0; i < 4; ++i) v.window[i] = v.extent[i];
    }
}

void Reset_FE_View_Window() {
    FE_VIEWER& v = Get_FE_Viewer();
    for (int i = 0; i < 4; ++i) v.window[i] = v.extent[i];
}

void Push_FE_View_Window() {
    FE_VIEWER& v = Get_FE_Viewer();
    const int slot = ((v.history_index % 10) + 10) % 10;
    for (int i = 0; i < 4; ++i) v.history[slot][i] = v.window[i];
    v.history_index = (slot + 1) % 10;
    v.history_count = std::min(v.history_count + 1, 10);
}

int Pop_FE_View_Window() {
    // Only windows still kept come back: after eleven pushes the oldest one is gone.
    FE_VIEWER& v = Get_FE_Viewer();
    if (v.history_count <= 0) return 0;
    v.history_index = (v.history_index + 9) % 10;
    --v.history_count;
    for (int i = 0; i < 4; ++i) v.window[i] = v.history[v.history_index][i];
    return 1;
}

void Zoom_FE_View_by_Rectangle() {
    Push_FE_View_Window();
    SetCrossCursorRectangle(0, 0, NPIXEL_X, NPIXEL_Y);
    SetCrossCursorColor(1);
    SetCrossCursorActivity(1);
    // The press starts the rectangle; a key or the close request gives up.
    for (;;) {
        const int kind = Get_Mouse_Event();
        if (M_LEFT) break;
        if (kind == KTW_EVENT_KEY || kind == KTW_EVENT_CLOSE) {
            SetCrossCursorActivity(0);
            return;
        }
    }
    SetCrossCursorActivity(0);
    const int px0 = M_XPOS, py0 = M_YPOS;
    int px1 = px0, py1 = py0;
    Drag_Rubber_Rectangle(px0, py0, &px1, &py1);
    if (px1 == px0 || py1 == py0) return;
    auto wx = [](int px) { return view_x0 + (px - view_ox) / view_scale; };
    auto wy = [](int py) { return view_y0 + (view_oy - py) / view_scale; };
    Zoom_FE_Mesh_Window(std::min(wx(px0), wx(px1)), std::min(wy(py0), wy(py1)), std::max(wx(px0), wx(px1)),
                        std::max(wy(py0), wy(py1)));
}

namespace {
int Show_FE_File_Text(const char* extension, const char* label) {
    const FE_VIEWER& v = Get_FE_Viewer();
    if (v.fe_base_name.empty()) return 1;
    const std::string source = v.fe_base_name + extension;
    const std::string copy = v.fe_base_name + " (" + label + ").txt";
    if (!KTWCopyFile(source.c_str(), copy.c_str(), 0)) return 1;
    const char* argv[] = {"xdg-open", copy.c_str(), nullptr};
    return KTWSpawnv(KTW_SPAWN_NOWAIT, "/usr/bin/xdg-open", argv) < 0 ? 1 : 0;
}
}  // namespace

int Show_FE_Mesh_Text() { return Show_FE_File_Text(".net", "NET"); }
int Show_FE_Result_Text() { return Show_FE_File_Text(".fem", "FEM"); }

void Init_FE_Perspective_View() {
    FE_VIEWER& v = Get_FE_Viewer();
    const double d = std::hypot(v.extent[2] - v.extent[0], v.extent[3] - v.extent[1]);
    v.view_diagonal = d;
    v.target[0] = (v.extent[0] + v.extent[2]) / 2.0;
    v.target[1] = (v.extent[1] + v.extent[3]) / 2.0;
    v.target[2] = 0.0;
    v.eye[0] = v.target[0] + 2.0 * d;
    v.eye[1] = v.target[1] + 4.0 * d;
    v.eye[2] = 2.0 * d;
}
