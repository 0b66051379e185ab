// Scratch folders for the platform tests: a fresh folder per test under KB_TEST_TMP.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include "tests/test_support.h"

namespace platform_test {

// Gives the running test an empty folder named from its suite, its name and the process id, so
// test processes running side by side keep apart; outside a test current_test_info() is null and
// the call must not be made.
inline std::filesystem::path Scratch_Folder() {
  const char* root = std::getenv("KB_TEST_TMP");
  std::filesystem::path base = root && *root ? std::filesystem::path(root)
                                             : std::filesystem::temp_directory_path();
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::filesystem::path folder = base / ("platform_" + std::string(info->test_suite_name()) + "_" +
                                         info->name() + "_" + std::to_string(::getpid()));
  // A second call in the same test wipes what the first one's folder held.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

using ::Write_File;

}  // namespace platform_test
