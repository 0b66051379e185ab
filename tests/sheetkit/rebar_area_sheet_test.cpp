// The sheet "Bew.fläche Stabstahl" driven by event scripts: choosing bars and taking the sum,
// cancelling, and a script that runs out.
#include "sheetkit/rebar_area_sheet.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/vemowin/graphics.h"
#include "platform/vemowin/ktwevent.h"
#include "platform/vemowin/ktwsheet.h"
#include "platform/system/messages.h"
#include "platform/vemowin/propsheet.h"

namespace {

// On the 640 x 480 screen the sheet first stands centred: left 320 - 109 = 211, top 240 - 165 = 75.
constexpr int kLeft = 211;
constexpr int kTop = 75;

// The middle of the count field of a row (2 characters wide, 20 px high, at 13, 42 + 25 i).
std::string Click_Field(int row) {
    return "click " + std::to_string(kLeft + 13 + 6) + " " + std::to_string(kTop + 42 + 25 * row + 10) + "\n";
}
// The buttons are 36 x 22 px: cancel at (12, 301), OK at (179, 302).
const std::string kClickCancel =
    "click " + std::to_string(kLeft + 12 + 18) + " " + std::to_string(kTop + 301 + 11) + "\n";
const std::string kClickOk = "click " + std::to_string(kLeft + 179 + 18) + " " + std::to_string(kTop + 302 + 11) + "\n";

class RebarAreaSheet : public ::testing::Test {
protected:
    void SetUp() override {
        KTW_Set_Screen_Size(640, 480);
        Init_Grafik_Mode();
        Init_Prop_Sheets();
        KTW_Clear_Events();
        KTW_Set_Interactive_Run(false);
        Init_Mouse_Move_Restriction(-100000, -100000, 100000, 100000);
        Set_Prop_Sheet_Screen_Base(0, 0, 639, 479);
        for (int i = 0; i < REBAR_AREA_ROWS; ++i) Set_Rebar_Area_Count(i, 0);
    }
    void TearDown() override {
        Exit_Prop_Sheets();
        KTW_Clear_Events();
    }
    void Load(const std::string& script) {
        const auto path =
            std::filesystem::temp_directory_path() / ("rebar_area_" + std::to_string(::getpid()) + ".ktw");
        {
            std::ofstream out(path);
            out << script;
        }
        ASSERT_EQ(KTW_Load_Event_Script(path.c_str()), 0);
        std::filesystem::remove(path);
    }
};

}  // namespace

TEST(RebarAreaCells, TwoPlacesOfDecimalsInSquareCentimetres) {
    // 2 bars of 12 mm: 2 × π/4 × 1.2² = 2.262 cm²; 9 bars of 28 mm: 9 × 6.158 = 55.42 cm².
    EXPECT_EQ(Rebar_Area_Cell_Text(0.000226), "  2.26 cm\xFD");
    EXPECT_EQ(Rebar_Area_Cell_Text(0.005542), " 55.42 cm\xFD");
}

TEST_F(RebarAreaSheet, OkTakesTheSumOfTheKeptCounts) {
    Set_Rebar_Area_Count(3, 2);  // 2 bars of 12 mm
    Load(kClickOk);
    // round6(2 × π/4 × 0.012²) = round6(0.000226195) = 0.000226 m²
    EXPECT_NEAR(Pick_Rebar_Area(), 0.000226, 1e-12);
    EXPECT_EQ(Last_Rebar_Area_Sum_Text(), "  2.26 cm\xFD");
}

TEST_F(RebarAreaSheet, BarsChosenInTheFieldsAreSummed) {
    // 3 bars of 16 mm and 4 of 8 mm typed in: round6(3 × 201.062e-6) = 0.000603,
    // round6(4 × 50.265e-6) = 0.000201; sum 0.000804 m².
    Load(Click_Field(5) + "text 3\nkey Return\n" + Click_Field(1) + "text 4\nkey Return\n" + kClickOk);
    EXPECT_NEAR(Pick_Rebar_Area(), 0.000804, 1e-12);
    EXPECT_EQ(Get_Rebar_Area_Count(5), 3.0);
    EXPECT_EQ(Get_Rebar_Area_Count(1), 4.0);
}

TEST_F(RebarAreaSheet, CancelLeavesTheCallersValue) {
    double area = 0.000314;  // what the caller had
    Load(Click_Field(0) + "text 5\nkey Return\n" + kClickCancel);
    const double picked = Pick_Rebar_Area();
    EXPECT_EQ(picked, -1.0);
    if (picked >= 0) area = picked;
    EXPECT_EQ(area, 0.000314);
    EXPECT_EQ(KTW_Prop_Sheet_Depth(), 0);  // the sheet is gone
}

TEST_F(RebarAreaSheet, EscapeAndAnExhaustedScriptCancel) {
    Set_Rebar_Area_Count(3, 2);
    Load("key Escape\n");
    EXPECT_EQ(Pick_Rebar_Area(), -1.0);
    Load("");  // nothing at all: the made-up leaving cycle ends the sheet
    EXPECT_EQ(Pick_Rebar_Area(), -1.0);
    EXPECT_EQ(KTW_Prop_Sheet_Depth(), 0);
}

TEST_F(RebarAreaSheet, CountsAreWholeBarsFrom0To99) {
    // 250 typed in a row of 6 mm counts 99 bars: round6(99 × 28.274e-6) = 0.002799 m².
    Load(Click_Field(0) + "text 250\nkey Return\n" + kClickOk);
    EXPECT_NEAR(Pick_Rebar_Area(), 0.002799, 1e-12);
}
