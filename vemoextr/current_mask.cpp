// Current-mask calculation hook.
#include "vemoextr/current_mask.h"

#include <numbers>

#include "vemoextr/xmasque_values.h"

namespace {

MASK* g_mask = nullptr;
bool g_has_mask = false;
bool g_forces_as_given = true;

constexpr double kRad = std::numbers::pi / 180.0;

void Clear(RC_MASK_RESULT* r) { *r = RC_MASK_RESULT{}; }

// A failed calculation counts as area 0, which the design command tests for before it divides by
// the area.
double Area(MASK* mask, int filter) {
    MASK_SECTION_VALUES v{};
    return Calc_Mask_Section_Values(mask, filter, 0, &v) ? v.v[0] : 0.0;
}

}  // namespace

int Set_Current_Mask(const void*, const void*, const void*, MASK* mask, int mode, int reset) {
    // The reset comes before the null test, so a null mask with reset set leaves no current mask,
    // while a null mask without reset keeps the old one.
    if (reset != 0 && g_has_mask) Clear_Current_Mask();
    if (mask == nullptr) return 0;
    g_mask = mask;
    g_has_mask = true;
    g_forces_as_given = mode == 1;
    return 1;
}

int Clear_Current_Mask() {
    if (!g_has_mask) return 0;
    g_mask = nullptr;
    g_has_mask = false;
    return 1;
}

int Calc_Current_Mask(int command, const double in[6], RC_MASK_RESULT* r) {
    if (r == nullptr) return 1;
    Clear(r);
    if (in == nullptr || !g_has_mask || g_mask == nullptr) return 1;
    MASK* mask = g_mask;
    // The mask is held by pointer and its content may differ from the last call, so its done marks
    // are dropped before each evaluation.
    Invalidate_Mask(mask, MASK_POINTS_DONE | MASK_LIMITS_DONE | MASK_LINES_DONE | MASK_GROUPS_CHECKED);
    double N = in[0], M_y = in[1], M_z = in[2];
    // Commands 1 and 5 carry strains, so only force input is moved. With N = -100, v.v[2] = 0.2
    // and M_y = 0, the moment about the centroid is 0 + 100 * 0.2 = 20.
    if (!g_forces_as_given && command >= 2 && command <= 4) {
        MASK_SECTION_VALUES v{};
        if (Calc_Mask_Section_Values(mask, 1, 1, &v)) {
            M_y -= N * v.v[2];
            M_z += N * v.v[1];
        }
    }
    int ok = 0;
    switch (command) {
        case 1:
        case 5: {
            const STRAIN_PLANE_POLAR P{in[0] * kRad, in[1], in[2], 0.0};
            const int flags = in[3] == 1.0 ? 16 : 32;
            ok = command == 1 ? Calc_RC_Edge_Strain_State(mask, &P, flags, r) : Calc_RC_Lever_Arm(mask, &P, flags, r);
            break;
        }
        case 2:
        case 3: {
            r->value[RC_GIVEN_N] = N;
            r->value[RC_GIVEN_M_Y] = M_y;
            r->value[RC_GIVEN_M_Z] = M_z;
            MASK_FORCES F{N, M_y, M_z, 0.0};
            ok = command == 2 ? Calc_RC_Force_State(mask, &F, r) : Calc_RC_Limit_State(mask, &F, r);
            break;
        }
        case 4: {
            r->value[RC_GIVEN_N] = N;
            r->value[RC_GIVEN_M_Y] = M_y;
            r->value[RC_GIVEN_M_Z] = M_z;
            // A1 scales the bars and A0 is the concrete area. A ratio of 1 per cent with A0 = 0.5
            // and A1 = 0.005 gives the factor 0.01 * 1 * 0.5 / 0.005 = 1.0.
            const double A1 = Area(mask, 2), A0 = Area(mask, 1);
            // Both ratios are per cent of the concrete area, turned into factors on the bars.
            DESIGN_LIMITS d{A1 > 0.0 ? 0.01 * in[4] * A0 / A1 : 0.0, A1 > 0.0 ? 0.01 * in[5] * A0 / A1 : 0.0, A1,
                            in[3]};
            MASK_FORCES F{N, M_y, M_z, 0.0};
            ok = Design_RC_Steel_Factor_Ex(mask, &F, &d, r);
            break;
        }
        default: break;
    }
    // This also wipes the given forces that were written before the evaluation ran.
    if (!ok) Clear(r);
    return 1;
}
