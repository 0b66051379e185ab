// Material-factor cache against the partial factors of EN 1992-1-1 Table 2.1N and alpha_cc of
// the recommended set (1.0) and of the German annex (0.85).
#include "nad/material_factor_cache.h"

#include "nad_fixture.h"

namespace {

using NadMaterialCache = nad_test::NadTest;

TEST_F(NadMaterialCache, RecommendedAndGermanFactors) {
    Set_NAD_by_Name("EC-Standardparameter");
    const MATERIAL_FACTOR_CACHE* c = Get_Material_Factor_Cache();
    ASSERT_NE(c, nullptr);
    EXPECT_DOUBLE_EQ(c->gamma_c[0], 1.5);
    EXPECT_DOUBLE_EQ(c->gamma_s[0], 1.15);
    EXPECT_DOUBLE_EQ(c->gamma_c[1], 1.2);  // accidental
    EXPECT_DOUBLE_EQ(c->gamma_s[1], 1.0);
    EXPECT_DOUBLE_EQ(c->gamma_c[4], 1.2);
    EXPECT_DOUBLE_EQ(c->alpha_cc, 1.0);
    // f_cd = alpha_cc f_ck / gamma_c = 1.0 * 30 / 1.5 = 20; accidental 30 / 1.2 = 25.
    EXPECT_DOUBLE_EQ(Get_Design_Concrete_Strength(30.0, 0), 20.0);
    EXPECT_DOUBLE_EQ(Get_Design_Concrete_Strength(30.0, 1), 25.0);
    Set_NAD_by_Name("Deutschland");
    // The getters answer from the last fill until the cache is filled again.
    EXPECT_DOUBLE_EQ(Get_Cached_Gamma_c(1), 1.2);
    Refresh_Material_Factor_Cache();
    EXPECT_DOUBLE_EQ(Get_Cached_Gamma_c(1), 1.3);  // German annex: 1.3 accidental
    EXPECT_DOUBLE_EQ(Get_Design_Concrete_Strength(30.0, 0), 0.85 * 30.0 / 1.5);
    EXPECT_DOUBLE_EQ(Get_Cached_Gamma_c(7), 1.0);
}

TEST_F(NadMaterialCache, CachedSteelFactorPerSituation) {
    // EN 1992-1-1 Table 2.1N, reinforcing steel: gamma_s 1.15 persistent and transient, 1.0
    // accidental; 2.4.2.4: gamma_s,fat 1.15. Situations outside 0..4 answer 1.0.
    Set_NAD_by_Name("EC-Standardparameter");
    Refresh_Material_Factor_Cache();
    struct Case {
        int situation;
        double gamma_s;
    } cases[] = {{0, 1.15}, {1, 1.0}, {3, 1.15}, {4, 1.0}, {-1, 1.0}, {5, 1.0}, {99, 1.0}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(Get_Cached_Gamma_s(c.situation), c.gamma_s) << c.situation;
    // The getter answers from the cache record itself.
    const MATERIAL_FACTOR_CACHE* cache = Get_Material_Factor_Cache();
    for (int s = 0; s < MATERIAL_FACTOR_SITUATIONS; ++s) EXPECT_EQ(Get_Cached_Gamma_s(s), cache->gamma_s[s]) << s;
}

}  // namespace
