/*
 * Keeps a counted array of raw pointers whose slot block grows on demand. Storing or inserting
 * past the end goes through Store_Beyond_End and Grow_To to Resize_Slots, which clears the added
 * slots, so gaps read as NULL. Sorting passes its comparator to the qsort callback through a
 * file-level variable, while the searches hand theirs over directly. Binary search relies on the
 * caller having sorted the array in the order of the comparator it passes.
 */
#include "ktwlib/ptrarr.h"

#include <climits>
#include <cstddef>
#include <cstdlib>

#include "base/mem.h"

namespace {

constexpr int kGrowthStep = 10;
// Largest slot count whose byte size the allocation wrappers are asked for.
constexpr int kMaxCapacity = INT_MAX / 2;

// qsort passes no context to its callback, so Compare_Items finds the comparator here. It is set
// only while a sort runs.
PTRARR_SORT_FCT sort_compare = nullptr;  // the comparator of the running PtrArr_Sort

// Resizes the slot array to exactly new_capacity (> 0) slots, the added ones NULL.
bool Resize_Slots(PTRARR* array, int new_capacity) {
    if (new_capacity <= 0 || new_capacity > kMaxCapacity) return false;
    const std::size_t bytes = static_cast<std::size_t>(new_capacity) * sizeof(void*);
    void** slots = array->items == nullptr
                       ? static_cast<void**>(Mem_Malloc(__FILE__, __LINE__, "null", bytes))
                       : static_cast<void**>(Mem_Realloc(__FILE__, __LINE__, "null", array->items, bytes));
    // The record is changed only after the allocation succeeded; on failure items, count and
    // capacity keep their values.
    if (slots == nullptr) return false;
    // Starts at the old capacity, so existing items stay; when the array gets smaller the loop
    // does not run.
    for (int i = array->capacity; i < new_capacity; ++i) slots[i] = nullptr;
    array->items = slots;
    array->capacity = new_capacity;
    if (array->count > new_capacity) array->count = new_capacity;
    return true;
}

// Grows so that at least needed slots exist: to max(needed, capacity + 10).
bool Grow_To(PTRARR* array, int needed) {
    if (needed <= array->capacity) return true;
    // Computed in long long because capacity + 10 could overflow an int. With capacity 10, needed
    // 11 gives 20 slots and needed 50 gives 50.
    const long long step = static_cast<long long>(array->capacity) + kGrowthStep;
    const long long target = needed > step ? needed : step;
    if (target > kMaxCapacity) return false;
    return Resize_Slots(array, static_cast<int>(target));
}

// Stores item at index >= count (growing when needed); count becomes index + 1.
bool Store_Beyond_End(PTRARR* array, int index, void* item) {
    // index + 1 would overflow for INT_MAX, so that index is refused before the sum is formed.
    if (index == INT_MAX || !Grow_To(array, index + 1)) return false;
    array->items[index] = item;
    // With count 3 and index 6, slots 3 to 5 become part of the array as NULL gaps and count
    // becomes 7.
    array->count = index + 1;
    return true;
}

int Compare_Items(const void* slot_a, const void* slot_b) {
    // qsort hands over slot addresses; one dereference gives the item pointers that the user's
    // comparator expects. NULL is ranked here, after any item, so that comparator does not see it.
    const void* a = *static_cast<void* const*>(slot_a);
    const void* b = *static_cast<void* const*>(slot_b);
    if (a != nullptr && b != nullptr) return sort_compare(a, b);
    if (a == nullptr && b != nullptr) return 1;
    if (a != nullptr && b == nullptr) return -1;
    return 0;
}

void Set_Index(int* index, int value) {
    if (index != nullptr) *index = value;
}

}  // namespace

PTRARR* PtrArr_New(int capacity) {
    auto* array = static_cast<PTRARR*>(Mem_Malloc(__FILE__, __LINE__, "null", sizeof(PTRARR)));
    if (array == nullptr) return nullptr;
    if (!PtrArr_Init(array, capacity)) {
        // A failed Init leaves items NULL, so only the record itself has to be freed.
        Mem_Free(__FILE__, __LINE__, "null", array);
        return nullptr;
    }
    return array;
}

int PtrArr_Init(PTRARR* array, int capacity) {
    if (array == nullptr) return 0;
    // Must come before Resize_Slots, which reads items to choose between allocating and
    // reallocating, and capacity to know where clearing starts.
    array->items = nullptr;
    array->count = 0;
    array->capacity = 0;
    if (capacity >= 1 && !Resize_Slots(array, capacity)) return 0;
    return 1;
}

void PtrArr_Free_Array(PTRARR* array) {
    if (array == nullptr) return;
    Mem_Free(__FILE__, __LINE__, "null", array->items);
    // Resetting the fields lets the record be filled again and keeps a later free from seeing the
    // old block.
    array->items = nullptr;
    array->count = 0;
    array->capacity = 0;
}

void PtrArr_Delete(PTRARR* array) {
    if (array == nullptr) return;
    PtrArr_Free_Array(array);
    Mem_Free(__FILE__, __LINE__, "null", array);
}

int PtrArr_Set_Capacity(PTRARR* array, int capacity) {
    if (array == nullptr) return 0;
    if (capacity <= 0) {
        PtrArr_Free_Array(array);
        return 1;
    }
    if (capacity == array->capacity) return 1;
    if (capacity < array->capacity) {
        // Shrinking: drop the slots beyond the new capacity (their items are the owner's).
        if (array->count > capacity) array->count = capacity;
        void** slots = static_cast<void**>(
            Mem_Realloc(__FILE__, __LINE__, "null", array->items, static_cast<std::size_t>(capacity) * sizeof(void*)));
        if (slots == nullptr) return 0;
        array->items = slots;
        array->capacity = capacity;
        return 1;
    }
    return Resize_Slots(array, capacity) ? 1 : 0;
}

int PtrArr_Count(const PTRARR* array) { return array == nullptr ? 0 : array->count; }

int PtrArr_Capacity(const PTRARR* array) { return array == nullptr ? 0 : array->capacity; }

void* PtrArr_Get(const PTRARR* array, int index) {
    if (array == nullptr || index < 0 || index >= array->count) return nullptr;
    return array->items[index];
}

void* PtrArr_Set(PTRARR* array, int index, void* item) {
    if (array == nullptr || index < 0) return nullptr;
    if (index < array->count) {
        void* replaced = array->items[index];
        array->items[index] = item;
        return replaced;
    }
    Store_Beyond_End(array, index, item);
    return nullptr;
}

void* PtrArr_Insert(PTRARR* array, int index, void* item) {
    if (array == nullptr || index < 0) return nullptr;
    if (index >= array->count) return Store_Beyond_End(array, index, item) ? item : nullptr;
    // A full array gets ten spare slots here, not one, so a run of insertions does not reallocate
    // each time.
    if (array->count == array->capacity && !Grow_To(array, array->count + 1)) return nullptr;
    // Runs from the top down so that no item is overwritten before it has moved: inserting X at 1
    // into A, B, C moves C to 3, then B to 2.
    for (int i = array->count; i > index; --i) array->items[i] = array->items[i - 1];
    array->items[index] = item;
    ++array->count;
    return item;
}

void* PtrArr_Remove(PTRARR* array, int index) {
    if (array == nullptr || index < 0 || index >= array->count) return nullptr;
    void* removed = array->items[index];
    for (int i = index + 1; i < array->count; ++i) array->items[i - 1] = array->items[i];
    --array->count;
    // The last slot still holds a copy of the moved item; clearing it keeps the slots beyond count
    // NULL for a later store past the end.
    array->items[array->count] = nullptr;
    return removed;
}

void PtrArr_Sort(PTRARR* array, PTRARR_SORT_FCT compare) {
    if (array == nullptr || compare == nullptr || array->count < 2) return;
    // Saved and put back, so a comparator may itself sort another array without the outer sort
    // losing its comparator.
    PTRARR_SORT_FCT outer = sort_compare;
    sort_compare = compare;
    std::qsort(array->items, static_cast<std::size_t>(array->count), sizeof(void*), Compare_Items);
    sort_compare = outer;
}

void* PtrArr_Lsearch(const PTRARR* array, const void* key, PTRARR_SEARCH_FCT compare, int* index) {
    if (array == nullptr || compare == nullptr) {
        Set_Index(index, 0);
        return nullptr;
    }
    for (int i = 0; i < array->count; ++i) {
        // Gaps are passed on too, so the comparator must cope with an item pointer that is NULL.
        void* item = array->items[i];  // the comparator gets the address of a copy
        if (compare(&item, &key) == 0) {
            Set_Index(index, i);
            return array->items[i];
        }
    }
    Set_Index(index, array->count);
    return nullptr;
}

void* PtrArr_Bsearch(const PTRARR* array, const void* key, PTRARR_SEARCH_FCT compare, int* index) {
    if (array == nullptr || compare == nullptr || array->count <= 0) {
        Set_Index(index, 0);
        return nullptr;
    }
    auto r = [&](int i) {
        void* item = array->items[i];
        return compare(&item, &key);
    };
    const int last = array->count - 1;
    // The last item is tried first: a key beyond the whole array is settled with one comparison
    // and gets count as its insertion point.
    const int r_last = r(last);
    if (r_last == 0) {
        Set_Index(index, last);
        return array->items[last];
    }
    if (r_last < 0) {
        Set_Index(index, array->count);
        return nullptr;
    }
    const int r_first = r(0);
    if (r_first >= 0) {
        Set_Index(index, 0);
        return r_first == 0 ? array->items[0] : nullptr;
    }
    // Items before lo lie before the key and items from hi on lie after it. For 10, 20, 30, 40 and
    // key 25, mid 2 sets hi to 2, mid 1 sets lo to 2, and the insertion point is 2.
    int lo = 0;
    int hi = array->count;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        const int r_mid = r(mid);
        // Among equal items the one probed first is returned, which need not be the one with the
        // lowest index.
        if (r_mid == 0) {
            Set_Index(index, mid);
            return array->items[mid];
        }
        if (r_mid > 0) {
            if (lo == mid) break;
            hi = mid;
        } else {
            lo = mid + 1;
        }
    }
    Set_Index(index, lo);
    return nullptr;
}

void* PtrArr_Find(const PTRARR* array, const void* key, PTRARR_FIND_FCT match, int* index) {
    if (array == nullptr || match == nullptr) {
        Set_Index(index, 0);
        return nullptr;
    }
    for (int i = 0; i < array->count; ++i) {
        // match receives NULL for a gap and has to allow for it.
        if (match(array->items[i], key) != 0) {
            Set_Index(index, i);
            return array->items[i];
        }
    }
    Set_Index(index, array->count);
    return nullptr;
}
