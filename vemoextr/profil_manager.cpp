#include "vemoextr/profil_manager.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/textbytes.h"
#include "platform/vemowin/dibpicture.h"
#include "platform/vemowin/graphics.h"
#include "platform/system/ktwdesktop.h"
#include "platform/system/ktwpath.h"
#include "platform/system/messages.h"

namespace {

int g_manager_switch = 0;
int g_installed = -1;
int g_fendrix = -1;
int g_extended_switch = 0;
std::string g_default;
bool g_has_default = false;
std::string g_filter;
bool g_has_filter = false;
char g_answer[101];

constexpr const char* kTitleNew = "KTW - Profilmanager 2.0";
constexpr const char* kTitleOld = "KTW - Profilmanager";

bool Executable_Exists(const std::string& path) {
    const std::string real = KTW_Resolve_Path(path);
    return access(real.c_str(), X_OK) == 0;
}

bool Manager_In_Use() { return Is_Profile_Manager_Available() == 1; }

}  // namespace

int Get_DWQB_Extended_Switch() { return g_extended_switch; }
void Set_DWQB_Extended_Switch(int on) { g_extended_switch = on ? 1 : 0; }

void Enable_Profile_Manager() {
    g_manager_switch = 1;
    g_extended_switch = 1;
}

int Check_Tarnova_Installed() {
    const char* exec = KTWGetEnv("EXEC");
    g_installed = (exec && *exec && Executable_Exists(std::string(exec) + "\\Tarnova.exe")) ? 1 : 0;
    return g_installed;
}

int Is_Profile_Manager_Available() {
    if (!g_manager_switch) return 0;
    if (g_installed < 0) Check_Tarnova_Installed();
    return g_installed;
}

void Set_Profile_Manager_Default(const char* name) {
    g_has_default = name != nullptr;
    g_default = name ? name : "";
    for (char& c : g_default)
        if (c == ' ') c = '~';
}

void Set_Profile_Manager_Filter(const char* text) {
    g_has_filter = text != nullptr;
    g_filter = text ? text : "";
}

const char* Get_Profile_Manager_Default() { return g_has_default ? g_default.c_str() : nullptr; }

int Is_Fendrix_Available() {
    if (g_fendrix < 0) {
        const char* exec = KTWGetEnv("EXEC");
        g_fendrix = (exec && *exec && Executable_Exists(std::string(exec) + "\\7K-Xamo\\Fendrix.exe")) ? 1 : 0;
    }
    return g_fendrix;
}

int Build_Profile_Manager_Arguments(const char* program, int manager_in_use, char args[4][128]) {
    int n = 0;
    std::snprintf(args[n++], 128, "%s", program ? program : "");
    std::snprintf(args[n++], 128, "%s", "TRANSFER");
    if (manager_in_use) {
        if (g_has_default) std::snprintf(args[n++], 128, "DEFAULT=%s", g_default.c_str());
        if (g_has_filter) std::snprintf(args[n++], 128, "FILTER=%s", g_filter.c_str());
    }
    return n;
}

int Read_Profile_Manager_Answer(const char* path, char answer[101]) {
    if (!answer) return 0;
    answer[0] = 0;
    if (!path) return 0;
    std::FILE* f = std::fopen(path, "r");
    if (!f) return 0;
    char line[102];
    const bool ok = std::fgets(line, sizeof line, f) != nullptr;
    std::fclose(f);
    if (!ok) return 0;
    size_t n = std::strlen(line);
    // Only a real line end is dropped; a last line without one keeps every character.
    if (n > 0 && line[n - 1] == '\n') line[--n] = 0;
    if (n > 0 && line[n - 1] == '\r') line[--n] = 0;
    size_t a = 0;
    while (a < n && line[a] == ' ') ++a;
    while (n > a && line[n - 1] == ' ') --n;
    line[n] = 0;
    std::snprintf(answer, 101, "%s", line + a);
    return 1;
}

const char* Run_Profile_Manager(int wait) {
    const char* exec = KTWGetEnv("EXEC");
    if (!exec || !*exec) return nullptr;
    const bool in_use = Manager_In_Use();
    const char* title = in_use ? kTitleNew : kTitleOld;
    if (FindKTWWindow(title, static_cast<int>(std::strlen(title)))) {
        Init_Message();
        Fill_Message("Der Profilmanager ist bereits aktiv."_cp);
        Fill_Message("Bitte schließen Sie das Fenster"_cp);
        Fill_Message("und versuchen es erneut."_cp);
        Draw_Message();
        return nullptr;
    }
    const std::string old_program = std::string(exec) + "\\PROFILE";
    if (!wait) {
        const char* argv[] = {old_program.c_str(), nullptr};
        KTWSpawnv(KTW_SPAWN_NOWAIT, old_program.c_str(), argv);
        return nullptr;
    }
    const std::string program = in_use ? std::string(exec) + "\\Tarnova" : old_program;
    char args[4][128];
    const int n = Build_Profile_Manager_Arguments(program.c_str(), in_use ? 1 : 0, args);
    const char* argv[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    for (int i = 0; i < n; ++i) argv[i] = args[i];
    KTW_Register_Window_Title(kTitleNew, "Tarnova");
    if (KTWSpawnv(KTW_SPAWN_NOWAIT, program.c_str(), argv) < 0) return nullptr;
    const int len = static_cast<int>(std::strlen(title));
    // Waiting box in the middle of the screen while the manager runs.
    const int cx = NPIXEL_X / 2, cy = NPIXEL_Y / 2;
    const int saved = Save_Screen_Rectangle(cx - 120, cy - 45, cx + 130, cy + 55);
    pxFgc(BLACK_CI);
    pxFrame(cx - 120, cy - 45, cx + 120, cy + 45);
    pxFgc(Nearest_Color_Index(192, 192, 192));
    pxRect(cx - 118, cy - 43, cx + 118, cy + 43);
    pxFgc(BLACK_CI);
    Pop_RFont(4096);
    pxText(cx - 25, cy - 5, "Warte auf Antwort", -1);
    pxText(cx - 25, cy + 13, "des Profilmanagers", -1);
    Push_RFont();
    pxFlsh();
    int frame = 0;
    for (; frame < 30 && !FindKTWWindow(title, len); ++frame) KTWSleep(100);
    while (FindKTWWindow(title, len)) {
        frame %= 18;
        pxDrawPartialTransparentDIB("Anima1.bmp", 63 * frame, 0, 63 * frame + 62, 62, cx - 100, cy - 30, cx - 38,
                                    cy + 32, 201, -1, -1, 0, 0);
        pxFlsh();
        KTWSleep(60);
        ++frame;
    }
    Restore_Screen_Rectangle(saved);
    // The answer file lies in the user's TEMP folder.
    const char* temp = KTWGetEnv("TEMP");
    if (!temp || !*temp) return nullptr;
    const std::string answer_path = KTW_Resolve_Path(std::string(temp) + "\\PROFIL");
    if (!Read_Profile_Manager_Answer(answer_path.c_str(), g_answer)) return nullptr;
    std::remove(answer_path.c_str());
    return g_answer;
}

void Reset_Profile_Manager_State() {
    g_manager_switch = 0;
    g_installed = -1;
    g_fendrix = -1;
    g_extended_switch = 0;
    g_default.clear();
    g_has_default = false;
    g_filter.clear();
    g_has_filter = false;
    g_answer[0] = 0;
}
