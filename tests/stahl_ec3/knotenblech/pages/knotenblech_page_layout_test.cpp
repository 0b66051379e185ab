// Layout of the input pages of the main window, read from what the page area drew: every text,
// button label, field, picture and sketch with the rectangle the area gives it. On no page of the
// example and of a connection of three bolt groups does a text stand on a text, a field or label
// on a sketch or picture, or anything run past the right edge of the page area. Each page is also
// saved as a PNG in the scratch folder, to be looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <tuple>
#include <utility>
#include <string>
#include <vector>

#include "platform/system/messages.h"
#include "platform/vemowin/fontcodes.h"
#include "platform/vemowin/graphics.h"
#include "platform/vemowin/ktwevent.h"
#include "platform/vemowin/ktwsheet.h"
#include "sheetkit/sva.h"
#include "stahl_ec3/pages/detail_screen.h"
#include "sheetkit/table.h"
#include "stahl_ec3/knotenblech/knotenblech_datacheck.h"
#include "stahl_ec3/knotenblech/pages/knotenblech_editstate.h"
#include "stahl_ec3/knotenblech/pages/knotenblech_input_actions.h"
#include "stahl_ec3/knotenblech/pages/knotenblech_page_model.h"
#include "stahl_ec3/knotenblech/pages/knotenblech_pages.h"
#include "stahl_ec3/knotenblech/pages/knotenblech_window.h"
#include "stahl_ec3/knotenblech/pages/knotenlasten_page.h"
#include "tests/sheetkit/golden.h"
#include "tests/stahl_ec3/knotenblech/model_fixture.h"
#include "tests/stahl_ec3/knotenblech/pages/page_sheet.h"

namespace {

// What an element's rectangle is for the check.
enum Kind { kText, kControl, kPicture };

struct Box {
    Kind kind;
    bool sketch;
    int x0, y0, x1, y1;
    std::string what;
};

std::string Describe(const SVA_ELEMENT& e) {
    char where[64];
    std::snprintf(where, sizeof where, " at (%d, %d)", e.x, e.y);
    switch (e.type) {
        case SVA_TEXT: return "text \"" + std::string(e.text ? e.text : "") + "\"" + where;
        case SVA_CHECK_BOX:
        case SVA_RADIO_BUTTON: return "button \"" + std::string(e.text ? e.text : "") + "\"" + where;
        case SVA_FLOAT_FIELD:
        case SVA_TEXT_FIELD:
        case SVA_CHOICE_LIST: return std::string("field") + where;
        case SVA_BITMAP: return "picture " + std::string(e.text ? e.text : "") + where;
        case SVA_USER_DRAW: return std::string("sketch") + where;
        default: return "element " + std::to_string(e.type) + where;
    }
}

// The boxes of the area's elements as the area draws them.
std::vector<Box> Drawn_Boxes(int area) {
    std::vector<Box> boxes;
    const SCROLLABLE_VIEW_AREA* a = SVA_Record(area);
    for (const SVA_ELEMENT* e = a ? a->first : nullptr; e; e = e->next) {
        Kind kind;
        switch (e->type) {
            case SVA_TEXT:
            case SVA_SELECT_TEXT: kind = kText; break;
            case SVA_CHECK_BOX:
            case SVA_RADIO_BUTTON:
            case SVA_FLOAT_FIELD:
            case SVA_TEXT_FIELD:
            case SVA_CHOICE_LIST:
            case SVA_PICTURE_CHOICE:
            case SVA_IMAGE_BUTTON: kind = kControl; break;
            case SVA_BITMAP:
            case SVA_USER_DRAW: kind = kPicture; break;
            default: continue;  // lines, filled bands, click areas and marks lie under or over others by design
        }
        Box b{kind, e->type == SVA_USER_DRAW, 0, 0, 0, 0, Describe(*e)};
        if (SVA_Element_Box(*e, &b.x0, &b.y0, &b.x1, &b.y1)) boxes.push_back(b);
    }
    return boxes;
}

bool Overlap(const Box& a, const Box& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

// What covers what on the page, and what runs past the area's right edge (width: the area's).
// With sketch_only, only what covers the sketch and what is cut.
std::vector<std::string> Layout_Faults(int area, bool sketch_only = false) {
    std::vector<std::string> faults;
    const std::vector<Box> boxes = Drawn_Boxes(area);
    int width = 0, height = 0;
    Get_SVA_Size(area, &width, &height);
    for (size_t i = 0; i < boxes.size(); ++i) {
        const Box& a = boxes[i];
        if (a.x1 > width || a.x0 < 0) faults.push_back("cut at the page's edge: " + a.what);
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            const Box& b = boxes[j];
            // Two pictures side by side may touch; a text or control on anything else may not.
            if (a.kind == kPicture && b.kind == kPicture) continue;
            if (sketch_only && !a.sketch && !b.sketch) continue;
            if (Overlap(a, b)) faults.push_back(a.what + " and " + b.what);
        }
    }
    return faults;
}

// A connection of three bolt groups at 90, 150 and 30 degrees around the plate's middle.
void Three_Bolt_Groups(KNOTENBLECH_MODEL* m) {
    m->plate.b = 500.0;
    m->plate.l = 300.0;
    for (auto [slot, x, y, angle, rows_y] : {std::tuple{0, 250.0, 220.0, 90.0, 2}, std::tuple{1, 90.0, 200.0, 150.0, 1},
                                             std::tuple{2, 410.0, 200.0, 30.0, 1}}) {
        BOLT_GROUP& g = model_test::Set_Regular_Bolt_Group(m, slot, x, y, angle, 2, rows_y);
        g.has_profile = 1;
        g.area_width = 60.0;
        g.area_length = 50.0;
        g.delta_l = 70.0;
    }
}

class PageLayout : public Page_Sheet {
protected:
    void SetUp() override {
        // The page area of the main window.
        Open_Sheet(9, 55, 1280 - 14, 1024 - 14, 1, true);
        if (HasFatalFailure()) return;
        Reset_Loads_Page();
    }
    void TearDown() override {
        Pages_to_Model(model_);
        Reset_Loads_Page();
        Close_Sheet();
    }
    void Load(const std::function<void(KNOTENBLECH_MODEL*)>& change) {
        Init_Example_Model(model_);
        change(model_);
        Run_Model_Data_Check(model_, nullptr, 0, 0);
        Model_to_Pages(model_);
        Apply_Pending_Input_Actions(model_);
    }
    // Builds the page as the main window does (twice: a page settles what its first build
    // changed) and saves it.
    void Build(int page, const std::string& png, int right = 1279) {
        for (int pass = 0; pass < 2; ++pass) {
            Undefine_Tables_of_SVA(area_);
            Clear_SVA(area_);
            switch (page) {
                case PAGE_PLATE: Show_Plate_Page(area_, 0, 0, right, 1023); break;
                case PAGE_WELD_GROUPS: Show_Weld_Groups_Page(area_, 0, 0, right, 1023); break;
                case PAGE_BOLT_GROUPS: Show_Bolt_Groups_Page(area_, 0, 0, right, 1023); break;
                default: Show_Loads_Page(area_, 0, 0, right, 1023); break;
            }
            Update_SVA(area_);
        }
        if (folder_.empty()) folder_ = sheetkit_test::Scratch_Folder();
        KTW_Save_Screen_PNG((folder_ / png).c_str());
    }
    std::string Faults_Text(bool sketch_only = false) {
        std::string text;
        for (const std::string& f : Layout_Faults(area_, sketch_only)) text += "  " + f + "\n";
        return text;
    }
    std::filesystem::path folder_;
};

struct Page {
    int page;
    const char* name;
};
constexpr Page kPages[] = {
    {PAGE_PLATE, "plate"}, {PAGE_WELD_GROUPS, "welds"}, {PAGE_BOLT_GROUPS, "bolts"}, {PAGE_LOADS, "loads"}};

// The pages of the full screen and of a narrow window (the page 1000 px wide): nothing lies on
// the sketch of the plate, nothing runs past the page's right edge.
TEST_F(PageLayout, NothingOnTheExamplesPagesCoversTheSketchOrIsCut) {
    Load([](KNOTENBLECH_MODEL*) {});
    for (int right : {1279, 1000})
        for (const Page& p : kPages) {
            Build(p.page, "layout_example_" + std::to_string(right) + "_" + p.name + ".png", right);
            EXPECT_EQ(Faults_Text(true), "") << p.name << " " << right;
        }
}

TEST_F(PageLayout, NothingOnThePagesOfThreeBoltGroupsCoversTheSketchOrIsCut) {
    Load(Three_Bolt_Groups);
    for (int right : {1279, 1000})
        for (const Page& p : kPages) {
            Build(p.page, "layout_three_groups_" + std::to_string(right) + "_" + p.name + ".png", right);
            EXPECT_EQ(Faults_Text(true), "") << p.name << " " << right;
        }
}

// No text stands on another text, button or field: on every page of the example and of the
// three groups, at full width and in the narrow window.
TEST_F(PageLayout, NoTextOnAnyPageStandsOnAnother) {
    for (auto [name, change] :
         {std::pair<const char*, void (*)(KNOTENBLECH_MODEL*)>{"example", [](KNOTENBLECH_MODEL*) {}},
          {"three_groups", Three_Bolt_Groups}}) {
        Load(change);
        for (int right : {1279, 1000})
            for (const Page& p : kPages) {
                Build(p.page, std::string("layout_all_") + name + "_" + std::to_string(right) + "_" + p.name + ".png",
                      right);
                EXPECT_EQ(Faults_Text(), "") << name << " " << p.name << " " << right;
            }
    }
}

// The screen as 0xRRGGBB pixels, row by row.
std::vector<long> Screen_Pixels() {
    std::vector<long> pixels;
    pixels.reserve(1280 * 1024);
    for (int y = 0; y < 1024; ++y)
        for (int x = 0; x < 1280; ++x) pixels.push_back(KTW_Screen_Pixel(x, y));
    return pixels;
}

// The rectangle the page area gives its sketch to draw in, and the sketch's own drawing.
int g_sketch_box[4];
SVA_DRAW_FCT g_sketch_draw = nullptr;

// The sketch draws only inside its frame: an axis pointing off the plate (the edge weld's, at
// the plate's upper edge in the example, at its lower edge above the captions) neither runs onto
// the captions beside the sketch nor leaves its label there when the sketch is drawn again
// elsewhere. The page drawn with the sketch and drawn with a blank in its place differ only
// within the sketch's rectangle.
TEST_F(PageLayout, TheSketchDrawsOnlyWithinItsFrame) {
    for (auto change : {+[](KNOTENBLECH_MODEL*) {}, +Three_Bolt_Groups,
                        +[](KNOTENBLECH_MODEL* m) { m->weld_groups[0].plate_edge = 0; }}) {
        Load(change);
        for (const Page& p : kPages) {
            Build(p.page, std::string("sketch_frame_") + p.name + ".png");
            SVA_ELEMENT* sketch = nullptr;
            for (SVA_ELEMENT* e = SVA_Record(area_)->first; e; e = e->next)
                if (e->type == SVA_USER_DRAW) sketch = e;
            ASSERT_NE(sketch, nullptr) << p.name;
            // Each drawing on a cleared screen, so that nothing of the one before stays.
            auto drawn = [&] {
                Fill_Screen_Rectangle(0, 0, 1279, 1023, GetKTWColor(-1));
                Update_SVA(area_);
                return Screen_Pixels();
            };
            g_sketch_draw = sketch->draw;
            sketch->draw = [](int x0, int y0, int x1, int y1, void* data) {
                g_sketch_box[0] = x0, g_sketch_box[1] = y0, g_sketch_box[2] = x1, g_sketch_box[3] = y1;
                g_sketch_draw(x0, y0, x1, y1, data);
            };
            const std::vector<long> with_sketch = drawn();
            sketch->draw = [](int x0, int y0, int x1, int y1, void*) {
                Fill_Screen_Rectangle(x0 - 1, y0 - 1, x1 + 1, y1 + 1, GetKTWColor(-1));
            };
            const std::vector<long> blank = drawn();
            int outside = 0, first_x = -1, first_y = -1;
            for (int y = 0; y < 1024; ++y)
                for (int x = 0; x < 1280; ++x)
                    if (with_sketch[y * 1280 + x] != blank[y * 1280 + x] &&
                        (x < g_sketch_box[0] - 1 || x > g_sketch_box[2] + 1 || y < g_sketch_box[1] - 1 ||
                         y > g_sketch_box[3] + 1)) {
                        if (outside++ == 0) first_x = x, first_y = y;
                    }
            EXPECT_EQ(outside, 0) << p.name << ": the first at (" << first_x << ", " << first_y << ")";
        }
    }
}

// The profile of the example's weld group and of a bolt group taken from the profile manager:
// the manager's picture, its button and the two mode buttons keep apart.
TEST_F(PageLayout, AProfileFromTheManagerKeepsItsPictureClearOfTheModeButtons) {
    Load([](KNOTENBLECH_MODEL* m) {
        m->bolt_groups[0].has_profile = 1;
        Set_Default_Profile_L100X10(&m->bolt_groups[0].profile);
        m->bolt_groups[0].profile.mode = PROFILE_MODE_MANAGER;
    });
    Build(PAGE_BOLT_GROUPS, "layout_manager_profile_bolts.png");
    EXPECT_EQ(Faults_Text(), "");
}

// The manager's picture shows the chosen profile's shape: an angle for the angle L 100 x 10, a
// tube for a circular hollow section, the I section for an I section.
TEST_F(PageLayout, TheManagersPictureShowsTheChosenProfilesShape) {
    const struct {
        int type;
        const char* picture;
    } cases[] = {{PROFILE_L, "Prof_ManagerS_L.bmp"},
                 {PROFILE_ROHR, "Prof_ManagerS_CHS.bmp"},
                 {PROFILE_U, "Prof_ManagerS_U.bmp"},
                 {PROFILE_I, "Prof_ManagerS.bmp"}};
    for (const auto& c : cases) {
        Load([&](KNOTENBLECH_MODEL* m) {
            m->bolt_groups[0].has_profile = 1;
            Set_Default_Profile_L100X10(&m->bolt_groups[0].profile);
            m->bolt_groups[0].profile.mode = PROFILE_MODE_MANAGER;
            m->bolt_groups[0].profile.type = c.type;
        });
        Build(PAGE_BOLT_GROUPS, std::string("manager_picture_") + c.picture + ".png");
        std::string pictures;
        for (const SVA_ELEMENT* e = SVA_Record(area_)->first; e; e = e->next)
            if (e->type == SVA_BITMAP && e->text && std::string(e->text).rfind("Prof_ManagerS", 0) == 0)
                pictures += std::string(e->text) + " ";
        EXPECT_EQ(pictures, std::string(c.picture) + " ") << c.type;
    }
}

// The check itself: a text laid on a text, a field on a sketch and a label past the edge are
// found.
TEST_F(PageLayout, TheCheckFindsWhatCoversAndWhatIsCut) {
    Clear_SVA(area_);
    Add_Text_to_SVA(area_, 20, 40, "Lastabtrag", FONT_NORMAL, 0, 0);
    Add_Text_to_SVA(area_, 60, 45, "Lasteintrag", FONT_NORMAL, 0, 0);
    double v = 1.0;
    Add_Float_Field_to_SVA(area_, 400, 100, &v, "%6.1f", FONT_NORMAL, 0, nullptr);
    Add_Draw_Callback_to_SVA(area_, 380, 60, 500, 160, nullptr, [](int, int, int, int, void*) {});
    Add_Filled_Rectangle_to_SVA(area_, 10, 10, 600, 600, 3);  // a band under everything: no fault
    Add_Text_to_SVA(area_, 1230, 200, "Koordinatensysteme", FONT_NORMAL, 0, 0);
    Update_SVA(area_);
    const std::vector<std::string> faults = Layout_Faults(area_);
    ASSERT_EQ(faults.size(), 3u) << Faults_Text();
    EXPECT_NE(faults[0].find("\"Lastabtrag\""), std::string::npos) << faults[0];
    EXPECT_EQ(faults[1], "field at (400, 100) and sketch at (380, 60)");
    EXPECT_NE(faults[2].find("cut"), std::string::npos) << faults[2];
}

}  // namespace
