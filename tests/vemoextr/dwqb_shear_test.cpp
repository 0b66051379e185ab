// Six-sample form and Gauss rule of functions along a wall line.
#include "vemoextr/dwqb_shear.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(DwqbShear, SixSampleReproducesQuinticsAndLinearHasNoResiduals) {
    auto lin = [](double s) { return 3.0 - 2.0 * s; };
    const DWQB_SIX_SAMPLE g = Make_DWQB_Six_Sample(lin);
    for (double r : g.r) EXPECT_NEAR(r, 0.0, 1e-15);
    // Degree five is the highest that six samples fix uniquely, so the form has to match between
    // the samples too, not only at them.
    auto quintic = [](double s) { return 1.0 + s - 2 * s * s + 0.5 * std::pow(s, 3) + std::pow(s, 5); };
    const DWQB_SIX_SAMPLE q = Make_DWQB_Six_Sample(quintic);
    for (double s = -1.0; s <= 1.0; s += 0.05) EXPECT_NEAR(Eval_DWQB_Six_Sample(q, s), quintic(s), 1e-12) << s;
    EXPECT_NEAR(Eval_DWQB_Six_Sample(q, -0.6), quintic(-0.6), 1e-14);
}

TEST(DwqbShear, GaussFivePointIsExactToDegreeNine) {
    // ∫ s⁸ ds over [-1, 1] = 2/9; ∫ s⁹ = 0.
    EXPECT_NEAR(Gauss5_DWQB([](double s) { return std::pow(s, 8); }), 2.0 / 9.0, 1e-14);
    // The odd power cancels over [-1, 1] and the constant leaves the interval length 2, so a rule
    // that merely returned 0 would fail here.
    EXPECT_NEAR(Gauss5_DWQB([](double s) { return std::pow(s, 9) + 1.0; }), 2.0, 1e-14);
    EXPECT_EQ(Gauss5_DWQB(nullptr), 0.0);
}

}  // namespace
