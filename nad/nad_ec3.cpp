// Steel block of a national-annex parameter set: defaults, record text, readers of every
// record version, compare and copy.
#include "nad/nad_ec3.h"

#include <cmath>

#include "base/checked_scan.h"
#include "nad/nad.h"
#include "nad/nad_file.h"

namespace {

// An absolute limit, not a relative one. The record text is written with %lf, so six decimals, and
// a value that went through a file is off by at most about 0.0000005, far below this limit.
constexpr double kTolerance = 0.0001;

// Strictly greater than the limit counts as different: 1.1 against 1.15 differs by 0.05 and is
// reported, 1.1 against 1.10005 is not.
bool Differs(double a, double b) { return std::fabs(a - b) > kTolerance; }

// Base for the default sets and for the EC3-1 reader, so a value changed here also changes what
// older records yield for the fields they lack. It stamps the current record version, which a
// reader has to overwrite afterwards. The pointer is not tested here; callers do that first.
void Set_EC3_1_Recommended(NAD_EC3_1_BLOCK* s) {
    s->version = NAD_EC3_RECORD_VERSION;
    s->gamma_M0 = 1.0;
    s->gamma_M1 = 1.0;
    s->gamma_M2 = 1.25;
    s->gamma_M0_acc = 1.0;
    s->gamma_M1_acc = 1.0;
    s->gamma_M2_acc = 1.25;
    s->f_general_case = 0;
    s->gamma_M_fi = 1.0;
    s->lambda_LT_0 = 0.4;
    s->beta = 0.75;
    s->f_given = 0;
    s->f = 1.0;
    s->kc_from_table = 1;
    s->k_c = 1.0;
}

}  // namespace

NAD_EC3_1_BLOCK* Init_NAD_EC3_1_Block(NAD_EC3_1_BLOCK* sub) {
    if (!sub) return nullptr;
    Set_EC3_1_Recommended(sub);
    return sub;
}

// Starts from the recommended set and overrides three values, so any other change to the
// recommended set carries over to the German one.
NAD_EC3_1_BLOCK* Init_NAD_EC3_1_Block_Germany(NAD_EC3_1_BLOCK* sub) {
    if (!sub) return nullptr;
    Set_EC3_1_Recommended(sub);
    // DIN EN 1993-1-1/NA: gamma_M1 = 1.1, gamma_M2 = 1.15 in the accidental situation,
    // f applied to chi_LT also in the general case.
    sub->gamma_M1 = 1.1;
    sub->gamma_M2_acc = 1.15;
    sub->f_general_case = 1;
    return sub;
}

// Read_NAD_EC3_8_Block also starts from these values: a version 1 record holds only the six
// factors gamma_M3 to gamma_M3_ser, so it ends up with shear_lag_note 3 and eta 1.2 from here.
NAD_EC3_8_BLOCK* Init_NAD_EC3_8_Block(NAD_EC3_8_BLOCK* sub) {
    if (!sub) return nullptr;
    sub->version = NAD_EC3_RECORD_VERSION;
    sub->gamma_M3 = 1.25;
    sub->gamma_M4 = 1.0;
    sub->gamma_M5 = 1.0;
    sub->gamma_M6_ser = 1.0;
    sub->gamma_M7 = 1.1;
    sub->gamma_M3_ser = 1.1;
    sub->shear_lag_note = 3;
    sub->eta = 1.2;
    sub->gamma_Mf_low_tolerant = 1.0;
    sub->gamma_Mf_low_safe_life = 1.15;
    sub->gamma_Mf_high_tolerant = 1.15;
    sub->gamma_Mf_high_safe_life = 1.35;
    sub->gamma_M_ser = 1.0;
    return sub;
}

NAD_EC3_8_BLOCK* Init_NAD_EC3_8_Block_Germany(NAD_EC3_8_BLOCK* sub) {
    // The German annex keeps the recommended connection factors.
    return Init_NAD_EC3_8_Block(sub);
}

void Init_NAD_EC3_Block(NAD_EC3_BLOCK* block) {
    if (!block) return;
    block->base_type = 0;
    Init_NAD_EC3_1_Block(&block->ec3_1);
    Init_NAD_EC3_8_Block(&block->ec3_8);
}

void Init_NAD_EC3_Block_Germany(NAD_EC3_BLOCK* block) {
    if (!block) return;
    block->base_type = 1;
    Init_NAD_EC3_1_Block_Germany(&block->ec3_1);
    Init_NAD_EC3_8_Block_Germany(&block->ec3_8);
}

// The heading line is the keyword Read_NAD_EC3_Block searches for, so both texts must change
// together. The version written is the current one, not s->version, because the complete current
// layout is written wherever the values came from. Order and number of values must match
// Read_NAD_EC3_1_Block.
void Write_NAD_EC3_1_Block(FILE* file, const NAD_EC3_1_BLOCK* s) {
    if (!file || !s) return;
    std::fprintf(file, " EC3-1 Parameter\n");
    std::fprintf(file, " %d", NAD_EC3_RECORD_VERSION);
    std::fprintf(file, " %lf %lf %lf %lf %lf %lf", s->gamma_M0, s->gamma_M1, s->gamma_M2, s->gamma_M0_acc,
                 s->gamma_M1_acc, s->gamma_M2_acc);
    std::fprintf(file, " %d %lf\n", s->f_general_case, s->gamma_M_fi);
    std::fprintf(file, " %lf %lf %d %lf %d %lf\n", s->lambda_LT_0, s->beta, s->f_given, s->f, s->kc_from_table, s->k_c);
}

void Write_NAD_EC3_8_Block(FILE* file, const NAD_EC3_8_BLOCK* s) {
    if (!file || !s) return;
    std::fprintf(file, " EC3-8 Parameter\n");
    std::fprintf(file, " %d", NAD_EC3_RECORD_VERSION);
    std::fprintf(file, " %lf %lf %lf %lf %lf %lf\n", s->gamma_M3, s->gamma_M4, s->gamma_M5, s->gamma_M6_ser,
                 s->gamma_M7, s->gamma_M3_ser);
    std::fprintf(file, " %d %lf\n", s->shear_lag_note, s->eta);
    std::fprintf(file, " %lf %lf %lf %lf\n", s->gamma_Mf_low_tolerant, s->gamma_Mf_low_safe_life,
                 s->gamma_Mf_high_tolerant, s->gamma_Mf_high_safe_life);
    std::fprintf(file, " %lf\n", s->gamma_M_ser);
}

// The EC3-1 record goes first because the reader looks for the two headings in that order.
// base_type is not part of this text; for the current format Read_NAD_EC3_Block leaves it at 0.
void Write_NAD_EC3_Block(FILE* file, const NAD_EC3_BLOCK* block) {
    if (!file || !block) return;
    Write_NAD_EC3_1_Block(file, &block->ec3_1);
    Write_NAD_EC3_8_Block(file, &block->ec3_8);
}

// Returns 0 for success and 1 for failure or a null argument. The layout only grew at its end, so
// each test on v adds the values that came with a later version, and a new value needs a higher
// version and a place after the existing ones. Leaving the loop by break skips the remaining
// groups and goes straight to the report.
int Read_NAD_EC3_1_Block(FILE* file, NAD_EC3_1_BLOCK* s) {
    if (!file || !s) return 1;
    Set_EC3_1_Recommended(s);
    s->version = 0;
    bool ok = false;
    int v = 0;
    do {
        if (Scan_Checked(file, "%d", &v) != 1) break;
        s->version = v;
        if (Scan_Checked(file, "%lf %lf %lf", &s->gamma_M0, &s->gamma_M1, &s->gamma_M2) != 3) break;
        // A version 0 record holds only gamma_M0, gamma_M1 and gamma_M2; the accidental factors
        // then stay at the recommended 1.0, 1.0 and 1.25.
        if (v > 0 && Scan_Checked(file, "%lf %lf %lf", &s->gamma_M0_acc, &s->gamma_M1_acc, &s->gamma_M2_acc) != 3)
            break;
        if (v > 1 && Scan_Checked(file, "%d", &s->f_general_case) != 1) break;
        if (v > 2 && Scan_Checked(file, "%lf", &s->gamma_M_fi) != 1) break;
        // The buckling settings came last into the record: a scan that stops early keeps what
        // it read; only the end of the file is a failure.
        if (v > 3 && Scan_Checked(file, "%lf %lf %d %lf %d %lf", &s->lambda_LT_0, &s->beta, &s->f_given, &s->f,
                                  &s->kc_from_table, &s->k_c) == EOF)
            break;
        ok = true;
    } while (false);
    if (nad_verbose) {
        if (ok) std::printf(" EC3_1: version=%2d  (ok)\n", s->version);
        else std::printf(" EC3_1:              (failed)\n");
    }
    return ok ? 0 : 1;
}

// Same growing layout as the EC3-1 record, but version and first six factors are scanned together.
// The version goes into a local and reaches the block only at the end, so a record that breaks off
// leaves version 0, which Compare_NAD_EC3_8_Blocks takes as matching any other.
int Read_NAD_EC3_8_Block(FILE* file, NAD_EC3_8_BLOCK* s) {
    if (!file || !s) return 1;
    Init_NAD_EC3_8_Block(s);
    s->version = 0;
    bool ok = false;
    int v = 0;
    do {
        if (Scan_Checked(file, "%d %lf %lf %lf %lf %lf %lf", &v, &s->gamma_M3, &s->gamma_M4, &s->gamma_M5,
                         &s->gamma_M6_ser, &s->gamma_M7, &s->gamma_M3_ser) != 7)
            break;
        if (v > 1 && Scan_Checked(file, "%d %lf", &s->shear_lag_note, &s->eta) != 2) break;
        if (v > 2 && Scan_Checked(file, "%lf %lf %lf %lf", &s->gamma_Mf_low_tolerant, &s->gamma_Mf_low_safe_life,
                                  &s->gamma_Mf_high_tolerant, &s->gamma_Mf_high_safe_life) != 4)
            break;
        if (v > 3 && Scan_Checked(file, "%lf", &s->gamma_M_ser) != 1) break;
        s->version = v;  // only a complete record counts
        ok = true;
    } while (false);
    if (nad_verbose) {
        if (ok) std::printf(" EC3_8: version=%2d  (ok)\n", s->version);
        else std::printf(" EC3_8:              (failed)\n");
    }
    return ok ? 0 : 1;
}

// Returns 0 on success, 1 when a record cannot be read, -1 for a null argument or an unreadable
// base type or oldest-form factors, otherwise the search result of the heading that was not found.
int Read_NAD_EC3_Block(FILE* file, NAD_EC3_BLOCK* block, int current_format) {
    if (!file || !block) return -1;
    block->base_type = 0;
    Init_NAD_EC3_1_Block(&block->ec3_1);
    Init_NAD_EC3_8_Block(&block->ec3_8);
    // The defaults above carry the current version; 0 marks both parts as not yet read, so a
    // comparison does not treat them as real settings.
    block->ec3_1.version = 0;
    block->ec3_8.version = 0;

    static const char kStop[] = "#NAD";
    if (!current_format) {
        // In this older layout the heading is followed by the base type, and then by the same two
        // headed records as today, so control falls through to the common code below.
        int found = Find_NAD_Keyword(file, " EC3 Parameter", kStop, nullptr);
        if (found == 1) {
            if (Scan_Checked(file, "%d", &block->base_type) != 1) return -1;
        } else {
            found = Find_NAD_Keyword(file, " EC3-8 Parameter", kStop, nullptr);
            if (found != 1) return found;
            // Oldest form: base type, the EC3-1 record, then the six connection factors
            // without a version of their own.
            if (Scan_Checked(file, "%d", &block->base_type) != 1) return -1;
            Read_NAD_EC3_1_Block(file, &block->ec3_1);
            NAD_EC3_8_BLOCK* s = &block->ec3_8;
            // No version is set in this form, so ec3_8 keeps version 0 although its six factors
            // come from the file.
            if (Scan_Checked(file, "%lf %lf %lf %lf %lf %lf", &s->gamma_M3, &s->gamma_M4, &s->gamma_M5,
                             &s->gamma_M6_ser, &s->gamma_M7, &s->gamma_M3_ser) != 6)
                return -1;
            return 0;
        }
    }

    // EC3-1 must succeed before EC3-8 is searched for; if it fails, the connection factors stay at
    // their defaults with version 0.
    int found = Find_NAD_Keyword(file, " EC3-1 Parameter", kStop, nullptr);
    if (found != 1) return found;
    if (Read_NAD_EC3_1_Block(file, &block->ec3_1) != 0) return 1;
    found = Find_NAD_Keyword(file, " EC3-8 Parameter", kStop, nullptr);
    if (found == 1) return Read_NAD_EC3_8_Block(file, &block->ec3_8);
    return found;
}

// Changes only the marker; the parameter values stay as they are and are not reset to those of the
// annex.
void Set_NAD_EC3_Base_Type(NAD_EC3_BLOCK* block, int base_type) {
    if (block) block->base_type = base_type;
}

// Returns 0 for equal and 1 for different, and a null pointer counts as different even when both
// are null. Fields that a version 2 record lacks take part with their defaults, such as gamma_M_fi
// = 1.0.
int Compare_NAD_EC3_1_Blocks(const NAD_EC3_1_BLOCK* a, const NAD_EC3_1_BLOCK* b) {
    if (!a || !b) return 1;
    // Records of version 1 or older carry too little to tell two sets apart.
    if (a->version <= 1 || b->version <= 1) return 0;
    if (Differs(a->gamma_M0, b->gamma_M0) || Differs(a->gamma_M1, b->gamma_M1) || Differs(a->gamma_M2, b->gamma_M2) ||
        Differs(a->gamma_M0_acc, b->gamma_M0_acc) || Differs(a->gamma_M1_acc, b->gamma_M1_acc) ||
        Differs(a->gamma_M2_acc, b->gamma_M2_acc) || Differs(a->gamma_M_fi, b->gamma_M_fi) ||
        Differs(a->lambda_LT_0, b->lambda_LT_0) || Differs(a->beta, b->beta) || Differs(a->f, b->f) ||
        Differs(a->k_c, b->k_c))
        return 1;
    if (a->f_general_case != b->f_general_case || a->f_given != b->f_given || a->kc_from_table != b->kc_from_table)
        return 1;
    return 0;
}

int Compare_NAD_EC3_8_Blocks(const NAD_EC3_8_BLOCK* a, const NAD_EC3_8_BLOCK* b) {
    if (!a || !b) return 1;
    // The limit is lower than for EC3-1: a version 1 record already holds the six connection
    // factors and is compared.
    if (a->version <= 0 || b->version <= 0) return 0;
    if (Differs(a->gamma_M3, b->gamma_M3) || Differs(a->gamma_M4, b->gamma_M4) || Differs(a->gamma_M5, b->gamma_M5) ||
        Differs(a->gamma_M6_ser, b->gamma_M6_ser) || Differs(a->gamma_M7, b->gamma_M7) ||
        Differs(a->gamma_M3_ser, b->gamma_M3_ser) || Differs(a->eta, b->eta) ||
        Differs(a->gamma_Mf_low_tolerant, b->gamma_Mf_low_tolerant) ||
        Differs(a->gamma_Mf_low_safe_life, b->gamma_Mf_low_safe_life) ||
        Differs(a->gamma_Mf_high_tolerant, b->gamma_Mf_high_tolerant) ||
        Differs(a->gamma_Mf_high_safe_life, b->gamma_Mf_high_safe_life) || Differs(a->gamma_M_ser, b->gamma_M_ser))
        return 1;
    return a->shear_lag_note != b->shear_lag_note ? 1 : 0;
}

// The base type is tested on its own, so two sets of different base type differ even where old
// record versions make the EC3-1 parts count as equal.
int Compare_NAD_EC3_Blocks(const NAD_EC3_BLOCK* a, const NAD_EC3_BLOCK* b) {
    if (!a || !b) return 1;
    if (Compare_NAD_EC3_1_Blocks(&a->ec3_1, &b->ec3_1)) return 1;
    if (a->base_type != b->base_type) return 1;
    return Compare_NAD_EC3_8_Blocks(&a->ec3_8, &b->ec3_8);
}

// Takes over the parameters but keeps the version of dst, which therefore still decides how later
// comparisons treat it: a dst of version 0 goes on matching any set after the copy.
void Copy_NAD_EC3_1_Block(NAD_EC3_1_BLOCK* dst, const NAD_EC3_1_BLOCK* src) {
    if (!dst || !src || dst == src) return;
    const int version = dst->version;
    *dst = *src;
    dst->version = version;
}

void Copy_NAD_EC3_8_Block(NAD_EC3_8_BLOCK* dst, const NAD_EC3_8_BLOCK* src) {
    if (!dst || !src || dst == src) return;
    const int version = dst->version;
    *dst = *src;
    dst->version = version;
}

// base_type is not copied. When the two differ in it, Compare_NAD_EC3_Blocks can still report a
// difference after the copy, unless the caller also uses Set_NAD_EC3_Base_Type.
void Copy_NAD_EC3_Block(NAD_EC3_BLOCK* dst, const NAD_EC3_BLOCK* src) {
    if (!dst || !src) return;
    Copy_NAD_EC3_1_Block(&dst->ec3_1, &src->ec3_1);
    Copy_NAD_EC3_8_Block(&dst->ec3_8, &src->ec3_8);
}

int Check_NAD_EC3_Block() { return 0; }
int Check_NAD_EC3_1_Block() { return 0; }
int Check_NAD_EC3_8_Block() { return 0; }
