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
        if (Read_Model(file, model) != 0) {
            Show_Read_Error_Box();
            Init_Example_Model(model);
        } else {
            Show_Unoffered_Groups_Message(model);
            Model_to_Pages(model);
            Apply_Pending_Input_Actions(model);
            Pages_to_Model(model);
            Say("Die Daten wurden erfolgreich importiert.");
        }
        Activate_NAD_of_Input_File(file);
        std::fclose(file);
    }
    Model_to_Pages(model);
}
