// The input blocks of the plate, the partial factors and the material in a scrollable area:
// label styles, which factor rows are shown and when they can be edited, and the material's
// single pair of own strengths carried into every thickness range.
#include "stahl_ec3/pages/plate_input.h"

#include <gtest/gtest.h>

#include "platform/vemowin/graphics.h"
#include "platform/system/ktwdesktop.h"
#include "platform/vemowin/ktwsheet.h"
#include "sheetkit/sva.h"
#include "stahl_ec3/pages/screen_colors.h"
#include "stahl_ec3/pages/material_input.h"

namespace {

class InputBlocks : public ::testing::Test {
protected:
    int area = -1;
    void SetUp() override {
        ASSERT_EQ(Init_Grafik_Mode(), 0);
        Init_RFont();
        Init_Prop_Sheets();
        Define_Prop_Sheet(0, 0, 799, 599, 0, 1, "", 0, 0);
        area = Open_SVA(10, 10, 780, 580, 0, 1);
        ASSERT_GE(area, 0);
        Reset_Page_Fields();
    }
    void TearDown() override {
        Close_All_SVAs();
        while (KTW_Prop_Sheet_Depth() > 0) Undefine_Prop_Sheet();
        Exit_Grafik_Mode();
    }
    // The number fields of the area, in order, with their enable state.
    std::vector<std::pair<double*, int>> Fields() {
        std::vector<std::pair<double*, int>> fields;
        for (SVA_ELEMENT* e = SVA_Record(area)->first; e; e = e->next)
            if (e->type == SVA_FLOAT_FIELD) fields.emplace_back(e->number, e->enabled ? *e->enabled : 1);
        return fields;
    }
};

}  // namespace

TEST(PlateLabels, StylesAndTheirColumnWidths) {
    const struct { int style, width; } cases[] = {{0, 110}, {1, 80}, {2, 30}, {5, 110}, {-1, 110}};
    for (const auto& c : cases) EXPECT_EQ(Set_Plate_Input_Label_Style(c.style), c.width) << c.style;
    Set_Plate_Input_Label_Style(0);
}

TEST_F(InputBlocks, FactorRowsByFlagsAndEditableOnlyWithoutTheStandardSet) {
    PARTIAL_FACTOR_SET set{};
    const struct {
        int flags, standard;
        size_t rows;
        int enabled;
    } cases[] = {{7, 1, 2, 0}, {7, 0, 2, 1}, {0, 0, 10, 1}, {0x1000, 0, 1, 1}};
    for (const auto& c : cases) {
        Clear_SVA(area);
        Reset_Page_Fields();
        set.standard = c.standard;
        int y = 20;
        Edit_Partial_Factor_Input(&set, area, 10, &y, 22, 0, 0, 1, c.flags, 1);
        const auto fields = Fields();
        ASSERT_EQ(fields.size(), c.rows) << c.flags;
        for (const auto& f : fields) EXPECT_EQ(f.second, c.enabled) << c.flags << " " << c.standard;
        // Heading row plus one row per factor.
        EXPECT_EQ(y, 20 + 22 * static_cast<int>(c.rows + 1)) << c.flags;
    }
    // Flags 7 are the rows gamma M0 and gamma M2, in this order.
    Clear_SVA(area);
    int y = 20;
    Edit_Partial_Factor_Input(&set, area, 10, &y, 22, 0, 0, 1, 7, 1);
    const auto fields = Fields();
    EXPECT_EQ(fields[0].first, &set.gamma_M0);
    EXPECT_EQ(fields[1].first, &set.gamma_M2);
}

TEST_F(InputBlocks, PlateBlockShowsTheFlaggedDimensions) {
    PLATE_RECORD plate{};
    Init_Plate_Record(&plate);
    int y = 20;
    EXPECT_EQ(Edit_Plate_Input(&plate, area, 10, &y, 22, 0, 0, 1, 0, 0, "p"), 20);  // flags 0: nothing
    EXPECT_TRUE(Fields().empty());
    Edit_Plate_Input(&plate, area, 10, &y, 22, 0, 0, 1, 0, 0x70, "p");
    const auto fields = Fields();
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[0].first, &plate.t);
    EXPECT_EQ(fields[1].first, &plate.b);
    EXPECT_EQ(fields[2].first, &plate.l);
    EXPECT_EQ(y, 20 + 3 * 22);
}

TEST_F(InputBlocks, OneOwnStrengthPairIsCarriedIntoEveryThicknessRange) {
    MATERIAL_RECORD m{};
    Init_Material_Record(&m);
    m.user_values = 1;
    m.fy_40 = 300.0;
    m.fu_40 = 420.0;
    int y = 20;
    Edit_Material_Input(&m, area, 10, &y, 22, 0, 0, 1, 0, 0);
    EXPECT_DOUBLE_EQ(m.fy_80, 300.0);
    EXPECT_DOUBLE_EQ(m.fy_over_80, 300.0);
    EXPECT_DOUBLE_EQ(m.fy, 300.0);
    EXPECT_DOUBLE_EQ(m.fu_80, 420.0);
    EXPECT_DOUBLE_EQ(m.fu_over_80, 420.0);
    EXPECT_DOUBLE_EQ(m.fu, 420.0);
    // Grade, identifier and the pair: the grade list is shut while own values are given.
    EXPECT_EQ(Fields().size(), 2u);
    EXPECT_EQ(y, 20 + 4 * 22);
    // With the three ranges of a table grade: three pairs.
    Clear_SVA(area);
    y = 20;
    Edit_Material_Input_40(&m, area, 10, &y, 22, 0, 0, 1, 0, 0);
    EXPECT_EQ(Fields().size(), 6u);
}
