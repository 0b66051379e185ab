// Cache of the concrete material factors of the active national annex.
#include "nad/material_factor_cache.h"

#include "nad/nad.h"
#include "nad/nad_ec2.h"

namespace {

// Until a load finds a block each factor is 1, so a strength divided by it stays as it is.
MATERIAL_FACTOR_CACHE g_cache{0, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, 1, 1, 1, 1};

// The block keeps its pairs as persistent, fatigue, earthquake, accidental.
constexpr int kBlockPair[MATERIAL_FACTOR_SITUATIONS] = {0, 3, 2, 1, 3};

}  // namespace

// Situations 1 and 4 both read pair 3 of the block through kBlockPair. Without a block the values
// of the last fill stay.
void Load_Material_Factor_Cache() {
    const NAD_EC2_BLOCK* b = Get_NAD_EC2_Block();
    if (b == nullptr) return;
    g_cache.base_type = b->base_type;
    for (int s = 0; s < MATERIAL_FACTOR_SITUATIONS; ++s) {
        g_cache.gamma_c[s] = b->gamma_c[kBlockPair[s]];
        g_cache.gamma_s[s] = b->gamma_s[kBlockPair[s]];
    }
    g_cache.gamma_c_sls = b->gamma_c_sls;
    g_cache.gamma_s_sls = b->gamma_s_sls;
    g_cache.alpha_cc = b->alpha_cc;
    g_cache.alpha_ct = b->alpha_ct;
}

void Refresh_Material_Factor_Cache() { Load_Material_Factor_Cache(); }

const MATERIAL_FACTOR_CACHE* Get_Material_Factor_Cache() {
    Load_Material_Factor_Cache();
    return &g_cache;
}

// Reads the record as it stands, without a refill; Load_Material_Factor_Cache has to run first.
double Get_Cached_Gamma_c(int s) { return s >= 0 && s < MATERIAL_FACTOR_SITUATIONS ? g_cache.gamma_c[s] : 1.0; }
double Get_Cached_Gamma_s(int s) { return s >= 0 && s < MATERIAL_FACTOR_SITUATIONS ? g_cache.gamma_s[s] : 1.0; }

// With f_ck 30, alpha_cc 0.85 and gamma_c 1.5 the result is 17. A factor of zero or less gives 0
// instead of a division.
double Get_Design_Concrete_Strength(double f_ck, int situation) {
    Load_Material_Factor_Cache();
    const double g = Get_Cached_Gamma_c(situation);
    return g > 0.0 ? f_ck * g_cache.alpha_cc / g : 0.0;
}
