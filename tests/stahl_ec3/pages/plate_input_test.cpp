// The input blocks of the plate, the partial factors and the material in a scrollable area:
// label styles, which factor rows are shown and when they can be edited, and the material's
// single pair of own strengths carried into every thickness range.
#include "stahl_ec3/pages/plate_input.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/vemowin/graphics.h"
#include "platform/system/ktwdesktop.h"
#include "platform/vemowin/ktwsheet.h"
#include "platform/vemowin/fontcodes.h"
#include "platform/vemowin/textwidth.h"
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

// Every value row of the own strengths, E, beta_w and alpha_T, in the single pair and in the
// three ranges: the label ends before the symbol, and the symbol's index before the frame of
// the field on its row (7 px left of the field). Rows are told apart by their y; on each row the
// label is the first text, the index the small text that follows the symbol.
TEST_F(InputBlocks, NoLabelOfTheOwnValuesRunsIntoItsSymbolOrField) {
    const struct {
        bool three_ranges;
        int flags;
    } cases[] = {{false, 0}, {true, 0}, {false, 0x86}, {true, 0x86}};
    for (const auto& c : cases) {
        MATERIAL_RECORD m{};
        Init_Material_Record(&m);
        m.user_values = 1;
        Clear_SVA(area);
        Reset_Page_Fields();
        int y = 20;
        if (c.three_ranges) Edit_Material_Input_40(&m, area, 10, &y, 22, 0, 0, 1, 0, c.flags);
        else Edit_Material_Input(&m, area, 10, &y, 22, 0, 0, 1, 0, c.flags);
        int rows = 0;
        for (const SVA_ELEMENT* f = SVA_Record(area)->first; f; f = f->next) {
            if (f->type != SVA_FLOAT_FIELD) continue;
            std::vector<const SVA_ELEMENT*> texts;  // the row's texts left of the field, in order
            for (const SVA_ELEMENT* e = SVA_Record(area)->first; e; e = e->next)
                if (e->type == SVA_TEXT && e->x < f->x && (e->y == f->y || e->y == f->y + 2)) texts.push_back(e);
            ASSERT_GE(texts.size(), 2u) << c.flags;
            ++rows;
            const SVA_ELEMENT* label = texts.front();
            const SVA_ELEMENT* symbol = texts[1];
            const int label_end = label->x + Get_Text_Width_in_Font(label->text, FONT_NORMAL);
            EXPECT_LT(label_end, symbol->x) << label->text << " flags " << c.flags;
            const SVA_ELEMENT* last = texts.back();
            const int last_end =
                last->x + Get_Text_Width_in_Font(last->text, last == symbol ? FONT_NORMAL : FONT_SMALL);
            EXPECT_LT(last_end, f->x - 7) << label->text << " flags " << c.flags;
        }
        EXPECT_EQ(rows, (c.three_ranges ? 6 : 2) + (c.flags ? 3 : 0)) << c.flags;
    }
}
