// Scratch folders for the platform tests: a fresh folder per test under KB_TEST_TMP.
#pragma once

#include <filesystem>

#include "tests/test_support.h"

namespace platform_test {

inline std::filesystem::path Scratch_Folder() { return Test_Scratch_Folder("platform_"); }

using ::Write_File;

}  // namespace platform_test
