// Program start of the design program; see knotenblech_main.h.
#include "stahl_ec3/knotenblech/pages/knotenblech_main.h"
#include "base/checked_scan.h"
#include "base/textutil.h"

#include <cstdio>
#include <string>
#include <vector>

#include "base/compfile.h"
#include "base/textbytes.h"
#include "nad/nad.h"
#include "nad/nad_legacy.h"
#include "nad/nad_standards.h"
#include "nad/sheets/nad_selection_sheet.h"
#include "platform/vemowin/graphics.h"
#include "platform/system/ktwdesktop.h"
#include "platform/vemowin/ktwframe.h"
#include "platform/system/ktwfile.h"
#include "platform/system/messages.h"
#include "platform/vemowin/oliview.h"
#include "platform/vemowin/propsheet.h"
#include "printlist/olifile.h"
#include "printlist/oliside.h"
#include "printlist/oliverdict.h"
#include "printlist/oliwriter.h"
#include "sheetkit/framedialogs.h"
#include "sheetkit/ktwfield.h"
#include "stahl_ec3/knotenblech/knotenblech.h"
#include "stahl_ec3/knotenblech/knotenblech_check.h"
#include "stahl_ec3/knotenblech/knotenblech_position_files.h"
#include "stahl_ec3/knotenblech/knotenblech_print_list.h"
#include "stahl_ec3/knotenblech/pages/knotenblech_window.h"

#include "stahl_ec3/knotenblech/knotenfem.h"
#include "vemoextr/member_check_records.h"
#include "vemoextr/qimport.h"

namespace {

// "%d" as the command line is read: the leading number of the word, 0 when it has none.
int Read_Int_Word(const std::string& word) {
    int value = 0;
    if (Scan_Checked_Text(word.c_str(), "%d", &value) != 1) value = 0;
    return value;
}

// Version text of a program folder for the print-list header, in a writable static buffer.
char* Read_Program_Version_Text(const char* program_folder) {
    static char text[256];
    const char* version = Read_Program_Version(program_folder);
    if (!version) return nullptr;
    std::snprintf(text, sizeof text, "%s", version);
    return text;
}

// A set named by the input file that is not there (a set of one's own removed, a name damaged)
// is replaced by "Deutschland". The pages show a sheet for it; a batch run says it on standard
// error, so that a report computed with other parameters than the file names does not pass
// unremarked.
void Batch_NAD_Warning(const char* requested, const char* taken) {
    std::fprintf(stderr,
                 "knotenblech: der nationale Anhang \"%s\" der Eingabedatei %s ist nicht vorhanden; "
                 "gerechnet wird mit \"%s\"\n",
                 textbytes::Cp_To_Utf8(requested ? requested : "").c_str(),
                 Position_File_Path(Get_Position_Files().input_suffix).c_str(),
                 textbytes::Cp_To_Utf8(taken ? taken : "").c_str());
}

// A national-annex set whose file is damaged is refused; a batch run says which file and where,
// and proves nothing: its report would rest on other values than the engineer chose.
bool g_batch_nad_damaged = false;

void Batch_NAD_Damage(const char* path, const char* reason) {
    g_batch_nad_damaged = true;
    std::fprintf(stderr, "knotenblech: Lesefehler in der Datei %s des nationalen Anhangs: %s\n", path ? path : "",
                 textbytes::Cp_To_Utf8(reason ? reason : "").c_str());
}

int Run_Batch() {
    Set_NAD_Warning_Handler(Batch_NAD_Warning);
    Set_NAD_Damage_Handler(Batch_NAD_Damage);
    g_batch_nad_damaged = false;
    if (Load_Position_Data() != 0) {
        std::fprintf(stderr,
                     "knotenblech: Lesefehler: die Eingabedatei %s kann nicht gelesen werden; "
                     "keine Druckliste geschrieben\n",
                     Position_File_Path(Get_Position_Files().input_suffix).c_str());
        return 1;
    }
    Get_NAD_Name();  // a new position activates its set here, before anything is proved with it
    if (g_batch_nad_damaged) {
        std::fprintf(stderr, "knotenblech: der nationale Anhang ist nicht lesbar; keine Druckliste geschrieben\n");
        return 1;
    }
    const int written = Write_Print_List();
    if (written == 1)
        std::fprintf(stderr,
                     "knotenblech: die Druckliste %s kann nicht geschrieben werden; die "
                     "bisherige bleibt unverändert\n",
                     Position_File_Path(Get_Position_Files().oli_suffix).c_str());
    Delete_FE_Temp_Files();
    Drop_Start_File_Copies();
    KTWSleep(1000);
    return written == 0 ? 1 : BATCH_MACHINE_FAILURE_STATUS;
}

}  // namespace

int Write_Example_Input_File() {
    const std::string path = Position_File_Path(Get_Position_Files().input_suffix);
    if (path.empty()) return 1;
    if (Test_Component_File(Get_Position_Files().input_suffix.c_str())) {
        std::fprintf(stderr, "knotenblech: %s besteht schon und bleibt unverändert\n", path.c_str());
        return 1;
    }
    KNOTENBLECH_MODEL* model = Get_Current_Model();
    Init_Example_Model(model);
    if (Write_Model_File(path.c_str(), model) != 0) {
        std::fprintf(stderr, "knotenblech: %s kann nicht geschrieben werden\n", path.c_str());
        return 1;
    }
    return 0;
}

int Knotenblech_Main(int argc, const char* const argv[]) {
    std::vector<std::string> words;
    // A refused option (an events file that cannot be read or is not understood) is told by
    // the library; the run does not start and says so by its exit code.
    if (KTW_Set_Current_Object_From_Args(argc, argv, &words) != 0) return 2;
    // A demonstration position: the example connection written as its input file.
    bool write_example = false;
    for (auto it = words.begin(); it != words.end();) {
        if (it != words.begin() && *it == "--write-example") {
            write_example = true;
            it = words.erase(it);
        } else {
            ++it;
        }
    }
    const char* program = argc > 0 && argv && argv[0] ? argv[0] : "knotenblech";
    if (words.size() < 5) {
        std::printf("usage: %s Bauteilkennung Icon-Id File-Id Pos-Id\n", program);
        std::fflush(stdout);
        return 0;
    }
    BATCH_FLAG = words.size() > 5 && words[5] == "-refresh" ? 1 : 0;
    batch_mode = BATCH_FLAG;
    KTW_Set_Batch_Mode(BATCH_FLAG != 0);

    if (Set_Position_Files(words[1].c_str(), Read_Int_Word(words[2]), Read_Int_Word(words[3]),
                           Read_Int_Word(words[4])) != 0) {
        std::fprintf(stderr, "knotenblech: die Bauteilkennung ist länger als %d Zeichen\n", COMPONENT_PATH_MAX);
        return BATCH_FLAG ? 1 : 0;
    }
    if (!Derived_Names_Fit()) return BATCH_FLAG || write_example ? 1 : 0;
    // An interrupted run ends the finite-element program and removes its scratch files; every
    // file it replaces is renamed into place whole, so earlier results stay as they were.
    KTW_Install_Termination_Handlers();
    // One run per position: a second run of the same position changes nothing.
    const std::string lock_path = Position_File_Path(Get_File_Suffix() + std::string(".LCK"));
    const int locked = KTW_Lock_Position(lock_path.c_str());
    if (locked != 0) {
        if (locked == 1)
            std::fprintf(stderr,
                         "knotenblech: die Position %s wird gerade von einem anderen Lauf bearbeitet; "
                         "dieser Lauf endet ohne Änderung\n",
                         Get_Component_Base());
        return BATCH_FLAG || write_example ? 1 : 0;
    }
    // Scratch files of replacements that a killed run of this position left behind; the lock
    // says that no run of the position writes any now.
    std::vector<std::string> position_files{Get_Position_Files().plot_path};
    for (const std::string& suffix : Position_File_Suffixes()) position_files.push_back(Position_File_Path(suffix));
    KTW_Remove_Stale_Scratch_Files(position_files);
    Set_OLI_Version_Reader(&Read_Program_Version_Text);
    Read_Position_Text_File(Get_Component_Base());

    const char* exec = KTWGetEnv("EXEC");
    if (!exec) return 0;
    const char* private_datapath = CurOb_Privat_Datapath();
    if (!private_datapath) return 0;
    Set_Position_Environment(exec, private_datapath);

    Init_KTW_Stdio();
    Init_RFont();
    Register_Model_Data_Check();
    // No dynamic part of the model may be taken as owned at start. In a fresh process the record
    // is zero and this only clears it; a record left by an earlier start in the same process
    // (tests) gives its blocks back instead of losing them.
    Release_Model(Get_Current_Model());
    Delete_FE_Temp_Files();
    // Connection profiles are analysed on the thin-walled model (model type 2) in every check.
    Set_Querschnitt_Model_Type(2);

    if (write_example) return Write_Example_Input_File() == 0 ? 0 : 1;
    if (BATCH_FLAG) return Run_Batch();
    // The national-annex command and a project naming a vanished set open their sheets.
    Install_NAD_Sheets();
    // User cross-sections of the sibling program count their references in the profiles the
    // pages edit.
    Install_XAMO_Profile_Hooks();
    return Run_Main_Window();
}
