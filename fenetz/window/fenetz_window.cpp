#include "fenetz/window/fenetz_window.h"

#include "fenetz/fenetz_run.h"
#include "fenetz/window/progress_panel.h"
#include "platform/vemowin/graphics.h"
#include "platform/vemowin/ktwevent.h"
#include "platform/vemowin/ktwframe.h"
#include "platform/vemowin/ktwwindow.h"
#include "platform/vemowin/propsheet.h"

#include <string>
#include <vector>

namespace {

// The window holds the panel (its texts end before x 500, its scale labels at y 190).
constexpr int kPanelWidth = 640;
constexpr int kPanelHeight = 240;

}  // namespace

int On_Close_Request() {
    Exit_Prop_Sheets();
    Exit_Grafik_Mode();
    return 0x8000;
}

int Fenetz_Window_Main(int argc, const char* const argv[]) {
    std::vector<std::string> rest;
    if (KTW_Take_Platform_Args(argc, argv, &rest) != 0) return FENETZ_FAILURE;  // the option is named
    std::vector<const char*> args;
    for (const std::string& a : rest) args.push_back(a.c_str());
    args.push_back(nullptr);

    KTWSetFrameTitle("fenetz");
    KTW_Set_Screen_Size(kPanelWidth, kPanelHeight);
    Init_Grafik_Mode();
    Init_RFont();
    // fenetz opens no sheet, but the window library expects its sheet system running with the
    // graphics, as in every program of the environment.
    Init_Prop_Sheets();
    KTWSetCloseFct(On_Close_Request);
    Install_Progress_Panel();
    // A panel in a window is watched: it keeps the pace. On a raster nobody sees it does not.
    Set_Progress_Pacing(KTW_Window_Ensure() ? 1 : 0);
    return Fenetz_Main(static_cast<int>(rest.size()), args.data());
}
