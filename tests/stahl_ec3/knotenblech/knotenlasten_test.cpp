// Load table of the model (rows, units, file section) and the result blocks (init, copy,
// backup and restore).
#include "stahl_ec3/knotenblech/knotenlasten.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/mem.h"
#include "tests/stahl_ec3/knotenblech/model_fixture.h"

namespace {

using namespace model_test;

class LoadTable : public ModelTest {};

void Set_Row(LOAD_ROW& row, const char* name, double fx, double fy, double mz, int kind, int group, int lk) {
    std::snprintf(row.name, sizeof row.name, "%s", name);
    row.fx = fx;
    row.fy = fy;
    row.mz = mz;
    row.kind = kind;
    row.group = group;
    row.lk = lk;
    row.row_mode = 0;
}

std::string Section_Text(KNOTENBLECH_MODEL* m) {
    FILE* f = std::tmpfile();
    EXPECT_EQ(Write_Load_Table(f, m), 0);
    std::string s = File_Text(f);
    std::fclose(f);
    return s;
}

TEST_F(LoadTable, InitGivesAtLeastOneEmptyRow) {
    auto m = New_Model();
    for (int n : {0, -3}) {
        Init_Load_Table(m.get(), n);
        ASSERT_EQ(m->load_table.row_count, 1);
        EXPECT_STREQ(m->load_table.rows[0].name, "");
        EXPECT_DOUBLE_EQ(m->load_table.rows[0].fx, 0.0);
    }
    m->load_table.unit = 2;
    m->load_table.ref_mode = 2;
    m->load_table.ref_x = 5;
    Init_Load_Table(m.get(), 3);
    EXPECT_EQ(m->load_table.row_count, 3);
    EXPECT_EQ(m->load_table.unit, 0);
    EXPECT_EQ(m->load_table.ref_mode, 0);
    EXPECT_DOUBLE_EQ(m->load_table.ref_x, 0.0);
    Init_Load_Table(nullptr, 2);
}

TEST_F(LoadTable, SectionLayoutNamesPaddedWithTildes) {
    auto m = New_Model();
    Init_Load_Table(m.get(), 2);
    m->load_table.unit = 1;
    m->load_table.ref_mode = 2;
    m->load_table.ref_x = 12.5;
    m->load_table.ref_y = -4;
    Set_Row(m->load_table.rows[0], "  Lk 1 Wind ", 100000, -2500.5, 1e6, 1, 1, 1);
    Set_Row(m->load_table.rows[1], "", 0, 0, 0, 2, 10, 2);
    const std::string expected = std::string(" 1\n") +
                                 " 2 1 2 12.500000 -4.000000\n"
                                 " ~~Lk~1~Wind~" +
                                 std::string(28, '~') +
                                 "\n"
                                 " 100000.000000 -2500.500000 1000000.000000 1 1 1 0\n"
                                 " " +
                                 std::string(40, '~') +
                                 "\n"
                                 " 0.000000 0.000000 0.000000 2 10 2 0\n";
    EXPECT_EQ(Section_Text(m.get()), expected);
    // After the save the names in memory are trimmed.
    EXPECT_STREQ(m->load_table.rows[0].name, "Lk 1 Wind");
    EXPECT_STREQ(m->load_table.rows[1].name, "");
}

TEST_F(LoadTable, RoundTripKeepsNamesWithBlanksAndCutsLongOnes) {
    auto a = New_Model();
    Init_Load_Table(a.get(), 3);
    a->load_table.unit = 2;
    a->load_table.ref_x = 1;
    a->load_table.ref_y = 2;
    Set_Row(a->load_table.rows[0], "Eigengewicht und Schnee", 1, 2, 3, 1, 2, 1);
    Set_Row(a->load_table.rows[1], "", 4, 5, 6, 2, 3, 2);
    Set_Row(a->load_table.rows[2], "A123456789B123456789C123456789D123456789E12345", 7, 8, 9, 1, 1, 3);
    FILE* f = std::tmpfile();
    ASSERT_EQ(Write_Load_Table(f, a.get()), 0);
    std::rewind(f);
    auto b = New_Model();
    ASSERT_EQ(Read_Load_Table(f, b.get()), 0);
    std::fclose(f);
    EXPECT_EQ(Compare_Load_Tables(a.get(), b.get()), 1);
    EXPECT_STREQ(b->load_table.rows[0].name, "Eigengewicht und Schnee");
    EXPECT_STREQ(b->load_table.rows[1].name, "");
    EXPECT_STREQ(b->load_table.rows[2].name, "A123456789B123456789C123456789D123456789");
    EXPECT_STREQ(a->load_table.rows[2].name, "A123456789B123456789C123456789D123456789");
    EXPECT_EQ(b->load_table.unit, 2);
    EXPECT_DOUBLE_EQ(b->load_table.ref_y, 2.0);
}

TEST_F(LoadTable, VersionZeroHasNoReferencePointCountZeroReadsNoRows) {
    auto m = New_Model();
    FILE* f = File_With(" 0\n 1 1 2\n Lk~1\n 1 2 3 1 1 1 0\n 77");
    ASSERT_EQ(Read_Load_Table(f, m.get()), 0);
    EXPECT_EQ(m->load_table.unit, 1);
    EXPECT_EQ(m->load_table.ref_mode, 2);
    EXPECT_DOUBLE_EQ(m->load_table.ref_x, 0.0);
    EXPECT_STREQ(m->load_table.rows[0].name, "Lk 1");
    int next = 0;
    EXPECT_EQ(std::fscanf(f, "%d", &next), 1);
    EXPECT_EQ(next, 77);
    std::fclose(f);

    f = File_With(" 1\n 0 0 0 0 0\n");
    ASSERT_EQ(Read_Load_Table(f, m.get()), 0);
    std::fclose(f);
    EXPECT_EQ(m->load_table.row_count, 1);
    EXPECT_STREQ(m->load_table.rows[0].name, "");
}

TEST_F(LoadTable, BrokenSectionsAreRefused) {
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"newer version", " 2\n 1 0 0 0 0\n"},
        {"no version", ""},
        {"short row", " 1\n 1 0 0 0 0\n N\n 1 2 3 1 1\n"},
        {"too many rows", " 1\n 10000 0 0 0 0\n"},
        {"group 11", " 1\n 1 0 0 0 0\n N\n 1 2 3 1 11 1 0\n"},
        {"group 0 of a bolt group", " 1\n 1 0 0 0 0\n N\n 1 2 3 1 0 1 0\n"},
        {"negative group", " 1\n 1 0 0 0 0\n N\n 1 2 3 0 -1 1 0\n"},
        {"absurd combination", " 1\n 1 0 0 0 0\n N\n 1 2 3 1 1 100000 0\n"},
        {"name over 47", " 1\n 1 0 0 0 0\n " + std::string(48, 'x') + "\n 1 2 3 1 1 1 0\n"},
    };
    for (const auto& c : cases) {
        auto m = New_Model();
        FILE* f = File_With(c.text);
        EXPECT_EQ(Read_Load_Table(f, m.get()), 1) << c.what;
        std::fclose(f);
    }
    KTW_Clear_Recorded_Messages();
    auto m = New_Model();
    FILE* f = File_With(" 2\n");
    EXPECT_EQ(Read_Load_Table(f, m.get()), 1);
    std::fclose(f);
    EXPECT_EQ(KTW_Recorded_Message_Texts().size(), 1u);  // the gate's message
    EXPECT_EQ(Read_Load_Table(nullptr, m.get()), 1);
    EXPECT_EQ(Write_Load_Table(nullptr, m.get()), 1);
}

TEST_F(LoadTable, CompareIgnoresNamesAndUsesTolerance) {
    auto a = New_Model();
    Init_Load_Table(a.get(), 1);
    Set_Row(a->load_table.rows[0], "A", 1000, 0, 0, 1, 1, 1);
    auto b = New_Model();
    Copy_Load_Table(a.get(), b.get());
    std::snprintf(b->load_table.rows[0].name, LOAD_ROW_NAME_SIZE, "%s", "B");
    EXPECT_EQ(Compare_Load_Tables(a.get(), b.get()), 1);
    b->load_table.rows[0].fx = 1000.01;
    EXPECT_EQ(Compare_Load_Tables(a.get(), b.get()), 1);
    b->load_table.rows[0].fx = 1000.0101;
    EXPECT_EQ(Compare_Load_Tables(a.get(), b.get()), 0);
    b->load_table.rows[0].fx = 1000;
    b->load_table.rows[0].row_mode = 1;
    EXPECT_EQ(Compare_Load_Tables(a.get(), b.get()), 0);
    EXPECT_EQ(Compare_Load_Tables(a.get(), nullptr), 0);
}

TEST_F(LoadTable, RowOperationsAndGroupStates) {
    auto m = New_Model();
    m->bolt_groups[1].state = GROUP_LOAD_INTRODUCTION;
    m->weld_groups[0].state = GROUP_LOAD_TRANSFER;
    LOAD_ROW row{};
    Set_Row(row, "r", 0.0005, 0, 0, 1, 2, 1);
    EXPECT_EQ(Get_Load_Row_Group_State(&row, m.get()), 1);
    EXPECT_EQ(Load_Row_Has_Load(&row, m.get()), 0);  // 0.0005 N is no load
    row.mz = -0.002;
    EXPECT_EQ(Load_Row_Has_Load(&row, m.get()), 1);
    Scale_Load_Row(&row, 1000);
    EXPECT_DOUBLE_EQ(row.mz, -2.0);
    row.kind = 2;
    row.group = 1;
    EXPECT_EQ(Get_Load_Row_Group_State(&row, m.get()), 2);
    EXPECT_EQ(Load_Row_Has_Load(&row, m.get()), 0);  // a load-transfer group takes no load
    row.group = 11;
    EXPECT_EQ(Get_Load_Row_Group_State(&row, m.get()), 0);
    row.kind = 3;
    row.group = 1;
    EXPECT_EQ(Get_Load_Row_Group_State(&row, m.get()), 0);
    EXPECT_EQ(Get_Load_Row_Group_State(nullptr, m.get()), 0);
    LOAD_ROW copy{};
    Copy_Load_Row(&row, &copy);
    EXPECT_STREQ(copy.name, "r");
    EXPECT_DOUBLE_EQ(copy.mz, -2.0);
}

TEST_F(LoadTable, UnitTable) {
    const struct {
        int unit;
        double f, mom;
        const char *fl, *ml, *fu, *mu;
    } cases[] = {
        {0, 0.001, 1e-6, " kN ", "kNm ", "kN", "kNm"}, {1, 0.001, 1e-4, " kN ", "kNcm", "kN", "kNcm"},
        {2, 1.0, 0.001, " N  ", " Nm ", "N", "Nm"},    {3, 1.0, 1.0, "    ", "    ", "", ""},
        {-1, 1.0, 1.0, "    ", "    ", "", ""},
    };
    for (const auto& c : cases) {
        LOAD_UNITS u;
        Get_Load_Units(c.unit, &u);
        EXPECT_DOUBLE_EQ(u.force_factor, c.f) << c.unit;
        EXPECT_DOUBLE_EQ(u.moment_factor, c.mom) << c.unit;
        EXPECT_STREQ(u.force_label, c.fl);
        EXPECT_STREQ(u.moment_label, c.ml);
        EXPECT_STREQ(u.force_unit, c.fu);
        EXPECT_STREQ(u.moment_unit, c.mu);
    }
}

class Results : public ModelTest {};

TEST_F(Results, InitMarksBlocksFreeAndClearsOfferedMaxima) {
    auto m = New_Model();
    m->max_results.bolt_groups[0].bolt_count = 4;
    m->max_results.bolt_groups[0].group_values[BOLT_PROFILE_U2] = 0.5;
    m->max_results.bolt_groups[0].group_values[BOLT_GROUP_U] = 0.7;  // set by every calculation
    m->max_results.bolt_groups[7].bolt_count = 3;                    // slot not offered (5 offered)
    Set_Piece_Count(&m->max_results.weld_groups[9], 6);
    m->max_results.weld_groups[9].pieces[0].key = 2;
    m->max_results.weld_groups[9].group_values[WELD_PROFILE_U_EFF] = 0.3;
    Init_LK_Results(m.get(), 0);
    EXPECT_EQ(m->lk_count, 1);
    EXPECT_EQ(m->lk_results[0].lk_number, -1);
    EXPECT_EQ(m->max_results.bolt_groups[0].bolt_count, 0);
    EXPECT_DOUBLE_EQ(m->max_results.bolt_groups[0].group_values[BOLT_PROFILE_U2], 0.0);
    EXPECT_DOUBLE_EQ(m->max_results.bolt_groups[0].group_values[BOLT_GROUP_U], 0.7);
    EXPECT_EQ(m->max_results.bolt_groups[7].bolt_count, 3);
    EXPECT_EQ(m->max_results.weld_groups[9].piece_count, 0);
    EXPECT_TRUE(m->max_results.weld_groups[9].pieces.empty());  // no room kept
    Set_Piece_Count(&m->max_results.weld_groups[9], 1);
    EXPECT_EQ(m->max_results.weld_groups[9].pieces[0].key, -1);  // a new piece belongs to no weld
    EXPECT_DOUBLE_EQ(m->max_results.weld_groups[9].group_values[WELD_PROFILE_U_EFF], 0.3);

    Init_LK_Results(m.get(), 3);
    EXPECT_EQ(m->lk_count, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m->lk_results[i].lk_number, -1);
        EXPECT_EQ(m->lk_results[i].weld_groups[4].piece_count, 0);  // no piece in use
        EXPECT_TRUE(m->lk_results[i].node_values.empty());
        // A fresh block holds no entries at all: its size does not depend on the capacities.
        for (int g = 0; g < GROUP_SLOT_COUNT; ++g) {
            EXPECT_TRUE(m->lk_results[i].bolt_groups[g].bolts.empty());
            EXPECT_TRUE(m->lk_results[i].weld_groups[g].pieces.empty());
        }
    }
}

TEST_F(Results, CountsSizeTheirEntries) {
    BOLT_GROUP_RESULTS bolts{};
    Set_Bolt_Count(&bolts, 4);
    EXPECT_EQ(bolts.bolts.size(), 4u);
    bolts.bolts[3].fe_point = 7;
    Set_Bolt_Count(&bolts, GROUP_MAX_BOLTS + 5);  // clamped to the capacity, entries kept
    EXPECT_EQ(bolts.bolt_count, GROUP_MAX_BOLTS);
    EXPECT_EQ(bolts.bolts.size(), static_cast<std::size_t>(GROUP_MAX_BOLTS));
    EXPECT_EQ(bolts.bolts[3].fe_point, 7);
    Set_Bolt_Count(&bolts, -1);
    EXPECT_EQ(bolts.bolt_count, 0);
    EXPECT_TRUE(bolts.bolts.empty());

    WELD_GROUP_RESULTS welds{};
    Set_Piece_Count(&welds, GROUP_MAX_WELD_PIECES + 1);
    EXPECT_EQ(welds.piece_count, GROUP_MAX_WELD_PIECES);
    EXPECT_EQ(welds.pieces.size(), static_cast<std::size_t>(GROUP_MAX_WELD_PIECES));
    Set_Point_Count(&welds.pieces[0], WELD_PIECE_MAX_POINTS + 1);
    EXPECT_EQ(welds.pieces[0].point_count, WELD_PIECE_MAX_POINTS);
    EXPECT_EQ(welds.pieces[0].points.size(), static_cast<std::size_t>(WELD_PIECE_MAX_POINTS));

    // A count beyond the entries held (set by hand) reads only the entries there.
    welds.pieces[0].point_count = WELD_PIECE_MAX_POINTS + 50;
    EXPECT_EQ(Used_Points(welds.pieces[0]), WELD_PIECE_MAX_POINTS);
    welds.pieces.resize(3);
    EXPECT_EQ(Used_Pieces(welds), 3);
    bolts.bolt_count = 2;
    EXPECT_EQ(Used_Bolts(bolts), 0);
}

TEST_F(Results, CopyIsDeepAndReusesSameCount) {
    auto m = New_Model();
    Init_LK_Results(m.get(), 2);
    LK_RESULTS& s = m->lk_results[1];
    s.lk_number = 1;
    s.summary[3] = 0.8;
    s.support_reaction[2] = 5;
    Set_Bolt_Count(&s.bolt_groups[2], 4);
    s.bolt_groups[2].bolts[3].values[BOLT_VALUE_U] = 0.9;
    s.bolt_groups[2].group_values[BOLT_PROFILE_U2] = 0.4;
    s.bolt_groups[2].group_values[BOLT_GROUP_SUM_FX] = 99;  // a sum: not copied
    Set_Piece_Count(&s.weld_groups[1], 7);
    s.weld_groups[1].piece_count = 6;
    Set_Point_Count(&s.weld_groups[1].pieces[5], 100);
    s.weld_groups[1].pieces[5].points[99].x2 = 3;
    Set_Point_Count(&s.weld_groups[1].pieces[4], 3);
    s.weld_groups[1].pieces[4].point_count = 2;
    s.weld_groups[1].pieces[4].points[1].x1 = 5;
    s.weld_groups[1].pieces[4].points[2].x1 = 6;  // past the piece's points: not copied
    s.weld_groups[1].pieces[6].fe_line = 9;       // past the group's pieces: not copied
    s.weld_groups[1].group_values[WELD_PROFILE_U2] = 0.2;
    s.weld_groups[1].group_values[WELD_PROFILE_U_EFF] = 0.6;  // not copied
    s.node_value_count = 2;
    s.node_values.resize(2);
    s.node_values[1].values[NODE_VALUE_U] = 7;
    s.node_values[1].flag = 1;
    s.node_values[1].node = 42;  // filled from the mesh each time: not copied

    LK_RESULTS* target = nullptr;
    int count = 0;
    Copy_LK_Results(m->lk_results, 2, &target, &count);
    ASSERT_EQ(count, 2);
    const LK_RESULTS& t = target[1];
    EXPECT_EQ(t.lk_number, 1);
    EXPECT_DOUBLE_EQ(t.summary[3], 0.8);
    EXPECT_DOUBLE_EQ(t.support_reaction[2], 5);
    EXPECT_EQ(t.bolt_groups[2].bolt_count, 4);
    EXPECT_DOUBLE_EQ(t.bolt_groups[2].bolts[3].values[BOLT_VALUE_U], 0.9);
    EXPECT_DOUBLE_EQ(t.bolt_groups[2].group_values[BOLT_PROFILE_U2], 0.4);
    EXPECT_DOUBLE_EQ(t.bolt_groups[2].group_values[BOLT_GROUP_SUM_FX], 0.0);
    EXPECT_EQ(t.weld_groups[1].piece_count, 6);
    EXPECT_DOUBLE_EQ(t.weld_groups[1].pieces[5].points[99].x2, 3);
    EXPECT_EQ(t.weld_groups[1].pieces[4].point_count, 2);
    EXPECT_DOUBLE_EQ(t.weld_groups[1].pieces[4].points[1].x1, 5);
    EXPECT_EQ(t.weld_groups[1].pieces[4].points.size(), 2u);
    EXPECT_EQ(t.weld_groups[1].pieces.size(), 6u);
    EXPECT_DOUBLE_EQ(t.weld_groups[1].group_values[WELD_PROFILE_U2], 0.2);
    EXPECT_DOUBLE_EQ(t.weld_groups[1].group_values[WELD_PROFILE_U_EFF], 0.0);
    ASSERT_EQ(t.node_value_count, 2);
    ASSERT_NE(t.node_values.data(), s.node_values.data());
    EXPECT_DOUBLE_EQ(t.node_values[1].values[NODE_VALUE_U], 7);
    EXPECT_EQ(t.node_values[1].flag, 1);
    EXPECT_EQ(t.node_values[1].node, 0);
    EXPECT_EQ(target[0].lk_number, -1);

    LK_RESULTS* const same = target;
    Copy_LK_Results(m->lk_results, 2, &target, &count);
    EXPECT_EQ(target, same);  // same count: memory reused
    Copy_LK_Results(m->lk_results, 1, &target, &count);
    EXPECT_EQ(count, 1);
    Free_LK_Results(target, count);
}

TEST_F(Results, BackupAndRestore) {
    auto m = New_Model();
    EXPECT_EQ(Backup_LK_Results(m.get(), 1), 0);  // nothing kept yet
    EXPECT_EQ(m->lk_count, 1);
    Init_LK_Results(m.get(), 2);
    m->lk_results[1].lk_number = 1;
    m->lk_results[1].summary[0] = 0.25;
    m->lk_results[1].node_value_count = 1;
    m->lk_results[1].node_values.resize(1);
    EXPECT_EQ(Backup_LK_Results(m.get(), 0), 0);
    Init_LK_Results(m.get(), 5);
    EXPECT_EQ(Backup_LK_Results(m.get(), 1), 1);
    ASSERT_EQ(m->lk_count, 2);
    EXPECT_EQ(m->lk_results[1].lk_number, 1);
    EXPECT_DOUBLE_EQ(m->lk_results[1].summary[0], 0.25);
    // The node values are not kept: the restored results are mapped anew onto the node rows.
    EXPECT_EQ(m->lk_results[1].node_value_count, 0);
    EXPECT_TRUE(m->lk_results[1].node_values.empty());
}

}  // namespace
