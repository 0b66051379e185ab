// Start and end of the property-sheet system.
#include "platform/vemowin/propsheet.h"

#include "platform/vemowin/ktwsheet.h"

#include <atomic>

namespace {
std::atomic<bool> sheets_active{false};
}  // namespace

int Init_Prop_Sheets() {
    sheets_active = true;
    return 0;
}

void Exit_Prop_Sheets() {
    while (KTW_Prop_Sheet_Depth() > 0) Undefine_Prop_Sheet();
    sheets_active = false;
}

bool KTW_Prop_Sheets_Active() { return sheets_active; }

void Set_CallSometimesFunc_to_PS(KTW_CALL_SOMETIMES_FCT function) { KTW_Set_Sometimes_Function(function); }
