// Profile-end weld connection: record, weld-line slots and the check of one weld line.
#include "stahl_ec3/joint_profile_weld.h"

#include <cstring>
#include <numbers>

#include "stahl_ec3/partial_factors.h"
#include "stahl_ec3/profile_manager_link.h"
#include "stahl_ec3/steel_profile_values.h"
#include "stahl_ec3/weld_check.h"
#include "stahl_ec3/weld_connection.h"

namespace {

// One welded face. The slot is the fixed index into the record's arrays, while the number is the
// running weld number from 1, so the two generally differ.
struct Face {
    int slot, number;
    double length;
};

// The faces of a profile type in the order of their weld numbers; the count (0: no lines).
int Faces_of(const STEEL_PROFILE* p, Face faces[PROFILE_WELD_SLOTS]) {
    double r = 0.0, r_u = 0.0, r_2 = 0.0;
    Get_Profile_Fillet_Sizes(p, &r, &r_u, &r_2);
    const double h = p->h, t_w = p->t_w, b_fo = p->b_fo, t_fo = p->t_fo, b_fu = p->b_fu, t_fu = p->t_fu;
    const double d_w = p->d_w, c_fo = p->c_fo, c_fu = p->c_fu;
    int n = 0;
    // The order of the add calls fixes the weld numbers, so reordering them renumbers the welds.
    // For an L profile slot 2 comes first and gets number 1, and slot 0 comes fourth and gets
    // number 4. The longest list below has 12 faces, within the 20 places of the array.
    auto add = [&](int slot, double length) {
        faces[n] = Face{slot, n + 1, length};
        ++n;
    };
    switch (p->type) {
        case PROFILE_FLACHSTAHL: add(0, t_w), add(1, h), add(2, h), add(3, t_w); break;
        case PROFILE_RUNDSTAHL:
        // A single line round the circumference, with h as the diameter.
        case PROFILE_ROHR: add(0, std::numbers::pi * h); break;
        case PROFILE_L:
            add(2, h), add(6, d_w - r_2), add(1, c_fo - r_2), add(0, b_fo), add(8, t_fo - r_2), add(9, t_w - r_2);
            break;
        case PROFILE_C:
        case PROFILE_U:
            add(0, b_fo), add(1, c_fo - r_2), add(2, h), add(6, d_w), add(4, c_fo - r_2), add(3, b_fo),
                add(8, t_fo - r_2), add(9, t_fo - r_2);
            break;
        // Each side loses r at both corners, so h = 200 with r = 15 leaves 170.
        case PROFILE_RECHTECK: add(0, b_fo - 2 * r), add(1, h - 2 * r), add(2, h - 2 * r), add(3, b_fo - 2 * r); break;
        case PROFILE_T:
        case PROFILE_HALF_I:
            add(0, b_fo), add(1, c_fo - r_2), add(5, c_fo - r_2), add(2, d_w), add(6, d_w), add(8, t_fo - r_2),
                add(10, t_fo - r_2), add(9, t_w);
            break;
        case PROFILE_Z:
            add(0, (t_w + b_fo) / 2), add(1, c_fo - r_2), add(2, h - t_fo - r), add(6, h - t_fo - r),
                add(4, c_fo - r_2), add(3, (t_w + b_fo) / 2), add(8, t_fo - r_2), add(9, t_fo - r_2);
            break;
        case PROFILE_I:
        case PROFILE_H:
        case PROFILE_DIL:
        case PROFILE_S:
        case PROFILE_W:
            add(0, b_fo), add(1, c_fo - r_2), add(5, c_fo - r_2), add(2, d_w), add(6, d_w), add(4, c_fu - r_2),
                add(7, c_fu - r_2), add(3, b_fu), add(8, t_fo - r_2), add(10, t_fo - r_2), add(9, t_fu - r_2),
                add(11, t_fu - r_2);
            break;
        // The count stays 0, which Get_Profile_Weld_Lines turns into -1.
        default: break;
    }
    return n;
}

}  // namespace

int Init_Profile_Weld_Connection(PROFILE_WELD_CONNECTION* c) {
    if (!c) return 0;
    // Must run before the two record inits below, since it would wipe whatever they set.
    std::memset(static_cast<void*>(c), 0, sizeof *c);
    Init_Steel_Profile(&c->profile);
    Init_Plate_Record(&c->plate);
    c->theta = 90.0;
    return 0;
}

int Set_Profile_Weld_Connection_Defaults(PROFILE_WELD_CONNECTION* c) {
    if (!c) return 0;
    Init_Profile_Weld_Connection(c);
    // The init above has zeroed gamma_M2, so the value for EC 3 is fetched here.
    if (c->gamma_M2 < 0.001) {
        double gamma[9] = {};
        Get_NAD_Partial_Factors(NAD_PART_EC3, gamma);
        c->gamma_M2 = gamma[2];
    }
    c->check_welds = 1;
    c->directional_method = 1;
    c->no_limit_checks = c->no_data_check = c->line_section = 0;
    Init_Steel_Profile(&c->profile);
    c->profile.mode = PROFILE_MODE_MANAGER;
    c->profile.type = PROFILE_H;
    PROFILE_HANDLE handle{};
    // The same handle goes through link check, search and transfer, so these calls keep their
    // order. The grade is set before the profile values are calculated.
    c->profile.new_manager = Check_Profile_Manager_Link(&handle);
    Find_Profile_in_Manager(&handle, "HE400A");
    Take_Profile_from_Manager(&handle, &c->profile);
    c->profile.material.grade = 0;
    Calc_Steel_Profile_Values(&c->profile, nullptr, 0, "");
    c->plate.material.grade = 0;
    c->plate.t = 24.0;
    const int plate_result = Check_Plate_Data(&c->plate, nullptr, 0, PLATE_THICKNESS | PLATE_MATERIAL, "");
    c->end_reduction = 0;
    c->all_round = 1;
    // Slots not named here, such as 5, 6 and 7 on the other side of the web, keep the 0 from the
    // init.
    c->a[0] = c->a[1] = c->a[3] = c->a[4] = 10.0;
    c->a[2] = 5.0;
    c->N = -1190000.0;
    // In Nmm, so this is 225 kNm.
    c->M_y = 225000000.0;
    c->M_z = -26000000.0;
    c->V_y = -180000.0;
    c->V_z = 370000.0;
    c->M_x = 0.0;
    return plate_result;
}

int Get_Profile_Weld_Lines(const STEEL_PROFILE* p, double length[PROFILE_WELD_SLOTS], int number[PROFILE_WELD_SLOTS]) {
    if (!length) return 0;
    // Cleared before the profile is looked at, so a return of -1 leaves zeros and no old lengths.
    for (int k = 0; k < PROFILE_WELD_SLOTS; ++k) {
        length[k] = 0.0;
        if (number) number[k] = 0;
    }
    if (!p) return -1;
    Face faces[PROFILE_WELD_SLOTS];
    const int n = Faces_of(p, faces);
    if (n == 0) return -1;
    int used = 0;
    for (int i = 0; i < n; ++i) {
        length[faces[i].slot] = faces[i].length;
        if (number) number[faces[i].slot] = faces[i].number;
        // The result is the highest slot plus 1, a loop bound and not a count of faces: an L
        // profile has 6 faces but its highest slot is 9, giving 10. Slots without a face in
        // between stay 0.
        if (faces[i].slot + 1 > used) used = faces[i].slot + 1;
    }
    return used;
}

void Limit_Profile_Weld_Lengths(const STEEL_PROFILE* p, double length[PROFILE_WELD_SLOTS]) {
    // Round sections keep the length given, even above the circumference.
    if (!p || !length || p->type == PROFILE_RUNDSTAHL || p->type == PROFILE_ROHR) return;
    Face faces[PROFILE_WELD_SLOTS];
    const int n = Faces_of(p, faces);
    // Lengths are only ever shortened. Slots without a face of this type are left as they are, and
    // so is the whole array for an unknown type.
    for (int i = 0; i < n; ++i)
        if (length[faces[i].slot] > faces[i].length) length[faces[i].slot] = faces[i].length;
}

int Check_Profile_Weld_Line(PROFILE_WELD_CONNECTION* c, double a, double t, double load,
                            const MATERIAL_RECORD* material, FILE* oli, int level) {
    if (!c) return 0;
    WELD_CONNECTION w;
    Init_Weld_Connection(&w);
    PARTIAL_FACTOR_SET factors;
    Init_Partial_Factor_Set(&factors);
    factors.gamma_M2 = c->gamma_M2;
    // The connection keeps a pointer to this local set, which must live until Calc_Weld_Connection
    // below has returned.
    w.factors = &factors;
    w.weld.kind = c->kind;
    w.weld.a = a;
    w.weld.theta = c->theta;
    w.weld.full_penetration = c->full_penetration;
    w.weld.full_length = c->end_reduction == 0;
    // Plate 1 stands for the welded part of the profile, with the caller's material and thickness;
    // plate 2 is the end plate of the record.
    Copy_Material_Record(material, &w.plate_1.material);
    w.plate_1.t = t;
    Copy_Plate_Record(&c->plate, &w.plate_2);
    w.forces_present = 1;
    w.print_utilisation = 1;
    // This flag decides what load means: a weld length here, a stress in the other branch. A
    // caller must choose the argument to match.
    if (c->directional_method) {
        // The weld connection takes its moments in Nm; the record holds Nmm.
        w.N_Ed = c->N;
        // 225000000 Nmm becomes 225000 Nm. M_z and M_x are not passed on.
        w.M_p_Ed = c->M_y * 0.001;
        w.V_s_Ed = c->V_z;
        w.V_p_Ed = c->V_y;
        w.weld.l_w = load;
        w.options = WELD_OPT_DIRECTIONAL;
        w.load_mode = WELD_LOAD_INTERNAL_FORCES;
    } else {
        w.sigma_w_Ed = load;
        w.options = 0;
        w.load_mode = WELD_LOAD_STRESSES;
    }
    const int error = Calc_Weld_Connection(&w, oli, level, 0, "");
    // The record keeps the largest utilisation over successive calls: 0.6, 0.9 and 0.7 leave 0.9.
    // A caller starting a new set of lines has to reset U_max first.
    if (w.U_max > c->U_max) c->U_max = w.U_max;
    return error ? 1 : 0;
}
