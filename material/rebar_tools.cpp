// Bar tools of reinforced-concrete input.
#include "material/rebar_tools.h"

#include <cmath>

#include "base/rounding.h"

namespace {

constexpr double kPi = 3.141592653589793;
const double kDiameters[REBAR_DIAMETERS] = {0.006, 0.008, 0.010, 0.012, 0.014, 0.016, 0.020, 0.025, 0.028, 0.032};

// Six decimals of a m² are steps of 0.01 cm².
double Round6(double x) { return Round_to_Decimals(x, 6); }
double Bar(double d) { return kPi / 4.0 * d * d; }

// A count from a quotient; 0 for a quotient that is no finite number.
int Count(double q) { return std::isfinite(q) && std::fabs(q) < 2e9 ? static_cast<int>(q) : 0; }

}  // namespace

double Get_Smaller_Bar_Diameter(double d) {
    if (d > 0.032) return 0.032;
    if (d <= 0.006) return -1.0;
    double best = -1.0;
    // The table ascends, so the last hit is the largest. The 1e-9 margin keeps a diameter equal to
    // d up to floating-point noise from counting as smaller: 0.020 gives 0.016.
    for (double v : kDiameters)
        if (v < d - 1e-9) best = v;
    return best;
}

double Get_Bar_Axis_Distance(double cover, double stirrup, unsigned count, double d) {
    // With two or more bars the distance is a full d, the common centre of two bars lying against
    // each other one above the other.
    return count < 2 ? cover + stirrup + d / 2.0 : cover + stirrup + d;
}

int Get_Bar_Count_for_Area(double A, double d) { return Bar(d) > 0.0 ? Count(std::ceil(A / Bar(d))) : 0; }

int Get_Bundle_Count_for_Area(double A, double d, int n, double A0) {
    const double a = std::abs(n) * Bar(d);
    // A0 is area already present and comes off first: A 0.0010, A0 0.0004, pairs of 16 mm
    // (0.000402) give 1.49, so 2 bundles.
    return a > 0.0 ? Count(std::ceil((A - A0) / a)) : 0;
}

double Get_Area_per_Spacing(double s, double d) { return std::fabs(s) < 1e-8 ? 0.0 : Round6(Bar(d) / s); }

double Get_Area_per_Spacing_Rounded(double s, double d) {
    if (std::fabs(s) < 1e-8) return 0.0;
    const double q = 100.0 * Bar(d) / s;
    const double f = std::floor(q);
    return (q - f > 0.4999 ? f + 0.5 : f) * 0.01;
}

double Get_Bars_Area(int n, double d) { return Round6(n * Bar(d)); }

double Get_Bundles_Area(int n, int k, double d) {
    if (n < 0 || k < 0) return 0.0;
    // Diameter of the single bar with the area of k bars, so two bundles of 3 count as 6 bars.
    const double e = std::sqrt(static_cast<double>(k)) * d;
    return n * kPi / 4.0 * e * e;
}

int Find_Bar_Diameter_for_Area(double A, int n, int m) {
    for (int i = 0; i < REBAR_DIAMETERS; ++i)
        if (Round6(Round6(n * Bar(kDiameters[i])) * m - A) >= 0.0) return i;
    return -1;
}

int Find_Bar_Count_and_Diameter(double A, int n, int first, int last, int m, int* n_out, int* i_out) {
    if (first < 0) first = 0;
    if (last >= REBAR_DIAMETERS) last = REBAR_DIAMETERS - 1;
    if (n_out != nullptr) *n_out = 0;
    if (i_out != nullptr) *i_out = -1;
    if (first > last) return 0;
    // The count is the outer loop, so the fewest bars win and, among those, the thinnest diameter.
    // With A and n both 0 the hit comes at count 0; i_out then tells it from a failed search.
    for (int count = n < 0 ? 0 : n; count <= REBAR_COUNT_LIMIT; ++count)
        for (int i = first; i <= last; ++i)
            if (A <= m * Round6(count * Bar(kDiameters[i]))) {
                if (n_out != nullptr) *n_out = count;
                if (i_out != nullptr) *i_out = i;
                return count;
            }
    return 0;
}

int Get_Bar_Count_for_Length(double L, double s) {
    if (!(s > 0.0)) return 2;
    const int n = Count(L / s + 1.0);
    return n > 2 ? n : 2;
}

int Get_Bar_Count_in_Width(double b, double e, double s, double d) {
    const double w = b - 2.0 * e - d;
    if (d + s > w || d + s <= 0.0) return 0;
    return Count(w / (d + s));
}

double Get_Circle_Bar_Spacing(int n, double r) { return n <= 0 ? 1e100 : 2.0 * r * std::sin(kPi / n); }

double Get_Line_Bar_Spacing(int n, double L) { return n < 2 ? 1e100 : L / (n - 1); }

int Get_Circle_Bar_Count(double s, double r) {
    if (!(s > 0.0) || !(r > 0.0)) return 0;
    if (s > 2.0 * r) return 1;
    // Inverts the chord formula of Get_Circle_Bar_Spacing. Truncation keeps the real spacing at or
    // above s: s 0.1 and r 0.2 give 12.43, so 12 bars.
    return Count(kPi / std::asin(s / (2.0 * r)));
}
