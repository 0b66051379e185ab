// Start and end of the property-sheet system.
#include "platform/vemowin/propsheet.h"

#include <atomic>

namespace {
std::atomic<bool> sheets_active{false};
}

int Init_Prop_Sheets() {
  sheets_active = true;
  return 0;
}

void Exit_Prop_Sheets() { sheets_active = false; }

bool KTW_Prop_Sheets_Active() { return sheets_active; }
