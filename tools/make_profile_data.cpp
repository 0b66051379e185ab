// Writes the shipped profile tables into a DATA folder:
//   PROFIL          160-byte records of the profile table, sorted by upper-case name
//   ProfilData.bin  200-byte records of the rolled-section database, sorted by name
// from the readable dimension table tools/profile_tables/rolled_sections.csv (mm), the
// rectangular hollow sections named in the catalogue and the round tubes of the round-tube
// table. Every section value is computed here from the dimensions.
//
// Usage: make_profile_data <rolled_sections.csv> <DATA folder>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "vemoextr/profil.h"
#include "vemoextr/profil_catalogue.h"
#include "vemoextr/profil_section_values.h"
#include "vemoextr/profildata.h"

namespace {

// One section on its way to the output. The Add functions fill it, g_entries keeps it, and main
// encodes it into a PROFIL record and, if in_database is set, a ProfilData.bin record as well.
struct ENTRY {
    std::string name;      // profile-table name (no blanks, <= 15 characters)
    std::string mgr_name;  // database name (with blanks)
    int family = 0;        // family letter
    int series = 0;        // series code of the database
    // Indexed by position in the PROFIL record. Positions that Fill does not assign, such as 5, 11
    // and 12, keep the zero set here.
    float v[PROFIL_VALUE_COUNT] = {};
    float slope = 0, stem_slope = 0, r3 = 0;
    // False for a second name of a section that is already entered, so that the alias reaches the
    // profile table but the database holds the section once.
    bool in_database = true;
};

std::string Upper(std::string s) {
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string Num(double x) {
    char b[32];
    // %g drops trailing zeros and keeps six significant digits, so 100.0 becomes "100" and 6.30
    // becomes "6.3"; the names built from dimensions depend on this short form.
    std::snprintf(b, sizeof b, "%g", x);
    return b;
}

// Fills the values common to every shape from the computed section values (mm dims in).
void Fill(ENTRY& e, double h, double b, double tw, double tf, double r1, double r2, const ROLLED_SECTION_VALUES& s) {
    float* v = e.v;
    v[0] = static_cast<float>(h / 10);
    v[1] = static_cast<float>(b / 10);
    v[2] = static_cast<float>(tw / 10);
    v[3] = static_cast<float>(tf / 10);
    v[4] = static_cast<float>(s.A);
    v[6] = static_cast<float>(s.z_s);
    v[7] = static_cast<float>(s.y_s);
    // The table holds the tangent of the principal-axis angle, not the angle, so alpha must be in
    // radians.
    v[8] = static_cast<float>(std::tan(s.alpha));
    v[9] = static_cast<float>(s.I_y);
    v[10] = static_cast<float>(s.I_z);
    v[13] = static_cast<float>(s.I_1);
    v[16] = static_cast<float>(s.W_pl_y);
    v[18] = static_cast<float>(s.I_2);
    v[21] = static_cast<float>(s.W_pl_z);
    // The plastic pair of the principal axes: the same moduli where the principal axes are y
    // and z; for turned principal axes (angles) left 0, so that the section builder integrates
    // them over its walls.
    if (s.alpha == 0.0) {
        v[17] = v[16];
        v[22] = v[21];
    }
    v[23] = static_cast<float>(s.I_T);
    v[24] = static_cast<float>(s.I_w);
    v[25] = static_cast<float>(r1 / 10);
    v[26] = static_cast<float>(r2 / 10);
}

struct CSV_ROW {
    std::map<std::string, std::string> f;
    // A missing column, an empty cell and text that is not a number all give 0, so a row only has
    // to fill the columns its family uses.
    double num(const char* k) const {
        auto it = f.find(k);
        return it == f.end() || it->second.empty() ? 0.0 : std::atof(it->second.c_str());
    }
    std::string str(const char* k) const {
        auto it = f.find(k);
        return it == f.end() ? std::string() : it->second;
    }
};

// Splits plain comma-separated text: quotes have no special meaning, so a cell cannot contain a
// comma. Returns false if the file cannot be opened or has no header line; a header without rows
// succeeds with no rows.
bool Read_Csv(const char* path, std::vector<CSV_ROW>* rows) {
    std::FILE* f = std::fopen(path, "r");
    if (!f) return false;
    // A line has to fit in 1023 characters including its newline, because fgets would deliver the
    // remainder as a separate line.
    char line[1024];
    std::vector<std::string> head;
    while (std::fgets(line, sizeof line, f)) {
        std::string s(line);
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
        if (s.empty()) continue;
        std::vector<std::string> cells;
        std::stringstream ss(s);
        std::string c;
        while (std::getline(ss, c, ',')) cells.push_back(c);
        // getline yields nothing after a final comma, so "a,b," would give two cells; the empty
        // third one is added here to keep the count in step with the header.
        if (s.back() == ',') cells.emplace_back();
        if (head.empty()) {
            head = cells;
            continue;
        }
        CSV_ROW r;
        // Cells are matched to the header by position. A short row leaves its last columns absent,
        // and cells beyond the header are dropped.
        for (size_t i = 0; i < head.size() && i < cells.size(); ++i) r.f[head[i]] = cells[i];
        rows->push_back(r);
    }
    std::fclose(f);
    return !head.empty();
}

// Insertion order matters: when two entries share a name, the one added first is written. main
// keeps pointers to the elements, so nothing may be added once it has started collecting them.
std::vector<ENTRY> g_entries;

// Every entry passes through here, which guarantees that names in g_entries are neither empty nor
// longer than PROFIL_NAME_MAX. A rejected entry is reported and the run goes on.
void Add(ENTRY e) {
    if (e.name.empty() || e.name.size() > PROFIL_NAME_MAX) {
        std::printf("make_profile_data: name \"%s\" does not fit the table; left out\n", e.name.c_str());
        return;
    }
    g_entries.push_back(std::move(e));
}

// Half of an I section cut through the web: a tee of height h/2 with the flange on top.
void Add_Half(const std::string& name, double h, double b, double tw, double tf, double r1, double r2, double slope,
              double e_ref, int series) {
    ROLLED_SECTION_VALUES s;
    // The full depth comes in and is halved here and again for Fill: h = 200 gives a tee 100 mm
    // high. Dimensions the calculation refuses drop the half without a message.
    if (!Calc_Tee_Values(h / 2, b, tw, tf, r1, r2, slope, e_ref, &s)) return;
    ENTRY e;
    e.name = name;
    e.mgr_name = name;
    e.family = 'T';
    e.series = series;
    e.slope = static_cast<float>(slope);
    Fill(e, h / 2, b, tw, tf, r1, r2, s);
    Add(e);
}

void Add_I(const std::string& name, const std::string& mgr, double h, double b, double tw, double tf, double r1,
           double r2, double slope, double e_ref, int series, bool in_database = true) {
    ROLLED_SECTION_VALUES s;
    if (!Calc_I_Section_Values(h, b, tw, tf, r1, r2, slope, e_ref, &s)) {
        std::printf("make_profile_data: bad dimensions of %s; left out\n", name.c_str());
        return;
    }
    ENTRY e;
    e.name = name;
    e.mgr_name = mgr;
    e.family = 'D';
    e.series = series;
    e.slope = static_cast<float>(slope);
    e.in_database = in_database;
    Fill(e, h, b, tw, tf, r1, r2, s);
    Add(e);
}

// Adds the half section only if its name is in catalogue list 1, so that rows whose half is not
// listed there do not produce a name of their own.
void Add_Half_if_Listed(const std::string& name, double h, double b, double tw, double tf, double r1, double r2,
                        double slope, double e_ref) {
    if (Find_Profile_Series_Position(1, name.c_str()) >= 0) Add_Half(name, h, b, tw, tf, r1, r2, slope, e_ref, 19);
}

void Add_Rows(const std::vector<CSV_ROW>& rows) {
    for (const CSV_ROW& r : rows) {
        const std::string fam = r.str("family");
        const std::string src = r.str("name");
        const double h = r.num("h"), b = r.num("b"), tw = r.num("tw"), tf = r.num("tf");
        const double rr = r.num("r"), r1 = r.num("r1"), r2 = r.num("r2"), t = r.num("t");
        if (fam == "HE") {
            // HEA200 -> HE200A (the catalogue's form), HE 200 A in the database.
            const std::string letter = src.substr(2, 1);
            const std::string size = src.substr(3);
            // Any letter other than A or B takes the last branch, here and in the choice of the
            // half-section prefix below. The name needs at least three characters, or substr
            // throws.
            const int code = letter == "A" ? 2 : letter == "B" ? 3 : 4;
            Add_I("HE" + size + letter, "HE " + size + " " + letter, h, b, tw, tf, rr, 0, 0, 0, code);
            const std::string half = letter == "A" ? "1/2IPBL" : letter == "B" ? "1/2IPB" : "1/2IPBV";
            Add_Half_if_Listed(half + size, h, b, tw, tf, rr, 0, 0, 0);
        } else if (fam == "IPE") {
            const std::string size = src.substr(3);
            Add_I(src, "IPE " + size, h, b, tw, tf, rr, 0, 0, 0, 1);
            Add_Half_if_Listed("1/2IPE" + size, h, b, tw, tf, rr, 0, 0, 0);
        } else if (fam == "IPN") {
            // Tapered flanges of 14 %; the nominal thickness lies at a quarter of the width
            // from the tip. The older name I<size> is the same section.
            const std::string size = src.substr(3);
            Add_I(src, "IPN " + size, h, b, tw, tf, r1, r2, 14.0, b / 4, 5);
            // Entered with in_database false, so the database carries this section only under its
            // IPN name.
            Add_I("I" + size, "I " + size, h, b, tw, tf, r1, r2, 14.0, b / 4, 5, false);
            Add_Half_if_Listed("1/2I" + size, h, b, tw, tf, r1, r2, 14.0, b / 4);
        } else if (fam == "HD" || fam == "HP" || fam == "W" || fam == "UB" || fam == "UC" || fam == "UBP") {
            // Upper case is needed before the search for 'X' below, which would miss a lower-case
            // separator.
            std::string name = Upper(src);
            std::string mgr = name;
            const int code = fam == "HD"   ? 6
                             : fam == "HP" ? 7
                             : fam == "W"  ? 8
                             : fam == "UB" ? 9
                             : fam == "UC" ? 10
                                           : 11;
            Add_I(name, mgr, h, b, tw, tf, rr, 0, 0, 0, code);
            // The catalogue names HD and HP sections by nominal depth, nominal width and mass;
            // where that name with the source's depth and mass is listed, it is the same section.
            if (fam == "HD" || fam == "HP") {
                // For HD400X187 the X is at position 5, so depth is "400", mass is "187" and the
                // alias tried is HD400X400X187. The fixed offset 2 works because HD and HP are
                // both two letters long.
                const size_t x = name.find('X');
                if (x != std::string::npos) {
                    const std::string depth = name.substr(2, x - 2);
                    // Passing the mass through a number removes trailing zeros, so "43.0" is
                    // looked up as "43".
                    const std::string mass = Num(std::atof(name.c_str() + x + 1));
                    const std::string alias = fam + depth + "X" + depth + "X" + mass;
                    if (Find_Profile_Series_Position(4, alias.c_str()) >= 0)
                        Add_I(alias, alias, h, b, tw, tf, rr, 0, 0, 0, code, false);
                }
            }
        } else if (fam == "UPN" || fam == "U" || fam == "UPE") {
            ROLLED_SECTION_VALUES s;
            double slope = 0, e_ref = 0, root = r1, toe = r2;
            int code = 16;
            std::string name = Upper(src), mgr = name;
            if (fam == "UPN") {
                // Tapered flanges: 8 % up to 300 mm depth, 5 % above; the nominal thickness at
                // half the width from the tip (above 300 mm at half the flange length).
                slope = h <= 300 ? 8.0 : 5.0;
                // With b = 100, a depth of 300 gives 50 mm. A depth of 320 with tw = 14 gives (100
                // - 7) / 2 = 46.5 mm.
                e_ref = h <= 300 ? b / 2 : (b - tw / 2) / 2;
                // The two files name this section differently: UPN200 becomes U200 in the profile
                // table and "UPN 200" in the database.
                name = "U" + src.substr(3);
                mgr = "UPN " + src.substr(3);
                code = 15;
            } else if (fam == "UPE") {
                // This family takes its root radius from column r instead of r1 and has no toe
                // radius.
                root = rr, toe = 0;
                mgr = "UPE " + src.substr(3);
                code = 17;
            }
            if (!Calc_Channel_Values(h, b, tw, tf, root, toe, slope, e_ref, &s)) continue;
            ENTRY e;
            e.name = name;
            e.mgr_name = mgr;
            e.family = 'U';
            e.series = code;
            e.slope = static_cast<float>(slope);
            Fill(e, h, b, tw, tf, root, toe, s);
            Add(e);
        } else if (fam == "L" || fam == "LI") {
            ROLLED_SECTION_VALUES s;
            if (!Calc_Angle_Values(h, b, t, r1, r2, &s)) continue;
            ENTRY e;
            // Equal legs are named once: 100 x 100 x 10 gives L100X10, while 100 x 50 x 8 gives
            // L100X50X8. The series code follows the same distinction.
            const bool equal = std::fabs(h - b) < 1e-9;
            e.name = equal ? "L" + Num(h) + "X" + Num(t) : "L" + Num(h) + "X" + Num(b) + "X" + Num(t);
            e.mgr_name = equal ? "L " + Num(h) + " X " + Num(t) : "L " + Num(h) + " X " + Num(b) + " X " + Num(t);
            e.family = 'L';
            e.series = equal ? 32 : 33;
            Fill(e, h, b, t, t, r1, r2, s);
            Add(e);
        }
    }
}

// Takes its sections from the catalogue lists and not from the CSV file: rectangular ones by
// parsing their names, round ones by walking the thickness range of each diameter.
void Add_Hollow_Sections() {
    for (int i = 0; i < Get_Profile_Series_Count(8); ++i) {
        const char* n = Get_Profile_Series_Name(8, i);
        double h = 0, b = 0, t = 0;
        // The dimensions are read back from the name, so MSH100X50X5 gives h = 100, b = 50 and t =
        // 5. Names in the list without this form are skipped.
        if (std::sscanf(n, "MSH%lfX%lfX%lf", &h, &b, &t) != 3) continue;
        double ro, ri;
        Rhs_Corner_Radii_EN10219(t, &ro, &ri);
        ROLLED_SECTION_VALUES s;
        if (!Calc_Rhs_Values(h, b, t, ro, ri, &s)) continue;
        ENTRY e;
        // The catalogue spelling is kept unchanged instead of being rebuilt from the numbers, so
        // the table name matches the list exactly.
        e.name = n;
        e.mgr_name = "MSH " + Num(h) + " X " + Num(b) + " X " + Num(t);
        e.family = 'R';
        e.series = 26;
        Fill(e, h, b, t, t, ro, ri, s);
        Add(e);
    }
    for (int d = 0; d < ROUND_TUBE_DIAMETERS; ++d) {
        // These start values describe an empty range, so the loop does not run if the call leaves
        // them untouched.
        int first = 0, last = -1;
        Get_Round_Tube_Range(d, &first, &last);
        for (int k = first; k <= last; ++k) {
            char name[32];
            if (!Format_Round_Tube_Name(d, k, name, sizeof name)) continue;
            const double D = Get_Round_Tube_Diameter(d), t = Get_Round_Tube_Thickness(k);
            ROLLED_SECTION_VALUES s;
            if (!Calc_Chs_Values(D, t, &s)) continue;
            ENTRY e;
            e.name = name;
            e.mgr_name = "RO " + Num(D) + " X " + Num(t);
            e.family = 'K';
            e.series = 24;
            // The diameter stands for both height and width and the wall for both thicknesses; a
            // round tube has no corner radii.
            Fill(e, D, D, t, t, 0, 0, s);
            Add(e);
        }
    }
}

// Writes to a temporary file beside the target and renames it at the end, so a failed write leaves
// an existing target as it was. The .tmp file may remain after a failure.
bool Write_File(const std::filesystem::path& path, const std::vector<unsigned char>& bytes) {
    const std::filesystem::path tmp = path.string() + ".tmp";
    std::FILE* f = std::fopen(tmp.string().c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first in the condition so that the file is closed even after a short write. Its
    // result counts because buffered bytes may reach the disk only at that point.
    if (std::fclose(f) != 0 || !ok) return false;
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    return !ec;
}

}  // namespace

// Returns 2 for missing arguments, 1 if the CSV cannot be read or a table cannot be written, and 0
// otherwise. Sections left out on the way do not change the result.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_profile_data <rolled_sections.csv> <DATA folder>\n");
        return 2;
    }
    std::vector<CSV_ROW> rows;
    if (!Read_Csv(argv[1], &rows)) {
        std::fprintf(stderr, "make_profile_data: cannot read %s\n", argv[1]);
        return 1;
    }
    Add_Rows(rows);
    Add_Hollow_Sections();

    // Profile table: one record per name, upper-case byte order.
    std::vector<const ENTRY*> table;
    for (const ENTRY& e : g_entries) table.push_back(&e);
    // The sort brings equal names together, which the comparison with the previous name below
    // needs, and being stable it keeps them in insertion order, so that the first one added
    // survives.
    std::stable_sort(table.begin(), table.end(),
                     [](const ENTRY* a, const ENTRY* b) { return Upper(a->name) < Upper(b->name); });
    std::vector<unsigned char> profil;
    std::string last;
    for (const ENTRY* e : table) {
        if (Upper(e->name) == last) {
            std::printf("make_profile_data: %s twice; the first is kept\n", e->name.c_str());
            continue;
        }
        last = Upper(e->name);
        unsigned char rec[PROFIL_RECORD_SIZE];
        char code[5] = {' ', ' ', ' ', static_cast<char>(e->family), 0};
        if (!Encode_Profil_Record(e->name.c_str(), e->v, code, rec)) continue;
        profil.insert(profil.end(), rec, rec + sizeof rec);
    }

    // Database: manager names, with the table name as alternative name.
    std::vector<const ENTRY*> db;
    for (const ENTRY& e : g_entries)
        if (e.in_database) db.push_back(&e);
    std::stable_sort(db.begin(), db.end(),
                     [](const ENTRY* a, const ENTRY* b) { return Upper(a->mgr_name) < Upper(b->mgr_name); });
    std::vector<unsigned char> data;
    // Without this reset, a first database name equal to the last profile-table name would be
    // taken for a duplicate and dropped.
    last.clear();
    int index = 0;
    for (const ENTRY* e : db) {
        if (Upper(e->mgr_name) == last) continue;
        last = Upper(e->mgr_name);
        float slots[PROFILDATA_SLOT_COUNT] = {};
        for (int i = 0; i <= 8; ++i) slots[i] = e->v[i];
        // The database layout has one extra slot at 9, which stays 0, so later values move up by
        // one: v[9] goes to slot 10 and v[26] to slot 27.
        for (int i = 9; i <= 26; ++i) slots[i + 1] = e->v[i];
        slots[28] = e->r3;
        slots[37] = e->slope;
        slots[38] = e->stem_slope;
        // An alternative name is passed only if it differs from the manager name; otherwise the
        // encoder receives a null pointer.
        const std::string alt = e->mgr_name == e->name ? std::string() : e->name;
        unsigned char rec[PROFILDATA_RECORD_SIZE];
        // The second argument cycles from 0 to PROFILDATA_MAX_ROTATION with the record's position.
        // Since index advances only after a successful encode, a skipped entry leaves no gap in
        // the cycle.
        if (!Encode_ProfilData_Record(e->family, index % (PROFILDATA_MAX_ROTATION + 1), e->mgr_name.c_str(),
                                      alt.empty() ? nullptr : alt.c_str(), e->series, 0, slots, rec))
            continue;
        data.insert(data.end(), rec, rec + sizeof rec);
        ++index;
    }

    const std::filesystem::path out(argv[2]);
    std::error_code ec;
    // The error code is not examined here because a folder that could not be created makes
    // Write_File fail just below.
    std::filesystem::create_directories(out, ec);
    // PROFIL is written first. If it fails, the database is not attempted; if only the database
    // fails, the new PROFIL is already in place.
    if (!Write_File(out / "PROFIL", profil) || !Write_File(out / "ProfilData.bin", data)) {
        std::fprintf(stderr, "make_profile_data: cannot write the tables in %s\n", argv[2]);
        return 1;
    }
    std::printf("make_profile_data: %zu profile-table records, %d database records\n",
                profil.size() / PROFIL_RECORD_SIZE, index);
    return 0;
}
