// Concrete block of a national-annex parameter set: default sets, copy, comparison, range check
// and the block text of every version 0 to 18.
#include "nad/nad_ec2.h"

#include <cctype>
#include <cstddef>
#include <cmath>
#include <cstring>

#include "base/checked_scan.h"
#include "base/strhelp.h"
#include "base/textbytes.h"
#include "nad/nad.h"
#include "nad/nad_file.h"
#include "nad/nad_record.h"
#include "nad/nad_standards.h"

namespace {

constexpr double kTolerance = 0.0001;

void Set_Names(NAD_EC2_BLOCK* b) {
    static const char* const kExposure[NAD_EC2_EXPOSURE_CLASSES] = {"---", "X0 ", "XC1", "XC2", "XC3", "XC4",
                                                                    "XD1", "XD2", "XD3", "XS1", "XS2", "XS3"};
    static const char* const kJoints[NAD_EC2_JOINT_KINDS] = {"verzahnt", "rau", "glatt", "sehr glatt"};
    static const char* const kSituations[NAD_EC2_SITUATIONS] = {"ständig/veränderlich"_cp, "Ermüdung"_cp, "Erdbeben",
                                                                "außergewöhnlich"_cp};
    for (int i = 0; i < NAD_EC2_EXPOSURE_CLASSES; ++i)
        Copy_Trimmed(kExposure[i], b->exposure_classes[i], sizeof b->exposure_classes[i], 0);
    for (int i = 0; i < NAD_EC2_JOINT_KINDS; ++i)
        Copy_Trimmed(kJoints[i], b->joint_kinds[i], sizeof b->joint_kinds[i], 0);
    for (int i = 0; i < NAD_EC2_SITUATIONS; ++i)
        Copy_Trimmed(kSituations[i], b->design_situations[i], sizeof b->design_situations[i], 0);
}

template <size_t N>
void Set(double (&dst)[N], const double (&src)[N]) {
    std::memcpy(dst, src, sizeof dst);
}

// The German bridge values of EN 1992-2 with its German annex, as older texts lacked them.
void Set_German_Bridge_Shear(NAD_EC2_BLOCK* b) {
    b->alpha_cc_bridge = 0.85;
    b->alpha_ct_bridge = 1.0;
    b->c_rd_c_bridge = 0.15;
    b->v_min_bridge = 0.0525;
    b->k1_shear_bridge = 0.12;
    b->cot_theta_min_bridge = 1.0;
    b->cot_theta_max_bridge = 1.75;
    b->alpha_cw_bridge = 1.0;
    b->nu_1_bridge = 0.75;
    b->k1_fatigue_bridge = 1.0;
    b->as_min_column_bridge = 0.15;
    b->as_min_column_lower_bridge = 0.003;
    b->as_min_column_bridge_mode = 2;
    b->v_min_bridge_mode = 2;
    b->nu_1_bridge_mode = 1;
}

void Set_Stress_Limits(NAD_EC2_BLOCK* b) {
    // EN 1992-2 7.2(102), 7.2(3), 7.2(5): k1 0.6, k2 0.45, k3 0.8, k4 1.0, k5 0.75 recommended;
    // the block's k5 for prestressing steel is 0.65.
    b->k1_stress = 0.6;
    b->k2_stress = 0.45;
    b->k3_stress = 0.8;
    b->k4_stress = 1.0;
    b->k5_stress = 0.65;
}

void Set_Bridge_Factors(NAD_EC2_BLOCK* b, double gamma_c_accidental, double r_sup_immediate, double r_sup_post,
                        double r_inf_immediate, double r_inf_post) {
    const double gc[NAD_EC2_SITUATIONS] = {1.5, 1.5, 1.5, gamma_c_accidental};
    const double gs[NAD_EC2_SITUATIONS] = {1.15, 1.15, 1.15, 1.0};
    Set(b->gamma_c_bridge, gc);
    Set(b->gamma_s_bridge, gs);
    b->r_sup_immediate = r_sup_immediate;
    b->r_sup_post = r_sup_post;
    b->r_inf_immediate = r_inf_immediate;
    b->r_inf_post = r_inf_post;
}

}  // namespace

void Init_NAD_EC2_Block(NAD_EC2_BLOCK* b) {
    if (!b) return;
    *b = NAD_EC2_BLOCK{};
    b->base_type = 0;
    b->version = 1;
    Set_Names(b);
    Set(b->c_min_dur, {0, 1.0, 1.5, 2.5, 2.5, 3.0, 3.5, 4.0, 4.5, 3.5, 4.0, 4.5});  // Table 4.4N, S4
    Set(b->delta_c_dur_gamma, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // EN 1992-1-1 2.4.2.4(1) Table 2.1N: gamma_c 1.5 / 1.2, gamma_s 1.15 / 1.0.
    Set(b->gamma_c, {1.5, 1.5, 1.5, 1.2});
    Set(b->gamma_s, {1.15, 1.15, 1.15, 1.0});
    Set(b->gamma_c_bridge, {1.5, 1.5, 1.5, 1.2});
    Set(b->gamma_s_bridge, {1.15, 1.15, 1.15, 1.0});
    b->gamma_c_sls = 1.0;
    b->gamma_s_sls = 1.0;
    b->delta_c_dev = 1.0;
    b->delta_c_dur_st = 0;
    b->delta_c_dur_add = 0;
    b->alpha_cc = 1.0;  // 3.1.6(1)P recommended
    b->alpha_ct = 1.0;
    b->alpha_cc_pl = 0.8;
    b->alpha_ct_pl = 0.8;
    b->alpha_lcc = 0.85;
    b->alpha_lct = 0.85;
    b->gamma_ce = 1.2;
    b->as_min_beam = 0.26;
    b->as_min_column = 0.1;
    b->as_vmin_wall = 0.002;
    b->as_min_beam_lower = 0.0013;
    b->as_min_column_lower = 0.002;
    b->k1_redistribution = 0.44;
    b->k2_redistribution = 1.25;
    b->k3_redistribution = 0.54;
    b->k4_redistribution = 1.25;
    b->k5_redistribution = 0.7;
    b->k6_redistribution = 0.8;
    b->spare_factor = 0.7;
    b->c_rd_c = 0.18;   // 6.2.2(1): C_Rd,c = 0.18 / gamma_c
    b->v_min = 0.0525;  // 6.2.2(1): v_min = 0.035 k^3/2 f_ck^1/2 = (0.0525 / gamma_c) ... with gamma_c 1.5
    b->k1_shear = 0.15;
    b->nu_v = 0.6;
    b->nu_t = 0.6;
    b->c_lrd_c = 0.15;
    b->v_l_min = 0.042;
    b->k_l1 = 0.15;
    b->nu_l = 0.5;
    b->nu_l_torsion = 0.5;
    b->cot_theta_min = 1.0;
    b->cot_theta_max = 2.5;
    b->nu_1 = 0.6;
    b->nu_1l = 0.5;
    b->alpha_cw = 1.0;
    b->k_flange = 0.4;
    Set(b->joint_c, {0.5, 0.4, 0.2, 0.05});
    Set(b->joint_mu, {0.9, 0.7, 0.6, 0.5});
    Set(b->joint_nu, {0.6, 0.6, 0.6, 0.6});
    b->rho_w_min = 0.08;
    b->cot_theta_f_tension = 1.0;
    b->cot_theta_f_compression = 1.2;
    b->k_p = 1.5;
    b->k3_crack = 3.4;
    b->k4_crack = 0.425;
    b->k1_fatigue = 0.85;
    b->gamma_f_fat = 1.0;
    Set(b->k_slenderness, {1.0, 1.3, 1.5, 1.2, 0.4});
    b->k1_bar_spacing = 1.0;
    b->beta1 = 0.15;
    b->beta2 = 0.25;
    b->theta0_denominator = 200;
    b->fire_lambda_factor = 0.5;
    b->k_hsc_columns = 1.1;
    b->k_m_hsc = 0.95;
    b->lambda_lim = 10.78;
    b->alpha_cc_bridge = 0.85;
    b->alpha_ct_bridge = 1.0;
    b->c_rd_c_bridge = 0.18;
    b->v_min_bridge = 0.0525;
    b->k1_shear_bridge = 0.15;
    b->cot_theta_min_bridge = 1.0;
    b->cot_theta_max_bridge = 2.5;
    b->alpha_cw_bridge = 1.0;
    b->nu_1_bridge = 0.6;
    b->k1_fatigue_bridge = 0.85;
    Set_Stress_Limits(b);
    b->as_min_column_bridge = 0.1;
    b->as_min_column_lower_bridge = 0.002;
    b->r_sup_immediate = 1.05;
    b->r_sup_post = 1.10;
    b->r_inf_immediate = 0.95;
    b->r_inf_post = 0.90;
    b->as_min_beam_mode = 2;
    b->as_min_column_mode = 2;
    b->as_vmin_wall_mode = 2;
    b->k2_mode = 2;
    b->k4_mode = 2;
    b->v_min_mode = 2;
    b->nu_v_mode = 2;
    b->v_l_min_mode = 2;
    b->nu_l_mode = 2;
    b->nu_1_mode = 2;
    b->nu_1l_mode = 2;
    b->rho_w_min_mode = 2;
    b->fire_lambda_mode = 1;
    b->fire_rebar_class = 0;
    b->hsc_class = 1;
    b->lambda_lim_mode = 2;
    b->as_min_column_bridge_mode = 2;
    b->v_min_bridge_mode = 2;
    b->nu_1_bridge_mode = 2;
    b->spare_value_1 = 0;
    b->spare_value_2 = 0;
    b->spare_choice = 0;
}

void Init_EC2_Block_by_Standard(int code, NAD_EC2_BLOCK* b) {
    if (!b) return;
    if (code == 4 || code == 21) {
        Init_NAD_EC2_Block(b);
        return;
    }
    // DIN 1045-1. The EN 1992-2 stress limits and prestress factors have no DIN counterpart
    // and keep what the block held.
    const double k_stress[5] = {b->k1_stress, b->k2_stress, b->k3_stress, b->k4_stress, b->k5_stress};
    const double r[4] = {b->r_sup_immediate, b->r_sup_post, b->r_inf_immediate, b->r_inf_post};
    Init_NAD_EC2_Block(b);
    b->k1_stress = k_stress[0];
    b->k2_stress = k_stress[1];
    b->k3_stress = k_stress[2];
    b->k4_stress = k_stress[3];
    b->k5_stress = k_stress[4];
    b->r_sup_immediate = r[0];
    b->r_sup_post = r[1];
    b->r_inf_immediate = r[2];
    b->r_inf_post = r[3];

    Set(b->c_min_dur, {0, 0, 1.0, 2.0, 2.0, 2.5, 4.0, 4.0, 4.0, 4.0, 4.0, 4.0});
    Set(b->delta_c_dur_gamma, {0, 0, 0, 0, 0, 0, 1.0, 0.5, 0, 1.0, 0.5, 0});
    Set(b->gamma_c, {1.5, 1.5, 1.5, 1.3});
    Set(b->gamma_s, {1.15, 1.15, 1.15, 1.0});
    b->gamma_c_sls = 1.0;
    b->gamma_s_sls = 1.0;
    b->delta_c_dev = 1.5;
    b->alpha_cc = 0.85;
    b->alpha_ct = 1.0;
    b->alpha_cc_pl = 0.85;
    b->alpha_ct_pl = 1.0;
    b->alpha_lcc = 0.75;
    b->alpha_lct = 1.0;
    b->gamma_ce = 1.5;
    b->as_min_beam = 1.0;
    b->as_min_column = 0.15;
    b->as_vmin_wall = 0.0015;
    b->as_min_beam_lower = 0;
    b->as_min_column_lower = 0;
    b->k1_redistribution = 0.64;
    b->k2_redistribution = 0.8;
    b->k3_redistribution = 0.72;
    b->k4_redistribution = 0.8;
    b->k5_redistribution = 0.7;
    b->k6_redistribution = 0.85;
    b->spare_factor = 0.8;
    b->c_rd_c = 0.15;
    b->v_min = 0;
    b->k1_shear = 0.12;
    b->nu_v = 0.75;
    b->nu_t = 0.75;
    b->c_lrd_c = 0.15;
    b->v_l_min = 0;
    b->k_l1 = 0.12;
    b->nu_l = 0.75;
    b->nu_l_torsion = 0.75;
    b->cot_theta_min = 0.5773503;
    b->cot_theta_max = 3.0;
    b->nu_1 = 0.75;
    b->nu_1l = 0.75;
    b->alpha_cw = 1.0;
    b->k_flange = 0;
    if (Get_Standard_Issue() == 1) {
        Set(b->joint_c, {2.4, 2.0, 1.4, 0});
        Set(b->joint_mu, {1.0, 0.7, 0.6, 0.5});
        for (double& nu : b->joint_nu) nu = b->nu_v;
    } else {
        Set(b->joint_c, {0.5, 0.4, 0.2, 0});
        Set(b->joint_mu, {0.9, 0.7, 0.6, 0.5});
        Set(b->joint_nu, {0.7, 0.5, 0.2, 0});
    }
    b->rho_w_min = 0.16;
    b->cot_theta_f_tension = 1.0;
    b->cot_theta_f_compression = 1.2;
    b->k_p = 1.0;
    b->k3_crack = 0;
    b->k4_crack = 0.2777777777777778;
    b->k1_fatigue = 1.0;
    b->gamma_f_fat = 1.0;
    Set(b->k_slenderness, {1.0, 0.8, 0.6, 0.7, 2.4});
    b->k1_bar_spacing = 1.0;
    b->beta1 = 0.25;
    b->beta2 = 0.25;
    b->theta0_denominator = 200;
    b->fire_lambda_factor = 0;
    b->k_hsc_columns = 1.0;
    b->k_m_hsc = 1.0;
    b->lambda_lim = 16.0;
    b->k2_mode = 1;
    b->k4_mode = 1;
    // The EN 1992-2 fields of this set repeat the building values.
    b->alpha_cc_bridge = b->alpha_cc;
    b->alpha_ct_bridge = b->alpha_ct;
    b->c_rd_c_bridge = b->c_rd_c;
    b->v_min_bridge = b->v_min;
    b->k1_shear_bridge = b->k1_shear;
    b->cot_theta_min_bridge = b->cot_theta_min;
    b->cot_theta_max_bridge = b->cot_theta_max;
    b->alpha_cw_bridge = b->alpha_cw;
    b->nu_1_bridge = b->nu_1;
    b->k1_fatigue_bridge = 1.0;
    b->as_min_column_bridge = b->as_min_column;
    b->as_min_column_lower_bridge = b->as_min_column_lower;
    Set(b->gamma_c_bridge, b->gamma_c);
    Set(b->gamma_s_bridge, b->gamma_s);
    b->v_min_bridge_mode = b->v_min_mode;
    b->nu_1_bridge_mode = b->nu_1_mode;
    b->as_min_column_bridge_mode = b->as_min_column_mode;
}

void Init_NAD_EC2_Block_Germany(NAD_EC2_BLOCK* b) {
    if (!b) return;
    Init_NAD_EC2_Block(b);
    b->base_type = 1;
    // DIN EN 1992-1-1/NA.
    b->gamma_c[3] = 1.3;     // Table 2.1DE: accidental situation
    b->alpha_cc = 0.85;      // NDP 3.1.6(1)P
    b->alpha_ct = 0.85;      // NDP 3.1.6(2)P
    b->c_rd_c = 0.15;        // NDP 6.2.2(1): C_Rd,c = 0.15 / gamma_c
    b->k1_shear = 0.12;      // NDP 6.2.2(1)
    b->cot_theta_max = 3.0;  // NDP 6.2.3(2): 1.0 <= cot theta <= 3.0
    b->nu_1 = 0.75;          // NDP 6.2.3(3): nu_1 = 0.75 nu_2, a constant
    b->nu_1_mode = 1;
    // DIN EN 1992-2/NA, as the conversion of older texts of German sets fills them.
    Set_German_Bridge_Shear(b);
    Set_Stress_Limits(b);
    Set_Bridge_Factors(b, 1.3, 1.05, 1.10, 0.95, 0.90);
    b->k_hsc_columns = 1.0;
    b->k_m_hsc = 1.0;
}

void Copy_NAD_EC2_Block(NAD_EC2_BLOCK* dst, const NAD_EC2_BLOCK* src) {
    if (!dst || !src || dst == src) return;
    const int version = dst->version;
    const double spare_1 = dst->spare_value_1;
    const double spare_2 = dst->spare_value_2;
    *dst = *src;
    dst->version = version;
    dst->spare_value_1 = spare_1;
    dst->spare_value_2 = spare_2;
}

NAD_EC2_BLOCK* Set_EC2_Base_Type(NAD_EC2_BLOCK* b, int base_type) {
    if (b) b->base_type = base_type;
    return b;
}

NAD_EC2_BLOCK* Set_NAD_EC2_Base_Type(NAD_EC2_BLOCK* b, int base_type) { return Set_EC2_Base_Type(b, base_type); }

void Load_German_EC2_Block(NAD_EC2_BLOCK* b) {
    if (!b) return;
    static NAD_RECORD german{};
    static int loaded = 0;
    if (!loaded) {
        b->version = 1;
        b->spare_value_1 = 0;
        b->spare_value_2 = 0;
        // Without a readable shipped set the German defaults stand in, not a block of zeros.
        if (!Load_NAD(0, "Deutschland", &german)) Init_NAD_EC2_Block_Germany(&german.ec2);
        loaded = 1;
    }
    Copy_NAD_EC2_Block(b, &german.ec2);
}

namespace {

// The f64 parameters from c_min_dur to r_inf_post in storage order.
const double* First_Parameter(const NAD_EC2_BLOCK* b) { return &b->c_min_dur[0]; }
constexpr size_t kParameterCount =
    (offsetof(NAD_EC2_BLOCK, as_min_beam_mode) - offsetof(NAD_EC2_BLOCK, c_min_dur)) / sizeof(double);
static_assert(offsetof(NAD_EC2_BLOCK, as_min_beam_mode) == offsetof(NAD_EC2_BLOCK, r_inf_post) + sizeof(double),
              "the concrete parameters must lie in one run");

// The ints compared and checked: the modes, the classes (and spare_choice separately).
const int* First_Int(const NAD_EC2_BLOCK* b) { return &b->as_min_beam_mode; }
constexpr size_t kIntCount =
    (offsetof(NAD_EC2_BLOCK, nu_1_bridge_mode) - offsetof(NAD_EC2_BLOCK, as_min_beam_mode)) / sizeof(int) + 1;

}  // namespace

int Compare_NAD_EC2_Blocks(const NAD_EC2_BLOCK* a, const NAD_EC2_BLOCK* b) {
    if (!a || !b) return 1;
    // A block that was never set up counts as matching.
    if (a->version < 1 || b->version < 1) return 0;
    if (a->base_type != b->base_type || a->spare_choice != b->spare_choice) return 1;
    const int* ia = First_Int(a);
    const int* ib = First_Int(b);
    for (size_t i = 0; i < kIntCount; ++i)
        if (ia[i] != ib[i]) return 1;
    const double* va = First_Parameter(a);
    const double* vb = First_Parameter(b);
    for (size_t i = 0; i < kParameterCount; ++i)
        if (std::fabs(va[i] - vb[i]) > kTolerance) return 1;
    return 0;
}

int Check_NAD_EC2_Block(NAD_EC2_BLOCK* b, int repair) {
    if (!b) return 0;
    if (b->base_type != 0) {
        b->k_hsc_columns = 1.0;
        b->k_m_hsc = 1.0;
    }
    int count = 0;
    auto check = [&](int& value, bool ok, int repaired) {
        if (ok) return;
        ++count;
        if (repair) value = repaired;
    };
    int* modes[] = {&b->as_min_beam_mode,  &b->as_min_column_mode,
                    &b->as_vmin_wall_mode, &b->k2_mode,
                    &b->k4_mode,           &b->v_min_mode,
                    &b->nu_v_mode,         &b->v_l_min_mode,
                    &b->nu_l_mode,         &b->nu_1_mode,
                    &b->nu_1l_mode,        &b->rho_w_min_mode,
                    &b->lambda_lim_mode,   &b->as_min_column_bridge_mode,
                    &b->v_min_bridge_mode, &b->nu_1_bridge_mode};
    for (int* mode : modes) check(*mode, *mode == 1 || *mode == 2, 2);
    check(b->fire_rebar_class, b->fire_rebar_class == 0 || b->fire_rebar_class == 1, 0);
    check(b->spare_choice, b->spare_choice >= 0 && b->spare_choice <= 2, 1);
    check(b->hsc_class, b->hsc_class >= 1 && b->hsc_class <= 3, 1);
    return count;
}

void Write_NAD_EC2_Block(FILE* f, const NAD_EC2_BLOCK* b) {
    if (!f || !b) return;
    std::fprintf(f, " %d %d", b->k2_mode, b->k4_mode);
    std::fprintf(f, " %d %d", b->as_min_beam_mode, b->v_min_mode);
    std::fprintf(f, " %d %d", b->nu_v_mode, b->v_l_min_mode);
    std::fprintf(f, " %d %d", b->nu_l_mode, b->nu_1_mode);
    std::fprintf(f, " %d %lf", b->rho_w_min_mode, b->delta_c_dev);
    std::fprintf(f, " %lf %lf", b->delta_c_dur_st, b->delta_c_dur_add);
    std::fprintf(f, " %lf %lf\n", b->gamma_f_fat, b->alpha_ct);
    std::fprintf(f, " %lf %lf", b->as_min_beam, b->rho_w_min);
    std::fprintf(f, " %lf %lf", b->cot_theta_f_tension, b->cot_theta_f_compression);
    std::fprintf(f, " %lf %lf", b->k1_redistribution, b->k2_redistribution);
    std::fprintf(f, " %lf %lf\n", b->k3_redistribution, b->k4_redistribution);
    std::fprintf(f, " %lf %lf", b->k5_redistribution, b->k6_redistribution);
    std::fprintf(f, " %lf %lf", b->nu_t, b->c_rd_c);
    std::fprintf(f, " %lf %lf", b->v_min, b->k1_shear);
    std::fprintf(f, " %lf %lf", b->nu_v, b->c_lrd_c);
    std::fprintf(f, " %lf %lf\n", b->v_l_min, b->k_l1);
    std::fprintf(f, " %lf %lf", b->nu_l, b->cot_theta_min);
    std::fprintf(f, " %lf %lf", b->cot_theta_max, b->spare_value_2);
    std::fprintf(f, " %lf %lf", b->nu_1, b->alpha_cw);
    std::fprintf(f, " %lf %lf", b->k_flange, b->k1_fatigue);
    std::fprintf(f, " %lf %lf\n", b->k3_crack, b->k4_crack);
    for (int i = 0; i < NAD_EC2_JOINT_KINDS; ++i) std::fprintf(f, " %lf %lf", b->joint_c[i], b->joint_mu[i]);
    std::fprintf(f, "\n");
    for (double v : b->c_min_dur) std::fprintf(f, " %lf", v);
    std::fprintf(f, "\n");
    for (double v : b->delta_c_dur_gamma) std::fprintf(f, " %lf", v);
    std::fprintf(f, "\n");
    std::fprintf(f, " %d\n", NAD_EC2_RECORD_VERSION);
    std::fprintf(f, " %d %lf %lf\n", b->nu_1l_mode, b->nu_1l, b->spare_value_1);
    std::fprintf(f, " %d %lf %d %lf\n", b->as_min_column_mode, b->as_min_column, b->as_vmin_wall_mode, b->as_vmin_wall);
    std::fprintf(f, " %d %lf %d\n", b->fire_lambda_mode, b->fire_lambda_factor, b->fire_rebar_class);
    for (double v : b->k_slenderness) std::fprintf(f, " %lf", v);
    std::fprintf(f, "\n");
    std::fprintf(f, " %lf %lf %lf\n", b->alpha_cc, b->alpha_cc_pl, b->alpha_ct_pl);
    std::fprintf(f, " %lf\n", b->k_p);
    std::fprintf(f, " %lf %lf %lf %lf %lf %lf %lf %lf\n", b->beta1, b->nu_l_torsion, b->k1_bar_spacing, b->beta2,
                 b->gamma_c_sls, b->gamma_s_sls, b->as_min_column_lower, b->as_min_beam_lower);
    for (int i = 0; i < NAD_EC2_SITUATIONS; ++i) std::fprintf(f, " %lf %lf", b->gamma_c[i], b->gamma_s[i]);
    std::fprintf(f, "\n");
    std::fprintf(f, " %d %d\n", b->spare_choice, b->base_type);
    for (double v : b->joint_nu) std::fprintf(f, " %lf", v);
    std::fprintf(f, "\n");
    std::fprintf(f, " %lf %lf\n", b->alpha_lcc, b->alpha_lct);
    std::fprintf(f, " %d %lf\n", b->hsc_class, b->k_hsc_columns);
    std::fprintf(f, " %lf\n", b->gamma_ce);
    std::fprintf(f, " %lf\n", b->k_m_hsc);
    std::fprintf(f, " %d %lf\n", b->lambda_lim_mode, b->lambda_lim);
    std::fprintf(f, " %lf\n", b->spare_factor);
    const double bridge[12] = {b->alpha_cc_bridge,      b->alpha_ct_bridge,      b->c_rd_c_bridge,
                               b->v_min_bridge,         b->k1_shear_bridge,      b->cot_theta_min_bridge,
                               b->cot_theta_max_bridge, b->alpha_cw_bridge,      b->nu_1_bridge,
                               b->k1_fatigue_bridge,    b->as_min_column_bridge, b->as_min_column_lower_bridge};
    for (double v : bridge) std::fprintf(f, " %lf", v);
    std::fprintf(f, "\n");
    std::fprintf(f, " %d %d %d\n", b->as_min_column_bridge_mode, b->v_min_bridge_mode, b->nu_1_bridge_mode);
    std::fprintf(f, " %lf  %lf  %lf  %lf %lf\n", b->k1_stress, b->k2_stress, b->k3_stress, b->k4_stress, b->k5_stress);
    for (int i = 0; i < NAD_EC2_SITUATIONS; ++i)
        std::fprintf(f, " %lf %lf", b->gamma_c_bridge[i], b->gamma_s_bridge[i]);
    std::fprintf(f, "\n");
    std::fprintf(f, " %lf %lf", b->r_sup_immediate, b->r_inf_immediate);
    std::fprintf(f, " %lf %lf", b->r_sup_post, b->r_inf_post);
    std::fprintf(f, "\n");
    std::fprintf(f, " %lf\n", b->theta0_denominator);
}

namespace {

// Room of a text token of the block text, the zero included.
constexpr size_t kTokenSize = 512;

// Blank-separated reader of the block text. Every read must deliver its value; the first
// failure sticks, so that a sequence of reads can be checked once.
class Ec2_Text_Reader {
public:
    explicit Ec2_Text_Reader(FILE* file) : file_(file) {}
    bool ok() const { return ok_; }
    void Int(int& v) {
        if (ok_ && Scan_Checked(file_, "%d", &v) != 1) ok_ = false;
    }
    void Real(double& v) {
        if (ok_ && Scan_Checked(file_, "%lf", &v) != 1) ok_ = false;
    }
    template <size_t N>
    void Reals(double (&v)[N]) {
        for (double& x : v) Real(x);
    }
    // One blank-free word into buffer (size bytes with the zero). A word that does not fit is a
    // read error, as is the end of the file before any word.
    void Token(char* buffer, size_t size) {
        if (!ok_) return;
        int c;
        do {
            c = std::fgetc(file_);
        } while (c != EOF && std::isspace(c));
        size_t n = 0;
        while (c != EOF && !std::isspace(c)) {
            if (n + 1 >= size) {
                ok_ = false;
                buffer[n] = '\0';
                return;
            }
            buffer[n++] = static_cast<char>(c);
            c = std::fgetc(file_);
        }
        if (c != EOF) std::ungetc(c, file_);
        buffer[n] = '\0';
        if (n == 0) ok_ = false;
    }
    void Skip_Token() {
        char word[kTokenSize];
        Token(word, sizeof word);
    }
    void Fail() { ok_ = false; }

private:
    FILE* file_;
    bool ok_ = true;
};

// Lines 9 on, each read when the text's version V holds it.
void Read_Versioned_Lines(Ec2_Text_Reader& in, NAD_EC2_BLOCK* b, int V) {
    if (V >= 1) {
        in.Int(b->nu_1l_mode);
        in.Real(b->nu_1l);
        if (V == 12) in.Skip_Token();
        else in.Real(b->spare_value_1);
    }
    if (V >= 2) {
        in.Int(b->as_min_column_mode);
        in.Real(b->as_min_column);
        in.Int(b->as_vmin_wall_mode);
        in.Real(b->as_vmin_wall);
    }
    if (V >= 3) {
        in.Int(b->fire_lambda_mode);
        in.Real(b->fire_lambda_factor);
        in.Int(b->fire_rebar_class);
    }
    if (V >= 4) in.Reals(b->k_slenderness);
    if (V >= 5) {
        in.Real(b->alpha_cc);
        in.Real(b->alpha_cc_pl);
        in.Real(b->alpha_ct_pl);
    }
    if (V >= 6) in.Real(b->k_p);
    if (V >= 7) {
        in.Real(b->beta1);
        in.Real(b->nu_l_torsion);
        in.Real(b->k1_bar_spacing);
        in.Real(b->beta2);
        if (V == 12) {
            // Texts of version 12 hold words at these two places.
            in.Skip_Token();
            in.Skip_Token();
        } else {
            in.Real(b->gamma_c_sls);
            in.Real(b->gamma_s_sls);
        }
        in.Real(b->as_min_column_lower);
        in.Real(b->as_min_beam_lower);
        for (int i = 0; i < NAD_EC2_SITUATIONS; ++i) {
            in.Real(b->gamma_c[i]);
            in.Real(b->gamma_s[i]);
        }
        in.Int(b->spare_choice);
        in.Int(b->base_type);
        in.Reals(b->joint_nu);
        in.Real(b->alpha_lcc);
        in.Real(b->alpha_lct);
    }
    if (V >= 8) {
        in.Int(b->hsc_class);
        in.Real(b->k_hsc_columns);
    }
    if (V >= 9) in.Real(b->gamma_ce);
    if (V >= 10) in.Real(b->k_m_hsc);
    if (V >= 11) {
        in.Int(b->lambda_lim_mode);
        in.Real(b->lambda_lim);
    }
    if (V >= 12) in.Real(b->spare_factor);
    if (V >= 15) {
        in.Real(b->alpha_cc_bridge);
        in.Real(b->alpha_ct_bridge);
        in.Real(b->c_rd_c_bridge);
        in.Real(b->v_min_bridge);
        in.Real(b->k1_shear_bridge);
        in.Real(b->cot_theta_min_bridge);
        in.Real(b->cot_theta_max_bridge);
        in.Real(b->alpha_cw_bridge);
        in.Real(b->nu_1_bridge);
        in.Real(b->k1_fatigue_bridge);
        in.Real(b->as_min_column_bridge);
        in.Real(b->as_min_column_lower_bridge);
        in.Int(b->as_min_column_bridge_mode);
        in.Int(b->v_min_bridge_mode);
        in.Int(b->nu_1_bridge_mode);
    }
    if (V >= 16) {
        in.Real(b->k1_stress);
        in.Real(b->k2_stress);
        in.Real(b->k3_stress);
        in.Real(b->k4_stress);
        in.Real(b->k5_stress);
    }
    if (V >= 17) {
        for (int i = 0; i < NAD_EC2_SITUATIONS; ++i) {
            in.Real(b->gamma_c_bridge[i]);
            in.Real(b->gamma_s_bridge[i]);
        }
        in.Real(b->r_sup_immediate);
        in.Real(b->r_inf_immediate);
        in.Real(b->r_sup_post);
        in.Real(b->r_inf_post);
    }
    if (V >= 18) in.Real(b->theta0_denominator);
}

// Values that older texts lack or held in another meaning.
void Convert_Older_Text(NAD_EC2_BLOCK* b, int V) {
    if (V <= 6) {
        // v_min was stored as the factor of k^3/2 f_ck^1/2 without the division by gamma_c = 1.5.
        b->v_min *= 1.5;
        b->nu_t = b->nu_v;
        b->nu_l_torsion = b->nu_l;
    }
    if (V <= 13) {
        b->gamma_c_sls = 1.0;
        b->gamma_s_sls = 1.0;
    }
    if (V <= 14 && b->base_type != 0) Set_German_Bridge_Shear(b);
    if (V <= 15 && b->base_type != 0) Set_Stress_Limits(b);
    if (V <= 16) {
        if (b->base_type != 0) Set_Bridge_Factors(b, 1.3, 1.05, 1.10, 0.95, 0.90);
        else Set_Bridge_Factors(b, 1.2, 1.0, 1.0, 1.0, 1.0);
    }
    if (V <= 17) b->theta0_denominator = 200;
}

}  // namespace

void Read_NAD_EC2_Block(FILE* file, NAD_EC2_BLOCK* b) {
    if (!file || !b) return;
    Init_NAD_EC2_Block(b);
    b->version = 0;
    const long start = std::ftell(file);
    Ec2_Text_Reader in(file);
    // Lines 1 to 7.
    in.Int(b->k2_mode);
    in.Int(b->k4_mode);
    in.Int(b->as_min_beam_mode);
    in.Int(b->v_min_mode);
    in.Int(b->nu_v_mode);
    in.Int(b->v_l_min_mode);
    in.Int(b->nu_l_mode);
    in.Int(b->nu_1_mode);
    in.Int(b->rho_w_min_mode);
    in.Real(b->delta_c_dev);
    in.Real(b->delta_c_dur_st);
    in.Real(b->delta_c_dur_add);
    in.Real(b->gamma_f_fat);
    in.Real(b->alpha_ct);
    in.Real(b->as_min_beam);
    in.Real(b->rho_w_min);
    in.Real(b->cot_theta_f_tension);
    in.Real(b->cot_theta_f_compression);
    in.Real(b->k1_redistribution);
    in.Real(b->k2_redistribution);
    in.Real(b->k3_redistribution);
    in.Real(b->k4_redistribution);
    in.Real(b->k5_redistribution);
    in.Real(b->k6_redistribution);
    in.Real(b->nu_t);
    in.Real(b->c_rd_c);
    in.Real(b->v_min);
    in.Real(b->k1_shear);
    in.Real(b->nu_v);
    in.Real(b->c_lrd_c);
    in.Real(b->v_l_min);
    in.Real(b->k_l1);
    in.Real(b->nu_l);
    in.Real(b->cot_theta_min);
    in.Real(b->cot_theta_max);
    // The fourth value of line 4 is a word in texts of version 12; it is converted once the
    // version is known.
    char token[kTokenSize] = "";
    in.Token(token, sizeof token);
    in.Real(b->nu_1);
    in.Real(b->alpha_cw);
    in.Real(b->k_flange);
    in.Real(b->k1_fatigue);
    in.Real(b->k3_crack);
    in.Real(b->k4_crack);
    for (int i = 0; i < NAD_EC2_JOINT_KINDS; ++i) {
        in.Real(b->joint_c[i]);
        in.Real(b->joint_mu[i]);
    }
    in.Reals(b->c_min_dur);
    in.Reals(b->delta_c_dur_gamma);
    int V = 0;
    in.Int(V);
    if (in.ok() && V != 12 && Scan_Checked_Text(token, "%lf", &b->spare_value_2) != 1) in.Fail();
    if (in.ok()) Read_Versioned_Lines(in, b, V);
    if (!in.ok()) {
        // Back to where the text began, so that the keyword searches of the blocks that follow
        // in the older storage still see their keyword lines whole.
        std::clearerr(file);
        if (start >= 0) std::fseek(file, start, SEEK_SET);
        b->version = 0;
        if (nad_verbose) std::printf(" EC2:              (failed)\n");
        return;
    }
    Convert_Older_Text(b, V);
    if (V != 0) b->version = V;
    Check_NAD_EC2_Block(b, 0);
    if (nad_verbose) std::printf(" EC2: version=%2d  (ok)\n", V);
}
