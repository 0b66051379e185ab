// Program start of the design program; see knotenblech_main.h.
#include "stahl_ec3/knotenblech/pages/knotenblech_main.h"
#include "base/checked_scan.h"
#include "base/textutil.h"

#include <climits>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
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
#include "stahl_ec3/knotenblech/knotenblech_calc.h"
#include "stahl_ec3/knotenblech/knotenblech_check.h"
#include "stahl_ec3/knotenblech/pages/knotenblech_window.h"

#include "stahl_ec3/knotenblech/knotenfem.h"
#include "vemoextr/member_check_records.h"
#include "vemoextr/qimport.h"

int BATCH_FLAG = 0;

namespace {

POSITION_FILES g_files;

std::string Format_Suffix(const char* format, int value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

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

std::string Component_Path(const std::string& suffix) {
    const char* path = Make_Component_Path_Static(suffix.c_str());
    return path ? std::string(path) : std::string();
}

// A file of the position as it stood at start: the run may write it before the engineer decides
// whether he keeps his edits. copy is a scratch file beside it whose name no other run can take
// (empty when the file was not there at start).
struct Start_File {
    std::string path;
    std::string copy;
};
std::vector<Start_File> start_files;

// Keeps the file's state at start. false when it is there and cannot be copied.
bool Keep_Start_File(const std::string& path) {
    Start_File kept{path, ""};
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        const std::size_t slash = path.find_last_of('/');
        const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
        const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        const int fd = KTW_Make_Scratch_File(folder, "." + name + ".", "", &kept.copy);
        if (fd >= 0) ::close(fd);
        if (fd < 0 || Copy_Text_File(path.c_str(), kept.copy.c_str()) != 0) {
            if (fd >= 0) {
                std::remove(kept.copy.c_str());
                KTW_Forget_Scratch_File(kept.copy.c_str());
            }
            return false;
        }
    }
    start_files.push_back(kept);
    return true;
}

// The import log, the print list, its PDF and the plot file: "Vorschau" and the other report
// commands write them from the edited model, the import of a file writes the log; ending
// without saving puts each back as it was at start, so that the files on disk always belong to
// the saved input. A copy left by an older version under its fixed name goes.
void Keep_Start_Files() {
    const std::string nn = Get_File_Suffix();
    const std::string old_copy = nn + "_TMP.EXP";
    if (Test_Component_File(old_copy.c_str())) Remove_Component_File(old_copy.c_str());
    Drop_Start_File_Copies();
    const std::string oli = Component_Path(g_files.oli_suffix);
    for (const std::string& path :
         {Component_Path(nn + ".EXP"), oli, OLI_PDF_Beside(oli), std::string(g_files.plot_path)}) {
        if (path.empty()) continue;
        if (!Keep_Start_File(path)) std::fprintf(stderr, "knotenblech: Kopie von %s nicht angelegt\n", path.c_str());
    }
}

// Every name the run derives from the base path must fit, with room for the scratch file that
// replaces it ("." + name + "." + six characters): a name that does not is refused at start,
// before anything is written, instead of failing later without a cause.
// The suffixes of the position's files that a run writes or locks.
std::vector<std::string> Position_File_Suffixes() {
    const std::string nn = Get_File_Suffix();
    return {g_files.input_suffix, g_files.oli_suffix, g_files.txt_suffix, nn + ".EXP",
            nn + "_FEM.inp",      nn + "_FEM.net",    nn + "_FEM.fem",    nn + ".LCK"};
}

bool Derived_Names_Fit() {
    std::vector<std::string> names;
    for (const std::string& s : Position_File_Suffixes()) {
        char buffer[COMPONENT_PATH_MAX + 1];
        if (!Make_Component_Path(buffer, s.c_str(), sizeof buffer)) {
            std::fprintf(stderr, "knotenblech: der Dateiname %s%s ist länger als %d Zeichen\n", Get_Component_Base(),
                         s.c_str(), COMPONENT_PATH_MAX);
            return false;
        }
        names.push_back(buffer);
    }
    names.push_back(g_files.plot_path);
    for (const std::string& full : names) {
        const std::size_t slash = full.find_last_of("/\\");
        const std::size_t length = full.size() - (slash == std::string::npos ? 0 : slash + 1);
        if (full.size() > static_cast<std::size_t>(COMPONENT_PATH_MAX) ||
            length + 8 > static_cast<std::size_t>(NAME_MAX)) {
            std::fprintf(stderr, "knotenblech: der Dateiname %s ist zu lang\n", full.c_str());
            return false;
        }
    }
    return true;
}

int Run_Batch() {
    if (Load_Position_Data() != 0) {
        std::fprintf(stderr,
                     "knotenblech: Lesefehler: die Eingabedatei %s kann nicht gelesen werden; "
                     "keine Druckliste geschrieben\n",
                     Component_Path(g_files.input_suffix).c_str());
        return 1;
    }
    const int written = Write_Print_List();
    if (written == 1)
        std::fprintf(stderr,
                     "knotenblech: die Druckliste %s kann nicht geschrieben werden; die "
                     "bisherige bleibt unverändert\n",
                     Component_Path(g_files.oli_suffix).c_str());
    Delete_FE_Temp_Files();
    Drop_Start_File_Copies();
    KTWSleep(1000);
    return written == 0 ? 1 : BATCH_MACHINE_FAILURE_STATUS;
}

}  // namespace

void Activate_NAD_of_Input_File(FILE* file) {
    if (Read_ACTIV_NAD_EC2(file) == 1) Set_NAD_by_Name(Get_Legacy_NAD_Name());
    else Read_ACTIV_NADNAME(file);
}

void Show_Read_Error_Box() {
    Init_Message();
    Set_Message_Title("Lesefehler");
    Fill_Message("Die Eingabedaten können nicht gelesen werden!"_cp);
    Fill_Message("Der Datenzustand wird auf");
    Fill_Message("voreingestellte Werte gesetzt!");
    Draw_Message();
}

void Drop_Start_File_Copies() {
    for (const Start_File& f : start_files) {
        if (f.copy.empty()) continue;
        std::remove(f.copy.c_str());
        KTW_Forget_Scratch_File(f.copy.c_str());
    }
    start_files.clear();
}

int Restore_Start_Files() {
    int failed = 0;
    for (const Start_File& f : start_files) {
        if (f.copy.empty()) {
            std::error_code ec;
            std::filesystem::remove(f.path, ec);
            if (ec) {
                std::fprintf(stderr, "knotenblech: %s nicht entfernt: %s\n", f.path.c_str(), ec.message().c_str());
                failed = 1;
            }
            continue;
        }
        if (std::rename(f.copy.c_str(), f.path.c_str()) != 0) {
            std::fprintf(stderr, "knotenblech: %s nicht wiederhergestellt: %s\n", f.path.c_str(), std::strerror(errno));
            std::remove(f.copy.c_str());
            failed = 1;
        }
        KTW_Forget_Scratch_File(f.copy.c_str());
    }
    start_files.clear();
    return failed;
}

const POSITION_FILES& Get_Position_Files() { return g_files; }

const char* Get_File_Suffix() {
    static char suffix[32];
    std::snprintf(suffix, sizeof suffix, "_%02d", g_files.file_id);
    return suffix;
}

int Set_Position_Files(const char* base, int icon_id, int file_id, int position_number) {
    if (!Set_Component_Base(base)) return 1;
    g_files.icon_id = icon_id;
    g_files.file_id = file_id;
    g_files.position_number = position_number;
    g_files.input_suffix = Format_Suffix("_%02d.INP", file_id);
    g_files.oli_suffix = Format_Suffix("_%02d.OLI", file_id);
    g_files.txt_suffix = Format_Suffix("_%02d.TXT", file_id);
    g_files.plot_path = Get_Component_Base() + Format_Suffix("%04d.SPF", position_number);
    Set_OLI_File_Id(file_id);
    // The loads page appends to, clears and lists the import log <base>_NN.EXP that the start
    // copies and ending without saving restores: the same name on both sides.
    Set_Import_Log_Suffix_Function(&Get_File_Suffix);
    return 0;
}

int Load_Position_Data() {
    KNOTENBLECH_MODEL* model = Get_Current_Model();
    FILE* file = nullptr;
    std::string reason;
    const INPUT_FILE_STATE state = Open_Component_Input_File(g_files.input_suffix.c_str(), &file, &reason);
    if (state == INPUT_FILE_STATE::REFUSED) {
        // An input file that is there but cannot be read (also a dangling link, a FIFO or a
        // folder under its name) is no new position: its report must not be replaced by that
        // of an empty model.
        std::fprintf(stderr, "knotenblech: die Eingabedatei %s kann nicht geöffnet werden: %s\n",
                     Component_Path(g_files.input_suffix).c_str(), reason.c_str());
        Init_Model(model);
        return 1;
    }
    // Only a run with the pages can end without saving; a batch run has nothing to put back.
    if (!BATCH_FLAG) Keep_Start_Files();
    if (!file) {
        Init_Model(model);  // a new position
        if (!BATCH_FLAG) Model_to_Pages(model);
        return 0;
    }
    model_file_kind = RECORD_FILE_INPUT;
    const int failed = Read_Model(file, model);
    int result = 0;
    if (failed) {
        result = 1;
        // Where the reading stopped, and whether on a number that was refused.
        const bool bad_number = Checked_Scan_Refused();
        std::fprintf(stderr, "knotenblech: Lesefehler in Zeile %d der Eingabedatei %s: %s\n",
                     Get_Line_of_File_Position(file), Component_Path(g_files.input_suffix).c_str(),
                     bad_number ? "ungültige Zahl" : "die Daten sind unvollständig oder fehlerhaft");
        if (BATCH_FLAG) {
            Init_Model(model);
            std::fclose(file);
            return result;
        }
        Show_Read_Error_Box();
        Init_Example_Model(model);
    }
    Activate_NAD_of_Input_File(file);
    std::fclose(file);
    if (!BATCH_FLAG && !failed) Show_Unoffered_Groups_Message(model);
    if (!BATCH_FLAG) Model_to_Pages(model);
    return result;
}

int Prepare_Print_List() {
    KNOTENBLECH_MODEL* model = Get_Current_Model();
    if (!BATCH_FLAG) Pages_to_Model(model);
    const double reserve_cm = model->print_settings.graphic ? 16.0 : 6.0;
    // The report and its drawing go in place together, after the whole calculation.
    KTW_Hold_Replacements({Component_Path(g_files.oli_suffix), g_files.plot_path});
    Clear_FE_Failure();
    FILE* oli = Open_OLI_Print_List(position_title.id, position_title.title, 1, reserve_cm,
                                    model->print_settings.no_section_numbers);
    int result = 1;
    if (oli) {
        Calc_Knotenblech(model, oli);
        if (FE_Failure_Is_Machine()) {
            KTW_Discard_Replacement(oli);
            std::fprintf(stderr,
                         "knotenblech: die FE-Berechnung ist am Rechner gescheitert, nicht am Modell (%s); "
                         "die Druckliste %s und die Plotdatei %s bleiben unverändert\n",
                         textbytes::Cp_To_Utf8(Get_FE_Failure_Text()).c_str(),
                         Component_Path(g_files.oli_suffix).c_str(), g_files.plot_path.c_str());
            result = PRINT_LIST_MACHINE_FAILURE;
        } else {
            result = Close_OLI_Print_List(oli) == 0 ? 0 : 1;
        }
    }
    if (result != 0) KTW_Drop_Held_Replacements();
    if (!BATCH_FLAG) Model_to_Pages(model);
    return result;
}

int Put_Print_List_in_Place() { return KTW_Put_Held_Replacements_in_Place(); }

void Drop_Print_List() { KTW_Drop_Held_Replacements(); }

int Write_Print_List() {
    const int result = Prepare_Print_List();
    return result != 0 ? result : Put_Print_List_in_Place();
}

int Write_Example_Input_File() {
    const std::string path = Component_Path(g_files.input_suffix);
    if (path.empty()) return 1;
    if (Test_Component_File(g_files.input_suffix.c_str())) {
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
    const std::string lock_path = Component_Path(Get_File_Suffix() + std::string(".LCK"));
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
    std::vector<std::string> position_files{g_files.plot_path};
    for (const std::string& suffix : Position_File_Suffixes()) position_files.push_back(Component_Path(suffix));
    KTW_Remove_Stale_Scratch_Files(position_files);
    Set_OLI_Version_Reader(&Read_Program_Version_Text);
    Read_Position_Text_File(Get_Component_Base());

    const char* exec = KTWGetEnv("EXEC");
    if (!exec) return 0;
    g_files.exec = exec;
    const char* private_datapath = CurOb_Privat_Datapath();
    if (!private_datapath) return 0;
    g_files.private_datapath = private_datapath;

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
