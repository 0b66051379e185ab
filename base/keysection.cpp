#include "base/keysection.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/strhelp.h"

namespace {

bool Separator(char c) { return c == ' ' || c == '\t' || c == ';' || c == '\r'; }

int refused_line = 0;

}  // namespace

int Read_Keyword_Section_Rows_from_File(std::FILE* file, double* values, int* nrows, int ncols, int stride,
                                        int max_rows, char* labels, int label_size, char key) {
    if (nrows != nullptr) *nrows = 0;
    refused_line = 0;
    if (file == nullptr || values == nullptr || nrows == nullptr || ncols < 1 || ncols > KEY_SECTION_MAX_COLUMNS ||
        stride < ncols || max_rows < 1)
        return 0;
    std::rewind(file);
    const bool with_labels = labels != nullptr && label_size > 0;
    char line[KEY_SECTION_LINE + 1];
    char current = 0;
    bool in_wanted = false;
    int rows = 0;
    int column = 0;
    int line_number = 0;
    while (rows < max_rows) {
        if (std::feof(file)) break;
        line[0] = '\0';
        Read_Text_Line(file, line, sizeof line);
        ++line_number;
        if (line[0] == '\0' && std::feof(file)) break;
        if (line[0] == '#') {
            if (in_wanted) break;  // the next section ends the wanted one
            current = line[1];
            in_wanted = current == key;
            continue;
        }
        if (!in_wanted) continue;
        char* at = line;
        for (;;) {
            while (*at != '\0' && Separator(*at)) ++at;
            if (*at == '\0') break;
            char* end = at;
            while (*end != '\0' && !Separator(*end)) ++end;
            std::string word(at, end);
            for (char& c : word)
                if (c == ',') c = '.';
            char* stop = nullptr;
            const double v = std::strtod(word.c_str(), &stop);
            if (stop == word.c_str() || *stop != '\0') {
                *nrows = rows;  // not a number: the complete rows stay
                return rows > 0 ? 1 : 0;
            }
            if (!std::isfinite(v) || std::fabs(v) > FLT_MAX) {
                refused_line = line_number;
                *nrows = 0;
                return 0;
            }
            values[static_cast<std::size_t>(rows) * static_cast<std::size_t>(stride) +
                   static_cast<std::size_t>(column)] = static_cast<float>(v);
            at = end;
            if (++column == ncols) {
                column = 0;
                if (with_labels) {
                    while (*at != '\0' && Separator(*at) && *at != '\r') ++at;
                    char* label = labels + static_cast<std::size_t>(rows) * static_cast<std::size_t>(label_size);
                    Copy_Trimmed(at, label, label_size, TRIM_TRAILING);
                    ++rows;
                    break;  // the rest of the line is the label
                }
                if (++rows == max_rows) break;
            }
        }
    }
    *nrows = rows;
    return rows > 0 ? 1 : 0;
}

int Get_Keyword_Section_Refused_Line() { return refused_line; }
