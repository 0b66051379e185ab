// The weld-group and bolt-group pages on a test sheet with the example connection, the model in
// its editing form as the main window keeps it: building the pages without edits changes
// nothing that is saved, the switches and numbers of the page reach the model, the load-point shift along the member axis, the number of single welds held
// between 1 and 10, free bolts shown relative to the load point, and a golden screen of the
// bolt-group tab (group 1, load point M1, flat bar, bolt size, sketch).
#include "stahl_ec3/knotenblech/pages/knotenblech_grouppages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/textbytes.h"
#include "platform/vemowin/textwidth.h"
#include "platform/vemowin/graphics.h"
#include "platform/vemowin/ktwevent.h"
#include "platform/vemowin/ktwsheet.h"
#include "platform/system/messages.h"
#include "sheetkit/sva.h"
#include "sheetkit/table.h"
#include "stahl_ec3/knotenblech/knotenblech_datacheck.h"
#include "stahl_ec3/knotenblech/pages/knotenblech_editstate.h"
#include "stahl_ec3/knotenblech/pages/knotenblech_input_actions.h"
#include "stahl_ec3/knotenblech/pages/knotenblech_pages.h"
#include "stahl_ec3/knotenblech/pages/knotenblech_page_model.h"
#include "stahl_ec3/knotenblech/pages/knotenblech_window.h"
#include "tests/sheetkit/golden.h"
#include "tests/stahl_ec3/knotenblech/pages/page_sheet.h"

namespace {

class GroupPages : public Page_Sheet {
protected:
    void SetUp() override {
        Open_Sheet(0, 0, 1260, 1000);
        if (HasFatalFailure()) return;
        Init_Example_Model(model_);
        Model_to_Pages(model_);
        Apply_Pending_Input_Actions(model_);
    }
    void TearDown() override {
        Pages_to_Model(model_);
        Close_Sheet();
    }
    void Build(int kind) {
        Clear_SVA(area_);
        if (kind == GROUP_PAGE_BOLTS) Show_Bolt_Groups_Page(area_, 0, 0, 1240, 980);
        else Show_Weld_Groups_Page(area_, 0, 0, 1240, 980);
        Update_SVA(area_);
    }
    // What the main window does after an edit: the pending actions and the data check, then
    // the page again.
    void Edit_and_Build(int kind) {
        Apply_Pending_Input_Actions(model_);
        Build(kind);
    }
    // Types into the number field that edits *value, as a user clicking it does; false when
    // the page has no such field.
    bool Type_Into(double* value, const char* text) {
        const SCROLLABLE_VIEW_AREA* a = SVA_Record(area_);
        for (const SVA_ELEMENT* e = a ? a->first : nullptr; e; e = e->next) {
            if (e->type != SVA_FLOAT_FIELD || e->number != value) continue;
            int sx = 0, sy = 0;
            Inquire_SVA_Scroll_Origin(area_, &sx, &sy);
            KTW_Push_Click(e->x + 8 - sx, e->y - 5 - sy);
            KTW_Push_Key(KTW_KEY_END);
            for (int k = 0; k < 8; ++k) KTW_Push_Key(KTW_KEY_BACKSPACE);
            KTW_Push_Text(text);
            KTW_Push_Key(KTW_KEY_RETURN);
            Get_Mouse_Event();
            Handle_SVA_Event(area_);
            return true;
        }
        return false;
    }
    // Whether the page shows an element with this label or text (code-page bytes).
    bool Shows(const std::string& label) {
        const SCROLLABLE_VIEW_AREA* a = SVA_Record(area_);
        for (const SVA_ELEMENT* e = a ? a->first : nullptr; e; e = e->next)
            if (e->text && label == e->text) return true;
        return false;
    }
    std::string Saved_Model() {
        Pages_to_Model(model_);
        FILE* f = std::tmpfile();
        EXPECT_EQ(Write_Model(f, model_), 0);
        std::string text;
        std::rewind(f);
        for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
        std::fclose(f);
        Model_to_Pages(model_);
        return text;
    }
};

TEST_F(GroupPages, BuildingThePagesWithoutEditsChangesNothingSaved) {
    const std::string before = Saved_Model();
    for (int kind : {GROUP_PAGE_BOLTS, GROUP_PAGE_WELDS, GROUP_PAGE_BOLTS}) Edit_and_Build(kind);
    EXPECT_EQ(Saved_Model(), before);
}

TEST_F(GroupPages, SwitchesAndNumbersReachTheModel) {
    // A plate of free configuration lets a bolt group transfer load; the group's own bolt.
    model_->plate_kind = PLATE_KIND_FREE;
    model_->uniform_fastener = 0;
    Edit_and_Build(GROUP_PAGE_BOLTS);
    INPUT_EDIT_STATE& s = *Get_Input_Edit_State();
    ASSERT_EQ(model_->bolt_groups[0].state, 1);
    s.bolt_load_transfer[0] = 1;
    model_->bolt_groups[0].fastener.size = 5;  // M16 (M5, M6, M8, M10, M12, M16)
    Edit_and_Build(GROUP_PAGE_BOLTS);
    Pages_to_Model(model_);
    EXPECT_EQ(model_->bolt_groups[0].state, GROUP_LOAD_TRANSFER);
    EXPECT_EQ(model_->bolt_groups[0].fastener.size, 5);
    // The data check completed the fastener from the tables: M16, d = 16 mm.
    EXPECT_NEAR(model_->bolt_groups[0].fastener.d, 16.0, 1e-9);
    Model_to_Pages(model_);
}

TEST_F(GroupPages, AShiftMovesTheLoadPointAlongTheMemberAxisAndReturnsToZero) {
    BOLT_GROUP& b = model_->bolt_groups[0];
    b.angle = 30.0;
    Edit_and_Build(GROUP_PAGE_BOLTS);
    INPUT_EDIT_STATE& s = *Get_Input_Edit_State();
    const double x0 = b.load_x, y0 = b.load_y;
    s.bolt_shift_x[0] = 0.05;  // no shift
    Build(GROUP_PAGE_BOLTS);
    EXPECT_NEAR(b.load_x, x0, 1e-9);
    EXPECT_DOUBLE_EQ(s.bolt_shift_x[0], 0.0);
    s.bolt_shift_x[0] = 50.0;
    Build(GROUP_PAGE_BOLTS);
    // 50 mm along the axis at 30°: dx = 50 cos 30° = 43.301 mm, dy = 50 sin 30° = 25 mm.
    EXPECT_NEAR(b.load_x - x0, 43.30127, 1e-4);
    EXPECT_NEAR(b.load_y - y0, 25.0, 1e-9);
    EXPECT_DOUBLE_EQ(s.bolt_shift_x[0], 0.0);
}

TEST_F(GroupPages, TheNumberOfSingleWeldsIsHeldBetweenOneAndTen) {
    // A free weld group (a plate of free configuration) with one single weld.
    Pages_to_Model(model_);
    model_->plate_kind = PLATE_KIND_FREE;
    WELD_GROUP& w = model_->weld_groups[1];
    w.state = GROUP_LOAD_INTRODUCTION;
    w.weld_kind = WELDS_FREE;
    w.end_point_count = 2;
    w.end_points[0] = {1, 20.0, 20.0};
    w.end_points[1] = {2, 120.0, 20.0};
    Model_to_Pages(model_);
    const struct {
        const char* typed;
        double kept;
    } cases[] = {{"0", 1.0}, {"11", 10.0}, {"12", 10.0}, {"-3", 1.0}, {"3", 3.0}};
    double* count = &Get_Input_Edit_State()->weld_count[1];
    for (const auto& c : cases) {
        Edit_and_Build(GROUP_PAGE_WELDS);
        ASSERT_TRUE(Type_Into(count, c.typed)) << c.typed;
        EXPECT_DOUBLE_EQ(*count, c.kept) << c.typed;
    }
    // Three single welds: six end points once the edit is applied.
    Edit_and_Build(GROUP_PAGE_WELDS);
    Pages_to_Model(model_);
    EXPECT_EQ(model_->weld_groups[1].end_point_count, 6);
    Model_to_Pages(model_);
}

TEST_F(GroupPages, AProfileTypeTheBoltGroupCannotCheckIsRefusedAndReset) {
    // The example's flat bar turned into a parametrised I section, which a bolt group's
    // connection profile cannot be.
    model_->bolt_groups[0].profile.mode = PROFILE_MODE_PARAMETRISED;
    model_->bolt_groups[0].profile.type = PROFILE_I;
    KTW_Clear_Recorded_Messages();
    Build(GROUP_PAGE_BOLTS);
    EXPECT_EQ(model_->bolt_groups[0].profile.type, PROFILE_FLACHSTAHL);
    bool shown = false;
    for (const std::string& t : KTW_Recorded_Message_Texts())
        shown |= t.find(std::string("Gewählter Profiltyp kann nicht berechnet werden"_cp)) != std::string::npos;
    EXPECT_TRUE(shown);
}

// A weld group switched on and made a profile weld, and a bolt group given a connection
// profile, start with a profile nobody chose a type for: it takes the first type the group
// allows (a flat bar) without the message that a chosen type cannot be computed.
TEST_F(GroupPages, ANewConnectionProfileTakesTheFirstAllowedTypeWithoutAMessage) {
    Pages_to_Model(model_);
    model_->plate_kind = PLATE_KIND_FREE;
    WELD_GROUP& w = model_->weld_groups[1];
    w.state = GROUP_LOAD_INTRODUCTION;
    w.weld_kind = WELDS_PROFILE;
    Init_Steel_Profile(&w.profile);
    BOLT_GROUP& b = model_->bolt_groups[1];
    b.state = GROUP_LOAD_INTRODUCTION;
    b.has_profile = 1;
    Init_Steel_Profile(&b.profile);
    Model_to_Pages(model_);
    KTW_Clear_Recorded_Messages();
    Build(GROUP_PAGE_WELDS);
    Build(GROUP_PAGE_BOLTS);
    EXPECT_EQ(model_->weld_groups[1].profile.type, PROFILE_FLACHSTAHL);
    EXPECT_EQ(model_->bolt_groups[1].profile.type, PROFILE_FLACHSTAHL);
    for (const std::string& t : KTW_Recorded_Message_Texts())
        EXPECT_EQ(t.find(std::string("Gewählter Profiltyp"_cp)), std::string::npos) << t;
}

TEST_F(GroupPages, FreeBoltsRelativeToTheLoadPointShowLocalCoordinates) {
    BOLT_GROUP& b = model_->bolt_groups[0];
    b.arrangement = BOLTS_FREE;
    b.relative_to_load_point = 1;
    b.centre_load_point = 0;
    b.angle = 90.0;
    b.load_x = 100.0;
    b.load_y = 100.0;
    b.bolt_count = 1;
    b.bolts[0] = {1, 100.0, 160.0};  // 60 mm along the member axis (90°)
    Build(GROUP_PAGE_BOLTS);
    const int table = Get_Input_Edit_State()->bolt_table[0];
    ASSERT_GE(table, 0);
    ASSERT_EQ(Get_Table_Row_Count(table), 1);
    const auto* row = static_cast<const BOLT_TABLE_ROW*>(Get_First_Table_Row(table));
    // u = dx cos 90° + dy sin 90° = 60, v = -dx sin 90° + dy cos 90° = 0.
    EXPECT_NEAR(row->x, 60.0, 1e-9);
    EXPECT_NEAR(row->y, 0.0, 1e-9);
    // "relativ zum" ends before the circles of "Ursprung" and "Lastpunkt" (drawn 20 to 8 px
    // left of their points): the words do not run into the buttons.
    const SCROLLABLE_VIEW_AREA* a = SVA_Record(area_);
    const SVA_ELEMENT* words = nullptr;
    std::vector<const SVA_ELEMENT*> radios;
    for (const SVA_ELEMENT* e = a->first; e; e = e->next) {
        if (e->type == SVA_TEXT && e->text && std::string(e->text) == "relativ zum") words = e;
        if (e->type == SVA_RADIO_BUTTON && e->value == &b.relative_to_load_point) radios.push_back(e);
    }
    ASSERT_NE(words, nullptr);
    ASSERT_EQ(radios.size(), 2u);
    for (const SVA_ELEMENT* r : radios)
        EXPECT_LT(words->x + Get_Text_Width_in_Font("relativ zum", words->font), r->x - 20) << r->text;
}

TEST_F(GroupPages, APlateWithHolesOffersNoRolesNoProfileAndOnlyThePlateEdge) {
    Pages_to_Model(model_);
    model_->plate_kind = PLATE_KIND_HOLES;
    Run_Model_Data_Check(model_, nullptr, 0, 0);
    Model_to_Pages(model_);
    Build(GROUP_PAGE_BOLTS);
    EXPECT_TRUE(Shows("Gruppe 1"));
    EXPECT_FALSE(Shows("Lasteintrag"));
    EXPECT_FALSE(Shows("Lastabtrag"));
    EXPECT_FALSE(Shows("Anschlussprofil"));
    Build(GROUP_PAGE_WELDS);
    EXPECT_TRUE(Shows("Knotenblechkante"));
    EXPECT_FALSE(Shows("Anschlussprofil"));
    EXPECT_FALSE(Shows("frei"));
    EXPECT_FALSE(Shows("Lastabtrag"));
}

TEST_F(GroupPages, AConnectingPlateShowsTheWeldKindAsText) {
    Pages_to_Model(model_);
    model_->plate_kind = PLATE_KIND_CONNECTING;
    model_->weld_groups[0].weld_kind = WELDS_PROFILE;
    Run_Model_Data_Check(model_, nullptr, 0, 0);
    Model_to_Pages(model_);
    Build(GROUP_PAGE_WELDS);
    EXPECT_TRUE(Shows("Anschlussprofil"));    // the text
    EXPECT_FALSE(Shows("Knotenblechkante"));  // no kind to choose
}

TEST_F(GroupPages, GoldenScreenOfTheBoltGroupTab) {
    // The group's own bolt: the uniform fastener switched off, the group's fastener M20 10.9.
    Pages_to_Model(model_);
    model_->uniform_fastener = 0;
    Set_Fastener_Defaults(&model_->bolt_groups[0].fastener);
    Run_Model_Data_Check(model_, nullptr, 0, 0);
    Model_to_Pages(model_);
    Build(GROUP_PAGE_BOLTS);
    sheetkit_test::Expect_Golden_Screen("knotenblech_bolt_groups_page.png");
}

}  // namespace

#include "stahl_ec3/knotenblech/knotenblech_calc.h"

namespace {

// The calculation of the model in model form, with its print list as text.
std::string Calculate(KNOTENBLECH_MODEL* m) {
    FILE* oli = std::tmpfile();
    Calc_Knotenblech(m, oli);
    std::string text;
    std::rewind(oli);
    for (int c; (c = std::fgetc(oli)) != EOF;) text += static_cast<char>(c);
    std::fclose(oli);
    return text;
}

TEST_F(GroupPages, ABoltSizeChosenOnThePageReachesTheCalculation) {
    // The group's own bolt, first the example's M12 10.9; the bolt checks on the forces of the
    // load distribution (no finite-element run). The bolt field 50 x 50 mm keeps the edge
    // distances of M16 (d0 = 18 mm: e2 = 25 >= 1.2 d0 = 21.6 mm, p2 = 50 >= 2.4 d0 = 43.2 mm).
    Pages_to_Model(model_);
    model_->fe_analysis = 0;
    model_->uniform_fastener = 0;
    Copy_Fastener_Record(&model_->fastener, &model_->bolt_groups[0].fastener);
    model_->bolt_groups[0].area_width = 50.0;
    Run_Model_Data_Check(model_, nullptr, 0, 0);
    ASSERT_EQ(model_->bolt_groups[0].fastener.size, 4);  // M12
    Calculate(model_);
    ASSERT_GE(model_->lk_count, 1);
    // 100 kN on four bolts, two shear planes (connection on both sides), thread in the shear
    // plane: F_v,Rd = alpha_v f_ub A_s / gamma_M2 = 0.5 x 1000 x 84.3 / 1.25 = 33.72 kN a plane
    // (EN 1993-1-8 Table 3.4; A_s of M12 84.3 mm², EN ISO 898-1), U = 25 / (2 x 33.72) = 0.3707.
    EXPECT_NEAR(model_->lk_results[0].bolt_groups[0].group_values[BOLT_GROUP_U_V], 0.3707, 1e-4);
    // M16 chosen in the group's size list (index 5), as the page's list writes it.
    Model_to_Pages(model_);
    Build(GROUP_PAGE_BOLTS);
    model_->bolt_groups[0].fastener.size = 5;
    Edit_and_Build(GROUP_PAGE_BOLTS);
    Pages_to_Model(model_);
    const std::string oli = Calculate(model_);
    EXPECT_NE(oli.find("M16"), std::string::npos);
    // A_s of M16 157 mm²: F_v,Rd = 0.5 x 1000 x 157 / 1.25 = 62.8 kN, U = 25 / (2 x 62.8) = 0.1990.
    EXPECT_NEAR(model_->lk_results[0].bolt_groups[0].group_values[BOLT_GROUP_U_V], 0.19904, 1e-4);
    Model_to_Pages(model_);
}

TEST_F(GroupPages, TheProfileGradeChosenWithoutUniformSteelReachesTheFileAndTheProfileCheck) {
    // With the uniform steel grade switched off the bolt group's connection profile shows its
    // own material input; S355 is row 2 of the grade list, as the list writes it.
    BOLT_GROUP& b = model_->bolt_groups[0];
    model_->uniform_material = 0;
    Edit_and_Build(GROUP_PAGE_BOLTS);
    const SCROLLABLE_VIEW_AREA* a = SVA_Record(area_);
    bool grade_list = false;
    for (const SVA_ELEMENT* e = a ? a->first : nullptr; e; e = e->next)
        grade_list |= e->value == &b.profile.material.grade;
    ASSERT_TRUE(grade_list) << "no grade list for the profile";
    EXPECT_TRUE(Shows("Stahlsorte"));
    b.profile.material.grade = 2;
    Edit_and_Build(GROUP_PAGE_BOLTS);
    // The file's material record of the profile: grade 2 and EN 1993-1-1 Table 3.1 for S355,
    // f_y = 355 and f_u = 490 N/mm² for t <= 40 mm, 335 and 470 N/mm² for 40 < t <= 80 mm.
    const std::string saved = Saved_Model();
    EXPECT_NE(saved.find(" 355.000000 490.000000 335.000000 470.000000"), std::string::npos) << saved;
    // The profile check reads f_y of the flat bar (t = 10 mm <= 40 mm): 355 N/mm², and the
    // plate keeps its own S235.
    Pages_to_Model(model_);
    model_->fe_analysis = 0;
    Run_Model_Data_Check(model_, nullptr, 0, 0);
    const std::string oli = Calculate(model_);
    EXPECT_DOUBLE_EQ(model_->bolt_groups[0].profile.material.fy, 355.0);
    EXPECT_DOUBLE_EQ(model_->plate.material.fy_40, 235.0);
    // Its stress check: sigma_v,Rd = f_y / gamma_M0 = 355 / 1.00 = 355.00 N/mm² (235.00 before).
    const size_t check = oli.find("Spannungsnachweis des Anschlussprofils");
    ASSERT_NE(check, std::string::npos);
    EXPECT_NE(oli.find("= 355.00 N/mm", check), std::string::npos) << oli.substr(check, 600);
    Model_to_Pages(model_);
}

}  // namespace

namespace {

// The label over the fields of a regular bolt pattern names them in their order: l_x, the length
// of the bolt area along the group's x axis, then b_y, its width across it.
TEST_F(GroupPages, TheBoltAreaLabelNamesItsFieldsInTheirOrder) {
    Edit_and_Build(GROUP_PAGE_BOLTS);
    EXPECT_TRUE(Shows(std::string("Länge, Breite der Schraubenfläche"_cp)));
    EXPECT_FALSE(Shows(std::string("Breite, Länge der Schraubenfläche"_cp)));
}

}  // namespace
