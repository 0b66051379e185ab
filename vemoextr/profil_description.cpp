/*
 * Keeps the description of a member's cross-section, which is a named profile, a parametrised
 * shape or a user block, and turns it into the key from which an installed builder makes a model.
 * Each member end has ten stored numbers whose meaning depends on the shape; Store and Derive
 * convert them from and to one common form, which lets sizes survive a change of shape. Hooks and
 * builder are file-wide state and must be installed before blocks are counted or models built.
 * Initialise a description before any setter, copy or read, since these release the block it
 * holds.
 */
#include "vemoextr/profil_description.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <string>

#include "base/checked_scan.h"
#include "base/strhelp.h"
#include "vemoextr/profil.h"
#include "vemoextr/profil_catalogue.h"

namespace {

PROFILE_USER_BLOCK_HOOKS g_hooks{};
bool g_have_hooks = false;
PROFILE_SECTION_BUILDER g_builder = nullptr;

// Indexed by shape type. Shapes 1 and 3 map crosswise to codes 4 and 2; kShape in
// Get_Profile_Shape_Type is the inverse table, so the two must change together.
constexpr int kSectionCode[13] = {1, 4, 3, 2, 5, 6, 7, 8, 9, 10, 11, 12, 13};
// Positional, in the order h, b, t_w, t_f, b_o, b_u, b_uo, b_uu, t_o, t_u, as are the lists
// returned by Derive.
constexpr PROFILE_DIMS kDefaultDims = {20, 10, 1, 1, 10, 10, 2, 2, 1, 1};

// Does nothing without a block or hook. Hooks should therefore not be exchanged while descriptions
// hold blocks, or references and releases no longer pair up.
void Add_Ref(XAMO_SECTION_BLOCK* b) {
    if (b && g_have_hooks && g_hooks.add_ref) g_hooks.add_ref(b);
}
void Drop_Ref(XAMO_SECTION_BLOCK* b) {
    if (b && g_have_hooks && g_hooks.release) g_hooks.release(b);
}
int Block_Number(const XAMO_SECTION_BLOCK* b) { return b && g_have_hooks && g_hooks.number ? g_hooks.number(b) : 0; }

void Defaults(PROFILE_DESCRIPTION* d) {
    // Also wipes user_block without releasing it, so this suits only fresh memory or a description
    // whose reference has already been dropped.
    std::memset(d, 0, sizeof *d);
    d->grade = 5;
    d->code = 110;
    d->series = 5;
    d->series_position = 32;
    d->profil_record = 311;
    d->int12 = 7319;
    d->values[0] = 180.0;
    d->values[1] = 1.0;
    std::snprintf(d->name, sizeof d->name, "%s", "IPE300");
}

void Reset(PROFILE_DESCRIPTION* d) {
    // Has to precede Defaults, which clears the pointer. It reads user_block, so the description
    // must have been initialised.
    Drop_Ref(d->user_block);
    Defaults(d);
}

// Common form into the stored layout of a shape.
void Store(int shape, const PROFILE_DIMS& a, double* D) {
    // Slots a shape does not use stay 0. Shapes 0 to 6 fill only slots 0, 1, 5 and 6.
    for (int i = 0; i < 10; ++i) D[i] = 0.0;
    switch (shape) {
        case 7: D[0] = a.t_f, D[1] = a.t_w, D[2] = a.b, D[3] = a.h, D[4] = a.b_uo; break;
        case 8:
            D[0] = a.h, D[1] = a.b_o, D[2] = a.b_u, D[3] = a.t_w, D[4] = a.t_o, D[5] = a.t_u, D[6] = a.b_uo,
            D[7] = a.b_uu;
            break;
        case 9: D[0] = a.h, D[1] = a.b_o, D[2] = a.t_w, D[3] = a.t_o, D[4] = a.t_u, D[5] = a.b_uo, D[6] = a.b_uu; break;
        case 10: D[0] = a.h, D[1] = a.t_w; break;
        case 11: D[0] = a.t_w; break;
        // The flange thicknesses sit the other way round than in shape 8: t_u in slot 4 and t_o in
        // slot 5. Derive relies on the same order.
        case 12: D[0] = a.h, D[1] = a.b_o, D[2] = a.b_u, D[4] = a.t_u, D[5] = a.t_o, D[6] = a.t_w; break;
        default:  // 0..6 and anything above 12
            D[0] = a.h, D[1] = a.b, D[5] = a.t_f, D[6] = a.t_w;
            break;
    }
}

// Stored layout to the common form.
PROFILE_DIMS Derive(int shape, const double* D) {
    // Fields that a layout does not hold are filled in by proportion, so Store followed by Derive
    // need not return the original values. Shape 10 with D = {20, 1} gives h = b = 20, b_u = 8 and
    // b_uo = b_uu = 4.
    switch (shape) {
        case 7: return {D[3], D[2], D[1], D[0], D[2], 2 * D[4], D[4], D[4], D[0], D[0]};
        case 8: return {D[0], D[1], D[3], D[4], D[1], D[2], D[6], D[7], D[4], D[5]};
        case 9: return {D[0], D[1], D[2], D[3], D[1], 2 * D[6], D[5], D[6], D[3], D[4]};
        case 10: return {D[0], D[0], D[1], D[1], D[0], 0.4 * D[0], 0.2 * D[0], 0.2 * D[0], D[1], D[1]};
        case 11: return {10 * D[0], 10 * D[0], D[0], D[0], 10 * D[0], 4 * D[0], 2 * D[0], 2 * D[0], D[0], D[0]};
        case 12: return {D[0], D[1], D[6], D[5], D[1], D[2], 0.2 * D[1], 0.2 * D[1], D[5], D[4]};
        default:
            if (shape < 0 || shape > 12) return kDefaultDims;
            return {D[0], D[1], D[6], D[5], D[1], 0.4 * D[1], 0.2 * D[1], 0.2 * D[1], D[5], D[5]};
    }
}

// Common form of a named profile from its table values.
bool Named_Dims(const PROFILE_DESCRIPTION* d, PROFILE_DIMS* a, int* record) {
    PROFIL_VALUES v{};
    const int r = Get_Profil_Table_Values(d->name, &v, nullptr);
    // The record is handed out even when the lookup fails, so a value of 0 or less can reach the
    // description as its mark for a name not found.
    if (record) *record = r;
    if (r <= 0) {
        *a = kDefaultDims;
        return false;
    }
    const double* T = nullptr;
    double t[4] = {v.values[0], v.values[1], v.values[2], v.values[3]};
    T = t;
    PROFILE_DIMS x{T[0], T[1], T[2], T[3], 0, 0, 0, 0, 0, 0};
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(d->name[0])));
    double web_ref = T[2];
    if (c == 'Z') x.b = (T[1] + T[2]) / 2;
    // The first two table values are height and thickness here, and rotation exchanges them: 20
    // and 1 give h = 20, t_w = 1 upright, but h = 1, t_w = 20 rotated.
    if (c == 'F') {
        x.b = T[2], x.t_w = T[1];
        web_ref = T[1];
        if (d->rotated) x.h = T[1], x.t_w = T[0], web_ref = T[0];
    }
    x.b_o = x.b_u = x.b;
    x.t_o = x.t_u = T[3];
    x.b_uo = x.b_uu = 2 * web_ref;
    *a = x;
    return true;
}

void Interpolate(const PROFILE_DESCRIPTION* d, double x, double* out) {
    // Linear in x from 0 at the start to 1 at the end, without clamping: 30 at the start and 20 at
    // the end give 27.5 at x = 0.25. An untapered description yields its start values for any x.
    for (int i = 0; i < 10; ++i) out[i] = d->tapered ? (1 - x) * d->start[i] + x * d->end[i] : d->start[i];
}

bool Parametrised_Shape(const PROFILE_DESCRIPTION* d) {
    return d->parametrised && d->shape_type >= 0 && d->shape_type <= 12;
}

}  // namespace

void Set_Profile_User_Block_Hooks(const PROFILE_USER_BLOCK_HOOKS* hooks) {
    g_have_hooks = hooks != nullptr;
    // Copied by value, so the caller's structure need not stay alive. Null removes the hooks and
    // thereby switches reference counting off.
    g_hooks = hooks ? *hooks : PROFILE_USER_BLOCK_HOOKS{};
}

void Set_Profile_Section_Builder(PROFILE_SECTION_BUILDER builder) { g_builder = builder; }

int Init_Profile_Description(PROFILE_DESCRIPTION* d) {
    if (!d) return 0;
    Defaults(d);
    return 1;
}

int Set_Profile_Description_Named(PROFILE_DESCRIPTION* d, int grade, int code, const char* name) {
    if (!d) return 0;
    // Overwrites the stored name, so the argument must not point into this description. With a
    // null name the default name stays and the dimensions remain zero until the description is
    // completed.
    Reset(d);
    d->grade = grade;
    d->code = code;
    if (name) {
        std::snprintf(d->name, sizeof d->name, "%.35s", name);
        Complete_Profile_Description(d);
    }
    return 1;
}

int Set_Profile_Description_Parametric(PROFILE_DESCRIPTION* d, int grade, int code, int shape_type, int tapered,
                                       const PROFILE_DIMS* start, const PROFILE_DIMS* end) {
    if (!d) return 0;
    Reset(d);
    d->parametrised = 1;
    d->shape_type = shape_type;
    d->grade = grade;
    d->code = code;
    d->tapered = tapered ? 1 : 0;
    // Needs shape_type and tapered already set, because they select the layout and decide whether
    // the end dimensions count. If either pointer is null, both ends stay zero.
    if (start && end) Set_Profile_Description_Dims(d, start, end);
    return 1;
}

int Set_Profile_Description_User(PROFILE_DESCRIPTION* d, int grade, int code, XAMO_SECTION_BLOCK* block) {
    if (!d) return 0;
    Reset(d);
    d->shape_type = SHAPE_USER;
    d->grade = grade;
    d->code = code;
    d->user_block = block;
    // The description takes a reference of its own, returned by Release_Profile_Description or
    // when a later setter, copy or read replaces it.
    Add_Ref(block);
    return 1;
}

void Set_Profile_Description_Dims(PROFILE_DESCRIPTION* d, const PROFILE_DIMS* start, const PROFILE_DIMS* end) {
    if (!d || !start) return;
    Store(d->shape_type, *start, d->start);
    // A tube or an untapered shape ignores the end dimensions and gets a copy of the start, so
    // both ends agree.
    if (d->tapered && end && d->shape_type != SHAPE_TUBE) Store(d->shape_type, *end, d->end);
    else std::memcpy(d->end, d->start, sizeof d->end);
}

void Get_Profile_Description_Dims(const PROFILE_DESCRIPTION* d, PROFILE_DIMS* start, PROFILE_DIMS* end) {
    if (!d) return;
    const PROFILE_DIMS s = Derive(d->shape_type, d->start);
    if (start) *start = s;
    if (end) *end = d->tapered ? Derive(d->shape_type, d->end) : s;
}

int Complete_Profile_Description(PROFILE_DESCRIPTION* d) {
    if (!d) return 0;
    PROFILE_DIMS a = kDefaultDims, a_end = kDefaultDims;
    int record = 0;
    // Looked up for parametrised shapes too, since the record is refreshed in either case; their
    // dimensions then replace the table values.
    const bool named_found = Named_Dims(d, &a, &record);
    d->profil_record = record;
    if (Parametrised_Shape(d)) {
        a = Derive(d->shape_type, d->start);
        a_end = Derive(d->shape_type, d->end);
        // The round trip through the common form keeps the sizes and clears slots that the shape
        // does not use.
        Store(d->shape_type, a, d->start);
        if (d->tapered && d->shape_type != SHAPE_TUBE) Store(d->shape_type, a_end, d->end);
    } else {
        if (d->parametrised || d->shape_type == SHAPE_USER || d->shape_type > 12 || !named_found) a = kDefaultDims;
        for (int i = 0; i < 10; ++i) d->start[i] = 0.0;
        d->start[0] = a.h, d->start[1] = a.b, d->start[5] = a.t_f, d->start[6] = a.t_w;
    }
    if (!(d->parametrised && d->tapered) || d->shape_type == SHAPE_TUBE) std::memcpy(d->end, d->start, sizeof d->end);
    return 1;
}

int Update_Profile_Description(PROFILE_DESCRIPTION* d) {
    if (!d) return 0;
    // Only named profiles depend on the table; parametrised and user sections keep their stored
    // numbers.
    if (d->parametrised || d->shape_type == SHAPE_USER) return 1;
    return Complete_Profile_Description(d);
}

int Get_Profile_Section_Key(const PROFILE_DESCRIPTION* d, double x, SECTION_SELECTOR* header, SECTION_DIMENSIONS* dims,
                            char* name_text) {
    if (!d || !header || !dims || !name_text) return 0;
    double D[10];
    Interpolate(d, x, D);
    header->grade = d->grade;
    header->profil_record = 0;
    header->section_code = SECTION_CODE_UNSET;
    header->shape_kind = 0;
    if (d->shape_type == SHAPE_USER) {
        const int n = Block_Number(d->user_block);
        // A block without a positive number cannot be addressed by a key. Number 42 becomes
        // "#Q000042" after four blanks.
        if (n < 1) return 0;
        std::snprintf(name_text, SECTION_KEY_NAME_SIZE, "    #Q%06d", n);
        header->section_code = SECTION_CODE_USER;
        return 1;
    }
    if (d->parametrised) {
        const int s = d->shape_type;
        if (s < 0 || s > 12) return 0;
        // Only parametrised shapes fill the dimensions; the named and user forms leave the
        // caller's values as they were.
        float* k = dims->d;
        for (int i = 0; i < 8; ++i) k[i] = 0.0f;
        auto f = [](double v) { return static_cast<float>(v); };
        switch (s) {
            case 6: k[0] = f(D[0]), k[2] = f(D[5]); break;
            // Shapes 7 to 9 share one layout: width, thickness and two overhangs of one flange,
            // width and thickness of the other, twice the web thickness, then the height. A web of
            // 0.8 is passed as 1.6.
            case 7:
                k[0] = f(D[2]), k[1] = f(D[0]), k[2] = f(D[4]), k[3] = 0, k[4] = f(D[2]), k[5] = f(D[0]),
                k[6] = f(2 * D[1]), k[7] = f(D[3]);
                break;
            case 8:
                k[0] = f(D[2]), k[1] = f(D[5]), k[2] = f(D[6]), k[3] = f(D[7]), k[4] = f(D[1]), k[5] = f(D[4]),
                k[6] = f(2 * D[3]), k[7] = f(D[0]);
                break;
            case 9:
                k[0] = f(D[1]), k[1] = f(D[4]), k[2] = f(D[5]), k[3] = f(D[6]), k[4] = f(D[1]), k[5] = f(D[3]),
                k[6] = f(2 * D[2]), k[7] = f(D[0]);
                break;
            case 10: k[0] = f(D[0]), k[1] = f(D[1]); break;
            case 11: k[0] = f(D[0]), k[1] = 0; break;
            case 12:
                k[0] = f(D[0]), k[1] = f(D[5]), k[2] = f(D[4]), k[3] = f(D[6]), k[4] = f(D[1]), k[5] = f(D[2]);
                break;
            // The web thickness precedes the flange thickness here, the reverse of the stored
            // order: slots 0, 1, 5, 6 holding 30, 15, 1.07, 0.71 become 30, 15, 0.71, 1.07.
            default: k[0] = f(D[0]), k[1] = f(D[1]), k[2] = f(D[6]), k[3] = f(D[5]); break;
        }
        header->section_code = kSectionCode[s];
        std::snprintf(name_text, SECTION_KEY_NAME_SIZE, "%s", "");
        return 1;
    }
    // Four characters of prefix, with a minus when rotated, and the name padded to 35 make 39
    // characters. The record is taken as stored, so the description must be completed after a
    // change of name.
    std::snprintf(name_text, SECTION_KEY_NAME_SIZE, "%s%-35.35s", d->rotated ? "-   " : "    ", d->name);
    header->profil_record = d->profil_record;
    header->section_code = SECTION_CODE_NAMED;
    return 1;
}

int Build_Section_Key_Model(const void* orientation, SECTION_SELECTOR* header, SECTION_DIMENSIONS* dims,
                            const char* name_text, int model_type) {
    if (!header || !dims || !name_text || !g_builder) return 0;
    // The builder reports success with 0 or less, which is turned into 1 here.
    return g_builder(orientation, header, name_text, dims, model_type, nullptr) <= 0 ? 1 : 0;
}

int Build_Profile_Description_Model(const PROFILE_DESCRIPTION* d, double x, const void* orientation, int model_type) {
    SECTION_SELECTOR h{};
    SECTION_DIMENSIONS k{};
    char name[SECTION_KEY_NAME_SIZE];
    if (!Get_Profile_Section_Key(d, x, &h, &k, name) || !g_builder) return 0;
    return g_builder(orientation, &h, name, &k, model_type, nullptr) <= 0 ? 1 : 0;
}

int Copy_Profile_Description(PROFILE_DESCRIPTION* dst, const PROFILE_DESCRIPTION* src) {
    if (!dst || !src) return 0;
    if (dst == src) return 1;
    // Taken before the old reference is dropped, so that a block shared by both descriptions is
    // not released in between. The assignment copies only the pointer and counts nothing itself.
    Add_Ref(src->user_block);
    Drop_Ref(dst->user_block);
    *dst = *src;
    return 1;
}

int Copy_Profile_Description_at(PROFILE_DESCRIPTION* dst, const PROFILE_DESCRIPTION* src, double x) {
    if (!Copy_Profile_Description(dst, src)) return 0;
    double D[10];
    // Goes through a local array so that dst and src may be the same description. With both ends
    // equal, the copy has this section along its whole length even if it stays marked as tapered.
    Interpolate(src, x, D);
    std::memcpy(dst->start, D, sizeof D);
    std::memcpy(dst->end, D, sizeof D);
    return 1;
}

void Release_Profile_Description(PROFILE_DESCRIPTION* d) {
    if (!d) return;
    Drop_Ref(d->user_block);
    // Clearing the pointer makes a second release harmless.
    d->user_block = nullptr;
}

int Cut_Profile_Description(PROFILE_DESCRIPTION* d, double x_a, double x_b) {
    if (!d) return 0;
    if (!d->tapered) return 1;
    const bool at_start = std::fabs(x_a) <= 1e-6, at_end = std::fabs(x_b - 1) <= 1e-6;
    if (at_start && at_end) return 1;
    double a[10], b[10];
    // Both cuts are computed before either end is overwritten. Heights 40 to 20 cut at 0.25 and
    // 0.75 give 35 and 25; with the start replaced first, the second would come out as 23.75.
    Interpolate(d, x_a, a);
    Interpolate(d, x_b, b);
    if (!at_start) std::memcpy(d->start, a, sizeof a);
    if (!at_end) std::memcpy(d->end, b, sizeof b);
    return 1;
}

int Get_Profile_Shape_Type(const char* name) {
    constexpr int kShape[14] = {-1, 0, 3, 2, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const int c = Get_Profile_Class(name);
    return c >= 1 && c <= 13 ? kShape[c] : -1;
}

int Get_Profile_Description_Flat(const PROFILE_DESCRIPTION* d, double x, double* h, double* t) {
    if (h) *h = 0.0;
    if (t) *t = 0.0;
    if (!d || d->shape_type == SHAPE_USER) return 0;
    if (!d->parametrised) {
        if (Get_Profile_Shape_Type(d->name) != SHAPE_FLAT) return 0;
        PROFIL_VALUES v{};
        const int r = Get_Profil_Table_Values(d->name, &v, nullptr);
        // The table record must match the stored one, so a description whose name changed without
        // being completed is refused.
        if (r <= 0 || r != d->profil_record) return 0;
        double a = v.values[0], b = v.values[1];
        if (d->rotated) std::swap(a, b);
        if (h) *h = a;
        if (t) *t = b;
        return 1;
    }
    if (d->shape_type != SHAPE_FLAT) return 0;
    double D[10];
    Interpolate(d, x, D);
    if (h) *h = D[0];
    if (t) *t = D[1];
    return 1;
}

int Change_Profile_Description_Type(int shape_type, PROFILE_DESCRIPTION* d) {
    if (!d) return 0;
    // These carry the old sizes into the new shape. Shape 0 with h = 30 and b = 15 turned into
    // shape 8 gets b_u = 6 and b_uo = b_uu = 3. A user section starts from the defaults.
    PROFILE_DIMS a = kDefaultDims, a_end = kDefaultDims;
    if (Parametrised_Shape(d)) {
        a = Derive(d->shape_type, d->start);
        a_end = d->tapered ? Derive(d->shape_type, d->end) : a;
    } else if (!d->parametrised && d->shape_type != SHAPE_USER) {
        Named_Dims(d, &a, nullptr);
        a_end = a;
    }
    if (shape_type == SHAPE_USER) {
        d->shape_type = SHAPE_USER;
        return 1;
    }
    if (!d->parametrised) {
        const int s = d->series;
        const bool manager = d->series_position == SERIES_POSITION_MANAGER;
        int series = -1;
        switch (shape_type) {
            // The present series is kept if it belongs to the wanted shape, otherwise a standard
            // one is taken: series 7 stays, series 8 becomes 5.
            case 0: series = (s == 3 || s == 4 || s == 5 || s == 7 || s == 9 || s == 12) ? s : 5; break;
            case 1: series = 8; break;
            case 2: series = (s == 2 || s == 11) ? s : 2; break;
            case 3: series = (s == 1 || s == 10) ? s : 10; break;
            case 4: series = 6; break;
            case 5: series = 13; break;
            case 6: {
                if (manager) {
                    d->series = 4096;
                } else {
                    int di = d->series_position, ti = d->tube_index, pos = 0;
                    // The indexes are clamped before the name is formed and then stored back, so
                    // name and indexes agree.
                    Clamp_Round_Tube_Indexes(&di, &ti, &pos);
                    char name[16];
                    Get_Round_Tube_Name(di, ti, name);
                    std::snprintf(d->name, sizeof d->name, "%s", name);
                    d->series_position = di;
                    d->tube_index = ti;
                }
                d->tapered = 0;
                d->shape_type = 6;
                Named_Dims(d, &a, &d->profil_record);
                for (int i = 0; i < 10; ++i) d->start[i] = 0.0;
                d->start[0] = a.h, d->start[1] = a.b, d->start[5] = a.t_f, d->start[6] = a.t_w;
                std::memcpy(d->end, d->start, sizeof d->end);
                return 1;
            }
            case 10:
                if (manager) {
                    d->series = 4097;
                    d->shape_type = 10;
                    return 1;
                }
                d->parametrised = 1;
                break;
            default: d->parametrised = 1; break;
        }
        if (series >= 0) {
            if (!manager) {
                int pos = d->series_position < 0 ? 0 : d->series_position;
                const int n = Get_Profile_Series_Count(series);
                // The position comes from the previous series and may lie beyond the new one:
                // position 32 in a series of 20 becomes 19.
                if (pos >= n) pos = n - 1;
                const char* nm = Get_Profile_Series_Name(series, pos);
                if (nm) std::snprintf(d->name, sizeof d->name, "%s", nm);
                d->series_position = pos;
            }
            d->series = series;
            d->tapered = 0;
            d->shape_type = shape_type;
            Named_Dims(d, &a, &d->profil_record);
            for (int i = 0; i < 10; ++i) d->start[i] = 0.0;
            d->start[0] = a.h, d->start[1] = a.b, d->start[5] = a.t_f, d->start[6] = a.t_w;
            std::memcpy(d->end, d->start, sizeof d->end);
            return 1;
        }
    }
    // Reached by shapes that are, or have just become, parametrised; the named cases have returned
    // above.
    d->shape_type = shape_type;
    if (shape_type == SHAPE_TUBE) d->tapered = 0;
    Store(shape_type, a, d->start);
    if (d->tapered) Store(shape_type, a_end, d->end);
    else std::memcpy(d->end, d->start, sizeof d->end);
    return 1;
}

int Write_Profile_Description(std::FILE* f, const PROFILE_DESCRIPTION* d) {
    if (!f || !d) return 0;
    bool ok = std::fprintf(f, "%d %d %d\n", d->shape_type, d->grade, d->code) > 0;
    const int ints[10] = {d->parametrised,  d->series, d->series_position, d->tapered, d->tube_index,
                          d->profil_record, d->int9,   d->rotated,         d->int11,   d->int12};
    // Once a write fails, ok stops all later ones. The order must match Read_Profile_Description,
    // which reads by position. Doubles are written with six decimals, so finer digits are lost.
    for (int v : ints) ok = ok && std::fprintf(f, " %d", v) > 0;
    ok = ok && std::fprintf(f, "\n") > 0;
    for (const double* row : {d->values, d->start, d->end}) {
        for (int i = 0; i < 10; ++i) ok = ok && std::fprintf(f, " %lf", row[i]) > 0;
        ok = ok && std::fprintf(f, "\n") > 0;
    }
    ok = ok && Write_Guillemet_String(f, d->name) == 0 && std::fprintf(f, "\n") > 0;
    ok = ok && std::fprintf(f, "%d\n", Block_Number(d->user_block)) > 0;
    return ok ? 1 : 0;
}

int Read_Profile_Description(std::FILE* f, PROFILE_DESCRIPTION* d) {
    if (!f || !d) return 0;
    // Everything is read into a local description, so a failure leaves the caller's description
    // and its block reference unchanged.
    PROFILE_DESCRIPTION r;
    Defaults(&r);
    if (Scan_Checked(f, "%d %d %d", &r.shape_type, &r.grade, &r.code) != 3) return 0;
    int* ints[10] = {&r.parametrised,  &r.series, &r.series_position, &r.tapered, &r.tube_index,
                     &r.profil_record, &r.int9,   &r.rotated,         &r.int11,   &r.int12};
    for (int* p : ints)
        if (Scan_Checked(f, "%d", p) != 1) return 0;
    for (double* row : {r.values, r.start, r.end})
        for (int i = 0; i < 10; ++i)
            if (Scan_Checked(f, "%lf", &row[i]) != 1) return 0;
    char name[GUILLEMET_BUFFER_SIZE];
    if (Read_Guillemet_String(f, name) < 1) return 0;
    std::snprintf(r.name, sizeof r.name, "%.35s", name);
    int block = 0;
    if (Scan_Checked(f, "%d", &block) != 1) return 0;
    r.user_block = nullptr;
    if (block != 0) {
        XAMO_SECTION_BLOCK* b = g_have_hooks && g_hooks.find ? g_hooks.find(block) : nullptr;
        // An unknown block is fatal only for a user section; other shapes are read with a null
        // block.
        if (!b && r.shape_type == SHAPE_USER) return 0;
        r.user_block = b;
        Add_Ref(b);
    }
    // Comes after the new reference is taken, so reading the same block back in does not release
    // it in between.
    Drop_Ref(d->user_block);
    *d = r;
    return 1;
}
