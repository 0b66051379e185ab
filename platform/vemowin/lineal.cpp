// Rulers around a screen drawing.
#include "platform/vemowin/lineal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/vemowin/graphics.h"
#include "platform/vemowin/pxrecord.h"

namespace {

struct Lineal_Setting {
  int sides = 15;
  int band_colour = 7, mark_colour = 0, subdivisions = 4;
  int band_width = 17;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  LINEAL_TRANSFORM x_of_y = nullptr, y_of_z = nullptr, y_of_x = nullptr, z_of_y = nullptr;
};

Lineal_Setting& L() {
  static Lineal_Setting s;
  return s;
}

// A step of 1, 2 or 5 times a power of ten that gives labels at least min_step apart.
double Nice_Step(double min_step) {
  if (!(min_step > 0) || !std::isfinite(min_step)) return 0;
  const double p = std::pow(10.0, std::floor(std::log10(min_step)));
  for (double f : {1.0, 2.0, 5.0, 10.0})
    if (f * p >= min_step) return f * p;
  return 10 * p;
}

// One band along an axis: screen positions lo..hi of the axis, the band across from c0 to c1.
// to_screen / to_model map the model coordinate of the axis; horizontal: the band runs along x.
void Band(bool horizontal, int lo, int hi, int c0, int c1, LINEAL_TRANSFORM to_screen, LINEAL_TRANSFORM to_model) {
  const Lineal_Setting& s = L();
  pxFgc(s.band_colour);
  if (horizontal) pxRect(lo, std::min(c0, c1), hi, std::max(c0, c1));
  else pxRect(std::min(c0, c1), lo, std::max(c0, c1), hi);
  const double m_lo = to_model(lo), m_hi = to_model(hi);
  const double span = std::fabs(m_hi - m_lo);
  if (!(span > 0) || hi <= lo) return;
  // Labels about 60 pixels apart.
  const double step = Nice_Step(span * 60.0 / (hi - lo));
  if (!(step > 0)) return;
  const double sub = step / std::max(1, s.subdivisions);
  const double first = std::ceil(std::min(m_lo, m_hi) / sub) * sub;
  pxFgc(s.mark_colour);
  // Ticks run from the inner edge c1 towards the outer edge c0.
  const int depth = std::abs(c1 - c0), dir = c0 < c1 ? -1 : 1, outer = std::min(c0, c1);
  for (int k = 0; k < 10000; ++k) {
    const double m = first + k * sub;
    if (m > std::max(m_lo, m_hi) + 1e-9 * span) break;
    const int p = static_cast<int>(std::lround(to_screen(m)));
    if (p < lo || p > hi) continue;
    const bool major = std::fabs(m / step - std::round(m / step)) < 1e-6;
    const int len = major ? depth / 2 : depth / 4;
    if (horizontal) pxLine(p, c1, p, c1 + dir * len);
    else pxLine(c1, p, c1 + dir * len, p);
    if (major) {
      char text[32];
      std::snprintf(text, sizeof text, "%g", std::fabs(m) < 1e-9 * span ? 0.0 : m);
      if (horizontal) pxText(p + 2, outer + depth / 2, text, -1);
      else pxText(outer + 1, p - 2, text, -1);
    }
  }
}

}  // namespace

void Set_Lineal_Type(int sides) {
  KTW_PX_RECORD_SCOPE rec("Set_Lineal_Type", {sides});
  L().sides = sides;
}

void Set_Lineal_Color(int band_colour, int mark_colour, int subdivisions) {
  KTW_PX_RECORD_SCOPE rec("Set_Lineal_Color", {band_colour, mark_colour, subdivisions});
  L().band_colour = band_colour;
  L().mark_colour = mark_colour;
  L().subdivisions = std::max(1, subdivisions);
}

void Set_Lineal_Viewport(int band_width, int x0, int y0, int x1, int y1) {
  KTW_PX_RECORD_SCOPE rec("Set_Lineal_Viewport", {band_width, x0, y0, x1, y1});
  Lineal_Setting& s = L();
  s.band_width = std::max(4, band_width);
  s.x0 = std::min(x0, x1);
  s.x1 = std::max(x0, x1);
  s.y0 = std::min(y0, y1);
  s.y1 = std::max(y0, y1);
}

void Set_Lineal_Transform(LINEAL_TRANSFORM x_of_y, LINEAL_TRANSFORM y_of_z, LINEAL_TRANSFORM y_of_x,
                          LINEAL_TRANSFORM z_of_y) {
  KTW_PX_RECORD_SCOPE rec("Set_Lineal_Transform", {});
  Lineal_Setting& s = L();
  s.x_of_y = x_of_y;
  s.y_of_z = y_of_z;
  s.y_of_x = y_of_x;
  s.z_of_y = z_of_y;
}

void Draw_Lineal() {
  KTW_PX_RECORD_SCOPE rec("Draw_Lineal", {});
  const Lineal_Setting& s = L();
  if (!s.x_of_y || !s.y_of_z || !s.y_of_x || !s.z_of_y || s.x1 <= s.x0 || s.y1 <= s.y0) return;
  int old_colour = 0;
  pxQFgc(&old_colour);
  const int w = s.band_width;
  if (s.sides & 1) Band(true, s.x0, s.x1, s.y0 - w, s.y0, s.x_of_y, s.y_of_x);
  if (s.sides & 2) Band(true, s.x0, s.x1, s.y1 + w, s.y1, s.x_of_y, s.y_of_x);
  if (s.sides & 4) Band(false, s.y0, s.y1, s.x0 - w, s.x0, s.y_of_z, s.z_of_y);
  if (s.sides & 8) Band(false, s.y0, s.y1, s.x1 + w, s.x1, s.y_of_z, s.z_of_y);
  pxFgc(old_colour);
}
