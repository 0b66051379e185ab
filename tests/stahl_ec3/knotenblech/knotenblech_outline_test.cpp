// The plate outline input: the outline text file and the normalisation of plate coordinates.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "stahl_ec3/knotenblech/knotenblech.h"
#include "stahl_ec3/knotenblech/knotenblech_outline.h"

namespace {

struct Pairs {
    int n = 0;
    double x[MODEL_MAX_OUTLINE] = {}, y[MODEL_MAX_OUTLINE] = {};
};

Pairs Read_Text(const std::string& text) {
    Pairs p;
    std::FILE* f = std::tmpfile();
    if (!f) return p;
    std::fputs(text.c_str(), f);
    std::rewind(f);
    p.n = Read_Outline_Pairs(f, p.x, p.y);
    std::fclose(f);
    return p;
}

}  // namespace

TEST(OutlineFile, PairsAcrossLinesSeparatorsAndTheDecimalComma) {
    const Pairs p = Read_Text("0 0\n400;0\n400 250\n150,5 300\n0 300\n");
    ASSERT_EQ(p.n, 5);
    EXPECT_DOUBLE_EQ(p.x[1], 400.0);
    EXPECT_DOUBLE_EQ(p.x[3], 150.5);
    EXPECT_DOUBLE_EQ(p.y[3], 300.0);
    const Pairs q = Read_Text("10;20;30\n40\n");
    ASSERT_EQ(q.n, 2);
    EXPECT_DOUBLE_EQ(q.x[1], 30.0);
    EXPECT_DOUBLE_EQ(q.y[1], 40.0);
}

TEST(OutlineFile, OnlyTheLinesBeforeTheFirstKeywordLineAndAtMostThirtyPairs) {
    std::string many;
    for (int i = 0; i < 31; ++i) many += std::to_string(i) + " " + std::to_string(2 * i) + "\n";
    EXPECT_EQ(Read_Text(many).n, 30);
    const Pairs p = Read_Text("0 0\n100 0\n100 50\n#Kommentar\nkeine Zahlen\n");
    EXPECT_EQ(p.n, 3);
}

TEST(OutlineFile, AFileThatHoldsTextIsRefusedAsAWhole) {
    EXPECT_EQ(Read_Text("x y\n0 0\n").n, 0);
    // A broken line after complete pairs must not leave a cut polygon.
    EXPECT_EQ(Read_Text("0 0\n100 0\n1OO 50\n0 50\n").n, 0);
    EXPECT_EQ(Read_Text("0\t0\n100 0\n").n, 0);  // tabs are no separators
    EXPECT_EQ(Read_Text("").n, 0);
}

TEST(OutlineEdits, TheSmallestCornerMovesToTheOriginWithTheSwitchedOnGroups) {
    static KNOTENBLECH_MODEL m;
    Init_Model(&m);
    m.outline_count = 3;
    m.outline[0] = {1, -50, 10};
    m.outline[1] = {2, 150, 10};
    m.outline[2] = {3, 150, 210};
    m.bolt_group_count = 2;
    m.bolt_groups[0].state = GROUP_LOAD_INTRODUCTION;
    m.bolt_groups[0].load_x = 0;
    m.bolt_groups[0].bolt_count = 1;
    m.bolt_groups[0].bolts[0] = {1, 20, 30};
    m.bolt_groups[1].state = GROUP_OFF;
    m.bolt_groups[1].load_x = 5;
    m.load_table.ref_x = 7;
    Apply_Outline_Edits(&m);
    // x_min = -50, y_min = 10: everything switched on moves by +50 in x and -10 in y.
    EXPECT_DOUBLE_EQ(m.outline[0].x, 0.0);
    EXPECT_DOUBLE_EQ(m.outline[0].y, 0.0);
    EXPECT_DOUBLE_EQ(m.outline[2].x, 200.0);
    EXPECT_DOUBLE_EQ(m.outline[2].y, 200.0);
    EXPECT_DOUBLE_EQ(m.bolt_groups[0].load_x, 50.0);
    EXPECT_DOUBLE_EQ(m.bolt_groups[0].bolts[0].x, 70.0);
    EXPECT_DOUBLE_EQ(m.bolt_groups[0].bolts[0].y, 20.0);
    EXPECT_DOUBLE_EQ(m.bolt_groups[1].load_x, 5.0);  // switched off: stays
    EXPECT_DOUBLE_EQ(m.load_table.ref_x, 57.0);
    // Already at the origin: unchanged.
    Apply_Outline_Edits(&m);
    EXPECT_DOUBLE_EQ(m.outline[2].x, 200.0);
    Release_Model(&m);
}
