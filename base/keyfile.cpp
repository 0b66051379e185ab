#include "base/keyfile.h"
#include "base/checked_scan.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "base/strhelp.h"
#include "platform/textbytes.h"
#include "platform/vemowin/dibpicture.h"
#include "platform/vemowin/graphics.h"
#include "platform/system/ktwdesktop.h"
#include "platform/vemowin/ktwsheet.h"
#include "platform/system/messages.h"

namespace {

constexpr int LINE_MAX = 255;
char remembered_path[KEYFILE_PATH_LENGTH + 1] = "";
bool path_set_up = false;
int sheet_x = -1;
int sheet_y = -1;
KTW_FILENAME_DIALOG explorer;
bool explorer_set_up = false;
std::string explorer_folder = "C:\\";
char fixed_line[LINE_MAX + 1];

// One line without its line feed, at most 255 characters (the rest of a longer line comes as
// the next line, as fgets gives it). False at the end of the file.
bool Next_Line(std::FILE* file, char* line) {
    if (std::fgets(line, LINE_MAX + 1, file) == nullptr) return false;
    const std::size_t n = std::strlen(line);
    if (n > 0 && line[n - 1] == '\n') line[n - 1] = '\0';
    return true;
}

bool Is_Separator(char c) { return c == ' ' || c == ';'; }

// The next number of the line from *p; false at the line's end (*end_of_line set) or at a token
// that is no number.
bool Next_Number(const char*& p, double* value, bool* end_of_line) {
    while (Is_Separator(*p)) ++p;
    *end_of_line = *p == '\0';
    if (*end_of_line) return false;
    char token[LINE_MAX + 1];
    int n = 0;
    while (*p != '\0' && !Is_Separator(*p)) {
        token[n++] = *p == ',' ? '.' : *p;
        ++p;
    }
    token[n] = '\0';
    float f = 0;
    char rest = 0;
    // The whole token must be the number; "1.5\t2.5" is no number.
    if (Scan_Checked_Text(token, "%f%c", &f, &rest) != 1) return false;
    *value = f;
    return true;
}

// Reads rows of the section from the current position. values get ncols numbers a row; with
// labels each row ends its line. Returns the rows completed.
int Read_Section(std::FILE* file, int ncols, int max_rows, char key, double* values, int stride, char* labels,
                 int label_size) {
    char line[LINE_MAX + 1];
    char current = 0;
    bool taken = false;
    int rows = 0;
    int in_row = 0;
    for (;;) {
        const long at = std::ftell(file);
        if (!Next_Line(file, line)) break;
        if (line[0] == '#') {
            if (taken) {
                std::fseek(file, at, SEEK_SET);
                break;
            }
            current = line[1];
            continue;
        }
        if (current != key) continue;
        taken = true;
        const char* p = line;
        for (;;) {
            double v = 0;
            bool eol = false;
            if (!Next_Number(p, &v, &eol)) {
                if (eol) break;
                return rows;  // not a number: the section ends here
            }
            values[rows * stride + in_row] = v;
            if (++in_row == ncols) {
                in_row = 0;
                if (labels != nullptr && label_size > 0) {
                    while (Is_Separator(*p)) ++p;
                    std::snprintf(labels + static_cast<std::ptrdiff_t>(rows) * label_size,
                                  static_cast<std::size_t>(label_size), "%s", p);
                    ++rows;
                    if (rows == max_rows) return rows;
                    break;  // the rest of the line is the label
                }
                if (++rows == max_rows) return rows;
            }
        }
    }
    return rows;
}

int Print(std::FILE* file, const char* text) { return std::fputs(text, file) < 0 ? 0 : 1; }

bool Write_Polygon(std::FILE* file, double rho, int n) {
    const double step = 2.0 * std::numbers::pi / n;
    for (int i = 0; i < n; ++i) {
        if (std::fprintf(file, " %f %f\n", rho * std::cos(i * step), rho * std::sin(i * step)) < 0) return false;
    }
    return std::fputs("\n", file) >= 0;
}

// The remembered path without its padding.
std::string Trimmed_Path() {
    std::string p(remembered_path);
    while (!p.empty() && p.back() == ' ') p.pop_back();
    return p;
}

void Pad_Path() {
    const std::size_t n = std::strlen(remembered_path);
    std::memset(remembered_path + n, ' ', KEYFILE_PATH_LENGTH - n);
    remembered_path[KEYFILE_PATH_LENGTH] = '\0';
}

}  // namespace

std::FILE* Open_File_by_Dialog(int write_flag) {
    if (!path_set_up) {
        Pad_Path();
        path_set_up = true;
    }
    if (sheet_x < 0) {
        sheet_x = NPIXEL_X / 2;
        sheet_y = NPIXEL_Y / 2;
    }
    int x0 = sheet_x - 215, y0 = sheet_y - 62, x1 = sheet_x + 215, y1 = sheet_y + 61;
    Check_Prop_Sheet_Frames(&x0, &y0, &x1, &y1);
    sheet_x = x0 + 215;
    sheet_y = y0 + 62;
    const std::string title = Format_Static_Text("DATEI ÖFFNEN ZUM %s"_cp.c_str(), write_flag ? "SCHREIBEN" : "LESEN");
    Define_Prop_Sheet(x0, y0, x1, y1, 1, 1, title.c_str(), 0, 0);
    Add_Text_to_PS(x0 + 11, y0 + 51, "Bitte geben Sie den Dateinamen mit dem gesamten Pfad ein:");
    const int field = Add_Text_Field_to_PS(x0 + 12, y0 + 59, 45, remembered_path, KEYFILE_PATH_LENGTH + 1);
    const int cancel = Add_Single_Button_to_PS(x0 + 12, y0 + 95, 0, 15, "", SYMBOLIC_BREAK_RASTER, 0);
    Add_Single_Button_to_PS(x0 + 394, y0 + 95, 0, 16, "", SYMBOLIC_OK_RASTER, 0);
    Add_Escape_Area_to_PS(x0 + 394, y0 + 59, x0 + 416, y0 + 81, 0, 17);
    Move_Mouse_Cursor_to_Button_of_PS(cancel, 0, 0);
    Activate_Prop_Sheet();
    // The explorer button's picture goes onto the drawn sheet (drawn before, the sheet's face
    // would cover it); white is transparent.
    int dx = 0, dy = 0;
    Prop_Sheet_Displacement(&dx, &dy);
    pxDrawTransparentDIB(KTW_Picture_Path("expl_but.bmp").c_str(), x0 + 397 + dx, y0 + 61 + dy, x0 + 414 + dx,
                         y0 + 78 + dy, 0, 0, 255, 255, 255);
    std::FILE* file = nullptr;
    for (;;) {
        const int code = Edit_Prop_Sheet();
        if (code == 17) {
            const int flags = write_flag ? 8196 : 4105;
            if (!explorer_set_up) {
                InitKTWGetFileNameEx(&explorer, flags, "Dateiname", explorer_folder.c_str(), "alle Dateien (*.*)", 0, 0,
                                     0, KEYFILE_PATH_LENGTH + 1);
                explorer_set_up = true;
            }
            explorer.flags = flags;
            char chosen[KEYFILE_PATH_LENGTH + 1] = "";
            if (KTWGetFileNameEx(&explorer, chosen, sizeof chosen) == 0) {
                std::snprintf(remembered_path, sizeof remembered_path, "%s", chosen);
                std::string folder(chosen);
                const std::size_t slash = folder.find_last_of("/\\");
                explorer_folder = slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
                InitKTWGetFileNameEx(&explorer, flags, "Dateiname", explorer_folder.c_str(), "alle Dateien (*.*)", 0, 0,
                                     0, KEYFILE_PATH_LENGTH + 1);
            }
            Pad_Path();
            Activate_Prop_Sheet();
            Change_Activity_PS(field, 1);
            continue;
        }
        if (code == 15 || code < 0) break;
        if (code == 16) {
            remembered_path[KEYFILE_PATH_LENGTH] = '\0';
            const std::string path = Trimmed_Path();
            file = path.empty() ? nullptr : std::fopen(path.c_str(), write_flag ? "w" : "r");
            if (file == nullptr) PrintMessage("Die Datei: %s kann nicht geöffnet werden."_cp.c_str(), path.c_str());
            break;
        }
    }
    Undefine_Prop_Sheet();
    sheet_x += dx;
    sheet_y += dy;
    Pad_Path();
    return file;
}

int Read_Keyword_Section_Columns(std::FILE* file, double col1[], double col2[], double col3[], int ncols, int* nrows,
                                 int max_rows, char key) {
    *nrows = 0;
    if (file == nullptr || ncols <= 0 || ncols > KEYFILE_MAX_COLUMNS || max_rows < 1) return 0;
    if (max_rows > KEYFILE_MAX_VALUES / ncols) max_rows = KEYFILE_MAX_VALUES / ncols;
    std::vector<double> values(static_cast<std::size_t>(ncols) * max_rows);
    const int rows = Read_Section(file, ncols, max_rows, key, values.data(), ncols, nullptr, 0);
    for (int r = 0; r < rows; ++r) {
        col1[r] = values[r * ncols];
        if (ncols >= 2 && col2 != nullptr) col2[r] = values[r * ncols + 1];
        if (ncols >= 3 && col3 != nullptr) col3[r] = values[r * ncols + 2];
    }
    *nrows = rows;
    return rows > 0 ? 1 : 0;
}

int Read_Keyword_Section_Rows(double values[], int* nrows, int ncols, int stride, int max_rows, char* labels,
                              int label_size, char key) {
    if (ncols <= 0 || ncols > KEYFILE_MAX_COLUMNS) return 0;
    if (max_rows < 1) {
        *nrows = 0;
        return 0;
    }
    if (stride < ncols) stride = ncols;  // rows must not overlap
    std::FILE* file = Open_File_by_Dialog(0);
    if (file == nullptr) return 1;
    const int rows = Read_Section(file, ncols, max_rows, key, values, stride, labels, label_size);
    std::fclose(file);
    *nrows = rows;
    return rows > 0 ? 1 : 0;
}

int Write_Keyword_Section(std::FILE* file, const double col1[], const double col2[], const double col3[], int ncols,
                          int nrows, const char* keyword) {
    if (keyword == nullptr) keyword = "";
    if (nrows * ncols <= 0) {
        if (file == nullptr || ncols == 0) return 0;
        return std::fprintf(file, "#%s\n\n", keyword) < 0 ? 0 : 1;
    }
    if (file == nullptr || ncols > 3) return 0;
    const double* cols[3] = {col1, col2, col3};
    for (int j = 0; j < ncols; ++j)
        if (cols[j] == nullptr) return 0;
    if (std::fprintf(file, "#%s\n", keyword) < 0) return 0;
    for (int r = 0; r < nrows; ++r) {
        for (int j = 0; j < ncols; ++j)
            if (std::fprintf(file, " %f", cols[j][r]) < 0) return 0;
        if (std::fputs("\n", file) < 0) return 0;
    }
    return std::fputs("\n", file) < 0 ? 0 : 1;
}

int Write_Ring_Section_Template_to(std::FILE* file, double outer_radius, double inner_radius, double outer_cover,
                                   double inner_cover, int line_reinforcement, int corners) {
    const int n = corners < 1 ? 32 : corners;
    // The two lines with umlauts are in the Windows code page, as the file's readers expect.
    if (!Print(file, "#Kommentar\n") ||
        !Print(file,
               " Die Daten sind steuerwortbezogen abzulegen. Die Steuerworte werden mit '#' am Anfang einer Zeile\n") ||
        !Print(file, " eingeleitet. Der Text im Anschluss an das Steuerwort wird ignoriert.\n") ||
        !Print(file,
               " In den folgenden Zeilen k\xF6nnen bis zu 6 verschiedene Argumente folgen, die mittels eines "
               "Leerzeichens,\n") ||
        !Print(file,
               " Semikolons oder Zeilenumbruchs getrennt sind. Es wird bis zum n\xE4"
               "chsten Steuerwort gelesen.\n") ||
        !Print(file, "\n"))
        return 0;
    const char* const tail = " (je 2 Argumente: y-,z-Koordinate in cm)\n";
    const char* const bar = line_reinforcement ? "#Linienbewehrungszug" : "#Einzelbewehrungsgruppe";
    if (std::fprintf(file, "#Berandung%s", tail) < 0 || !Write_Polygon(file, outer_radius, n)) return 0;
    if (std::fprintf(file, "%s 1%s", bar, tail) < 0 || !Write_Polygon(file, outer_radius - outer_cover, n)) return 0;
    if (inner_radius > 0.01) {
        if (std::fprintf(file, "#Aussparung%s", tail) < 0 || !Write_Polygon(file, inner_radius, n)) return 0;
        if (std::fprintf(file, "%s 2%s", bar, tail) < 0 || !Write_Polygon(file, inner_radius + inner_cover, n))
            return 0;
    }
    return 1;
}

int Write_Ring_Section_Template(double outer_radius, double inner_radius, double outer_cover, double inner_cover,
                                int line_reinforcement, int corners) {
    std::FILE* file = Open_File_by_Dialog(1);
    if (file == nullptr) return 0;
    const int result = Write_Ring_Section_Template_to(file, outer_radius, inner_radius, outer_cover, inner_cover,
                                                      line_reinforcement, corners);
    std::fclose(file);
    return result;
}

int Show_Reading_Not_Possible() {
    PrintMessage("%s", "Lesen z.Zt. nicht möglich"_cp.c_str());
    return 0;
}

const char* Read_Fixed_Line(std::FILE* file, int length) {
    std::memset(fixed_line, ' ', LINE_MAX);
    fixed_line[LINE_MAX] = '\0';
    const int n = length < LINE_MAX ? length : LINE_MAX;
    for (int i = 0; i < n; ++i) {
        const int c = std::fgetc(file);
        if (c == EOF || c == '\n') {
            fixed_line[i] = '\0';
            break;
        }
        fixed_line[i] = static_cast<char>(c);
    }
    int end = static_cast<int>(std::strlen(fixed_line));
    while (end > 0 && fixed_line[end - 1] == ' ') --end;
    fixed_line[end] = '\0';
    return fixed_line;
}
