/*
 * Exercises the allocation wrappers, partly through the MEM_ macros and partly through the
 * functions that take a file, a line and a name. The ordinary tests check block contents, null
 * arguments and zero-size requests, and free what they obtained. The death tests run the
 * out-of-memory path in a child process, because it ends the program, and check both its exit code
 * and its text on stderr.
 */
#include "base/mem.h"
#include "platform/program_end.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

TEST(Mem, MallocReallocFree) {
    auto* block = static_cast<char*>(MEM_MALLOC(16));
    ASSERT_NE(block, nullptr);
    // 15 characters and the terminating zero fill the 16 bytes exactly, so the grown block can
    // still be compared as a string.
    std::memcpy(block, "0123456789abcde", 16);
    block = static_cast<char*>(MEM_REALLOC(block, 64));
    ASSERT_NE(block, nullptr);
    EXPECT_STREQ(block, "0123456789abcde");  // contents kept
    MEM_FREE(block);
}

TEST(Mem, ReallocOfNullAllocates) {
    void* block = Mem_Realloc(__FILE__, __LINE__, "null", nullptr, 8);
    EXPECT_NE(block, nullptr);
    Mem_Free(__FILE__, __LINE__, "null", block);
}

TEST(Mem, FreeOfNullDoesNothing) {
    // The copy of a NULL text is NULL, and freeing it is allowed like any other NULL block.
    char* copy = Mem_Strdup(__FILE__, __LINE__, "null", nullptr);
    EXPECT_EQ(copy, nullptr);
    Mem_Free(__FILE__, __LINE__, "null", copy);
}

TEST(Mem, CallocZeroes) {
    auto* block = static_cast<unsigned char*>(MEM_CALLOC(10, 4));
    ASSERT_NE(block, nullptr);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(block[i], 0) << i;
    MEM_FREE(block);
}

TEST(Mem, ZeroSizeGivesUsableBlock) {
    void* a = MEM_MALLOC(0);
    void* b = MEM_CALLOC(0, 8);
    EXPECT_NE(a, nullptr);
    EXPECT_NE(b, nullptr);
    MEM_FREE(a);
    MEM_FREE(b);
}

TEST(Mem, StrdupCopies) {
    char* copy = MEM_STRDUP("Knotenblech");
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy, "Knotenblech");
    MEM_FREE(copy);
    EXPECT_EQ(MEM_STRDUP(nullptr), nullptr);
}

TEST(MemDeathTest, OutOfMemoryEndsWithMessageAndNonZeroCode) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The return is reached only if the call comes back; exit code 0 would then fail the
    // expectation. In the pattern, .* spans the umlauts, so their encoding does not matter.
    EXPECT_EXIT(std::exit(KTW_Run_Program([&]() -> int {
                    Mem_Out_of_Memory("model.cpp", 42);
                    return 0;
                })),
                ::testing::ExitedWithCode(MEM_OUT_OF_MEMORY_EXIT_CODE),
                "Die Aktion erfordert eine Speicherkapazit.*vom Rechner zur Zeit nicht zur Verf.*gung "
                "gestellt.*wird\\. Die Sitzung mu.* leider abgebrochen werden\\.");
    EXPECT_NE(MEM_OUT_OF_MEMORY_EXIT_CODE, 0);
    EXPECT_NE(MEM_OUT_OF_MEMORY_EXIT_CODE, 1);  // 1 is a successful batch or finite-element run
}

#if !defined(__SANITIZE_ADDRESS__)
// By default AddressSanitizer aborts on requests this large instead of returning null, so the
// expected exit code would not appear.
TEST(MemDeathTest, RequestBeyondMemoryEndsProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(KTW_Run_Program([&]() -> int {
                    MEM_MALLOC(SIZE_MAX - 64);
                    return 0;
                })),
                ::testing::ExitedWithCode(MEM_OUT_OF_MEMORY_EXIT_CODE), "Sitzung");
    EXPECT_EXIT(std::exit(KTW_Run_Program([&]() -> int {
                    // Count times size is about twice SIZE_MAX, which size_t cannot hold.
                    MEM_CALLOC(SIZE_MAX / 2, 4);
                    return 0;
                })),
                ::testing::ExitedWithCode(MEM_OUT_OF_MEMORY_EXIT_CODE), "Sitzung");
}
#endif

}  // namespace
