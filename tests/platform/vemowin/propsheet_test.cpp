// Start and end of the property-sheet system.
#include "platform/vemowin/propsheet.h"

#include <gtest/gtest.h>

TEST(PropSheets, StartAndEnd) {
    EXPECT_FALSE(KTW_Prop_Sheets_Active());
    EXPECT_EQ(Init_Prop_Sheets(), 0);
    EXPECT_TRUE(KTW_Prop_Sheets_Active());
    Exit_Prop_Sheets();
    EXPECT_FALSE(KTW_Prop_Sheets_Active());
}
