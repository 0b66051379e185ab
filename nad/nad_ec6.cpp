// Masonry block of a national-annex parameter set: defaults, record text, compare, copy and
// print.
#include "nad/nad_ec6.h"

#include <cmath>

#include "base/checked_scan.h"
#include "base/textbytes.h"
#include "nad/nad.h"
#include "nad/nad_print.h"
#include "nad/nad_profiles.h"
#include "nad/nad_standards.h"
#include "platform/vemogrft/vemogrft.h"

// Keeps the masonry safety factors of a parameter set as a plain block and carries them through
// defaults, a text record, comparison, copying and a printed table. The record holds version, base
// type, then the persistent, accidental, seismic and serviceability factors; writer and reader
// depend on this same order. Most functions work on the block passed in, whereas the print takes
// the active set's block from Get_NAD_EC6_Block().
NAD_EC6_BLOCK* Init_NAD_EC6_Block(NAD_EC6_BLOCK* b) {
    if (!b) return nullptr;
    b->base_type = 0;
    b->gamma_M_persistent = 1.5;
    b->gamma_M_accidental = 1.5;
    b->gamma_M_seismic = 1.5;
    b->gamma_M_ser = 1.0;  // 2.4.4: gamma_M = 1.0 in the serviceability limit state
    return b;
}

NAD_EC6_BLOCK* Init_NAD_EC6_Block_Germany(NAD_EC6_BLOCK* b) {
    if (!b) return nullptr;
    b->base_type = 1;
    b->gamma_M_persistent = 1.5;
    b->gamma_M_accidental = 1.3;
    b->gamma_M_seismic = 1.2;
    b->gamma_M_ser = 1.0;
    return b;
}

void Set_NAD_EC6_Base_Type(NAD_EC6_BLOCK* b, int base_type) {
    if (b) b->base_type = base_type;
}

// Returns no result; Write_NAD_File detects a failed write afterwards through ferror on the same
// file.
void Write_NAD_EC6_Block(FILE* f, const NAD_EC6_BLOCK* b) {
    if (!f || !b) return;
    if (std::fprintf(f, " %d\n", NAD_EC6_RECORD_VERSION) < 0 || std::fprintf(f, " %d\n", b->base_type) < 0 ||
        std::fprintf(f, " %lf", b->gamma_M_persistent) < 0 || std::fprintf(f, " %lf", b->gamma_M_accidental) < 0 ||
        std::fprintf(f, " %lf", b->gamma_M_seismic) < 0)
        return;
    std::fprintf(f, " %lf\n", b->gamma_M_ser);
}

void Read_NAD_EC6_Block(FILE* f, NAD_EC6_BLOCK* b) {
    if (!f || !b) return;
    b->base_type = 0;
    b->gamma_M_persistent = 0;
    b->gamma_M_accidental = 0;
    b->gamma_M_seismic = 0;
    b->gamma_M_ser = 0;
    int version = 0;
    // The version is tested last, so the base type is taken over even from a record with version
    // 0. Every positive version is read with the same layout.
    if (Scan_Checked(f, "%d", &version) != 1 || Scan_Checked(f, "%d", &b->base_type) != 1 || version <= 0) return;
    // Must stay in the order in which Write_NAD_EC6_Block prints the factors, because the record
    // carries no names.
    double* factors[] = {&b->gamma_M_persistent, &b->gamma_M_accidental, &b->gamma_M_seismic, &b->gamma_M_ser};
    for (double* x : factors)
        if (Scan_Checked(f, "%lf", x) != 1) return;
}

int Equal_NAD_EC6_Blocks(const NAD_EC6_BLOCK* a, const NAD_EC6_BLOCK* b) {
    if (!a || !b || a->base_type != b->base_type) return 0;
    const double pairs[][2] = {{a->gamma_M_persistent, b->gamma_M_persistent},
                               {a->gamma_M_accidental, b->gamma_M_accidental},
                               {a->gamma_M_seismic, b->gamma_M_seismic},
                               {a->gamma_M_ser, b->gamma_M_ser}};
    // The tolerance absorbs the rounding to six decimals in the record: 1.5 and 1.50005 count as
    // equal, 1.5 and 1.501 do not.
    for (const auto& p : pairs)
        if (std::fabs(p[0] - p[1]) > 0.0001) return 0;
    return 1;
}

void Copy_NAD_EC6_Block(NAD_EC6_BLOCK* dst, const NAD_EC6_BLOCK* src) {
    if (dst && src && dst != src) *dst = *src;
}

int Print_NAD_EC6_Section(FILE* file) {
    const NAD_EC6_BLOCK* b = file ? Get_NAD_EC6_Block() : nullptr;
    if (!file || !b) return 0;
    // Rule positions of the masonry slot: 0 the factors at all, 1 the accidental and seismic
    // rows. Without rule words only two other programs of the family show the second.
    Read_Application_Profiles();
    // These defaults hold unless the rule filter is in use: factors shown, accidental and seismic
    // rows hidden.
    int shown[2] = {1, 0};
    if (Use_NAD_Rule_Filter() == 1) {
        shown[0] = Is_NAD_Rule_Shown(6, 0);
        shown[1] = Is_NAD_Rule_Shown(6, 1);
    }
    OLI_setFlags(file, 896);
    Print_NAD_Parameter_Heading(file);
    std::fprintf(file, "#SHOWTABLE\n0 0 1\n");
    std::fprintf(file, " %s\n", Get_Standard_Designation(22, 0, 0));
    std::fprintf(file, "0 0 -1 -1\n");
    std::fprintf(file, "#END_OF_TEXT\n");
    OLI_setYPositionCM(file, 1, -0.5f);
    OLI_setMarginsCM(file, 1, 0.0f, 0.0f);
    std::fprintf(file, "#SHOWTABLE\n0 0 0\n");
    std::fprintf(file, "1 0 -1 -1 2\n 12 42\n");
    std::fprintf(file, " Kapitel      Wert                          Bedeutung\n");
    // The second flag counts only inside this branch; with the first one off, just the column
    // heading is printed.
    if (shown[0]) {
        std::fprintf(file, " 2.4.3                                      Teilsicherheitsbeiwerte für Mauerwerk\n"_cp);
        std::fprintf(file,
                     "                                            im Grenzzustand der Tragfähigkeit für die\n"_cp);
        // Left-justified in five characters, 1.5 prints as "1.50" plus a blank, which keeps the
        // text to its right aligned.
        std::fprintf(
            file,
            "              γ╬\\M╬r = %-5.2lf                    - ständige und vorübergehende Bemessungssituation\n"_cp,
            b->gamma_M_persistent);
        if (shown[1]) {
            std::fprintf(
                file, "              γ╬\\M╬r = %-5.2lf                    - außergewöhnliche Bemessungssituation\n"_cp,
                b->gamma_M_accidental);
            std::fprintf(file, "              γ╬\\M╬r = %-5.2lf                    - Erdbeben-Bemessungssituation\n"_cp,
                         b->gamma_M_seismic);
        }
        std::fprintf(
            file, " 2.4.4        γ╬\\M╬r = %-5.2lf                    im Grenzzustand der Gebrauchstauglichkeit\n"_cp,
            b->gamma_M_ser);
    }
    // Written whatever the flags say, since it closes the table opened above.
    return std::fprintf(file, "#END_OF_TEXT\n");
}
