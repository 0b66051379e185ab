// Load-factor block of a national-annex parameter set: defaults, section text, reader of every
// text version, compare, copy and print.
#include "nad/nad_ec0.h"

#include <cmath>
#include <cstring>

#include "base/checked_scan.h"
#include "base/textbytes.h"
#include "nad/nad.h"
#include "nad/nad_file.h"
#include "nad/nad_profiles.h"
#include "platform/vemogrft/vemogrft.h"

// Row labels as the print and the sheet show them. "außergwöhnliche" and "Seitenstoä" are the
// stored spellings; existing prints and files were made with them.
const char* const NAD_EC0_BUILDING_ACTION_LABELS[NAD_EC0_BUILDING_ACTIONS] = {
    "ständige Lasten"_cp,
    "veränderliche Lasten"_cp,
    "Flüssigkeitsdruck/Maschinenlasten"_cp,
    "Zwang",
    "Vorspannung",
    "außergewöhnliche Einwirkungen"_cp,
    "Erdbeben",
};

// Row c names row c of kBuildingPsi and of building_psi, and NAD_EC0_BUILDING_CATEGORY_CODES runs
// in parallel. A row moved here alone would print its label beside another row's coefficients.
const char* const NAD_EC0_BUILDING_CATEGORY_LABELS[NAD_EC0_BUILDING_CATEGORIES] = {
    "Wohn-, Büroräume"_cp,
    "Versammlungs-, Verkaufsräume"_cp,
    "Lagerräume"_cp,
    "Fahrzeuge bis 30 kN",
    "Fahrzeuge bis 160 kN",
    "Dächer"_cp,
    "Schnee/Eis bis 1000 m ü.NN"_cp,
    "Schnee/Eis über 1000 m ü.NN"_cp,
    "Wind",
    "Temperatur",
    "Baugrundsetzungen",
    "sonstige Einwirkungen",
};

// The blanks inside the codes set the single letters in the middle of the five-character column;
// "-" stands for rows without a category letter.
const char* const NAD_EC0_BUILDING_CATEGORY_CODES[NAD_EC0_BUILDING_CATEGORIES] = {
    "A, B", "C, D", "  E ", "  F ", "  G ", "  H ", "-", "-", "-", "-", "-", "-",
};

// The order is that of kBridgeGamma and of the stored text. Read_Body relies on rows 6 and 7 being
// road and pedestrian traffic, and Gamma_Table picks the rows it prints by number.
const char* const NAD_EC0_BRIDGE_ACTION_LABELS[NAD_EC0_BRIDGE_ACTIONS] = {
    "ständige Lasten"_cp,
    "Vorspannung linear",
    "Vorspannung nichtlinear",
    "Vorspannung lokal",
    "Setzung linear",
    "Setzung nichtlinear",
    "Straßenverkehr"_cp,
    "Fußgängerverkehr"_cp,
    "Schienenverkehr Lastgruppe 11 bis 31",
    "Schienenverkehr Lastgr. 16, 17, SW/2",
    "veränderliche Lasten"_cp,
    "Bauausführung"_cp,
    "Temperatur",
    "außergwöhnliche Einwirkungen"_cp,
    "Erdbeben",
};

// Parallel to kRoadPsi and road_psi; Psi_Table takes label i and coefficients i together.
const char* const NAD_EC0_ROAD_LABELS[NAD_EC0_ROAD_ROWS] = {
    "gr1a Doppelachse",
    "gr1a Gleichmäßig verteilte Last"_cp,
    "gr1a Geh- und Radwegbelastung",
    "gr1b (Einzelachse)",
    "gr2 (Horizontalkräfte"_cp,
    "gr3 (Gehwegbelastung)",
    "gr4 (LM4 - Menschengedränge)"_cp,
    "gr5 (LM5 - Spezialfahrzeuge)",
    "Wind ständige Bemessungssituation"_cp,
    "Temperatur",
    "Baugrundsetzungen",
    "Temperaturlasten",
    "Schneelasten (Bauzeit)",
    "Lasten aus Bauausführung"_cp,
};

// Parallel to kFootPsi and foot_psi. The ╬ sequences are markup for the print list, not text to be
// read.
const char* const NAD_EC0_FOOT_LABELS[NAD_EC0_FOOT_ROWS] = {
    "gr1╬\\ ╬r"_cp, "Q╬\\fwk╬r"_cp, "gr2╬\\ ╬r"_cp, "F╬\\wk╬r"_cp, "T╬\\k╬r"_cp, "Q╬\\Sn,k╬r"_cp, "Q╬\\c╬r"_cp,
};

// Parallel to kRailPsi and rail_psi. The labels of rows 8 and 25 are only the first half of their
// text; Psi_Table prints the second half on a line of its own, chosen by row number.
const char* const NAD_EC0_RAIL_LABELS[NAD_EC0_RAIL_ROWS] = {
    "LM 71",
    "SW/0",
    "SW/2",
    "Unbeladener Zug",
    "HSLM",
    "Seitenstoä"_cp,
    "Lasten auf Dienstwege",
    "Betriebslastenzug",
    "Horizontaler Erddruck infolge",
    "Aerodynamische Einwirkungen",
    "gr11 (LM 71 + SW/0)",
    "gr12 (LM 71 + SW/0)",
    "gr13 (Bremsen/Anfahren)",
    "gr14 (Zentrifugalkraft/Seitenstoß)"_cp,
    "gr15 (unbeladener Zug)",
    "gr16 (SW/2)",
    "gr17 (SW/2)",
    "gr21 (LM 71 +SW/0)",
    "gr22 (LM 71 +SW/0)",
    "gr23 (Bremsen/Anfahren)",
    "gr24 (Zentrifugalkraft/Seitenstoß)"_cp,
    "gr26 (SW/2)",
    "gr27 (SW/2)",
    "gr31 (LM 71 +SW/0)",
    "Aerodynamische Einwirkungen",
    "Allgemeine Lasten aus",
    "F╬\\wk╬r   "_cp,
    "F╬\\W╬/**   ╬r"_cp,
    "T╬\\k╬r   "_cp,
    "Q╬\\Sn,k╬r (Bauausführung)   "_cp,
    "Q╬\\c╬r   "_cp,
};

namespace {

// Values are written with two decimals, so real differences are at least 0.01 while rounding noise
// stays far below this limit.
constexpr double kTolerance = 0.0001;

// Partial factors on actions for buildings, EN 1990 Table A1.2(B) as recommended:
// action x situation x (sup, inf).
constexpr double kBuildingGamma[NAD_EC0_BUILDING_ACTIONS][NAD_EC0_SITUATIONS][2] = {
    {{1.35, 1.00}, {1.00, 1.00}, {1.00, 1.00}, {1.00, 1.00}},  // permanent: gamma_G = 1.35 / 1.00
    {{1.50, 0.00}, {1.00, 0.00}, {1.00, 0.00}, {1.00, 0.00}},  // variable: gamma_Q = 1.50 / 0
    {{1.35, 0.00}, {1.00, 0.00}, {1.00, 0.00}, {1.00, 0.00}}, {{1.00, 0.00}, {1.00, 0.00}, {1.00, 0.00}, {1.00, 0.00}},
    {{1.00, 1.00}, {1.00, 1.00}, {1.00, 1.00}, {1.00, 1.00}}, {{0.00, 0.00}, {1.00, 1.00}, {0.00, 0.00}, {0.00, 0.00}},
    {{0.00, 0.00}, {0.00, 0.00}, {1.00, 1.00}, {0.00, 0.00}},
};

// psi0, psi1, psi2, psi2E for buildings, EN 1990 Table A1.1.
constexpr double kBuildingPsi[NAD_EC0_BUILDING_CATEGORIES][4] = {
    {0.70, 0.50, 0.30, 0.30}, {0.70, 0.70, 0.60, 0.60}, {1.00, 0.90, 0.80, 0.80}, {0.70, 0.70, 0.60, 0.60},
    {0.70, 0.50, 0.30, 0.30}, {0.00, 0.00, 0.00, 0.00}, {0.50, 0.20, 0.00, 0.50}, {0.70, 0.50, 0.20, 0.50},
    {0.60, 0.20, 0.00, 0.00}, {0.60, 0.50, 0.00, 0.00}, {1.00, 1.00, 1.00, 1.00}, {0.80, 0.70, 0.50, 0.50},
};

// Partial factors on actions for bridges (EN 1990 Annex A2): action x situation x (sup, inf).
constexpr double kBridgeGamma[NAD_EC0_BRIDGE_ACTIONS][NAD_EC0_SITUATIONS][2] = {
    {{1.35, 1.00}, {1.00, 1.00}, {1.00, 1.00}, {1.00, 1.00}}, {{1.00, 1.00}, {1.00, 1.00}, {1.00, 1.00}, {1.00, 1.00}},
    {{1.00, 1.00}, {1.00, 1.00}, {1.00, 1.00}, {1.00, 1.00}}, {{1.20, 1.00}, {1.00, 1.00}, {1.00, 1.00}, {1.00, 1.00}},
    {{1.20, 0.00}, {1.00, 0.00}, {1.00, 0.00}, {1.00, 0.00}}, {{1.35, 0.00}, {1.00, 0.00}, {1.00, 0.00}, {1.00, 0.00}},
    {{1.50, 0.00}, {1.00, 0.00}, {1.00, 0.00}, {1.00, 0.00}}, {{1.50, 0.00}, {1.00, 0.00}, {1.00, 0.00}, {1.00, 0.00}},
    {{1.45, 0.00}, {1.00, 0.00}, {1.00, 0.00}, {1.00, 0.00}}, {{1.20, 0.00}, {1.00, 0.00}, {1.00, 0.00}, {1.00, 0.00}},
    {{1.50, 0.00}, {1.00, 0.00}, {1.00, 0.00}, {1.00, 0.00}}, {{1.50, 0.00}, {1.00, 0.00}, {1.00, 0.00}, {1.00, 0.00}},
    {{1.50, 0.00}, {1.00, 0.00}, {1.00, 0.00}, {1.00, 0.00}}, {{0.00, 0.00}, {0.00, 0.00}, {0.00, 0.00}, {0.00, 0.00}},
    {{0.00, 0.00}, {0.00, 0.00}, {0.00, 0.00}, {0.00, 0.00}},
};

// psi0, psi1, psi2 for each row of NAD_EC0_ROAD_LABELS.
constexpr double kRoadPsi[NAD_EC0_ROAD_ROWS][3] = {
    {0.75, 0.75, 0.00}, {0.40, 0.40, 0.00}, {0.40, 0.40, 0.00}, {0.00, 0.75, 0.00}, {0.00, 0.00, 0.00},
    {0.00, 0.40, 0.00}, {0.00, 0.00, 0.00}, {0.00, 0.00, 0.00}, {0.60, 0.20, 0.00}, {0.80, 0.00, 0.00},
    {1.00, 0.00, 0.00}, {0.60, 0.60, 0.50}, {0.80, 0.00, 0.00}, {1.00, 0.00, 1.00},
};

// psi0, psi1, psi2 for each row of NAD_EC0_FOOT_LABELS.
constexpr double kFootPsi[NAD_EC0_FOOT_ROWS][3] = {
    {0.40, 0.40, 0.00}, {0.00, 0.00, 0.00}, {0.00, 0.00, 0.00}, {0.30, 0.20, 0.00},
    {0.60, 0.60, 0.50}, {0.80, 0.00, 0.00}, {1.00, 0.00, 1.00},
};

// Rows 0, 1 and 8 have no psi1 of their own (the track factor a applies); their stored
// psi1 values -0.1, -0.1 and -0.2 are kept as markers.
constexpr double kRailPsi[NAD_EC0_RAIL_ROWS][3] = {
    {0.80, -0.10, 0.00}, {0.80, -0.10, 0.00}, {0.00, 1.00, 0.00}, {1.00, 0.00, 0.00},  {1.00, 1.00, 0.00},
    {1.00, 0.80, 0.00},  {0.80, 0.50, 0.00},  {1.00, 1.00, 0.00}, {0.80, -0.20, 0.00}, {0.80, 0.50, 0.00},
    {0.80, 0.80, 0.00},  {0.80, 0.80, 0.00},  {0.80, 0.80, 0.00}, {0.80, 0.80, 0.00},  {0.80, 0.80, 0.00},
    {0.80, 0.80, 0.00},  {0.80, 0.80, 0.00},  {0.80, 0.70, 0.00}, {0.80, 0.70, 0.00},  {0.80, 0.70, 0.00},
    {0.80, 0.70, 0.00},  {0.80, 0.70, 0.00},  {0.80, 0.70, 0.00}, {0.80, 0.60, 0.00},  {0.80, 0.50, 0.00},
    {0.80, 0.50, 0.00},  {0.75, 0.50, 0.00},  {1.00, 0.00, 0.00}, {0.60, 0.60, 0.50},  {0.80, 0.00, 0.00},
    {1.00, 0.00, 1.00},
};

// Track factor a for one loaded track, two tracks loaded together, and three or more. It is
// printed under the rail table, where rows 0, 1 and 8 show "a" in place of psi1.
constexpr double kRailA[3] = {0.80, 0.70, 0.60};

// The 383 values in storage order, for compare and copy.
double* Values(NAD_EC0_BLOCK* b) { return &b->building_gamma[0][0][0]; }
// Both overloads treat the block from building_gamma on as one flat array; the assertion below is
// what makes that hold.
const double* Values(const NAD_EC0_BLOCK* b) { return &b->building_gamma[0][0][0]; }

// 56 building factors + 48 building psi + 120 bridge factors + 42 road + 21 foot + 93 rail psi + 3
// track factors = 383. A new field behind building_gamma, or padding there, stops the build until
// the count is adapted. The version has to lie before the run, so compare and copy do not touch
// it.
static_assert(sizeof(NAD_EC0_BLOCK) - offsetof(NAD_EC0_BLOCK, building_gamma) == NAD_EC0_VALUE_COUNT * sizeof(double),
              "the load-factor values must lie in one run");

// Reads n numbers one by one; false at the first that does not convert (the ones before stay).
bool Read_Numbers(FILE* file, double* values, int n) {
    for (int i = 0; i < n; ++i)
        if (Scan_Checked(file, "%lf", &values[i]) != 1) return false;
    return true;
}

// The rows lie one behind the other, so n triples are read as 3n single numbers; line breaks in
// the text play no part.
bool Read_Triples(FILE* file, double (*rows)[3], int n) { return Read_Numbers(file, &rows[0][0], 3 * n); }

// Two decimals are all that is kept: 0.755 would not come back exactly. The negative rail markers
// such as -0.10 survive the round trip.
void Write_Triples(FILE* file, const double (*rows)[3], int n) {
    for (int i = 0; i < n; ++i) std::fprintf(file, " %.2f %.2f %.2f\n", rows[i][0], rows[i][1], rows[i][2]);
}

// Reads the text after the partial factors' position; false when a part is missing.
bool Read_Body(FILE* file, NAD_EC0_BLOCK* b, int v) {
    // The persistent factors come first in the text whatever its version, so they are read before
    // any choice is made.
    for (int a = 0; a < NAD_EC0_BUILDING_ACTIONS; ++a)
        if (!Read_Numbers(file, b->building_gamma[NAD_EC0_PERSISTENT][a], 2)) return false;
    // v comes from the keyword line. With v = 0 the text holds the persistent situation only, and
    // the other three keep what the block held before.
    if (v > 0)
        for (int s = 1; s < NAD_EC0_SITUATIONS; ++s)
            for (int a = 0; a < NAD_EC0_BUILDING_ACTIONS; ++a)
                if (!Read_Numbers(file, b->building_gamma[s][a], 2)) return false;
    // Only psi0 to psi2 stand here; psi2E, the fourth column, follows at the very end of newer
    // texts.
    for (int c = 0; c < NAD_EC0_BUILDING_CATEGORIES; ++c)
        if (!Read_Numbers(file, b->building_psi[c], 3)) return false;
    b->version = 2;  // a text without a version line is of version 2
    // This second version number stands in the middle of the text. What comes before it can depend
    // only on v, and the layout of what comes after depends on this number.
    if (Scan_Checked(file, "%d", &b->version) != 1) return false;
    const int version = b->version;
    // One situation after the other, each with all its actions, as the array is stored. From
    // version 4 on that is 2 x 15 = 30 numbers per situation; before, it is 14 for rows 0 to 6 and
    // 14 for rows 8 to 14, 28 in all.
    for (int s = 0; s < NAD_EC0_SITUATIONS; ++s) {
        if (version >= 4) {
            if (!Read_Numbers(file, &b->bridge_gamma[s][0][0], 2 * NAD_EC0_BRIDGE_ACTIONS)) return false;
        } else {
            // Older texts have no pedestrian-traffic row: it takes the road-traffic factors.
            if (!Read_Numbers(file, &b->bridge_gamma[s][0][0], 2 * 7) ||
                !Read_Numbers(file, &b->bridge_gamma[s][8][0], 2 * 7))
                return false;
            // Row 6 has just been read, so the copy must stay behind the two reads; earlier it
            // would take over the factors the block held before.
            b->bridge_gamma[s][7][0] = b->bridge_gamma[s][6][0];
            b->bridge_gamma[s][7][1] = b->bridge_gamma[s][6][1];
        }
    }
    // The || chain is evaluated from left to right, which keeps the reads in text order and ends
    // them at the first part that fails.
    if (!Read_Triples(file, b->road_psi, NAD_EC0_ROAD_ROWS) || !Read_Triples(file, b->foot_psi, NAD_EC0_FOOT_ROWS) ||
        !Read_Triples(file, b->rail_psi, NAD_EC0_RAIL_ROWS) || !Read_Numbers(file, b->rail_a, 3))
        return false;
    // Texts below version 5 end before this column. psi2E then keeps its former value, for example
    // the default 0.30 of the first category if the block was initialised beforehand.
    if (version >= 5)
        for (int c = 0; c < NAD_EC0_BUILDING_CATEGORIES; ++c)
            if (!Read_Numbers(file, &b->building_psi[c][3], 1)) return false;
    return true;
}

}  // namespace

// Fills the block with the recommended values from the tables above. Call it before
// Read_NAD_EC0_Block: the reader leaves alone whatever an older text does not contain, and those
// places then hold the defaults.
void Init_NAD_EC0_Block(NAD_EC0_BLOCK* b) {
    if (!b) return;
    *b = NAD_EC0_BLOCK{};
    b->version = 0;
    // The table is ordered by action and then situation, the block by situation and then action,
    // so the indices are swapped and a memcpy would not do. kBuildingGamma[1][0][0] = 1.50 goes to
    // building_gamma[0][1][0].
    for (int a = 0; a < NAD_EC0_BUILDING_ACTIONS; ++a)
        for (int s = 0; s < NAD_EC0_SITUATIONS; ++s)
            for (int k = 0; k < 2; ++k) b->building_gamma[s][a][k] = kBuildingGamma[a][s][k];
    // The psi tables have the same row and column order as the block and can be copied whole. The
    // size is that of the source, so table and field must keep equal dimensions.
    std::memcpy(b->building_psi, kBuildingPsi, sizeof kBuildingPsi);
    for (int a = 0; a < NAD_EC0_BRIDGE_ACTIONS; ++a)
        for (int s = 0; s < NAD_EC0_SITUATIONS; ++s)
            for (int k = 0; k < 2; ++k) b->bridge_gamma[s][a][k] = kBridgeGamma[a][s][k];
    std::memcpy(b->road_psi, kRoadPsi, sizeof kRoadPsi);
    std::memcpy(b->foot_psi, kFootPsi, sizeof kFootPsi);
    std::memcpy(b->rail_psi, kRailPsi, sizeof kRailPsi);
    std::memcpy(b->rail_a, kRailA, sizeof kRailA);
}

// Writes the sequence Read_Body expects for v above 0 and the newest layout. Any change of order
// or number of values here needs the same change there. The keyword line that Read_NAD_EC0_Block
// searches for is not written here.
void Write_NAD_EC0_Block(FILE* file, const NAD_EC0_BLOCK* b) {
    if (!file || !b) return;
    for (int s = 0; s < NAD_EC0_SITUATIONS; ++s)
        for (int a = 0; a < NAD_EC0_BUILDING_ACTIONS; ++a)
            std::fprintf(file, " %.2f %.2f\n", b->building_gamma[s][a][0], b->building_gamma[s][a][1]);
    for (int c = 0; c < NAD_EC0_BUILDING_CATEGORIES; ++c)
        std::fprintf(file, " %.2f %.2f %.2f\n", b->building_psi[c][0], b->building_psi[c][1], b->building_psi[c][2]);
    // The constant is written, not b->version, because the layout below is the same whatever text
    // the block came from. It has to be at least 5, or the reader would expect fewer bridge rows
    // or skip psi2E.
    std::fprintf(file, " %d\n", NAD_EC0_RECORD_VERSION);
    for (int s = 0; s < NAD_EC0_SITUATIONS; ++s)
        for (int a = 0; a < NAD_EC0_BRIDGE_ACTIONS; ++a)
            std::fprintf(file, " %.2f %.2f\n", b->bridge_gamma[s][a][0], b->bridge_gamma[s][a][1]);
    Write_Triples(file, b->road_psi, NAD_EC0_ROAD_ROWS);
    Write_Triples(file, b->foot_psi, NAD_EC0_FOOT_ROWS);
    Write_Triples(file, b->rail_psi, NAD_EC0_RAIL_ROWS);
    std::fprintf(file, " %.2f %.2f %.2f\n", b->rail_a[0], b->rail_a[1], b->rail_a[2]);
    // The psi2E column, twelve numbers on one line, with no line end behind them.
    for (int c = 0; c < NAD_EC0_BUILDING_CATEGORIES; ++c) std::fprintf(file, " %.2f", b->building_psi[c][3]);
}

// With in_section set, the file must already stand behind the keyword line; otherwise the keyword
// is searched first and supplies v. When it is not found the block stays untouched.
void Read_NAD_EC0_Block(FILE* file, NAD_EC0_BLOCK* b, int in_section) {
    if (!file || !b) return;
    // Inside a section no keyword line gives the version, so 1 is taken and the factors of all
    // four situations are read.
    int v = 1;
    if (!in_section && Find_NAD_Keyword(file, " Lastfaktoren", "#NAD", &v) != 1) {
        if (nad_verbose) std::printf(" EC0:            (failed)\n");
        return;
    }
    if (nad_verbose) std::printf(" EC0: version=%2d  (ok)\n", v);
    Read_Body(file, b, v);
}

// Returns 1 for different and 0 for equal; a null block counts as different. The version is left
// out, so two blocks read from texts of different age are equal when their values are.
int Compare_NAD_EC0_Blocks(const NAD_EC0_BLOCK* a, const NAD_EC0_BLOCK* b) {
    if (!a || !b) return 1;
    const double* va = Values(a);
    const double* vb = Values(b);
    // A pair such as 1.35 and 1.36 differs by 0.01 and counts; a difference in the last binary
    // digits does not.
    for (int i = 0; i < NAD_EC0_VALUE_COUNT; ++i)
        if (std::fabs(va[i] - vb[i]) > kTolerance) return 1;
    return 0;
}

// Copies the values only; the destination keeps its own version. A block copied onto itself is
// left out because memcpy must not be given overlapping ranges.
void Copy_NAD_EC0_Block(NAD_EC0_BLOCK* dst, const NAD_EC0_BLOCK* src) {
    if (!dst || !src || dst == src) return;
    std::memcpy(Values(dst), Values(src), NAD_EC0_VALUE_COUNT * sizeof(double));
}

int Check_NAD_EC0_Block() { return 0; }

namespace {

// The print list's symbol bytes of gamma (0xC0) and psi (0xB8), written as their code page 850
// glyphs because code page 850 knows no Greek letters.
#define EC0_GAMMA "└"
// Both are macros because neighbouring string literals are joined at compile time, and the _cp
// suffix at the end of such a chain then applies to the whole text, symbols included.
#define EC0_PSI "©"

// Prints the sup and inf factors of one situation. The label column is `width` characters wide,
// and the situation decides which building rows appear.
void Gamma_Table(FILE* file, const char* title, int width, const NAD_EC0_BLOCK* b, int situation, bool bridge) {
    std::fprintf(file, "#SHOWTABLE\n0 1 1\n");
    std::fprintf(file, " ╬HTeilsicherheitsfaktoren für Einwirkungen\n  der %s\n"_cp, title);
    // The two last numbers follow from the row format: one blank plus 37 label characters puts the
    // blank before the first value at column 38, and six further on is 44. For buildings, width 33
    // gives 34 and 40. A change of width in Gamma_Tables has to be followed here.
    if (bridge) std::fprintf(file, "1 0 -1 -1 2\n 38 44\n");
    else std::fprintf(file, "1 0 -1 -1 2\n 34 40\n");
    std::fprintf(file, " %-*s  " EC0_GAMMA "╬\\Fsup╬r " EC0_GAMMA "╬\\Finf╬r\n"_cp, width, "Einwirkungsart");
    auto row = [&](int action) {
        const double* g = bridge ? b->bridge_gamma[situation][action] : b->building_gamma[situation][action];
        const char* label = bridge ? NAD_EC0_BRIDGE_ACTION_LABELS[action] : NAD_EC0_BUILDING_ACTION_LABELS[action];
        std::fprintf(file, " %-*s %5.2lf %5.2lf\n", width, label, g[0], g[1]);
    };
    // Bridge tables show the same rows in each situation: 0 to 10 and 12. Construction, accidental
    // and earthquake actions (11, 13, 14) are stored but not printed.
    if (bridge) {
        for (int a = 0; a <= 10; ++a) row(a);
        row(12);
    } else if (situation == NAD_EC0_ACCIDENTAL) {
        // Row 5, the accidental actions, appears in this situation only. In the same way row 6
        // appears only in the earthquake table, which leaves out row 5; the remaining situations
        // stop at row 4.
        for (int a = 0; a <= 5; ++a) row(a);
    } else if (situation == NAD_EC0_SEISMIC) {
        for (int a = 0; a <= 4; ++a) row(a);
        row(6);
    } else {
        for (int a = 0; a <= 4; ++a) row(a);
    }
    std::fprintf(file, "#END_OF_TEXT\n");
}

// The four gamma tables in two rows of two; the second table of a row at the margin.
void Gamma_Tables(FILE* file, const NAD_EC0_BLOCK* b, bool bridge) {
    // Indexed by situation, in the order persistent, accidental, earthquake, serviceability and
    // fatigue.
    static const char* const kTitles[NAD_EC0_SITUATIONS] = {
        "ständigen und vorübergehenden Bemessungssituation"_cp,
        "außergewöhnlichen Bemessungssituation"_cp,
        "Erdbebenbemessungssituation",
        "Gebrauchstauglichkeits- und Ermüdungsnachweise"_cp,
    };
    const int width = bridge ? 37 : 33;
    const float margin = bridge ? 9.0f : 9.5f;
    // Pair 0 sets situations 0 and 1 side by side, pair 1 situations 2 and 3.
    for (int pair = 0; pair < 2; ++pair) {
        // The height is stored before the left table and restored after it, so that the right
        // table starts level with it. The margin moves the right table sideways and has to go back
        // to 0 afterwards, or what follows would be shifted too.
        OLI_storeYPosition(file, 2);
        Gamma_Table(file, kTitles[2 * pair], width, b, 2 * pair, bridge);
        OLI_restoreYPosition(file, 2);
        OLI_setMarginsCM(file, 1, margin, 0.0f);
        Gamma_Table(file, kTitles[2 * pair + 1], width, b, 2 * pair + 1, bridge);
        OLI_setMarginsCM(file, 1, 0.0f, 0.0f);
    }
}

// Prints one row per label with its three coefficients. Labels and psi must both have at least
// `rows` entries. The block itself is used only for the track factors under the rail table.
void Psi_Table(FILE* file, const char* title, const char* const* labels, const double (*psi)[3], int rows,
               const NAD_EC0_BLOCK* b, bool rail) {
    std::fprintf(file, "#SHOWTABLE\n0 1 0\n");
    std::fprintf(file, " ╬H%s\n"_cp, title);
    // Columns as in Gamma_Table with a label width of 37: 1 + 37 = 38, then six more for each
    // value.
    std::fprintf(file, "1 0 -1 -1 3\n 38 44 50\n");
    std::fprintf(file, " %-37s  " EC0_PSI "╬\\0╬r    " EC0_PSI "╬\\1╬r    " EC0_PSI "╬\\2╬r\n"_cp, "Einwirkung");
    for (int i = 0; i < rows; ++i) {
        // The track factor a stands in for psi1 of these rows.
        if (rail && (i == 0 || i == 1 || i == 8))
            std::fprintf(file, " %-37s %5.2lf     a %5.2lf\n", labels[i], psi[i][0], psi[i][2]);
        else std::fprintf(file, " %-37s %5.2lf %5.2lf %5.2lf\n", labels[i], psi[i][0], psi[i][1], psi[i][2]);
        // The row numbers belong to the order of NAD_EC0_RAIL_LABELS: a row inserted before 8 or
        // 25 would put these second halves under the wrong label. The explicit c_str() is needed
        // because a variadic argument is not converted to a char pointer by itself.
        if (rail && i == 8) std::fprintf(file, " %-37s\n", "Überschreitung der Verkehrslasten"_cp.c_str());
        if (rail && i == 25) std::fprintf(file, " %-37s\n", "Instandhaltung für Dienstgehwege"_cp.c_str());
    }
    // Legend for the "a" printed in rows 0, 1 and 8; with the defaults it reads 0.80, 0.70 and
    // 0.60.
    if (rail) {
        std::fprintf(file, " ╬Ha ╬r %4.2lf wenn nur 1 Gleis belastet wird\n"_cp, b->rail_a[0]);
        std::fprintf(file, "    %4.2lf wenn 2 Gleise gleichzeitg belastet werden\n", b->rail_a[1]);
        std::fprintf(file, "    %4.2lf wenn 3 oder mehrere Gleise gleichzeitig\n", b->rail_a[2]);
        std::fprintf(file, "    belastet werden\n");
    }
    std::fprintf(file, "#END_OF_TEXT\n");
}

// Title and the name of the active set as a table of its own. The name comes from Get_NAD_Name,
// thus without the addition that Get_NAD_Display_Name gives user sets.
void Heading(FILE* file, const char* title) {
    std::fprintf(file, "#SHOWTABLE\n1 1 0\n");
    std::fprintf(file, " %s\n", title);
    std::fprintf(file, " %s\n", Get_NAD_Name());
    std::fprintf(file, "0 0 -1 -1\n");
    std::fprintf(file, "#END_OF_TEXT\n");
}

}  // namespace

// Prints the block of the active set, not one handed in. Buildings and bridges are separate parts,
// and each appears only if its rule, (0, 0) or (0, 1), is shown.
void Print_NAD_EC0_Block(FILE* file) {
    // Without a file the getter is not called, since its first call in a run would activate a set.
    const NAD_EC0_BLOCK* b = file ? Get_NAD_EC0_Block() : nullptr;
    if (!file || !b) return;
    // Read before the two rule queries and the profile query below, which ask about the
    // application profiles.
    Read_Application_Profiles();
    if (Is_NAD_Rule_Shown(0, 0)) {
        OLI_setFlags(file, 896);
        OLI_reserveSpaceCM(file, 6.0f);
        Heading(file, "Lastfaktoren (Hochbau) des nationalen Anhangs");
        Gamma_Tables(file, b, false);
        std::fprintf(file, "#SHOWTABLE\n0 1 1\n");
        std::fprintf(file, " ╬HKombinationsbeiwerte\n"_cp);
        std::fprintf(file, " Die Werte in der " EC0_PSI "╬\\2E╬r-Spalte sind die " EC0_PSI
                           "╬\\2╬r-Werte für die Erdbebenbemessungssituation\n"_cp);
        // The values start at column 1 + 30 + 3 + 5 + 3 = 42, so 41 is the blank before the first
        // one; 47 and 53 follow at steps of six. Changing the row format below means changing
        // these numbers.
        std::fprintf(file, "1 0 -1 -1 4\n 30 41 47 53\n");
        std::fprintf(file,
                     " %-30s %-10s  " EC0_PSI "╬\\0╬r    " EC0_PSI "╬\\1╬r    " EC0_PSI "╬\\2╬r    " EC0_PSI
                     "╬\\2E╬r \n"_cp,
                     "Einwirkung", "Kategorie");
        // Here all four columns are printed, psi2E included, which is why this table does not go
        // through Psi_Table with its three.
        for (int c = 0; c < NAD_EC0_BUILDING_CATEGORIES; ++c)
            std::fprintf(file, " %-30s   %-5s   %5.2lf %5.2lf %5.2lf %5.2lf\n", NAD_EC0_BUILDING_CATEGORY_LABELS[c],
                         NAD_EC0_BUILDING_CATEGORY_CODES[c], b->building_psi[c][0], b->building_psi[c][1],
                         b->building_psi[c][2], b->building_psi[c][3]);
        std::fprintf(file,
                     " ╬HAnmerkung:╬r Flüssigkeitsdruck/Maschinenlasten, Zwang sowie "
                     "Baugrundsetzungen, sonstige Einwirkungen\n"_cp);
        std::fprintf(file, "            sind nicht Teil der EN 1990 (Eurocode).\n");
        std::fprintf(file, "#END_OF_TEXT\n");
    }
    if (Is_NAD_Rule_Shown(0, 1)) {
        // The general title over the Eurocode annexes comes before the bridge part only when no
        // application profile is selected.
        if (!Is_Application_Profile_Selected()) {
            std::fprintf(file, "#SHOWTABLE\n1 0 0\n");
            std::fprintf(file, " Nationale Anhänge zu den Eurocodes\n"_cp);
            std::fprintf(file, "0 0 -1 -1\n");
            std::fprintf(file, "#END_OF_TEXT\n");
        }
        Heading(file, "Lastfaktoren (Brückenbau) des nationalen Anhangs"_cp);
        Gamma_Tables(file, b, true);
        Psi_Table(file, "Kombinationsbeiwerte Straßenbrücken"_cp, NAD_EC0_ROAD_LABELS, b->road_psi, NAD_EC0_ROAD_ROWS,
                  b, false);
        Psi_Table(file, "Kombinationsbeiwerte Fußgängerbrücken"_cp, NAD_EC0_FOOT_LABELS, b->foot_psi, NAD_EC0_FOOT_ROWS,
                  b, false);
        // The last argument switches on the rail special cases: "a" for the marker rows, the
        // two-line labels and the legend of track factors. The road and foot tables pass false, so
        // their psi1 values are printed as stored.
        Psi_Table(file, "Kombinationsbeiwerte Eisenbahnbrücken"_cp, NAD_EC0_RAIL_LABELS, b->rail_psi, NAD_EC0_RAIL_ROWS,
                  b, true);
    }
}
