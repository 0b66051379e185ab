// Concrete and reinforcing-steel grade records of DIN 1045 (7.88) and DIN 1045-1.
#include "material/rcgrades.h"
#include "base/precondition.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/rounding.h"

namespace {

// One line of the grade table. Strains are negative, f_ck is in kN/m2 (12000 for C12/15), and an
// empty lc_name marks a grade without a lightweight name.
struct Row {
    const char* name;
    const char* lc_name;
    double f_ck, eps_c1, eps_c1u, eps_c2, eps_c2u, n;
};

// Rows must stay in ascending order of f_ck, because the strain interpolation takes the first row
// that reaches the value and the row before it. The position is also the index given to
// Init_Concrete_Grade.
const Row kRows[RC_CONCRETE_GRADES] = {
    {"C12/15", "LC12/13", 12000, -0.0018, -0.0035, -0.002, -0.0035, 2.0},
    {"C16/20", "LC16/18", 16000, -0.0019, -0.0035, -0.002, -0.0035, 2.0},
    {"C20/25", "LC20/22", 20000, -0.0021, -0.0035, -0.002, -0.0035, 2.0},
    {"C25/30", "LC25/28", 25000, -0.0022, -0.0035, -0.002, -0.0035, 2.0},
    {"C30/37", "LC30/33", 30000, -0.0023, -0.0035, -0.002, -0.0035, 2.0},
    {"C35/45", "LC35/38", 35000, -0.0024, -0.0035, -0.002, -0.0035, 2.0},
    {"C40/50", "LC40/44", 40000, -0.0025, -0.0035, -0.002, -0.0035, 2.0},
    {"C45/55", "LC45/50", 45000, -0.00255, -0.0035, -0.002, -0.0035, 2.0},
    {"C50/60", "LC50/55", 50000, -0.0026, -0.0035, -0.002, -0.0035, 2.0},
    {"C55/67", "LC55/60", 55000, -0.00265, -0.0034, -0.00203, -0.0031, 2.0},
    {"C60/75", "LC60/66", 60000, -0.0027, -0.0033, -0.00206, -0.0027, 1.9},
    {"C70/85", "", 70000, -0.0028, -0.0032, -0.0021, -0.0025, 1.8},
    {"C80/95", "", 80000, -0.0029, -0.0031, -0.00214, -0.0024, 1.7},
    {"C90/105", "", 90000, -0.00295, -0.003, -0.00217, -0.0023, 1.6},
    {"C100/115", "", 100000, -0.003, -0.003, -0.0022, -0.0022, 1.55},
};

// The position is the grade index; Init_Free_Old_Concrete_Grade relies on B25 standing at 1.
const OLD_CONCRETE_GRADE kOld[5] = {
    {"B15", 15000, 10500, 250, 350, 1200, 1400, 700, 26000000},
    {"B25", 25000, 17500, 350, 500, 1800, 1800, 900, 30000000},
    {"B35", 35000, 23000, 400, 600, 2400, 2200, 1100, 34000000},
    {"B45", 45000, 27000, 500, 700, 2700, 2600, 1300, 37000000},
    {"B55", 55000, 30000, 550, 800, 3000, 3000, 1500, 39000000},
};

const OLD_REBAR_GRADE kOldSteel[3] = {
    {"BSt 220/340", 220000, 0.005, 1.01, 2.1e8},
    {"BSt 420 S", 420000, 0.005, 1.3, 2.1e8},
    {"BSt 500 S", 500000, 0.005, 1.4, 2.1e8},
};
// Runs parallel to kOldSteel, so a change in the order there has to be made here too.
const double kOldTensile[3] = {340000, 420000, 500000};

const char* const kNotStandard = " (nicht mehr genormt!)";

int Set_Name(char* dst, const char* format, const char* text) {
    // snprintf returns the length the full text would have had, so a cut name is reported with the
    // length actually stored.
    const int n = std::snprintf(dst, RC_GRADE_NAME_SIZE, format, text);
    return n < RC_GRADE_NAME_SIZE ? n : RC_GRADE_NAME_SIZE - 1;
}

}  // namespace

// f_ck comes in kN/m2 and the root is taken in N/mm2: 20000 gives the cube root of 28 times
// 9500000, about 28.8 million kN/m2.
double Calc_Concrete_E_c0m(double f_ck) { return 9500000.0 * std::cbrt(f_ck / 1000.0 + 8.0); }

double Calc_Concrete_E_Modulus(double f_ck) {
    // The factor is 0.864 for f_ck 20000 and reaches 1 at 80000; from there on the cap makes both
    // moduli equal.
    return Calc_Concrete_E_c0m(f_ck) * std::fmin(1.0, 0.8 + (f_ck / 1000.0 + 8.0) / 440.0);
}

// Gives 1 at a density of 2200, so normal concrete is not reduced; 1600 gives about 0.836.
double Get_Lightweight_Eta1(double rho) { return 0.4 + 0.6 * rho / 2200.0; }

namespace {
double Tensile_N_mm2(double f_ck) {
    // Rounding before the comparison keeps a value a fraction below 55000 from falling into the
    // wrong formula. 30000 gives 2.896, rounded to 2.9 N/mm2; 60000 takes the logarithm and gives
    // 4.4.
    const double f = Round_to_Decimals(f_ck, 0) < 55000.0 ? 0.30 * std::pow(f_ck / 1000.0, 2.0 / 3.0)
                                                          : 2.12 * std::log(1.0 + (f_ck / 1000.0 + 8.0) / 10.0);
    return Round_to_Decimals(f, 1);
}
}  // namespace

double Calc_Concrete_fctm(double f_ck, double rho) { return Tensile_N_mm2(f_ck) * Get_Lightweight_Eta1(rho) * 1000.0; }
// The factor 700 is 0.7 for the lower value times 1000 for kN/m2: f_ck 30000 at density 2200 gives
// 2030, against 2900 from Calc_Concrete_fctm.
double Calc_Concrete_fctk005(double f_ck, double rho) {
    return Tensile_N_mm2(f_ck) * Get_Lightweight_Eta1(rho) * 700.0;
}

double Calc_Strength_Development(double t, int cement_class) {
    if (t <= 1.0) return 1.0;
    const double s = cement_class == 1 ? 0.38 : cement_class == 2 ? 0.25 : cement_class == 3 ? 0.20 : 0.21;
    // The exponent is 0 at t = 28, so the result is 1 there and grows beyond it later. Class 2 at
    // t = 7 gives exp(-0.25), about 0.78.
    return std::exp(s * (1.0 - std::sqrt(28.0 / t)));
}

double Get_Concrete_Gamma_c(double f_ck, int type) {
    const double g = type == 1 ? 1.3 : type == 4 ? 1.0 : 1.5;
    // The increase begins above f_ck 50000, where the bracket falls below 1. For 60000 it is 0.98,
    // which raises 1.5 to about 1.53.
    return g * std::fmax(1.0, 1.0 / (1.1 - f_ck * 0.000002));
}

double Get_Rebar_Gamma_s(int type) { return type == 1 ? 1.0 : 1.15; }

double Calc_Strain_from_Stress(double x, double y, double z) { return std::fabs(z) < 0.00001 ? 0.0 : -x * y / z; }

void Interpolate_Concrete_Peak_Strains(double* eps_c1, double* eps_c1u, double f_ck) {
    // The values of the first row, kept for any f_ck up to 12000.
    double e = -0.0018, u = -0.0035;
    if (f_ck > 100000.0) {
        e = u = -0.003;
    } else if (f_ck > 12000.0) {
        for (int i = 1; i < RC_CONCRETE_GRADES; ++i) {
            if (f_ck <= kRows[i].f_ck) {
                const Row& a = kRows[i - 1];
                const Row& b = kRows[i];
                // Share of the way between the two rows: 22500 lies halfway between 20000 and
                // 25000, so eps_c1 becomes -0.00215.
                const double t = (f_ck - a.f_ck) / (b.f_ck - a.f_ck);
                e = a.eps_c1 + t * (b.eps_c1 - a.eps_c1);
                u = a.eps_c1u + t * (b.eps_c1u - a.eps_c1u);
                break;
            }
        }
    }
    if (eps_c1 != nullptr) *eps_c1 = e;
    if (eps_c1u != nullptr) *eps_c1u = u;
}

void Init_Concrete_Grade(CONCRETE_GRADE* g, int index, int lightweight, double rho) {
    if (!KB_PRECONDITION_HELD(g != nullptr)) return;
    g->lightweight = lightweight ? 1 : 0;
    g->rho = lightweight ? rho : 2200.0;
    // An index outside the table leaves the record with only lightweight and rho set; the other
    // fields keep what they held.
    if (index < 0 || index >= RC_CONCRETE_GRADES) return;
    const Row& r = kRows[index];
    // The grades from C70/85 up have no lightweight name and keep the normal one even when
    // lightweight is set.
    Set_Name(g->name, "%s", lightweight && r.lc_name[0] ? r.lc_name : r.name);
    g->alpha = lightweight ? 0.8 : 0.85;
    g->f_ck = r.f_ck;
    g->eps_c2 = r.eps_c2;
    g->eps_c2u = r.eps_c2u;
    g->n = r.n;
    g->flag = 1;
    g->eps_c1 = r.eps_c1;
    g->eps_c1u = r.eps_c1u;
    // Kept in a variable because the lightweight branch needs the value without the reduction
    // applied to E_cm.
    const double E0 = Calc_Concrete_E_c0m(g->f_ck);
    g->E_cm = E0 * std::fmin(1.0, 0.8 + (g->f_ck / 1000.0 + 8.0) / 440.0);
    if (lightweight) {
        // Replaces both table strains by one calculated value: f_ck 20000 gives -33600 / 28.8
        // million, about -0.00117.
        g->eps_c1 = g->eps_c1u = std::fabs(E0) < 0.00001 ? 0.0 : -1.2 * (g->f_ck + 8000.0) / E0;
        // Density enters squared, so 1600 leaves about 53 percent of the modulus.
        g->E_cm *= (g->rho / 2200.0) * (g->rho / 2200.0);
    }
}

void Copy_Concrete_Grade(CONCRETE_GRADE* d, const CONCRETE_GRADE* s) {
    if (d == nullptr || s == nullptr) return;
    *d = *s;
    // Ends the copied name even when the source had no terminator.
    d->name[RC_GRADE_NAME_SIZE - 1] = '\0';
}

int Init_Old_Grade_as_Concrete_Grade(CONCRETE_GRADE* g, int old) {
    if (!KB_PRECONDITION_HELD(g != nullptr)) return 0;
    old = old < 0 ? 0 : (old > 4 ? 4 : old);
    char format[40];
    // Builds a format for Set_Name: the doubled percent sign leaves one %s for the grade name,
    // followed by the notice. The notice must therefore contain no percent sign.
    std::snprintf(format, sizeof format, "%%s%s", kNotStandard);
    const int len = Set_Name(g->name, format, kOld[old].name);
    // B25 gives 25000 * 0.78125 = 19531.25, which lies between table rows, so the peak strains are
    // interpolated. B15 gives 11718.75 and gets those of the first row.
    g->f_ck = kOld[old].beta_WN * 0.78125;
    g->alpha = 0.85;
    Interpolate_Concrete_Peak_Strains(&g->eps_c1, &g->eps_c1u, g->f_ck);
    g->lightweight = 0;
    g->flag = 1;
    g->eps_c2 = -0.002;
    g->eps_c2u = -0.0035;
    g->n = 2.0;
    g->rho = 2200.0;
    g->E_cm = kOld[old].E_b;
    return len;
}

int Init_Old_Concrete_Grade(OLD_CONCRETE_GRADE* g, int index) {
    if (index < 0) index = 0;
    if (index >= 5) index = 4;
    if (g != nullptr) *g = kOld[index];
    // The result is the clamped index plus 5, so 5 to 9; an index of 7 stores B55 and returns 9.
    return index + 5;
}

int Init_Free_Old_Concrete_Grade(OLD_CONCRETE_GRADE* g) {
    // Console text is UTF-8 (the source literal as it stands).
    std::printf("Freie Betondef. für %s nicht möglich!\nIntialiesierung mit %s.\n", "DIN 1045 (7.88)", "B25");
    // Must stay the grade named in the message above, which is printed even when g is NULL.
    if (g != nullptr) *g = kOld[1];
    return 1;
}

void Init_Old_Rebar_Grade(OLD_REBAR_GRADE* g, int index) {
    if (!KB_PRECONDITION_HELD(g != nullptr)) return;
    if (index < 0) index = 0;
    if (index >= 3) index = 2;
    *g = kOldSteel[index];
}

int Init_Free_Old_Rebar_Grade(OLD_REBAR_GRADE* g) {
    std::printf("Freie Stahldef. für %s nicht möglich!\nIntialiesierung mit %s.\n", "DIN 1045 (7.88)", "BSt 500 S");
    if (g != nullptr) *g = kOldSteel[2];
    return 1;
}

int Old_Concrete_Grade_Hook() { return 1; }
int Old_Rebar_Grade_Hook() { return 1; }

void Init_Rebar_Grade(REBAR_GRADE* g, int index) {
    // Any index but 0 and 1 leaves the record untouched, with no default grade set.
    if (g == nullptr || (index != 0 && index != 1)) return;
    Set_Name(g->name, "%s", index == 0 ? "BSt 500 (A)" : "BSt 500 (B)");
    g->f_yk = 500000.0;
    g->f_tk = 1.05 * g->f_yk;
    g->eps_uk = 0.025;
    g->E_s = 2e8;
}

void Init_EN_Rebar_Grade(REBAR_GRADE* g, int index) {
    if (g == nullptr || (index != 0 && index != 1)) return;
    // Has to run first because it also writes a name, which the next line replaces; the material
    // values are shared by both name forms.
    Init_Rebar_Grade(g, index);
    Set_Name(g->name, "%s", index == 0 ? "B500A" : "B500B");
}

int Init_Old_Rebar_as_Rebar_Grade(REBAR_GRADE* g, int index) {
    if (!KB_PRECONDITION_HELD(g != nullptr)) return 0;
    if (index < 0) index = 0;
    if (index > 2) index = 2;
    char format[40];
    std::snprintf(format, sizeof format, "%%s%s", kNotStandard);
    const int len = Set_Name(g->name, format, kOldSteel[index].name);
    g->f_yk = kOldSteel[index].beta_S;
    // Tensile strength comes from the separate table at the same index: 340000, 420000 or 500000.
    g->f_tk = kOldTensile[index];
    g->eps_uk = 0.005;
    g->E_s = 2.1e8;
    return len;
}
