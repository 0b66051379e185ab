// Plate stress check: face stresses, principal stresses, transverse shear, the comparison
// stress through the thickness and the utilisations.
#include "vemoextr/plate_check.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "base/textbytes.h"
#include "printlist/oliwriter.h"
#include "vemoextr/member_check_print.h"
#include "vemoextr/stguete.h"

namespace {

// Principal stresses, Mohr radius and principal angle (degrees) of one face.
void Principal(const double* s, double* out) {
    // Reads three consecutive slots (sx, sy, txy) and writes four consecutive ones (S1, S2, R,
    // angle), so both calls below depend on the slot order in PLATE_STRESS_SLOT.
    const double sx = s[0], sy = s[1], txy = s[2];
    double R = 0, angle = 0;
    if (txy != 0 || sx - sy != 0) {
        R = 0.5 * std::sqrt(4 * txy * txy + (sx - sy) * (sx - sy));
        // For sx = 100, sy = 0, txy = 50, atan2(100, 100) is 45 degrees and the angle becomes
        // 22.5; R is 70.7, giving principal stresses of 120.7 and -20.7.
        angle = std::atan2(2 * txy, sx - sy) * 90.0 / std::numbers::pi;  // half the angle, degrees
    }
    out[0] = (sx + sy) / 2 + R;
    out[1] = (sx + sy) / 2 - R;
    out[2] = R;
    out[3] = angle;
}

// Works in dependency order: face stresses, principal stresses, extremes of both faces, then the
// comparison stress, each stage reading what the earlier ones stored. The pointers are not tested
// here; the public functions do that before calling.
void Compute_Stresses(double t, const PLATE_FORCES& F, PLATE_STRESSES* out) {
    for (double& v : out->v) v = 0;
    // Membrane stress n/t, bending stress 6 m/t², transverse shear 1.5 v/t (kN, m, cm to N/mm²).
    const double k = 0.01 * t != 0 ? 100.0 / t : 0.0;
    // With t = 2 cm, k is 50, so c_n = 0.05, c_m = 15 and c_v = 0.075: 100 kN/m gives 5 N/mm² and
    // 10 kNm/m gives 150 N/mm². Zero thickness makes k = 0, so the stresses come out as 0 instead
    // of dividing by zero.
    const double c_n = 0.001 * k, c_m = 0.006 * k * k, c_v = 1.5 * c_n;
    double* v = out->v;
    v[PS_TOP_SX] = c_n * F.n_x - c_m * F.m_x;
    v[PS_TOP_SY] = c_n * F.n_y - c_m * F.m_y;
    v[PS_TOP_TXY] = c_n * F.n_xy - c_m * F.m_xy;
    v[PS_BOT_SX] = c_n * F.n_x + c_m * F.m_x;
    v[PS_BOT_SY] = c_n * F.n_y + c_m * F.m_y;
    v[PS_BOT_TXY] = c_n * F.n_xy + c_m * F.m_xy;
    v[PS_TXZ] = c_v * F.v_x;
    v[PS_TYZ] = c_v * F.v_y;
    Principal(&v[PS_TOP_SX], &v[PS_TOP_S1]);
    Principal(&v[PS_BOT_SX], &v[PS_BOT_S1]);

    // Extremes of both faces.
    const bool top_s1 = v[PS_TOP_S1] > v[PS_BOT_S1];
    // The comparison is strict, so equal faces report the bottom one (1); this is the case for
    // pure membrane forces.
    v[PS_S1_MAX] = top_s1 ? v[PS_TOP_S1] : v[PS_BOT_S1];
    v[PS_S1_MAX_FACE] = top_s1 ? -1 : 1;
    const bool top_s2 = v[PS_TOP_S2] < v[PS_BOT_S2];
    v[PS_S2_MIN] = top_s2 ? v[PS_TOP_S2] : v[PS_BOT_S2];
    v[PS_S2_MIN_FACE] = top_s2 ? -1 : 1;
    const double T2 = v[PS_TXZ] * v[PS_TXZ] + v[PS_TYZ] * v[PS_TYZ];
    v[PS_TAU_MAX] = std::sqrt(T2);
    // Starts with the transverse shear at mid-plane (position 0); a face takes over only when its
    // Mohr radius is strictly larger, and on equal radii the bottom face stays.
    v[PS_TAU_MAX_POS] = 0;
    if (v[PS_BOT_R] > v[PS_TAU_MAX]) v[PS_TAU_MAX] = v[PS_BOT_R], v[PS_TAU_MAX_POS] = 1;
    if (v[PS_TOP_R] > v[PS_TAU_MAX]) v[PS_TAU_MAX] = v[PS_TOP_R], v[PS_TAU_MAX_POS] = -1;
    // S1 is nowhere below S2, so the largest magnitude must be either the smallest S2 or the
    // largest S1, and comparing these two is enough. A tie keeps the face of S2.
    v[PS_S_ABS_MAX] = std::fabs(v[PS_S2_MIN]);
    v[PS_S_ABS_MAX_FACE] = v[PS_S2_MIN_FACE];
    if (std::fabs(v[PS_S1_MAX]) > v[PS_S_ABS_MAX])
        v[PS_S_ABS_MAX] = std::fabs(v[PS_S1_MAX]), v[PS_S_ABS_MAX_FACE] = v[PS_S1_MAX_FACE];

    // Comparison stress through the thickness, z from -1 (top) to +1 (bottom): the membrane
    // parts plus z times the bending parts, the transverse shear parabolic (1 - z²).
    const double sxm = c_n * F.n_x, sym = c_n * F.n_y, tm = c_n * F.n_xy;
    const double sxb = c_m * F.m_x, syb = c_m * F.m_y, tb = c_m * F.m_xy;
    // Square of the comparison stress, left without the root because only the order of values
    // matters during the search. At z = -1 and z = 1 the factor q is 0, so transverse shear drops
    // out at the faces.
    const auto f = [&](double z) {
        const double sx = sxm + z * sxb, sy = sym + z * syb, txy = tm + z * tb, q = 1 - z * z;
        return sx * sx + sy * sy - sx * sy + 3 * (txy * txy + q * q * T2);
    };
    const double f_top = f(-1), f_bot = f(1);
    double f_max = std::max(f_top, f_bot), z_max = f_top > f_bot ? -1 : 1;
    // S and Y come from the derivative f'(z) = 2 (6 T2 z³ - S z + Y). If S is not positive the
    // curve has no interior maximum, so the larger face value stands and no roots are sought.
    const double S = 6 * T2 - (sxb * sxb + syb * syb - sxb * syb + 3 * tb * tb);
    const double Y = 3 * tm * tb + sxm * sxb + sym * syb - 0.5 * (sxm * syb + sym * sxb);
    double roots[3];
    int n_roots = 0;
    if (S > 0) {
        const double a3 = 6 * T2;
        if (a3 > 1e-6 * S || a3 > 1e-6 * std::fabs(Y)) {
            // 6T² z³ - S z + Y = 0 by the trigonometric or hyperbolic form.
            const double X = std::sqrt(S / (18 * T2));
            // Substituting z = 2 X cos(th) turns the cubic into cos(3 th) = Z, so |Z| up to 1
            // gives three real roots and a larger |Z| only one. For pure transverse shear Y = 0
            // and S = 6 T2, hence Z = 0 and the roots are 1, 0 and -1.
            const double Z = -(Y / (12 * T2)) / ((S / (18 * T2)) * X);
            if (std::fabs(Z) <= 1) {
                const double th = std::acos(Z) / 3;
                roots[n_roots++] = 2 * X * std::cos(th);
                roots[n_roots++] = X * (std::sqrt(3.0) * std::sin(th) - std::cos(th));
                roots[n_roots++] = -X * (std::cos(th) + std::sqrt(3.0) * std::sin(th));
            } else {
                const double r = 2 * X * std::cosh(std::acosh(std::fabs(Z)) / 3);
                // Z and Y have opposite signs, and the root takes the sign of Z.
                roots[n_roots++] = Y > 0 ? -r : r;
            }
        } else {
            roots[n_roots++] = S > 1e-6 * std::fabs(Y) ? Y / S : -1;
        }
    }
    for (int i = 0; i < n_roots; ++i) {
        const double z = roots[i];
        // Keeps only points strictly inside the plate where the second derivative, 2 (18 T2 z² -
        // S), is negative, which is a maximum. In pure transverse shear z = 0 passes and gives
        // sqrt(3 T2).
        if (std::fabs(z) < 1 && S > 18 * T2 * z * z) {
            const double fz = f(z);
            if (fz > f_max) f_max = fz, z_max = z;
        }
    }
    // Rounding could leave a tiny negative square; the lower bound of 0 keeps the root from
    // becoming NaN.
    v[PS_SV_MAX] = std::sqrt(std::max(f_max, 0.0));
    v[PS_SV_MAX_POS] = z_max;
}

}  // namespace

int Calc_Plate_Stresses(const PLATE_CHECK* plate, const PLATE_FORCES* forces, PLATE_STRESSES* out) {
    if (!plate || !forces || !out) return 0;
    Compute_Stresses(plate->t, *forces, out);
    return 1;
}

int Calc_Plate_Utilisations(const int* selection, const double limits[4], const PLATE_STRESSES* stresses,
                            PLATE_UTILISATIONS* out) {
    if (!selection || !limits || !stresses || !out) return 0;
    // A check that is not selected, or whose limit is not positive, keeps this 0 and so cannot
    // govern.
    for (double& u : out->v) u = 0;
    const int sel = *selection;
    const double* s = stresses->v;
    double* u = out->v;
    if ((sel & (PLATE_CHECK_NORMAL | PLATE_CHECK_COMPRESSION)) && limits[0] > 0 && s[PS_S2_MIN] < 0)
        u[PU_COMPRESSION] = -s[PS_S2_MIN] / limits[0];
    if ((sel & (PLATE_CHECK_NORMAL | PLATE_CHECK_TENSION)) && limits[1] > 0 && s[PS_S1_MAX] > 0)
        u[PU_TENSION] = s[PS_S1_MAX] / limits[1];
    if ((sel & PLATE_CHECK_SHEAR) && limits[2] > 0) u[PU_SHEAR] = s[PS_TAU_MAX] / limits[2];
    if ((sel & PLATE_CHECK_COMPARISON) && limits[3] > 0) u[PU_COMPARISON] = s[PS_SV_MAX] / limits[3];
    // The governing check and where it occurs (face, or position across the thickness).
    const int position_slot[4] = {PS_S2_MIN_FACE, PS_S1_MAX_FACE, PS_TAU_MAX_POS, PS_SV_MAX_POS};
    u[PU_MAX] = u[PU_COMPRESSION] > 0 ? u[PU_COMPRESSION] : 0;
    u[PU_POSITION] = u[PU_COMPRESSION] > 0 ? s[position_slot[0]] : 0;
    // The first four utilisation slots and position_slot run in parallel, so their order must
    // match. The strict comparison lets the earlier check win a tie: 0.8 in compression and in
    // shear reports the compression face.
    for (int i = 1; i < 4; ++i)
        if (u[i] > u[PU_MAX]) u[PU_MAX] = u[i], u[PU_POSITION] = s[position_slot[i]];
    u[PU_NORMAL] = std::max(u[PU_COMPRESSION], u[PU_TENSION]);
    return 1;
}

int Check_Plate_Stresses(const PLATE_CHECK* plate, const PLATE_FORCES* forces, PLATE_STRESSES* stresses,
                         PLATE_UTILISATIONS* utilisations) {
    if (!plate || !forces || !stresses || !utilisations) return 0;
    // Calc_Plate_Utilisations skips a check whose limit is 0, so an entry the strength lookup
    // leaves untouched yields utilisation 0 and no division by zero.
    double limits[4] = {0, 0, 0, 0};
    const int found = Calc_Steel_Design_Strengths(plate->grade, 10.0 * plate->t, plate->gamma, limits);
    Compute_Stresses(plate->t, *forces, stresses);
    Calc_Plate_Utilisations(&plate->selection, limits, stresses, utilisations);
    return found ? 1 : 0;
}

void Print_Plate_Material(const MEMBER_CHECK_MODE* mode, int id) {
    std::FILE* log = Get_Member_Print_Log();
    if (!log) return;
    SECTION_SELECTOR* selector = nullptr;
    SECTION_DIMENSIONS* dims = nullptr;
    char* name = nullptr;
    // All three pointers start as null and are tested before use, because a check without a hook
    // leaves no section; grade and thickness then fall back to 0.
    Call_Check_Hook(id, &selector, &dims, &name);
    const int grade = Make_Member_Grade_Id(mode, selector ? selector->grade : 0);
    const double t_mm = dims ? 10.0 * dims->d[0] : 0.0;
    const char* pre = Get_Member_Print_Prefix();
    // This text has no line break; the one that closes the line comes with the last write, so the
    // calls must keep their order.
    Write_OLI_Text(log, " %sMaterial", pre);
    Write_Member_Print_Standard(mode);
    const bool alu = mode && Get_Member_Check_Standard(mode) == MCM_EN1999;
    const double f_y = mode ? Get_Member_Grade_fy(mode, grade, t_mm) : 235.0;
    Write_OLI_Text(log, ":  %s %s,  d = %.1f mm,  f%s = %.0f MN/m%s\n", alu ? "Aluminium" : "Stahl",
                   mode ? Get_Member_Grade_Name(mode, grade) : "?????", t_mm, "╬\\y,k╬r"_cp.c_str(), f_y,
                   "╬/2╬r"_cp.c_str());
}

void Print_Plate_Elastic_Check(int id, const CHECK_DATA* check_data) {
    std::FILE* log = Get_Member_Print_Log();
    if (!log || !check_data) return;
    const char* pre = Get_Member_Print_Prefix();
    // The count is tested before data[0] is read; check data without doubles prints a factor of
    // 0.00.
    const double gamma = check_data->double_count > 0 && check_data->data ? check_data->data[0] : 0.0;
    const bool eurocode = check_data->type >= 211 && check_data->type <= 214;
    Write_OLI_Text(log,
                   eurocode ? " %sElastischer Nachweis (EN 1993-1-1 6.2.1(5)):  %s%s = %.2f"
                            : " %sElastischer Nachweis (El. 747):  %s%s = %.2f",
                   pre, "γ"_cp.c_str(), "╬\\M╬r"_cp.c_str(), gamma);
    SECTION_SELECTOR* selector = nullptr;
    SECTION_DIMENSIONS* dims = nullptr;
    char* name = nullptr;
    Call_Check_Hook(id, &selector, &dims, &name);
    if (selector && dims) {
        const MEMBER_CHECK_MODE mode = Get_Check_Data_Mode_Pair(check_data);
        const int selection = Get_Member_Check_Selection(&mode, selector, name, dims, 1);
        Write_Member_Print_Stress_Symbols(selection);
    }
    // The break comes last so that the stress symbols stay on the line begun above, and it is
    // written even when no section is hooked.
    Write_OLI_Text(log, "\n");
}
