// libFuzzer target of the backup data files: a temporary backup of these bytes found at start
// (Check_Temporary_Backup), compared with the current data (Is_Data_Changed_against_
// Temporary_Backup), loaded by a load function that reads it as a versioned data file does, and
// copied (Copy_Data_File).
#include <cstdint>
#include <cstdio>

#include "base/checked_scan.h"
#include "fuzz/fuzz_input.h"
#include "platform/system/messages.h"
#include "sheetkit/backupfiles.h"
#include "ktwlib/ktwtext.h"

namespace {

int Save(std::FILE* stream) {
    return std::fputs(
               "1\n 2 3.5\nTXB4\n\xAE"
               "abcd\xAF\n",
               stream) < 0
               ? 1
               : 0;
}

// The data a program keeps in its backup: a version, two numbers and a text block.
int Load(std::FILE* stream) {
    int version = 0, n = 0;
    double x = 0;
    if (Scan_Checked(stream, "%d%d%lf", &version, &n, &x) != 3) return 1;
    Free_Text_Block(Read_Text_Block(stream));
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto folder = fuzz_input::Scratch_Folder();
    static const bool set = [&] {
        Init_Backup_Files_in_Folder(Load, Save, (folder.string() + "/").c_str(), "FUZZ", nullptr, nullptr);
        return true;
    }();
    (void)set;
    if (!fuzz_input::Write_File(folder / "FUZZ.bak", data, size)) return 0;
    Check_Temporary_Backup();
    Is_Data_Changed_against_Temporary_Backup();
    Load_Temporary_Backup(Load);
    Copy_Data_File((folder / "FUZZ.copy").c_str(), (folder / "FUZZ.bak").c_str());
    Compare_Data_Files((folder / "FUZZ.copy").c_str(), (folder / "FUZZ.bak").c_str());
    // The question of a differing backup is recorded (headless); the record must not grow
    // from input to input.
    KTW_Clear_Recorded_Messages();
    return 0;
}
