// The row store: blocks handed out zeroed however often their memory was used before, chunks
// used again once empty (given back in order, as rows go to the scratch file, or in reverse,
// as the back substitution frees them), a block larger than a chunk, and a block given back
// twice to a chunk that holds no block any more ending the run with a message instead of
// corrupting the store.
#include "fenetz/row_store.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "fenetz/diagnostics.h"

namespace {

class RowStore : public ::testing::Test {
protected:
    void SetUp() override {
        Release_Row_Store();
        Set_Row_Chunk_Bytes(std::size_t{256} << 10);  // 32 768 values a chunk
    }
    void TearDown() override { Release_Row_Store(); }
};

bool All_Zero(const double* block, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        if (block[i] != 0.0) return false;
    return true;
}

TEST_F(RowStore, BlocksComeZeroedAndChunksAreUsedAgain) {
    constexpr std::size_t kBlock = 1000;  // 32 blocks fit a chunk
    // Ten passes over 200 blocks (about seven chunks' worth), each pass filling every value and
    // giving the blocks back, alternately in the order taken and in reverse.
    for (int pass = 0; pass < 10; ++pass) {
        std::vector<double*> blocks;
        for (int b = 0; b < 200; ++b) {
            double* block = Take_Row_Block(kBlock, true);
            ASSERT_TRUE(All_Zero(block, kBlock)) << "pass " << pass << ", block " << b;
            for (std::size_t i = 0; i < kBlock; ++i) block[i] = pass + 1.0;
            blocks.push_back(block);
        }
        for (std::size_t b = 0; b < blocks.size(); ++b)
            for (std::size_t c = b + 1; c < blocks.size(); ++c)
                ASSERT_TRUE(blocks[b] + kBlock <= blocks[c] || blocks[c] + kBlock <= blocks[b]) << b << " " << c;
        if (pass % 2 == 0)
            for (double* block : blocks) Give_Back_Row_Block(block, kBlock);
        else
            for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) Give_Back_Row_Block(*it, kBlock);
    }
    // 200 blocks of 8 000 bytes need 7 chunks of 262 144 bytes; emptied chunks beyond the one in
    // use and two spares go back, so the passes never pile up chunks.
    EXPECT_LE(Row_Store_Bytes(), std::size_t{7} * (256 << 10));
}

TEST_F(RowStore, FirstInFirstOutKeepsAFewChunks) {
    // Rows move to the scratch file in the order they were taken: a sliding window of 40
    // blocks over 5 000 takes never needs more than the window's chunks and the spares.
    constexpr std::size_t kBlock = 3000;  // ten blocks a chunk
    std::vector<double*> window;
    for (int b = 0; b < 5000; ++b) {
        double* block = Take_Row_Block(kBlock, b % 3 != 0);
        if (b % 3 != 0) {
            ASSERT_TRUE(All_Zero(block, kBlock)) << b;
        }
        for (std::size_t i = 0; i < kBlock; ++i) block[i] = b;
        window.push_back(block);
        if (window.size() > 40) {
            Give_Back_Row_Block(window.front(), kBlock);
            window.erase(window.begin());
        }
    }
    EXPECT_LE(Row_Store_Bytes(), std::size_t{8} * (256 << 10));
    for (std::size_t i = 0; i < window.size(); ++i)
        EXPECT_EQ(window[i][kBlock - 1], 5000.0 - 40 + static_cast<double>(i));
}

TEST_F(RowStore, BlockLargerThanAChunk) {
    constexpr std::size_t kLarge = 100000;  // 800 000 bytes, three chunks' worth
    double* small = Take_Row_Block(10, true);
    double* large = Take_Row_Block(kLarge, true);
    ASSERT_TRUE(All_Zero(large, kLarge));
    large[kLarge - 1] = 7.0;
    small[9] = 3.0;
    EXPECT_GE(Row_Store_Bytes(), kLarge * sizeof(double));
    Give_Back_Row_Block(large, kLarge);
    double* again = Take_Row_Block(kLarge, true);
    EXPECT_TRUE(All_Zero(again, kLarge));
    EXPECT_EQ(small[9], 3.0);
}

// The fault is reported and the run handed back to the program's main, which ends it as failed.
TEST_F(RowStore, GivenBackTwiceEndsTheRun) {
    double* a = Take_Row_Block(100, true);
    double* b = Take_Row_Block(100, true);
    Give_Back_Row_Block(a, 100);
    Give_Back_Row_Block(b, 100);
    ::testing::internal::CaptureStderr();
    EXPECT_THROW(Give_Back_Row_Block(b, 100), FENETZ_RUN_ABORTED);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("innerer Fehler der Zeilenspeicherung"), std::string::npos) << errors;
}

}  // namespace
