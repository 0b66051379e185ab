// Concrete and reinforcing-steel grades through the versioned data file: a round trip, records
// of older program versions with their defaults, a newer record refused with the kit's message,
// and a cut record refused.
#include "sheetkit/rcgrade_records.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/system/messages.h"
#include "sheetkit/datafile.h"
#include "sheetkit/message_output.h"

namespace {

std::FILE* Stream_Of(const std::string& text) {
    std::FILE* f = std::tmpfile();
    std::fwrite(text.data(), 1, text.size(), f);
    std::rewind(f);
    return f;
}

// The data file's head line, then the given records.
std::FILE* Data_File_Of(const std::string& records) {
    return Stream_Of(" 1.000000  # Datenversionsnummer\n" + records);
}

// %e in the file keeps seven significant digits.
void Expect_Close(double actual, double expected) { EXPECT_NEAR(actual, expected, 1e-6 * std::fabs(expected) + 1e-12); }

CONCRETE_GRADE Unset_Concrete() {
    CONCRETE_GRADE g{};
    std::snprintf(g.name, sizeof g.name, "leer");
    g.flag = -5;
    g.E_cm = -1;
    return g;
}

}  // namespace

TEST(RcGradeRecords, ConcreteAndRebarGoThroughTheFileUnchanged) {
    CONCRETE_GRADE normal{}, light{};
    Init_Concrete_Grade(&normal, 4, 0, 0.0);    // C30/37
    Init_Concrete_Grade(&light, 3, 1, 1800.0);  // LC25/28, 1800 kg/m³
    light.flag = 0;
    REBAR_GRADE steel{};
    Init_Rebar_Grade(&steel, 1);  // "BSt 500 (B)", a name with blanks

    std::FILE* f = std::tmpfile();
    ASSERT_EQ(Begin_Write_Data_File(f, 1.0), 0);
    EXPECT_EQ(Write_Concrete_Grade(&normal), 0);
    EXPECT_EQ(Write_Rebar_Grade(&steel), 0);
    EXPECT_EQ(Write_Concrete_Grade(&light), 0);
    std::rewind(f);

    ASSERT_EQ(Begin_Read_Data_File(f, 1.0), 0);
    CONCRETE_GRADE a = Unset_Concrete(), c = Unset_Concrete();
    REBAR_GRADE b{};
    ASSERT_EQ(Read_Concrete_Grade(&a), 0);
    ASSERT_EQ(Read_Rebar_Grade(&b), 0);
    ASSERT_EQ(Read_Concrete_Grade(&c), 0);
    std::fclose(f);

    EXPECT_STREQ(a.name, "C30/37");
    EXPECT_EQ(a.f_ck, 30000.0);
    EXPECT_EQ(a.alpha, 0.85);
    EXPECT_EQ(a.eps_c2, -0.002);
    EXPECT_EQ(a.eps_c2u, -0.0035);
    EXPECT_EQ(a.n, 2.0);
    EXPECT_EQ(a.lightweight, 0);
    EXPECT_EQ(a.rho, 2200.0);
    EXPECT_EQ(a.flag, 1);
    // E_cm = 9500000 × 38^(1/3) × (0.8 + 38/440) = 31 938 766 × 0.886364 = 28 309 361 kN/m²
    Expect_Close(a.E_cm, 28309361.1);

    EXPECT_STREQ(b.name, "BSt 500 (B)");
    EXPECT_EQ(b.f_yk, 500000.0);
    Expect_Close(b.f_tk, 525000.0);  // 1.05 × 500 000
    EXPECT_EQ(b.eps_uk, 0.025);
    EXPECT_EQ(b.E_s, 2e8);

    EXPECT_STREQ(c.name, "LC25/28");
    EXPECT_EQ(c.lightweight, 1);
    EXPECT_EQ(c.rho, 1800.0);
    EXPECT_EQ(c.alpha, 0.8);
    EXPECT_EQ(c.flag, 0);
    // 9500000 × 33^(1/3) × (0.8 + 33/440) × (1800/2200)² = 26 662 629 × 0.669421 = 17 848 537
    Expect_Close(c.E_cm, 17848536.8);
}

struct OlderCase {
    const char* what;
    std::string record;
    double rho;
    int flag;
    double E_cm;
};

class OlderConcreteRecords : public ::testing::TestWithParam<OlderCase> {};

TEST_P(OlderConcreteRecords, TakeTheDefaultsOfTheMissingItems) {
    const OlderCase& k = GetParam();
    std::FILE* f = Data_File_Of(k.record + " 7 \n");
    ASSERT_EQ(Begin_Read_Data_File(f, 1.0), 0);
    CONCRETE_GRADE g = Unset_Concrete();
    ASSERT_EQ(Read_Concrete_Grade(&g), 0) << k.what;
    int behind = 0;
    EXPECT_EQ(Read_Data_Item(&behind, 'i', 0.0, 0.0), 0) << k.what;
    EXPECT_EQ(behind, 7) << k.what << ": the record was read to its end and no further";
    std::fclose(f);
    EXPECT_STREQ(g.name, "C25/30") << k.what;
    EXPECT_EQ(g.f_ck, 25000.0);
    EXPECT_EQ(g.rho, k.rho) << k.what;
    EXPECT_EQ(g.flag, k.flag) << k.what;
    Expect_Close(g.E_cm, k.E_cm);
}

// 9500000 × 33^(1/3) × (0.8 + 33/440) = 30 471 576 × 0.875 = 26 662 629 kN/m² for C25/30;
// lightweight with 2000 kg/m³: × (2000/2200)² = 0.826446 → 22 035 231.
INSTANTIATE_TEST_SUITE_P(
    Versions, OlderConcreteRecords,
    ::testing::Values(OlderCase{"without version line, normal weight (stored density ignored)",
                                " C25/30 2.5e4 0.85 -0.002 -0.0035 2 0 2400 0 \n", 2200.0, 1, 26662629.1},
                      OlderCase{"without version line, lightweight", " C25/30 2.5e4 0.8 -0.002 -0.0035 2 1 2000 0 \n",
                                2000.0, 1, 22035230.7},
                      OlderCase{"version 1.1: E_cm stored, flag defaults",
                                " 1.100000 # Strukturversionsnummer\n C25/30 2.5e4 0.85 -0.002 -0.0035 2 0 2200 0 "
                                "3.0e7 \n",
                                2200.0, 1, 3.0e7},
                      OlderCase{"version 1.0",
                                " 1.000000 # Strukturversionsnummer\n C25/30 2.5e4 0.85 -0.002 -0.0035 2 0 2200 0 \n",
                                2200.0, 1, 26662629.1}));

TEST(RcGradeRecords, OldRebarRecordWithoutVersionLine) {
    std::FILE* f = Data_File_Of(
        " BSt\x8C"
        "500\x8C(A) 5e5 5.25e5 0.025 2e8 0 \n");
    ASSERT_EQ(Begin_Read_Data_File(f, 1.0), 0);
    REBAR_GRADE r{};
    ASSERT_EQ(Read_Rebar_Grade(&r), 0);
    std::fclose(f);
    EXPECT_STREQ(r.name, "BSt 500 (A)");
    EXPECT_EQ(r.f_yk, 500000.0);
    EXPECT_EQ(r.E_s, 2e8);
}

TEST(RcGradeRecords, NewerRecordsAreRefusedWithTheMessage) {
    const std::string concrete =
        " 1.300000 # Strukturversionsnummer\n C25/30 2.5e4 0.85 -0.002 -0.0035 2 0 2200 0 1 3e7 5 \n";
    const std::string rebar = " 1.100000 # Strukturversionsnummer\n B500B 5e5 5.25e5 0.025 2e8 0 \n";
    Set_Message_Output_Mode(MESSAGE_MODE_STDOUT);
    for (int k = 0; k < 2; ++k) {
        KTW_Clear_Recorded_Messages();
        std::FILE* f = Data_File_Of(k == 0 ? concrete : rebar);
        ASSERT_EQ(Begin_Read_Data_File(f, 1.0), 0);
        CONCRETE_GRADE g = Unset_Concrete();
        REBAR_GRADE r{};
        EXPECT_EQ(k == 0 ? Read_Concrete_Grade(&g) : Read_Rebar_Grade(&r), 1) << k;
        std::fclose(f);
        const auto texts = KTW_Recorded_Message_Texts();
        ASSERT_FALSE(texts.empty()) << k;
        EXPECT_EQ(texts[0], "Alte Programmversion -> kann Daten nicht lesen!");
    }
    Set_Message_Output_Mode(MESSAGE_MODE_BOX);
}

TEST(RcGradeRecords, CutRecordsAreRefused) {
    CONCRETE_GRADE g{};
    Init_Concrete_Grade(&g, 4, 0, 0.0);
    REBAR_GRADE r{};
    Init_EN_Rebar_Grade(&r, 0);
    for (int kind = 0; kind < 2; ++kind) {
        std::FILE* f = std::tmpfile();
        Begin_Write_Data_File(f, 1.0);
        kind == 0 ? Write_Concrete_Grade(&g) : Write_Rebar_Grade(&r);
        std::fflush(f);
        const long whole = std::ftell(f);
        std::fclose(f);
        // Cut after the version line, in the middle and just before the last item.
        for (const long keep : {40L, whole / 2 + 20, whole - 16}) {
            std::FILE* w = std::tmpfile();
            Begin_Write_Data_File(w, 1.0);
            kind == 0 ? Write_Concrete_Grade(&g) : Write_Rebar_Grade(&r);
            std::rewind(w);
            std::string text(static_cast<std::size_t>(whole), '\0');
            ASSERT_EQ(std::fread(text.data(), 1, text.size(), w), text.size());
            std::fclose(w);
            std::FILE* cut = Stream_Of(text.substr(0, static_cast<std::size_t>(keep)));
            ASSERT_EQ(Begin_Read_Data_File(cut, 1.0), 0);
            CONCRETE_GRADE gi = Unset_Concrete();
            REBAR_GRADE ri{};
            EXPECT_EQ(kind == 0 ? Read_Concrete_Grade(&gi) : Read_Rebar_Grade(&ri), 1)
                << kind << " kept " << keep << " of " << whole;
            std::fclose(cut);
        }
    }
    std::FILE* empty = Data_File_Of("");
    ASSERT_EQ(Begin_Read_Data_File(empty, 1.0), 0);
    CONCRETE_GRADE gi{};
    EXPECT_EQ(Read_Concrete_Grade(&gi), 1);
    std::fclose(empty);
}
