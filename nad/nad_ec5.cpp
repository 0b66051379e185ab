// Timber block of a national-annex parameter set: defaults, record text, reader of every
// record version, compare and copy.
#include "nad/nad_ec5.h"

#include <cstring>

#include "base/checked_scan.h"
#include "base/textbytes.h"
#include "nad/nad.h"
#include "nad/nad_file.h"
#include "nad/nad_profiles.h"
#include "platform/vemogrft/vemogrft.h"

// Fills the block with the recommended values and returns it, so that Read_NAD_EC5_Block can start
// from a complete set. The assignment of NAD_EC5_BLOCK{} clears whatever the block held before.
// Switches without a line of their own below, such as na1_load_duration or na4_kmod, keep the
// value from that initializer.
NAD_EC5_BLOCK* Init_NAD_EC5_Block(NAD_EC5_BLOCK* b) {
    if (!b) return nullptr;
    *b = NAD_EC5_BLOCK{};
    b->base_type = 0;
    b->version = NAD_EC5_RECORD_VERSION;
    // gamma_M, EN 1995-1-1 Table 2.3. The block keeps 1.3 for glulam (the standard recommends
    // 1.25; the German annex has 1.3 throughout).
    b->gamma_M_lvl = 1.2;
    b->gamma_M_particle = 1.3;
    b->gamma_M_hard_fibre = 1.3;
    b->gamma_M_medium_fibre = 1.3;
    b->gamma_M_mdf = 1.3;
    b->gamma_M_soft_fibre = 1.3;
    b->gamma_M_connections = 1.3;
    b->gamma_M_nail_plates = 1.25;
    b->gamma_M_steel = 1.3;
    b->gamma_M_gypsum = 1.3;
    b->extra_option = 1;
    b->gamma_M_solid = 1.3;
    b->gamma_M_glulam = 1.3;
    b->gamma_M_accidental = 1.0;
    b->gamma_M_fire = 1.0;  // EN 1995-1-2 2.3(1): gamma_M,fi = 1.0
    // k_mod of solid timber, EN 1995-1-1 Table 3.1: permanent ... instantaneous x service class.
    static const double kKmod[5][3] = {
        {0.6, 0.6, 0.5}, {0.7, 0.7, 0.55}, {0.8, 0.8, 0.65}, {0.9, 0.9, 0.7}, {1.1, 1.1, 0.9}};
    // A raw copy: k_mod must stay a double array [5][3] with the load duration as first index and
    // the service class as second. k_mod[3][2], for example, is short-term loading in service
    // class 3 and gets 0.7.
    std::memcpy(b->k_mod, kKmod, sizeof kKmod);
    // k_def of solid timber, Table 3.2.
    b->k_def[0] = 0.6;
    b->k_def[1] = 0.8;
    b->k_def[2] = 2.0;
    // Span divisors of Table 7.2: w_inst l/300, w_fin l/200, w_net,fin l/300; cantilevers half.
    static const double kLimits[3][2] = {{300, 150}, {200, 100}, {300, 150}};
    // The first index is the check (inst, fin, net,fin), the second the span type (0 normal, 1
    // cantilever). w_limits[1][1] is thus the cantilever limit of w_fin, l/100.
    std::memcpy(b->w_limits, kLimits, sizeof kLimits);
    // Mode 1 makes the printed section show the fixed pair 0.67 and 1.00, other modes the formulas
    // based on fv,k.
    b->k_cr_mode = 1;
    b->w_net_fin_mode = 1;
    b->k_cr_solid = 0.67;  // 6.1.7(2)
    b->k_cr_other = 1.0;
    b->k_shape_factor = 0.15;  // 6.1.8: k_shape = min(1 + 0.15 h/b, 2.0)
    // The cap takes over from h/b = 6.67: a ratio of 4 gives 1 + 0.15 * 4 = 1.6, while a ratio of
    // 8 would give 2.2 and is held at 2.0.
    b->k_shape_max = 2.0;
    b->ltb_nci_factor = 1.0;
    b->gamma_M_clt = 1.3;
    return b;
}

// Writes the record in the field order that Read_Ec5_Fields expects, so the two must be changed
// together. The version written is the constant and not b->version: a block that came from an
// older record is saved in the full current form. The order is historical: superseded fields keep
// their place, and newer copies of the same values follow further down. A failed write ends the
// record at that point without telling the caller.
void Write_NAD_EC5_Block(FILE* f, const NAD_EC5_BLOCK* b) {
    if (!f || !b) return;
    // Each line must be written before the next one is tried.
    if (std::fprintf(f, " %d\n", NAD_EC5_RECORD_VERSION) < 0 || std::fprintf(f, " %d\n", b->base_type) < 0 ||
        std::fprintf(f, " %d\n", b->na1_load_duration) < 0 ||
        std::fprintf(f, " %d %lf %lf %lf\n", b->k_cr_mode == 0 ? 1 : 0, b->k_cr_solid, b->k_cr_solid, b->k_cr_other) <
            0 ||
        std::fprintf(f, " %d\n", b->na11_penetration) < 0 ||
        std::fprintf(f, " %lf %lf %lf %lf %lf %lf\n", b->gamma_M_solid, b->gamma_M_glulam, b->gamma_M_lvl,
                     b->gamma_M_particle, b->gamma_M_hard_fibre, b->gamma_M_medium_fibre) < 0 ||
        std::fprintf(f, " %lf %lf %lf %lf %lf\n", b->gamma_M_mdf, b->gamma_M_soft_fibre, b->gamma_M_connections,
                     b->gamma_M_nail_plates, b->gamma_M_accidental) < 0 ||
        std::fprintf(f, " %lf %lf\n", b->gamma_M_steel, b->gamma_M_gypsum) < 0 ||
        std::fprintf(f, " %d\n", b->na4_kmod) < 0 || std::fprintf(f, " %d\n", b->na15_nails) < 0 ||
        std::fprintf(f, " %d\n", b->threaded_rods) < 0 ||
        std::fprintf(f, " %d %d\n", b->ltb_national, b->simplified_fasteners) < 0 ||
        std::fprintf(f, " %d %.2f %.2f %.2f\n", b->na1_index_b, b->gamma_M_solid, b->gamma_M_glulam,
                     b->gamma_M_accidental) < 0)
        return;
    // The table is written transposed, one line per service class with the five load durations
    // side by side. With the defaults the first line reads 0.60 0.70 0.80 0.90 1.10. Two decimals
    // are kept, so a value such as 0.625 does not come back unchanged.
    for (int sc = 0; sc < 3; ++sc)
        if (std::fprintf(f, " %.2f %.2f %.2f %.2f %.2f\n", b->k_mod[0][sc], b->k_mod[1][sc], b->k_mod[2][sc],
                         b->k_mod[3][sc], b->k_mod[4][sc]) < 0)
            return;
    // The span divisors go out as whole numbers, first the three normal spans and then the three
    // cantilevers: 300 200 300 150 100 150 with the defaults. Some of these groups end without a
    // line break, which does not matter to the reader, because its number scans skip white space.
    if (std::fprintf(f, " %.2f %.2f %.2f\n", b->k_def[0], b->k_def[1], b->k_def[2]) < 0 ||
        std::fprintf(f, " %.0f %.0f %.0f", b->w_limits[0][0], b->w_limits[1][0], b->w_limits[2][0]) < 0 ||
        std::fprintf(f, " %.0f %.0f %.0f", b->w_limits[0][1], b->w_limits[1][1], b->w_limits[2][1]) < 0 ||
        std::fprintf(f, " %d %.2f %.2f", b->k_cr_mode, b->k_cr_solid, b->k_cr_other) < 0 ||
        std::fprintf(f, " %d", b->w_net_fin_mode) < 0 ||
        std::fprintf(f, " %d %.2f\n", b->extra_option, b->gamma_M_fire) < 0 ||
        std::fprintf(f, " %d  \n", b->na21_increase) < 0 || std::fprintf(f, " %d  \n", b->na20_reduction) < 0 ||
        std::fprintf(f, " %d  \n", b->na816_tension) < 0 || std::fprintf(f, " %d  \n", b->na7_hole) < 0 ||
        std::fprintf(f, " %f %f %f\n", b->k_shape_factor, b->k_shape_max, b->ltb_nci_factor) < 0)
        return;
    // Last field of the record. A new field belongs after it, together with a higher record
    // version and a matching step at the end of Read_Ec5_Fields.
    std::fprintf(f, " %lf \n", b->gamma_M_clt);
}

namespace {

// A result other than 1 from Scan_Checked counts as failure, which also covers the end of the
// file.
bool Scan_Int(FILE* f, int* v) { return Scan_Checked(f, "%d", v) == 1; }
bool Scan_Real(FILE* f, double* v) { return Scan_Checked(f, "%lf", v) == 1; }
// Consumes one number without storing it. It also serves for fields written as integers, since %lf
// accepts those too.
bool Skip_Real(FILE* f) {
    double dummy;
    return Scan_Real(f, &dummy);
}

// Fields 1 ff. by record version; false at the first scan that fails.
bool Read_Ec5_Fields(FILE* f, NAD_EC5_BLOCK* b, int v) {
    // The version tests are cumulative: a version 8 record runs through the steps 1 to 8 and ends
    // there. Fields of later steps are not touched and keep what the caller put in before, which
    // is why the block is initialized first. The order of the steps is the order in the file and
    // must not change.
    if (v >= 1) {
        if (!Scan_Int(f, &b->na1_load_duration)) return false;
        for (int i = 0; i < 4; ++i)  // an older form of the crack factor, superseded
            if (!Skip_Real(f)) return false;
    }
    if (v >= 2 && !Scan_Int(f, &b->na11_penetration)) return false;
    // The two skipped numbers are the solid timber and glulam factors, which version 7 stores
    // again further down. Records of version 3 to 6 therefore leave both at the 1.3 of the
    // defaults.
    if (v >= 3) {
        // The order of these pointers is the order of the numbers in the file, not that of the
        // struct members.
        double* line6[] = {&b->gamma_M_lvl, &b->gamma_M_particle, &b->gamma_M_hard_fibre, &b->gamma_M_medium_fibre};
        if (!Skip_Real(f) || !Skip_Real(f)) return false;
        for (double* x : line6)
            if (!Scan_Real(f, x)) return false;
        double* line7[] = {&b->gamma_M_mdf, &b->gamma_M_soft_fibre, &b->gamma_M_connections, &b->gamma_M_nail_plates};
        for (double* x : line7)
            if (!Scan_Real(f, x)) return false;
        // The skipped number is the accidental factor, also stored again from version 7 on.
        if (!Skip_Real(f) || !Scan_Real(f, &b->gamma_M_steel) || !Scan_Real(f, &b->gamma_M_gypsum) ||
            !Scan_Int(f, &b->na4_kmod))
            return false;
    }
    if (v >= 4 && !Scan_Int(f, &b->na15_nails)) return false;
    if (v >= 5 && !Scan_Int(f, &b->threaded_rods)) return false;
    if (v >= 6 && (!Scan_Int(f, &b->ltb_national) || !Scan_Int(f, &b->simplified_fasteners))) return false;
    if (v >= 7) {
        if (!Scan_Int(f, &b->na1_index_b) || !Scan_Real(f, &b->gamma_M_solid) || !Scan_Real(f, &b->gamma_M_glulam) ||
            !Scan_Real(f, &b->gamma_M_accidental))
            return false;
        // Service class outside, load duration inside, as Write_NAD_EC5_Block puts them out.
        // Swapping the loops would still read 15 numbers but place them wrongly: the second
        // number, 0.70 by default, belongs to k_mod[1][0].
        for (int sc = 0; sc < 3; ++sc)
            for (int ld = 0; ld < 5; ++ld)
                if (!Scan_Real(f, &b->k_mod[ld][sc])) return false;
        for (double& k : b->k_def)
            if (!Scan_Real(f, &k)) return false;
        // All three normal-span divisors come before the cantilever ones, so the span is the outer
        // loop although it is the second index.
        for (int span = 0; span < 2; ++span)
            for (int w = 0; w < 3; ++w)
                if (!Scan_Real(f, &b->w_limits[w][span])) return false;
    }
    // From here on each step only appends to the record. The crack factor read here is the valid
    // one; the four numbers skipped in step 1 are its predecessor.
    if (v >= 8 && (!Scan_Int(f, &b->k_cr_mode) || !Scan_Real(f, &b->k_cr_solid) || !Scan_Real(f, &b->k_cr_other)))
        return false;
    if (v >= 9 && !Scan_Int(f, &b->w_net_fin_mode)) return false;
    if (v >= 10 && (!Scan_Int(f, &b->extra_option) || !Scan_Real(f, &b->gamma_M_fire))) return false;
    if (v >= 11 && !Scan_Int(f, &b->na21_increase)) return false;
    if (v >= 12 && !Scan_Int(f, &b->na20_reduction)) return false;
    if (v >= 13 && !Scan_Int(f, &b->na816_tension)) return false;
    if (v >= 14 && !Scan_Int(f, &b->na7_hole)) return false;
    if (v >= 15 && (!Scan_Real(f, &b->k_shape_factor) || !Scan_Real(f, &b->k_shape_max))) return false;
    // A version 15 record ends before this field and keeps the default factor 1.0. In the same way
    // records up to version 16 keep 1.3 for gamma_M_clt.
    if (v >= 16 && !Scan_Real(f, &b->ltb_nci_factor)) return false;
    if (v >= 17 && !Scan_Real(f, &b->gamma_M_clt)) return false;
    return true;
}

}  // namespace

// Reads a record of any version into the block. The result says only whether the keyword search
// succeeded: 0 is returned even when a scan fails. In that case the numbers read up to the failure
// stand beside the defaults.
int Read_NAD_EC5_Block(FILE* f, NAD_EC5_BLOCK* b, int current_format) {
    if (!b) return 0;
    // Without a file only the version is reset; the other values of the block stay as they were.
    if (!f) {
        b->version = 0;
        return 0;
    }
    // The defaults must be in place before the first scan, because older records do not fill every
    // field.
    Init_NAD_EC5_Block(b);
    // Version 0 marks a block whose header has not been read. It stays 0 if the keyword is missing
    // or one of the first two numbers cannot be read.
    b->version = 0;
    // In the older storage the position is not yet at the record, so its keyword is searched
    // first, up to the next "#NAD". A result other than 1 goes straight to the caller, with the
    // block holding defaults and version 0.
    if (!current_format) {
        const int found = Find_NAD_Keyword(f, " EC5 Parameter", "#NAD", nullptr);
        if (found != 1) return found;
    }
    int v = 0;
    // The base type is the second number in every version. It is needed after the field scan to
    // fill in rules that the record does not contain.
    bool ok = Scan_Int(f, &v) && Scan_Int(f, &b->base_type);
    if (ok) {
        b->version = v;
        // A version 0 record holds one further number, which is read past; none of the version
        // steps applies to it.
        if (v == 0) ok = Skip_Real(f);
    }
    if (ok) ok = Read_Ec5_Fields(f, b, v);
    // Done only after a complete read. Example: a version 12 record with base type 1 brings its
    // own na21_increase and na20_reduction, while na816_tension and na7_hole are set to 1 and the
    // shape factor values to 0.05 and 1.3.
    if (ok) {
        // National-annex rules that older records lack follow the base type.
        const int national = b->base_type != 0 ? 1 : 0;
        if (v < 11) b->na21_increase = national;
        if (v < 12) b->na20_reduction = national;
        if (v < 13) b->na816_tension = national;
        if (v < 14) b->na7_hole = national;
        if (v < 15) {
            // With the national pair a ratio h/b of 4 gives 1 + 0.05 * 4 = 1.2, and the cap of 1.3
            // is reached at h/b = 6. The other pair equals the defaults.
            b->k_shape_factor = national ? 0.05 : 0.15;
            b->k_shape_max = national ? 1.3 : 2.0;
        }
    }
    if (nad_verbose) {
        if (ok) std::printf(" EC5: version=%2d  (ok)\n", v);
        else std::printf(" EC5:              (failed)\n");
    }
    return 0;
}

// Changes the type alone. The factors and rule switches are not adapted to it; they keep their
// values until they are set or read anew.
void Set_NAD_EC5_Base_Type(NAD_EC5_BLOCK* b, int base_type) {
    if (b) b->base_type = base_type;
}

// Returns 1 for different and 0 for equal; a null block counts as different.
int Compare_NAD_EC5_Blocks(const NAD_EC5_BLOCK* a, const NAD_EC5_BLOCK* b) {
    if (!a || !b) return 1;
    // If either version is below 10 the blocks count as equal whatever they contain. This includes
    // a block left at version 0 by a read that did not get past the header.
    if (a->version < 10 || b->version < 10) return 0;
    // Exact comparison of every field but version, extra_option and gamma_M_fire.
    NAD_EC5_BLOCK x = *a;
    NAD_EC5_BLOCK y = *b;
    x.version = y.version = 0;
    x.extra_option = y.extra_option = 0;
    x.gamma_M_fire = y.gamma_M_fire = 0;
    // There is no tolerance here, so 1.30 and 1.3001 are different. Defaults with two decimals
    // survive writing and reading exactly, as "0.67" converts back to the same double. The arrays
    // are compared byte by byte. A new member of the block has to be added to this list by hand,
    // or a change to it goes unnoticed.
    const bool same =
        x.base_type == y.base_type && x.na1_load_duration == y.na1_load_duration &&
        x.na11_penetration == y.na11_penetration && x.gamma_M_lvl == y.gamma_M_lvl &&
        x.gamma_M_particle == y.gamma_M_particle && x.gamma_M_hard_fibre == y.gamma_M_hard_fibre &&
        x.gamma_M_medium_fibre == y.gamma_M_medium_fibre && x.gamma_M_mdf == y.gamma_M_mdf &&
        x.gamma_M_soft_fibre == y.gamma_M_soft_fibre && x.gamma_M_connections == y.gamma_M_connections &&
        x.gamma_M_nail_plates == y.gamma_M_nail_plates && x.gamma_M_steel == y.gamma_M_steel &&
        x.gamma_M_gypsum == y.gamma_M_gypsum && x.na4_kmod == y.na4_kmod && x.na15_nails == y.na15_nails &&
        x.threaded_rods == y.threaded_rods && x.ltb_national == y.ltb_national &&
        x.simplified_fasteners == y.simplified_fasteners && x.na1_index_b == y.na1_index_b &&
        x.gamma_M_solid == y.gamma_M_solid && x.gamma_M_glulam == y.gamma_M_glulam &&
        x.gamma_M_accidental == y.gamma_M_accidental && std::memcmp(x.k_mod, y.k_mod, sizeof x.k_mod) == 0 &&
        std::memcmp(x.k_def, y.k_def, sizeof x.k_def) == 0 &&
        std::memcmp(x.w_limits, y.w_limits, sizeof x.w_limits) == 0 && x.k_cr_mode == y.k_cr_mode &&
        x.w_net_fin_mode == y.w_net_fin_mode && x.k_cr_solid == y.k_cr_solid && x.k_cr_other == y.k_cr_other &&
        x.na20_reduction == y.na20_reduction && x.na21_increase == y.na21_increase &&
        x.na816_tension == y.na816_tension && x.na7_hole == y.na7_hole && x.k_shape_factor == y.k_shape_factor &&
        x.k_shape_max == y.k_shape_max && x.ltb_nci_factor == y.ltb_nci_factor && x.gamma_M_clt == y.gamma_M_clt;
    return same ? 0 : 1;
}

// Copies everything including the base type, but dst keeps its own version. That matters to
// Compare_NAD_EC5_Blocks, which decides by the version whether it looks at the values at all.
void Copy_NAD_EC5_Block(NAD_EC5_BLOCK* dst, const NAD_EC5_BLOCK* src) {
    if (!dst || !src || dst == src) return;
    const int version = dst->version;
    *dst = *src;
    dst->version = version;
}

int Check_NAD_EC5_Block() { return 0; }

namespace {

// Rule-display flags of the timber slot (positions 0..8).
int g_ec5_flags[EC5_RULE_FLAG_COUNT];

// No range check: the position must be 0 to 8. Get_EC5_Rule_Flag is the checked way in for other
// code.
bool Flag5(int position) { return g_ec5_flags[position] != 0; }

// Opens the crack factor table and leaves it open. The caller adds the rows and the closing
// #END_OF_TEXT.
void Crack_Factor_Heading(FILE* f) {
    std::fprintf(f, "#SHOWTABLE\n0 1 2\n");
    std::fprintf(f, " Rissfaktor\n");
    std::fprintf(f, " Rissfaktor k╬\\cr╬r zur Festlegung der effektiven Querschnittsbreite\n"_cp);
    std::fprintf(f, " bei der Ermittlung der Schubspannungen aus Querkraft\n");
    std::fprintf(f, "0 0 -1 -1 0\n");
}

void Crack_Factor_Formulas(FILE* f) {
    std::fprintf(f, " k╬\\cr╬r = 2.0/fv,k   für Nadelholz\n"_cp);
    std::fprintf(f, " k╬\\cr╬r = 0.67       für Laubholz\n"_cp);
    std::fprintf(f, " k╬\\cr╬r = 2.5/fv,k   für Brettschichtholz\n"_cp);
    std::fprintf(f, " k╬\\cr╬r = 1.0        sonst\n"_cp);
}

// Common head of the k_mod and k_def tables with one column per service class. As with the crack
// factor, rows and #END_OF_TEXT are left to the caller.
void Service_Class_Head(FILE* f, const char* title) {
    std::fprintf(f, "#SHOWTABLE\n0 1 0\n");
    std::fprintf(f, " %s\n", title);
    std::fprintf(f, "2 0 -1 -1 1\n 10\n");
    std::fprintf(f, "            Nutzungsklasse\n");
    std::fprintf(f, " KLED        1     2     3\n");
}

// The format must contain exactly one %s, which receives one of the two texts. Callers pad both
// texts with blanks to the same width, so that what follows the %s starts in the same column
// either way.
void Switch_Line(FILE* f, const char* format, int on, const char* yes, const char* no) {
    std::fprintf(f, format, on ? yes : no);
    std::fprintf(f, "\n");
}

}  // namespace

void Set_EC5_Rule_Flags() {
    // Runs before the filter is queried below.
    Read_Application_Profiles();
    // Every flag is set again on each call, so nothing remains from an earlier profile. Without an
    // active filter all rules are shown.
    for (int& flag : g_ec5_flags) flag = 1;
    // The programs of the family whose groups clear some flags are not this design program.
    if (Use_NAD_Rule_Filter() == 1)
        for (int k = 0; k < EC5_RULE_FLAG_COUNT; ++k) g_ec5_flags[k] = Is_NAD_Rule_Shown(5, k);
}

// A position outside the range gives 0, that is, not shown. Before the first Set_EC5_Rule_Flags
// all flags are 0 as well, being static data.
int Get_EC5_Rule_Flag(int position) {
    return (position >= 0 && position < EC5_RULE_FLAG_COUNT) ? g_ec5_flags[position] : 0;
}

// Prints the block of the active parameter set, table by table, each governed by a rule flag. The
// order of the tables matters because the first ones share a page area in two columns, controlled
// through stored positions and margins.
void Print_NAD_EC5_Section(FILE* f) {
    const NAD_EC5_BLOCK* b = f ? Get_NAD_EC5_Block() : nullptr;
    if (!f || !b) return;
    // The flags are refreshed here, before the first Flag5 query, so callers need not do it.
    Set_EC5_Rule_Flags();
    OLI_setFlags(f, 896);
    OLI_setMarginsCM(f, 1, 0.0f, 0.0f);
    OLI_reserveSpaceCM(f, 6.0f);
    bool any = false;
    // Position 8 is left out on purpose of the layout: the shape factor table alone does not bring
    // up the title.
    for (int k = 0; k <= 7; ++k) any = any || Flag5(k);
    if (any) {
        std::fprintf(f, "#SHOWTABLE\n1 3 0\n");
        std::fprintf(f, " Ausgewählte Nachweisparameter des nationalen Anhangs\n"_cp);
        std::fprintf(f, " %s\n", Get_NAD_Name());
        std::fprintf(f, " \n");
        std::fprintf(f, " DIN EN 1995-1-1 und DIN EN 1995-1-2 (EC5)\n");
        std::fprintf(f, "0 0 0 0 0\n");
        std::fprintf(f, "#END_OF_TEXT\n");
        OLI_setYPositionCM(f, 1, -0.5f);
        // Remembers the height at which the material factors begin, so that the tables of the
        // right-hand column can start level with them.
        if (Flag5(0)) OLI_storeYPosition(f, 4);
        if (Flag5(1)) {
            std::fprintf(f, "#SHOWTABLE\n0 1 0\n");
            std::fprintf(f, " Materialsicherheitsbeiwerte\n");
            std::fprintf(f, "1 0 -1 -1 2\n 27 45\n");
            std::fprintf(f, " Bemessungssituation         Holzart            Wert\n");
            std::fprintf(f, " ständig und vorübergehend   Vollholz           %.2f\n"_cp, b->gamma_M_solid);
            std::fprintf(f, "                             Brettschichtholz   %.2f\n", b->gamma_M_glulam);
            std::fprintf(f, " außergewöhnlich             alle Arten         %.2f\n"_cp, b->gamma_M_accidental);
            std::fprintf(f, " Brandschutz                 alle Arten         %.2f\n", b->gamma_M_fire);
            std::fprintf(f, "#END_OF_TEXT\n");
            if (Flag5(0)) {
                // The next tables stand in a right-hand column beside the material factors.
                OLI_restoreYPosition(f, 4);
                OLI_setMarginsCM(f, 1, 11.0f, 0.0f);
            }
        }
    }
    if (Flag5(2)) {
        Service_Class_Head(f, "Modifikationsbeiwerte");
        static const char* const kRows[5] = {" ständig    "_cp, " lange      ", " mittel     ", " kurz       ",
                                             " sehr kurz  "};
        // One row per load duration, one column per service class, so the indices run as in the
        // block and not transposed as in the record.
        for (int ld = 0; ld < 5; ++ld)
            std::fprintf(f, "%s%.2f  %.2f  %.2f\n", kRows[ld], b->k_mod[ld][0], b->k_mod[ld][1], b->k_mod[ld][2]);
        std::fprintf(f, "#END_OF_TEXT\n");
    }
    if (Flag5(3)) {
        Service_Class_Head(f, "Verformungsbeiwerte");
        std::fprintf(f, " k╬\\def╬r =     %.2f  %.2f  %.2f\n"_cp, b->k_def[0], b->k_def[1], b->k_def[2]);
        std::fprintf(f, "#END_OF_TEXT\n");
    }
    if (Flag5(4)) {
        std::fprintf(f, "#SHOWTABLE\n0 1 1\n");
        std::fprintf(f, " Verformungsgrenzwerte\n");
        std::fprintf(f, " gemäß DIN EN 1995-1-1 Abschnitt 7.2 Tab. 7.2\n"_cp);
        std::fprintf(f, "1 0 -1 -1 1\n 10\n");
        std::fprintf(f, " Nachweis     normal    Kragarm\n");
        std::fprintf(f, " w╬\\inst╬r         l/%3.0f    l/%3.0f\n"_cp, b->w_limits[0][0], b->w_limits[0][1]);
        std::fprintf(f, " w╬\\fin╬r          l/%3.0f    l/%3.0f\n"_cp, b->w_limits[1][0], b->w_limits[1][1]);
        std::fprintf(f, " w╬\\net,fin╬r      l/%3.0f    l/%3.0f\n"_cp, b->w_limits[2][0], b->w_limits[2][1]);
        std::fprintf(f, "#END_OF_TEXT\n");
        // Ends the right-hand column: the left margin goes back to 0 so that the following tables
        // use the full width again.
        if (Flag5(0)) {
            OLI_setMarginsCM(f, 1, 0.0f, 0.0f);
            OLI_setYPositionCM(f, 1, -6.2f);
        }
    }
    if (Flag5(5)) {
        Crack_Factor_Heading(f);
        // Only the mode selects the text. The numbers are fixed wording and are not taken from
        // k_cr_solid or k_cr_other.
        if (b->k_cr_mode == 1) {
            std::fprintf(f, "k╬\\cr╬r = 0.67   für Voll- und Brettschichtholz\n"_cp);
            std::fprintf(f, "k╬\\cr╬r = 1.00   sonst                         \n"_cp);
        } else {
            Crack_Factor_Formulas(f);
        }
        std::fprintf(f, "#END_OF_TEXT\n");
    }
    if (Flag5(8)) {
        std::fprintf(f, "#SHOWTABLE\n0 2 0\n");
        std::fprintf(f, " Abminderungsfaktor zum Nachweis der Torsionsspannungen:\n");
        std::fprintf(f, " k╬\\shape╬r = 1 + %.2f h/b, jedoch maximal %.2f\n"_cp, b->k_shape_factor, b->k_shape_max);
        std::fprintf(f, "0 0 0 0 0\n");
        std::fprintf(f, "#END_OF_TEXT\n");
    }
    if (Flag5(6)) {
        std::fprintf(f, "#SHOWTABLE\n0 3 1\n");
        std::fprintf(f, " Ermittlung der Netto-Enddurchbiegung nach EC5 (7.2): \n");
        std::fprintf(f, " w╬\\net,fin╬r = w╬\\inst╬r + w╬\\creep╬r - w╬\\c╬r   mit w╬\\inst╬r aus\n"_cp);
        // Mode 1 names the characteristic combination, any other value the quasi-permanent one of
        // the German amendment.
        if (b->w_net_fin_mode == 1) {
            std::fprintf(f, " charakteristischer Kombination\n");
            std::fprintf(f, " gemäß EC5 (7.2) (2.2)...(2.5)\n"_cp);
        } else {
            std::fprintf(f, " quasiständiger Kombination\n"_cp);
            std::fprintf(f, " gemäß NAD Deutschland Änderung A1, (NA.A1)\n"_cp);
        }
        std::fprintf(f, "0 0 0 0 0\n");
        std::fprintf(f, "#END_OF_TEXT\n");
    }
    // Flag 0 has two roles: it switches the two-column layout above and this table with the factor
    // for lateral-torsional buckling.
    if (Flag5(0)) {
        std::fprintf(f, "#SHOWTABLE\n0 2 0\n");
        std::fprintf(
            f,
            " Ermittlung der bezogenen Kippschlankheit beim Biegedrillknicknachweis (nur für Brettschichtholz):\n"_cp);
        std::fprintf(f, " Faktor gemäß NCI Zu 6.3.3(2) = %.2f\n"_cp, b->ltb_nci_factor);
        std::fprintf(f, "0 0 0 0 0\n");
        std::fprintf(f, "#END_OF_TEXT\n");
    }
    // What follows is the detailed list by clause, which depends on flag 7 as a whole.
    if (!Flag5(7)) return;
    std::fprintf(f, "#SHOWTABLE\n0 0 0\n");
    std::fprintf(f, "1 0 -1 -1 2\n 12 42\n");
    std::fprintf(f, " Kapitel      Wert                          Bedeutung\n");
    Switch_Line(f, " 2.3.1.2(2)P  %s Zuordnung von Einwirkungen zu Klassen der Lasteinwirkungsdauer",
                b->na1_load_duration, "Tabelle NA.1 anwenden        ", "Tabelle NA.1 nicht anwenden  ");
    std::fprintf(f, "\n");
    std::fprintf(f, " 2.4.1                                      Teilsicherheitsbeiwerte\n");
    const struct {
        const char* kind;
        double value;
    } rows[] = {{"Vollholz", b->gamma_M_solid},
                {"Brettschichtholz", b->gamma_M_glulam},
                {"Brettsperrholz", b->gamma_M_clt},
                {"LVL, Sperrholz, OSB", b->gamma_M_lvl},
                {"Spanplatten", b->gamma_M_particle},
                {"Harte Faserplatten", b->gamma_M_hard_fibre},
                {"Mittelharte Faserplatten", b->gamma_M_medium_fibre},
                {"MDF-Faserplatten", b->gamma_M_mdf},
                {"Weiche Faserplatten", b->gamma_M_soft_fibre},
                {"Verbindungen", b->gamma_M_connections},
                {"Nagelplatten", b->gamma_M_nail_plates},
                {"Stahl in Verbindungen", b->gamma_M_steel},
                {"Gipskarton, etc.", b->gamma_M_gypsum}};
    // The order of the rows counts: without a national set the last two, steel in connections and
    // gypsum, are dropped. A new material for both cases must therefore go before them, and both
    // numbers must be raised.
    const int row_count = b->base_type != 0 ? 13 : 11;
    // Only the first row carries the table number; the others are indented to the same column.
    for (int i = 0; i < row_count; ++i)
        std::fprintf(f,
                     i == 0 ? " Tab. 2.3     γ╬\\M╬r = %.2lf                     %s\n"_cp
                            : "              γ╬\\M╬r = %.2lf                     %s\n"_cp,
                     rows[i].value, rows[i].kind);
    // These rules exist only in a national set, so the switches are listed for a non-zero base
    // type alone.
    if (b->base_type != 0) {
        const auto line = [&](const char* format, int on, const char* yes, const char* no) {
            Switch_Line(f, format, on, yes, no);
            std::fprintf(f, "\n");
        };
        line(" 3.1.3        %s Modifikationsbeiwerte", b->na4_kmod, "Tabelle NA.4 anwenden        ",
             "Tabelle NA.4 nicht anwenden  ");
        line(" 8.3.2        %s f╬\\ax╬r, f╬\\head╬r für profilierte Nägel"_cp, b->na15_nails,
             "Tabelle NA.15 anwenden       ", "Tabelle NA.15 nicht anwenden ");
        line(" 8.3.1.2      %s Einschlagtiefen > 4 d", b->na11_penetration, "NA.11 anwenden               ",
             "NA.11 nicht anwenden         ");
        line(" 8.5.3 (2)    %s Gewindestangen zulassen", b->threaded_rods, "Gewindestangen nach NAD      ",
             "keine Gewindestangen         ");
        line(" 6.3.3 (7)    %s Biegedrillknicknachweis", b->ltb_national, "Biegedrillknicken nach NAD   ",
             "Biegedrillknicken nach EC 5  ");
        line(" 8.2.4 (1)    %s Verbindungsmittel", b->simplified_fasteners, "vereinfachtes Verf. nach NAD ",
             "Verfahren nach EC 5          ");
        // For entries whose explanation follows on a line of its own. The texts are passed as
        // arguments and not as formats, so the percent sign in "um 20%" is printed as it stands.
        const auto annex = [&](const char* clause, int on, const char* yes, const char* no, const char* rule) {
            std::fprintf(f, "%s%s\n", clause, on ? yes : no);
            std::fprintf(f, "%s", rule);
            std::fprintf(f, "\n");
        };
        annex(" 9.2.4.2      ", b->na20_reduction, "Abminderung der Tragf.        bei hor. Stoß und kurzen Tafeln"_cp,
              "Keine Abminderung der Tragf.", " (NA.20)  \n");
        annex(" 9.2.4.2      ", b->na21_increase, "Erhöhung der char. Tragf.     bei Schwellenpressung um 20%"_cp,
              "Keine Erhöhung der char. Tragf."_cp, " (NA.21)  \n");
        annex(" 6.1          ", b->na816_tension,
              "Abm. der Zugfestigkeit        bei sym. ausgeführten Zugverbindungen."_cp,
              "keine Abm. der Zugfestigkeit      bei sym. ausgeführten Zugverbindungen."_cp, " (NA.8.1.6)  \n");
        annex(" 8.6          ", b->na7_hole, "Bohrlochdurchmesser bei       Stahlteilen um 1mm erhöhen"_cp,
              "keine Erhöhung des Bohrlochdurchmessers bei Stahlteilen"_cp, " (NA.7)  \n");
        std::fprintf(f, "\n");
        std::fprintf(f, "#END_OF_TEXT\n");
        // The crack factor is added here only if flag 5 has not already printed it above. The list
        // has to be closed first, because the heading opens a new table.
        if (!Flag5(5)) {
            Crack_Factor_Heading(f);
            Crack_Factor_Formulas(f);
            std::fprintf(f, "#END_OF_TEXT\n");
        }
        std::fprintf(f, "\n");
    } else {
        std::fprintf(f, "\n\n");
        std::fprintf(f, "#END_OF_TEXT\n");
        Crack_Factor_Heading(f);
        std::fprintf(f, " k╬\\cr╬r = 0.67   für Voll- und Brettschichtholz\n"_cp);
        std::fprintf(f, " k╬\\cr╬r = 1.00   sonst                         \n"_cp);
        std::fprintf(f, "#END_OF_TEXT\n");
    }
    std::fprintf(f, "\n");
    std::fprintf(f, "#END_OF_TEXT\n");
}
