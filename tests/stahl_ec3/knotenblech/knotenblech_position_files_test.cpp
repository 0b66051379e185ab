// The position's files and its print list below the pages: this program links the calculation
// alone, so the loading of a position and the writing of its print list stand without a page.
// The loaded model is in model form (no page conversion), and the print list waits, whole,
// until it is put in place or dropped.
#include "stahl_ec3/knotenblech/knotenblech_position_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/compfile.h"
#include "platform/system/messages.h"
#include "stahl_ec3/knotenblech/knotenblech.h"
#include "stahl_ec3/knotenblech/knotenblech_print_list.h"
#include "tests/stahl_ec3/knotenblech/model_fixture.h"

namespace fs = std::filesystem;

namespace {

class PositionFiles : public model_test::ModelTest {
protected:
    std::string base;

    void SetUp() override {
        ModelTest::SetUp();
        fs::create_directories(tmp / "proj");
        base = (tmp / "proj" / "KNOT").string();
        BATCH_FLAG = 0;
        ASSERT_EQ(Set_Position_Files(base.c_str(), 0, 1, 1), 0);
    }
    void TearDown() override {
        BATCH_FLAG = 0;
        Drop_Start_File_Copies();
        Release_Model(Get_Current_Model());
        ModelTest::TearDown();
    }
    fs::path File(const std::string& suffix) const { return fs::path(base + suffix); }
};

// The example's bolt areas are 113.1 and 84.3 mm² (M12: pi 12² / 4 and the stress area of
// EN ISO 898-1); the pages would show them in cm² (1.131, 0.843).
TEST_F(PositionFiles, LoadingLeavesTheModelInModelForm) {
    auto example = model_test::New_Example_Model();
    ASSERT_EQ(Write_Model_File(File("_01.INP").c_str(), example.get()), 0);
    for (const int batch : {0, 1}) {
        BATCH_FLAG = batch;
        Release_Model(Get_Current_Model());
        EXPECT_EQ(Load_Position_Data(), 0) << batch;
        const KNOTENBLECH_MODEL* loaded = Get_Current_Model();
        EXPECT_EQ(Compare_Models(example.get(), loaded), 1) << batch;
        EXPECT_NEAR(loaded->fastener.A, 113.097, 0.001) << batch;
        EXPECT_NEAR(loaded->fastener.As, 84.3, 0.01) << batch;
    }
    EXPECT_TRUE(KTW_Recorded_Messages().empty());
}

TEST_F(PositionFiles, APreparedPrintListWaitsUntilItIsPutInPlaceOrDropped) {
    BATCH_FLAG = 1;
    Write_File(File("_01.OLI"), "alt\n");
    ASSERT_EQ(Load_Position_Data(), 0);  // no input file: the default model of a new position
    ASSERT_EQ(Prepare_Print_List(), 0);
    EXPECT_EQ(Read_File(File("_01.OLI")), "alt\n");
    Drop_Print_List();
    EXPECT_EQ(Read_File(File("_01.OLI")), "alt\n");

    ASSERT_EQ(Prepare_Print_List(), 0);
    EXPECT_EQ(Read_File(File("_01.OLI")), "alt\n");
    EXPECT_EQ(Put_Print_List_in_Place(), 0);
    const std::string report = Read_File(File("_01.OLI"));
    EXPECT_NE(report.find("Eingabeprotokoll"), std::string::npos);

    Write_File(File("_01.OLI"), "alt\n");
    EXPECT_EQ(Write_Print_List(), 0);
    EXPECT_EQ(Read_File(File("_01.OLI")), report);
}

// A print list that cannot be opened computes nothing and leaves the earlier one.
TEST_F(PositionFiles, APrintListInAFolderThatIsGoneIsNotWritten) {
    BATCH_FLAG = 1;
    ASSERT_EQ(Load_Position_Data(), 0);
    fs::remove_all(tmp / "proj");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Write_Print_List(), 1);
    ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(fs::exists(File("_01.OLI")));
}

}  // namespace
