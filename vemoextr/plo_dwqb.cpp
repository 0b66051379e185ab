// Plastic limit state of the current thin-walled section: its PLO mask, the shear
// utilisation of its wall lines from the partial internal forces, line results and the
// entries of the member check's check-data framework.
#include <cstring>
#include <new>
#include <vector>

#include "vemoextr/dwqb_hooks.h"
#include "vemoextr/dwqb_tsv_lines.h"
#include "vemoextr/dwqb_values.h"
#include "vemoextr/plo.h"
#include "vemoextr/profil_catalogue.h"
#include "vemoextr/tsg.h"

namespace {

// Reduces the line force list to number and utilisation, the two values that Reduce_PLO_Mask_Laws
// and Calc_PLO_Querschnitt_Mask take. A missing list gives an empty vector instead of an error, so
// Calc_PLO_Querschnitt with null lines evaluates with a count of 0. The vector may throw
// std::bad_alloc; the callers in this file catch it and turn it into their failure value.
std::vector<PLO_LINE_SHEAR> Shear_of(const TSG_LINE_FORCES* lines) {
    std::vector<PLO_LINE_SHEAR> out;
    if (lines == nullptr || lines->entries == nullptr) return out;
    out.reserve(static_cast<std::size_t>(lines->count));
    for (int i = 0; i < lines->count; ++i) out.push_back({lines->entries[i].line, lines->entries[i].utilisation});
    return out;
}

// What the line provider of one calculation works on.
struct Line_Context {
    // Borrowed from Calculation_Resources, which frees the list itself; here it only tells the
    // provider which wall lines to evaluate.
    const DWQB_TSG_LINES* list = nullptr;
    double f_y = 0.0;
    TSG_LINE_FORCES* forces = nullptr;  // owned, freed by the calculation
    std::vector<PLO_LINE_SHEAR> shear;
};

// Callback behind PLO_SECTION::line_shear. The limit state hands over the forces turned into
// section axes, and the partial forces of the wall lines follow from these. The full line forces
// stay in the context because Calc_DWQB_PLO copies them into the line results afterwards.
int Provide_Line_Shear(const MEMBER_FORCES* turned, void* user, const PLO_LINE_SHEAR** lines, int* count) {
    auto* c = static_cast<Line_Context*>(user);
    if (!Calc_TSG_Line_Forces(turned, c->list, c->f_y, &c->forces, 0, 0)) return 0;
    try {
        // Kept in the context, not in a local vector, because the caller goes on reading through
        // the returned pointer until its calculation ends.
        c->shear = Shear_of(c->forces);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    *lines = c->shear.data();
    *count = static_cast<int>(c->shear.size());
    return 1;
}

// Frees on every exit what one calculation owns; hands the line results back only on success.
struct Calculation_Resources {
    PLO_LINE_RESULTS* line_results = nullptr;
    DWQB_TSG_LINES* list = nullptr;
    Line_Context context;
    // Runs on each return of Calc_DWQB_PLO. What is to outlive the call must be taken out first by
    // nulling its pointer, as is done with line_results on success.
    ~Calculation_Resources() {
        Free_PLO_Line_Results(line_results);
        Free_DWQB_TSG_Lines(list);
        Free_TSG_Line_Forces(context.forces);
    }
};

// The record made ready for n entries: reused when its capacity suffices, else its entry
// list is made anew for exactly n. Null when memory runs out (the record is then freed).
PLO_LINE_RESULTS* Ready_Line_Results(PLO_LINE_RESULTS* rec, int n) {
    if (rec == nullptr) {
        rec = new (std::nothrow) PLO_LINE_RESULTS{nullptr, 0, 0};
        if (rec == nullptr) return nullptr;
    }
    if (rec->capacity < n || rec->entries == nullptr) {
        // At least one entry is allocated, so entries is non-null even for n = 0 and the next call
        // with n = 0 can reuse the record.
        auto* entries = new (std::nothrow) PLO_LINE_RESULT[static_cast<std::size_t>(n > 0 ? n : 1)];
        // The old list is still attached here, so freeing the record releases both together.
        if (entries == nullptr) {
            Free_PLO_Line_Results(rec);
            return nullptr;
        }
        delete[] rec->entries;
        rec->entries = entries;
        rec->capacity = n;
    }
    // The entries still hold old or uninitialised values; count stays 0 until the caller has
    // filled them.
    rec->count = 0;
    return rec;
}

}  // namespace

// Without a line list the mask is returned with no reduction made here. With one, a failed
// reduction returns null, because some laws may then belong to s and others to an earlier factor.
MASK* Get_DWQB_PLO_TSG_Querschnitt(const PLO_MATERIAL* material, const TSG_LINE_FORCES* lines, double s) {
    MASK* mask = material != nullptr ? Get_DWQB_PLO_Mask(material) : nullptr;
    if (material == nullptr || lines == nullptr || mask == nullptr) return mask;
    std::vector<PLO_LINE_SHEAR> shear;
    try {
        shear = Shear_of(lines);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    if (!Reduce_PLO_Mask_Laws(mask, material, shear.data(), static_cast<int>(shear.size()), s)) return nullptr;
    return mask;
}

// Single evaluation for a given s, without the search for the common factor. The line utilisations
// come from the caller's list and are not derived again from the forces.
int Calc_PLO_Querschnitt(const MEMBER_FORCES* forces, const PLO_MATERIAL* material, const ITERATION_OPTIONS* options,
                         double s, int with_warping, const TSG_LINE_FORCES* lines, double u_c, STRAIN_RESULT* out,
                         int mode, int* flags) {
    if (flags != nullptr) *flags = 0;
    MASK* mask = material != nullptr ? Get_DWQB_PLO_Mask(material) : nullptr;
    if (mask == nullptr) return 0;
    std::vector<PLO_LINE_SHEAR> shear;
    try {
        shear = Shear_of(lines);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return Calc_PLO_Querschnitt_Mask(mask, forces, material, options, s, with_warping, shear.data(),
                                     static_cast<int>(shear.size()), u_c, out, mode, flags);
}

int Calc_DWQB_PLO(const MEMBER_FORCES* forces, const PLO_MATERIAL_SET* material, const PLO_OPTIONS* options,
                  PLO_RESULT* result, PLO_LINE_RESULTS** line_results) {
    Calculation_Resources own;
    if (line_results != nullptr) {
        // The caller's record is taken over before the first check, so each failure return below
        // frees it and leaves the caller's pointer null.
        own.line_results = *line_results;
        *line_results = nullptr;
    }
    if (result == nullptr) return 0;
    Clear_PLO_Result(result);
    if (forces == nullptr || material == nullptr) return 0;
    MASK* mask = Get_DWQB_PLO_Mask(&material->material);
    if (mask == nullptr) return 0;
    if (!Make_DWQB_TSG_Lines(&own.list, 0) || own.list == nullptr) return 0;
    Sort_DWQB_TSG_Lines(own.list);

    DWQB_SECTION_VALUES v{};
    Get_DWQB_Section_Values(&v);
    // The fixed line list stays empty (null, 0), since the utilisations come from the callback set
    // below.
    PLO_SECTION section{mask, nullptr, 0, v.I_T, v.I_w, v.alpha, v.y_s, v.z_s, v.y_M, v.z_M};
    own.context.list = own.list;
    own.context.f_y = material->material.f_y;
    section.line_shear = Provide_Line_Shear;
    section.user = &own.context;
    if (!Calc_PLO_Limit_State(&section, forces, material, options, result)) return 0;

    if (line_results != nullptr) {
        const TSG_LINE_FORCES* lf = own.context.forces;
        const int n = own.list->count;
        // Forces and lines are paired by index further down, which requires equal counts.
        if (lf == nullptr || lf->count != n) {
            Clear_PLO_Result(result);
            // The limit state itself was found, but its line results cannot be delivered. The
            // values are cleared again (U = -1.0) and PLO_COMPUTED is set without PLO_VALID, so
            // the print-out leaves out load factors and utilisation.
            result->flags = PLO_COMPUTED;
            return 0;
        }
        PLO_LINE_RESULTS* rec = Ready_Line_Results(own.line_results, n);
        // Must follow directly: Ready_Line_Results has already freed the record when it returns
        // null, and the old pointer would be freed a second time by the destructor.
        own.line_results = rec;
        if (rec == nullptr) {
            Clear_PLO_Result(result);
            result->flags = PLO_COMPUTED;
            return 0;
        }
        for (int i = 0; i < n; ++i) {
            const DWQB_TSG_LINE& e = own.list->entries[i];
            // The line forces are copied by value, so they stay valid after the context's list is
            // freed.
            rec->entries[i] = PLO_LINE_RESULT{e.number, e.kind, lf->entries[i], e.weight};
        }
        rec->count = n;
        *line_results = rec;
        // Ownership has passed to the caller; without this the destructor would free the record
        // just handed out.
        own.line_results = nullptr;
    }
    return 1;
}

const PLO_LINE_RESULT* Find_PLO_Line_Result(const PLO_LINE_RESULTS* results, int line_number) {
    if (results == nullptr || results->entries == nullptr) return nullptr;
    for (int i = 0; i < results->count; ++i)
        if (results->entries[i].number == line_number) return &results->entries[i];
    return nullptr;
}

void Free_PLO_Line_Results(PLO_LINE_RESULTS* results) {
    if (results == nullptr) return;
    delete[] results->entries;
    delete results;
}

// ---- check-data entries ----------------------------------------------------------------------

int Is_PLO_Applicable(const SECTION_SELECTOR* selector, const SECTION_DIMENSIONS* dimensions, const char* name) {
    if (!Is_DWQB_Extended_Path() || selector == nullptr || dimensions == nullptr || name == nullptr) return 0;
    if (selector->section_code == 99) return 1;
    // With a catalogue record the profile class decides and the section code is not looked at; the
    // shape codes below count only without one.
    if (selector->profil_record > 0) {
        // The class lookup gets the name without its first four characters; a shorter name becomes
        // the empty string instead of being read past its end.
        const char* profile = std::strlen(name) >= 4 ? name + 4 : "";
        const int cls = Get_Profile_Class(profile);
        return cls != 11 && cls != 12 ? 1 : 0;
    }
    return selector->section_code != 11 && selector->section_code != 12 ? 1 : 0;
}

int Init_PLO_Check_Data(const PLO_CHECK_INIT* init, const SECTION_SELECTOR* selector, SECTION_DIMENSIONS* dimensions,
                        const char* name) {
    if (!Is_DWQB_Extended_Path() || selector == nullptr || dimensions == nullptr || name == nullptr) return 2;
    float* pm = Get_TSV_Part_Model(selector, dimensions);
    if (pm == nullptr) return 2;
    // Cleared before the applicability test, so a section the method does not apply to keeps no
    // values from an earlier setting.
    for (int i = 0; i < 6; ++i) pm[i] = 0.0f;
    if (!Is_PLO_Applicable(selector, dimensions, name)) return 2;
    const PLO_CHECK_INIT d{0, 0, 0.001, 150.0, 0.001, 1.0};
    const PLO_CHECK_INIT& v = init != nullptr ? *init : d;
    pm[0] = 1.0f;
    pm[1] = 1.0f;
    pm[2] = static_cast<float>(v.tolerance);
    pm[3] = static_cast<float>(v.eps_u);
    pm[4] = static_cast<float>(v.hardening);
    pm[5] = static_cast<float>(v.u_c);
    // Keeps the low 20 bits of the code and adds the marker bit: code 0x300004 becomes 0x1000004.
    // Calc_DWQB_PLO_from_Check_Data later reads this word back as the option flags.
    Set_TSV_Code_Word(selector, dimensions, (v.code & 0xFFFFF) | 0x1000000);
    return 4;
}

int Calc_DWQB_PLO_from_Check_Data(const MEMBER_FORCES* forces, const PLO_MATERIAL_SET* material,
                                  const SECTION_SELECTOR* selector, SECTION_DIMENSIONS* dimensions, const void* unused,
                                  PLO_RESULT* result, PLO_LINE_RESULTS** line_results) {
    (void)unused;
    DWQB_SECTION_VALUES v{};
    Get_DWQB_Section_Values(&v);
    PLO_OPTIONS opt;
    // Passing options switches off the section defaults that null options would give, so angle,
    // reference point and shear centre are filled in here from the same section values.
    opt.angle = v.alpha;
    opt.y_ref = v.y_s;
    opt.z_ref = v.z_s;
    opt.y_M = v.y_M;
    opt.z_M = v.z_M;
    opt.flags = Get_TSV_Code_Word(selector, dimensions);
    const float* pm = Get_TSV_Part_Model(selector, static_cast<const SECTION_DIMENSIONS*>(dimensions));
    // Without a part model the tolerance keeps the 0.001 of PLO_OPTIONS.
    if (pm != nullptr) opt.tolerance = pm[2];
    return Calc_DWQB_PLO(forces, material, &opt, result, line_results);
}
