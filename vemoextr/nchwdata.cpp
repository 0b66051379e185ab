/*
 * Builds and frees check-data records, derives the member-check mode from them, forwards section
 * requests to an installable hook, and computes the shear stress of a wall line. A record is sized
 * when it is created, partly from a count its source callback supplies, and the mode functions
 * later read its type and first three ints. The owner variants only fetch the record from its
 * holder and pass it on, so a null owner ends as mode 0. The hook pointer is the one piece of
 * shared state and has no lock; the stress calculation depends on its arguments alone.
 */
#include "vemoextr/nchwdata.h"

#include <climits>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "base/mem.h"

namespace {

CHECK_HOOK_FN g_check_hook = nullptr;

// Largest data block a record may ask for: the counts are ints and the byte size must stay
// representable as well.
constexpr std::size_t kMaxCheckDataBytes = static_cast<std::size_t>(INT_MAX);

}  // namespace

int Get_Check_Data_Source_Extra_Count(const void* source) {
    if (!source) return 0;
    int words[3];
    // Copying the bytes avoids any demand on the alignment or type of the source record, but it
    // must hold at least three ints.
    std::memcpy(words, source, sizeof words);
    return words[2] > 0 ? words[2] : 0;
}

CHECK_DATA* New_Check_Data(int type, int double_count, int int_count, CHECK_DATA_SOURCE_FN source) {
    void* source_record = source ? source(type) : nullptr;
    const std::size_t doubles = double_count > 0 ? static_cast<std::size_t>(double_count) : 0;
    const std::size_t ints = int_count > 0 ? static_cast<std::size_t>(int_count) : 0;
    const std::size_t extras = static_cast<std::size_t>(Get_Check_Data_Source_Extra_Count(source_record));
    // The doubles come first so that the ints behind them start at a multiple of 8. With 2
    // doubles, 3 ints and 1 extra int the block has 32 bytes, ints at offset 16 and extra_ints at
    // offset 28.
    const std::size_t bytes = 8 * doubles + 4 * (ints + extras);
    if (bytes > kMaxCheckDataBytes) return nullptr;

    auto* record = static_cast<CHECK_DATA*>(MEM_MALLOC(sizeof(CHECK_DATA)));
    if (!record) return nullptr;
    void* block = MEM_MALLOC(bytes);
    if (!block) {
        MEM_FREE(record);
        return nullptr;
    }
    record->type = type;
    record->double_count = static_cast<int>(doubles);
    record->data = static_cast<double*>(block);
    record->int_count = static_cast<int>(ints);
    record->ints = reinterpret_cast<int*>(static_cast<unsigned char*>(block) + 8 * doubles);
    record->extra_ints = record->ints + ints;
    // The record keeps no count of the extra ints, so code reading extra_ints has to get it from
    // the source again.
    record->source = source_record;
    record->last_word = 0;
    if (doubles) std::memset(record->data, 0, 8 * doubles);
    if (ints + extras) std::memset(record->ints, 0, 4 * (ints + extras));
    return record;
}

void Free_Check_Data(CHECK_DATA* data) {
    if (!data) return;
    // data is the start of the block even when there are no doubles; ints and extra_ints point
    // into it and must not be freed separately.
    if (data->data) MEM_FREE(data->data);
    MEM_FREE(data);
}

CHECK_DATA* Get_Check_Data(const CHECK_DATA_OWNER* owner) { return owner ? owner->check_data : nullptr; }

void* Get_Check_Data_Source(const CHECK_DATA_OWNER* owner) {
    const CHECK_DATA* data = Get_Check_Data(owner);
    return data ? data->source : nullptr;
}

int Get_Check_Data_Type(const CHECK_DATA_OWNER* owner) {
    const CHECK_DATA* data = Get_Check_Data(owner);
    return data ? data->type : 0;
}

std::uint32_t Get_Check_Data_Mode(const CHECK_DATA* data) {
    if (!data) return 0;
    const bool has_ints = data->ints && data->int_count > 0;
    std::uint32_t word;
    switch (data->type) {
        case CHECK_DATA_TYPE_211:
            word = MCM_EN1993;
            if (has_ints && data->ints[0] != 0) word |= MCM_RESTRICT_BUCKLING;
            break;
        case CHECK_DATA_TYPE_212:
        case CHECK_DATA_TYPE_213:
        case CHECK_DATA_TYPE_214: word = MCM_EN1993 | MCM_RESTRICT_BUCKLING; break;
        case CHECK_DATA_TYPE_261:
            word = MCM_EN1999;
            if (has_ints && data->ints[0] != 0) word |= MCM_RESTRICT_BUCKLING;
            break;
        case CHECK_DATA_TYPE_262:
        case CHECK_DATA_TYPE_264: word = MCM_EN1999 | MCM_RESTRICT_BUCKLING; break;
        default: return 0;
    }
    // Each flag is read only if int_count covers it, so shorter records leave it unset. Type 211
    // with ints {0, 1, 0} gives MCM_EN1993 | MCM_NO_SECTION_CHECK.
    if (has_ints) {
        if (data->int_count >= 2 && data->ints[1] != 0) word |= MCM_NO_SECTION_CHECK;
        if (data->int_count >= 3 && data->ints[2] != 0) word |= MCM_NO_BUCKLING;
    }
    return word;
}

MEMBER_CHECK_MODE Get_Check_Data_Mode_Pair(const CHECK_DATA* data) {
    MEMBER_CHECK_MODE mode{};
    mode.word[0] = Get_Check_Data_Mode(data);
    mode.word[1] = (data && data->type == CHECK_DATA_TYPE_214) ? MCM_FIRE_ALLOWED : 0u;
    return mode;
}

std::uint32_t Get_Owner_Check_Data_Mode(const CHECK_DATA_OWNER* owner) {
    return Get_Check_Data_Mode(Get_Check_Data(owner));
}

MEMBER_CHECK_MODE Get_Owner_Check_Data_Mode_Pair(const CHECK_DATA_OWNER* owner) {
    return Get_Check_Data_Mode_Pair(Get_Check_Data(owner));
}

// ---------------------------------------------------------------------------------------------

int Call_Check_Hook(int id, SECTION_SELECTOR** selector, SECTION_DIMENSIONS** dimensions, char** name) {
    if (!g_check_hook) return 0;
    return g_check_hook(id, selector, dimensions, name);
}

CHECK_HOOK_FN Set_Check_Hook(CHECK_HOOK_FN hook) {
    // Keeping the old pointer lets a caller install a hook temporarily and put the former one
    // back.
    const CHECK_HOOK_FN previous = g_check_hook;
    g_check_hook = hook;
    return previous;
}

void Reset_Check_Hook() { g_check_hook = nullptr; }

// ---------------------------------------------------------------------------------------------

int Calc_Member_Line_Stresses(const MEMBER_FORCES* forces, const LINE_STRESS_COEFFICIENTS* line, double limit,
                              LINE_STRESSES* out) {
    if (!forces || !line || !out) return 0;
    *out = LINE_STRESSES{};
    out->line = line->line;
    for (int i = 0; i < 3; ++i) out->geometry[i] = line->geometry[i];
    const double* k = line->k;
    out->F1 = forces->V_y * k[0] + forces->V_z * k[1] + forces->T_w * k[4] + forces->T * k[7];
    out->F2 = forces->T_w * k[5] + forces->T * k[8] + forces->V_y * k[2] + forces->V_z * k[3];
    out->S = forces->T * k[6];
    // Half the torsion stress stands outside the root and half inside, so torsion alone yields the
    // full k[12] * |S|: with k[12] = 0.2 and S = -10, t_T is 1 and tau is 2. Without torsion, tau
    // is the root of a² + b².
    const double t_T = 0.5 * k[12] * std::fabs(out->S);
    const double a = out->F1 * k[10];
    const double b = out->F2 * k[11];
    out->tau = t_T + std::sqrt(a * a + b * b + t_T * t_T);
    // A limit of 0 skips the division and leaves the 0 set when out was cleared. For tau = 10 and
    // limit = 23.5 the result is about 0.74.
    if (limit != 0.0) out->utilisation = out->tau * 1.7320508075688772 / limit;
    return 1;
}
