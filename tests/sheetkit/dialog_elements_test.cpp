// Dialog kit elements: the width rule and the text and symbol builders, the row colours, the
// drawing transformation with hand values, arcs, circles, discs and dimension lines, the factor
// table widths, and the value fields with their unit, int and limit registries (scaling, write
// back, clamping, rounding) as tables.
#include "sheetkit/dialog_buttons.h"
#include "sheetkit/dialog_draw.h"
#include "sheetkit/dialog_fields.h"
#include "sheetkit/dialog_text.h"
#include "sheetkit/grade_panels.h"

#include "platform/textbytes.h"
#include "platform/vemowin/graphics.h"
#include "platform/vemowin/ktwsheet.h"
#include "platform/system/messages.h"
#include "platform/vemowin/pxrecord.h"
#include "platform/vemowin/textwidth.h"
#include "sheetkit/message_output.h"
#include "sheetkit/sva.h"
#include "ubtools/ubko.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

class Elements : public ::testing::Test {
protected:
    void SetUp() override {
        KTW_Set_Screen_Size(640, 480);
        ASSERT_EQ(Init_Grafik_Mode(), 0);
        Init_RFont();
        Set_NoFrameFlag_to_Next_PropSheet();
        ASSERT_GT(Define_Prop_Sheet(0, 0, 639, 479, 0, 1, "", 0, 0), 0);
        area_ = Open_SVA(10, 10, 600, 400, 0, 0);
        ASSERT_GE(area_, 0);
        Begin_Area_Drawing(area_);
        Set_Drawing_Transform(0, 0, 0, 1);
        Set_Line_Drawing(1);
        Set_Field_Level(0);
    }
    void TearDown() override {
        Write_Back_Unit_Entries(0);
        Write_Back_Int_Entries(0, false);
        Drop_Limit_Entries(0);
        Begin_Area_Drawing(-1);
        Close_All_SVAs();
        while (KTW_Prop_Sheet_Depth() > 0) Undefine_Prop_Sheet();
        Exit_Grafik_Mode();
        KTW_Set_Screen_Size(1280, 1024);
    }
    // The elements of the area, in order.
    std::vector<const SVA_ELEMENT*> Elements_of_Area() const {
        std::vector<const SVA_ELEMENT*> out;
        for (const SVA_ELEMENT* e = SVA_Record(area_)->first; e; e = e->next) out.push_back(e);
        return out;
    }
    std::vector<const SVA_ELEMENT*> Of_Type(int type) const {
        std::vector<const SVA_ELEMENT*> out;
        for (const SVA_ELEMENT* e : Elements_of_Area())
            if (e->type == type) out.push_back(e);
        return out;
    }
    int area_ = -1;
};

int Plain_Width(const char* text, int font) { return Get_Text_Width_in_Font(text, font); }

// ---- width rule and text builders ----

TEST_F(Elements, WidthRuleAddsThreeAndTwoForStyle) {
    const int w = Plain_Width("abc", 0x1000);
    ASSERT_GT(w, 0);
    EXPECT_EQ(Get_Dialog_Text_Width_in_Font("abc", 0x1000), w + 3);
    EXPECT_EQ(Get_Dialog_Text_Width_in_Font("abc", 0x11000), w + 5);  // bold: measured plain, + 2
    EXPECT_EQ(Get_Dialog_Text_Width_in_Font("", 0x1000), 0);
    EXPECT_EQ(Get_Dialog_Text_Width_in_Font("", 0x21000), 2);
    EXPECT_EQ(Get_Choice_List_Width("x", 2, 0, 0x1000), 33);
}

// Wrapping at blanks: every line within the width, no word split or lost, a word wider than
// the width alone on its line, runs of blanks taken as one.
TEST_F(Elements, WrapsWordsToTheWidth) {
    const int font = 4098;
    const char* text = "Programmhinweise machen den  Anwender darauf aufmerksam, dass die aktuellen Einstellungen";
    const int width = Get_Dialog_Text_Width_in_Font("Programmhinweise machen", font);
    const std::vector<std::string> lines = Wrap_Dialog_Text(text, font, width);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Programmhinweise machen");
    std::string joined;
    for (const std::string& l : lines) {
        EXPECT_LE(Get_Dialog_Text_Width_in_Font(l.c_str(), font), width) << l;
        EXPECT_NE(l.front(), ' ');
        EXPECT_NE(l.back(), ' ');
        joined += (joined.empty() ? "" : " ") + l;
    }
    EXPECT_EQ(joined, "Programmhinweise machen den Anwender darauf aufmerksam, dass die aktuellen Einstellungen");
    // Each line but the last would be too wide with the next line's first word.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        const std::string next = lines[i] + " " + lines[i + 1].substr(0, lines[i + 1].find(' '));
        EXPECT_GT(Get_Dialog_Text_Width_in_Font(next.c_str(), font), width) << next;
    }
    const std::vector<std::string> narrow = Wrap_Dialog_Text("ab Anwendungsvoraussetzungen cd", font, 20);
    EXPECT_EQ(narrow, (std::vector<std::string>{"ab", "Anwendungsvoraussetzungen", "cd"}));
    EXPECT_TRUE(Wrap_Dialog_Text("   ", font, 100).empty());
    EXPECT_TRUE(Wrap_Dialog_Text(nullptr, font, 100).empty());
}

TEST_F(Elements, MarkedTextMeasuresTheShownParts) {
    // "ab" + colour mark "C4 rot" (the colour number is not shown) + "cd"
    const std::string marked = std::string("ab") +
                               "\xCE"
                               "C4 rot"
                               "\xCE"
                               "r" +
                               "cd";
    Pop_RFont(0x1000);
    const int expected = Get_Text_Width("ab") + Get_Text_Width("rot") + Get_Text_Width("cd");
    EXPECT_EQ(Get_Marked_Text_Width(marked.c_str()), expected);
    // A bold mark of one character does not count; one of two does.
    const std::string bold1 = std::string("x") +
                              "\xCE"
                              "Bq";
    const std::string bold2 = std::string("x") +
                              "\xCE"
                              "Bqq";
    EXPECT_EQ(Get_Marked_Text_Width(bold1.c_str()), Get_Text_Width("x"));
    EXPECT_EQ(Get_Marked_Text_Width(bold2.c_str()), Get_Text_Width("x") + Get_Text_Width("qq"));
    // An unknown code drops its segment.
    const std::string sub = std::string("f") +
                            "\xCE"
                            "\\ck"
                            "\xCE"
                            "r";
    EXPECT_EQ(Get_Marked_Text_Width(sub.c_str()), Get_Text_Width("f"));
    Push_RFont();
}

TEST_F(Elements, AlignedTextAndVerticalModes) {
    struct Case {
        int vertical, alignment;
        int dx, dy;  // placement relative to (100, 50), width taken as w
    };
    const int w = Get_Dialog_Text_Width_in_Font("Stahl", 0x1000);
    const Case cases[] = {{0, 0, 0, 9}, {4, 1, -w, 5}, {2, 4, -static_cast<int>(std::lround(w / 2.0)), 0}};
    for (const Case& c : cases) {
        Clear_SVA(area_);
        EXPECT_EQ(Add_Area_Text_Aligned(100, 50, "Stahl", c.vertical, c.alignment, nullptr), w);
        const auto texts = Of_Type(SVA_TEXT);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0]->x, 100 + c.dx) << c.vertical << "/" << c.alignment;
        EXPECT_EQ(texts[0]->y, 50 + c.dy) << c.vertical << "/" << c.alignment;
    }
}

TEST_F(Elements, BoldSymbolWithIndexOnePixelLower) {
    Set_Area_Font(0x11000);
    const int width = Add_Area_Symbol(30, 40, "f", "ck", nullptr);
    const auto texts = Of_Type(SVA_TEXT);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->font, 0x1000);
    EXPECT_EQ(texts[0]->x1, 1);  // bold style
    const int w = Plain_Width("f", 0x1000), wi = Plain_Width("ck", 0x1002);
    const int part1 = w + 3 + 2;
    EXPECT_EQ(texts[1]->x, 30 + part1 + 1);
    EXPECT_EQ(texts[1]->y, 41);
    EXPECT_EQ(texts[1]->font, 0x1002);
    EXPECT_EQ(width, part1 + wi + 4 + 2);
}

TEST_F(Elements, UnderlinedAndMarkedTexts) {
    // Element width W = w + 3 in font 4096. Underline from (x - 2, y + 3) to (x + W + 2, y + 3),
    // width W + 4; the marking rectangle from (x - 3, y + 5) to (x + W + 3, y - 12), width W + 6.
    const int W = Plain_Width("Gurt", 0x1000) + 3;
    EXPECT_EQ(Add_Area_Underlined_Text(40, 60, "Gurt", nullptr), W + 4);
    const auto lines = Of_Type(SVA_LINE);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->x, 38);
    EXPECT_EQ(lines[0]->y, 63);
    EXPECT_EQ(lines[0]->x1, 40 + W + 2);
    EXPECT_EQ(lines[0]->y1, 63);
    ASSERT_EQ(Of_Type(SVA_TEXT).size(), 1u);
    EXPECT_EQ(Of_Type(SVA_TEXT)[0]->x, 40);
    Clear_SVA(area_);
    EXPECT_EQ(Add_Area_Marked_Text(40, 60, "Gurt", nullptr), W + 6);
    const auto rects = Of_Type(SVA_FILLED_RECTANGLE);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(std::min(rects[0]->x, rects[0]->x1), 37);
    EXPECT_EQ(std::max(rects[0]->x, rects[0]->x1), 40 + W + 3);
    EXPECT_EQ(std::min(rects[0]->y, rects[0]->y1), 48);
    EXPECT_EQ(std::max(rects[0]->y, rects[0]->y1), 65);
    // The rectangle lies under the text: added first.
    EXPECT_EQ(Elements_of_Area().front()->type, SVA_FILLED_RECTANGLE);
    // With the shadow: measured width w, w + 11; an empty text 8.
    Clear_SVA(area_);
    const int w = Plain_Width("Gurt", 0x1000);
    EXPECT_EQ(Add_Area_Marked_Shadow_Text(40, 60, "Gurt", nullptr), w + 11);
    EXPECT_EQ(Add_Area_Marked_Shadow_Text(40, 90, "", nullptr), 8);
    EXPECT_EQ(Of_Type(SVA_FILLED_RECTANGLE).size(), 2u);
}

TEST_F(Elements, FormattedTextsAndSmallBold) {
    // "Stab 3": element width w + 3; shadow form w + 5, 2 for an empty text.
    const int w = Plain_Width("Stab 3", 0x1000);
    EXPECT_EQ(Add_Area_Text_Format(10, 20, "Stab %d", 3), w + 3);
    ASSERT_EQ(Of_Type(SVA_TEXT).size(), 1u);
    EXPECT_STREQ(Of_Type(SVA_TEXT)[0]->text, "Stab 3");
    EXPECT_EQ(Add_Area_Shadow_Text_Format(10, 40, "Stab %d", 3), w + 5);
    EXPECT_EQ(Add_Area_Shadow_Text_Format(10, 60, "%s", ""), 2);
    // Formatted texts are cut at 254 characters.
    Clear_SVA(area_);
    const std::string long_text(300, 'x');
    Add_Area_Text_Format(10, 20, "%s", long_text.c_str());
    Add_Area_Shadow_Text_Format(10, 40, "%s", long_text.c_str());
    for (const SVA_ELEMENT* e : Of_Type(SVA_TEXT)) EXPECT_EQ(std::string(e->text), std::string(254, 'x'));
    // Small bold: font 0x1002 in bold, w measured in the small font + 5.
    Clear_SVA(area_);
    const int ws = Plain_Width("Index", 0x1002);
    EXPECT_EQ(Add_Area_Small_Bold_Text(10, 20, "Index", nullptr), ws + 5);
    ASSERT_EQ(Of_Type(SVA_TEXT).size(), 1u);
    EXPECT_EQ(Of_Type(SVA_TEXT)[0]->font, 0x1002);
    EXPECT_EQ(Of_Type(SVA_TEXT)[0]->x1, 1);  // bold style
    EXPECT_EQ(Get_Area_Font(), 0x1000);      // the area font is left as it was
}

TEST_F(Elements, TextCentredOnTheRegisteredRectangle) {
    // Rectangle 0..400 wide: middle 200; "Mitte" with element width W starts at 200 - round(W / 2).
    int dx = 0, dy = 0;
    Register_Hover_Area(1, area_, 0, 0, 400, 300, &dx, &dy);
    Begin_Area_Drawing(area_);
    const int W = Plain_Width("Mitte", 0x1000) + 3;
    EXPECT_EQ(Add_Area_Text_Centred(50, "Mitte", nullptr), W);
    ASSERT_EQ(Of_Type(SVA_TEXT).size(), 1u);
    EXPECT_EQ(Of_Type(SVA_TEXT)[0]->x, 200 - static_cast<int>(std::lround(W / 2.0)));
    EXPECT_EQ(Of_Type(SVA_TEXT)[0]->y, 50);
    Unregister_Hover_Area();
    Begin_Area_Drawing(area_);
}

TEST_F(Elements, SymbolsBoldWithExponentAndAligned) {
    // Bold symbol in a plain area font: as the symbol in bold, the area font unchanged.
    // part1 = w + 3 + 2, index at x + part1 + 1, y + 1, part2 = wi + 4 + 2.
    const int w = Plain_Width("f", 0x1000), wi = Plain_Width("ck", 0x1002);
    EXPECT_EQ(Add_Area_Bold_Symbol(30, 40, "f", "ck", nullptr), (w + 5) + (wi + 6));
    auto texts = Of_Type(SVA_TEXT);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->x1, 1);
    EXPECT_EQ(texts[1]->x, 30 + w + 5 + 1);
    EXPECT_EQ(texts[1]->y, 41);
    EXPECT_EQ(Get_Area_Font(), 0x1000);
    // W with index "pl" and exponent "3", plain: index at x + (wW + 3) + 1; part1 grows by the
    // index's element width wp + 3 and 1 to wW + wp + 7; the exponent at x + part1 - 1, y - 5;
    // width part1 + (we + 3) - 1.
    Clear_SVA(area_);
    const int wW = Plain_Width("W", 0x1000), wp = Plain_Width("pl", 0x1002), we = Plain_Width("3", 0x1002);
    EXPECT_EQ(Add_Area_Symbol_Sub_Sup(30, 40, "W", "pl", "3", nullptr), wW + wp + we + 9);
    texts = Of_Type(SVA_TEXT);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[1]->x, 30 + wW + 4);
    EXPECT_EQ(texts[1]->y, 41);
    EXPECT_EQ(texts[2]->x, 30 + wW + wp + 6);
    EXPECT_EQ(texts[2]->y, 35);
    EXPECT_EQ(texts[2]->font, 0x1002);
    // Aligned right (1), vertical mode 0: total = (wf + 3) + (wi + 4) ends at x, the line at y + 9.
    Clear_SVA(area_);
    const int total = (w + 3) + (wi + 4);
    EXPECT_EQ(Add_Area_Symbol_Aligned(200, 40, "f", "ck", 0, 1, nullptr), total);
    texts = Of_Type(SVA_TEXT);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->x, 200 - total);
    EXPECT_EQ(texts[0]->y, 49);
    EXPECT_EQ(texts[1]->x, 200 - total + w + 3 + 1);
    EXPECT_EQ(texts[1]->y, 50);
}

TEST_F(Elements, FloatFieldsWithLabelSymbolUnitAndColour) {
    const int one = 1;
    double b = 0.25;
    // Plain: factor 1, the field at x + 7, w * 8 + 15 = 79 for w 8; the value untouched.
    EXPECT_EQ(Add_Area_Plain_Float_Field(10, 30, &b, 8, 3, &one), 79);
    auto fields = Of_Type(SVA_FLOAT_FIELD);
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields[0]->x, 17);
    EXPECT_STREQ(fields[0]->text, "%8.3f");
    EXPECT_DOUBLE_EQ(b, 0.25);
    EXPECT_EQ(Get_Unit_Entry_Count(), 0);
    // Labelled: label width L, 3 px, the field, 3 px, the unit of width U: L + 3 + 79 + 3 + U.
    Clear_SVA(area_);
    const int L = Plain_Width("b", 0x1000) + 3, U = Plain_Width("mm", 0x1000) + 3;
    EXPECT_EQ(Add_Area_Labelled_Float_Field(10, 30, "b", &b, 8, 3, "mm", &one), L + 3 + 79 + 3 + U);
    fields = Of_Type(SVA_FLOAT_FIELD);
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields[0]->x, 10 + L + 3 + 7);
    auto texts = Of_Type(SVA_TEXT);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->x, 10);
    EXPECT_EQ(texts[1]->x, 10 + L + 3 + 79 + 3);
    // Without label and unit: the field alone.
    Clear_SVA(area_);
    EXPECT_EQ(Add_Area_Labelled_Float_Field(10, 30, "", &b, 8, 3, nullptr, &one), 79);
    EXPECT_TRUE(Of_Type(SVA_TEXT).empty());
    // Symbol f with index y and a factor 1000: the value shown in the field's unit.
    Clear_SVA(area_);
    double f = 0.355;
    const int S = Plain_Width("f", 0x1000) + 3 + Plain_Width("y", 0x1002) + 4;
    EXPECT_EQ(Add_Area_Symbol_Float_Field(10, 30, "f", "y", &f, 1000, 8, 1, "N/mm", &one),
              S + 3 + 79 + 3 + Plain_Width("N/mm", 0x1000) + 3);
    EXPECT_DOUBLE_EQ(f, 355.0);
    EXPECT_EQ(Get_Unit_Entry_Count(), 1);
    fields = Of_Type(SVA_FLOAT_FIELD);
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields[0]->x, 10 + S + 3 + 7);
    // Coloured: the field in the colour, the area's text colour restored.
    Clear_SVA(area_);
    const int red = Nearest_RGB_Color(255, 0, 0), before = Get_Area_Text_Colour();
    EXPECT_EQ(Add_Area_Coloured_Float_Field(10, 30, &b, 6, 2, red, &one), 63);
    fields = Of_Type(SVA_FLOAT_FIELD);
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields[0]->colour, red);
    EXPECT_STREQ(fields[0]->text, "%6.2f");
    EXPECT_EQ(Get_Area_Text_Colour(), before);
}

TEST_F(Elements, RadioButtonBoldWhenSelected) {
    const int one = 1, zero = 0;
    int selection = 2;
    // Selected and enabled: bold label at x + 20, width = element width of the label + 20.
    struct Case {
        int own;
        const int* enabled;
        int bold;
    } const cases[] = {{2, &one, 1}, {3, &one, 0}, {2, &zero, 0}};
    for (const Case& c : cases) {
        Clear_SVA(area_);
        const int W = Plain_Width("Gelenk", 0x1000) + 3 + (c.bold ? 2 : 0);
        EXPECT_EQ(Add_Area_Radio_Button(10, 30, "Gelenk", c.own, &selection, c.enabled), W + 20) << c.own;
        const auto all = Elements_of_Area();
        ASSERT_EQ(all.size(), 1u);
        EXPECT_EQ(all[0]->x, 30);
        EXPECT_EQ(all[0]->x1 != 0, c.bold != 0) << c.own;
    }
    Clear_SVA(area_);
    EXPECT_EQ(Add_Area_Radio_Button(10, 30, nullptr, 1, &selection, &one), 13);
}

// Picture radios and check boxes: the button with an empty white label 20 pixels to the right,
// and the 12 x 12 picture of its state over it, x and y truncated: picture 1 selected (set) and
// enabled, 2 not selected and enabled, 3 selected and disabled, 4 neither.
TEST_F(Elements, PictureRadioAndCheckBoxShowThePictureOfTheirState) {
    const int one = 1, zero = 0;
    struct Case {
        bool selected;
        const int* enabled;
        const char* picture;
    } const cases[] = {{true, &one, "p1.bmp"},
                       {false, &one, "p2.bmp"},
                       {true, &zero, "p3.bmp"},
                       {false, &zero, "p4.bmp"},
                       {true, nullptr, "p1.bmp"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        for (const bool radio : {true, false}) {
            Clear_SVA(area_);
            int selection = c.selected ? 3 : 1, value = c.selected ? 1 : 0;
            if (radio)
                Add_Area_Picture_Radio(area_, 30.7, 50.9, 3, &selection, "p1.bmp", "p2.bmp", "p3.bmp", "p4.bmp",
                                       c.enabled);
            else
                Add_Area_Picture_Check_Box(area_, 30.7, 50.9, &value, "p1.bmp", "p2.bmp", "p3.bmp", "p4.bmp",
                                           c.enabled);
            const auto buttons = Of_Type(radio ? SVA_RADIO_BUTTON : SVA_CHECK_BOX);
            ASSERT_EQ(buttons.size(), 1u);
            EXPECT_EQ(buttons[0]->x, 50);
            EXPECT_EQ(buttons[0]->y, 50);
            EXPECT_EQ(buttons[0]->colour, WHITE_CI);
            const auto pictures = Of_Type(SVA_BITMAP);
            ASSERT_EQ(pictures.size(), 1u);
            EXPECT_EQ(std::string(pictures[0]->text), SVA_Picture_Path(c.picture));
            EXPECT_EQ(pictures[0]->x, 30);
            EXPECT_EQ(pictures[0]->y, 40);
            EXPECT_EQ(pictures[0]->x1, 42);
            EXPECT_EQ(pictures[0]->y1, 52);
            EXPECT_EQ(pictures[0]->colour, WHITE_CI);
        }
    }
}

TEST_F(Elements, LabelledGradeChoices) {
    // The label in shadow style at x, y in black, the choice of the list at x + 75 (its field
    // at x + 75 + 7); the result is 0.
    GRADE_LIST* list = Make_Rebar_Grade_List(1);
    ASSERT_NE(list, nullptr);
    int position = 0;
    struct Case {
        int (*add)(int, int, int, int, GRADE_LIST*, int*);
        std::string label;
    } const cases[] = {{Add_Area_Concrete_Grade_Choice, "Betongüte"_cp.str()},
                       {Add_Area_Steel_Grade_Choice, "Stahlgüte"_cp.str()}};
    for (const Case& c : cases) {
        Clear_SVA(area_);
        Set_Area_Text_Colour(Nearest_RGB_Color(0, 0, 255));
        EXPECT_EQ(c.add(0, 40, 60, 0, list, &position), 0);
        EXPECT_EQ(Get_Area_Text_Colour(), Nearest_RGB_Color(0, 0, 0));
        const auto texts = Of_Type(SVA_TEXT);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(std::string(texts[0]->text), c.label);
        EXPECT_EQ(texts[0]->x, 40);
        EXPECT_EQ(texts[0]->y, 60);
        EXPECT_EQ(texts[0]->x1, 2);  // shadow style
        const auto choices = Of_Type(SVA_CHOICE_LIST);
        ASSERT_EQ(choices.size(), 1u);
        EXPECT_EQ(choices[0]->x, 40 + 75 + 7);
    }
    Free_Grade_List(list);
}

// The steel panel: the label and the grade choice on one row; only the free grade shows its
// parameters: inline (four value rows, 107 pixels, the fields in MN/m² and per mille of the
// record: f_yk 500, f_tk 550, eps_uk 25, E_s 200000 N/mm²) or as a blue link (23 pixels).
TEST_F(Elements, RebarPanelShowsTheFreeGradesParameters) {
    GRADE_LIST* list = Make_Rebar_Grade_List(2);
    ASSERT_NE(list, nullptr);
    REBAR_GRADE steel{};
    steel.f_yk = 500000;
    steel.f_tk = 550000;
    steel.eps_uk = 0.025;
    steel.E_s = 200000000;
    int position = 0;
    EXPECT_EQ(Add_Area_Rebar_Grade_Panel(area_, 20, 60, &steel, list, &position), 0);
    EXPECT_EQ(Of_Type(SVA_CHOICE_LIST).size(), 1u);
    EXPECT_TRUE(Of_Type(SVA_FLOAT_FIELD).empty());
    position = Find_Grade_List_Position(list, FREE_REBAR_NUMBER, 0);
    ASSERT_GT(position, 0);
    Clear_SVA(area_);
    Set_Material_Panel_Mode(0);
    EXPECT_EQ(Add_Area_Rebar_Grade_Panel(area_, 20, 60, &steel, list, &position), 107);
    const auto fields = Of_Type(SVA_FLOAT_FIELD);
    ASSERT_EQ(fields.size(), 4u);
    const int rows[4] = {83, 106, 129, 152};
    const double shown[4] = {500.0, 550.0, 25.0, 200000.0};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(fields[static_cast<std::size_t>(k)]->y, rows[k]) << k;
        ASSERT_NE(fields[static_cast<std::size_t>(k)]->number, nullptr);
        EXPECT_NEAR(*fields[static_cast<std::size_t>(k)]->number, shown[k], 1e-9) << k;
    }
    Clear_SVA(area_);
    Set_Material_Panel_Mode(1);
    EXPECT_EQ(Add_Area_Rebar_Grade_Panel(area_, 20, 60, &steel, list, &position), 23);
    EXPECT_TRUE(Of_Type(SVA_FLOAT_FIELD).empty());
    bool link = false;
    for (const SVA_ELEMENT* e : Elements_of_Area())
        if (e->text && std::string(e->text) == "-> Stahlparameter definieren") {
            link = true;
            EXPECT_EQ(e->y, 83);
            EXPECT_EQ(e->colour, Nearest_RGB_Color(0, 0, 255));
        }
    EXPECT_TRUE(link);
    Set_Material_Panel_Mode(0);
    // The fields hold the grade's values in the units shown; leaving the page puts them back into
    // the record (while it still exists) in its own units.
    Write_Back_Unit_Entries(0);
    EXPECT_NEAR(steel.f_yk, 500000.0, 1e-6);
    EXPECT_NEAR(steel.E_s, 200000000.0, 1e-3);
    Free_Grade_List(list);
}

TEST_F(Elements, LoadPageDeleteAndExplorerButtons) {
    const int one = 1;
    int target = 0;
    // Delete: the image button at x, y with the caller's tooltip and value, the text at
    // (x + 51, y + 12); the text's element width is returned.
    const std::string text = ".... alle Lastkollektive löschen"_cp.str();
    EXPECT_EQ(Add_Area_Delete_Loads_Button(20, 40, "weg damit", 7, &target, &one),
              Plain_Width(text.c_str(), 0x1000) + 3);
    auto buttons = Of_Type(SVA_IMAGE_BUTTON);
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0]->x, 20);
    EXPECT_EQ(buttons[0]->y, 40);
    EXPECT_STREQ(buttons[0]->text2, "weg damit");
    EXPECT_EQ(buttons[0]->font, 7);
    EXPECT_EQ(buttons[0]->value, &target);
    auto texts = Of_Type(SVA_TEXT);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(std::string(texts[0]->text), text);
    EXPECT_EQ(texts[0]->x, 71);
    EXPECT_EQ(texts[0]->y, 52);
    // Explorer: a 38 px button with its own tooltip, no text.
    Clear_SVA(area_);
    EXPECT_EQ(Add_Area_Explorer_Button(300, 40, 9, &target, &one), 38);
    buttons = Of_Type(SVA_IMAGE_BUTTON);
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0]->x, 300);
    EXPECT_STREQ(buttons[0]->text2, "Aufruf Eplorer um Datei zu finden");
    EXPECT_EQ(buttons[0]->font, 9);
    EXPECT_TRUE(Of_Type(SVA_TEXT).empty());
}

TEST_F(Elements, NoCurrentAreaAddsNothing) {
    Begin_Area_Drawing(-1);
    EXPECT_EQ(Add_Area_Text(10, 10, "abc", nullptr), 0);
    EXPECT_EQ(Add_Area_Symbol(10, 10, "f", "ck", nullptr), 0);
    EXPECT_EQ(Add_Area_Float_Field(10, 10, nullptr, 1, 8, 3, nullptr), 0);
    Begin_Area_Drawing(area_);
    EXPECT_TRUE(Elements_of_Area().empty());
}

TEST_F(Elements, BeginResetsColoursAndFont) {
    Set_Area_Text_Colour(Nearest_RGB_Color(255, 0, 0));
    Set_Area_Fill_Colour(Nearest_RGB_Color(0, 0, 255));
    Set_Area_Font(0x11002);
    Begin_Area_Drawing(area_);
    EXPECT_EQ(Get_Area_Text_Colour(), Nearest_RGB_Color(0, 0, 0));
    EXPECT_EQ(Get_Area_Fill_Colour(), Nearest_RGB_Color(255, 255, 255));
    EXPECT_EQ(Get_Area_Font(), 4096);
}

TEST_F(Elements, RowRasterAndColours) {
    Reset_Row_Raster();
    Init_Row_Colours();
    // Default raster: offset 10, step 20; entry 1 from y = 30, entry 2 from y = 50.
    struct Case {
        int y, entry;
    } const cases[] = {{29, 0}, {30, 1}, {49, 1}, {50, 2}, {-5, 0}};
    const int a[3] = {BLACK_CI, Nearest_RGB_Color(100, 72, 49), Nearest_RGB_Color(0, 0, 150)};
    for (const Case& c : cases) EXPECT_EQ(Get_Row_Colour_A(c.y), a[c.entry]) << c.y;
    Set_Row_Colour_B(7, 42);  // an index above 2 sets entry 2
    EXPECT_EQ(Get_Row_Colour_B(60), 42);
    Set_Row_Raster_Step(12.5);
    EXPECT_EQ(Get_Row_Raster_Y(3), 47);  // 3 * 12.5 + 10 = 47.5, cut
    Reset_Row_Raster();
}

// ---- drawing coordinates ----

TEST_F(Elements, TransformWithHandValues) {
    struct Case {
        double x0, y0, angle, scale, x, y, X, Y;
    } const cases[] = {
        {0, 0, 0, 1, 10, 20, 10, 20},
        {10, 0, 0, 2, 10, 5, 10, 10},                  // X = 2*10 - 10, Y = 2*5
        {0, 0, std::numbers::pi / 2, 1, 3, 4, 4, -3},  // X = cos*3 + sin*4, Y = cos*4 - sin*3
        {5, 5, std::numbers::pi / 6, 2, 10, 0, 15.0 * std::sqrt(3.0) / 2 - 2.5, -2.5 * std::sqrt(3.0) - 7.5},
    };
    for (const Case& c : cases) {
        Set_Drawing_Transform(c.x0, c.y0, c.angle, c.scale);
        double x = c.x, y = c.y;
        World_to_Area(&x, &y);
        EXPECT_NEAR(x, c.X, 1e-12);
        EXPECT_NEAR(y, c.Y, 1e-12);
        Area_to_World(&x, &y);
        EXPECT_NEAR(x, c.x, 1e-12);
        EXPECT_NEAR(y, c.y, 1e-12);
    }
    Set_Drawing_Transform(0, 0, 0, 2);
    EXPECT_DOUBLE_EQ(Get_Area_Distance(0, 0, 3, 4), 10.0);  // 2 * 5
}

TEST_F(Elements, LinesArcsCirclesAndDiscs) {
    Add_World_Line(10, 20, 30, 20);
    auto lines = Of_Type(SVA_LINE);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->x, 10);
    EXPECT_EQ(lines[0]->y, 20);
    EXPECT_EQ(lines[0]->x1, 30);
    EXPECT_EQ(lines[0]->y1, 20);
    Clear_SVA(area_);
    Add_World_Arc(0, 0, 100, 0, 12 * std::numbers::pi / 180);  // points at 0, 5, 10 degrees
    EXPECT_EQ(Of_Type(SVA_LINE).size(), 2u);
    Clear_SVA(area_);
    Add_World_Arc(0, 0, 100, 1, 1);
    EXPECT_TRUE(Of_Type(SVA_LINE).empty());
    Add_World_Circle(50, 50, 20);
    EXPECT_EQ(Of_Type(SVA_LINE).size(), 72u);
    Clear_SVA(area_);
    Set_Line_Drawing(0);
    Add_World_Circle(50, 50, 20);
    Add_World_Disc(50, 50, 5);  // r < 10: steps of pi/32 below pi/2, 16 rectangles
    EXPECT_TRUE(Of_Type(SVA_LINE).empty());
    EXPECT_EQ(Of_Type(SVA_FILLED_RECTANGLE).size(), 16u);
    Set_Line_Drawing(1);
}

TEST_F(Elements, ScaleAndPolygonOutline) {
    Set_Drawing_Transform(5, 5, 0, 2.5);
    EXPECT_DOUBLE_EQ(Get_Drawing_Scale(), 2.5);
    // Scale 2, origin 0: the triangle (5, 10), (25, 10), (15, 30) at (10, 20), (50, 20), (30, 60),
    // closed back to the first point.
    Set_Drawing_Transform(0, 0, 0, 2);
    const double x[3] = {5, 25, 15}, y[3] = {10, 10, 30};
    Add_World_Polygon(3, x, y);
    const auto lines = Of_Type(SVA_LINE);
    ASSERT_EQ(lines.size(), 3u);
    const int want[3][4] = {{10, 20, 50, 20}, {50, 20, 30, 60}, {30, 60, 10, 20}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lines[i]->x, want[i][0]) << i;
        EXPECT_EQ(lines[i]->y, want[i][1]) << i;
        EXPECT_EQ(lines[i]->x1, want[i][2]) << i;
        EXPECT_EQ(lines[i]->y1, want[i][3]) << i;
    }
    // Line drawing off: no outline.
    Clear_SVA(area_);
    Set_Line_Drawing(0);
    Add_World_Polygon(3, x, y);
    EXPECT_TRUE(Elements_of_Area().empty());
    Set_Line_Drawing(1);
}

TEST_F(Elements, FilledPolygonDrawsShiftedInTheFillColour) {
    // Scale 2: the points (5, 10), (25, 10), (15, 30) lie at (10, 20), (50, 20), (30, 60); drawn
    // at the screen position (100, 200) they fill (110, 220), (150, 220), (130, 260).
    Set_Drawing_Transform(0, 0, 0, 2);
    const int fill = Nearest_RGB_Color(0, 0, 255);
    Set_Area_Fill_Colour(fill);
    const double x[3] = {5, 25, 15}, y[3] = {10, 10, 30};
    Add_World_Filled_Polygon(3, x, y);
    const auto draws = Of_Type(SVA_USER_DRAW);
    ASSERT_EQ(draws.size(), 1u);
    ASSERT_NE(draws[0]->draw, nullptr);
    pxFgc(7);
    KTW_Start_Px_Recording();
    draws[0]->draw(100, 200, 0, 0, nullptr);
    KTW_Stop_Px_Recording();
    const std::vector<std::string> want = {"pxFgc " + std::to_string(fill), "pxFill 3 (110,220) (150,220) (130,260)",
                                           "pxFgc 7"};
    EXPECT_EQ(KTW_Px_Record(), want);
    // Fewer than three points add nothing.
    Clear_SVA(area_);
    Add_World_Filled_Polygon(2, x, y);
    EXPECT_TRUE(Elements_of_Area().empty());
}

TEST_F(Elements, FactorColumnsApartFromTheTable) {
    FACTOR_TABLE table;
    table.rule_end = 99;
    FACTOR_COLUMN* columns = nullptr;
    Init_Factor_Columns(&table, 3, &columns);
    // Head defaults, no column array in the head, no minimum rule end.
    const int head[7] = {0, 0, 0, 1, 1, 0, 0};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(table.head[i], head[i]) << i;
    EXPECT_EQ(table.count, 0);
    EXPECT_EQ(table.columns, nullptr);
    EXPECT_EQ(table.rule_end, -1);
    // Width of the empty table: left width 0 + 8.
    EXPECT_EQ(Get_Factor_Table_Width(&table), 8);
    ASSERT_NE(columns, nullptr);
    for (int i = 0; i < 3; ++i) {
        EXPECT_STREQ(columns[i].heading, "Welcher Faktor ?");
        EXPECT_STREQ(columns[i].symbol, "???");
        EXPECT_STREQ(columns[i].unit, "???");
        EXPECT_EQ(columns[i].x, 68 * i);
        EXPECT_EQ(columns[i].kept, 6);
        EXPECT_EQ(columns[i].width, 63);
        EXPECT_EQ(columns[i].gap, 5);
    }
    Free_Block(&columns);
}

TEST_F(Elements, RowRasterOffsetAndColourA) {
    Reset_Row_Raster();
    Init_Row_Colours();
    // Offset 4, step 20: entry 1 from y = 24, entry 2 from y = 44; row 2 at 2 * 20 + 4 = 44.
    Set_Row_Raster_Offset(4);
    EXPECT_EQ(Get_Row_Raster_Y(2), 44);
    Set_Row_Colour_A(1, 11);
    Set_Row_Colour_A(5, 22);  // above 2: entry 2
    Set_Row_Colour_A(0, 33);
    struct Case {
        int y, colour;
    } const cases[] = {{23, 33}, {24, 11}, {43, 11}, {44, 22}, {400, 22}};
    for (const Case& c : cases) EXPECT_EQ(Get_Row_Colour_A(c.y), c.colour) << c.y;
    Reset_Row_Raster();
    Init_Row_Colours();
}

TEST_F(Elements, DimensionLineAndExtensionLines) {
    // Horizontal from (10, 20) to (50, 20), offset 10, scale 1: the line 5 px beyond both ends,
    // the extension lines from 5 px above to 10 px below each end.
    Add_World_Dimension(2, 10, 20, 50, 20, 10);
    const auto lines = Of_Type(SVA_LINE);
    ASSERT_EQ(lines.size(), 3u);
    const int expected[3][4] = {{5, 20, 55, 20}, {10, 15, 10, 30}, {50, 15, 50, 30}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lines[static_cast<std::size_t>(i)]->x, expected[i][0]) << i;
        EXPECT_EQ(lines[static_cast<std::size_t>(i)]->y, expected[i][1]) << i;
        EXPECT_EQ(lines[static_cast<std::size_t>(i)]->x1, expected[i][2]) << i;
        EXPECT_EQ(lines[static_cast<std::size_t>(i)]->y1, expected[i][3]) << i;
    }
    // At 45 degrees from (0, 0) to (30, 30): the line stays on the diagonal, 5 px beyond
    // (-3.54, -3.54) and (33.54, 33.54), rounded.
    Clear_SVA(area_);
    Add_World_Dimension(2, 0, 0, 30, 30, 0);
    const auto d = Of_Type(SVA_LINE);
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0]->x, -4);
    EXPECT_EQ(d[0]->y, -4);
    EXPECT_EQ(d[0]->x1, 34);
    EXPECT_EQ(d[0]->y1, 34);
}

TEST_F(Elements, FactorTableWidthAndPositions) {
    FACTOR_TABLE table;
    Init_Factor_Table(&table, 2);
    ASSERT_NE(Add_Factor_Column(&table, "Teilsicherheitsbeiwert", "\xC0", "M0", "[-]", 6, 63, 5), nullptr);
    FACTOR_COLUMN* second = Add_Factor_Column(&table, "Abminderung", "\xCB", "", "", 6, 63, 5);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Add_Factor_Column(&table, "zu viel", "x", "", "", 6, 63, 5), nullptr);  // no room left
    EXPECT_EQ(table.columns[0].x, 8);
    EXPECT_EQ(second->x, 76);                        // 8 + 63 + 5
    EXPECT_EQ(Get_Factor_Table_Width(&table), 144);  // 0 + 8 + 68 + 68
    Free_Factor_Table(&table);
    EXPECT_EQ(table.columns, nullptr);
    EXPECT_EQ(table.count, 0);
}

// The heads of a factor table of two columns (x positions 8 and 76, 63 wide, gaps 5; only the
// first has a unit line): from the table, the rule at y - 9 runs over the table's width 144 and
// the unit stands at y - 15; from the columns, the rule runs to the last column's end
// 76 + 63 + 5 = 144 as well. The legend gives one grey row per heading, 18 apart, the headings
// after a symbol column of max(50, 8 x 1 + 6 x 2 + 5 = 25) = 50.
TEST_F(Elements, FactorHeadsAndLegend) {
    FACTOR_TABLE table;
    Init_Factor_Table(&table, 2);
    ASSERT_NE(Add_Factor_Column(&table, "Teilsicherheitsbeiwert", "\xC0", "M0", "[-]", 6, 63, 5), nullptr);
    ASSERT_NE(Add_Factor_Column(&table, "Abminderung", "\xCB", "", "", 6, 63, 5), nullptr);
    auto rule = [&](int y) {
        std::vector<const SVA_ELEMENT*> lines;
        for (const SVA_ELEMENT* e : Of_Type(SVA_LINE))
            if (e->y == y && e->y1 == y) lines.push_back(e);
        return lines;
    };
    auto texts_at = [&](int y) {
        std::vector<std::string> out;
        for (const SVA_ELEMENT* e : Of_Type(SVA_TEXT))
            if (e->y == y && e->text && e->text[0]) out.push_back(e->text);  // an empty unit shows nothing
        return out;
    };
    const int blue = Nearest_RGB_Color(0, 0, 255);
    Set_Area_Text_Colour(blue);
    Add_Area_Factor_Table_Header(100, 200, &table);
    EXPECT_EQ(Get_Area_Text_Colour(), blue);  // kept and given back
    auto lines = rule(191);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->x, 100);
    EXPECT_EQ(lines[0]->x1, 244);
    EXPECT_EQ(texts_at(185), std::vector<std::string>{"[-]"});

    Clear_SVA(area_);
    Add_Area_Factor_Header(100, 200, 0, table.count, table.columns);
    lines = rule(191);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->x, 100);
    EXPECT_EQ(lines[0]->x1, 244);
    EXPECT_EQ(texts_at(185), std::vector<std::string>{"[-]"});

    Clear_SVA(area_);
    Add_Area_Factor_Legend(100, 300, table.count, table.columns);
    const int grey = Nearest_RGB_Color(128, 128, 128);
    int headings = 0;
    for (const SVA_ELEMENT* e : Of_Type(SVA_TEXT)) {
        if (!e->text) continue;
        const std::string t = e->text;
        if (t == "Teilsicherheitsbeiwert" || t == "Abminderung") {
            ++headings;
            EXPECT_EQ(e->x, 150) << t;
            EXPECT_EQ(e->y, t == "Abminderung" ? 318 : 300) << t;
            EXPECT_EQ(e->colour, grey) << t;
        }
    }
    EXPECT_EQ(headings, 2);
    Free_Factor_Table(&table);
}

// ---- value fields and registries ----

TEST_F(Elements, FloatFieldFormatWidthAndScaling) {
    double eps = -0.002;
    const int one = 1;
    EXPECT_EQ(Add_Area_Float_Field(20, 30, &eps, -1000, 8, 3, &one), 79);  // 8 * 8 + 15
    const auto fields = Of_Type(SVA_FLOAT_FIELD);
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_STREQ(fields[0]->text, "%8.3f");
    EXPECT_DOUBLE_EQ(eps, 2.0);  // shown in per mille with the sign turned
    // Built again: found in the registry, not scaled twice.
    Clear_SVA(area_);
    Add_Area_Float_Field(20, 30, &eps, -1000, 8, 3, &one);
    EXPECT_DOUBLE_EQ(eps, 2.0);
    EXPECT_EQ(Get_Unit_Entry_Count(), 1);
    Write_Back_Unit_Entries(0);
    EXPECT_DOUBLE_EQ(eps, -0.002);
    EXPECT_EQ(Get_Unit_Entry_Count(), 0);
}

TEST_F(Elements, ReadOnlyFieldOnGreyBackgroundInLighterColour) {
    double v = 1.5;
    const int read_only = -1;
    Add_Area_Float_Field(20, 30, &v, 1, 6, 1, &read_only);
    const auto rects = Of_Type(SVA_FILLED_RECTANGLE);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0]->colour, Nearest_RGB_Color(220, 220, 220));
    const auto fields = Of_Type(SVA_FLOAT_FIELD);
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(*fields[0]->enabled, 0);
}

TEST_F(Elements, LimitedFloatFieldHintsAndClamps) {
    KTW_Clear_Recorded_Messages();
    struct Case {
        double value, held;
        const char* hint;  // UTF-8, null: none
    } const cases[] = {
        {2500, 2200, "HINWEIS: Rohdichte darf den Wert 2200.0 nicht überschreiten."},
        {2200.04, 2200, nullptr},  // rounds to the maximum at 1 decimal: no hint, clamped
        {400, 500, "HINWEIS: Rohdichte darf den Wert 500.0 nicht unterschreiten."},
        {1800, 1800, nullptr},
    };
    for (const Case& c : cases) {
        KTW_Clear_Recorded_Messages();
        double v = c.value;
        Add_Area_Limited_Float_Field(20, 30, &v, 1, 8, 1, 500, 2200, "Rohdichte", nullptr);
        EXPECT_DOUBLE_EQ(v, c.held) << c.value;
        const auto texts = KTW_Recorded_Message_Texts();
        if (c.hint) {
            ASSERT_EQ(texts.size(), 1u) << c.value;
            EXPECT_EQ(textbytes::Cp_To_Utf8(texts[0]), c.hint);
        } else {
            EXPECT_TRUE(texts.empty()) << c.value;
        }
    }
}

TEST_F(Elements, DensityFieldClampsWhileTyping) {
    double rho = 1800;
    EXPECT_EQ(Add_Area_Density_Field(20, 30, &rho, nullptr), 79);
    struct Case {
        double typed, held;
    } const cases[] = {{100, 500}, {9000, 2200}, {1600, 1600}};
    for (const Case& c : cases) {
        double v = c.typed;
        rho = v;
        Clamp_to_Field_Limits(&rho);
        EXPECT_DOUBLE_EQ(rho, c.held) << c.typed;
    }
    double other = 1.0;
    Clamp_to_Field_Limits(&other);  // not registered: untouched
    EXPECT_DOUBLE_EQ(other, 1.0);
}

TEST_F(Elements, IntFieldsThroughTheirShadows) {
    struct Case {
        double shadow;
        int rounded;
    } const cases[] = {{2.5, 3}, {2.49, 2}, {-2.5, -3}, {-2.49, -2}, {0.0, 0}};
    for (const Case& c : cases) EXPECT_EQ(Round_Field_Shadow(c.shadow), c.rounded) << c.shadow;

    int bolts = 4;
    EXPECT_EQ(Get_Int_Field_Value(&bolts), INT_FIELD_NOT_REGISTERED);
    EXPECT_EQ(Add_Area_Int_Field(20, 30, &bolts, 3, nullptr), 39);
    const auto fields = Of_Type(SVA_FLOAT_FIELD);
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_STREQ(fields[0]->text, "%3.0f");
    *fields[0]->number = 6.6;  // the user types 6.6 into the shadow
    Write_Back_Int_Entries(0, true);
    EXPECT_EQ(bolts, 7);
    EXPECT_EQ(Get_Int_Field_Value(&bolts), 7);
    Set_Int_Field_Value(&bolts, 2);
    EXPECT_DOUBLE_EQ(*fields[0]->number, 2.0);

    int rows = 12;
    Add_Area_Limited_Int_Field(20, 60, &rows, 3, 1, 9, nullptr);
    Write_Back_Int_Entries(0, false);
    EXPECT_EQ(rows, 9);  // the shadow was clamped to the maximum
    EXPECT_EQ(Get_Int_Field_Value(&rows), INT_FIELD_NOT_REGISTERED);
}

TEST_F(Elements, RegistryTakesNinetyNineEntries) {
    std::vector<double> values(FIELD_REGISTRY_MAX + 1, 1.0);
    for (double& v : values) Add_Area_Float_Field(20, 30, &v, 10, 8, 1, nullptr);
    EXPECT_EQ(Get_Unit_Entry_Count(), FIELD_REGISTRY_MAX);
    EXPECT_DOUBLE_EQ(values[FIELD_REGISTRY_MAX - 1], 10.0);
    EXPECT_DOUBLE_EQ(values[FIELD_REGISTRY_MAX], 1.0);  // not registered: shown in its own unit
    Write_Back_Unit_Entries(0);
    for (double v : values) EXPECT_DOUBLE_EQ(v, 1.0);
}

TEST_F(Elements, TextFieldsAndChoiceWidths) {
    char empty[8] = "";
    EXPECT_EQ(Add_Area_Text_Field(20, 30, empty, 0, nullptr), 13);
    char name[13] = "Knoten";
    EXPECT_EQ(Add_Area_Padded_Text_Field(20, 60, name, 12, nullptr), Get_Text_Width_in_Font("Knoten      ", 0) + 16);
    EXPECT_STREQ(name, "Knoten      ");
    char longer[21] = "abcdefghijklmnopqrst";
    Add_Area_Padded_Text_Field(20, 90, longer, 5, nullptr);
    EXPECT_STREQ(longer, "abcde");
    static const char texts[3][6] = {"S235", "S355", "S460"};
    int selection = 7;
    const int width = Add_Area_Choice_List(20, 120, texts[0], nullptr, 6, 3, &selection, nullptr);
    const int m = Get_Dialog_Text_Width_in_Font("S235", 0x1000);
    const int widest =
        std::max({m, Get_Dialog_Text_Width_in_Font("S355", 0x1000), Get_Dialog_Text_Width_in_Font("S460", 0x1000)});
    EXPECT_EQ(width, widest / 8 * 8 + 33);
    EXPECT_EQ(selection, 0);  // outside the list: item 0
    EXPECT_EQ(Add_Area_Choice_List(20, 150, texts[0], nullptr, 1, 3, &selection, nullptr), 0);  // stride < 2
}

}  // namespace
