// Load-factor block: defaults against EN 1990, section text, older versions, compare, print.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "base/textbytes.h"
#include "nad/nad_ec0.h"
#include "nad/nad_record.h"
#include "nad_fixture.h"

namespace {

using nad_test::Text_File;

// A label padded with blanks to a width, as "%-*s" prints it.
std::string Pad(std::string_view text, size_t width) {
    std::string s(text);
    if (s.size() < width) s.append(width - s.size(), ' ');
    return s;
}

std::string Written(const NAD_EC0_BLOCK& b) {
    return nad_test::Written_By([&](FILE* f) { Write_NAD_EC0_Block(f, &b); });
}

NAD_EC0_BLOCK Defaults() {
    NAD_EC0_BLOCK b;
    Init_NAD_EC0_Block(&b);
    return b;
}

// EN 1990 Table A1.2(B): gamma_G,sup = 1.35, gamma_G,inf = 1.00, gamma_Q = 1.50 (0 favourable);
// accidental (A1.3) and serviceability (A1.4) situations 1.0.
TEST(NadEc0, PartialFactorsOfTableA12B) {
    const NAD_EC0_BLOCK b = Defaults();
    EXPECT_EQ(b.version, 0);
    EXPECT_DOUBLE_EQ(b.building_gamma[NAD_EC0_PERSISTENT][0][0], 1.35);
    EXPECT_DOUBLE_EQ(b.building_gamma[NAD_EC0_PERSISTENT][0][1], 1.00);
    EXPECT_DOUBLE_EQ(b.building_gamma[NAD_EC0_PERSISTENT][1][0], 1.50);
    EXPECT_DOUBLE_EQ(b.building_gamma[NAD_EC0_PERSISTENT][1][1], 0.00);
    for (int s : {NAD_EC0_ACCIDENTAL, NAD_EC0_SEISMIC, NAD_EC0_SERVICEABILITY}) {
        EXPECT_DOUBLE_EQ(b.building_gamma[s][0][0], 1.00) << s;
        EXPECT_DOUBLE_EQ(b.building_gamma[s][1][0], 1.00) << s;
    }
    EXPECT_DOUBLE_EQ(b.building_gamma[NAD_EC0_ACCIDENTAL][5][0], 1.00);  // accidental action
    EXPECT_DOUBLE_EQ(b.building_gamma[NAD_EC0_SEISMIC][6][0], 1.00);     // earthquake
    EXPECT_DOUBLE_EQ(b.bridge_gamma[NAD_EC0_PERSISTENT][8][0], 1.45);    // rail traffic, A2.4(B)
    EXPECT_DOUBLE_EQ(b.bridge_gamma[NAD_EC0_PERSISTENT][7][0], 1.50);    // pedestrian traffic
    EXPECT_DOUBLE_EQ(b.rail_a[0], 0.80);
    EXPECT_DOUBLE_EQ(b.rail_a[2], 0.60);
}

// EN 1990 Table A1.1 (psi0, psi1, psi2) by category.
TEST(NadEc0, CombinationFactorsOfTableA11) {
    const double expected[12][3] = {{0.7, 0.5, 0.3}, {0.7, 0.7, 0.6},
                                    {1.0, 0.9, 0.8}, {0.7, 0.7, 0.6},  // A/B, C/D, E, F
                                    {0.7, 0.5, 0.3}, {0.0, 0.0, 0.0},  // G, H
                                    {0.5, 0.2, 0.0}, {0.7, 0.5, 0.2},  // snow <= / > 1000 m
                                    {0.6, 0.2, 0.0}, {0.6, 0.5, 0.0},  // wind, temperature
                                    {1.0, 1.0, 1.0}, {0.8, 0.7, 0.5}};
    const NAD_EC0_BLOCK b = Defaults();
    for (int c = 0; c < 12; ++c)
        for (int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(b.building_psi[c][k], expected[c][k]) << c << " " << k;
    EXPECT_DOUBLE_EQ(b.building_psi[6][3], 0.50);  // psi2E of snow
    EXPECT_DOUBLE_EQ(b.rail_psi[8][1], -0.20);     // marker of the track factor
}

TEST(NadEc0, WriteAndReadBackGivesVersion5) {
    NAD_EC0_BLOCK a = Defaults();
    a.building_psi[3][3] = 0.45;
    a.road_psi[2][1] = 0.35;
    const std::string text = Written(a);
    // 28 + 12 lines, the version, 60 + 14 + 7 + 31 + 1 lines, then the psi2E line.
    EXPECT_EQ(text.rfind(" 1.35 1.00\n 1.50 0.00\n", 0), 0u);
    EXPECT_NE(text.find("\n 0.80 0.70 0.50\n 5\n 1.35 1.00\n"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 12 * 5), " 0.30 0.60 0.80 0.45 0.30 0.00 0.50 0.50 0.00 0.00 1.00 0.50");
    FILE* f = Text_File(text);
    NAD_EC0_BLOCK b{};
    Read_NAD_EC0_Block(f, &b, 1);
    std::fclose(f);
    EXPECT_EQ(b.version, 5);
    EXPECT_EQ(Compare_NAD_EC0_Blocks(&a, &b), 0);
    EXPECT_EQ(Written(b), text);
}

// A version 3 text: no pedestrian-traffic row, which takes the road-traffic factors.
TEST(NadEc0, Version3TextCopiesRoadTrafficToPedestrians) {
    std::string text;
    for (int i = 0; i < 28; ++i) text += " 1.00 0.00\n";
    for (int i = 0; i < 12; ++i) text += " 0.10 0.20 0.30\n";
    text += " 3\n";
    for (int s = 0; s < 4; ++s) {
        for (int a = 0; a < 7; ++a)
            text.append(1, ' ')
                .append(std::to_string(1 + a))
                .append(".25 0.5")
                .append(std::to_string(s))
                .append(1, '\n');
        for (int a = 8; a < 15; ++a) text += " 2.00 0.00\n";
    }
    for (int i = 0; i < 14 + 7 + 31 + 1; ++i) text += " 0.11 0.22 0.33\n";
    FILE* f = Text_File(text);
    NAD_EC0_BLOCK b = Defaults();
    Read_NAD_EC0_Block(f, &b, 1);
    std::fclose(f);
    EXPECT_EQ(b.version, 3);
    for (int s = 0; s < 4; ++s) {
        EXPECT_DOUBLE_EQ(b.bridge_gamma[s][6][0], 7.25) << s;
        EXPECT_DOUBLE_EQ(b.bridge_gamma[s][7][0], 7.25) << s;
        EXPECT_DOUBLE_EQ(b.bridge_gamma[s][7][1], b.bridge_gamma[s][6][1]) << s;
        EXPECT_DOUBLE_EQ(b.bridge_gamma[s][8][0], 2.00) << s;
        EXPECT_DOUBLE_EQ(b.bridge_gamma[s][14][0], 2.00) << s;
    }
    EXPECT_DOUBLE_EQ(b.rail_a[2], 0.33);
    EXPECT_DOUBLE_EQ(b.building_psi[0][3], 0.30);  // psi2E keeps its default
}

TEST(NadEc0, Version4LeavesPsi2EAtDefaults) {
    NAD_EC0_BLOCK a = Defaults();
    for (auto& row : a.building_psi) row[3] = 0.99;
    std::string text = Written(a);
    text.replace(text.find("\n 5\n"), 4, "\n 4\n");
    FILE* f = Text_File(text);
    NAD_EC0_BLOCK b = Defaults();
    Read_NAD_EC0_Block(f, &b, 1);
    std::fclose(f);
    EXPECT_EQ(b.version, 4);
    EXPECT_DOUBLE_EQ(b.building_psi[0][3], 0.30);
    EXPECT_DOUBLE_EQ(b.building_psi[6][3], 0.50);
}

TEST(NadEc0, OlderStorageSearchesTheLoadFactors) {
    // Version 0 of the older storage: only the persistent pairs, then the combination factors;
    // the text ends before a version line (version 2).
    std::string text = "#NAD 3 «x»\n Lastfaktoren 0\n"_cp.str();
    for (int a = 0; a < 7; ++a) text += " 1.40 0.90\n";
    for (int c = 0; c < 12; ++c) text += " 0.65 0.45 0.25\n";
    text += "#NAD 4 «y»\n"_cp.str();
    FILE* f = Text_File(text);
    char line[64];
    std::fgets(line, sizeof line, f);  // the reader stands behind the entry's "#NAD" line
    NAD_EC0_BLOCK b = Defaults();
    Read_NAD_EC0_Block(f, &b, 0);
    EXPECT_EQ(b.version, 2);
    EXPECT_DOUBLE_EQ(b.building_gamma[NAD_EC0_PERSISTENT][6][0], 1.40);
    EXPECT_DOUBLE_EQ(b.building_gamma[NAD_EC0_ACCIDENTAL][0][0], 1.00);  // not in version 0
    EXPECT_DOUBLE_EQ(b.building_psi[11][2], 0.25);
    // Without the keyword before the next "#NAD" nothing is read.
    NAD_EC0_BLOCK c = Defaults();
    FILE* g = Text_File("#NAD 1\n 1.0 1.0\n#NAD 2\n Lastfaktoren\n 9 9\n");
    std::fgets(line, sizeof line, g);
    Read_NAD_EC0_Block(g, &c, 0);
    const NAD_EC0_BLOCK d = Defaults();
    EXPECT_EQ(Compare_NAD_EC0_Blocks(&c, &d), 0);
    EXPECT_EQ(c.version, 0);
    std::fclose(f);
    std::fclose(g);
}

TEST(NadEc0, CompareCopyAndCheck) {
    const NAD_EC0_BLOCK a = Defaults();
    NAD_EC0_BLOCK b = a;
    b.version = 5;
    b.foot_psi[3][0] += 0.00005;
    EXPECT_EQ(Compare_NAD_EC0_Blocks(&a, &b), 0);
    b.foot_psi[3][0] += 0.0002;
    EXPECT_EQ(Compare_NAD_EC0_Blocks(&a, &b), 1);
    EXPECT_EQ(Compare_NAD_EC0_Blocks(&a, nullptr), 1);
    NAD_EC0_BLOCK c{};
    c.version = 7;
    Copy_NAD_EC0_Block(&c, &b);
    EXPECT_EQ(c.version, 7);
    EXPECT_EQ(Compare_NAD_EC0_Blocks(&c, &b), 0);
    Copy_NAD_EC0_Block(nullptr, &b);
    EXPECT_EQ(Check_NAD_EC0_Block(), 0);
}

class NadEc0Print : public nad_test::NadTest {};

TEST_F(NadEc0Print, BuildingAndBridgeTables) {
    const std::string text = nad_test::Written_By(Print_NAD_EC0_Block);
    EXPECT_EQ(text.rfind("#OLI_FLAGS 896\n", 0), 0u);
    EXPECT_NE(text.find("#SHOWTABLE\n1 1 0\n Lastfaktoren (Hochbau) des nationalen Anhangs\n Deutschland\n0 0 -1 "
                        "-1\n#END_OF_TEXT\n"),
              std::string::npos);
    EXPECT_NE(text.find(" ständige Lasten                    1.35  1.00\n"_cp), std::string::npos);
    EXPECT_NE(
        text.find(std::string(1, ' ').append(Pad("Wohn-, Büroräume"_cp, 30)) + "   A, B     0.70  0.50  0.30  0.30\n"),
        std::string::npos);
    // The pedestrian-traffic row of the bridges and the typo kept in the stored label.
    EXPECT_NE(text.find(std::string(1, ' ').append(Pad("Fußgängerverkehr"_cp, 37)) + "  1.50  0.00\n"),
              std::string::npos);
    EXPECT_NE(text.find(" Seitenstoä"_cp), std::string::npos);
    EXPECT_NE(text.find(" LM 71                                  0.80     a  0.00\n"), std::string::npos);
    EXPECT_NE(text.find(" ╬Ha ╬r 0.80 wenn nur 1 Gleis belastet wird\n"_cp), std::string::npos);
    // Seismic table: actions 0 to 4 and the earthquake row, no accidental action.
    const size_t seismic = text.find("Erdbebenbemessungssituation\n");
    ASSERT_NE(seismic, std::string::npos);
    const size_t end = text.find("#END_OF_TEXT", seismic);
    const std::string table = text.substr(seismic, end - seismic);
    EXPECT_NE(table.find(" Erdbeben "), std::string::npos);
    EXPECT_EQ(table.find("außergewöhnliche Einwirkungen"_cp.str()), std::string::npos);
}

}  // namespace
