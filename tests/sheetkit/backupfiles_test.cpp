// Backup files of a data set: the start-up check, comparisons, and a failed write that leaves
// the backup and the data file as they were.
#include "sheetkit/backupfiles.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/compfile.h"
#include "platform/textbytes.h"
#include "platform/system/messages.h"
#include "sheetkit/datafile.h"
#include "sheetkit/message_output.h"
#include "tests/test_support.h"

namespace fs = std::filesystem;

namespace {

int current_count = 3;  // the program's "data set"
bool fail_half_way = false;
int loaded_count = -1;
int load_calls = 0;

int Save_Set(std::FILE* f) {
    if (Begin_Write_Data_File(f, 1.0) != 0) return 1;
    Write_Data_Structure_Version(1.0);
    const int r = Write_Data_Item(&current_count, 'i');
    return fail_half_way ? 1 : r;
}

int Load_Set(std::FILE* f) {
    ++load_calls;
    int r = Begin_Read_Data_File(f, 1.0);
    if (r == 0) r = Begin_Read_Data_Structure(1.0);
    if (r == 0) r = Read_Data_Item(&loaded_count, 'i', 1.0, 0);
    End_Read_Data_Structure();
    return r;
}

int Failing_Load(std::FILE*) { return 1; }

class BackupFiles : public ::testing::Test {
protected:
    fs::path folder;
    void SetUp() override {
        folder = fs::temp_directory_path() / ("kb_backup_" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        const std::string f = folder.string() + "/";
        Init_Backup_Files_in_Folder(Load_Set, Save_Set, f.c_str(), "pos1", "pos1.dat", "");
        current_count = 3;
        loaded_count = -1;
        load_calls = 0;
        KTW_Clear_Recorded_Messages();
        KTW_Clear_Message_Answers();
        Set_Message_Output_Mode(MESSAGE_MODE_BOX);
    }
    void TearDown() override {
        fs::permissions(folder, fs::perms::owner_all);
        fs::remove_all(folder);
    }
    bool Has(const char* name) { return fs::exists(folder / name); }
};

TEST_F(BackupFiles, NoBackupAsksNothingAndRemovesNothing) {
    Write_File(folder / "pos1.clcbak", "x");
    EXPECT_EQ(Check_Temporary_Backup(), 0);
    EXPECT_TRUE(KTW_Recorded_Messages().empty());
    EXPECT_TRUE(Has("pos1.clcbak"));
}

TEST_F(BackupFiles, EqualBackupIsRemovedWithoutAQuestion) {
    ASSERT_EQ(Save_Temporary_Backup(), 0);
    ASSERT_EQ(Save_Clcbak_File(), 0);
    EXPECT_EQ(Temporary_Backup_Exists(), 1);
    EXPECT_EQ(Is_Data_Changed_against_Temporary_Backup(), 0);
    EXPECT_EQ(Check_Temporary_Backup(), 0);
    EXPECT_TRUE(KTW_Recorded_Messages().empty());
    EXPECT_FALSE(Has("pos1.bak"));
    EXPECT_FALSE(Has("pos1.clcbak"));
    EXPECT_FALSE(Has("pos1.cmp"));
}

TEST_F(BackupFiles, DifferingBackupOfferedAndLoadedOnYes) {
    current_count = 8;  // the edits of the run that broke off
    ASSERT_EQ(Save_Temporary_Backup(), 0);
    current_count = 3;  // what the regular save held
    KTW_Push_Message_Answer(1);
    EXPECT_EQ(Check_Temporary_Backup(), 0);
    EXPECT_EQ(loaded_count, 8);
    const auto boxes = KTW_Recorded_Messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, KTW_MESSAGE_QUESTION);
    EXPECT_EQ(boxes[0].symbol, 3);
    ASSERT_EQ(boxes[0].lines.size(), 6u);
    EXPECT_EQ(boxes[0].lines[5], "älteren regulären Sicherung geladen werden?"_cp.str());
    EXPECT_FALSE(Has("pos1.bak"));
}

TEST_F(BackupFiles, AnswerNoLoadsNothing) {
    current_count = 8;
    Save_Temporary_Backup();
    current_count = 3;
    KTW_Push_Message_Answer(0);
    EXPECT_EQ(Check_Temporary_Backup(), 0);
    EXPECT_EQ(load_calls, 0);
    EXPECT_FALSE(Has("pos1.bak"));
    EXPECT_FALSE(Has("pos1.cmp"));
}

TEST_F(BackupFiles, ComparisonsAndLoads) {
    Write_File(folder / "a", "abc");
    Write_File(folder / "b", "abcd");
    const std::string a = (folder / "a").string(), b = (folder / "b").string();
    EXPECT_EQ(Compare_Data_Files(a.c_str(), a.c_str()), 0);
    EXPECT_EQ(Compare_Data_Files(a.c_str(), b.c_str()), 1);
    EXPECT_EQ(Compare_Data_Files(a.c_str(), (folder / "fehlt").c_str()), 1);
    static int path_calls = 0;
    auto counting = [](std::FILE* f, const char*) {
        ++path_calls;
        std::fclose(f);
        return 0;
    };
    EXPECT_EQ(Load_Data_from_File(counting, (folder / "fehlt").c_str()), 1);
    EXPECT_EQ(path_calls, 0);
    EXPECT_EQ(Load_Data_from_File(counting, a.c_str()), 0);
    EXPECT_EQ(path_calls, 1);
    EXPECT_EQ(Copy_Data_File((folder / "c").c_str(), b.c_str()), 0);
    EXPECT_EQ(Read_File(folder / "c"), "abcd");
    EXPECT_EQ(Data_File_Exists((folder / "c").c_str()), 1);
    // Against the data file: equal after saving it, changed after an edit.
    ASSERT_EQ(Save_Data_to_File((folder / "pos1.dat").c_str()), 0);
    EXPECT_EQ(Is_Data_Changed_against_Data_File(), 0);
    current_count = 4;
    EXPECT_EQ(Is_Data_Changed_against_Data_File(), 1);
    // A second file that must exist and does not: changed, no comparison file written.
    std::remove(Get_Compare_Path());
    const std::string f = folder.string() + "/";
    Init_Backup_Files(Load_Set, Save_Set, f.c_str(), "pos1", nullptr, (folder / "fehlt").c_str());
    Save_Clcbak_File();
    EXPECT_EQ(Is_Data_Changed_against_Clcbak(), 1);
    EXPECT_FALSE(Has("pos1.cmp"));
}

// A file of the position copied by its suffixes: both names are the component base and the
// suffix (the second name is built after the first was kept, from the same static buffer), an
// earlier copy is replaced, and a missing source leaves the destination as it was.
TEST_F(BackupFiles, ComponentFileCopiedBySuffixes) {
    Set_Component_Base((folder / "POS").c_str());
    Write_File(folder / "POS_01.INP", "Eingabe\n");
    Write_File(folder / "POS_01.SIC", "alt\n");
    EXPECT_EQ(Copy_Component_Data_File("_01.SIC", "_01.INP"), 0);
    EXPECT_EQ(Read_File(folder / "POS_01.SIC"), "Eingabe\n");
    EXPECT_EQ(Read_File(folder / "POS_01.INP"), "Eingabe\n");
    EXPECT_EQ(Copy_Component_Data_File("_02.SIC", "_02.INP"), 1);
    EXPECT_FALSE(Has("POS_02.SIC"));
    Write_File(folder / "POS_03.SIC", "bleibt\n");
    EXPECT_EQ(Copy_Component_Data_File("_03.SIC", "_03.INP"), 1);
    EXPECT_EQ(Read_File(folder / "POS_03.SIC"), "bleibt\n");
    // A name longer than the system allows is no name of the position.
    EXPECT_EQ(Copy_Component_Data_File(std::string(300, 'x').c_str(), "_01.INP"), 1);
    Set_Component_Base(nullptr);
}

TEST_F(BackupFiles, FailedWriteLeavesBackupAndDataFileIntact) {
    const std::string data = (folder / "pos1.dat").string();
    ASSERT_EQ(Save_Data_to_File(data.c_str()), 0);
    ASSERT_EQ(Save_Temporary_Backup(), 0);
    const std::string data_before = Read_File(data);
    const std::string bak_before = Read_File(Get_Temporary_Backup_Path());
    ASSERT_NE(bak_before.find(" 3 "), std::string::npos);
    current_count = 99;

    // The program's writer fails after writing part of the set.
    fail_half_way = true;
    EXPECT_EQ(Save_Temporary_Backup(), 1);
    EXPECT_EQ(Save_Data_to_File(data.c_str()), 1);
    fail_half_way = false;
    EXPECT_EQ(Read_File(data), data_before);
    EXPECT_EQ(Read_File(Get_Temporary_Backup_Path()), bak_before);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 2);  // no temporary left

    // The disk takes no more than 40 bytes of any file (as a full disk would): the write of
    // the 72-byte set fails at its flush. This holds for root too.
    {
        rlimit before{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
        auto* const old_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = before;
        small.rlim_cur = 40;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        const int bak_result = Save_Temporary_Backup();
        const int data_result = Save_Data_to_File(data.c_str());
        ::setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, old_handler);
        EXPECT_EQ(bak_result, 1);
        EXPECT_EQ(data_result, 1);
        EXPECT_EQ(Read_File(data), data_before);
        EXPECT_EQ(Read_File(Get_Temporary_Backup_Path()), bak_before);
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 2);
    }

    // The folder cannot be written.
    if (::geteuid() != 0) {  // root writes into read-only folders
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_EQ(Save_Temporary_Backup(), 1);
        EXPECT_EQ(Save_Data_to_File(data.c_str()), 1);
        fs::permissions(folder, fs::perms::owner_all);
        EXPECT_EQ(Read_File(data), data_before);
        EXPECT_EQ(Read_File(Get_Temporary_Backup_Path()), bak_before);
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 2);
    }

    EXPECT_EQ(Save_Temporary_Backup(), 0);
    EXPECT_NE(Read_File(Get_Temporary_Backup_Path()).find(" 99 "), std::string::npos);
}

TEST_F(BackupFiles, TemporaryBackupOpenedForReading) {
    EXPECT_EQ(Open_Temporary_Backup(), nullptr);  // none written yet
    current_count = 8;
    ASSERT_EQ(Save_Temporary_Backup(), 0);
    std::FILE* f = Open_Temporary_Backup();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Load_Set(f), 0);
    EXPECT_EQ(loaded_count, 8);
    std::fclose(f);
}

TEST_F(BackupFiles, SecondSavedStateLoadedAndSideFilesRemoved) {
    current_count = 11;
    ASSERT_EQ(Save_Clcbak_File(), 0);
    ASSERT_EQ(Save_Temporary_Backup(), 0);
    current_count = 3;
    EXPECT_EQ(Load_Clcbak_File(Load_Set), 0);
    EXPECT_EQ(loaded_count, 11);
    EXPECT_EQ(load_calls, 1);
    EXPECT_EQ(Load_Clcbak_File(Failing_Load), 1);
    // Each removal takes its own file only; removing a missing file is no failure.
    EXPECT_EQ(Remove_Clcbak_File(), 0);
    EXPECT_FALSE(Has("pos1.clcbak"));
    EXPECT_TRUE(Has("pos1.bak"));
    EXPECT_EQ(Remove_Temporary_Backup(), 0);
    EXPECT_FALSE(Has("pos1.bak"));
    EXPECT_EQ(Remove_Clcbak_File(), 0);
    EXPECT_EQ(Remove_Temporary_Backup(), 0);
    EXPECT_EQ(Load_Clcbak_File(Load_Set), 1);  // nothing left to load
}

// Switched off for the rest of the run: in a child process, so the other tests keep the module.
TEST_F(BackupFiles, StopSwitchesTheModuleOffForTheRun) {
    ASSERT_EQ(Save_Temporary_Backup(), 0);
    EXPECT_EXIT(
        {
            Stop_Backup_Files();
            const bool off = Save_Temporary_Backup() == 1 && Open_Temporary_Backup() == nullptr &&
                             Remove_Temporary_Backup() == 0 && Has("pos1.bak");
            std::_Exit(off ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_TRUE(Has("pos1.bak"));
    EXPECT_EQ(Save_Temporary_Backup(), 0);  // still on in this process
}

TEST_F(BackupFiles, SwitchedOffStillFindsTheBackupAndReportsIt) {
    Save_Temporary_Backup();
    current_count = 5;
    Init_Backup_Files(Failing_Load, Save_Set, (folder.string() + "/").c_str(), "pos1", nullptr, nullptr);
    KTW_Push_Message_Answer(1);
    EXPECT_EQ(Check_Temporary_Backup(), 1);
    const auto texts = KTW_Recorded_Message_Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1], "FEHLER: Datensatz der temporären Sicherung nicht lesbar!"_cp.str());
    // Last, since nothing switches the module on again.
    Disable_Backup_Files();
    KTW_Clear_Recorded_Messages();
    Init_Backup_Files(Load_Set, Save_Set, (folder.string() + "/").c_str(), "pos1", nullptr, nullptr);
    Write_File(folder / "pos1.bak", "x");
    EXPECT_EQ(Save_Clcbak_File(), 1);
    KTW_Push_Message_Answer(1);
    EXPECT_EQ(Check_Temporary_Backup(), 1);
    EXPECT_EQ(KTW_Recorded_Messages().size(), 2u);
    EXPECT_TRUE(Has("pos1.bak"));
}

}  // namespace
