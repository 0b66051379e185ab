// Partial internal forces of the wall lines of a thin-walled section.
#include "vemoextr/tsg.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {

// The line's unit partial forces in the order the line-stress calculation reads them.
LINE_STRESS_COEFFICIENTS Coefficients_of(const DWQB_TSG_LINE& e) {
    LINE_STRESS_COEFFICIENTS c{};
    c.line = e.number;
    c.geometry[0] = e.y;
    c.geometry[1] = e.z;
    c.geometry[2] = e.angle;
    for (int i = 0; i < 6; ++i) c.k[i] = e.share[i];
    c.k[6] = e.t_share;
    c.k[7] = e.t_y;
    c.k[8] = e.t_z;
    c.k[9] = e.weight;
    c.k[10] = e.inv_a[0];
    c.k[11] = e.inv_a[1];
    c.k[12] = e.w_pl;
    return c;
}

bool Has_Group(const DWQB_TSG_LINE& e) { return e.sub != nullptr && e.sub->count >= 2; }

// Header and capacity entries in one block.
TSG_LINE_FORCES* New_Line_Forces(int capacity) {
    const std::size_t bytes = sizeof(TSG_LINE_FORCES) + static_cast<std::size_t>(capacity) * sizeof(LINE_STRESSES);
    void* block = std::calloc(1, bytes);
    if (block == nullptr) return nullptr;
    auto* r = static_cast<TSG_LINE_FORCES*>(block);
    r->entries = reinterpret_cast<LINE_STRESSES*>(r + 1);
    r->capacity = capacity;
    return r;
}

static_assert(sizeof(TSG_LINE_FORCES) % alignof(LINE_STRESSES) == 0);

}  // namespace

int Count_TSG_Leaves(const DWQB_TSG_SUBLIST* list) {
    if (list == nullptr || list->count < 2 || list->entries == nullptr) return 1;
    int n = 0;
    for (int i = 0; i < list->count; ++i) n += Count_TSG_Leaves(list->entries[i].sub);
    return n;
}

const DWQB_TSG_LINE* Find_TSG_Leaf(const DWQB_TSG_LINE* entry, int n, int* offset) {
    if (offset != nullptr) *offset = 0;
    if (entry == nullptr || !Has_Group(*entry) || entry->sub->entries == nullptr || n < 0) return entry;
    int passed = 0;
    for (int i = 0; i < entry->sub->count; ++i) {
        const DWQB_TSG_LINE* e = &entry->sub->entries[i];
        const int c = Count_TSG_Leaves(e->sub);
        if (n < passed + c) {
            if (!Has_Group(*e)) {
                if (offset != nullptr) *offset = n;
                return e;
            }
            int inner = 0;
            const DWQB_TSG_LINE* leaf = Find_TSG_Leaf(e, n - passed, &inner);
            if (offset != nullptr) *offset = passed + inner;
            return leaf;
        }
        passed += c;
    }
    return entry;
}

int Count_TSG_Lines(const DWQB_TSG_LINES* lines, int grouped) {
    if (lines == nullptr || lines->entries == nullptr) return 0;
    if (!grouped) return lines->count;
    int n = 0;
    for (int i = 0; i < lines->count; ++i) n += Count_TSG_Leaves(lines->entries[i].sub);
    return n;
}

const DWQB_TSG_LINE* Get_TSG_Line(const DWQB_TSG_LINES* lines, int index, int grouped, int* top_index,
                                  int* leaf_offset) {
    if (leaf_offset != nullptr) *leaf_offset = -1;
    if (lines == nullptr || lines->entries == nullptr || index < 0) return nullptr;
    if (!grouped) {
        if (index >= lines->count) return nullptr;
        if (top_index != nullptr) *top_index = index;
        return &lines->entries[index];
    }
    int passed = 0;
    for (int i = 0; i < lines->count; ++i) {
        const DWQB_TSG_LINE* e = &lines->entries[i];
        const int c = Count_TSG_Leaves(e->sub);
        if (index < passed + c) {
            if (top_index != nullptr) *top_index = i;
            if (!Has_Group(*e)) {
                if (leaf_offset != nullptr) *leaf_offset = e->sub == nullptr ? -1 : 0;
                return e;
            }
            int offset = 0;
            const DWQB_TSG_LINE* leaf = Find_TSG_Leaf(e, index - passed, &offset);
            if (leaf_offset != nullptr) *leaf_offset = offset;
            return leaf;
        }
        passed += c;
    }
    return nullptr;
}

int Calc_TSG_Line_Stresses(const MEMBER_FORCES* forces, const DWQB_TSG_LINE* entry, double f_y, LINE_STRESSES* out) {
    if (forces == nullptr || entry == nullptr || out == nullptr) return 0;
    const LINE_STRESS_COEFFICIENTS c = Coefficients_of(*entry);
    return Calc_Member_Line_Stresses(forces, &c, f_y, out);
}

int Calc_TSG_Line_Forces(const MEMBER_FORCES* forces, const DWQB_TSG_LINES* lines, double f_y, TSG_LINE_FORCES** result,
                         int minimum_capacity, int grouped) {
    if (result == nullptr) return 0;
    if (forces == nullptr || lines == nullptr) return 0;
    const int n = grouped ? Count_TSG_Lines(lines, 1) : (lines->entries != nullptr ? std::max(lines->count, 0) : 0);
    const int capacity = std::max(n, minimum_capacity);
    if (*result == nullptr || (*result)->capacity < capacity) {
        Free_TSG_Line_Forces(*result);
        *result = New_Line_Forces(capacity);
        if (*result == nullptr) return 0;
    }
    TSG_LINE_FORCES* r = *result;
    r->count = n;
    r->cell_count = lines->cell_count;
    for (int i = 0; i < n; ++i) {
        const DWQB_TSG_LINE* item = Get_TSG_Line(lines, i, grouped, nullptr, nullptr);
        if (item == nullptr || !Calc_TSG_Line_Stresses(forces, item, f_y, &r->entries[i])) {
            r->count = i;  // only the entries filled for these forces count
            return 0;
        }
    }
    r->u_max = 0.0;
    r->dV_y = -forces->V_y;
    r->dV_z = -forces->V_z;
    r->zero = 0.0;
    r->dT = -(forces->T + forces->T_w);
    for (int i = 0; i < n; ++i) {
        const LINE_STRESSES& e = r->entries[i];
        r->dV_y += e.F1;
        r->dV_z += e.F2;
        r->dT += (e.geometry[0] - lines->y_r) * e.F2 - (e.geometry[1] - lines->z_r) * e.F1 + e.S;
        r->u_max = std::max(r->u_max, e.utilisation);
    }
    return 1;
}

void Free_TSG_Line_Forces(TSG_LINE_FORCES* forces) { std::free(forces); }
