// Reinforced-concrete material tables: grade rows and the law values of the four codes.
#include "material/stbmat.h"
#include "base/precondition.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "base/mem.h"
#include "platform/textbytes.h"
#include "platform/system/format.h"

namespace {

// Rows 5..29 of the concrete grades.
struct Concrete_Row {
    const char* name;
    const char* lc_name;
    // Stresses and moduli are in N/mm², strains in per mille with compression negative. tau is
    // filled only in the rows whose names start with Ö and is read by Get_Austrian_Shear_Stress.
    double f_ck, E, f_ctm, eps_c1, eps_c1u, eps_c2, eps_c2u, eps_c3, n, tau;
};

// Row r belongs to grade r + 5, so inserting a row shifts the grade numbers. f_ck ascends through
// the first 15 rows and starts again at 11.3 in row 15; Find_Concrete_Grade_Row relies on that
// order. Lightweight names end with row 10, which is the limit of grade 15 in the name functions.
const Concrete_Row kRows[25] = {
    {" C12/15", " LC12/13", 12, 21800, 1.6, -1.8, -3.5, -2, -3.5, -1.35, 2, 0},
    {" C16/20", " LC16/18", 16, 23400, 1.9, -1.9, -3.5, -2, -3.5, -1.35, 2, 0},
    {" C20/25", " LC20/22", 20, 24900, 2.2, -2.1, -3.5, -2, -3.5, -1.35, 2, 0},
    {" C25/30", " LC25/28", 25, 26700, 2.6, -2.2, -3.5, -2, -3.5, -1.35, 2, 0},
    {" C30/37", " LC30/33", 30, 28300, 2.9, -2.3, -3.5, -2, -3.5, -1.35, 2, 0},
    {" C35/45", " LC35/38", 35, 29900, 3.2, -2.4, -3.5, -2, -3.5, -1.35, 2, 0},
    {" C40/50", " LC40/44", 40, 31400, 3.5, -2.5, -3.5, -2, -3.5, -1.35, 2, 0},
    {" C45/55", " LC45/50", 45, 32800, 3.8, -2.55, -3.5, -2, -3.5, -1.35, 2, 0},
    {" C50/60", " LC50/55", 50, 34300, 4.1, -2.6, -3.5, -2, -3.5, -1.35, 2, 0},
    {" C55/67", " LC55/60", 55, 35700, 4.2, -2.65, -3.4, -2.03, -3.1, -1.35, 2, 0},
    {" C60/75", " LC60/66", 60, 37000, 4.4, -2.7, -3.3, -2.06, -2.7, -1.4, 1.9, 0},
    {" C70/85", "", 70, 39700, 4.6, -2.8, -3.2, -2.1, -2.5, -1.5, 1.8, 0},
    {" C80/95", "", 80, 42300, 4.8, -2.9, -3.1, -2.14, -2.4, -1.6, 1.7, 0},
    {" C90/105", "", 90, 43800, 5.0, -2.95, -3.0, -2.17, -2.3, -1.65, 1.6, 0},
    {" C100/115", "", 100, 45200, 5.2, -3.0, -3.0, -2.2, -2.2, -1.7, 1.55, 0},
    {" Ö-B15"_cp, "", 11.3, 26000, 1.6, -2, -3.5, -2, -3.5, -2, 2, 0.18},
    {" Ö-B20"_cp, "", 15.0, 27500, 1.9, -2, -3.5, -2, -3.5, -2, 2, 0.22},
    {" Ö-B25"_cp, "", 18.8, 29000, 2.2, -2, -3.5, -2, -3.5, -2, 2, 0.24},
    {" Ö-B30"_cp, "", 22.5, 30500, 2.6, -2, -3.5, -2, -3.5, -2, 2, 0.26},
    {" Ö-C30/37"_cp, "", 27.8, 32000, 2.9, -2, -3.5, -2, -3.5, -2, 2, 0.27},
    {" Ö-B40"_cp, "", 30.0, 32500, 3.0, -2, -3.5, -2, -3.5, -2, 2, 0.28},
    {" Ö-C35/45"_cp, "", 33.8, 34000, 3.3, -2, -3.5, -2, -3.5, -2, 2, 0.30},
    {" Ö-B50"_cp, "", 37.5, 35000, 3.5, -2, -3.5, -2, -3.5, -2, 2, 0.31},
    {" Ö-C45/55"_cp, "", 41.3, 36000, 3.8, -2, -3.5, -2, -3.5, -2, 2, 0.32},
    {" Ö-B60"_cp, "", 45.0, 37000, 4.1, -2, -3.5, -2, -3.5, -2, 2, 0.33},
};

struct Old_Row {
    const char* name;
    // beta_WN is the strength under the old code, f_ck the one handed out for the newer codes: B25
    // has 25 and 20.
    double beta_WN, f_ck, E_b, beta_R;
};

const Old_Row kOld[5] = {
    {" B15", 15, 12, 26000, 10.5}, {" B25", 25, 20, 30000, 17.5}, {" B35", 35, 28, 34000, 23},
    {" B45", 45, 33, 37000, 27},   {" B55", 55, 36, 39000, 30},
};

struct Steel_Row {
    const char* name;
    // ratio is tensile strength over yield strength, and eps_uk is in per mille. For B500B, 500
    // times 1.08 gives 540.
    double f_yk, ratio, eps_uk, E_s;
    int ductility_B;
};

const Steel_Row kSteel[13] = {
    {" BSt 220/340", 220, 1, 5, 210000, 0},
    {" BSt 420", 420, 1, 5, 210000, 0},
    {" BSt 500", 500, 1, 5, 210000, 0},
    {" B500A    ", 500, 1.05, 25, 200000, 0},
    {" B500B    ", 500, 1.08, 50, 200000, 1},
    {" ComBAR GFK", 580, 1.0, 6.1, 60000, 0},
    {" Gitterträger"_cp, 420, 1.0, 25, 200000, 0},
    {" B550A    ", 550, 1.05, 25, 200000, 0},
    {" B550B    ", 550, 1.08, 50, 200000, 1},
    {" B600A    ", 600, 1.05, 25, 200000, 0},
    {" B600B    ", 600, 1.08, 50, 200000, 1},
    {" Ö-BSt 550"_cp, 550, 1.0, 20, 200000, 0},
    {" Ö-BSt 600"_cp, 600, 1.0, 20, 200000, 0},
};

constexpr double kNormalDensity = 2200.0;

// The limit lies just above 2000, so a density of exactly 2000 still counts as lightweight. A
// density of 0 does too and turns Eta_E into 0.
bool Is_Lightweight(double rho) { return rho < 2001.0; }
// The modulus formulas multiply by this factor without asking Is_Lightweight, so normal-weight
// concrete has to come in with 2200 to stay unscaled. At 1600 the factor is 0.529, and Eta_1 is
// 0.836.
double Eta_E(double rho) { return (rho / kNormalDensity) * (rho / kNormalDensity); }
double Eta_1(double rho) { return 0.4 + 0.6 * rho / kNormalDensity; }
// f_cm of the common rule.
double Mean_Strength(double f_ck) { return f_ck < 12.0 ? f_ck : f_ck + 8.0; }
// A negative code number means code 4. The law functions normalise with this before they compare,
// and a second pass through a nested call changes nothing.
int Law(int law) { return law < 0 ? 4 : law; }

// Row of a table grade (5..29) or of a free grade's f_ck; null when none.
const Concrete_Row* Row_of(int grade, double f_ck) {
    if (grade >= 5 && grade <= 29) return &kRows[grade - 5];
    // A free grade borrows the row found for its f_ck, so its table values change in steps and are
    // not interpolated: f_ck 22 takes the row of 25. The old grades 0 to 4 end in null, and
    // callers then keep their defaults.
    if (grade >= RC_FREE_CONCRETE) {
        const int r = Find_Concrete_Grade_Row(f_ck);
        return r < RC_NO_GRADE_ROW ? &kRows[r] : nullptr;
    }
    return nullptr;
}

// Delta of the mean strength of lightweight EN concrete below f_ck 20 (5 at 12, 8 at 20).
double Lightweight_Delta(double f_ck) { return (f_ck - 12.0) * (0.03125 * (f_ck - 12.0) + 0.125) + 5.0; }

// The view points into the caller's text and is valid only as long as that text. Null counts as
// empty.
std::string_view Trimmed(const char* text) {
    std::string_view s = text ? text : "";
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// One buffer serves the concrete, lightweight and steel name functions. A returned pointer shows
// the newer text after the next such call, so copy a name before asking for another, and do not
// call from several threads at once.
char g_name[RC_NAME_SIZE + 8];
// formatNumber gets no buffer length, so this size has to stay the one the formatter defines.
// Being separate from g_name, it lets an exponent and a name be used side by side.
char g_exponent[FORMAT_NUMBER_BUFFER_SIZE];

const char* Static_Name(const char* text) {
    std::snprintf(g_name, sizeof g_name, "%s", text);
    return g_name;
}

}  // namespace

// ---- set records -------------------------------------------------------------------------------

void Zero_RC_Material_Set(RC_MATERIAL_SET* set) {
    if (!KB_PRECONDITION_HELD(set != nullptr)) return;
    // A shallow copy carries the counts and array pointers over the wipe; without it the arrays
    // would be lost to their owner. The memory behind block is kept as it is and not cleared.
    RC_MATERIAL_SET keep = *set;
    *set = RC_MATERIAL_SET{};
    set->concrete_count = keep.concrete_count;
    set->steel_count = keep.steel_count;
    set->concrete = keep.concrete;
    set->steel = keep.steel;
    set->block = keep.block;
    // The counts must match the allocated lengths, because the loops write that many entries. A
    // null array is skipped whatever its count says.
    for (int i = 0; set->concrete != nullptr && i < set->concrete_count; ++i) set->concrete[i] = RC_CONCRETE{};
    for (int i = 0; set->steel != nullptr && i < set->steel_count; ++i) set->steel[i] = RC_STEEL{};
}

// Meant for a set that owns nothing yet: the pointers are dropped without being freed, so a filled
// set needs Free_RC_Material_Arrays first. Counts and pointers are reset before the zeroing call,
// which would otherwise write through whatever they held.
void Clear_RC_Material_Set(RC_MATERIAL_SET* set) {
    if (!KB_PRECONDITION_HELD(set != nullptr)) return;
    set->concrete_count = set->steel_count = 0;
    set->concrete = nullptr;
    set->steel = nullptr;
    set->block = nullptr;
    Zero_RC_Material_Set(set);
}

void Free_RC_Material_Arrays(RC_MATERIAL_SET* set) {
    if (set == nullptr) return;
    Mem_Free("stbmat", __LINE__, "null", set->concrete);
    Mem_Free("stbmat", __LINE__, "null", set->steel);
    Mem_Free("stbmat", __LINE__, "null", set->block);
    // The null pointers make Zero_RC_Material_Set and Set_RC_Material_Values skip the arrays. The
    // counts keep their old values, so they alone do not show that entries exist.
    set->concrete = nullptr;
    set->steel = nullptr;
    set->block = nullptr;
}

void Copy_RC_Steel_Record(const RC_STEEL* s, RC_STEEL* d) {
    if (s == nullptr || d == nullptr) return;
    d->grade = s->grade;
    std::memcpy(d->name, s->name, RC_NAME_SIZE);
    // Ends the name even when the source fills all its bytes without a terminator.
    d->name[RC_NAME_SIZE - 1] = '\0';
    d->f_yk = s->f_yk;
    d->f_yk_calc = s->f_yk_calc;
    d->f_tk = s->f_tk;
    d->zero = s->zero;
    d->eps_su = s->eps_su;
    d->eps_ud = s->eps_ud;
    d->E_s = s->E_s;
    d->kept = s->kept;
    d->f_yd = s->f_yd;
    d->f_td = s->f_td;
}

void Copy_RC_Concrete_Record(const RC_CONCRETE* s, RC_CONCRETE* d) {
    if (s == nullptr || d == nullptr) return;
    *d = *s;
    d->name[RC_NAME_SIZE - 1] = '\0';
}

void Set_RC_Material_Values(RC_MATERIAL_SET* set, int kind, int index, double v1, double v2, double v3, double v4,
                            double v5, double v6, double v7) {
    if (!KB_PRECONDITION_HELD(set != nullptr)) return;
    // Concrete values go to entry 0 whatever index says; only steel uses index.
    if (kind == 0 && set->concrete != nullptr && set->concrete_count > 0) {
        RC_CONCRETE& c = set->concrete[0];
        c.f_ck = v1;
        // v2 is a strength already multiplied by alpha, so the factor is recovered as a quotient:
        // 17 over 20 gives 0.85. The test avoids dividing by a zero strength.
        c.alpha = v1 != 0.0 ? v2 / v1 : 0.0;
        c.eps_peak = v3;
        c.eps_cu = v4;
        c.n = v5;
        c.E = v6;
        c.f_ctm = v7;
        // These two would otherwise still belong to the previous strength.
        c.f_cd = 0.0;
        c.f_cm = 0.0;
    } else if (kind == 1 && set->steel != nullptr && index >= 0 && index < set->steel_count) {
        RC_STEEL& s = set->steel[index];
        s.f_yk = s.f_yk_calc = v1;
        s.f_tk = v2;
        s.eps_su = v4;
        s.E_s = v5;
        s.zero = 0.0;
        s.f_yd = s.f_td = 0.0;
    }
}

int Get_RC_Law_Code(const RC_MATERIAL_SET* set) {
    if (set == nullptr || set->code_flag == 0) return 0;
    // The order decides: either EN switch outranks the Austrian one, and neither counts while
    // code_flag is 0. The results 0, 1, 3 and 4 are the law numbers the functions below expect.
    if (set->en_switch != 0 || set->en_switch_2 != 0) return 4;
    return set->austrian_switch != 0 ? 3 : 1;
}

// ---- single values -----------------------------------------------------------------------------

namespace {
// Reduction of the partial factor for high-strength concrete (DIN 1045-1).
double High_Strength_q(double f_ck) { return f_ck < 50.0 ? 1.0 : 1.1 - f_ck / 500.0; }
}  // namespace

double Get_Plain_Concrete_Gamma(int situation, double f_ck, double gamma) {
    // High_Strength_q falls to 0 at f_ck 550, so this exit comes before the divisions.
    if (f_ck > 549.5) return gamma;
    const double q = High_Strength_q(f_ck);
    switch (situation) {
        // At f_ck 70 the reduction is 1.1 - 0.14 = 0.96, which raises 1.8 to 1.875. Situation 2
        // works from the given gamma and leaves the reduction out.
        case 0: return 1.8 / q;
        case 1: return 1.55 / q;
        case 2: return gamma * 1.2;
        default: return 1.0;
    }
}

double Get_Austrian_Shear_Stress(int grade, double f_ck) {
    if (grade >= 20 && grade <= 29) return kRows[grade - 5].tau;
    // Grades without a tabulated stress use the cube root: f_ck 27 gives 0.27.
    return 0.09 * std::cbrt(f_ck);
}

double Get_Concrete_Grade_Strength(int newer_code, int grade) {
    if (grade < 0) return 0.0;
    if (newer_code) {
        if (grade <= 4) return kOld[grade].f_ck;
        if (grade <= 29) return kRows[grade - 5].f_ck;
        return 0.0;
    }
    return grade <= 4 ? kOld[grade].beta_WN : 0.0;
}

int Find_Concrete_Grade_Row(double f_ck) {
    // An exact match is sought in all the listed rows first, so 11.3 finds row 15 and not the
    // higher C12/15. Row 24 can be left out because its 45 is already met in row 7.
    for (int r = 0; r < 24; ++r)
        if (std::fabs(f_ck - kRows[r].f_ck) < 0.001) return r;
    // Otherwise the next higher class is taken, with 0.1 of tolerance: 22 gives row 3 (25). Above
    // 100.1 no row fits.
    for (int r = 0; r < 24; ++r)
        if (f_ck < kRows[r].f_ck + 0.1) return r;
    return RC_NO_GRADE_ROW;
}

int Find_Old_Grade_Index(double beta_WN) {
    const double v[4] = {15, 25, 35, 45};
    for (int i = 0; i < 4; ++i)
        if (std::fabs(beta_WN - v[i]) < 0.001) return i;
    // Rounds up to the next class: 30 gives index 2 (35), while 25.05 still gives 1. Anything from
    // 45.1 upwards ends as 4.
    for (int i = 0; i < 4; ++i)
        if (beta_WN < v[i] + 0.1) return i;
    return 4;
}

double Get_Concrete_Alpha_i(int law, double f_cm) {
    law = Law(law);
    // At f_cm 28 this is 0.8 + 0.0636 = 0.864; the upper bound of 1 is reached at 88.
    if (law == 1) return std::fmin(1.0, std::fmax(0.8, 0.8 + f_cm / 440.0));
    if (law == 4) return 1.0 / 1.05;
    return 1.0;
}

double Get_Concrete_fcm(int law, double f_ck, double rho) {
    law = Law(law);
    if (f_ck < 12.0) return f_ck;
    if (law == 0) return f_ck + 5.0;
    // At f_ck 16 the addition is 6, so the mean is 22 and not 24. At 20 it reaches 8 and joins the
    // common rule without a jump.
    if (law == 4 && Is_Lightweight(rho) && f_ck < 20.0) return f_ck + Lightweight_Delta(f_ck);
    return f_ck + 8.0;
}

double Get_Concrete_Law_k(int law, double f_c, double E_cm, double eps_c1) {
    law = Law(law);
    double e = 1.0;
    // A negative f_c takes 1.25, the reciprocal of the lower bound 0.8 in Get_Concrete_Alpha_i.
    if (law == 1) e = f_c < 0.0 ? 1.25 : 1.0 / Get_Concrete_Alpha_i(1, f_c);
    else if (law == 4) e = 1.05;
    if (f_c == 0.0) return e;
    // eps_c1 is negative and in per mille, hence the minus sign and the 1000. Under code 4, f_c
    // 28, E_cm 30000 and eps_c1 -2 give 1.05 * 60 / 28 = 2.25. The lower bound e also catches the
    // negative quotient of a negative f_c.
    return std::fmax(e, -e * E_cm * eps_c1 / (1000.0 * f_c));
}

double Get_Concrete_E_c0(int law, int grade, double f_ck, double rho) {
    law = Law(law);
    const double f_cm = Mean_Strength(f_ck);
    switch (law) {
        case 0: return grade >= 0 && grade <= 4 ? kOld[grade].E_b : 0.0;
        // At f_ck 20 and density 2200 the mean strength is 28 and the result about 28850.
        // Get_Concrete_E_cm multiplies it by 0.864 to about 24900, the E of the C20/25 row.
        case 1: return 9500.0 * Eta_E(rho) * std::cbrt(f_cm);
        case 3:
            if (grade >= 0 && grade < 5) return kOld[grade].E_b;
            // The tabulated modulus is returned as it stands, without a density factor.
            if (grade >= 5 && grade <= 29) return kRows[grade - 5].E;
            return 22000.0 * std::pow(f_cm / 10.0, 0.3);
        case 4: return 1.05 * 22000.0 * Eta_E(rho) * std::pow(f_cm / 10.0, 0.3);
        default: return 9500.0 * Eta_E(rho) * std::cbrt(f_cm);
    }
}

double Get_Concrete_E_cm(int law, int grade, double f_ck, double rho, double* E_c0) {
    law = Law(law);
    const double E0 = Get_Concrete_E_c0(law, grade, f_ck, rho);
    if (E_c0 != nullptr) *E_c0 = E0;
    const double f_cm = Mean_Strength(f_ck);
    if (law == 1) return Get_Concrete_Alpha_i(1, f_cm) * E0;
    // Equals E_c0 without its factor 1.05. Codes other than 1 and 4 use one modulus for both
    // values.
    if (law == 4) return 22000.0 * Eta_E(rho) * std::pow(f_cm / 10.0, 0.3);
    return E0;
}

double Get_Concrete_fctm(int law, int grade, double f_ck, double rho, double given) {
    law = Law(law);
    double f;
    // The old grades go by beta_WN and not by the f_ck passed in: B25 gives 0.25 * 8.55 = 2.14.
    if ((law == 0 || law == 3) && grade >= 0 && grade <= 4) {
        f = 0.25 * std::pow(kOld[grade].beta_WN, 2.0 / 3.0);
    } else if (law == 0) {
        f = given;
    } else if (law == 3 && grade >= 5 && grade <= 29) {
        f = kRows[grade - 5].f_ctm;
    } else {
        // The limit of 54.9 puts f_ck 55 on the logarithm: 2.12 * ln(7.3) = 4.21, against 4.2 in
        // the table.
        f = f_ck < 54.9 ? 0.30 * std::pow(f_ck, 2.0 / 3.0) : 2.12 * std::log(1.0 + Mean_Strength(f_ck) / 10.0);
    }
    // Applies to every branch above, the caller's given value included, so that value must be the
    // one for normal weight.
    if (Is_Lightweight(rho)) f *= Eta_1(rho);
    return f;
}

double Get_Concrete_Bond_Strength(int law, int grade, double f_ck, double rho, double given) {
    return 1.575 * Get_Concrete_fctm(law, grade, f_ck, rho, given);
}

double Get_Concrete_Exponent_n(int law, int grade, double f_ck) {
    law = Law(law);
    if (law == 0) return 2.0;
    // Code 4 goes by f_ck alone and ignores the grade: 60 gives 1.4 + 23.4 * 0.0081 = 1.59.
    if (law == 4) return f_ck <= 50.0 ? 2.0 : 1.4 + 23.4 * std::pow((90.0 - f_ck) / 100.0, 4);
    if (grade < 5) return 2.0;
    const Concrete_Row* r = Row_of(grade, f_ck);
    return r != nullptr ? r->n : 2.0;
}

namespace {

// Strains of the laws of codes 1 and 3 from the table (column picks the pair).
double Table_Strains(int grade, double f_ck, double rho, double lo_default, double lo_old, double Concrete_Row::*peak,
                     double Concrete_Row::*ultimate, double* u) {
    double e = lo_default, eu = -3.5;
    if (grade >= 0 && grade < 5) {
        e = lo_old;
    } else if (const Concrete_Row* r = Row_of(grade, f_ck)) {
        e = r->*peak;
        eu = r->*ultimate;
    }
    // Strains are negative, so fmax picks the one nearer zero. At density 1600 the limit is -2.93:
    // a table value of -3.5 is cut to it, while -2.7 stays.
    if (Is_Lightweight(rho)) eu = std::fmax(eu, -3.5 * Eta_1(rho));
    if (u != nullptr) *u = eu;
    return e;
}

}  // namespace

double Get_Concrete_eps_c2(int law, int grade, double f_ck, double rho, double* eps_c2u) {
    law = Law(law);
    double e = -2.0, u = -3.5;
    if (law == 0) {
    } else if (law == 4) {
        const bool light = Is_Lightweight(rho);
        if (f_ck <= 50.0) {
            if (light) u = -std::fmax(2.0, 3.5 * Eta_1(rho));
        } else {
            // At f_ck 60 the peak is 2.29 and the ultimate value 2.88 per mille. Both are worked
            // out as positive amounts and negated at the end.
            const double a = std::fmin(2.0 + 0.085 * std::pow(f_ck - 50.0, 0.53), 2.6);
            double b = 2.6 + 35.0 * std::pow((90.0 - f_ck) / 100.0, 4);
            if (light) b *= Eta_1(rho);
            e = -a;
            // The density factor can push b below a; the larger amount keeps the ultimate strain
            // from falling short of the peak strain.
            u = -std::fmax(b, a);
        }
    } else {
        e = Table_Strains(grade, f_ck, rho, -2.0, -2.0, &Concrete_Row::eps_c2, &Concrete_Row::eps_c2u, &u);
    }
    if (eps_c2u != nullptr) *eps_c2u = u;
    return e;
}

double Get_Concrete_eps_c3(int law, int grade, double f_ck, double rho, double* eps_c3u) {
    law = Law(law);
    double e = -1.35, u = -3.5;
    if (law == 0) {
    } else if (law == 4) {
        const bool light = Is_Lightweight(rho);
        if (f_ck <= 50.0) {
            e = -1.75;
            if (light) u = -std::fmax(1.75, 3.5 * Eta_1(rho));
        } else {
            const double a = std::fmin(1.75 + 0.01375 * (f_ck - 50.0), 2.4);
            double b = 2.6 + 35.0 * std::pow((90.0 - f_ck) / 100.0, 4);
            if (light) b *= Eta_1(rho);
            e = -a;
            u = -std::fmax(b, a);
        }
    } else {
        // The bilinear law has its own peak column but shares the ultimate strain column with the
        // parabola law.
        e = Table_Strains(grade, f_ck, rho, -2.0, -1.35, &Concrete_Row::eps_c3, &Concrete_Row::eps_c2u, &u);
    }
    if (eps_c3u != nullptr) *eps_c3u = u;
    return e;
}

double Get_Concrete_eps_c1(int law, int grade, double f_ck, double rho, double* eps_c1u) {
    law = Law(law);
    double e = -2.0, u = -3.5;
    if (law == 0) {
    } else if (Is_Lightweight(rho)) {
        double f_lcm = Mean_Strength(f_ck);
        // Only the strength takes the smaller addition here; the code 4 modulus below still uses
        // the common mean strength.
        if (law == 4 && f_ck >= 12.0 && f_ck < 20.0) f_lcm = f_ck + Lightweight_Delta(f_ck);
        double E_lc;
        if (law == 3) E_lc = Get_Concrete_E_c0(3, grade, f_ck, rho);
        else if (law == 1) E_lc = Get_Concrete_Alpha_i(1, f_lcm) * 9500.0 * Eta_E(rho) * std::cbrt(f_lcm);
        else if (law == 4) E_lc = 22000.0 * Eta_E(rho) * std::pow(Mean_Strength(f_ck) / 10.0, 0.3);
        else E_lc = 9500.0 * Eta_E(rho) * std::cbrt(f_lcm);
        // Peak and ultimate strain coincide, so the lightweight curve has no part beyond its peak.
        // Under code 1, f_ck 20 and density 1600 give 28000 / 13180, or -2.12 per mille.
        e = u = E_lc != 0.0 ? -1000.0 * f_lcm / E_lc : 0.0;
    } else if (law == 4) {
        const double f_cm = Mean_Strength(f_ck);
        const double p = 0.7 * std::pow(f_cm, 0.31);
        const double high = 2.8 + 27.0 * std::pow((98.0 - f_cm) / 100.0, 4);
        // The peak amount is capped at 2.8, which p reaches at a mean strength of about 87.5. A
        // mean of 28 gives 1.97.
        if (p > 2.8) {
            e = -2.8;
            u = f_ck <= 50.0 ? -3.5 : -std::fmax(high, 2.8);
        } else {
            e = -p;
            u = f_ck <= 50.0 ? -std::fmax(3.5, p) : -std::fmax(high, p);
        }
    } else if (grade >= 5) {
        // When no row fits a free strength, the defaults -2 and -3.5 remain.
        if (const Concrete_Row* r = Row_of(grade, f_ck)) {
            e = r->eps_c1;
            u = r->eps_c1u;
        }
    }
    if (eps_c1u != nullptr) *eps_c1u = u;
    return e;
}

double Get_Concrete_Law_Constant(int law, int flag) {
    if (law == 0) return 2.6749687014126984;
    return flag ? 2.5 : 3.0;
}

double Get_Concrete_Unit_Weight(int plain, int lightweight, double rho) {
    // Density in kg/m³ becomes kN/m³ with the factor 10 in place of 9.81: 1600 gives 16. Concrete
    // that is not plain gets 1 more, so normal weight is 24 or 25.
    const double w = lightweight ? rho / 100.0 : 24.0;
    return plain ? w : w + 1.0;
}

double Get_Steel_fyk(int steel) { return steel >= 0 && steel <= 12 ? kSteel[steel].f_yk : 0.0; }

double Get_Steel_Es(int steel) {
    if (steel >= 0 && steel <= 2) return 210000.0;
    return steel >= 3 && steel <= 12 ? kSteel[steel].E_s : 0.0;
}

int Is_Steel_Ductility_B(int steel) { return steel >= 0 && steel <= 12 ? kSteel[steel].ductility_B : 0; }

double Get_Steel_ftk(int steel, double f_yk, double* eps_uk) {
    if (steel >= 3 && steel <= 12) {
        if (eps_uk != nullptr) *eps_uk = kSteel[steel].eps_uk;
        // Scales the caller's yield strength and not the tabulated one, so a changed f_yk keeps
        // the grade's ratio.
        return f_yk * kSteel[steel].ratio;
    }
    // For an unknown steel number eps_uk is left untouched, so the caller must set it beforehand.
    if (steel >= 0 && steel <= 2 && eps_uk != nullptr) *eps_uk = 5.0;
    return f_yk;
}

double Get_Old_Grade_beta_WN(int g) { return g >= 0 && g <= 4 ? kOld[g].beta_WN : 0.0; }
double Get_Old_Grade_beta_R(int g) { return g >= 0 && g <= 4 ? kOld[g].beta_R : 0.0; }
double Get_Old_Grade_E_b(int g) { return g >= 0 && g <= 4 ? kOld[g].E_b : 0.0; }
double Get_Concrete_Table_fck(int g) { return Get_Concrete_Grade_Strength(1, g); }

const char* Get_Concrete_Grade_Name(int grade) {
    // The name keeps the table's leading blank; the search functions below trim it off again.
    if (grade >= 0 && grade <= 4) return Static_Name(kOld[grade].name);
    if (grade >= 5 && grade <= 29) return Static_Name(kRows[grade - 5].name);
    return Static_Name(grade == RC_FREE_CONCRETE ? "frei" : "");
}

const char* Get_Lightweight_Grade_Name(int grade) {
    return Static_Name(grade >= 5 && grade <= 15 ? kRows[grade - 5].lc_name : "");
}

const char* Get_RC_Steel_Name(int steel, int bending) {
    if (steel >= 0 && steel <= 12) return Static_Name(kSteel[steel].name);
    if (steel == RC_BENDING_STEEL) return Static_Name(bending ? "Biegebemessung" : "frei");
    return Static_Name("");
}

int Find_Concrete_Grade_by_Name(const char* name) {
    const std::string_view s = Trimmed(name);
    if (s.empty()) return -1;
    for (int g = 0; g < 5; ++g)
        if (Trimmed(kOld[g].name) == s) return g;
    // Both names of a row lead to the same number, C20/25 and LC20/22 to 7, so the caller has to
    // note separately that the concrete is lightweight. The text "frei" is not found and gives -1.
    for (int g = 5; g <= 29; ++g)
        if (Trimmed(kRows[g - 5].name) == s || (g <= 15 && Trimmed(kRows[g - 5].lc_name) == s)) return g;
    return -1;
}

int Find_RC_Steel_by_Name(const char* name) {
    const std::string_view s = Trimmed(name);
    if (s.empty()) return -1;
    // Blanks are trimmed on both sides, so "B500A" matches its padded table name. Inner blanks and
    // letter case must agree.
    for (int g = 0; g <= 12; ++g)
        if (Trimmed(kSteel[g].name) == s) return g;
    return -1;
}

const char* Format_Law_Exponent(double n) {
    // Values outside the normal range act as markers: a negative exponent prints dashes, and 100
    // or more prints the word for a rectangular block.
    if (n < 0.0) {
        std::snprintf(g_exponent, sizeof g_exponent, "  --- ");
    } else if (n >= 100.0) {
        std::snprintf(g_exponent, sizeof g_exponent, " Block");
    } else {
        formatNumber(n, 0, 6, 2, 2, g_exponent);
    }
    return g_exponent;
}
