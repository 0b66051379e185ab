// PTRARR: a growable array of untyped pointers.
//
// The array never owns what its slots point to: no operation frees, copies or compares the
// pointed-to objects by itself. Slots from count to capacity-1 always hold NULL; a slot below
// count may hold NULL (a gap left by storing beyond the end). When a slot beyond capacity is
// needed, the array grows to the larger of the slots needed and capacity + 10.
//
// A PTRARR lives on the heap (PtrArr_New .. PtrArr_Delete) or inside another record
// (PtrArr_Init .. PtrArr_Free_Array; afterwards it is an empty array that may be used further).
// Every operation accepts a NULL array and then does nothing (returns NULL or 0).
// Single-threaded: PtrArr_Sort keeps its comparator in module state for the time of the sort.
#pragma once

struct PTRARR {
    void** items;  // capacity slots, owned by the array; NULL while capacity is 0
    int count;     // slots in use: items occupy 0 .. count-1
    int capacity;  // allocated slots
};

// Comparator of PtrArr_Sort: receives the two item pointers themselves (never NULL).
using PTRARR_SORT_FCT = int (*)(const void* item_a, const void* item_b);
// Comparator of PtrArr_Lsearch and PtrArr_Bsearch: receives the ADDRESS of an item pointer and
// the ADDRESS of the key (as bsearch does on an array of pointers); 0 for a match, positive when
// the item lies after the key.
using PTRARR_SEARCH_FCT = int (*)(const void* item_address, const void* key_address);
// Predicate of PtrArr_Find: receives the item pointer and the key themselves; non-zero: match.
using PTRARR_FIND_FCT = int (*)(const void* item, const void* key);

// A new heap array with count 0 and, for capacity >= 1, that many NULL slots (capacity <= 0:
// no slots yet). End it with PtrArr_Delete.
PTRARR* PtrArr_New(int capacity);
// Sets up an embedded record (items NULL, count 0, capacity 0, then capacity NULL slots).
// 1 on success, 0 for a NULL record.
int PtrArr_Init(PTRARR* array, int capacity);
// Frees the slot array (not the items) and leaves an empty array.
void PtrArr_Free_Array(PTRARR* array);
// PtrArr_Free_Array, then frees the record made by PtrArr_New.
void PtrArr_Delete(PTRARR* array);
// capacity <= 0: frees the slots, count 0, returns 1. Otherwise resizes the slot array to exactly
// capacity (added slots NULL, count lowered to capacity, dropped items not freed) and returns 1;
// 0 when the array is NULL (array unchanged).
int PtrArr_Set_Capacity(PTRARR* array, int capacity);

int PtrArr_Count(const PTRARR* array);
int PtrArr_Capacity(const PTRARR* array);

// items[index]; NULL when index < 0 or index >= count.
void* PtrArr_Get(const PTRARR* array, int index);
// Stores item at index (growing when needed) and returns the item it replaced; NULL for a new
// slot, a negative index or an index the array cannot grow to. Storing beyond count leaves the
// slots between NULL and sets count to index + 1.
void* PtrArr_Set(PTRARR* array, int index, void* item);
// Inserts item at index, moving the later items up; at or beyond count as PtrArr_Set.
// Returns item; NULL for a negative index or an index the array cannot grow to.
void* PtrArr_Insert(PTRARR* array, int index, void* item);
// Takes the item at index out, moving the later items down; returns it; NULL when out of range.
void* PtrArr_Remove(PTRARR* array, int index);

// Sorts the items with compare (not stable); NULL slots go after all items.
void PtrArr_Sort(PTRARR* array, PTRARR_SORT_FCT compare);
// Linear search: the first item with compare(&item, &key) == 0; *index (may be NULL) is its
// position. No match: NULL and *index = count.
void* PtrArr_Lsearch(const PTRARR* array, const void* key, PTRARR_SEARCH_FCT compare, int* index);
// Binary search in an array sorted ascending under compare. Match: the item and its position.
// No match: NULL and *index = the insertion point (position of the first item after the key).
void* PtrArr_Bsearch(const PTRARR* array, const void* key, PTRARR_SEARCH_FCT compare, int* index);
// Linear search: the first item with match(item, key) != 0; no match: NULL and *index = count.
void* PtrArr_Find(const PTRARR* array, const void* key, PTRARR_FIND_FCT match, int* index);
