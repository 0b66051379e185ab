// Mesh view of the finite-element viewer (see ShowNet.h).
#include "stahl_ec3/knotenblech/FemToolSource/ShowNet.h"

#include <algorithm>
#include <cmath>

#include "platform/vemowin/graphics.h"
#include "stahl_ec3/knotenblech/FemToolSource/fe_mesh.h"

int Draw_FE_Mesh_View(int x0, int y0, int x1, int y1, int line_colour, int mark_colour) {
    FE_VIEWER& v = Get_FE_Viewer();
    if (v.nodes.empty() || v.elements.empty() || x1 <= x0 || y1 <= y0) return 1;
    const double w = v.window[2] - v.window[0], h = v.window[3] - v.window[1];
    if (!(w > 0.0) || !(h > 0.0)) return 1;
    const double scale = std::min((x1 - x0) / w, (y1 - y0) / h);  // pixels per mm
    const double ox = x0 + ((x1 - x0) - w * scale) / 2.0, oy = y1 - ((y1 - y0) - h * scale) / 2.0;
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
