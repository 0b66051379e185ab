// Aluminium block of a national-annex parameter set: defaults, record text, reader of every
// record version, compare and copy.
#include "nad/nad_ec9.h"
#include "base/checked_scan.h"

#include <cmath>

// Keeps the aluminium safety factors and the constant C of a parameter set, and moves them to and
// from a text record whose layout grew with its version. The reader starts from the defaults, so
// values an older record lacks keep them, while the writer puts out the current layout. The
// block's version tells which record was read; comparing and copying leave it aside.
NAD_EC9_BLOCK* Init_NAD_EC9_Block(NAD_EC9_BLOCK* b) {
    if (!b) return nullptr;
    b->base_type = 0;
    b->version = NAD_EC9_RECORD_VERSION;
    b->gamma_M_section = 1.1;
    b->gamma_M_instability = 1.1;
    b->gamma_M_tension = 1.25;
    b->gamma_Mp = 1.25;
    b->gamma_Mw = 1.25;
    b->gamma_Ms_ser = 1.1;
    b->gamma_Ms_ult = 1.25;
    b->gamma_Ma = 3.0;
    b->gamma_Mp_ser = 1.0;
    b->constant_C = 1.2;
    return b;
}

NAD_EC9_BLOCK* Init_NAD_EC9_Block_Germany(NAD_EC9_BLOCK* b) {
    if (!Init_NAD_EC9_Block(b)) return nullptr;
    b->base_type = 1;  // DIN EN 1999-1-1/NA keeps the recommended factors
    return b;
}

void Set_NAD_EC9_Base_Type(NAD_EC9_BLOCK* b, int base_type) {
    if (b) b->base_type = base_type;
}

// Writes the constant version, not the block's own, because the layout below is the full one. A
// block read from a version 2 record therefore goes out as version 4, with its default constant C
// included.
void Write_NAD_EC9_Block(FILE* file, const NAD_EC9_BLOCK* b) {
    if (!file || !b) return;
    if (std::fprintf(file, " %d\n", NAD_EC9_RECORD_VERSION) < 0) return;
    if (std::fprintf(file, " %d\n", b->base_type) < 0) return;
    if (std::fprintf(file, " %lf %lf %lf %lf %lf %lf %lf %lf %lf\n", b->gamma_M_section, b->gamma_M_instability,
                     b->gamma_M_tension, b->gamma_Mp, b->gamma_Mw, b->gamma_Ms_ser, b->gamma_Ms_ult, b->gamma_Ma,
                     b->gamma_Mp_ser) < 0)
        return;
    std::fprintf(file, " %lf\n", b->constant_C);
}

// The result is a count of values, not a success flag: a complete version 1 record gives 1,
// version 2 gives 5, versions 3 and 4 give 1.
int Read_NAD_EC9_Block(FILE* file, NAD_EC9_BLOCK* b) {
    if (!file || !b) return 0;
    Init_NAD_EC9_Block(b);
    int v = 0;
    int r = Scan_Checked(file, "%d %d", &v, &b->base_type);
    if (r != 2) return r;
    b->version = v;
    if (v <= 0) return r;
    if (v < 4) {
        // Older records carry one factor for cross-sections and instability.
        r = Scan_Checked(file, "%lf %lf", &b->gamma_M_section, &b->gamma_M_tension);
        if (r != 2) return r;
        // For a version 3 record with 1.1 and 1.25, section and instability both become 1.1 and
        // tension 1.25.
        b->gamma_M_instability = b->gamma_M_section;
    } else {
        r = Scan_Checked(file, "%lf %lf %lf", &b->gamma_M_section, &b->gamma_M_instability, &b->gamma_M_tension);
        if (r != 3) return r;
    }
    r = Scan_Checked(file, "%lf", &b->gamma_Mp);
    // A version 1 record ends here; the weld, slip, bonded and pin serviceability factors keep
    // their defaults.
    if (r != 1 || v == 1) return r;
    r = Scan_Checked(file, "%lf %lf %lf %lf %lf", &b->gamma_Mw, &b->gamma_Ms_ser, &b->gamma_Ms_ult, &b->gamma_Ma,
                     &b->gamma_Mp_ser);
    // A version 2 record ends here, leaving constant C at 1.2.
    if (r != 5 || v == 2) return r;
    return Scan_Checked(file, "%lf", &b->constant_C);
}

// The version is not compared, so blocks from records of different age are equal when their values
// agree.
int Equal_NAD_EC9_Blocks(const NAD_EC9_BLOCK* a, const NAD_EC9_BLOCK* b) {
    if (!a || !b) return 0;
    if (a->base_type != b->base_type) return 0;
    const double pairs[][2] = {
        {a->gamma_M_section, b->gamma_M_section},
        {a->gamma_M_instability, b->gamma_M_instability},
        {a->gamma_M_tension, b->gamma_M_tension},
        {a->gamma_Mp, b->gamma_Mp},
        {a->gamma_Mw, b->gamma_Mw},
        {a->gamma_Ms_ser, b->gamma_Ms_ser},
        {a->gamma_Ms_ult, b->gamma_Ms_ult},
        {a->gamma_Ma, b->gamma_Ma},
        {a->gamma_Mp_ser, b->gamma_Mp_ser},
        {a->constant_C, b->constant_C},
    };
    for (const auto& p : pairs)
        if (std::fabs(p[0] - p[1]) > 0.0001) return 0;
    return 1;
}

void Copy_NAD_EC9_Block(NAD_EC9_BLOCK* dst, const NAD_EC9_BLOCK* src) {
    if (!dst || !src || dst == src) return;
    // Saved around the whole-struct assignment, so a field added later is copied without a change
    // here. The destination must already hold a valid version.
    const int version = dst->version;
    *dst = *src;
    dst->version = version;
}
