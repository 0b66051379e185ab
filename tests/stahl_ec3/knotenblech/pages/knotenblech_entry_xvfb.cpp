// Whole connections entered as an engineer does it, in a real window on an X server (run under
// xvfb-run): a new position (no input file), every value typed into its field with xdotool
// (clicks into fields, Tab and Return walks, lists opened by mouse and chosen by mouse or by the
// arrow keys, decimal commas), the finite-element page opened (the analysis runs from the
// window), then "Ende" with the preset "berechnen und speichern".
//
// The same connection is then written as an input file directly from the model in code and
// calculated in batch (-refresh). The two input files (both through the data check) and the two
// print lists must agree line for line apart from the date, time and file-name lines: a
// difference is a value that landed in another field, was dropped or was rounded on the way
// through the pages. Last, the saved position is opened again and left with "speichern ohne zu
// rechnen": the pages give back every value they were given.
//
// The driver waits for the program's "ktw: wartet auf Eingabe <n>" lines instead of sleeping.
// Each scenario's events are written as script lines ("click x y", "text ...", "key K"), which
// the driver turns into xdotool calls; screen points are those of the 1280 x 1024 screen.
#include <gtest/gtest.h>
#include "tests/test_support.h"
#include "tests/staged_window.h"

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "stahl_ec3/knotenblech/knotenblech.h"
#include "stahl_ec3/knotenblech/knotenblech_datacheck.h"
#include "tests/stahl_ec3/knotenblech/model_fixture.h"

namespace fs = std::filesystem;

using namespace xvfb_test;

namespace {

using model_test::Model_Ptr;
using model_test::Model_Text;
using model_test::New_Model;

std::vector<std::string> Lines_Of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Lines of a print list that name the day, the time or the files of the run.
bool Run_Specific(const std::string& line) {
    for (const char* word : {"Datum", "Uhrzeit", ".INP", ".OLI", ".inp", "KNOT", "/"})
        if (line.find(word) != std::string::npos) return true;
    return false;
}

// The lines in which two texts differ (line number, both lines), at most `most` of them.
std::string Differences(const std::string& a, const std::string& b, bool skip_run_lines, int most = 12) {
    const std::vector<std::string> la = Lines_Of(a), lb = Lines_Of(b);
    std::string out;
    int shown = 0;
    for (size_t k = 0; k < std::max(la.size(), lb.size()) && shown < most; ++k) {
        const std::string x = k < la.size() ? la[k] : "<none>", y = k < lb.size() ? lb[k] : "<none>";
        if (x == y || (skip_run_lines && Run_Specific(x) && Run_Specific(y))) continue;
        out += "line " + std::to_string(k + 1) + ":\n  window: " + x + "\n  file:   " + y + "\n";
        ++shown;
    }
    if (la.size() != lb.size())
        out += "lines: " + std::to_string(la.size()) + " against " + std::to_string(lb.size()) + "\n";
    return out;
}

// One position of its own under the test scratch folder, with the stage's programs and data.
struct Position : xvfb_test::Staged_Position {
    Position(const std::string& scenario, const std::string& name)
        : Staged_Position("entry_" + scenario + "_" + name, "neu", "Neu\n1\nNeuer Anschluss\n") {}
    // The batch calculation: "-refresh" after the start words.
    std::vector<std::string> Batch_Command() const {
        std::vector<std::string> args = Command({"--ktw-window=off"});
        args.push_back("-refresh");
        return args;
    }
    fs::path Input() const { return folder / "KNOT_01.INP"; }
    fs::path List() const { return folder / "KNOT_01.OLI"; }
};

// A script line as xdotool words (W: the window).
std::vector<std::string> Xdotool_Words(const std::string& line) {
    std::istringstream words(line);
    std::string verb;
    words >> verb;
    if (verb == "click" || verb == "move") {
        std::string x, y;
        words >> x >> y;
        std::vector<std::string> w = {"mousemove", "--window", "W", x, y};
        if (verb == "click") w.insert(w.end(), {"click", "1"});
        return w;
    }
    if (verb == "key") {
        std::string k;
        words >> k;
        return {"key", k};
    }
    if (verb == "text") return {"type", line.substr(5)};
    return {};
}

// The newest screen the program saved into the folder (the names count up).
fs::path Newest_Screen(const fs::path& folder) {
    fs::path newest;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.path().filename().string() > newest.filename().string()) newest = entry.path();
    return newest;
}

// The screen saved after `before`, once it is there and reads whole (the program may still be
// writing it when its wait is seen); empty when none came within the guard time.
std::vector<uint32_t> Next_Screen(const fs::path& folder, const fs::path& before) {
    for (int t = 0; t < kGuardSeconds * 10; ++t) {
        const fs::path newest = Newest_Screen(folder);
        if (newest != before) {
            std::vector<uint32_t> pixels = Png_Pixels(newest.string(), 1280, 1024);
            if (!pixels.empty()) return pixels;
        }
        ::usleep(100000);
    }
    return {};
}

bool Is_Tab_Click(const std::string& line) {
    return line.rfind("click ", 0) == 0 && line.size() > 3 && line.compare(line.size() - 3, 3, " 16") == 0;
}

// Drives the program in its window through the script lines; the last line ends the program.
// Returns its exit status (-1 when a step failed) and keeps what it wrote in *err. With a
// folder for screens, the page each tab click shows is kept in *pages, in their order.
int Run_in_Window(Display* x, const Position& p, const std::vector<std::string>& options,
                  const std::vector<std::string>& lines, std::string* err, const fs::path& screens = {},
                  std::vector<std::vector<uint32_t>>* pages = nullptr) {
    std::vector<std::string> with_screens = options;
    if (!screens.empty()) {
        fs::create_directories(screens);
        with_screens.push_back("--ktw-screens=" + screens.string());
    }
    Watched_Program program = Start_Watched(p.Command(with_screens));
    if (program.pid <= 0) return -1;
    if (!Wait_For_Wait(program, 0)) {
        *err = program.text;
        return -1;
    }
    const Window w = Wait_For_Window(x, "Position 1: Neuer Anschluss", program.pid);
    if (w == 0) {
        *err = "no window\n" + program.text;
        return -1;
    }
    const std::string id = std::to_string(w);
    for (size_t k = 0; k < lines.size(); ++k) {
        const long before = program.waits;
        const fs::path screen_before = screens.empty() ? fs::path() : Newest_Screen(screens);
        std::vector<std::string> words;
        for (const std::string& word : Xdotool_Words(lines[k])) words.push_back(word == "W" ? id : word);
        if (words.empty()) {
            *err = "script line not understood: " + lines[k];
            return -1;
        }
        const int code = Xdotool(words);
        if (k + 1 == lines.size()) break;  // the last step ends the program; its window may be gone
        if (code != 0 || !Wait_For_Wait(program, before)) {
            *err = "step " + std::to_string(k + 1) + " (" + lines[k] + ") failed\n" + program.text;
            return -1;
        }
        if (pages && !screens.empty() && Is_Tab_Click(lines[k])) pages->push_back(Next_Screen(screens, screen_before));
    }
    const int status = Finish(program);
    *err = program.text;
    return status;
}

// ---- the script lines of the pages (points of the 1280 x 1024 screen) ----

const std::string kLeave = "click 400 990";  // an empty spot of the page: the field is left

void Add(std::vector<std::string>* s, std::initializer_list<std::string> lines) {
    s->insert(s->end(), lines.begin(), lines.end());
}
std::string Click(int x, int y) { return "click " + std::to_string(x) + " " + std::to_string(y); }
// A value typed into the field at (x, y) and taken with Return.
void Type(std::vector<std::string>* s, int x, int y, const std::string& text) {
    Add(s, {Click(x, y), "text " + text, "key Return", kLeave});
}
// Values typed into the fields of one walk: the first clicked, each next reached by Tab.
void Walk(std::vector<std::string>* s, int x, int y, std::initializer_list<std::string> values) {
    s->push_back(Click(x, y));
    bool first = true;
    for (const std::string& v : values) {
        if (!first) s->push_back("key Tab");
        s->push_back("text " + v);
        first = false;
    }
    Add(s, {"key Return", kLeave});
}
// A list opened by a click and its entry `index` (0 the first) chosen with the mouse: the list
// opens 5 pixels below the click, 13 pixels an entry.
void Choose_by_Mouse(std::vector<std::string>* s, int x, int y, int index) {
    Add(s, {Click(x, y), Click(x - 20, y + 5 + 2 + 13 * index + 6), kLeave});
}
// A list opened by a click, `downs` entries further with the arrow key, taken with Return.
void Choose_by_Keys(std::vector<std::string>* s, int x, int y, int downs) {
    s->push_back(Click(x, y));
    for (int k = 0; k < downs; ++k) s->push_back("key Down");
    Add(s, {"key Return", kLeave});
}

// Tabs of the window.
const std::string kPlateTab = "click 34 16", kWeldTab = "click 111 16", kBoltTab = "click 182 16",
                  kLoadTab = "click 250 16", kFeTab = "click 420 16";

// The plate page: a rectangle t, b, l; the steel (entries S235, S275, S355, ...), the bolt
// size (M5, M6, M8, M10, M12, M16, M20, ...) by mouse and the bolt class (4.6, 4.8, 5.6, 5.8,
// 6.8, 8.8, 10.9) by keys, the throat of the fillet welds.
void Plate_Page(std::vector<std::string>* s, const std::string& t, const std::string& b, const std::string& l,
                int steel, int size, int bolt_class, const std::string& a) {
    s->push_back(Click(25, 417));  // "Rechteck"
    Walk(s, 145, 439, {t, b, l});
    Choose_by_Keys(s, 175, 169, steel);
    Choose_by_Mouse(s, 820, 169, size);
    Choose_by_Keys(s, 820, 191, bolt_class);
    Type(s, 220, 281, a);
}

// The load row added on the loads page: F_x, F_y (kN) in one walk, then its name.
void Load_Row(std::vector<std::string>* s, int row, const std::string& fx, const std::string& fy,
              const std::string& name) {
    s->push_back(Click(61, 271 + 22 * row));
    Walk(s, 194, 274 + 22 * row, {fx, fy});
    Type(s, 200, 319 + 22 * row, name);
}

// The pages in the order the check of the reopened position shows them again.
const std::vector<std::string> kPageTour = {kWeldTab, kBoltTab, kLoadTab, kPlateTab};

// The end: the finite-element page (the analysis runs from the window), the input pages once
// more, "Ende" and its preset "berechnen und speichern".
void Calculate_and_Save(std::vector<std::string>* s) {
    s->push_back(kFeTab);
    s->insert(s->end(), kPageTour.begin(), kPageTour.end());
    Add(s, {"click 1250 26", "key Return"});
}

// ---- the same connections in the model ----

void Rectangle_Plate(KNOTENBLECH_MODEL* m, double t, double b, double l, int steel, int size, int bolt_class,
                     double a) {
    m->outline_kind = OUTLINE_RECTANGLE;
    m->plate.t = t;
    m->plate.b = b;
    m->plate.l = l;
    m->material.grade = steel;
    m->fastener.size = size;
    m->fastener.bolt_class = bolt_class;
    m->weld.a = a;
    m->weld.full_length = 1;  // a fillet weld of the plate page: carried out over its whole length
}

// Weld group `slot` along plate edge `edge` (corner edge+1 to edge+2), carrying the load away;
// its load point the middle of the edge, as the page sets it.
void Edge_Weld(KNOTENBLECH_MODEL* m, int slot, int edge, double x, double y) {
    WELD_GROUP& g = m->weld_groups[slot];
    g.state = GROUP_LOAD_TRANSFER;
    g.weld_kind = WELDS_PLATE_EDGE;
    g.plate_edge = edge;
    g.load_x = x;
    g.load_y = y;
    g.profile.type = 1;  // the page's first profile class, rolled, kept though the edge weld needs none
    g.profile.rolled = 1;
}

void Parametrised(STEEL_PROFILE* p, int type, double h, double t_w, double b_f) {
    p->mode = PROFILE_MODE_PARAMETRISED;
    p->type = type;
    p->h = h;
    p->t_w = t_w;
    p->b_fo = b_f;
    if (type == 3) p->t_fo = t_w;  // an angle has one thickness: its legs' t
}

void Load_Rows(KNOTENBLECH_MODEL* m, const std::vector<LOAD_ROW>& rows) {
    Init_Load_Table(m, static_cast<int>(rows.size()));
    for (size_t k = 0; k < rows.size(); ++k) m->load_table.rows[k] = rows[k];
}

LOAD_ROW Row(const char* name, int kind, int group, int lk, double fx_kN, double fy_kN) {
    LOAD_ROW r{};
    std::snprintf(r.name, sizeof r.name, "%s", name);
    r.kind = kind;
    r.group = group;
    r.lk = lk;
    r.fx = fx_kN * 1000.0;
    r.fy = fy_kN * 1000.0;
    return r;
}

// The load rows that carry a force or moment, in their order: the loads page also keeps a row
// for each load-transfer point and an empty row after the last combination, which change no
// result (the print lists are compared whole).
void Keep_Loaded_Rows(KNOTENBLECH_MODEL* m) {
    std::vector<LOAD_ROW> rows;
    for (int k = 0; k < m->load_table.row_count; ++k) {
        const LOAD_ROW& r = m->load_table.rows[k];
        if (r.fx != 0.0 || r.fy != 0.0 || r.mz != 0.0) rows.push_back(r);
    }
    Load_Rows(m, rows);
}

// A value of the print list worked out by hand: the number after `label` on the first line
// that holds `key`, within the print's rounding.
struct Hand_Value {
    const char* key;
    const char* label;
    double value;
};

struct Scenario {
    const char* name;
    std::vector<std::string> (*events)();
    void (*model)(KNOTENBLECH_MODEL*);
    // Texts the print list must hold (UTF-8); the edge weld named by the rectangle's corners.
    std::vector<std::string> report_holds;
    std::vector<Hand_Value> hand;
};

// A flat bar 120 x 10 on 2 x 2 bolts M20 10.9 (S355, plate 300 x 400 x 15), its end 75.5 mm
// before the load point (typed with a decimal comma), pulled along and pushed across its axis;
// the plate welded on its edge 3-4 (y = 0), chosen from the list with the mouse.
std::vector<std::string> Flat_Bar_Events() {
    std::vector<std::string> s;
    Plate_Page(&s, "15", "300", "400", 2, 6, 6, "5");
    Add(&s, {kWeldTab, Click(25, 98), Click(25, 209)});  // "Naht 1", "Knotenblechkante"
    Choose_by_Mouse(&s, 144, 231, 2);                    // "Kante" 3-4, the edge at y = 0
    Add(&s, {kBoltTab, Click(25, 98)});                  // "Gruppe 1"
    Walk(&s, 65, 142, {"150", "250", "90"});             // x_M, y_M, alpha_M
    s.push_back(Click(25, 209));                         // "Anschlussprofil": a flat bar
    Walk(&s, 255, 293, {"120", "10"});                   // h, t
    Type(&s, 80, 399, "75,5");                           // delta l
    s.push_back(Click(25, 439));                         // "regelmäßig"
    Walk(&s, 78, 475, {"2", "2", "70", "60"});           // n_x, n_y, l_x, b_y
    s.push_back(kLoadTab);
    Load_Row(&s, 0, "120", "30", "Zug und Quer");
    Calculate_and_Save(&s);
    return s;
}

void Flat_Bar_Model(KNOTENBLECH_MODEL* m) {
    Rectangle_Plate(m, 15, 300, 400, 2, 6, 6, 5);
    Edge_Weld(m, 0, 2, 150, 0);
    BOLT_GROUP& g = model_test::Set_Regular_Bolt_Group(m, 0, 150, 250, 90, 2, 2);
    g.has_profile = 1;
    Parametrised(&g.profile, 1, 120, 10, 0);
    g.delta_l = 75.5;
    g.area_width = 70;
    g.area_length = 60;
    Load_Rows(m, {Row("Zug und Quer", LOAD_POINT_BOLT_GROUP, 1, 1, 120, 30)});
}

// An angle L 100 x 80 x 10 (class chosen by keys) on its long leg by one row of three M16 8.8
// (S235, plate 250 x 350 x 12); the bolt line 23.5 mm off the angle's axis (decimal comma);
// the plate welded on its edge 1-2.
std::vector<std::string> Angle_Events() {
    std::vector<std::string> s;
    Plate_Page(&s, "12", "250", "350", 0, 5, 5, "4");
    Add(&s, {kWeldTab, Click(25, 98), Click(25, 209)});
    Add(&s, {kBoltTab, Click(25, 98)});
    Walk(&s, 65, 142, {"125", "120", "270"});
    s.push_back(Click(25, 209));
    // "Profilklasse": "L-Profil" two entries on; Return walks on into l1, t, l2.
    Add(&s, {Click(254, 271), "key Down", "key Down", "key Return", "text 100", "key Tab", "text 10", "key Tab",
             "text 80", "key Return", kLeave});
    Walk(&s, 80, 537, {"100"});            // delta l
    Type(&s, 200, 537, "23,5");            // delta b
    s.push_back(Click(25, 599));           // "regelmäßig"
    Walk(&s, 78, 635, {"3", "1", "120"});  // n_x, n_y, l_x
    s.push_back(kLoadTab);
    Load_Row(&s, 0, "90", "0", "Diagonale");
    Calculate_and_Save(&s);
    return s;
}

void Angle_Model(KNOTENBLECH_MODEL* m) {
    Rectangle_Plate(m, 12, 250, 350, 0, 5, 5, 4);
    Edge_Weld(m, 0, 0, 125, 350);
    BOLT_GROUP& g = model_test::Set_Regular_Bolt_Group(m, 0, 125, 120, 270, 3, 1);
    g.has_profile = 1;
    Parametrised(&g.profile, 3, 100, 10, 80);
    g.profile.rolled = 1;
    g.delta_l = 100;
    g.delta_b = 23.5;
    g.area_width = 120;
    Load_Rows(m, {Row("Diagonale", LOAD_POINT_BOLT_GROUP, 1, 1, 90, 0)});
}

// A flat bar 100 x 10 welded on the plate by side welds and an end weld (weld group L1 on its
// profile), the plate welded on its edge 1-2 (L2); two load combinations.
std::vector<std::string> Welded_Events() {
    std::vector<std::string> s;
    Plate_Page(&s, "12", "300", "400", 0, 6, 5, "4");
    Add(&s, {kWeldTab, Click(25, 98)});  // "Naht 1": on its connection profile, a flat bar
    Walk(&s, 65, 142, {"150", "100", "270"});
    Walk(&s, 255, 311, {"100", "10"});
    Add(&s, {Click(25, 479), Click(25, 590)});  // "Naht 2", "Knotenblechkante"
    s.push_back(kLoadTab);
    s.push_back(Click(61, 271));
    Walk(&s, 194, 274, {"100"});
    Type(&s, 200, 319, "Fall eins");
    s.push_back(Click(57, 334));
    Walk(&s, 194, 340, {"60", "20,5"});  // F_x, F_y: a decimal comma in the load table
    Type(&s, 200, 385, "Fall zwei");
    Calculate_and_Save(&s);
    return s;
}

void Welded_Model(KNOTENBLECH_MODEL* m) {
    Rectangle_Plate(m, 12, 300, 400, 0, 6, 5, 4);
    WELD_GROUP& g = m->weld_groups[0];
    g.state = GROUP_LOAD_INTRODUCTION;
    g.weld_kind = WELDS_PROFILE;
    g.load_x = 150;
    g.load_y = 100;
    g.angle = 270;
    Parametrised(&g.profile, 1, 100, 10, 0);
    g.end_weld = 1;
    Edge_Weld(m, 1, 0, 150, 400);
    Load_Rows(m, {Row("Fall eins", LOAD_POINT_WELD_GROUP, 1, 1, 100, 0),
                  Row("Fall zwei", LOAD_POINT_WELD_GROUP, 1, 2, 60, 20.5)});
}

// Four bolts M12 5.6 placed one by one in the bolt table (free arrangement, no connection
// profile), the walk going on with Tab from row to row; the edge weld on edge 3-4, chosen
// from the list with the keys.
std::vector<std::string> Free_Bolts_Events() {
    std::vector<std::string> s;
    Plate_Page(&s, "15", "300", "400", 0, 4, 2, "5");
    Add(&s, {kWeldTab, Click(25, 98), Click(25, 209)});
    Choose_by_Keys(&s, 144, 231, 2);
    Add(&s, {kBoltTab, Click(25, 98)});
    Walk(&s, 65, 142, {"150", "260", "90"});
    // The add button of the table moves down a row with each row added.
    for (int k = 0; k < 4; ++k) s.push_back(Click(60, 338 + 22 * k));
    Walk(&s, 99, 342, {"120", "230", "180", "230", "120", "290", "180", "290"});
    s.push_back(kLoadTab);
    Load_Row(&s, 0, "60", "0", "Frei");
    Calculate_and_Save(&s);
    return s;
}

void Free_Bolts_Model(KNOTENBLECH_MODEL* m) {
    Rectangle_Plate(m, 15, 300, 400, 0, 4, 2, 5);
    Edge_Weld(m, 0, 2, 150, 0);
    BOLT_GROUP& g = m->bolt_groups[0];
    g.state = GROUP_LOAD_INTRODUCTION;
    g.load_x = 150;
    g.load_y = 260;
    g.angle = 90;
    g.arrangement = BOLTS_FREE;
    const double xy[4][2] = {{120, 230}, {180, 230}, {120, 290}, {180, 290}};
    g.bolt_count = 4;
    for (int k = 0; k < 4; ++k) g.bolts[k] = {k + 1, xy[k][0], xy[k][1]};
    Load_Rows(m, {Row("Frei", LOAD_POINT_BOLT_GROUP, 1, 1, 60, 0)});
}

const Scenario kScenarios[] = {
    // EN 1993-1-8 Table 3.4, shear through the thread of M20 10.9: F_v,Rd = alpha_v f_ub A_s /
    // gamma_M2 = 0.5 * 1000 * 245 / 1.25 = 98.0 kN; the load at the centre of the four bolts
    // gives each a quarter, sqrt(30² + 7.5²) = 30.92 kN -> U_v = 0.316.
    {"flat_bar",
     Flat_Bar_Events,
     Flat_Bar_Model,
     {"Festigkeitsklasse 10.9, Schraubengröße M20", "Stahlgüte S355", "Knotenblechkante 3-4"},
     {{"Uv,1 =", "Uv,1 =", std::hypot(30.0, 7.5) / (0.5 * 1000.0 * 245.0 / 1.25 / 1000.0)}}},
    // M16 8.8 through the thread: F_v,Rd = 0.6 * 800 * 157 / 1.25 = 60.29 kN; 90 kN on three
    // bolts in line with the load, 30 kN each -> U_v = 0.498.
    {"angle",
     Angle_Events,
     Angle_Model,
     {"Festigkeitsklasse 8.8, Schraubengröße M16", "Stahlgüte S235", "Knotenblechkante 1-2"},
     {{"Uv,1 =", "Uv,1 =", 30.0 / (0.6 * 800.0 * 157.0 / 1.25 / 1000.0)}}},
    // The flat bar 100 x 10 under 100 kN, EN 1993-1-1 6.2.3: sigma = N / A = 100000 / 1000
    // = 100 N/mm² against f_y / gamma_M0 = 235 -> U = 0.426.
    {"welded",
     Welded_Events,
     Welded_Model,
     {"Stahlgüte S235", "Knotenblechkante 1-2"},
     {{"σv = 100.00", "U =", 100.0 / 235.0}}},
    // M12 5.6 through the thread: F_v,Rd = 0.6 * 500 * 84.3 / 1.25 = 20.23 kN; 60 kN at the
    // centre of the four bolts, 15 kN each -> U_v = 0.741.
    {"free_bolts",
     Free_Bolts_Events,
     Free_Bolts_Model,
     {"Festigkeitsklasse 5.6, Schraubengröße M12", "Knotenblechkante 3-4"},
     {{"Uv,1 =", "Uv,1 =", 15.0 / (0.6 * 500.0 * 84.3 / 1.25 / 1000.0)}}},
};

class EnteredInWindow : public ::testing::TestWithParam<Scenario> {};

// The print list as text (the staged viewer's PDF read back by pdftotext); empty without it.
std::string Print_List_Text(const Position& p, const fs::path& list) {
    std::string tool;
    for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"})
        if (fs::exists(fs::path(dir) / "pdftotext")) tool = (fs::path(dir) / "pdftotext").string();
    if (tool.empty()) return {};
    const fs::path pdf = p.root / "list.pdf", txt = p.root / "list.txt";
    if (Wait_Exit(Spawn({(p.stage / "exec" / "oliview").string(), list.string(), pdf.string()})) != 0) return {};
    if (Wait_Exit(Spawn({tool, "-layout", pdf.string(), txt.string()})) != 0) return {};
    return Read_File(txt);
}

TEST_P(EnteredInWindow, GivesTheSameInputAndReportAsTheFileWrittenDirectly) {
    const Scenario& sc = GetParam();
    XDisplay d;
    ASSERT_NE(d.x, nullptr) << "no X server (run under xvfb-run)";
    Position window(sc.name, "window");
    if (!window.skip.empty()) GTEST_SKIP() << window.skip;
    ASSERT_TRUE(fs::exists(window.stage / "exec" / "knotenblech")) << window.stage;
    window.Environment();
    ASSERT_FALSE(fs::exists(window.Input()));
    std::string err;
    std::vector<std::vector<uint32_t>> typed_pages;
    const int status =
        Run_in_Window(d.x, window, {"--ktw-window=on"}, sc.events(), &err, window.root / "typed", &typed_pages);
    ASSERT_EQ(status, 1) << err;
    ASSERT_TRUE(fs::exists(window.Input())) << err;
    ASSERT_TRUE(fs::exists(window.List())) << err;
    const std::string typed_input = Read_File(window.Input());
    const std::string typed_list = Read_File(window.List());

    // The same connection written directly, with the national annex the window saved.
    Register_Model_Data_Check();
    Model_Ptr direct = New_Model();
    sc.model(direct.get());
    Model_Ptr typed = New_Model();
    ASSERT_EQ(Read_Model_File(window.Input().c_str(), typed.get()), 0);
    const std::string typed_model = Model_Text(typed.get());
    ASSERT_EQ(typed_input.compare(0, typed_model.size(), typed_model), 0) << "the input file reads back otherwise";
    const std::string nad_block = typed_input.substr(typed_model.size());
    Position batch(sc.name, "file");
    batch.Environment();
    { std::ofstream(batch.Input(), std::ios::binary) << Model_Text(direct.get()) + nad_block; }
    ASSERT_EQ(Wait_Exit(Spawn(batch.Batch_Command())), 1);
    ASSERT_TRUE(fs::exists(batch.List()));

    // Both through the data check: what the pages made of the typing against the file.
    Model_Ptr direct_read = New_Model();
    ASSERT_EQ(Read_Model_File(batch.Input().c_str(), direct_read.get()), 0);
    Check_Model_Data(typed.get(), nullptr, 0, 0);
    Check_Model_Data(direct_read.get(), nullptr, 0, 0);
    Keep_Loaded_Rows(typed.get());
    Keep_Loaded_Rows(direct_read.get());
    const std::string typed_checked = Model_Text(typed.get()), direct_checked = Model_Text(direct_read.get());
    EXPECT_EQ(Differences(typed_checked, direct_checked, false), "");
    std::ofstream(window.root / "checked.INP", std::ios::binary) << typed_checked;
    std::ofstream(batch.root / "checked.INP", std::ios::binary) << direct_checked;
    EXPECT_EQ(Differences(typed_list, Read_File(batch.List()), true), "");

    const std::string text = Print_List_Text(window, window.List());
    if (!text.empty()) {
        EXPECT_NE(text.find("Nachweis erbracht"), std::string::npos) << text;
        for (const std::string& holds : sc.report_holds) EXPECT_NE(text.find(holds), std::string::npos) << holds;
        for (const Hand_Value& h : sc.hand) {
            const size_t at = text.find(h.key);
            ASSERT_NE(at, std::string::npos) << h.key << "\n" << text;
            const size_t end = text.find('\n', at);
            const size_t label = text.find(h.label, at);
            ASSERT_LT(label, end) << h.key;
            EXPECT_NEAR(std::atof(text.c_str() + label + std::strlen(h.label)), h.value, 0.0006) << h.key;
        }
        // Each group keeps the only role its page offered it: the report tells of no change.
        EXPECT_EQ(text.find("Von der Blechart"), std::string::npos) << text;
    }

    // Opened again: every page shows, pixel for pixel, what it showed once everything was typed
    // (the tour of the pages at the end of the typing); left with "speichern ohne zu rechnen",
    // the same input file.
    std::vector<std::string> tour = kPageTour;
    tour.insert(tour.end(), {"click 1250 26", "click 600 519", "key Return"});
    std::vector<std::vector<uint32_t>> reopened_pages;
    ASSERT_EQ(Run_in_Window(d.x, window, {"--ktw-window=on"}, tour, &err, window.root / "reopened", &reopened_pages), 1)
        << err;
    EXPECT_EQ(Differences(Read_File(window.Input()), typed_input, false), "");
    ASSERT_GE(typed_pages.size(), kPageTour.size());
    ASSERT_EQ(reopened_pages.size(), kPageTour.size());
    for (size_t k = 0; k < kPageTour.size(); ++k) {
        const std::vector<uint32_t>& typed_page = typed_pages[typed_pages.size() - kPageTour.size() + k];
        ASSERT_FALSE(typed_page.empty()) << kPageTour[k];
        size_t differing = 0;
        for (size_t i = 0; i < std::min(typed_page.size(), reopened_pages[k].size()); ++i)
            differing += typed_page[i] != reopened_pages[k][i];
        EXPECT_EQ(reopened_pages[k].size(), typed_page.size()) << kPageTour[k];
        EXPECT_EQ(differing, 0u) << "page of " << kPageTour[k] << " (screens in " << window.root << ")";
    }
    // The folders stay for a look after a failure, or with KB_KEEP_REPORTS set.
    if (::testing::Test::HasFailure() || std::getenv("KB_KEEP_REPORTS")) return;
    std::error_code ec;
    fs::remove_all(window.root, ec);
    fs::remove_all(batch.root, ec);
}

// A weld group on its connection profile carries a load; made an edge weld on the gusset plate
// afterwards, it can only carry loads away: its loads drop, and the report says so (the page
// leaves the role as entered for the data check to change and name).
class RoleChangedInWindow : public ::testing::TestWithParam<const char*> {};

TEST_P(RoleChangedInWindow, TheReportNamesTheLoadsThatAnEdgeWeldDrops) {
    XDisplay d;
    ASSERT_NE(d.x, nullptr) << "no X server (run under xvfb-run)";
    Position p(GetParam(), "window");
    if (!p.skip.empty()) GTEST_SKIP() << p.skip;
    ASSERT_TRUE(fs::exists(p.stage / "exec" / "knotenblech")) << p.stage;
    p.Environment();
    std::vector<std::string> s;
    s.push_back(Click(25, 417));  // "Rechteck"
    Walk(&s, 145, 439, {"12", "300", "400"});
    Add(&s, {kWeldTab, Click(25, 98)});  // "Naht 1" on its profile, a flat bar
    Walk(&s, 65, 142, {"150", "100", "270"});
    Walk(&s, 255, 311, {"100", "10"});
    s.push_back(kLoadTab);
    s.push_back(Click(61, 271));
    Walk(&s, 194, 274, {"100"});
    Add(&s, {kWeldTab, Click(25, 209)});  // "Knotenblechkante"
    Add(&s, {kPlateTab, "click 1250 26", "key Return"});
    std::string err;
    ASSERT_EQ(Run_in_Window(d.x, p, {"--ktw-window=on"}, s, &err), 1) << err;
    const std::string list = Read_File(p.List());
    EXPECT_NE(list.find("Von der Blechart Knotenblech vorgegeben: Gruppe L1: im Lastabtrag statt im Lasteintrag, "
                        "ihre Lasten entfallen"),
              std::string::npos)
        << list;
    if (::testing::Test::HasFailure() || std::getenv("KB_KEEP_REPORTS")) return;
    std::error_code ec;
    fs::remove_all(p.root, ec);
}

// A truss node as published examples have it: a gusset plate 500 x 360 x 12 (S235) welded to
// the chord along its edge 3-4, two diagonals of angle pairs L 70 x 7 (one angle each side of
// the plate) at 135 and 45 degrees, each on two staggered lines of three bolts M16 8.8, and two
// load combinations, one with a moment M_z at each diagonal. The bolt lines lie 15 mm off the
// angle's axis towards its toe, 22.1 and 48.1 mm from its heel (the axis 20.1 mm from it), so
// that e2 >= 1.2 d0 = 21.6 mm on both sides; in a line the pitch is 80 mm, the lines 26 mm
// apart and staggered by 40 mm: sqrt(26² + 40²) = 47.7 mm >= 2.4 d0 = 43.2 mm. Everything is typed from a new
// position by xdotool alone, each step sent only once the program has written its wait line;
// the finite-element program takes two seconds more than it needs, so that a step sent before
// the calculation is done would land in the wrong place. The print list the window wrote equals
// the batch run of the input file it saved, and the connection is shown to hold.
std::vector<std::string> Truss_Node_Events() {
    std::vector<std::string> s;
    Plate_Page(&s, "12", "500", "360", 0, 5, 5, "4");
    Add(&s, {kWeldTab, Click(25, 98), Click(25, 209)});  // "Naht 1", "Knotenblechkante"
    Choose_by_Mouse(&s, 144, 231, 2);                    // "Kante" 3-4, the chord's edge
    s.push_back(kBoltTab);
    // One group on its angle pair, its block `dy` lower than the first group's: group 2 is typed
    // first, below the unchecked "Gruppe 1", so that its fields stay on the screen.
    auto group = [&](int dy, const std::string& x, const std::string& y, const std::string& angle) {
        s.push_back(Click(25, 98 + dy));  // "Gruppe n"
        Walk(&s, 65, 142 + dy, {x, y, angle});
        s.push_back(Click(25, 209 + dy));  // "Anschlussprofil"
        // "Profilklasse": "L-Profil" two entries on; Return walks on into l1, t, l2.
        Add(&s, {Click(254, 271 + dy), "key Down", "key Down", "key Return", "text 70", "key Tab", "text 7", "key Tab",
                 "text 70", "key Return", kLeave});
        s.push_back(Click(165, 458 + dy));                // "beidseitiger Anschluss": the angle pair
        Walk(&s, 81, 519 + dy, {"150"});                  // delta l
        Type(&s, 200, 519 + dy, "15");                    // delta b
        s.push_back(Click(25, 559 + dy));                 // "regelmäßig"
        Walk(&s, 81, 596 + dy, {"3", "2", "160", "26"});  // n_x, n_y, l_x, b_y
        s.push_back(Click(45, 657 + dy));                 // "versetzte Anordnung (x-Ri)"
    };
    group(21, "370", "220", "45");
    group(0, "130", "220", "135");
    // The loads of M1 and M2 in two combinations (the load-transfer line L1* stays empty); a
    // minus sign is its key (xdotool would take "-50" for an option).
    auto line = [&](int y, std::initializer_list<std::string> values) {
        s.push_back(Click(194, y));
        bool first = true;
        for (const std::string& v : values) {
            if (!first) s.push_back("key Tab");
            if (v[0] == '-') Add(&s, {"key minus", "text " + v.substr(1)});
            else s.push_back("text " + v);
            first = false;
        }
        Add(&s, {"key Return", kLeave});
    };
    s.push_back(kLoadTab);
    s.push_back(Click(61, 271));
    line(275, {"50", "50", "1,5"});
    line(297, {"-50", "50", "0"});
    Type(&s, 200, 341, "Fall eins");
    s.push_back(Click(57, 356));
    line(363, {"40", "0", "0"});
    line(385, {"0", "-40", "-2"});
    Type(&s, 200, 429, "Fall zwei");
    Calculate_and_Save(&s);
    return s;
}

class TrussNodeInWindow : public ::testing::TestWithParam<const char*> {};

TEST_P(TrussNodeInWindow, TypedWithASlowCalculationGivesTheReportOfTheBatchRun) {
    XDisplay d;
    ASSERT_NE(d.x, nullptr) << "no X server (run under xvfb-run)";
    Position window(GetParam(), "window");
    if (!window.skip.empty()) GTEST_SKIP() << window.skip;
    ASSERT_TRUE(fs::exists(window.stage / "exec" / "knotenblech")) << window.stage;
    window.Environment();
    // The installation of the window run: the staged programs, the finite-element program
    // behind a stand-in that first sleeps two seconds and notes each end.
    const fs::path exec = window.root / "exec", ended = window.root / "fenetz_ended.txt";
    Link_Staged_Programs(window.stage, exec,
                         {"oliview", "7K-KBX42/APP0731.DEF", "7K-KBX42/VERSION", "7K-KBX42/FEM/FEM",
                          "7K-KBX42/FEM/MASCHGEN", "7K-KBX42/FEM/fenetz_window"});
    const fs::path fenetz = exec / "7K-KBX42" / "FEM" / "fenetz";
    std::ofstream(fenetz) << "#!/bin/sh\nsleep 2\n'" << (window.stage / "exec" / "7K-KBX42" / "FEM" / "fenetz").string()
                          << "' \"$@\"\nstatus=$?\necho ended >> '" << ended.string() << "'\nexit $status\n";
    fs::permissions(fenetz, fs::perms::owner_all);
    ::setenv("EXEC", exec.string().append("/").c_str(), 1);
    std::string err;
    ASSERT_EQ(Run_in_Window(d.x, window, {"--ktw-window=on"}, Truss_Node_Events(), &err, window.root / "typed"), 1)
        << err;
    EXPECT_TRUE(fs::exists(ended)) << "the finite-element program did not run\n" << err;
    ASSERT_TRUE(fs::exists(window.Input())) << err;
    ASSERT_TRUE(fs::exists(window.List())) << err;

    // What was typed reached the model: two angle pairs on staggered bolts, the moments.
    Register_Model_Data_Check();
    Model_Ptr typed = New_Model();
    ASSERT_EQ(Read_Model_File(window.Input().c_str(), typed.get()), 0);
    const KNOTENBLECH_MODEL& m = *typed;
    EXPECT_EQ(m.plate.t, 12.0);
    EXPECT_EQ(m.plate.b, 500.0);
    EXPECT_EQ(m.plate.l, 360.0);
    const double angles[2] = {135.0, 45.0}, xs[2] = {130.0, 370.0};
    for (int k : {0, 1}) {
        const BOLT_GROUP& g = m.bolt_groups[k];
        EXPECT_EQ(g.state, GROUP_LOAD_INTRODUCTION) << k;
        EXPECT_EQ(g.load_x, xs[k]) << k;
        EXPECT_EQ(g.load_y, 220.0) << k;
        EXPECT_EQ(g.angle, angles[k]) << k;
        EXPECT_EQ(g.has_profile, 1) << k;
        EXPECT_EQ(g.profile.type, PROFILE_L) << k;
        EXPECT_EQ(g.profile.h, 70.0) << k;
        EXPECT_EQ(g.profile.t_w, 7.0) << k;
        EXPECT_EQ(g.profile.b_fo, 70.0) << k;
        EXPECT_EQ(g.both_sided, 1) << k;
        EXPECT_EQ(g.delta_l, 150.0) << k;
        EXPECT_EQ(g.delta_b, 15.0) << k;
        EXPECT_EQ(g.arrangement, BOLTS_REGULAR) << k;
        EXPECT_EQ(g.rows_x, 3) << k;
        EXPECT_EQ(g.rows_y, 2) << k;
        EXPECT_EQ(g.area_width, 160.0) << k;
        EXPECT_EQ(g.area_length, 26.0) << k;
        EXPECT_EQ(g.staggered, 1) << k;
    }
    double moments = 0.0;
    int combinations = 0;
    for (int k = 0; k < m.load_table.row_count; ++k) {
        moments += std::fabs(m.load_table.rows[k].mz);
        combinations = std::max(combinations, m.load_table.rows[k].lk);
    }
    EXPECT_EQ(combinations, 2);
    EXPECT_NEAR(moments, 1.5e6 + 2.0e6, 1.0);  // |1.5| + |-2| kNm in Nmm

    // The batch run of the same input file (on the stage's own programs) writes the same list.
    Position batch(GetParam(), "file");
    batch.Environment();
    fs::copy_file(window.Input(), batch.Input());
    ASSERT_EQ(Wait_Exit(Spawn(batch.Batch_Command())), 1);
    ASSERT_TRUE(fs::exists(batch.List()));
    const std::string list = Read_File(window.List());
    EXPECT_EQ(Differences(list, Read_File(batch.List()), true), "");
    // Both diagonals as typed: angle pairs, their lines staggered by half the pitch of 80 mm.
    auto count = [&](const std::string& text) {
        int n = 0;
        for (size_t at = list.find(text); at != std::string::npos; at = list.find(text, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("Anschlussprofil (beidseitiger Anschluss)"), 2) << list;
    EXPECT_EQ(count("versetzt: benachbarte Reihen um 40.0 mm gegeneinander verschoben"), 2) << list;
    EXPECT_NE(list.find("Nachweis erbracht"), std::string::npos) << list;
    if (::testing::Test::HasFailure() || std::getenv("KB_KEEP_REPORTS")) return;
    std::error_code ec;
    fs::remove_all(window.root, ec);
    fs::remove_all(batch.root, ec);
}

INSTANTIATE_TEST_SUITE_P(Connections, TrussNodeInWindow, ::testing::Values("s1_truss_node"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

INSTANTIATE_TEST_SUITE_P(Connections, RoleChangedInWindow, ::testing::Values("dropped_loads"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

INSTANTIATE_TEST_SUITE_P(Connections, EnteredInWindow, ::testing::ValuesIn(kScenarios),
                         [](const ::testing::TestParamInfo<Scenario>& info) { return std::string(info.param.name); });

}  // namespace
