#include "stahl_ec3/knotenblech/pages/knotenblech_xamo.h"
#include "base/checked_scan.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/compfile.h"
#include "base/strhelp.h"
#include "platform/textbytes.h"
#include "platform/vemowin/fontcodes.h"
#include "platform/vemowin/graphics.h"
#include "platform/system/ktwdesktop.h"
#include "platform/system/ktwpath.h"
#include "platform/system/messages.h"
#include "sheetkit/framedialogs.h"
#include "sheetkit/replacefile.h"
#include "sheetkit/sva.h"
#include "stahl_ec3/knotenblech/knotenblech.h"
#include "stahl_ec3/knotenblech/knotenblech_position_files.h"

namespace {

constexpr double kArcLimit = 0.1;
constexpr long kAnswerMaxBytes = 1 << 20;  // an outline answer is a few hundred bytes
constexpr int kAnswerMaxCorners = 10000;   // counts beyond any outline are a damaged answer

struct Exchange_State {
    int identifier_1 = 0, identifier_2 = 0;
    char name[XAMO_OUTLINE_NAME_SIZE] = "";
    int holes = 0;
    std::vector<int> number;
    std::vector<double> first, second;
};

Exchange_State state;
std::string request_path;

void Box(std::initializer_list<const char*> lines) {
    Init_Message();
    for (const char* line : lines) Fill_Message(line);
    Draw_Message();
}

int Read_Error() {
    Box({"Fehler beim Lesen", "des Querschnitts !!!"});
    return 1;
}

int No_Section() {
    Box({"Es wurde kein", "gültiger Querschnitt"_cp, "gefunden !!!"});
    return 1;
}

int Write_Request(std::FILE* f, void*) {
    const Exchange_State& s = state;
    std::fprintf(f, "\nOBJECT\n%d %d %d\n", 2, s.identifier_1, s.identifier_2);
    if (Write_Guillemet_String(f, s.name) != 0) return 1;
    std::fprintf(f, "\n\nPOLYS %d\n%d\n", s.holes, static_cast<int>(s.number.size()));
    for (std::size_t i = 0; i < s.number.size(); ++i)
        std::fprintf(f, "%d %.6g %.6g %.6g\n", s.number[i], s.first[i], s.second[i], 0.0);
    return std::ferror(f) ? 1 : 0;
}

// The lines of the answer (at most kAnswerMaxBytes bytes read).
std::vector<std::string> Lines_of(std::FILE* f) {
    std::string text;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0 && static_cast<long>(text.size()) < kAnswerMaxBytes)
        text.append(buffer, n);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

int Find_Line(const std::vector<std::string>& lines, const char* keyword) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].compare(0, std::strlen(keyword), keyword) == 0) return static_cast<int>(i);
    return -1;
}

}  // namespace

const char* Get_7kxamo_Request_Path() {
    request_path = std::string(Get_Component_Base()) + Get_File_Suffix() + "_7KX.tmp";
    request_path = KTW_Resolve_Path(request_path);
    return request_path.c_str();
}

void Set_7kxamo_Outline_Request(int corner_count, const NUMBERED_POINT* corners, int identifier_1, int identifier_2) {
    Exchange_State& s = state;
    s = Exchange_State{};
    std::snprintf(s.name, sizeof s.name, "%s", CurOb_Basicname());
    s.identifier_1 = identifier_1;
    s.identifier_2 = identifier_2;
    const int n = corners ? std::max(corner_count, 0) : 0;
    double x_max = 0.0;
    for (int i = 0; i < n; ++i) x_max = i == 0 ? corners[i].x : std::max(x_max, corners[i].x);
    for (int i = 0; i < n; ++i) {
        s.number.push_back(corners[i].number);
        s.first.push_back((x_max - corners[i].x) * 0.1);  // mm -> cm, mirrored
        s.second.push_back(corners[i].y * 0.1);
    }
}

int Prepare_7kxamo_Outline_Request(int corner_count, const NUMBERED_POINT* corners, int identifier_1,
                                   int identifier_2) {
    if (!Run_Info_Sheet(1, 400, 150, nullptr, nullptr, Draw_7kxamo_Import_Info)) return 1;
    Set_7kxamo_Outline_Request(corner_count, corners, identifier_1, identifier_2);
    return 0;
}

int Read_7kxamo_Outline_Answer(const char* path) {
    std::FILE* f = path ? std::fopen(path, "rb") : nullptr;
    if (f == nullptr) return Read_Error();
    const std::vector<std::string> lines = Lines_of(f);
    std::fclose(f);
    const int object = Find_Line(lines, "OBJECT");
    if (object < 0 || object + 1 >= static_cast<int>(lines.size())) return Read_Error();
    Exchange_State answer;
    int kind = 0;
    if (Scan_Checked_Text(lines[object + 1].c_str(), "%d %d %d", &kind, &answer.identifier_1, &answer.identifier_2) !=
        3)
        return Read_Error();
    if (object + 2 < static_cast<int>(lines.size())) {
        const std::string& l = lines[object + 2];
        const std::size_t open = l.find('\xAE'), close = l.find('\xAF');
        if (open != std::string::npos && close != std::string::npos && close > open)
            std::snprintf(answer.name, sizeof answer.name, "%s", l.substr(open + 1, close - open - 1).c_str());
    }
    const int polys = Find_Line(lines, "POLYS");
    if (polys < 0 || Scan_Checked_Text(lines[polys].c_str() + 5, "%d", &answer.holes) != 1) return Read_Error();
    int count = 0;
    if (polys + 1 >= static_cast<int>(lines.size()) || Scan_Checked_Text(lines[polys + 1].c_str(), "%d", &count) != 1 ||
        count < 0 || count > kAnswerMaxCorners)
        return Read_Error();
    // An answer without a polygon would wipe the outline: it is no valid cross-section.
    if (count < 3) return No_Section();
    bool arc = false;
    for (int i = 0; i < count; ++i) {
        const int at = polys + 2 + i;
        int number = 0;
        double first = 0.0, second = 0.0, sagitta = 0.0;
        if (at >= static_cast<int>(lines.size()) ||
            Scan_Checked_Text(lines[at].c_str(), "%d %lf %lf %lf", &number, &first, &second, &sagitta) != 4 ||
            !std::isfinite(first) || !std::isfinite(second) || !std::isfinite(sagitta))
            return Read_Error();
        if (std::fabs(sagitta) > kArcLimit) arc = true;
        answer.number.push_back(number);
        answer.first.push_back(first);
        answer.second.push_back(second);
    }
    if (arc) {
        Box({"Querschnitte mit Kreisbögen können nicht übernommen werden"_cp});
        return 1;
    }
    state = std::move(answer);
    return 0;
}

int Run_7kxamo_Outline_Exchange(const char* caller_text) {
    const std::string path = Get_7kxamo_Request_Path();
    if (!state.number.empty() && KTW_Write_File_Replacing(path.c_str(), Write_Request, nullptr) != 0) {
        std::remove(path.c_str());
        Box({"Die Anfrage an 7K-XAMO kann", "nicht geschrieben werden!"});
        return 1;
    }
    const char* exec = KTWGetEnv("EXEC");
    const std::string program = exec && exec[0] ? KTW_Resolve_Path(std::string(exec) + "\\7K-XAMO\\Xolt.EXE") : "";
    if (program.empty() || !KTW_Find_File_Nocase(program, nullptr)) {
        Box({"INSTALLATIONSFEHLER ?", "", "Das Programm 7K-XAMO", "ist nicht verfügbar."_cp});
        return 1;
    }
    const char* argv[] = {program.c_str(), "2", path.c_str(), caller_text ? caller_text : "", "0", "0", nullptr};
    Init_Message();
    Fill_Message("    Warte auf");
    Fill_Message("    7K-XAMO");
    Fill_Message(" ");
    Set_Message_Symbol(4, 1, 10, 10);
    Show_Message();
    std::fflush(nullptr);
    const int status = KTWSpawnv(KTW_SPAWN_WAIT, program.c_str(), argv);
    Quit_Message();
    if (status != 0) {
        char line[64];
        std::snprintf(line, sizeof line, "endete mit dem Fehlercode %d!", status);
        Box({"Das Programm 7K-XAMO", line});
        return 1;
    }
    if (!KTW_Find_File_Nocase(path, nullptr)) return No_Section();
    return Read_7kxamo_Outline_Answer(path.c_str());
}

int Take_7kxamo_Outline(int* corner_count, NUMBERED_POINT* corners, int* identifier_1, int* identifier_2) {
    const Exchange_State& s = state;
    const int n = static_cast<int>(s.number.size());
    if (n > XAMO_OUTLINE_MAX_CORNERS || n < 1) {
        char line[160];
        std::snprintf(line, sizeof line,
                      "7K-XAMO: Querschnitte mit mehr als %d Koordinaten können nicht importiert werden"_cp,
                      XAMO_OUTLINE_MAX_CORNERS);
        Box({line});
        Box({"Fehler beim Importieren des Querschnittes aus 7K-XAMO"});
        return 1;
    }
    if (corner_count == nullptr || corners == nullptr) return 1;
    if (s.holes != 0) {
        // The plate has no openings: without its cut-outs the cross-section would be another plate,
        // with bolts and welds where it has none.
        char line[160];
        std::snprintf(line, sizeof line,
                      "7K-XAMO: der Querschnitt hat %d Aussparung%s, Aussparungen können nicht importiert werden"_cp,
                      s.holes, s.holes == 1 ? "" : "en");
        Box({line});
        Box({"Fehler beim Importieren des Querschnittes aus 7K-XAMO"});
        return 1;
    }
    if (identifier_1) *identifier_1 = s.identifier_1;
    if (identifier_2) *identifier_2 = s.identifier_2;
    const double f_max = *std::max_element(s.first.begin(), s.first.end());
    *corner_count = n;
    for (int i = 0; i < n; ++i) {
        corners[i].number = s.number[i];
        corners[i].x = (f_max - s.first[i]) * 10.0;  // cm -> mm, mirrored back
        corners[i].y = s.second[i] * 10.0;
    }
    return 0;
}

void Draw_7kxamo_Import_Info(int area, int x, int* y, void*) {
    if (y == nullptr) return;
    auto text = [&](const char* t) {
        Add_Text_to_SVA(area, x, *y, t, FONT_NORMAL, BLACK_CI, 0);
        *y += 18;
    };
    text("Im Programm 7K-Xamo wird nur das Knotenblech bearbeitet.");
    text("Verbindungselemente (Schrauben, Schweißnähte) können hier"_cp);
    text("nicht eingegeben werden.");
    *y += 23;
    text("Es gelten die Bedingungen für dickwandige Querschnitte."_cp);
    char line[120];
    std::snprintf(line, sizeof line, "Es kann ein polygonaler Querschnitt mit maximal %d Ecken",
                  XAMO_OUTLINE_MAX_CORNERS);
    text(line);
    text("definiert werden, der jedoch keine Aussparungen enthalten darf.");
    text("Mehrteilige Querschnitte werden nicht akzeptiert.");
}
