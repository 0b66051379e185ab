/*
 * Turns a check mode and the option words stored in a section's dimensions into one bit word
 * naming the sub-checks to run, and supplies the unit conversion, grade lookups and settings that
 * go with it. Each option word is first reduced to the 16-bit half of the active standard; the
 * requested bits are then collected, and a plastic method whose requirements are not met is
 * exchanged for elastic checks. The TSV code word must therefore be stored in the dimensions
 * before the selection is asked for. The settings are plain statics without locking, so a change
 * affects all later calls.
 */
#include "vemoextr/member_check_records.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "vemoextr/alguete.h"
#include "vemoextr/dwqb_builder.h"
#include "vemoextr/profil_catalogue.h"
#include "vemoextr/stguete.h"

namespace {

int g_model_type = QUERSCHNITT_MODEL_TYPE_AUTO;
double g_alu_c = 1.2;
int g_ec_symbols = 0;
int g_keep_line_results = 0;
MEMBER_CHECK_LINE_RESULTS g_line_results = {nullptr, nullptr};

// Integer value of an option word (truncation). Words that are not finite or lie outside the
// range of two 16-bit halves read as 0 instead of overflowing the conversion.
std::uint32_t Option_Word_Value(float word) {
    if (!std::isfinite(word) || word < 0.0f || word >= 4294967296.0f) return 0;
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(word));
}

}  // namespace

// ---------------------------------------------------------------------------------------------

MEMBER_FORCES* Scale_Member_Forces(MEMBER_FORCES* forces, double factor) {
    // Works in place, so calls accumulate: a factor of 1.5 applied twice gives 2.25. The bimoment
    // takes the factor once like the rest, because this scales loads and does not convert units.
    if (!forces) return nullptr;
    forces->N *= factor;
    forces->V_y *= factor;
    forces->V_z *= factor;
    forces->T *= factor;
    forces->M_y *= factor;
    forces->M_z *= factor;
    forces->T_w *= factor;
    forces->B *= factor;
    return forces;
}

// Works on a copy, so the caller's record keeps its units; converting an already converted record
// would multiply again. M_y = 12 kNm becomes 1200 kNcm, and B = 2 kNm² becomes 20000 kNcm².
MEMBER_FORCES Member_Forces_to_Section_Units(const MEMBER_FORCES* forces) {
    MEMBER_FORCES f{};
    if (!forces) return f;
    f = *forces;
    f.T *= MEMBER_MOMENT_TO_SECTION;
    f.M_y *= MEMBER_MOMENT_TO_SECTION;
    f.M_z *= MEMBER_MOMENT_TO_SECTION;
    f.T_w *= MEMBER_MOMENT_TO_SECTION;
    f.B *= MEMBER_BIMOMENT_TO_SECTION;
    return f;
}

int Get_Member_Check_Standard_of_Word(std::uint32_t word0) {
    // The flag bits from bit 16 upwards are masked off before comparing, so 0x20001 still reads as
    // EN 1993.
    const int s = static_cast<int>(word0 & MCM_STANDARD_MASK);
    return (s == MCM_EN1993 || s == MCM_EN1999) ? s : MCM_DIN18800;
}

int Get_Member_Check_Standard(const MEMBER_CHECK_MODE* mode) {
    return mode ? Get_Member_Check_Standard_of_Word(mode->word[0]) : MCM_DIN18800;
}

float Make_Member_Option_Word(int eurocode_word, int din_word) {
    // Masking keeps one half from spilling into the other, and the sum is formed in double so that
    // rounding happens once, in the final cast. Eurocode 3 with DIN 1 gives 196609.1, which
    // truncates to 0x30001 and splits back into 3 and 1.
    const double v =
        static_cast<double>(eurocode_word & 0xFFFF) * 65536.0 + static_cast<double>(din_word & 0xFFFF) + 0.1;
    return static_cast<float>(v);
}

int Get_Member_Option_Half(float option_word, int standard) {
    const std::uint32_t v = Option_Word_Value(option_word);
    if (standard == MCM_EN1993 || standard == MCM_EN1999) return static_cast<int>((v >> 16) & 0xFFFFu);
    return static_cast<int>(v & 0xFFFFu);
}

int Get_Member_Elastic_Set(int standard) {
    return standard == MCM_EN1993 ? MCS_ELASTIC_SET_EN1993 : MCS_ELASTIC_SET_OTHER;
}

namespace {

// Profile class of the name proper (from the fifth character); 0 when the name is too short.
int Profile_Class_of_Section_Name(const char* name) {
    if (!name) return PROFILE_CLASS_NONE;
    // Reads at most four characters, so name + 4 is formed only when it still lies within the
    // string; a name of exactly four characters passes on an empty string.
    const size_t n = strnlen(name, 4);
    if (n < 4) return PROFILE_CLASS_NONE;
    return Get_Profile_Class(name + 4);
}

// The order of the tests matters. With all three options set (0x700) the result is 0x70000; under
// MCM_RESTRICT_BUCKLING a plane member loses the y bit (0x60000), and a spatial member loses y and
// z (0x40000).
int Buckling_Bits(int standard, std::uint32_t word0, int further, int spatial) {
    if (standard != MCM_EN1993 || (word0 & MCM_NO_BUCKLING)) return 0;
    int word = 0;
    if (further & MEMBER_OPT_BUCKLING_3) word |= MCS_BUCKLING_3;
    if (spatial && (word0 & MCM_RESTRICT_BUCKLING)) return word;
    if (further & MEMBER_OPT_BUCKLING_Z) word |= MCS_BUCKLING_Z;
    if ((further & MEMBER_OPT_BUCKLING_Y) && !(word0 & MCM_RESTRICT_BUCKLING)) word |= MCS_BUCKLING_Y;
    return word;
}

bool Is_TSV_Part_Model_Kind(int kind) {
    return kind == TSV_CODE_KIND_RING || kind == TSV_CODE_KIND_TWO_PARTS || kind == TSV_CODE_KIND_THREE_PARTS ||
           kind == TSV_CODE_KIND_SOLID_ROUND || kind == TSV_CODE_KIND_FLAT;
}

}  // namespace

int Get_Member_Check_Selection(const MEMBER_CHECK_MODE* mode, const SECTION_SELECTOR* selector, const char* name,
                               const SECTION_DIMENSIONS* dimensions, int spatial) {
    if (!selector || !dimensions) return 0;
    const std::uint32_t word0 = mode ? mode->word[0] : 0u;
    const std::uint32_t word1 = mode ? mode->word[1] : 0u;
    const int standard = Get_Member_Check_Standard_of_Word(word0);
    const int method = Get_Member_Option_Half(dimensions->method_word, standard);
    const int classification = Get_Member_Option_Half(dimensions->class_word, standard);
    const int stress = Get_Member_Option_Half(dimensions->stress_word, standard);
    const int further = Get_Member_Option_Half(dimensions->further_word, standard);
    const int elastic = Get_Member_Elastic_Set(standard);

    int word = 0;
    if (selector->section_code < 0) {
        // General section given only by area and section moduli: sigma alone can be checked.
        if (!(word0 & MCM_NO_SECTION_CHECK) && (stress & (MEMBER_STRESS_SIGMA | MEMBER_STRESS_SIGMA_V)))
            word = MCS_SIGMA;
        // For a general section, buckling bits are added for spatial members only; a plane one
        // returns at most MCS_SIGMA.
        if (!spatial) return word;
        return word | Buckling_Bits(standard, word0, further, spatial);
    }
    if (word0 & MCM_NO_SECTION_CHECK) return Buckling_Bits(standard, word0, further, spatial);

    // The method word is compared as a whole value, so at most one plastic bit is set. The elastic
    // method sets none and leaves the checks to the stress word below.
    switch (method) {
        case MEMBER_METHOD_INTERACTION: word = MCS_INTERACTION; break;
        case MEMBER_METHOD_TSV: word = MCS_TSV; break;
        case MEMBER_METHOD_PLO: word = MCS_PLO; break;
        case MEMBER_METHOD_TSV_EX: word = MCS_TSV_EX; break;
        default: word = 0; break;
    }
    if (classification) word |= MCS_CLASSIFICATION;
    if (stress & MEMBER_STRESS_SIGMA) word |= MCS_SIGMA;
    if (stress & MEMBER_STRESS_TAU) word |= MCS_TAU;
    if (stress & MEMBER_STRESS_SIGMA_V) word |= MCS_SIGMA_V;
    if (further & MEMBER_OPT_EL747) word |= MCS_EL747;
    if (further & MEMBER_OPT_EL749) word |= MCS_EL749;
    if (further & MEMBER_OPT_EL750) word |= MCS_EL750;
    if ((word1 & MCM_FIRE_ALLOWED) && (further & MEMBER_OPT_FIRE)) word |= MCS_FIRE;

    if (word & MCS_INTERACTION) {
        // Interaction is kept only for plane members with shape kinds 1 to 5. Clearing the elastic
        // set then also removes El. 747 to 750 under DIN 18800 (0x3fc), but under EN 1993 it
        // removes only sigma_v (0x10), so requested sigma and tau checks remain.
        if (!spatial && selector->shape_kind >= 1 && selector->shape_kind <= 5) word &= ~(elastic | MCS_TSV);
        else word = (word & ~MCS_INTERACTION) | elastic;
    }
    const int tsv_code = dimensions->tsv_code;
    const bool model_built = (tsv_code & TSV_CODE_MODEL_BUILT) != 0;
    if (word & MCS_TSV) {
        // Both the built flag and a listed kind are needed: code 0x1000002 keeps the method, while
        // 0x2 or 0x1000004 falls back to the elastic set.
        if (model_built && Is_TSV_Part_Model_Kind(tsv_code & TSV_CODE_KIND_MASK)) {
            word &= ~elastic;
            if (further & MEMBER_OPT_NO_MOMENT_LIMIT) word |= MCS_NO_MOMENT_LIMIT;
        } else {
            word = (word & ~MCS_TSV) | elastic;
        }
    }
    // These two methods need only the built flag; the kind bits are not looked at.
    for (int bit : {MCS_PLO, MCS_TSV_EX}) {
        if (!(word & bit)) continue;
        if (model_built) {
            word &= ~elastic;
            if (further & MEMBER_OPT_NO_MOMENT_LIMIT) word |= MCS_NO_MOMENT_LIMIT;
        } else {
            word = (word & ~bit) | elastic;
        }
    }

    if (word & (MCS_EL747 | MCS_EL749 | MCS_EL750)) {
        const bool rolled_i = selector->profil_record > 0 && selector->section_code != SECTION_CODE_USER &&
                              Profile_Class_of_Section_Name(name) == PROFILE_CLASS_I;
        if (!rolled_i) word &= ~MCS_EL750;
        word |= MCS_DIN_SET;
    }
    if (word & MCS_CLASSIFICATION) {
        // Catalogue profiles are classed by name; for others the section code itself is compared
        // with the class constants, so the two numberings must agree for flat and round sections.
        const int shape = selector->profil_record > 0 ? Profile_Class_of_Section_Name(name) : selector->section_code;
        if (shape == PROFILE_CLASS_FLAT || shape == PROFILE_CLASS_ROUND) word &= ~MCS_CLASSIFICATION;
    }
    return word | Buckling_Bits(standard, word0, further, spatial);
}

// ---------------------------------------------------------------------------------------------

int Set_Querschnitt_Model_Type(int type) {
    const int previous = g_model_type;
    g_model_type = type;
    if (type != previous) Invalidate_DWQB_Querschnitt();  // the cached section used the old type
    return previous;
}

int Get_Querschnitt_Model_Type_Setting() { return g_model_type; }

int Get_Querschnitt_Model_Type(int section_code, int spatial) {
    if (g_model_type != QUERSCHNITT_MODEL_TYPE_AUTO) return g_model_type;
    if (!spatial) return 4;
    return section_code == 12 ? 7 : 1;
}

double Set_Alu_Yield_Criterion_C(double value) {
    const double previous = g_alu_c;
    g_alu_c = (value > 0.0) ? value : 1.2;  // also catches NaN
    return previous;
}

double Get_Alu_Yield_Criterion_C() { return g_alu_c; }

int Set_Member_Check_EC_Symbols(int flag) {
    const int previous = g_ec_symbols;
    // Stored as given, unlike the keep flag below, which is reduced to 0 or 1.
    g_ec_symbols = flag;
    return previous;
}

int Get_Member_Check_EC_Symbols() { return g_ec_symbols; }

int Set_Member_Check_Keep_Line_Results(int flag) {
    const int previous = g_keep_line_results;
    g_keep_line_results = flag ? 1 : 0;
    return previous;
}

int Get_Member_Check_Keep_Line_Results() { return g_keep_line_results; }

// Callers get the address of the static pair and can write through it. Switching keeping off only
// hides the pair; the stored pointers stay until they are cleared.
MEMBER_CHECK_LINE_RESULTS* Get_Member_Check_Line_Results() { return g_keep_line_results ? &g_line_results : nullptr; }

void Clear_Member_Check_Line_Results() { g_line_results = {nullptr, nullptr}; }

// ---------------------------------------------------------------------------------------------

int Make_Member_Grade_Id(const MEMBER_CHECK_MODE* mode, int number) {
    const int id = number & 0xFFFF;
    // A null mode gets the Eurocode table here, although it counts as DIN 18800 elsewhere. Masking
    // first makes the call repeatable: 5 and 0x10005 both give 0x10005 under EN 1993 and 5 under
    // DIN 18800.
    if (!mode || Get_Member_Check_Standard(mode) == MCM_EN1993) return id | 0x10000;
    return id;
}

int Make_Member_Grade_Id_of_Mode(std::uint32_t word0, int number) {
    const int id = number & 0xFFFF;
    return (word0 & MCM_STANDARD_MASK) == 1u ? (id | 0x10000) : id;
}

double Get_Member_Grade_fy(const MEMBER_CHECK_MODE* mode, int id, double t) {
    if (!mode) return 235.0;
    // The same id selects from a different table under EN 1999, where the thickness plays no part.
    if (Get_Member_Check_Standard(mode) == MCM_EN1999) return Get_Alu_Grade_f_o(static_cast<ALU_GRADE_ID>(id));
    return Get_Steel_Grade_fy(id, t);
}

double Get_Member_Grade_E_G(const MEMBER_CHECK_MODE* mode, int id, double* G) {
    // Set before any return or lookup, so a null mode also delivers G; G itself may be null here.
    if (G) *G = 81000.0;
    if (!mode) return 210000.0;
    if (Get_Member_Check_Standard(mode) == MCM_EN1999) return Get_Alu_Grade_E_G(static_cast<ALU_GRADE_ID>(id), G);
    return Get_Steel_Grade_E_G(id, G);
}

const char* Get_Member_Grade_Name(const MEMBER_CHECK_MODE* mode, int id) {
    if (!mode) return "?????";
    if (Get_Member_Check_Standard(mode) == MCM_EN1999) return Get_Alu_Grade_Name(static_cast<ALU_GRADE_ID>(id));
    return Get_Steel_Grade_Name(id);
}

// ---------------------------------------------------------------------------------------------

int Set_TSV_Code_Word(const SECTION_SELECTOR* /*selector*/, SECTION_DIMENSIONS* dimensions, int word) {
    if (!dimensions) return 0;
    const int previous = dimensions->tsv_code;
    // Replaces the whole word, so the kind and the built flag must be passed together.
    dimensions->tsv_code = word;
    return previous;
}

int Get_TSV_Code_Word(const SECTION_SELECTOR* /*selector*/, const SECTION_DIMENSIONS* dimensions) {
    return dimensions ? dimensions->tsv_code : 0;
}

float* Get_TSV_Part_Model(const SECTION_SELECTOR* /*selector*/, SECTION_DIMENSIONS* dimensions) {
    // Points into the record itself: writing through it changes the dimensions, and it is valid
    // only as long as they exist.
    return dimensions ? dimensions->tsv_part_model : nullptr;
}

const float* Get_TSV_Part_Model(const SECTION_SELECTOR* /*selector*/, const SECTION_DIMENSIONS* dimensions) {
    return dimensions ? dimensions->tsv_part_model : nullptr;
}
