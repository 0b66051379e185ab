// Standards catalogue, literature references and the program version file.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/textbytes.h"
#include "nad/nad_standards.h"
#include "nad_fixture.h"

namespace {

using nad_test::NadTest;

class NadStandards : public NadTest {
protected:
    void TearDown() override {
        Set_Standard_Issue(1);
        Set_Prestandard_Switch(0);
        NadTest::TearDown();
    }
};

struct DesignationCase {
    unsigned code;
    int with_issue, short_form;
    const char* expected;
};

TEST_F(NadStandards, Designations) {
    const DesignationCase cases[] = {
        {13, 1, 1, "EC 3-1-8 (12.10)"},
        {13, 0, 1, "EC 3-1-8"},
        {13, 0, 0, "DIN EN 1993-1-8 (EC 3, Anschlüsse)"_cp},
        {13, 1, 0, "DIN EN 1993-1-8 (EC 3, Anschlüsse, 12.10)"_cp},
        {12, 0, 0, "DIN EN 1993-1-1 (EC 3, Hochbau)"},
        {12, 1, 1, "EC 3-1-1 (12.10)"},
        {31, 0, 0, "DIN EN 1993-1-2 (EC 3, Brandfall)"},
        {24, 1, 1, "EC 3-1-5 (10.19)"},
        {29, 0, 0, "DIN EN 1999-1-1 (EC 9)"},
        {1, 1, 0, "DIN 1045-1 (7.01) mit Ber.2 (6.05)"},
        {3, 0, 1, "ÖN B 4700"_cp},
        {25, 1, 0, "DIN 18800 (11.08)"},
        {14, 0, 0, ""},
        {28, 1, 1, ""},
        {33, 0, 0, ""},
        {1000, 1, 1, ""},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(Get_Standard_Designation(c.code, c.with_issue, c.short_form), c.expected)
            << c.code << " " << c.with_issue << " " << c.short_form;
}

TEST_F(NadStandards, LaterIssues) {
    Set_Standard_Issue(0);
    EXPECT_EQ(Get_Standard_Issue(), 0);
    EXPECT_STREQ(Get_Standard_Designation(1, 1, 0), "DIN 1045-1 (8.08)");
    EXPECT_STREQ(Get_Standard_Designation(1, 1, 1), "DIN 1045-1 (8.08)");
    EXPECT_STREQ(Get_Standard_Designation(2, 1, 1), "DIN-Fb 102 (3.09)");
    EXPECT_STREQ(Get_Standard_Designation(7, 1, 0), "DIN-Fachbericht 104 (3.09)");
    EXPECT_STREQ(Get_Standard_Designation(12, 1, 1), "EC 3-1-1 (12.10)");
    const char* lines[LITERATURE_MAX_LINES];
    EXPECT_EQ(Get_Literature_Reference(1, lines), 3);
    Set_Standard_Issue(1);
    EXPECT_EQ(Get_Literature_Reference(1, lines), 4);
}

TEST_F(NadStandards, ReferencesOfTheDesignProgram) {
    const char* lines[LITERATURE_MAX_LINES];
    // Active set "Deutschland": the national annex is appended.
    ASSERT_EQ(Get_Literature_Reference(12, lines), 5);
    EXPECT_STREQ(lines[0], "DIN EN 1993-1-1, Eurocode 3: Bemessung und Konstruktion von Stahlbauten -");
    EXPECT_STREQ(lines[4], "DIN EN 1993-1-1/NA, Nationaler Anhang zur DIN EN 1993-1-1, Ausgabe Dezember 2018");
    ASSERT_EQ(Get_Literature_Reference(13, lines), 4);
    EXPECT_STREQ(lines[1], "  Teil 1-8: Bemessung von Anschlüssen;"_cp);
    ASSERT_EQ(Get_Literature_Reference(11, lines), 3);
    EXPECT_STREQ(lines[1], "  Deutsche Fassung EN 1990:2002 + A1:2005 + A1:2005/AC:2010, Ausgabe Dezember 2010");

    Set_NAD_by_Name("EC-Standardparameter");
    EXPECT_EQ(Get_Literature_Reference(12, lines), 4);
    EXPECT_EQ(Get_Literature_Reference(13, lines), 3);
}

TEST_F(NadStandards, ReferenceCounts) {
    Set_NAD_by_Name("EC-Standardparameter");
    const char* lines[LITERATURE_MAX_LINES];
    EXPECT_EQ(Get_Literature_Reference(14, lines), 1);  // no designation, but a reference
    EXPECT_EQ(Get_Literature_Reference(6, lines), 0);
    EXPECT_EQ(Get_Literature_Reference(16, lines), 4);
    EXPECT_EQ(Get_Literature_Reference(40, lines), 1);
    EXPECT_STREQ(lines[0], "");
    Set_Prestandard_Switch(1);
    ASSERT_EQ(Get_Literature_Reference(10, lines), 3);
    EXPECT_EQ(std::strncmp(lines[0], "DIN V ENV 1992-1-2", 18), 0);
}

TEST_F(NadStandards, EveryReferenceLineFitsItsBuffer) {
    const char* lines[LITERATURE_MAX_LINES];
    for (int code = 0; code <= 33; ++code) {
        const int n = Get_Literature_Reference(code, lines);
        ASSERT_LE(n, LITERATURE_MAX_LINES);
        for (int i = 0; i < n; ++i)
            EXPECT_LT(std::strlen(lines[i]), static_cast<size_t>(LITERATURE_LINE_SIZE - 1))
                << "code " << code << " line " << i;
    }
    Set_NAD_by_Name("EC-Standardparameter");
    EXPECT_EQ(Get_Literature_Reference(19, lines), 3);
    Set_NAD_by_Name("Deutschland");
    EXPECT_EQ(Get_Literature_Reference(19, lines), 6);
    EXPECT_EQ(Get_Literature_Reference(29, lines), 5);
}

TEST_F(NadStandards, ProgramVersion) {
    const auto exec = tmp / "exec";
    ::setenv("EXEC", exec.c_str(), 1);
    EXPECT_EQ(Read_Program_Version("7K-KBX42"), nullptr);
    nad_test::Write_All(exec / "7K-KBX42" / "VERSION", "2.4.17\n<23\n");
    EXPECT_STREQ(Read_Program_Version("7K-KBX42"), "2.4.23");
    nad_test::Write_All(exec / "7K-KBX42" / "VERSION", "2.4.17\nx<23 y<31\n");
    EXPECT_STREQ(Read_Program_Version("7K-KBX42"), "2.4.31");  // the later mark wins
    // Without a line end the last character stays; a short text or a short mark is left alone.
    nad_test::Write_All(exec / "7K-KBX42" / "VERSION", "2.4.17");
    EXPECT_STREQ(Read_Program_Version("7K-KBX42"), "2.4.17");
    nad_test::Write_All(exec / "7K-KBX42" / "VERSION", "7\n<23\n");
    EXPECT_STREQ(Read_Program_Version("7K-KBX42"), "7");
    nad_test::Write_All(exec / "7K-KBX42" / "VERSION", "2.4.17\r\n<2\n");
    EXPECT_STREQ(Read_Program_Version("7K-KBX42"), "2.4.17");
    ::unsetenv("EXEC");
    EXPECT_EQ(Read_Program_Version("7K-KBX42"), nullptr);
}

TEST_F(NadStandards, PrestandardSwitchIsKeptAsSet) {
    Set_Prestandard_Switch(7);
    EXPECT_EQ(Get_Prestandard_Switch(), 7);
    Set_Prestandard_Switch(0);
    EXPECT_EQ(Get_Prestandard_Switch(), 0);
}

}  // namespace
