// Snow and wind tables: definitions, value sets of the shipped and the user's files, base type,
// compare, copy and the whole parameter-set file with every block.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "base/textbytes.h"
#include "nad/nad_ec1.h"
#include "nad/nad_file.h"
#include "nad/nad_shipped.h"
#include "nad_fixture.h"

namespace {

using nad_test::NadTest;

class NadEc1 : public NadTest {
protected:
    NAD_EC1_BLOCK block{};
    void TearDown() override {
        Free_WUSL_Tables(&block);
        NadTest::TearDown();
    }
    void Write_User_Values(const std::string& text) { nad_test::Write_All(dram / "WUSL-NADs.def", text); }
};

TEST_F(NadEc1, DefinitionsOfTheShippedTables) {
    EXPECT_EQ(Load_WUSL_Tables(&block), 4);
    ASSERT_NE(Get_WUSL_Table(&block, 1), nullptr);
    EXPECT_EQ(Get_WUSL_Table(&block, 3), nullptr);
    const WUSL_TABLE* snow = Get_WUSL_Table(&block, 1);
    EXPECT_EQ(snow->columns, 3);
    EXPECT_EQ(snow->rows, 5);
    EXPECT_STREQ(snow->unit, "kN/m2");
    EXPECT_EQ(snow->extent[0], 3);  // the difference to layout[0]
    EXPECT_EQ(snow->loaded, 0);
    EXPECT_EQ(std::string(snow->title).rfind("Schnee: ", 0), 0u);
    // Without DATA nothing changes.
    ::unsetenv("DATA");
    EXPECT_EQ(Load_WUSL_Tables(&block), 0);
    EXPECT_NE(Get_WUSL_Table(&block, 1), nullptr);
}

TEST_F(NadEc1, ValuesOfTheShippedSetsAndTheBaseType) {
    Load_WUSL_Tables(&block);
    EXPECT_EQ(Init_NAD_EC1_Block(&block), 1);
    EXPECT_EQ(block.kind, 1);
    EXPECT_EQ(Get_WUSL_Table(&block, 9)->loaded, 1);
    EXPECT_DOUBLE_EQ(Get_WUSL_Table(&block, 9)->values[4], 0.05);  // z_0 of category II
    EXPECT_EQ(Get_WUSL_Table(&block, 1)->loaded, 0);
    EXPECT_EQ(Load_EC1_Values(0, "Deutschland", &block), 1);
    Set_EC1_Base_Type(&block, 1);
    EXPECT_EQ(block.kind, 2);
    const WUSL_TABLE* snow = Get_WUSL_Table(&block, 1);
    ASSERT_EQ(snow->loaded, 1);
    EXPECT_STREQ(snow->value_name, "Deutschland");
    // Zone 1: s_k = 0.19 + 0.91 ((A + 140) / 760)^2 >= 0.65; zone 3 >= 1.10.
    EXPECT_DOUBLE_EQ(snow->values[0], 0.65);
    EXPECT_DOUBLE_EQ(snow->values[1], 0.19);
    EXPECT_DOUBLE_EQ(snow->values[2], 0.91);
    EXPECT_DOUBLE_EQ(snow->values[12], 1.10);
    EXPECT_DOUBLE_EQ(Get_WUSL_Table(&block, 2)->values[0], 22.5);  // v_b,0 of wind zone 1
    EXPECT_EQ(Get_WUSL_Table(&block, 9)->loaded, 0);               // dropped for a national set
    EXPECT_EQ(Get_WUSL_Table(&block, 9)->value_name, nullptr);
    Set_EC1_Base_Type(&block, 0);
    EXPECT_EQ(Get_WUSL_Table(&block, 8)->loaded, 0);
    EXPECT_EQ(block.kind, 1);
}

TEST_F(NadEc1, UserValuesSkipUndefinedTablesAndCountTab99) {
    Load_WUSL_Tables(&block);
    Write_User_Values(
        "#NAD\nDeutschland2\n2\n\n~DATA\n1 5 6\n\n~TAB3\nunbekannt\n 1 2 3\n\n"
        "~TAB2\nmeine Werte\n 20 0.3\n 21 0.31\n 22 0.32\n 23 0.33\n\n"
        "~TAB99\n 12 0 1 2 3 4 5 6 7 8 9 10 11 12\n\n#NAD\nAndere\n1\n~DATA\n1 9 9\n");
    // A search for "Deutschland" also finds "Deutschland2": the name line is compared over the
    // length of the name.
    EXPECT_EQ(Load_EC1_Values(1, "Deutschland", &block), 1);
    EXPECT_EQ(block.kind, 2);
    EXPECT_EQ(block.data[0], 5);
    EXPECT_EQ(block.data[1], 6);
    EXPECT_EQ(block.tab99[0], 1);
    EXPECT_EQ(block.tab99[9], 10);
    const WUSL_TABLE* wind = Get_WUSL_Table(&block, 2);
    EXPECT_EQ(wind->loaded, 1);
    EXPECT_STREQ(wind->value_name, "meine Werte");
    EXPECT_DOUBLE_EQ(wind->values[7], 0.33);
    // A set that is not there changes nothing; a missing file answers 0.
    EXPECT_EQ(Load_EC1_Values(1, "Fehlt", &block), 1);
    EXPECT_EQ(block.data[0], 5);
    ::unsetenv("DRAM");
    EXPECT_EQ(Load_EC1_Values(1, "Deutschland", &block), 0);
}

TEST_F(NadEc1, SavedSetReadsBack) {
    Load_WUSL_Tables(&block);
    Load_EC1_Values(0, "Deutschland", &block);
    block.kind = 2;
    block.data[0] = 3;
    block.tab99[4] = 44;
    Get_WUSL_Table(&block, 8)->values[5] = 0.8766;
    EXPECT_EQ(Save_EC1_Values(0, "Mein Satz", &block), 1);
    NAD_EC1_BLOCK other{};
    Load_WUSL_Tables(&other);
    EXPECT_EQ(Load_EC1_Values(1, "Mein Satz", &other), 1);
    EXPECT_EQ(other.kind, 2);
    EXPECT_EQ(other.data[0], 3);
    EXPECT_EQ(other.tab99[4], 44);
    EXPECT_DOUBLE_EQ(Get_WUSL_Table(&other, 8)->values[5], 0.877);  // three decimals
    EXPECT_EQ(Compare_NAD_EC1_Blocks(&block, &other), 1);
    Get_WUSL_Table(&block, 8)->values[5] = 0.877;
    EXPECT_EQ(Compare_NAD_EC1_Blocks(&block, &other), 0);
    Free_WUSL_Tables(&other);
}

TEST_F(NadEc1, CopyAndCompare) {
    Load_WUSL_Tables(&block);
    Load_EC1_Values(0, "Deutschland", &block);
    NAD_EC1_BLOCK copy{};
    Load_WUSL_Tables(&copy);
    EXPECT_EQ(Compare_NAD_EC1_Blocks(&block, &copy), 1);  // loaded in one only
    Copy_NAD_EC1_Block(&copy, &block);
    EXPECT_EQ(Compare_NAD_EC1_Blocks(&block, &copy), 0);
    EXPECT_STREQ(Get_WUSL_Table(&copy, 1)->value_name, "benutzerdefiniert, editierbar");
    EXPECT_EQ(Get_WUSL_Table(&copy, 9)->loaded, 0);
    copy.tab99[0] = 1;
    EXPECT_EQ(Compare_NAD_EC1_Blocks(&block, &copy), 1);
    // A bitwise copy of a block does not own the tables: it behaves as a block without them.
    NAD_EC1_BLOCK alias = block;
    EXPECT_EQ(Get_WUSL_Table(&alias, 1), nullptr);
    Free_WUSL_Tables(&alias);
    EXPECT_NE(Get_WUSL_Table(&block, 1), nullptr);
    Free_WUSL_Tables(&copy);
    EXPECT_EQ(Check_NAD_EC1_Block(), 0);
}

TEST_F(NadEc1, ActiveSetCarriesTheSnowAndWindValues) {
    const NAD_EC1_BLOCK* ec1 = Get_NAD_EC1_Block();  // activates "Deutschland"
    ASSERT_NE(Get_WUSL_Table(ec1, 1), nullptr);
    EXPECT_EQ(Get_WUSL_Table(ec1, 1)->loaded, 1);
    EXPECT_EQ(ec1->kind, 2);
    EXPECT_EQ(Load_DIN1055_Snow_Wind_Values(), 1);
    EXPECT_STREQ(Get_WUSL_Table(ec1, 1)->value_name, "DIN 1055-(4+5)");
}

// A parameter-set file with every block round-trips exactly.
TEST_F(NadEc1, WholeFileRoundTrip) {
    NAD_RECORD a{};
    Make_Shipped_NAD_Record(1, &a);
    a.ec0.rail_a[1] = 0.75;
    a.ec2.alpha_cc = 0.9;
    a.ec2.k2_mode = 1;
    a.ec5.gamma_M_glulam = 1.25;
    a.ec6.gamma_M_seismic = 1.1;
    FILE* f = std::tmpfile();
    ASSERT_EQ(Write_NAD_File(f, &a), 0);
    const std::string text = File_Text(f);
    std::rewind(f);
    NAD_RECORD b{};
    Reset_NAD_Record(&b);
    ASSERT_EQ(Read_NAD_File(f, &b), 1);
    std::fclose(f);
    EXPECT_EQ(b.ec0.version, 5);
    EXPECT_EQ(b.ec2.version, 18);
    EXPECT_EQ(b.ec5.version, 17);
    EXPECT_EQ(Compare_NAD_EC0_Blocks(&a.ec0, &b.ec0), 0);
    EXPECT_EQ(Compare_NAD_EC2_Blocks(&a.ec2, &b.ec2), 0);
    EXPECT_EQ(Compare_NAD_EC5_Blocks(&a.ec5, &b.ec5), 0);
    EXPECT_EQ(Equal_NAD_EC6_Blocks(&a.ec6, &b.ec6), 1);
    EXPECT_EQ(Equal_NAD_EC9_Blocks(&a.ec9, &b.ec9), 1);
    b.ec3.base_type = a.ec3.base_type;  // handed in by the loader
    EXPECT_EQ(Compare_NAD_EC3_Blocks(&a.ec3, &b.ec3), 0);
    FILE* g = std::tmpfile();
    Write_NAD_File(g, &b);
    EXPECT_EQ(File_Text(g), text);
    std::fclose(g);
}

TEST_F(NadEc1, ShippedTableFilesAreTheGeneratorsOutput) {
    EXPECT_EQ(Read_File(data / "NAD" / "WUSL-Tabs.def"), Shipped_WUSL_Definitions());
    EXPECT_EQ(Read_File(data / "NAD" / "WUSL-Tabs.val"), Shipped_WUSL_Values());
}

TEST_F(NadEc1, NationalEntryPointsLoadValuesAndSetTheBaseType) {
    Load_WUSL_Tables(&block);
    EXPECT_EQ(Init_NAD_EC1_Block(&block), 1);
    // German snow load zone 1 (DIN EN 1991-1-3/NA): s_k = 0.19 + 0.91 ((A + 140) / 760)^2, at least 0.65.
    EXPECT_EQ(Load_NAD_EC1_Values(0, "Deutschland", &block), 1);
    const WUSL_TABLE* snow = Get_WUSL_Table(&block, 1);
    ASSERT_EQ(snow->loaded, 1);
    EXPECT_DOUBLE_EQ(snow->values[0], 0.65);
    EXPECT_DOUBLE_EQ(snow->values[1], 0.19);
    EXPECT_DOUBLE_EQ(snow->values[2], 0.91);
    EXPECT_DOUBLE_EQ(Get_WUSL_Table(&block, 2)->values[0], 22.5);  // v_b,0 of wind zone 1 in m/s
    // Any non-zero base type makes the block's own type 2, zero makes it 1.
    struct Case {
        int base_type, kind;
    } cases[] = {{1, 2}, {0, 1}, {7, 2}, {-3, 2}, {0, 1}};
    for (const Case& c : cases) {
        Set_NAD_EC1_Base_Type(&block, c.base_type);
        EXPECT_EQ(block.kind, c.kind) << c.base_type;
    }
    Set_NAD_EC1_Base_Type(nullptr, 1);  // no block: nothing happens
}

}  // namespace
