// The current model between the pages and the whole-model steps; see knotenblech_page_model.h.
#include "stahl_ec3/knotenblech/pages/knotenblech_page_model.h"

#include "stahl_ec3/knotenblech/knotenblech_position_files.h"
#include "stahl_ec3/knotenblech/knotenblech_print_list.h"
#include "stahl_ec3/knotenblech/pages/knotenblech_editstate.h"
#include "stahl_ec3/knotenblech/pages/knotenblech_outline.h"
#include "stahl_ec3/knotenblech/pages/knotenlasten_page.h"

void Model_to_Pages(KNOTENBLECH_MODEL* model) { Enter_Editing_State(model); }

void Pages_to_Model(KNOTENBLECH_MODEL* model) {
    Leave_Editing_State(model);
    Commit_Load_Table(model);
    Commit_Outline_Table(model);
    Commit_Bolt_Tables(model);
}

int Load_Position_onto_Pages() {
    const int result = Load_Position_Data();
    Model_to_Pages(Get_Current_Model());
    return result;
}

int Prepare_Print_List_of_Pages() {
    KNOTENBLECH_MODEL* model = Get_Current_Model();
    Pages_to_Model(model);
    const int result = Prepare_Print_List();
    Model_to_Pages(model);
    return result;
}

int Write_Print_List_of_Pages() {
    const int result = Prepare_Print_List_of_Pages();
    return result != 0 ? result : Put_Print_List_in_Place();
}
