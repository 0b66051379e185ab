// Right-aligned number texts.
#include "platform/system/format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

namespace {

std::string Format(double value, int flags, int width, int reserved, int decimals) {
    char buffer[FORMAT_NUMBER_BUFFER_SIZE];
    const int n = formatNumber(value, flags, width, reserved, decimals, buffer);
    EXPECT_EQ(n, static_cast<int>(std::string(buffer).size()));
    return buffer;
}

TEST(FormatNumber, Cases) {
    struct Case {
        double value;
        int flags, width, reserved, decimals;
        const char* text;
    };
    const Case cases[] = {
        {3.14159, 0, 8, 0, 2, "    3.14"},
        {-3.14159, 0, 8, 0, 3, "  -3.142"},
        {12.0, 0, 6, 2, 2, " 12.00"},   // the law-exponent form: six places, two decimals
        {1.0, 16, 4, 0, 3, "   1"},     // flag 16: no decimals, whatever decimals says
        {1234.6, 16, 3, 0, 0, "1235"},  // too wide for the field: the whole number
        {0.75, 0, 20, 0, 2, "                0.75"},
        {-0.001, 0, 6, 0, 2, "  0.00"},  // no negative zero
        {-0.0, 16, 2, 0, 0, " 0"},
        {0.0, 0, 0, 0, 0, "0"},
        {5.0, 0, -3, 0, 1, "5.0"},    // a negative width counts as none
        {2.0, 0, 5, 0, -2, "    2"},  // negative decimals count as none
    };
    for (const Case& c : cases)
        EXPECT_EQ(Format(c.value, c.flags, c.width, c.reserved, c.decimals), c.text)
            << c.value << " w" << c.width << " d" << c.decimals;
}

TEST(FormatNumber, SpecialValuesAndBounds) {
    EXPECT_EQ(Format(std::numeric_limits<double>::quiet_NaN(), 0, 5, 0, 2), "  nan");
    EXPECT_EQ(Format(std::numeric_limits<double>::infinity(), 0, 5, 0, 2), "  inf");
    EXPECT_EQ(Format(-std::numeric_limits<double>::infinity(), 0, 0, 0, 2), "-inf");
    // A value too long for the buffer goes to exponent form.
    EXPECT_EQ(Format(1e300, 0, 0, 0, 2), "1.00e+300");
    // The width is capped by the buffer.
    EXPECT_EQ(Format(1.0, 16, 500, 0, 0).size(), static_cast<size_t>(FORMAT_NUMBER_BUFFER_SIZE - 1));
    EXPECT_EQ(Format(1.0, 0, 10, 0, 99), "1.000000000000000");  // 15 decimals at most
}

TEST(FormatNumber, PointWhateverTheLocale) {
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = old ? old : "C";
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
        EXPECT_EQ(Format(1.5, 0, 4, 0, 1), " 1.5");
    }
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(Format(1.5, 0, 4, 0, 1), " 1.5");
}

}  // namespace
