// Print-list renderer, records: numbered lines, record lines and block heads.
#include "platform/vemowin/olirender_records.h"

#include "platform/vemowin/olirender_text.h"

#include <algorithm>

namespace olirender {

RecordReader::RecordReader(std::string_view bytes, Diagnostics diagnose) : diagnose_(diagnose) {
    std::size_t start = 0;
    int number = 1;
    while (start <= bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view l = bytes.substr(start, end - start);
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        lines_.push_back({l, number++});
        if (end == bytes.size()) break;
        start = end + 1;
    }
}

const Line* RecordReader::Record_Line() {
    if (pos_ >= lines_.size()) return nullptr;
    if (!lines_[pos_].text.empty() && lines_[pos_].text[0] == '#') return nullptr;
    return &lines_[pos_++];
}

int RecordReader::Where() const {
    return pos_ < lines_.size() ? lines_[pos_].number : (lines_.empty() ? 1 : lines_.back().number);
}

bool RecordReader::Record_Numbers(std::vector<double>* v, std::size_t min) {
    const Line* l = Record_Line();
    v->clear();
    return l && Numbers(l->text, v) && v->size() >= min;
}

void RecordReader::Skip_Block(int line, const std::string& what) {
    diagnose_(line, what);
    while (Record_Line()) {}
}

bool RecordReader::Read_Para_Record(ParaFormat* fmt, int line) {
    *fmt = ParaFormat{};
    std::vector<double> v;
    if (!Record_Numbers(&v, 1)) return diagnose_(line, "Absatzkopf ohne Kennwort"), false;
    const auto flags = Flags_Of(v[0]);
    if (flags & 0x3) diagnose_(line, "Absatzkopf mit Zusatzzeilen: Format kann abweichen");
    if (!Record_Numbers(&v, 1)) return diagnose_(line, "Absatzkopf ohne Stil"), false;
    fmt->style = Int_Of(v[0]);
    if (flags & 0x10) {
        if (!Record_Numbers(&v, 2)) return diagnose_(line, "Absatzkopf: Abstand fehlt"), false;
        fmt->space_before = v[1];
    }
    if (flags & 0x20) {
        if (!Record_Numbers(&v, 2)) return diagnose_(line, "Absatzkopf: Einzug fehlt"), false;
        fmt->indent = v[1];
    }
    if ((flags & 0x40) && !Read_Para_Tabs(fmt, line)) return false;
    if (flags & 0x400) {
        if (!Record_Numbers(&v, 1)) return diagnose_(line, "Absatzkopf: Zeilenabstand fehlt"), false;
        fmt->line_spacing = v[0];
    }
    if (flags & 0x800) {
        if (!Record_Numbers(&v, 2)) return diagnose_(line, "Absatzkopf: Abstand 2 fehlt"), false;
    }
    if (flags & 0x200) {
        if (!Record_Numbers(&v, 2)) return diagnose_(line, "Absatzkopf: Zusatzwerte fehlen"), false;
    }
    if (!Record_Numbers(&v, 1) || v[0] != -1) return diagnose_(line, "Absatzkopf ohne Abschluss -1"), false;
    return true;
}

// The tab stops of a paragraph head: "2" and one interval, or a count and one stop a line.
bool RecordReader::Read_Para_Tabs(ParaFormat* fmt, int line) {
    std::vector<double> v;
    if (!Record_Numbers(&v, 1)) return diagnose_(line, "Absatzkopf: Tabulatoren fehlen"), false;
    if (Int_Of(v[0]) == 2) {
        if (!Record_Numbers(&v, 2)) return diagnose_(line, "Absatzkopf: Tabulatorabstand fehlt"), false;
        fmt->tab_count = -1;
        fmt->tabs = {v[1]};
        return true;
    }
    const int n = v.size() >= 2 ? Clamp_Int(v[1], 0, 100) : 0;
    for (int i = 0; i < n; ++i) {
        if (!Record_Numbers(&v, 2)) return diagnose_(line, "Absatzkopf: Tabulator fehlt"), false;
        fmt->tabs.push_back(v[1]);
    }
    std::sort(fmt->tabs.begin(), fmt->tabs.end());
    fmt->tab_count = n;
    return true;
}

bool RecordReader::Read_Captions(std::vector<Caption>* caps, const std::vector<double>& counts, int first_kind) {
    for (int k = 0; k < 3; ++k) {
        const int n = Clamp_Int(counts[static_cast<std::size_t>(k)], 0, 1000);
        for (int i = 0; i < n; ++i) {
            const Line* c = Record_Line();
            if (!c) return false;
            std::string_view t = c->text;
            if (!t.empty() && t[0] == ' ') t.remove_prefix(1);
            caps->push_back({t, first_kind == 2 ? 2 : k});
        }
    }
    return true;
}

}  // namespace olirender
