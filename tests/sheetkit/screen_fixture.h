// The test screen of the sheet-kit tests: opened at a size with its fonts, closed with every
// area and sheet on it; and the installation's pictures made for a suite as staging makes them.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/vemowin/graphics.h"
#include "platform/vemowin/ktwevent.h"
#include "platform/vemowin/ktwsheet.h"
#include "sheetkit/sva.h"

namespace sheetkit_test {

// A screen of width x height with its fonts loaded, no events waiting and the left button up.
inline void Open_Test_Screen(int width, int height) {
    KTW_Set_Screen_Size(width, height);
    ASSERT_EQ(Init_Grafik_Mode(), 0);
    Init_RFont();
    KTW_Clear_Events();
    M_LEFT = 0;
}

// Closes every area and sheet, forgets the screen folder and the interactive run, ends the
// graphics and gives the screen its usual size back.
inline void Close_Test_Screen() {
    Close_All_SVAs();
    while (KTW_Prop_Sheet_Depth() > 0) Undefine_Prop_Sheet();
    KTW_Clear_Events();
    KTW_Set_Screen_Folder(nullptr);
    KTW_Set_Interactive_Run(false);
    Exit_Grafik_Mode();
    KTW_Set_Screen_Size(1280, 1024);
}

#ifdef MAKE_PICTURES
// The installation's pictures made into folder/bitmaps, and DATA pointing to folder (for the
// programs that are given the picture maker).
inline void Make_Test_Pictures(const std::filesystem::path& folder) {
    const std::string command = std::string(MAKE_PICTURES) + " " + (folder / "bitmaps").string();
    ASSERT_EQ(std::system(command.c_str()), 0);
    setenv("DATA", folder.c_str(), 1);
}
#endif

}  // namespace sheetkit_test
