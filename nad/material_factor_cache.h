// Cache of the concrete material factors of the active national annex: partial factors per
// design situation, the serviceability pair and alpha_cc, taken from its concrete block.
// Situations: 0 persistent and transient, 1 accidental, 2 earthquake, 3 fatigue, 4 accidental.
// One static record, filled on demand; single-threaded.
#pragma once

inline constexpr int MATERIAL_FACTOR_SITUATIONS = 5;

struct MATERIAL_FACTOR_CACHE {
    int base_type;
    double gamma_c[MATERIAL_FACTOR_SITUATIONS];
    double gamma_s[MATERIAL_FACTOR_SITUATIONS];
    double gamma_c_sls, gamma_s_sls;  // the block's third pair
    double alpha_cc;
    double alpha_ct;  // the further coefficient the cache carries
};

void Load_Material_Factor_Cache();
void Refresh_Material_Factor_Cache();
// The record, filled again first.
const MATERIAL_FACTOR_CACHE* Get_Material_Factor_Cache();
// The factor of the last fill (situation 0..4; 1.0 outside).
double Get_Cached_Gamma_c(int situation);
double Get_Cached_Gamma_s(int situation);
// f_ck alpha_cc / gamma_c(situation) with the cache filled again first (units of f_ck).
double Get_Design_Concrete_Strength(double f_ck, int situation);
