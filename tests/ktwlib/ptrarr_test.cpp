#include "ktwlib/ptrarr.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

int Compare_Ints(const void* a, const void* b) {
    const int x = *static_cast<const int*>(a);
    const int y = *static_cast<const int*>(b);
    return (x > y) - (x < y);
}

// Search comparator: both arguments are addresses of pointers to int.
int Compare_Int_Addresses(const void* item_address, const void* key_address) {
    const int* item = *static_cast<const int* const*>(item_address);
    const int* key = *static_cast<const int* const*>(key_address);
    return (*item > *key) - (*item < *key);
}

int Match_Int(const void* item, const void* key) {
    return *static_cast<const int*>(item) == *static_cast<const int*>(key);
}

struct ArrayGuard {
    PTRARR* array;
    explicit ArrayGuard(int capacity) : array(PtrArr_New(capacity)) {}
    ~ArrayGuard() { PtrArr_Delete(array); }
};

void Expect_Slots_Null_From(const PTRARR* array, int from) {
    for (int i = from; i < array->capacity; ++i) EXPECT_EQ(array->items[i], nullptr) << "slot " << i;
}

TEST(PtrArr, NewWithCapacityZeroIsEmpty) {
    ArrayGuard g(0);
    ASSERT_NE(g.array, nullptr);
    EXPECT_EQ(g.array->items, nullptr);
    EXPECT_EQ(PtrArr_Count(g.array), 0);
    EXPECT_EQ(PtrArr_Capacity(g.array), 0);
    EXPECT_EQ(PtrArr_Get(g.array, 0), nullptr);
}

TEST(PtrArr, NewWithCapacityHasNullSlots) {
    ArrayGuard g(4);
    EXPECT_EQ(PtrArr_Capacity(g.array), 4);
    EXPECT_EQ(PtrArr_Count(g.array), 0);
    Expect_Slots_Null_From(g.array, 0);
}

TEST(PtrArr, SetBeyondEndOfEmptyArrayGrowsByTen) {
    ArrayGuard g(0);
    int x = 1;
    EXPECT_EQ(PtrArr_Set(g.array, 5, &x), nullptr);
    EXPECT_EQ(PtrArr_Capacity(g.array), 10);
    EXPECT_EQ(PtrArr_Count(g.array), 6);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(PtrArr_Get(g.array, i), nullptr);
    EXPECT_EQ(PtrArr_Get(g.array, 5), &x);
    Expect_Slots_Null_From(g.array, 6);
}

// Growth to max(slots needed, capacity + 10).
struct GrowthCase {
    int capacity;
    int index;
    int expected_capacity;
};

class PtrArrGrowth : public ::testing::TestWithParam<GrowthCase> {};

TEST_P(PtrArrGrowth, SetGrowsToLargerOfNeededAndPlusTen) {
    const GrowthCase c = GetParam();
    ArrayGuard g(c.capacity);
    int x = 0;
    PtrArr_Set(g.array, c.index, &x);
    EXPECT_EQ(PtrArr_Capacity(g.array), c.expected_capacity);
    EXPECT_EQ(PtrArr_Count(g.array), c.index + 1);
    Expect_Slots_Null_From(g.array, c.index + 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, PtrArrGrowth,
                         ::testing::Values(GrowthCase{10, 10, 20}, GrowthCase{10, 25, 26}, GrowthCase{10, 9, 10},
                                           GrowthCase{0, 0, 10}, GrowthCase{3, 12, 13}, GrowthCase{0, 40, 41}));

TEST(PtrArr, SetBelowCountReturnsReplacedItem) {
    ArrayGuard g(2);
    int a = 1, b = 2;
    PtrArr_Set(g.array, 0, &a);
    EXPECT_EQ(PtrArr_Set(g.array, 0, &b), &a);
    EXPECT_EQ(PtrArr_Get(g.array, 0), &b);
    EXPECT_EQ(PtrArr_Count(g.array), 1);
}

TEST(PtrArr, NegativeIndexesAreRefused) {
    ArrayGuard g(2);
    int a = 1;
    EXPECT_EQ(PtrArr_Set(g.array, -1, &a), nullptr);
    EXPECT_EQ(PtrArr_Insert(g.array, -1, &a), nullptr);
    EXPECT_EQ(PtrArr_Remove(g.array, -1), nullptr);
    EXPECT_EQ(PtrArr_Get(g.array, -1), nullptr);
    EXPECT_EQ(PtrArr_Count(g.array), 0);
    EXPECT_EQ(PtrArr_Capacity(g.array), 2);
}

TEST(PtrArr, InsertAtFrontOfFullArrayGrowsAndMovesItemsUp) {
    ArrayGuard g(10);
    int v[11];
    for (int i = 0; i < 10; ++i) {
        v[i] = i;
        PtrArr_Set(g.array, i, &v[i]);
    }
    v[10] = 99;
    EXPECT_EQ(PtrArr_Insert(g.array, 0, &v[10]), &v[10]);
    EXPECT_EQ(PtrArr_Capacity(g.array), 20);
    EXPECT_EQ(PtrArr_Count(g.array), 11);
    EXPECT_EQ(PtrArr_Get(g.array, 0), &v[10]);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(PtrArr_Get(g.array, i + 1), &v[i]);
    Expect_Slots_Null_From(g.array, 11);
}

TEST(PtrArr, InsertInsideAndBeyondEnd) {
    ArrayGuard g(0);
    int a = 1, b = 2, c = 3;
    EXPECT_EQ(PtrArr_Insert(g.array, 0, &a), &a);
    EXPECT_EQ(PtrArr_Insert(g.array, 0, &b), &b);  // b a
    EXPECT_EQ(PtrArr_Insert(g.array, 1, &c), &c);  // b c a
    EXPECT_EQ(PtrArr_Insert(g.array, 5, &a), &a);  // b c a - - a
    EXPECT_EQ(PtrArr_Count(g.array), 6);
    const std::vector<void*> expected = {&b, &c, &a, nullptr, nullptr, &a};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(PtrArr_Get(g.array, i), expected[i]) << i;
}

TEST(PtrArr, RemoveLastLeavesSlotNull) {
    ArrayGuard g(0);
    int a = 1, b = 2;
    PtrArr_Set(g.array, 0, &a);
    PtrArr_Set(g.array, 1, &b);
    EXPECT_EQ(PtrArr_Remove(g.array, 2), nullptr);  // index count: nothing changes
    EXPECT_EQ(PtrArr_Count(g.array), 2);
    EXPECT_EQ(PtrArr_Remove(g.array, 1), &b);
    EXPECT_EQ(PtrArr_Count(g.array), 1);
    EXPECT_EQ(g.array->items[1], nullptr);
}

TEST(PtrArr, RemoveInsideMovesItemsDown) {
    ArrayGuard g(0);
    int v[4] = {0, 1, 2, 3};
    for (int i = 0; i < 4; ++i) PtrArr_Set(g.array, i, &v[i]);
    EXPECT_EQ(PtrArr_Remove(g.array, 1), &v[1]);
    EXPECT_EQ(PtrArr_Count(g.array), 3);
    EXPECT_EQ(PtrArr_Get(g.array, 0), &v[0]);
    EXPECT_EQ(PtrArr_Get(g.array, 1), &v[2]);
    EXPECT_EQ(PtrArr_Get(g.array, 2), &v[3]);
    Expect_Slots_Null_From(g.array, 3);
}

TEST(PtrArr, SetCapacityShrinksCountAndEmpties) {
    ArrayGuard g(0);
    int v[5] = {};
    for (int i = 0; i < 5; ++i) PtrArr_Set(g.array, i, &v[i]);
    EXPECT_EQ(PtrArr_Set_Capacity(g.array, 3), 1);
    EXPECT_EQ(PtrArr_Capacity(g.array), 3);
    EXPECT_EQ(PtrArr_Count(g.array), 3);
    EXPECT_EQ(PtrArr_Get(g.array, 2), &v[2]);
    EXPECT_EQ(PtrArr_Set_Capacity(g.array, 8), 1);
    EXPECT_EQ(PtrArr_Count(g.array), 3);
    Expect_Slots_Null_From(g.array, 3);
    EXPECT_EQ(PtrArr_Set_Capacity(g.array, 0), 1);
    EXPECT_EQ(PtrArr_Count(g.array), 0);
    EXPECT_EQ(PtrArr_Capacity(g.array), 0);
    EXPECT_EQ(g.array->items, nullptr);
}

TEST(PtrArr, EmbeddedRecordLifeCycle) {
    PTRARR array;
    ASSERT_EQ(PtrArr_Init(&array, 3), 1);
    EXPECT_EQ(array.capacity, 3);
    int a = 1;
    PtrArr_Set(&array, 7, &a);
    EXPECT_EQ(array.count, 8);
    PtrArr_Free_Array(&array);
    EXPECT_EQ(array.items, nullptr);
    EXPECT_EQ(array.count, 0);
    EXPECT_EQ(array.capacity, 0);
    PtrArr_Set(&array, 0, &a);  // usable again
    EXPECT_EQ(PtrArr_Get(&array, 0), &a);
    PtrArr_Free_Array(&array);
}

TEST(PtrArr, NullArrayIsHarmless) {
    int a = 1;
    EXPECT_EQ(PtrArr_Count(nullptr), 0);
    EXPECT_EQ(PtrArr_Get(nullptr, 0), nullptr);
    EXPECT_EQ(PtrArr_Set(nullptr, 0, &a), nullptr);
    EXPECT_EQ(PtrArr_Insert(nullptr, 0, &a), nullptr);
    EXPECT_EQ(PtrArr_Remove(nullptr, 0), nullptr);
    EXPECT_EQ(PtrArr_Init(nullptr, 2), 0);
    PtrArr_Sort(nullptr, Compare_Ints);
    PtrArr_Delete(nullptr);
}

TEST(PtrArr, SortPutsNullSlotsLast) {
    ArrayGuard g(0);
    int p1 = 1, p2 = 2, p3 = 3;
    PtrArr_Set(g.array, 0, &p3);
    PtrArr_Set(g.array, 1, nullptr);
    PtrArr_Set(g.array, 2, &p1);
    PtrArr_Set(g.array, 3, &p2);
    PtrArr_Sort(g.array, Compare_Ints);
    EXPECT_EQ(PtrArr_Get(g.array, 0), &p1);
    EXPECT_EQ(PtrArr_Get(g.array, 1), &p2);
    EXPECT_EQ(PtrArr_Get(g.array, 2), &p3);
    EXPECT_EQ(PtrArr_Get(g.array, 3), nullptr);
}

// Items 10, 20, 30: result item (as value, 0 for none) and index for each key.
struct SearchCase {
    int key;
    int found;  // value of the item found, 0 for NULL
    int index;
};

class PtrArrBsearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(PtrArrBsearch, FindsItemOrInsertionPoint) {
    const SearchCase c = GetParam();
    ArrayGuard g(0);
    int v[3] = {10, 20, 30};
    for (int i = 0; i < 3; ++i) PtrArr_Set(g.array, i, &v[i]);
    int index = -7;
    const int* key = &c.key;
    auto* item = static_cast<int*>(PtrArr_Bsearch(g.array, key, Compare_Int_Addresses, &index));
    EXPECT_EQ(index, c.index);
    if (c.found == 0) {
        EXPECT_EQ(item, nullptr);
    } else {
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(*item, c.found);
        EXPECT_EQ(item, &v[c.index]);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PtrArrBsearch,
                         ::testing::Values(SearchCase{25, 0, 2}, SearchCase{5, 0, 0}, SearchCase{35, 0, 3},
                                           SearchCase{30, 30, 2}, SearchCase{10, 10, 0}, SearchCase{20, 20, 1},
                                           SearchCase{15, 0, 1}));

// Insertion points on longer arrays agree with the first item after the key.
TEST(PtrArr, BsearchInsertionPointsOnLongerArrays) {
    for (int n = 1; n <= 12; ++n) {
        std::vector<int> v(static_cast<std::size_t>(n));
        ArrayGuard g(0);
        for (int i = 0; i < n; ++i) {
            v[static_cast<std::size_t>(i)] = 10 * (i + 1);
            PtrArr_Set(g.array, i, &v[static_cast<std::size_t>(i)]);
        }
        for (int key = 5; key <= 10 * n + 5; key += 5) {
            int index = -1;
            const int* k = &key;
            void* item = PtrArr_Bsearch(g.array, k, Compare_Int_Addresses, &index);
            if (key % 10 == 0) {
                EXPECT_EQ(index, key / 10 - 1) << "n " << n << " key " << key;
                EXPECT_EQ(item, &v[static_cast<std::size_t>(index)]);
            } else {
                EXPECT_EQ(index, key / 10) << "n " << n << " key " << key;
                EXPECT_EQ(item, nullptr);
            }
        }
    }
}

TEST(PtrArr, BsearchOnEmptyArray) {
    ArrayGuard g(5);
    int key = 1, index = -1;
    const int* k = &key;
    EXPECT_EQ(PtrArr_Bsearch(g.array, k, Compare_Int_Addresses, &index), nullptr);
    EXPECT_EQ(index, 0);
}

TEST(PtrArr, LsearchAndFindSetIndexToCountWithoutMatch) {
    ArrayGuard g(0);
    int v[3] = {7, 8, 9};
    for (int i = 0; i < 3; ++i) PtrArr_Set(g.array, i, &v[i]);
    int key = 8, index = -1;
    const int* k = &key;
    EXPECT_EQ(PtrArr_Lsearch(g.array, k, Compare_Int_Addresses, &index), &v[1]);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(PtrArr_Find(g.array, &key, Match_Int, &index), &v[1]);
    EXPECT_EQ(index, 1);
    key = 4;
    EXPECT_EQ(PtrArr_Lsearch(g.array, k, Compare_Int_Addresses, &index), nullptr);
    EXPECT_EQ(index, 3);
    EXPECT_EQ(PtrArr_Find(g.array, &key, Match_Int, &index), nullptr);
    EXPECT_EQ(index, 3);

    ArrayGuard empty(0);
    EXPECT_EQ(PtrArr_Lsearch(empty.array, k, Compare_Int_Addresses, &index), nullptr);
    EXPECT_EQ(index, 0);
}

}  // namespace
