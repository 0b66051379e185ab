#include "vemoextr/tsv_models.h"

#include <cmath>
#include <cstring>

#include "vemoextr/dwqb_builder.h"
#include "vemoextr/dwqb_tables.h"
#include "vemoextr/dwqb_values.h"
#include "vemoextr/profil.h"
#include "vemoextr/profil_catalogue.h"
#include "vemoextr/stguete.h"

namespace {

constexpr int kNamePrefix = 4;  // characters in front of the name proper

bool Is_Turned(const char* name) { return name != nullptr && name[0] == '-'; }

// The name proper (behind the four-character prefix); "" for a shorter text.
const char* Name_Proper(const char* name) {
    if (name == nullptr) return "";
    for (int i = 0; i < kNamePrefix; ++i)
        if (name[i] == '\0') return "";
    return name + kNamePrefix;
}

// Table of named profiles. v: the PROFIL values (0 h, 1 b, 2 s, 3 t, 4 A, 16 W_pl,y, 21 W_pl,z,
// 25 r). false when the class is refused.
bool Fill_Named(int cls, bool turned, int options, const float* v, TSV_PART_MODEL* pm, int* kind) {
    const bool merged = (options & TSV_OPT_MERGED) != 0;
    const double h = v[0], b = v[1], s = v[2], t = v[3];
    switch (cls) {
        case PROFILE_CLASS_I:
            if (turned && merged) {
                pm->h_w = static_cast<float>(b);
                pm->t_w = static_cast<float>(2 * t);
                pm->b_2 = static_cast<float>(h - t);
                pm->t_2 = static_cast<float>(s);
                *kind = TSV_CODE_KIND_TWO_PARTS;
                return true;
            }
            // The thin-walled model of a turned profile is turned too; the flanges-above-and-
            // below model cannot describe it.
            if (turned) return false;
            pm->z_2 = static_cast<float>((h - t) / 2);
            pm->z_1 = -pm->z_2;
            pm->t_1 = pm->t_2 = static_cast<float>(t);
            pm->b_1 = pm->b_2 = static_cast<float>(b);
            pm->t_w = static_cast<float>(s);
            pm->h_w = static_cast<float>(h - t);
            *kind = TSV_CODE_KIND_THREE_PARTS;
            if (options & TSV_OPT_FITTED) {
                // Fitted to the tabulated area and plastic moduli (root radii included).
                const double A = v[4], Wy = v[16], Wz = v[21], r = v[25];
                if (A > 0 && Wy > 0 && Wz > 0 && r >= 0) {
                    const double A_w = A - 2 * b * t + (s + 2 * r) * t;
                    const double W_w = Wy - (h - t) * b * t + (h - 1.5 * t) * (s + 2 * r) * t / 2;
                    if (0 < A_w && A_w < A && 0 < W_w && W_w < Wy) {
                        const double h_w = 4 * W_w / A_w;
                        const double A_F = 2 * b * t - (s + 2 * r) * t;
                        const double b_f = 4 * Wz / A_F;
                        pm->h_w = static_cast<float>(h_w);
                        pm->t_w = static_cast<float>(A_w / h_w);
                        pm->b_1 = pm->b_2 = static_cast<float>(b_f);
                        pm->t_1 = pm->t_2 = static_cast<float>(A_F / (2 * b_f));
                        pm->z_2 = static_cast<float>((Wy - W_w) / A_F);
                        pm->z_1 = -pm->z_2;
                    }
                }
            }
            return true;
        case PROFILE_CLASS_T:
            if (turned) return false;  // refused with bit 0; without it the model would be unturned
            pm->z_1 = static_cast<float>((t - h) / 2);
            pm->z_w = static_cast<float>(t / 2);
            pm->t_1 = static_cast<float>(t);
            pm->b_1 = static_cast<float>(b);
            pm->t_w = static_cast<float>(s);
            pm->h_w = static_cast<float>(h - t);
            *kind = TSV_CODE_KIND_TWO_PARTS;
            return true;
        case PROFILE_CLASS_CHANNEL:
            if (merged) {
                if (!turned) return false;
                pm->t_2 = static_cast<float>(s);
                pm->b_2 = static_cast<float>(h - 2 * t);
                pm->z_2 = static_cast<float>((b - s) / 2);
                pm->t_w = static_cast<float>(2 * t);
                pm->h_w = static_cast<float>(b);
                *kind = TSV_CODE_KIND_TWO_PARTS;
                return true;
            }
            if (turned) return false;  // the unturned model does not fit the turned section
            pm->z_2 = static_cast<float>((h - t) / 2);
            pm->z_1 = -pm->z_2;
            pm->y_w = static_cast<float>((b - s) / 2);
            pm->t_1 = pm->t_2 = static_cast<float>(t);
            pm->b_1 = pm->b_2 = static_cast<float>(b);
            pm->t_w = static_cast<float>(s);
            pm->h_w = static_cast<float>(h - 2 * t);
            *kind = TSV_CODE_KIND_THREE_PARTS;
            return true;
        case PROFILE_CLASS_HOLLOW:
            if (!merged) return false;
            if (!turned) {
                pm->z_2 = static_cast<float>((h - t) / 2);
                pm->z_1 = -pm->z_2;
                pm->t_1 = pm->t_2 = static_cast<float>(t);
                pm->b_1 = pm->b_2 = static_cast<float>(b);
                pm->t_w = static_cast<float>(2 * s);
                pm->h_w = static_cast<float>(h - 2 * t);
            } else {
                pm->z_2 = static_cast<float>((b - s) / 2);
                pm->z_1 = -pm->z_2;
                pm->t_1 = pm->t_2 = static_cast<float>(s);
                pm->b_1 = pm->b_2 = static_cast<float>(h);
                pm->t_w = static_cast<float>(2 * t);
                pm->h_w = static_cast<float>(b - 2 * s);
            }
            *kind = TSV_CODE_KIND_THREE_PARTS;
            return true;
        case PROFILE_CLASS_ANGLE:
            if (merged || turned) return false;
            pm->z_2 = static_cast<float>((h - t) / 2);
            pm->y_w = static_cast<float>((b - s) / 2);
            pm->z_w = static_cast<float>(-t / 2);
            pm->t_2 = static_cast<float>(t);
            pm->b_2 = static_cast<float>(b);
            pm->t_w = static_cast<float>(s);
            pm->h_w = static_cast<float>(h - t);
            *kind = TSV_CODE_KIND_TWO_PARTS;
            return true;
        case PROFILE_CLASS_Z:
            if (merged || turned) return false;
            pm->y_1 = static_cast<float>((b - s / 2) / 2);
            pm->y_2 = -pm->y_1;
            pm->z_2 = static_cast<float>((h - t) / 2);
            pm->z_1 = -pm->z_2;
            pm->t_1 = pm->t_2 = static_cast<float>(t);
            pm->b_1 = pm->b_2 = static_cast<float>((b + s) / 2);
            pm->t_w = static_cast<float>(s);
            pm->h_w = static_cast<float>(h - 2 * t);
            *kind = TSV_CODE_KIND_THREE_PARTS;
            return true;
        case PROFILE_CLASS_TUBE:
            pm->t_w = static_cast<float>(s);
            pm->h_w = static_cast<float>(h);
            *kind = TSV_CODE_KIND_RING;
            return true;
        case PROFILE_CLASS_FLAT:
            if (turned) {
                pm->t_w = static_cast<float>(h);
                pm->h_w = static_cast<float>(b);
            } else {
                pm->t_w = static_cast<float>(b);
                pm->h_w = static_cast<float>(h);
            }
            *kind = TSV_CODE_KIND_FLAT;
            return true;
        case PROFILE_CLASS_ROUND:
            pm->h_w = static_cast<float>(h);
            pm->t_w = static_cast<float>(h / 2);
            *kind = TSV_CODE_KIND_SOLID_ROUND;
            return true;
        default: return false;
    }
}

// Table of parametrised shapes (d0..d7 of the key).
bool Fill_Parametric(int code, int options, const float* d, TSV_PART_MODEL* pm, int* kind) {
    const bool merged = (options & TSV_OPT_MERGED) != 0;
    switch (code) {
        case 1:
        case 4:
            if (code == 4 && !merged) return false;
            pm->z_2 = (d[0] - d[3]) / 2;
            pm->z_1 = -pm->z_2;
            pm->t_1 = pm->t_2 = d[3];
            pm->b_1 = pm->b_2 = d[1];
            pm->t_w = code == 4 ? 2 * d[2] : d[2];
            pm->h_w = d[0] - 2 * d[3];
            *kind = TSV_CODE_KIND_THREE_PARTS;
            return true;
        case 2:
            pm->z_1 = (d[3] - d[0]) / 2;
            pm->z_w = d[3] / 2;
            pm->t_1 = d[3];
            pm->b_1 = d[1];
            pm->t_w = d[2];
            pm->h_w = d[0] - d[3];
            *kind = TSV_CODE_KIND_TWO_PARTS;
            return true;
        case 3:
            pm->z_2 = (d[0] - d[3]) / 2;
            pm->z_1 = -pm->z_2;
            pm->y_w = (d[1] - d[2]) / 2;
            pm->t_1 = pm->t_2 = d[3];
            pm->b_1 = pm->b_2 = d[1];
            pm->t_w = d[2];
            pm->h_w = d[0] - 2 * d[3];
            *kind = TSV_CODE_KIND_THREE_PARTS;
            return true;
        case 5:
            if (merged) return false;
            pm->z_2 = (d[0] - d[3]) / 2;
            pm->y_w = (d[1] - d[2]) / 2;
            pm->z_w = -d[3] / 2;
            pm->t_2 = d[3];
            pm->b_2 = d[1];
            pm->t_w = d[2];
            pm->h_w = d[0] - d[3];
            *kind = TSV_CODE_KIND_TWO_PARTS;
            return true;
        case 6:
            if (merged) return false;
            pm->y_1 = (2 * d[1] - d[3]) / 4;
            pm->y_2 = -pm->y_1;
            pm->z_2 = (d[0] - d[3]) / 2;
            pm->z_1 = -pm->z_2;
            pm->t_1 = pm->t_2 = d[3];
            pm->b_1 = pm->b_2 = (2 * d[1] - d[3]) / 2;
            pm->t_w = d[2];
            pm->h_w = d[0] - 2 * d[3];
            *kind = TSV_CODE_KIND_THREE_PARTS;
            return true;
        case 7:
            pm->t_w = d[2];
            pm->h_w = d[0];
            *kind = TSV_CODE_KIND_RING;
            return true;
        case 8:
        case 9:
            if (!merged) return false;
            pm->z_2 = (d[7] - d[1]) / 2;
            pm->z_1 = (d[5] - d[7]) / 2;
            pm->z_w = (d[5] - d[1]) / 2;
            pm->b_2 = code == 9 ? 2 * d[0] : d[0];
            pm->t_2 = d[1];
            pm->b_1 = d[4];
            pm->t_1 = d[5];
            pm->t_w = d[6];
            pm->h_w = d[7] - d[1] - d[5];
            *kind = TSV_CODE_KIND_THREE_PARTS;
            return true;
        case 10:
            if (!merged) return false;
            pm->z_2 = d[7] / 2 - d[3];
            pm->z_1 = (d[5] - d[7]) / 2;
            pm->z_w = d[5] / 2;
            pm->b_1 = d[4];
            pm->t_1 = d[5];
            pm->b_2 = d[4] - 2 * d[2] - d[6] / 2;
            pm->t_2 = d[1];
            pm->t_w = d[6];
            pm->h_w = d[7] - d[5];
            *kind = TSV_CODE_KIND_THREE_PARTS;
            return true;
        case 11:
            pm->t_w = d[1];
            pm->h_w = d[0];
            *kind = TSV_CODE_KIND_FLAT;
            return true;
        case 12:
            pm->h_w = d[0];
            pm->t_w = (d[0] - d[2]) / 2;
            // With an inner diameter the bar is a tube: the solid evaluation would overrate it.
            *kind = d[2] > 0 ? TSV_CODE_KIND_RING : TSV_CODE_KIND_SOLID_ROUND;
            return true;
        case 13:
            pm->z_2 = (d[0] - d[2]) / 2;
            pm->z_1 = (d[1] - d[0]) / 2;
            pm->z_w = (d[1] - d[2]) / 2;
            pm->b_1 = d[4];
            pm->t_1 = d[1];
            pm->b_2 = d[5];
            pm->t_2 = d[2];
            pm->t_w = d[3];
            pm->h_w = d[0] - d[2] - d[1];
            *kind = TSV_CODE_KIND_THREE_PARTS;
            return true;
        case 14:
            if (!merged) return false;
            pm->b_2 = d[0] - 2 * d[3];
            pm->t_2 = d[2];
            pm->t_w = 2 * d[3];
            pm->h_w = d[1];
            *kind = TSV_CODE_KIND_TWO_PARTS;
            return true;
        default: return false;
    }
}

// Plastic reference factor: 1/U of the method under one elastic limit moment.
float Reference_Factor(const MEMBER_FORCES& f, const double fy[2], const SECTION_SELECTOR* sel,
                       const SECTION_DIMENSIONS* dims, const char* name) {
    TSV_RESULT r;
    if (Calc_TSV_Utilisation(&f, fy, sel, dims, name, &r) != 0 && (r.flags & TSV_DISTRIBUTED) && r.U > 0.0)
        return static_cast<float>(1.0 / r.U);
    return 0.0f;
}

}  // namespace

int Make_TSV_Part_Model(const SECTION_SELECTOR* selector, const SECTION_DIMENSIONS* dimensions, const char* name,
                        int options, TSV_PART_MODEL* model, int* kind) {
    if (selector == nullptr || dimensions == nullptr || name == nullptr || model == nullptr || kind == nullptr)
        return 0;
    *model = TSV_PART_MODEL{};
    *kind = 0;
    if (selector->section_code == SECTION_CODE_USER) return 0;
    bool ok;
    if (selector->profil_record > 0) {
        const char* proper = Name_Proper(name);
        const int cls = Get_Profile_Class(proper);
        if (cls <= 0 || cls > PROFILE_CLASS_ROUND) return 0;
        PROFIL_VALUES values{};
        char code[8] = {};
        const int record = Get_Profil_Table_Values(proper, &values, code);
        if (record != selector->profil_record) return 0;
        ok = Fill_Named(cls, Is_Turned(name), options, values.values, model, kind);
    } else {
        ok = Fill_Parametric(selector->section_code, options, dimensions->d, model, kind);
    }
    if (!ok) {
        *model = TSV_PART_MODEL{};
        *kind = 0;
        return 0;
    }
    model->y_R = model->y_w;
    model->z_R = model->z_w;
    return 1;
}

int Calc_TSV_Querschnitt(int model_number, const SECTION_SELECTOR* selector, SECTION_DIMENSIONS* dimensions,
                         const char* name, int options) {
    if (selector == nullptr || dimensions == nullptr || name == nullptr) return TSV_MODEL_REFUSED;
    // No model until one is built.
    Set_TSV_Code_Word(selector, dimensions, 0);
    float* stored = Get_TSV_Part_Model(selector, dimensions);
    for (int i = 0; i < TSV_PART_MODEL_VALUES; ++i) stored[i] = 0.0f;

    TSV_PART_MODEL pm{};
    int kind = 0;
    if (Make_TSV_Part_Model(selector, dimensions, name, options, &pm, &kind) == 0) return TSV_MODEL_REFUSED;
    Store_TSV_Part_Model(&pm, stored);
    const int code = ((model_number << TSV_CODE_NUMBER_SHIFT) & 0xFFFFF0) | TSV_CODE_MODEL_BUILT | kind;
    Set_TSV_Code_Word(selector, dimensions, code);

    // The thin-walled model of the same section gives centroid, shear centre and moduli.
    if (Make_DWQB_Querschnitt(nullptr, selector, name, dimensions, 1, nullptr, nullptr) > 0) return TSV_MODEL_STORED;
    DWQB_SECTION_VALUES sv;
    if (Get_TSV_Section_Values(&sv) == 0) return TSV_MODEL_STORED;
    double t_ref = Get_Querschnitt_Tables()->values[QV_T_MAX];
    if (!(t_ref > 0.0)) t_ref = sv.t_max;
    const STEEL_GRADE_ID grade = (selector->grade & 0xFFFF) | 0x10000;
    const double f = 0.1 * Get_Steel_Grade_fy(grade, 10.0 * t_ref);
    const double fy[2] = {f, f};

    MEMBER_FORCES forces{};
    forces.M_y = f * std::fmin(std::fabs(sv.W_y_plus), std::fabs(sv.W_y_minus));
    pm.alpha_pl_y = Reference_Factor(forces, fy, selector, dimensions, name);
    forces.M_y = 0.0;
    forces.M_z = f * std::fmin(std::fabs(sv.W_z_plus), std::fabs(sv.W_z_minus));
    pm.alpha_pl_z = Reference_Factor(forces, fy, selector, dimensions, name);
    Store_TSV_Part_Model(&pm, stored);
    return TSV_MODEL_STORED;
}

int Calc_TSV_Querschnitt_Options(int model_number, const SECTION_SELECTOR* selector, SECTION_DIMENSIONS* dimensions,
                                 const char* name, int options) {
    return Calc_TSV_Querschnitt(model_number, selector, dimensions, name, options);
}

int Check_TSV_Querschnitt(int model_number, const SECTION_SELECTOR* selector, SECTION_DIMENSIONS* dimensions,
                          const char* name) {
    if (selector == nullptr || dimensions == nullptr || name == nullptr) return TSV_MODEL_REFUSED;
    return Calc_TSV_Querschnitt(model_number, selector, dimensions, name, 0);
}

int Test_TSV_Querschnitt(const SECTION_SELECTOR* selector, const SECTION_DIMENSIONS* dimensions, const char* name,
                         int options) {
    if (selector == nullptr || dimensions == nullptr || name == nullptr) return 0;
    if (selector->section_code == SECTION_CODE_USER) return 0;
    const int merged = options & TSV_OPT_MERGED;
    const bool turned = Is_Turned(name);
    if (selector->profil_record > 0) {
        switch (Get_Profile_Class(Name_Proper(name))) {
            case PROFILE_CLASS_I: return !turned || merged ? 1 : 0;
            case PROFILE_CLASS_TUBE:
            case PROFILE_CLASS_FLAT:
            case PROFILE_CLASS_ROUND: return 1;
            case PROFILE_CLASS_T: return turned ? 0 : 1;
            case PROFILE_CLASS_CHANNEL: return turned == (merged != 0) ? 1 : 0;
            case PROFILE_CLASS_HOLLOW: return merged ? 1 : 0;
            case PROFILE_CLASS_ANGLE:
            case PROFILE_CLASS_Z: return merged || turned ? 0 : 1;
            default: return 0;
        }
    }
    switch (selector->section_code) {
        case 1:
        case 3:
        case 6:
        case 7:
        case 11:
        case 12:
        case 13: return 1;
        case 4:
        case 8:
        case 9:
        case 10:
        case 14: return merged ? 1 : 0;
        case 2:
        case 5: return merged ? 0 : 1;
        default: return 0;
    }
}

int Test_TSV_Querschnitt_Default(const SECTION_SELECTOR* selector, const SECTION_DIMENSIONS* dimensions,
                                 const char* name) {
    if (selector == nullptr || dimensions == nullptr || name == nullptr) return 0;
    if (selector->section_code == SECTION_CODE_USER) return 0;
    if (selector->profil_record > 0) {
        switch (Get_Profile_Class(Name_Proper(name))) {
            case PROFILE_CLASS_TUBE:
            case PROFILE_CLASS_FLAT:
            case PROFILE_CLASS_ROUND: return 1;
            case PROFILE_CLASS_I:
            case PROFILE_CLASS_T:
            case PROFILE_CLASS_CHANNEL:
            case PROFILE_CLASS_ANGLE:
            case PROFILE_CLASS_Z: return Is_Turned(name) ? 0 : 1;
            default: return 0;
        }
    }
    switch (selector->section_code) {
        case 1:
        case 2:
        case 3:
        case 5:
        case 6:
        case 7:
        case 11:
        case 12:
        case 13: return 1;
        default: return 0;
    }
}
