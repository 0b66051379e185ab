/*
 * Starts external tools as child processes and, for two of them, keeps an animated box on the
 * screen until they are done. The component selection and the plan editor share one path: refuse
 * when the tool's window is already open, build the argument vector, start the program, then poll
 * window and process. The picture viewer is left running and its handle is remembered, so that a
 * later call can raise it instead of starting another. The archiver runs without a box, and its
 * exit status decides the result.
 */
#include "sheetkit/ktwtoolwait.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/textbytes.h"
#include "platform/vemowin/graphics.h"
#include "platform/system/ktwdesktop.h"
#include "platform/vemowin/ktwevent.h"
#include "platform/system/ktwpath.h"
#include "platform/vemowin/ktwwindow.h"
#include "platform/system/messages.h"

namespace {

constexpr int kWaitCursor = 6;
constexpr int kNormalCursor = 0;
constexpr int kSquares = 10;

KTW_COMPONENT_SELECTION selection;
// Handle of the viewer started last. A negative value, also the one a failed start leaves here,
// makes the next call start a new viewer.
int viewer_process = -1;

void Show_Lines(const char* title, std::initializer_list<const char*> lines) {
    Init_Message();
    if (title) Set_Message_Title(title);
    for (const char* line : lines) Fill_Message(line);
    Draw_Message();
}

void Already_Open(const char* first_line) {
    Show_Lines(nullptr,
               {first_line, "ist bereits aktiv. Bitte schließen Sie"_cp, "das Fenster und versuchen es erneut."});
}

// "- Quandor -" from "Quandor.exe".
std::string Tool_Label(const char* program) {
    // Cuts at the last dot, so "a.b.exe" becomes "- a.b -"; a name without a dot is kept whole.
    std::string name = program;
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    return "- " + name + " -";
}

bool Executable(const std::string& path) { return !path.empty() && access(path.c_str(), X_OK) == 0; }

// The result borrows its pointers from words, which must outlive it and stay unchanged. The
// closing null pointer ends the list for the spawn call.
std::vector<const char*> Argv(const std::vector<std::string>& words) {
    std::vector<const char*> argv;
    for (const std::string& w : words) argv.push_back(w.c_str());
    argv.push_back(nullptr);
    return argv;
}

// Starts the long plan editor text 20 px further left than other texts, which line up with the
// first square. The comparison is by content, so this literal must stay equal to the one
// Run_Plan_Editing passes.
int Text_X(const char* text, int cx) {
    return std::string_view(text) == std::string_view("Warte auf Ende des Planerstellungsmoduls") ? cx - 130 : cx - 110;
}

// Squares are 16 px wide and 23 px apart: the last one, k = 9, spans cx + 97 to cx + 112 and so
// stays inside the box edge at cx + 130.
void Draw_Square(int k, int cx, int cy, int fill, int frame) {
    const int x = cx - 110 + 23 * k;
    pxFgc(fill);
    pxRect(x, cy, x + 15, cy + 15);
    pxFgc(frame);
    pxFrame(x, cy, x + 15, cy + 15);
}

// The wait keeps a window painted while the tool has the user.
void Pause(int ms) {
    if (KTW_Window_Is_Open()) KTW_Window_Keep_Alive(ms);
    else KTWSleep(ms);
}

}  // namespace

int Run_Tool_Wait_Box(const char* title, const char* text, int process) {
    const int black = Nearest_RGB_Color(0, 0, 0), white = Nearest_RGB_Color(255, 255, 255),
              blue = Nearest_RGB_Color(0, 128, 255);
    const int cx = NPIXEL_X / 2, cy = NPIXEL_Y / 2;
    const int saved = Save_Screen_Rectangle(cx - 130, cy - 30, cx + 130, cy + 30);
    pxFgc(white);
    pxRect(cx - 130, cy - 30, cx + 130, cy + 30);
    pxFgc(black);
    pxFrame(cx - 130, cy - 30, cx + 130, cy + 30);
    Pop_RFont(4096);
    if (text) {
        const int tx = Text_X(text, cx);
        // Drawing the text twice, one pixel apart, makes it look bold.
        pxText(tx, cy - 10, text, -1);
        pxText(tx + 1, cy - 10, text, -1);
    }
    Push_RFont();
    pxFgc(blue);
    for (int k = 0; k < kSquares; ++k) pxFrame(cx - 110 + 23 * k, cy, cx - 110 + 23 * k + 15, cy + 15);
    pxFlsh();
    const int cursor = currentMouseCursor();
    setMouseCursor(kWaitCursor);

    int status = 0;
    bool ended = false;
    // Result 0 of CheckKTWProcess means still running. Once another result has come, ended keeps
    // the process from being asked again, so status holds the exit code of that one query.
    auto process_runs = [&]() {
        if (process < 0 || ended) return false;
        if (CheckKTWProcess(process, &status) == 0) return true;
        ended = true;
        return false;
    };
    // The window may take a moment to appear; a tool that has already ended will not show one.
    for (int i = 0; i < 30 && !(title && FindKTWWindow(title, 0)); ++i) {
        // Thirty rounds of 100 ms limit this wait to about 3 seconds. Without a process handle,
        // the window's appearance is what can end it sooner.
        if (process >= 0 && !process_runs()) break;
        Pause(100);
    }
    int lit = 0;
    Draw_Square(lit, cx, cy, blue, black);
    // Goes on while the window is found or the process runs; a tool that closes its window early
    // is therefore still waited for until it has exited.
    while ((title && FindKTWWindow(title, 0)) || process_runs()) {
        Draw_Square(lit, cx, cy, white, blue);
        lit = (lit + 1) % kSquares;
        Draw_Square(lit, cx, cy, blue, black);
        pxFlsh();
        Pause(120);
    }
    if (process >= 0 && !ended) process_runs();
    // If the wait cursor was already set on entry, the normal one is chosen, so that the box does
    // not leave a wait cursor behind.
    setMouseCursor(cursor == kWaitCursor ? kNormalCursor : cursor);
    if (saved > 0) Restore_Screen_Rectangle(saved);
    pxFlsh();
    return ended ? status : 0;
}

int Start_Tool_and_Wait(const char* program, const char* const argv[], const char* title, const char* text) {
    const std::string path = Get_KTW_Tool_Path(program);
    if (path.empty()) {
        Show_Lines("Installationsfehler", {"Das EXEC-Verzeichnis", "ist nicht ermittelbar!"});
        return -1;
    }
    if (!Executable(path)) {
        const std::string label = Tool_Label(program);
        Show_Lines("Installationsproblem", {"Das KTW-Werkzeug", label.c_str(), "ist nicht installiert!"});
        return -1;
    }
    // Writes out buffered output of every open stream, so that it reaches its destination before
    // the tool starts.
    std::fflush(nullptr);
    const int handle = KTWSpawnv(KTW_SPAWN_NOWAIT, path.c_str(), argv);
    if (handle < 0) {
        const std::string label = Tool_Label(program);
        Show_Lines("Programmfehler", {"Das KTW-Werkzeug", label.c_str(), "konnte nicht gestartet werden!"});
        return -1;
    }
    const int status = Run_Tool_Wait_Box(title, text, handle);
    // A nonzero exit code is reported here and also returned, so callers need no message of their
    // own.
    if (status != 0) {
        const std::string label = Tool_Label(program);
        char line[64];
        std::snprintf(line, sizeof line, "endete mit dem Fehlercode %d!", status);
        Show_Lines("Programmfehler", {"Das KTW-Werkzeug", label.c_str(), line});
    }
    return status;
}

KTW_COMPONENT_SELECTION* Select_Component_with_Belmira(int mode) {
    if (FindKTWWindow("KTW - Bauteilauswahl", 20)) {
        Already_Open("Das KTW-Werkzeug zur Auswahl von Bauteilen");
        return nullptr;
    }
    const std::string path = Get_KTW_Tool_Path("Belmira.exe");
    if (path.empty()) return nullptr;
    const char* temp = KTWGetEnv("TEMP");
    if (temp == nullptr || temp[0] == '\0') return nullptr;
    const std::string answer = KTW_Resolve_Path(std::string(temp) + "\\Belmira.tmp");
    std::remove(answer.c_str());  // an answer of an earlier run is no choice of this one
    const std::vector<std::string> words = {path, std::to_string(mode)};
    const std::vector<const char*> argv = Argv(words);
    // Covers a failed start as well as a nonzero exit code; in both cases the answer file is not
    // looked at.
    if (Start_Tool_and_Wait("Belmira.exe", argv.data(), "KTW - Bauteilauswahl",
                            "Bitte wählen Sie ein Bauteil aus"_cp) != 0)
        return nullptr;
    std::FILE* file = std::fopen(answer.c_str(), "rb");
    if (file == nullptr) return nullptr;
    // The file is closed and deleted whether or not it could be read; a failed read gives null
    // even though the record may have been touched.
    const int read = Read_Belmira_Answer(file, &selection);
    std::fclose(file);
    std::remove(answer.c_str());
    return read ? &selection : nullptr;
}

int Run_Plan_Editing(const char* file, const char* extra) {
    if (FindKTWWindow("KTW - Planbearbeitung", 21)) {
        Already_Open("Das KTW-Werkzeug zur Planbearbeitung");
        return 0;
    }
    const std::string path = Get_KTW_Tool_Path("DrawMira.exe");
    if (path.empty()) return 0;
    // A null file becomes an empty argument, which keeps extra in the third place of the vector.
    std::vector<std::string> words = {path, file ? file : ""};
    if (extra) words.emplace_back(extra);
    const std::vector<const char*> argv = Argv(words);
    // Unlike the component selection, a positive exit code counts as a finished edit here; it has
    // been reported, and the result is still 1.
    if (Start_Tool_and_Wait("DrawMira.exe", argv.data(), "KTW - Planbearbeitung",
                            "Warte auf Ende des Planerstellungsmoduls") < 0)
        return 0;
    return 1;
}

int Edit_Plan(const char* file) { return Run_Plan_Editing(file, nullptr); }

void Show_Picture_with_BILDOMAT(const char* argument) {
    // Result 1 is taken as ended; with another result the viewer counts as still there and its
    // window is shown, in which case argument is not used.
    if (viewer_process >= 0 && CheckKTWProcess(viewer_process, nullptr) != 1) {
        ShowKTWProcessWindow(viewer_process, 4);
        return;
    }
    const std::string path = Get_KTW_Tool_Path("BILDOMAT.EXE");
    if (path.empty()) {
        Show_Lines("Installationsfehler", {"Das EXEC-Verzeichnis", "ist nicht ermittelbar!"});
        return;
    }
    if (!Executable(path)) {
        Show_Lines("Installationsproblem", {"Das KTW-Werkzeug", "- BILDOMAT -", "ist nicht installiert!"});
        return;
    }
    const std::vector<std::string> words = {path, argument ? argument : ""};
    const std::vector<const char*> argv = Argv(words);
    viewer_process = KTWSpawnv(KTW_SPAWN_HANDLE, path.c_str(), argv.data());
    if (viewer_process < 0)
        Show_Lines("Programmfehler", {"Das KTW-Werkzeug", "- BILDOMAT -", "konnte nicht gestartet werden!"});
}

int Unpack_with_7za(const char* archive, const char* member, const char* target) {
    // The checks run in a fixed order and the first that fails decides the code. A null pointer
    // for any of the three arguments gives the code of an unreadable archive.
    if (archive == nullptr || member == nullptr || target == nullptr) return UNPACK_ARCHIVE_NOT_READABLE;
    const std::string archive_path = KTW_Resolve_Path(archive), target_path = KTW_Resolve_Path(target);
    if (access(archive_path.c_str(), R_OK) != 0) return UNPACK_ARCHIVE_NOT_READABLE;
    // The target folder must already exist, because access also fails for a missing path.
    if (access(target_path.c_str(), W_OK) != 0) return UNPACK_TARGET_NOT_WRITABLE;
    const char* exec = std::getenv("EXEC");
    if (exec == nullptr || exec[0] == '\0') return UNPACK_NO_EXEC;
    const char* temp = std::getenv("TEMP");
    if (temp == nullptr || temp[0] == '\0') return UNPACK_NO_TEMP;
    const std::string program = KTW_Resolve_Path(std::string(exec) + "\\7za");
    const std::string report = KTW_Resolve_Path(std::string(temp) + "\\7zprot.txt");
    // Each path is one argument, whatever blanks or quotes it holds; the report is redirected
    // in the child instead of through a command interpreter.
    const std::vector<std::string> words = {program, "e", archive_path, member, "-o" + target_path, "-y"};
    const std::vector<const char*> argv = Argv(words);
    const int cursor = currentMouseCursor();
    setMouseCursor(kWaitCursor);
    std::fflush(nullptr);
    const int status = KTWSpawnv_Output_to(program.c_str(), argv.data(), report.c_str());
    setMouseCursor(cursor);
    return status != 0 ? UNPACK_ARCHIVER_FAILED : UNPACK_OK;
}
