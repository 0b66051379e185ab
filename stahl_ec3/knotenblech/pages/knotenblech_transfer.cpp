// Whole-data export and import; see knotenblech_transfer.h.
#include "stahl_ec3/knotenblech/pages/knotenblech_transfer.h"

#include <cstdio>

#include "base/textbytes.h"
#include "nad/nad.h"
#include "platform/system/ktwdesktop.h"
#include "platform/system/ktwpath.h"
#include "platform/system/messages.h"
#include "printlist/oliverdict.h"
#include "stahl_ec3/knotenblech/knotenblech_position_files.h"
#include "stahl_ec3/knotenblech/pages/knotenblech_editstate.h"
#include "stahl_ec3/knotenblech/pages/knotenblech_input_actions.h"
#include "stahl_ec3/knotenblech/pages/knotenblech_page_model.h"

namespace {

void Say(const char* utf8) { PrintMessage("%s", textbytes::Utf8_To_Cp(utf8).c_str()); }

// The box "Lesefehler" of a refused transfer file: it says that the position was kept.
void Show_Import_Read_Error_Box() {
    Init_Message();
    Set_Message_Title("Lesefehler");
    Fill_Message("Die Daten können nicht gelesen werden!"_cp);
    Fill_Message("Die Daten der Position bleiben"_cp);
    Fill_Message("unverändert erhalten."_cp);
    Draw_Message();
}

}  // namespace

std::string Whole_Data_Transfer_Path() {
    const char* temp = KTWGetEnv("TEMP");
    if (!temp || !*temp) return {};
    std::string path = temp;
    if (path.back() != '\\' && path.back() != '/') path += '\\';
    path += "7K-KNOX#export.dat";
    return KTW_Resolve_Path(path);
}

void Export_Whole_Data(KNOTENBLECH_MODEL* model) {
    if (!model) return;
    Pages_to_Model(model);
    const std::string path = Whole_Data_Transfer_Path();
    if (path.empty()) {
        Say("Die Daten können nicht exportiert werden!");
    } else if (Write_Model_File(path.c_str(), model) != 0) {
        // Unlike a plain open check, a failed write is caught too: the old file then stands.
        Say("Fehler bei der Dateiöffnung\nDie Daten können nicht exportiert werden!");
    } else {
        Say("Die Daten wurden erfolgreich exportiert.");
    }
    Model_to_Pages(model);
}

void Import_Whole_Data(KNOTENBLECH_MODEL* model) {
    if (!model) return;
    Pages_to_Model(model);
    const std::string path = Whole_Data_Transfer_Path();
    std::FILE* file = path.empty() ? nullptr : std::fopen(path.c_str(), "r");
    if (path.empty()) {
        Say("Die Daten können nicht importiert werden!");
    } else if (!file) {
        Say("Fehler bei der Dateiöffnung\nDie Daten können nicht importiert werden!");
    } else {
        model_file_kind = RECORD_FILE_IMPORT;
        // A transfer file that cannot be read is another position's problem: the open
        // position, its unsaved edits and its national-annex set stay as they were (replacing
        // them by the example connection lost the engineer's work).
        if (Read_Model_Keeping_on_Failure(file, model) != 0) {
            Show_Import_Read_Error_Box();
        } else {
            Show_Unoffered_Groups_Message(model);
            Model_to_Pages(model);
            Apply_Pending_Input_Actions(model);
            Pages_to_Model(model);
            Say("Die Daten wurden erfolgreich importiert.");
            Activate_NAD_of_Input_File(file);
        }
        std::fclose(file);
    }
    Model_to_Pages(model);
}
