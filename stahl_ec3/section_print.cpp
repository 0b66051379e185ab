// Print drawing of a steel-profile cross-section (see the header).
#include "stahl_ec3/section_print.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "material/ctools.h"
#include "platform/vemogrft/vemogrft.h"
#include "printlist/olidimension.h"
#include "ubtools/ubko.h"
#include "printlist/uboliplot.h"

#include "stahl_ec3/detail_pens.h"
#include "stahl_ec3/detail_print.h"
#include "stahl_ec3/section_drawing.h"
#include "stahl_ec3/section_outline.h"
#include "stahl_ec3/steel_profile_values.h"
#include "stahl_ec3/weld_symbols.h"

namespace {

// Paints the items of the section, turned by rad about the request's reference point (the
// dimension lines stand unturned: they are drawn in an unturned drawing only).
void Paint_Section_Items(const SECTION_DRAWING& r, std::vector<SECTION_ITEM> items, double rad) {
    const double X = r.x, Y = r.y;
    const int pattern = r.fill_pen == 0 ? 0 : FILL_PATTERN_34;
    // The list is a copy, so turning its points in place leaves the caller's items unturned for
    // the centroid marks. Every item is turned before the first is painted, because an outline
    // reads its neighbour, the inner outline, while it is being drawn.
    for (SECTION_ITEM& it : items)
        if (it.role != SECTION_ITEM_DIMENSION)
            Rotate_Print_Points(it.x.data(), it.y.data(), static_cast<int>(it.x.size()), X, Y, rad);
    for (std::size_t k = 0; k < items.size(); ++k) {
        SECTION_ITEM& it = items[k];
        const int n = static_cast<int>(it.x.size());
        switch (it.role) {
            case SECTION_ITEM_CIRCLE:
                Draw_Print_Circle(it.x[0], it.y[0], it.size, r.fill_pen, pattern, r.width, r.outline_pen);
                break;
            case SECTION_ITEM_HOLE:
                // The hole is not cut out but laid as a white disc over the circle painted before
                // it, so the circle's item has to stand earlier in the list.
                if (2 * it.size > 0.001)
                    Draw_Print_Circle(it.x[0], it.y[0], it.size, PEN_WHITE, 64, r.width, r.outline_pen);
                break;
            case SECTION_ITEM_OUTLINE: {
                // An inner wall is recognised only in the item directly after its outer outline;
                // any item placed between the two would leave the hollow filled.
                const SECTION_ITEM* inner =
                    k + 1 < items.size() && items[k + 1].role == SECTION_ITEM_INNER_OUTLINE ? &items[k + 1] : nullptr;
                if (!inner) {
                    Draw_Print_Polygon(n, it.x.data(), it.y.data(), r.fill_pen, pattern, r.width, r.outline_pen);
                    break;
                }
                // One fill polygon with a slit from the outer to the inner wall.
                std::vector<double> fx, fy;
                Slit_Polygon(it.x, it.y, inner->x, inner->y, &fx, &fy);
                // Fill and outline are separate calls here: the slit polygon is painted without an
                // edge (-1, -1), since an edge would trace the slit as well. The outer wall is
                // then stroked alone, and the inner wall is stroked by its own item in the next
                // pass of the loop if its shape flag is set.
                Draw_Print_Polygon(static_cast<int>(fx.size()), fx.data(), fy.data(), r.fill_pen, pattern, -1, -1);
                Draw_Print_Polygon(n, it.x.data(), it.y.data(), -1, -1, r.width, r.outline_pen);
                break;
            }
            case SECTION_ITEM_INNER_OUTLINE:
                if (it.shape && n >= 3) Draw_Print_Polygon(n, it.x.data(), it.y.data(), -1, -1, r.width, r.outline_pen);
                break;
            case SECTION_ITEM_LABEL:
                // Only the first label of a run selects the pen; a label directly after another
                // one relies on that choice still being in force.
                if (k == 0 || items[k - 1].role != SECTION_ITEM_LABEL) Select_Print_Pen(r.outline_pen);
                // The centre is formed from the x of points 0 and 1 and the y of points 2 and 3,
                // so a label item needs at least four points.
                Draw_OLI_Centred_Text((it.x[0] + it.x[1]) / 2, (it.y[2] + it.y[3]) / 2, it.text);
                break;
            case SECTION_ITEM_WELD_SEAM:
                Draw_Print_Line(it.x[0], it.y[0], it.x[1], it.y[1], r.outline_pen, r.width);
                break;
            case SECTION_ITEM_WELD_TRIANGLE:
            case SECTION_ITEM_WEB_PLATE_WELD:
                // Turning the points moved only the position of the triangle. Its direction is an
                // angle kept in the item, so the turn has to be added here.
                Draw_Print_Weld_Triangle(it.x[0], it.y[0], it.size, rad + it.direction, it.opening, PEN_GREY, 1,
                                         r.outline_pen);
                break;
            case SECTION_ITEM_CORNER_WELD:
                Draw_Print_Corner_Weld(it.shape, PEN_GREY, r.outline_pen, it.x[0], it.y[0], it.size, it.size_y, rad);
                break;
            case SECTION_ITEM_STIFFENER:
                if (r.fill_pen >= 0)
                    Draw_Print_Polygon(n, it.x.data(), it.y.data(), PEN_PALE_GREY, FILL_PATTERN_34, -1, -1);
                Draw_Print_Polygon(n, it.x.data(), it.y.data(), -1, -1, 1, PEN_GREY);
                // Two edges, points 3 to 4 and 1 to 2, are traced again in black over the grey
                // outline; this depends on the order of the stiffener's points.
                Draw_Print_Line(it.x[3], it.y[3], it.x[4], it.y[4], PEN_BLACK, r.width);
                Draw_Print_Line(it.x[1], it.y[1], it.x[2], it.y[2], PEN_BLACK, r.width);
                break;
            case SECTION_ITEM_WEB_PLATE:
                if (r.fill_pen >= 0)
                    Draw_Print_Polygon(4, it.x.data(), it.y.data(), PEN_LIGHT_GREY, FILL_PATTERN_34, -1, -1);
                Draw_Print_Polygon(4, it.x.data(), it.y.data(), -1, -1, 1, PEN_GREY);
                Draw_Print_Line(it.x[0], it.y[0], it.x[1], it.y[1], PEN_BLACK, 1);
                break;
            case SECTION_ITEM_DIMENSION:
                Select_Print_Pen(PEN_BLACK);
                Draw_OLI_Dimension(it.x[0], it.y[0], it.x[1], it.y[1], 0.1, it.shape);
                break;
            default: break;
        }
    }
}

// The items' axes cross at the centroid: labelled (size 0.5) or not (size 1.0). The cross draws
// its second arrow a quarter turn on from its first, so a mirrored one starts from its second axis.
void Draw_Axes_Cross(const SECTION_ITEM& it, bool labelled) {
    const char* first = labelled ? it.text : "";
    const char* second = labelled ? it.text_2 : "";
    const double size = labelled ? 0.5 : 1.0;
    // Otherwise the cross starts at direction + opening, from where its own quarter turn leads to
    // the item's first axis. The two texts change places so that each stays with its axis.
    if (it.opening > 0) Draw_OLI_Axes_Cross(it.x[0], it.y[0], first, second, size, it.direction);
    else Draw_OLI_Axes_Cross(it.x[0], it.y[0], second, first, size, it.direction + it.opening);
}

// Centroid S, its axes cross and shear centre M (the items' marks, M where it lies off S) of an
// unturned section, from the family's reference point.
void Draw_Centroid_Marks(const SECTION_DRAWING& r, int axes_mode, double scale,
                         const std::vector<SECTION_ITEM>& items) {
    const STEEL_PROFILE& p = *r.profile;
    SECTION_PLACE place;
    Place_Section(&p, r.mirror_y, r.mirror_x, &place);
    // Three offsets add up: the reference point in the block, from there the origin that y_s and
    // z_s count from, and from there the centroid. Place_Section has already applied the mirror
    // flags, so no sign changes here.
    const double Sx = r.x + place.axes_x + place.S_x;
    const double Sy = r.y + place.axes_y + place.S_y;
    // The scale turns paper lengths into model units: at 20 mm per cm the dot has a radius of 2
    // mm, and its letter starts 3 mm to the right of the centre.
    const double d = 0.1 * scale;
    Select_Print_Pen(PEN_GREEN);
    if (axes_mode == 1 || axes_mode == 2) {
        for (const SECTION_ITEM& it : items)
            if (it.role == SECTION_ITEM_AXES) Draw_Axes_Cross(it, axes_mode == 1);
    } else if (axes_mode == 3) {
        Fill_OLI_Circle(Sx, Sy, d);
    }
    auto dot = [&](double x, double y, const char* text) {
        Set_OLI_Fill_Pattern(64);
        Select_Print_Pen(PEN_GREEN);
        Fill_OLI_Circle(x, y, d);
        Draw_OLI_Arc(x, y, d, 0, 360);
        Draw_OLI_Upright_Text_Format(x + 0.15 * scale, y, OLI_TEXT_MIDDLE, OLI_TEXT_LEFT, "%s", text);
    };
    dot(Sx, Sy, "S");
    for (const SECTION_ITEM& it : items)
        if (it.role == SECTION_ITEM_SHEAR_CENTRE) dot(it.x[1], it.y[1], "M");
}

}  // namespace

void Clear_Section_Drawing(SECTION_DRAWING* r) {
    if (r) *r = SECTION_DRAWING{};
}

double Draw_Print_Profile_Section(SECTION_DRAWING* r, FILE* oli, unsigned flags, int axes_mode, int with_dimensions) {
    if (!r) return 0.0;
    if (!r->profile) return r->scale;
    const STEEL_PROFILE& p = *r->profile;
    if (p.type < PROFILE_FLACHSTAHL || p.type >= PROFILE_TYPE_COUNT) return r->scale;
    // Margins in cm on paper. With dimension lines the section has 15.2 - 1.2 = 14.0 cm of width
    // left, and its height loses 0.6 more besides the 0.8; a flat bar does not lose the 0.6 and
    // keeps a top margin of 0.4.
    const double m1 = with_dimensions ? 1.0 : 0.4, m2 = with_dimensions ? 1.2 : 0.0;
    const double mt = p.type == PROFILE_FLACHSTAHL ? 0.4 : m1;
    const double md = (with_dimensions && p.type != PROFILE_FLACHSTAHL) ? 0.6 : 0.0;
    double rad = r->angle * (std::numbers::pi / 180.0);

    SECTION_DRAWING q = *r;  // the reference point of an own block replaces the request's
    double scale = r->scale;
    // The negated comparison also sends a scale that is not a number to an own block.
    const bool own = !(r->scale >= 1e-8);
    if (own) {
        if (!oli) return r->scale;
        SECTION_PLACE place;
        Place_Section(&p, r->mirror_y, r->mirror_x, &place);
        const double W = place.width, H = place.height;
        if (!(W >= 1) || !(H >= 1)) return r->scale;
        const double s = Choose_Drawing_Scale(W, H, 15.2 - m2, Get_Section_Drawing_Height() - 0.8 - md, 1);
        // s is paper length per model unit and scale its inverse: s = 0.05 gives 20. Dividing a
        // margin by s brings it into model units, so 0.4 cm becomes 8 mm in the window below. As y
        // runs down the page, H + 0.4 / s is the lower edge.
        scale = 1 / s;
        Write_OLI_ShowGrafic_Head(oli, -m1 / s, H + 0.4 / s, W + m1 / s, -mt / s, s, s, rad, nullptr);
        Set_OLI_Colour_Output(1);
        Print_to_File(Get_OLI_Grafic_State()->block_file, " 8 %d\n", 6);
        Print_to_File(Get_OLI_Grafic_State()->block_file, " 7 %d\n", 9);
        Print_to_File(Get_OLI_Grafic_State()->block_file, " 4 %d\n", 1);
        Print_to_File(Get_OLI_Grafic_State()->block_file, " 38 %d %s %d\n", 0, " ", 0);
        Set_OLI_Dimension_Style(8);
        Select_Print_Pen(PEN_BLACK);
        q.x = place.ref_x, q.y = place.ref_y;
        q.angle = 0.0;  // the block carries the rotation
        rad = 0.0;
    } else if (std::fabs(rad) > 0.001) {
        axes_mode = 0;  // marks and dimension lines only in an unturned drawing
        with_dimensions = 0;
    }

    SECTION_ITEMS_REQUEST what;
    what.profile = &p, what.x = q.x, what.y = q.y, what.mirror_y = q.mirror_y, what.mirror_x = q.mirror_x;
    what.flags = flags;
    what.web_plate_sides = q.web_plate_sides, what.web_plate = q.web_plate, what.web_plate_weld = q.web_plate_weld;
    what.web_plate_weld_a = q.web_plate_weld_a;
    what.stiffeners = q.stiffeners, what.stiffener = q.stiffener, what.stiffener_snipe = q.stiffener_snipe;
    what.stiffener_from_top = q.stiffener_from_top;
    SECTION_MEDIUM print;  // lengths as given, the print's rules
    print.with_dimensions = with_dimensions, print.scale = scale, print.m3 = with_dimensions ? 0.6 : 0.0;
    print.md = md, print.axes_mode = axes_mode;
    print.centre_marks = axes_mode > 0;
    print.axes_cross = axes_mode == 1 || axes_mode == 2;

    // The graphic state is put back only after the marks are drawn, so the items and the centroid
    // marks both have to stay between saving and restoring.
    Save_OLI_Grafic_State();
    const std::vector<SECTION_ITEM> items = Build_Section_Items(what, print);
    Paint_Section_Items(q, items, rad);
    if (axes_mode > 0) Draw_Centroid_Marks(q, axes_mode, scale, items);
    Restore_OLI_Grafic_State();
    if (own) {
        Print_to_File(Get_OLI_Grafic_State()->block_file, " -1\n");
        OLI_setYPositionCM(oli, 1, -0.5f);
    }
    // An own block returns the scale chosen for it, for example 20 for s = 0.05; the exits above
    // return the request's value, or 0 without a request.
    return scale;
}
