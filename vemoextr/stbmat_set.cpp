// Reinforced-concrete material set: allocation, copy, data check, update, safety factors and
// the switch to design values.
#include "vemoextr/stbmat_set.h"

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/mem.h"
#include "nad/nad.h"
#include "nad/nad_ec2.h"
#include "nad/nad_standards.h"

namespace {

// Serves as the upper limit of the density, as the value given to normal concrete and as the
// reference in the eta1 formula.
constexpr double kNormalDensity = 2200.0;
// alpha_cc of the second EN variant: the recommended value of EN 1992-1-1 3.1.6(1)P.
constexpr double kAlphaSecondVariant = 1.0;

// Longer names are cut to RC_NAME_SIZE - 1 characters and still end with a zero.
void Set_Name(char* dst, const char* text) { std::snprintf(dst, RC_NAME_SIZE, "%s", text); }

// The rule jumps at 12: a strength of 11.9 stays 11.9, while 12 becomes 20.
double Mean_Strength_Rule(double f_ck) { return f_ck < 12.0 ? f_ck : f_ck + 8.0; }

}  // namespace

// Arrays the set already holds are released first, so a set with uninitialised pointers must not
// be passed in. Negative counts are treated as 0. Returns 1 for a null set, otherwise 0.
int Alloc_RC_Material_Set(RC_MATERIAL_SET* set, int nc, int ns) {
    if (set == nullptr) return 1;
    Free_RC_Material_Arrays(set);
    nc = nc < 0 ? 0 : nc;
    ns = ns < 0 ? 0 : ns;
    set->concrete = static_cast<RC_CONCRETE*>(Mem_Calloc("stbmat", __LINE__, "null", nc, sizeof(RC_CONCRETE)));
    set->steel = static_cast<RC_STEEL*>(Mem_Calloc("stbmat", __LINE__, "null", ns, sizeof(RC_STEEL)));
    set->block = static_cast<NAD_EC2_BLOCK*>(Mem_Calloc("stbmat", __LINE__, "null", 1, sizeof(NAD_EC2_BLOCK)));
    Init_EC2_Block_by_Standard(1, set->block);
    set->concrete_count = nc;
    set->steel_count = ns;
    Zero_RC_Material_Set(set);
    return 0;
}

// Deep copy: scalars come over by assignment, records and block one by one into arrays owned by d.
// Copying a set onto itself has to stop early, because the allocation would release the source.
void Copy_RC_Material_Set(const RC_MATERIAL_SET* s, RC_MATERIAL_SET* d) {
    if (s == nullptr || d == nullptr || s == d) return;
    Alloc_RC_Material_Set(d, s->concrete_count, s->steel_count);
    // The struct assignment below overwrites d's pointers with those of s. They are kept here and
    // put back afterwards; otherwise both sets would share, and later release, the same arrays.
    RC_CONCRETE* concrete = d->concrete;
    RC_STEEL* steel = d->steel;
    NAD_EC2_BLOCK* block = d->block;
    *d = *s;
    d->concrete = concrete;
    d->steel = steel;
    d->block = block;
    for (int i = 0; s->concrete != nullptr && i < s->concrete_count; ++i)
        Copy_RC_Concrete_Record(&s->concrete[i], &d->concrete[i]);
    for (int i = 0; s->steel != nullptr && i < s->steel_count; ++i) Copy_RC_Steel_Record(&s->steel[i], &d->steel[i]);
    if (s->block != nullptr) Copy_NAD_EC2_Block(d->block, s->block);
}

// The factors are both input and output: situation 2 starts from the caller's values, the others
// replace them. Either pointer may be null, in which case that factor starts from 1 and is not
// returned. Codes 4 and 21 read the block and fall back to fixed numbers without one.
void Get_RC_Safety_Factors(int code, double f_ck, int situation, double* gamma_c, double* gamma_s,
                           const NAD_EC2_BLOCK* b) {
    double gc = gamma_c != nullptr ? *gamma_c : 1.0, gs = gamma_s != nullptr ? *gamma_s : 1.0;
    if (code == 4 || code == 21) {
        switch (situation) {
            case 0:
                gc = b ? b->gamma_c[0] : 1.5;
                gs = b ? b->gamma_s[0] : 1.15;
                break;
            case 1:
                gc = b ? b->gamma_c[3] : 1.2;
                gs = b ? b->gamma_s[3] : 1.0;
                break;
            case 2: break;
            default: gc = b ? b->gamma_c_sls : 1.0; gs = b ? b->gamma_s_sls : 1.0;
        }
    } else if (code == 0 || f_ck > 549.5) {
        // This branch comes before the situation is looked at, so here even the caller's factors
        // of situation 2 are replaced by 1. The strength bound also keeps q below from reaching
        // zero, which would happen at 550.
        gc = gs = 1.0;
    } else {
        // High strengths raise gamma_c: for f_ck = 80, q = 1.1 - 0.16 = 0.94 and 1.5 becomes
        // 1.596. At f_ck = 50 the formula gives exactly 1, so there is no jump.
        const double q = f_ck < 50.0 ? 1.0 : 1.1 - f_ck / 500.0;
        switch (situation) {
            case 0:
                gc = 1.5 / q;
                gs = 1.15;
                break;
            case 1:
                gc = 1.3 / q;
                gs = 1.0;
                break;
            case 2: gc = gc / q; break;
            default: gc = gs = 1.0;
        }
    }
    if (gamma_c != nullptr) *gamma_c = gc;
    if (gamma_s != nullptr) *gamma_s = gs;
}

// Treats xi below 0.001 as not given and returns the limit for it. With f_ck = 30 and normal
// concrete 0.6 becomes 0.45, 0.3 stays and 0 becomes 0.45. Where no limit applies lim is 0 and the
// result is 0 too. A null set hands xi back unchanged.
double Limit_Neutral_Axis_Ratio(const RC_MATERIAL_SET* set, double xi) {
    if (set == nullptr) return xi;
    double lim = 0.0;
    const bool en = set->en_switch != 0 || set->en_switch_2 != 0;
    if (set->code_flag != 0 && (!en || Get_NAD_Base_Type() != 0)) {
        const bool normal = set->concrete != nullptr && set->concrete_count > 0 && set->concrete[0].f_ck < 54.9 &&
                            set->concrete[0].lightweight == 0;
        lim = normal ? 0.45 : 0.35;
    }
    return (xi < 0.001 || xi > lim) ? lim : xi;
}

// Corrects the set in place and returns 0 in every case, so a caller does not learn that a grade
// or density was replaced. The code flag and the switches are settled first because the checks of
// the records branch on them.
int Check_RC_Material_Set(RC_MATERIAL_SET* set) {
    if (set == nullptr) return 0;
    if (set->code_flag != 0 && set->issue_switch != 0) Set_Standard_Issue(0);
    if (set->code_flag < 0) set->code_flag = 0;
    if (set->code_flag > 1) set->code_flag = 1;
    const bool en = set->en_switch != 0 || set->en_switch_2 != 0;
    if (set->code_flag == 1) {
        // A factor below 0.001 counts as not given. After this step both factors are positive,
        // which Update_Concrete relies on when it divides by gamma_c for the old grades.
        if (set->gamma_c < 0.001) set->gamma_c = en && set->block ? set->block->gamma_c_sls : 1.0;
        if (set->gamma_s < 0.001) set->gamma_s = en && set->block ? set->block->gamma_s_sls : 1.0;
    } else {
        set->issue_switch = set->austrian_switch = set->en_switch = set->en_switch_2 = 0;
        set->gamma_c = set->gamma_s = 1.0;
    }
    for (int i = 0; set->concrete != nullptr && i < set->concrete_count; ++i) {
        RC_CONCRETE& c = set->concrete[i];
        if (c.grade < 0) c.grade = 0;
        if (set->code_flag == 0) {
            c.lightweight = 0;
            c.rho = kNormalDensity;
            c.alpha = 1.0;
            if (c.grade > 4) c.grade = 1;
        } else if (set->austrian_switch != 0) {
            c.lightweight = 0;
            c.rho = kNormalDensity;
            c.alpha = 1.0;
            // For this switch grades above 30 become 22 and grades 14 to 19 become 29; the
            // remaining ones are kept.
            if (c.grade > 30) c.grade = 22;
            else if (c.grade >= 14 && c.grade <= 19) c.grade = 29;
        } else {
            if (c.grade > 30) {
                c.grade = 7;
                c.lightweight = 0;
                c.rho = kNormalDensity;
            }
            // The density decides the lightweight flag, not the reverse, except between 2001 and
            // 2200. There a flagged 2100 is cut to 2000 and stays lightweight, while an unflagged
            // 2100 becomes normal concrete with 2200. An unflagged 1800 turns lightweight. A
            // density of 0 ends as 800 and lightweight, so it must be filled in beforehand.
            if (set->issue_switch != 0 || set->en_switch_2 != 0) {
                c.lightweight = 0;
                c.rho = kNormalDensity;
            } else if (c.rho > kNormalDensity) {
                c.rho = kNormalDensity;
                c.lightweight = 0;
            } else if (c.rho < 800.0) {
                c.rho = 800.0;
                c.lightweight = 1;
            } else {
                if (c.lightweight != 0 && c.rho > 2000.0) c.rho = 2000.0;
                if (c.rho < 2001.0) {
                    c.lightweight = 1;
                } else {
                    c.lightweight = 0;
                    c.rho = kNormalDensity;
                }
            }
            // Has to come after the density step, since the choice between alpha_lcc and alpha_cc
            // depends on the final lightweight flag. A given alpha is kept.
            if (c.alpha < 0.001) {
                if (set->en_switch != 0)
                    c.alpha = set->block ? (c.lightweight ? set->block->alpha_lcc : set->block->alpha_cc) : 0.85;
                else if (set->en_switch_2 != 0) c.alpha = kAlphaSecondVariant;
                else c.alpha = 0.85;
            }
        }
        // With n = 1 the stress law is a straight line up to the peak strain; smaller exponents
        // are not admitted.
        if (c.n < 1.0) c.n = 1.0;
    }
    for (int i = 0; set->steel != nullptr && i < set->steel_count; ++i) {
        RC_STEEL& s = set->steel[i];
        if (set->code_flag == 0) {
            if (s.grade < 0) s.grade = 0;
            if (s.grade > 2) s.grade = 2;
        } else {
            if (s.grade < 0) s.grade = 0;
            if (set->austrian_switch != 0) {
                if (s.grade > RC_BENDING_STEEL) s.grade = 12;
                if (s.grade == RC_GITTERTRAEGER) s.grade = 11;
            } else if (s.grade > RC_BENDING_STEEL) {
                s.grade = 3;
            }
        }
        // One such bar sets gamma_s for the whole set, hence for the other steels as well. Once
        // adjustment_word is 2 or more, the caller's gamma_s is left alone on later checks.
        if (s.grade == RC_COMBAR_GFK && set->adjustment_word <= 1) {
            set->adjustment_word = 2;
            set->gamma_s = 2.0;
        }
    }
    return 0;
}

namespace {

// Grades 0 to 4 are filled from the old tables, free concrete keeps its entered values and has
// gaps filled, and the grades between are rebuilt from the tables. Manual changes to strengths of
// a table grade are therefore lost here. Check_RC_Material_Set must have run before.
void Update_Concrete(RC_MATERIAL_SET* set, RC_CONCRETE& c, int law) {
    const int g = c.grade;
    if (g >= 0 && g <= 4) {
        Set_Name(c.name, Get_Concrete_Grade_Name(g));
        c.f_ck = law != 0 ? Get_Concrete_Table_fck(g) : Get_Old_Grade_beta_WN(g);
        // The table value beta_R is already a design value, so for the older code neither alpha
        // nor gamma_c is applied.
        c.f_cd = set->code_flag == 1 ? c.alpha * c.f_ck / set->gamma_c : Get_Old_Grade_beta_R(g);
        c.lightweight = 0;
        c.eps_peak = -2.0;
        c.eps_cu = -3.5;
        c.n = 2.0;
        c.rho = kNormalDensity;
        c.eta1 = 1.0;
        c.E = Get_Old_Grade_E_b(g);
        // Example: with law not 0 a strength of 20 gives 28; with law 0 a strength of 25 gives 30.
        c.f_cm = c.f_ck < 12.0 ? c.f_ck : c.f_ck + (law != 0 ? 8.0 : 5.0);
        if (set->code_flag == 1) {
            c.f_ctm = Get_Concrete_fctm(law, g, c.f_ck, kNormalDensity, c.f_ctm);
            c.f_ctk005 = 0.7 * c.f_ctm;
        } else {
            // Mean value and lower fractile are set equal here. For f_ck = 25 the result is 0.25 *
            // 8.55 = 2.14.
            c.f_ctm = c.f_ctk005 = 0.25 * std::pow(c.f_ck, 2.0 / 3.0);
        }
    } else if (g >= RC_FREE_CONCRETE) {
        Set_Name(c.name, " frei");
        if (set->austrian_switch != 0 || set->issue_switch != 0) c.lightweight = 0;
        // Example: a lightweight concrete of density 1600 gets 0.4 + 0.6 * 1600 / 2200 = 0.836.
        c.eta1 = c.lightweight ? 0.4 + 0.6 * c.rho / kNormalDensity : 1.0;
        if (c.E < 0.001) c.E = Get_Concrete_E_cm(law, g, c.f_ck, c.rho, nullptr);
        if (c.f_ctm < 0.001) c.f_ctm = Get_Concrete_fctm(law, g, c.f_ck, c.rho, c.f_ctm);
        if (c.f_cm < 0.001) c.f_cm = Mean_Strength_Rule(c.f_ck);
        if (c.n < 0.001) c.n = Get_Concrete_Exponent_n(law, g, c.f_ck);
        // An f_cd already present is kept even if f_ck, alpha or gamma_c has changed since; it
        // must be cleared to 0 to be derived again. E, f_ctm and f_cm behave in the same way.
        if (c.f_cd < 0.001 && set->gamma_c > 0.0) c.f_cd = c.alpha * c.f_ck / set->gamma_c;
        c.f_ctk005 = 0.7 * c.f_ctm;
    } else {
        Set_Name(c.name, Get_Concrete_Grade_Name(g));
        c.f_ck = Get_Concrete_Table_fck(g);
        c.f_cd = set->gamma_c > 0.0 ? c.alpha * c.f_ck / set->gamma_c : 0.0;
        c.eps_peak = Get_Concrete_eps_c2(law, g, c.f_ck, c.rho, &c.eps_cu);
        c.n = Get_Concrete_Exponent_n(law, g, c.f_ck);
        c.eta1 = c.lightweight ? 0.4 + 0.6 * c.rho / kNormalDensity : 1.0;
        c.E = Get_Concrete_E_cm(law, g, c.f_ck, c.rho, nullptr);
        c.f_cm = Mean_Strength_Rule(c.f_ck);
        c.f_ctm = Get_Concrete_fctm(law, g, c.f_ck, c.rho, c.f_ctm);
        c.f_ctk005 = 0.7 * c.f_ctm;
    }
    c.zero[0] = c.zero[1] = 0.0;
    // Every update cancels the mark that Set_RC_Design_Values sets for law 1.
    c.design_flag = 0;
}

// Fills the record by grade range; a grade that falls in none of the ranges keeps its record
// unchanged. f_yk_calc is the value used for calculation, f_yk the one printed in the newer table.
void Update_Steel(const RC_MATERIAL_SET* set, RC_STEEL& s) {
    const int g = s.grade;
    const double gs = set->gamma_s > 0.0 ? set->gamma_s : 1.0;
    if (g >= 0 && g <= 2) {
        Set_Name(s.name, Get_RC_Steel_Name(g, 0));
        s.f_yk = s.f_yk_calc = s.f_tk = Get_Steel_fyk(g);
        s.f_yd = s.f_td = s.f_tk / gs;
        s.E_s = 210000.0;
        s.eps_su = 5.0;
    } else if (g > RC_BENDING_STEEL) {
        Set_Name(s.name, " frei");
        if (s.E_s < 0.001) s.E_s = 200000.0;
        // For free steel f_yk_calc leads: f_yk is filled from it if missing and may not exceed it,
        // and f_yd is derived from it.
        if (s.f_yk < 0.001 || s.f_yk > s.f_yk_calc) s.f_yk = s.f_yk_calc;
        if (s.f_tk < 0.001) s.f_tk = s.f_yk_calc;
        if (s.eps_su < s.eps_ud) s.eps_su = s.eps_ud;
        s.f_yd = s.f_yk_calc / gs;
        s.f_td = s.f_tk / gs;
    } else if (g >= 3 && g <= 12) {
        Set_Name(s.name, Get_RC_Steel_Name(g, 0));
        s.f_yk = s.f_yk_calc = Get_Steel_fyk(g);
        s.E_s = Get_Steel_Es(g);
        s.f_yd = s.f_yk / gs;
        if (g == RC_COMBAR_GFK) {
            s.f_tk = s.f_yk;
            // The ultimate strain is the elastic strain at f_yd in per mille, so there is no yield
            // plateau. f_yd must therefore be computed before this line.
            s.eps_su = 1000.0 * s.f_yd / s.E_s;
        } else if (g == RC_GITTERTRAEGER) {
            s.f_tk = s.f_yk;
            s.eps_su = 25.0;
        } else if (g <= 10) {
            s.f_tk = 1.05 * s.f_yk;
            s.eps_su = 25.0;
        } else {
            double eps_uk = 0.0;
            s.f_tk = Get_Steel_ftk(g, s.f_yk, &eps_uk);
            s.eps_su = eps_uk;
        }
        // Comes last because each branch above sets f_tk differently.
        s.f_td = s.f_tk / gs;
    }
}

}  // namespace

// Brings the set up to date in a fixed order: block, data check, concrete, steel, then xi. The
// steel strains need eps_cu of the first concrete, and xi may be derived back from the first
// steel. Returns 1 if a steel strain had to be cut to its ultimate strain, otherwise 0.
int Update_RC_Material_Set(RC_MATERIAL_SET* set, int load_annex) {
    if (set == nullptr) return 0;
    int result = 0;
    const int law = Get_RC_Law_Code(set);
    const bool en = set->en_switch != 0 || set->en_switch_2 != 0;
    if (set->block != nullptr) {
        if (set->code_flag == 0 || !en) {
            // Sets without an EN switch get the standard block whatever load_annex says. An EN set
            // keeps its present block if load_annex is 0, which Restore_RC_Material_Set makes use
            // of.
            Init_EC2_Block_by_Standard(1, set->block);
        } else if (load_annex) {
            if (const NAD_EC2_BLOCK* active = Get_NAD_EC2_Block()) Copy_NAD_EC2_Block(set->block, active);
            else Load_German_EC2_Block(set->block);
        }
    }
    Check_RC_Material_Set(set);
    for (int i = 0; set->concrete != nullptr && i < set->concrete_count; ++i)
        Update_Concrete(set, set->concrete[i], law);
    const double eps_cu = set->concrete != nullptr && set->concrete_count > 0 ? set->concrete[0].eps_cu : -3.5;
    for (int i = 0; set->steel != nullptr && i < set->steel_count; ++i) {
        RC_STEEL& s = set->steel[i];
        Update_Steel(set, s);
        if (set->code_flag == 1) {
            // xi is the compression depth ratio eps_cu / (eps_cu - eps_ud), solved here for the
            // steel strain. For xi = 0.45 and eps_cu = -3.5 this gives (1 - 2.222) * -3.5 = 4.28
            // per mille. Without xi the yield strain is used: 1000 * 434.8 / 200000 = 2.17.
            if (set->xi < 0.001) s.eps_ud = s.E_s > 0.0 ? 1000.0 * s.f_yd / s.E_s : 0.0;
            else if (set->xi > 0.999) s.eps_ud = 0.0;
            else s.eps_ud = (1.0 - 1.0 / set->xi) * eps_cu;
            if (s.eps_ud > s.eps_su) {
                // The strain is cut in any case, but differences up to 0.001 are taken as rounding
                // and not reported.
                if (s.eps_ud > s.eps_su + 0.001) result = 1;
                s.eps_ud = s.eps_su;
            }
        } else {
            s.eps_ud = 3.0;
        }
        s.zero = 0.0;
    }
    if (set->code_flag == 1) {
        // xi is derived back when it was not given or when the strain was cut. The exact
        // comparison works because the cut assigns eps_su itself. Example: a steel strain of 2.17
        // with eps_cu = -3.5 gives xi = 3.5 / 5.67 = 0.617.
        if (set->steel != nullptr && set->steel_count > 0 &&
            (set->xi < 0.001 || set->steel[0].eps_ud == set->steel[0].eps_su)) {
            const double d = eps_cu - set->steel[0].eps_ud;
            set->xi = d != 0.0 ? eps_cu / d : 1.0;
        }
        if (set->xi > 0.999) set->xi = 1.0;
    } else {
        set->xi = 0.0;
    }
    if (set->code_flag == 1 && set->nonlinear_switch != 0 && set->gamma_c > 1.01) {
        const double gR = set->adjustment_word != 0 ? 1.1 : 1.3;
        // The ratios must be formed before the factors are overwritten. They rescale the strengths
        // so that the design values stay the same: f_ck = 30 with 1.5 becomes 26 with 1.3, and
        // both give 20 before alpha. The set keeps gR as its factors, so a later update starts
        // from them.
        const double rc = gR / set->gamma_c, rs = gR / set->gamma_s;
        set->gamma_c = set->gamma_s = gR;
        for (int i = 0; set->concrete != nullptr && i < set->concrete_count; ++i) {
            RC_CONCRETE& c = set->concrete[i];
            c.f_ck *= rc;
            c.f_ctm *= rc;
            c.f_cm *= rc;
            c.E *= rc;
            // Uses the f_ck already reduced above and replaces the peak and ultimate strains of
            // the earlier update.
            c.eps_peak = Get_Concrete_eps_c1(law, c.grade, c.f_ck, c.rho, &c.eps_cu);
            c.f_cd = c.alpha * c.f_ck / gR;
        }
        for (int i = 0; set->steel != nullptr && i < set->steel_count; ++i) {
            RC_STEEL& s = set->steel[i];
            s.f_yk_calc *= rs;
            s.f_tk *= rs;
            s.f_yd = s.f_yk_calc / gR;
            s.f_td = s.f_tk / gR;
        }
    }
    return result;
}

// ---- design values -----------------------------------------------------------------------------

namespace {

// f_yd and f_td are not saved, because the update at the end of the restore derives them again for
// the grades that Update_Steel handles.
struct Saved_Steel {
    int grade;
    double f_yk, f_yk_calc, f_tk, eps_ud, eps_su, E_s, zero;
};

struct Saved_Set {
    bool saved = false;
    int grade = 0, design_flag = 0;
    double f_ck = 0, alpha = 0;
    double values[7] = {};  // eps_peak, eps_cu, n, E, rho, f_ctm, f_cm
    double gamma_c = 0, gamma_s = 0;
    std::vector<Saved_Steel> steel;
};

// There is one slot for the whole program. A second Set_RC_Design_Values before the restore
// overwrites the saved originals, and the restore must be given the same set as the save.
Saved_Set g_saved;

// The values are copied as one block starting at eps_peak. The assertion stops the build if a
// field is inserted or removed between eps_peak and f_cm.
double* Seven_Values(RC_CONCRETE& c) { return &c.eps_peak; }
static_assert(offsetof(RC_CONCRETE, f_cm) - offsetof(RC_CONCRETE, eps_peak) == 6 * sizeof(double),
              "the seven values from the peak strain to f_cm lie together");

}  // namespace

// Converts the first concrete and all steels to design values after saving them for
// Restore_RC_Material_Set. Returns 0 and changes nothing if there is no concrete, so a restore
// belongs only after a result of 1.
int Set_RC_Design_Values(RC_MATERIAL_SET* set, double gamma_c, double gamma_s, int situation) {
    if (set == nullptr || set->concrete == nullptr || set->concrete_count < 1) return 0;
    const int law = Get_RC_Law_Code(set);
    RC_CONCRETE& c = set->concrete[0];
    g_saved.grade = c.grade;
    g_saved.f_ck = c.f_ck;
    g_saved.alpha = c.alpha;
    g_saved.design_flag = c.design_flag;
    std::memcpy(g_saved.values, Seven_Values(c), sizeof g_saved.values);
    g_saved.gamma_c = set->gamma_c;
    g_saved.gamma_s = set->gamma_s;
    g_saved.steel.clear();
    for (int i = 0; set->steel != nullptr && i < set->steel_count; ++i) {
        const RC_STEEL& s = set->steel[i];
        g_saved.steel.push_back({s.grade, s.f_yk, s.f_yk_calc, s.f_tk, s.eps_ud, s.eps_su, s.E_s, s.zero});
    }
    g_saved.saved = true;

    double gc = gamma_c, gs = gamma_s;
    // Situation 1 disregards the factors passed in and takes 1, or the block's serviceability
    // values for an EN set.
    if (situation == 1) {
        gc = gs = 1.0;
        if (set->code_flag != 0 && (set->en_switch != 0 || set->en_switch_2 != 0) && set->block != nullptr) {
            gc = set->block->gamma_c_sls;
            gs = set->block->gamma_s_sls;
        }
        c.alpha = 1.0;
    }
    if (gc <= 0.0) gc = 1.0;
    if (gs <= 0.0) gs = 1.0;
    // For law 4 the stored strengths and strains are left as they are; only the factors, and alpha
    // in situation 1, change.
    if (law != 4) {
        for (int i = 0; set->steel != nullptr && i < set->steel_count; ++i) {
            RC_STEEL& s = set->steel[i];
            s.f_yd = s.f_yk_calc / gs;
            if (s.grade == RC_B500B) {
                s.eps_su = 50.0;
                s.f_tk = 1.08 * s.f_yk_calc;
            }
            s.f_td = s.f_tk / gs;
            s.eps_ud = s.E_s > 0.0 ? 1000.0 * s.f_yd / s.E_s : 0.0;
        }
        if (law == 3) {
            c.f_cd = c.alpha * c.f_ck / gc;
            double E_d;
            const double Es = set->steel != nullptr && set->steel_count > 0 ? set->steel[0].E_s : 0.0;
            // The stress line is straight here, so E_d is its slope up to f_cd. With a modular
            // ratio of 15, Es = 200000 and gc = 1.5, E_d is 8889, and f_cd = 17 gives a peak
            // strain of -1.91. Strains are negative, so fmax keeps the peak from passing eps_cu.
            // Without a ratio the slope follows from the table strain.
            if (set->modular_ratio > 0.001) {
                E_d = Es / (gc * set->modular_ratio);
                c.eps_peak = E_d > 0.0 ? std::fmax(c.eps_cu, -1000.0 * c.f_cd / E_d) : c.eps_cu;
            } else {
                c.eps_peak = Get_Concrete_eps_c3(law, c.grade, c.f_ck, c.rho, &c.eps_cu);
                E_d = c.eps_peak != 0.0 ? -1000.0 * c.f_cd / c.eps_peak : 0.0;
            }
            c.E = E_d;
            c.n = 1.0;
            c.f_ctm /= gc;
            c.design_flag = 0;
        } else if (law == 1) {
            // This law starts from the mean strength f_cm, not from alpha * f_ck.
            c.f_cd = c.f_cm / gc;
            c.E /= gc;
            c.f_ctm /= gc;
            if (c.grade < RC_FREE_CONCRETE) {
                c.eps_peak = Get_Concrete_eps_c1(law, c.grade, c.f_ck, c.rho, &c.eps_cu);
                const double e = 1.0 / Get_Concrete_Alpha_i(1, c.f_cd);
                // The stress curve starts with the slope n * f_cd / |eps_peak|. The second
                // argument is e times the exponent that makes this slope equal to E; e itself is
                // the lower bound.
                c.n = c.f_cd != 0.0 ? std::fmax(e, -e * c.E * c.eps_peak / (1000.0 * c.f_cd)) : e;
            }
            c.design_flag = 1;
        } else {
            c.f_cd = c.alpha * c.f_ck / gc;
            c.E /= gc;
            c.f_ctm /= gc;
            c.design_flag = 0;
        }
        // Must follow the branches above, which still need the real grade for their table lookups.
        // As free concrete the record keeps its converted values if an update runs before the
        // restore.
        c.grade = RC_FREE_CONCRETE;
        // Creep stretches the strains and softens the modulus by the same factor: phi = 2 turns -2
        // into -6 per mille and divides E by 3.
        if (c.phi > 0.001) {
            c.eps_peak *= 1.0 + c.phi;
            c.eps_cu *= 1.0 + c.phi;
            c.E /= 1.0 + c.phi;
        }
        // Shrinkage is a negative strain and is added after creep, so it is not enlarged by the
        // creep factor.
        if (c.eps_cs < -0.001) {
            c.eps_peak += c.eps_cs;
            c.eps_cu += c.eps_cs;
        }
    }
    set->gamma_c = gc;
    set->gamma_s = gs;
    return 1;
}

// Puts back the values saved by Set_RC_Design_Values and returns 0 if nothing is saved. Steels
// added since the save have no saved entry and are skipped.
int Restore_RC_Material_Set(RC_MATERIAL_SET* set) {
    if (set == nullptr || !g_saved.saved) return 0;
    if (set->concrete != nullptr && set->concrete_count > 0) {
        RC_CONCRETE& c = set->concrete[0];
        c.grade = g_saved.grade;
        c.f_ck = g_saved.f_ck;
        c.alpha = g_saved.alpha;
        c.design_flag = g_saved.design_flag;
        std::memcpy(Seven_Values(c), g_saved.values, sizeof g_saved.values);
    }
    set->gamma_c = g_saved.gamma_c;
    set->gamma_s = g_saved.gamma_s;
    for (int i = 0; set->steel != nullptr && i < set->steel_count && i < static_cast<int>(g_saved.steel.size()); ++i) {
        RC_STEEL& s = set->steel[i];
        const Saved_Steel& v = g_saved.steel[i];
        s.grade = v.grade;
        s.f_yk = v.f_yk;
        s.f_yk_calc = v.f_yk_calc;
        s.f_tk = v.f_tk;
        s.eps_ud = v.eps_ud;
        s.eps_su = v.eps_su;
        s.E_s = v.E_s;
        s.zero = v.zero;
    }
    // Derived values are rebuilt from the restored ones, so the grades must be back in place
    // first. The 0 keeps the EN block from being loaded anew. Clearing the slot afterwards makes a
    // second restore return 0.
    Update_RC_Material_Set(set, 0);
    g_saved = Saved_Set{};
    return 1;
}
