// Mask text file: golden bytes, round trip with ids and references, refused input.
#include "vemoextr/xmasque_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "base/textbytes.h"
#include "vemoextr/stress_strain.h"
#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;

fs::path Scratch_Dir(const char* name) {
    const char* env = std::getenv("KB_TEST_TMP");
    fs::path base = env ? fs::path(env) : fs::temp_directory_path();
    fs::path dir = base / (std::string("masks_") + name + "_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir;
}

// Square of B25 with a built-in steel line over a named base, two bars, a circle and a line.
MASK* Sample_Mask() {
    MASK* mask = New_Mask(5, 0);
    MASK_POINT* p[4];
    const double yz[4][2] = {{0, 0}, {0.5, 0}, {0.5, 0.4}, {0, 0.4}};
    for (int i = 0; i < 4; ++i) {
        p[i] = New_Mask_Point(100 + i, yz[i][0], yz[i][1]);
        if (i == 0) Set_Mask_Item_Id(p[i], 7);
        Add_Mask_Point(mask, p[i]);
    }
    MASK_EDGE* e[4];
    for (int i = 0; i < 4; ++i) {
        e[i] = New_Mask_Edge(200 + i, p[i], p[(i + 1) % 4], i == 2 ? 0.05 : 0.0);
        Add_Mask_Edge(mask, e[i]);
    }
    STRESS_STRAIN_LINE* concrete = Copy_Stress_Strain_Line(Find_Builtin_Stress_Strain_Line("B25"));
    concrete->header.id = 0;
    concrete->header.refcount = 0;
    Add_Mask_Stress_Strain_Line(mask, concrete);
    SSL_PARAMS sp;
    Make_Steel_SSL_Params(200000, 500, 25, 0, &sp);
    STRESS_STRAIN_LINE* steel = New_Stress_Strain_Line(3, 2, nullptr, &sp);
    Set_Stress_Strain_Line_Base(steel, concrete, -1.0);
    Add_Mask_Stress_Strain_Line(mask, steel);
    MASK_GROUP* area = New_Mask_Area_Group(1, concrete);
    for (MASK_EDGE* x : e) Add_Mask_Area_Edge(area, x);
    Add_Mask_Group(mask, area);
    MASK_GROUP* bars = New_Mask_Point_Group(2, steel);
    Add_Mask_Group_Point(bars, p[0], 0.0002);
    Add_Mask_Group_Point(bars, p[1], 0.0003);
    Add_Mask_Group(mask, bars);
    Add_Mask_Group(mask, New_Mask_Circle_Group(3, steel, p[2], 0.01));
    MASK_GROUP* lines = New_Mask_Line_Group(4, steel);
    Add_Mask_Group_Line(lines, e[3], 0.002);
    Add_Mask_Group(mask, lines);
    return mask;
}

TEST(MaskFile, WritesTheGoldenBytes) {
    fs::path dir = Scratch_Dir("golden");
    fs::path file = dir / "mask.txt";
    MASK* mask = Sample_Mask();
    FILE* f = std::fopen(file.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(Write_Mask(f, mask), 1);
    ASSERT_EQ(std::fclose(f), 0);
    EXPECT_EQ(Read_File(file), Read_File(fs::path(KB_TEST_DATA_DIR) / "masks" / "sample_mask.txt"));
    Free_Mask(mask);
    fs::remove_all(dir);
}

TEST(MaskFile, RoundTripKeepsIdsAndReferences) {
    fs::path dir = Scratch_Dir("roundtrip");
    fs::path file = dir / "mask.txt";
    MASK* mask = Sample_Mask();
    FILE* f = std::fopen(file.c_str(), "wb");
    ASSERT_EQ(Write_Mask(f, mask), 1);
    std::fclose(f);
    f = std::fopen(file.c_str(), "rb");
    MASK* back = Read_Mask(f);
    std::fclose(f);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->header.number, 5);
    ASSERT_EQ(Count_Mask_Points(back), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Get_Mask_Point(back, i)->header.id, Get_Mask_Point(mask, i)->header.id);
        EXPECT_EQ(Get_Mask_Point(back, i)->header.number, Get_Mask_Point(mask, i)->header.number);
    }
    EXPECT_EQ(Get_Mask_Point(back, 0)->header.id, 7);
    for (int i = 0; i < 4; ++i) {
        const MASK_EDGE* a = Get_Mask_Edge(mask, i);
        const MASK_EDGE* b = Get_Mask_Edge(back, i);
        EXPECT_EQ(b->header.id, a->header.id);
        EXPECT_EQ(b->start->header.id, a->start->header.id);
        EXPECT_EQ(b->type, a->type);
    }
    const STRESS_STRAIN_LINE* c = Get_Mask_Stress_Strain_Line(back, 0);
    EXPECT_STREQ(c->name, "B25");
    EXPECT_DOUBLE_EQ(c->params.betaD, 17500.0);  // from the built-in table
    const STRESS_STRAIN_LINE* s = Get_Mask_Stress_Strain_Line(back, 1);
    EXPECT_STREQ(s->name, "???");
    EXPECT_EQ(s->base, c);
    EXPECT_DOUBLE_EQ(s->factor, -1.0);
    ASSERT_EQ(Count_Mask_Groups(back), 4);
    EXPECT_EQ(Get_Mask_Group(back, 0)->line, c);
    EXPECT_EQ(Count_Mask_Area_Edges(Get_Mask_Group(back, 0)), 4);
    EXPECT_DOUBLE_EQ(Get_Mask_Group_Point(Get_Mask_Group(back, 1), 1)->value, 0.0003);
    EXPECT_EQ(Get_Mask_Group(back, 2)->centre->header.id, Get_Mask_Point(mask, 2)->header.id);
    EXPECT_EQ(Get_Mask_Item_Refcount(Get_Mask_Point(back, 0)), Get_Mask_Item_Refcount(Get_Mask_Point(mask, 0)));
    Free_Mask(back);
    Free_Mask(mask);
    fs::remove_all(dir);
}

MASK* Read_File(const std::string& text) {
    FILE* f = tmpfile();
    std::fwrite(text.data(), 1, text.size(), f);
    std::rewind(f);
    MASK* m = Read_Mask(f);
    std::fclose(f);
    return m;
}

TEST(MaskFile, RefusesBadInput) {
    const std::string open(static_cast<const char*>("«"_cp)), close(static_cast<const char*>("»"_cp));
    // a group naming a line that was not read
    EXPECT_EQ(Read_File("Q 0 0\n0\n0\n0\n1\nG 1 1\n1 9\n0\n"), nullptr);
    // a letter field longer than 20 bytes
    EXPECT_EQ(Read_File("QQQQQQQQQQQQQQQQQQQQQ 0 0\n0\n0\n0\n0\n"), nullptr);
    // a name longer than 111 bytes
    std::string longname(112, 'x');
    EXPECT_EQ(Read_File("Q 0 0\n0\n0\n1\nM 1 1\n32770 " + open + longname + close + "\n"), nullptr);
    // an unknown built-in name
    EXPECT_EQ(Read_File("Q 0 0\n0\n0\n1\nM 1 1\n32769 " + open + "B99" + close + "\n0\n"), nullptr);
    // short read
    EXPECT_EQ(Read_File("Q 0 0\n2\nN 1 1\n0 0\n"), nullptr);
    // an arc record with sagitta 0 reads as straight
    MASK* m = Read_File("Q 0 0\n2\nN 1 1\n0 0\nN 2 2\n1 0\n1\nE 1 3\n1 1 2 0\n0\n0\n");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(Get_Mask_Edge(m, 0)->type, 0);
    EXPECT_EQ(Get_Mask_Edge(m, 0)->header.id, 3);
    EXPECT_EQ(m->max_id, 3);
    Free_Mask(m);
    // hexadecimal type word and a name with a blank, up to 111 bytes
    std::string name111(111, 'n');
    m = Read_File("Q 0 0\n0\n0\n2\nM 4 2\n0x8002 " + open + "BSt 500 S" + close + "\nM 5 0\n2 " + open + name111 +
                  close + " 1 2 3 4 5 6 7 8 9 10\n0\n");
    ASSERT_NE(m, nullptr);
    EXPECT_DOUBLE_EQ(Get_Mask_Stress_Strain_Line(m, 0)->params.betaZ, 500000.0);
    EXPECT_EQ(Get_Mask_Stress_Strain_Line(m, 1)->header.id, 3);
    EXPECT_DOUBLE_EQ(Get_Mask_Stress_Strain_Line(m, 1)->params.phiV, 10.0);
    Free_Mask(m);
}

TEST(MaskFile, DumpNamesItems) {
    MASK* mask = Sample_Mask();
    FILE* f = tmpfile();
    Dump_Mask(f, mask);
    std::rewind(f);
    std::string text(8192, '\0');
    text.resize(std::fread(text.data(), 1, text.size(), f));
    std::fclose(f);
    EXPECT_NE(text.find(" Querschnitt 5 (0, R0)\n Groesste interne Elementnummer: 20\n"), std::string::npos);
    EXPECT_NE(text.find(" *** 4 Querschnittsknoten ***\n Querschnittsknoten 100 (7, R3)\n     y = 0, z = 0\n"),
              std::string::npos);
    EXPECT_NE(text.find("     type = 1, anf = 102, end = 103, stich = 0.05\n"), std::string::npos);
    EXPECT_NE(text.find("     typ = 1, fkt = 0 (extern)\n     name = B25\n"), std::string::npos);
    EXPECT_NE(text.find(" Querschnittspunktgruppe mit 2 Punkten:\n Flaeche 0.0002 bei  Querschnittsknoten 100"),
              std::string::npos);
    EXPECT_NE(text.find(" Querschnittskreis mit Radius 0.01 und  Querschnittsknoten 102"), std::string::npos);
    Free_Mask(mask);
}

}  // namespace
