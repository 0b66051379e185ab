/*
 * Turns a rolled-profile name into a filled steel profile record through one table lookup.
 * Set_Steel_Profile_from_Manager runs the chain: the link check clears a handle, the lookup puts
 * the table entry and the padded name into it, the transfer converts the entry's values into the
 * record, and the name decides the type. The handle carries the state between these steps, and its
 * entry lasts until the next lookup, so the transfer has to follow its own lookup directly. The
 * net area function works on a finished record and needs no lookup.
 */
#include "stahl_ec3/profile_manager_link.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <string>

#include "base/strhelp.h"
#include "vemoextr/profil_description.h"
#include "vemoextr/profil_manager.h"
#include "vemoextr/profil_section_values.h"
#include "vemoextr/qimport.h"

namespace {

int g_link_set_up = 0;
// Answer of the availability query, kept from the set-up; later calls return it without asking
// again until the link is reset.
int g_new_manager = 0;

// Blanks up to the last byte give stored names one fixed length; strnlen keeps the scan inside the
// buffer.
void Pad_Name(char* name) {
    size_t n = strnlen(name, STEEL_PROFILE_NAME_SIZE - 1);
    for (; n < STEEL_PROFILE_NAME_SIZE - 1; ++n) name[n] = ' ';
    name[STEEL_PROFILE_NAME_SIZE - 1] = 0;
}

}  // namespace

void Reset_Profile_Manager_Link() {
    g_link_set_up = 0;
    g_new_manager = 0;
}

int Check_Profile_Manager_Link(PROFILE_HANDLE* handle) {
    if (!g_link_set_up) {
        Enable_Profile_Manager();
        g_new_manager = Is_Profile_Manager_Available();
        Set_DWQB_Extended_Switch(1);
        // The sibling program's modeller is offered from now on when it is installed.
        Enable_XAMO_Modeller();
        g_link_set_up = 1;
    }
    if (handle) {
        handle->name[0] = 0;
        handle->entry = nullptr;
    }
    return g_new_manager;
}

void Find_Profile_in_Manager(PROFILE_HANDLE* handle, const char* name) {
    if (!handle || !name) return;
    const std::string key = std::string(Trimmed_Blanks(name));
    handle->entry = key.empty() ? nullptr : Get_Profile_Data(key.c_str());
    // The name is taken over on success alone. After a miss the handle keeps its earlier name,
    // which is blank after a fresh link check.
    if (handle->entry) std::snprintf(handle->name, sizeof handle->name, "%s", key.c_str());
    Pad_Name(handle->name);
}

void Take_Profile_from_Manager(PROFILE_HANDLE* handle, STEEL_PROFILE* p) {
    if (!handle || !p) return;
    // A handle without an entry gets one more lookup under its stored name before the profile
    // counts as unknown.
    if (!handle->entry) {
        char again[STEEL_PROFILE_NAME_SIZE];
        std::snprintf(again, sizeof again, "%s", handle->name);
        Find_Profile_in_Manager(handle, again);
    }
    if (!handle->entry) {
        std::snprintf(p->name, sizeof p->name, "%s", "???");
        p->rolled = 0;
        p->h = p->t_w = p->b_fo = p->t_fo = p->b_fu = p->t_fu = p->r = p->r_2 = 0.0;
        p->A = p->y_s = p->z_s = p->y_M = p->z_M = 0.0;
        p->I_y = p->I_z = p->I_yz = p->I_T = p->I_w = p->alpha = 0.0;
        p->W_pl_y = p->W_pl_z = 0.0;
        Pad_Name(p->name);
        return;
    }
    const float* v = handle->entry->values;
    // Table lengths are in cm, so a height of 30.0 becomes 300 mm. Areas take the factor 100,
    // section moduli 1e3, moments of inertia 1e4 and the warping constant 1e6.
    p->h = v[0] * 10.0;
    p->b_fo = p->b_fu = v[1] * 10.0;
    p->t_fo = p->t_fu = v[3] * 10.0;
    p->t_w = v[2] * 10.0;
    p->rolled = 1;
    p->r = v[25] * 10.0;
    // A radius below 0.01 mm counts as not given, and the flange thickness takes its place.
    if (p->r < 0.01) p->r = p->t_fo;
    p->r_2 = std::max(v[26] * 10.0, 0.0);
    std::snprintf(p->name, sizeof p->name, "%s", handle->name);
    p->A = v[4] * 100.0;
    p->y_s = -v[7] * 10.0;
    p->z_s = (v[0] - v[6]) * 10.0;
    p->I_y = v[9] * 1e4;
    p->I_z = v[10] * 1e4;
    p->alpha = std::atan(v[8]) * (180.0 / std::numbers::pi);
    // 5000 is the factor 1e4 from cm⁴ to mm⁴ times the half in ½ sin(2 alpha). A rotation of at
    // most 0.01 degrees gives exactly zero.
    p->I_yz = std::fabs(p->alpha) > 0.01
                  ? std::sin(-2.0 * p->alpha * std::numbers::pi / 180.0) * (v[13] - v[18]) * 5000.0
                  : 0.0;
    p->I_T = v[23] * 1e4;
    p->I_w = v[24] * 1e6;
    p->W_pl_y = v[16] * 1e3;
    p->W_pl_z = v[21] * 1e3;
    p->y_M = p->z_M = 0.0;
    Pad_Name(p->name);
}

void Normalise_HE_Profile_Name(char* name) {
    if (!name) return;
    std::string t = std::string(Trimmed_Blanks(name));
    for (char& c : t)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (t.size() < 4 || t.compare(0, 2, "HE") != 0) return;
    // HE280A stops here because its third character is a digit, so a name already rearranged is
    // not changed again.
    if (t[2] != 'A' && t[2] != 'B' && t[2] != 'M') return;
    if (static_cast<unsigned char>(t.back()) >= 'A') return;
    // Characters below 'A' come first and the letters last: HEB 300 gives "HE", then " 300", then
    // "B".
    std::string r = "HE";
    for (size_t i = 2; i < t.size(); ++i)
        if (static_cast<unsigned char>(t[i]) < 'A') r.push_back(t[i]);
    for (size_t i = 2; i < t.size(); ++i)
        if (static_cast<unsigned char>(t[i]) >= 'A') r.push_back(t[i]);
    if (r.size() == t.size()) std::memcpy(name, r.data(), r.size());
}

int Match_Profile_Type_to_Name(const char* name, int* type) {
    if (!name || !type) return 0;
    const int cls = Get_Profile_Shape_Type(name);
    const std::string t = std::string(Trimmed_Blanks(name));
    const char first = t.empty() ? 0 : static_cast<char>(std::toupper(static_cast<unsigned char>(t[0])));
    if (*type == PROFILE_DEFAULT) {
        switch (cls) {
            case 0:
                *type = first == 'H'   ? PROFILE_H
                        : first == 'D' ? PROFILE_DIL
                        : first == 'S' ? PROFILE_S
                        : first == 'W' ? PROFILE_W
                                       : PROFILE_I;
                return 1;
            case 1: *type = PROFILE_RECHTECK; return 1;
            case 2: *type = first == 'C' ? PROFILE_C : PROFILE_U; return 1;
            case 3: *type = first == 'T' ? PROFILE_T : PROFILE_HALF_I; return 1;
            case 4: *type = PROFILE_L; return 1;
            case 5: *type = PROFILE_Z; return 1;
            case 6: *type = PROFILE_ROHR; return 1;
            default: return 0;
        }
    }
    // A type given by the caller is tested against the shape class and left unchanged.
    const int ty = *type;
    switch (cls) {
        case 0: return ty == 4 || ty == 5 || ty == 7 || ty == 10 || ty == 13;
        case 1: return ty == 8;
        case 2: return ty == 6 || ty == 12;
        case 3: return ty == 11 || ty == 15;
        case 4: return ty == 3;
        case 5: return ty == 14;
        case 6: return ty == 9;
        default: return 0;
    }
}

int Set_Steel_Profile_from_Manager(STEEL_PROFILE* p, const char* name) {
    if (!p) return 1;
    // Init_Steel_Profile resets the record, so the material is saved here and put back once the
    // type is known.
    const MATERIAL_RECORD material = p->material;
    Init_Steel_Profile(p);
    p->mode = PROFILE_MODE_MANAGER;
    PROFILE_HANDLE h;
    p->new_manager = Check_Profile_Manager_Link(&h);
    Find_Profile_in_Manager(&h, name);
    Take_Profile_from_Manager(&h, p);
    int type = PROFILE_DEFAULT;
    if (!name || !Match_Profile_Type_to_Name(name, &type)) return 1;
    p->type = type;
    p->material = material;
    // After the swap r holds the larger radius, before the section values are calculated from the
    // record.
    if (type == PROFILE_C && !p->new_manager && p->r_2 > p->r) std::swap(p->r, p->r_2);
    Calc_Steel_Profile_Values(p, nullptr, 0, nullptr);
    return 0;
}

double Calc_Profile_Net_Area(const STEEL_PROFILE* p, int connected_leg, int n, double d0, double t) {
    if (!p) return 0.0;
    double A = p->A;
    if (p->type == PROFILE_L) {
        // For a 100 x 50 angle (h = 100, b_fo = 50) connected by leg 2, conn is 50 and other is
        // 100, so the area of a 50 x 50 angle is used.
        const double conn = connected_leg ? p->b_fo : p->h;
        const double other = connected_leg ? p->h : p->b_fo;
        if (conn < other - 0.1) {
            STEEL_PROFILE c;
            Copy_Steel_Profile(p, &c);
            if (connected_leg) c.h = c.b_fo, c.t_w = c.t_fo;
            else c.b_fo = c.h, c.t_fo = c.t_w;
            // A refused copy would keep the unequal angle's area: start from none.
            c.A = 0.0;
            const int refused = Calc_Steel_Profile_Values(&c, nullptr, 0, nullptr);
            A = refused ? 0.0 : c.A;
            // Dimensions the record refuses (or a welded angle without area): the equal-leg
            // area then comes from the rolled outline with the profile's radii.
            if (!(A > 0.0)) {
                ROLLED_SECTION_VALUES s;
                A = Calc_Angle_Values(conn, conn, connected_leg ? p->t_fo : p->t_w, p->r, p->r_2, &s) ? s.A * 100.0
                                                                                                      : 0.0;
            }
        }
    }
    // Two holes of 18 mm in a thickness of 8 mm take off 2 * 18 * 8 = 288 mm².
    return A - n * d0 * t;
}
