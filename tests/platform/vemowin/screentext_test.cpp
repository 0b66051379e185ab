// Code-page bytes as the screen and the print-list viewer draw them: every Greek position of the
// font as its letter (psi, omega, zeta, nu, and the second positions of alpha and theta).
#include "platform/system/screentext.h"

#include <gtest/gtest.h>

namespace {

TEST(ScreenText, GreekPositionsDrawAsTheirLetters) {
    EXPECT_EQ(ktwscreen::Screen_Text_Utf8("\xD2\xD0\xD3\xC7\xE0\xB0\xBA\xDA"), "ψωζναθαθ");
    EXPECT_EQ(ktwscreen::Screen_Text_Utf8("Ma\xE1 \xCC \xF3"), "Maß σ ≤");
}

}  // namespace
