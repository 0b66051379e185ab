// Print-list renderer, layout run: the command lines of the print list read one after the other
// and handed to the block that lays them out (paragraphs here; tables, drawings and diagrams in
// their own files), the layout entries applied to the page. The drawing of the laid-out pages
// with cairo is in olirender_draw.cpp.
#include "platform/vemowin/olirender.h"

#include "platform/textbytes.h"
#include "platform/vemowin/olirender_flow.h"
#include "platform/vemowin/olirender_fonts.h"
#include "platform/vemowin/olirender_grafic.h"
#include "platform/vemowin/olirender_page.h"
#include "platform/vemowin/olirender_picture.h"
#include "platform/vemowin/olirender_records.h"
#include "platform/vemowin/olirender_table.h"
#include "platform/vemowin/olirender_text.h"
#include "platform/vemowin/olirender_xyplot.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace olirender {

namespace {

class Layout {
public:
    Layout(std::string_view bytes, std::string_view picture_folder, std::string_view print_list_path)
        : records_(bytes, page_.Diagnose()),
          pictures_(picture_folder, print_list_path, page_.Diagnose()),
          flow_(page_, measure_),
          drawer_(page_, measure_, pictures_),
          diagnose_(page_.Diagnose()) {}

    Document Run() {
        page_.New_Page();
        while (!records_.At_End() && !page_.Stopped()) {
            const Line l = records_.Next();
            if (Blank(l.text)) continue;
            if (l.text[0] == '#') {
                Command(l);
                continue;
            }
            diagnose_(l.number, "Zeile außerhalb eines Blocks übersprungen");
        }
        return page_.Take_Document();
    }

private:
    // Blocks may stand inside an open paragraph; a print list that nests them deeper than any
    // writer does is cut off here instead of running the stack out.
    void Command(const Line& l) {
        if (depth_ >= kMaxDepth) return records_.Skip_Block(l.number, "Blöcke zu tief verschachtelt, übersprungen");
        ++depth_;
        Command_Body(l);
        --depth_;
    }

    void Command_Body(const Line& l);
    void Set_YPos(const Line& l);
    void Layout_Entry(const Line& l, const std::vector<std::string_view>& t);
    void Bookmark_Entry(const Line& l, const std::vector<std::string_view>& t, double kind);
    void Paragraph_Block(const Line& l);
    bool Paragraph_Text(const ParaFormat& fmt);

    static constexpr int kMaxDepth = 16;

    PageBuilder page_;  // first: the others write into its document
    RecordReader records_;
    Measurer measure_;
    PictureSource pictures_;
    TextFlow flow_;
    GraficDrawer drawer_;
    Diagnostics diagnose_;
    int depth_ = 0;
};

void Layout::Command_Body(const Line& l) {
    const auto tokens = Tokens(l.text);
    const std::string_view word = tokens.empty() ? std::string_view{} : tokens[0];
    if (word == "#SHOWPARA") {
        Paragraph_Block(l);
        return page_.Block_Ends();
    }
    if (word == "#SHOWTABLE") return Table_Block(l, records_, page_, flow_);
    if (word == "#SHOWGRAFIC") return Grafic_Block(l, records_, page_, flow_, drawer_);
    if (word == "#SHOWXYPLOT") return XY_Block(l, records_, page_, flow_, drawer_);
    if (word == "#NEWPAGE") {
        if (page_.Has_Content()) page_.New_Page();
        return;
    }
    if (word == "#END_OF_TEXT") return;  // end of a block already closed
    if (word == "#CONTENTS") {
        const Line* c = records_.Record_Line();
        if (!c) return diagnose_(l.number, "Inhaltszeile fehlt");
        std::string_view t = c->text;
        if (!t.empty() && t[0] == ' ') t.remove_prefix(1);
        page_.Set_Header(Text_Utf8(Trim(t)));
        return;
    }
    if (word.size() > 5 && word.substr(0, 5) == "#OLI_") return Layout_Entry(l, tokens);
    if (word == "#SETFLAGS") {
        std::vector<double> v;
        if (!records_.Record_Numbers(&v, 1)) diagnose_(l.number, "#SETFLAGS ohne Wert");
        return;
    }
    if (word == "#SETYPOS") return Set_YPos(l);
    if (word == "#SETMARGINS") {
        std::vector<double> v;
        if (!records_.Record_Numbers(&v, 3)) return diagnose_(l.number, "#SETMARGINS ohne Werte");
        page_.Set_Margins(v[1], v[2]);
        return;
    }
    std::string name = Text_Utf8(word.substr(0, 40));
    records_.Skip_Block(l.number, "unbekannter Befehl \"" + name + "\" übersprungen");
}

// "#SETYPOS" and "mode value": 768 stores the position in a slot, 1024 goes back to it, 4 below
// everything drawn, any other shifts by the value.
void Layout::Set_YPos(const Line& l) {
    std::vector<double> v;
    if (!records_.Record_Numbers(&v, 2)) return diagnose_(l.number, "#SETYPOS ohne Werte");
    const int mode = Int_Of(v[0]);
    if (mode == 768) page_.Store_Slot(Clamp_Int(v[1], -1, 10));
    else if (mode == 1024) page_.Restore_Slot(Clamp_Int(v[1], -1, 10));
    else if (mode == 4) page_.Mode4(v[1]);
    else page_.Shift(v[1]);
}

void Layout::Layout_Entry(const Line& l, const std::vector<std::string_view>& t) {
    const std::string_view w = t[0];
    std::vector<double> v;
    for (std::size_t i = 1; i < t.size(); ++i) {
        double d;
        if (!To_Double(t[i], &d)) break;
        v.push_back(d);
    }
    auto need = [&](std::size_t n) {
        if (v.size() >= n) return true;
        diagnose_(l.number, "Eintrag " + std::string(w.substr(1)) + " unvollständig");
        return false;
    };
    if (w == "#OLI_SETYPOS") {
        if (!need(2)) return;
        if (Int_Of(v[0]) == 4) page_.Mode4(v[1]);
        else page_.Shift(v[1]);
    } else if (w == "#OLI_RESERVE") {
        if (!need(1)) return;
        if (v[0] > 0) page_.Ensure_Space(std::min(v[0], kBodyBottomCm - kBodyTopCm));
    } else if (w == "#OLI_STOREYPOS") {
        if (need(1)) page_.Store_Slot(Clamp_Int(v[0], -1, 10));
    } else if (w == "#OLI_RESTOREYPOS") {
        if (need(1)) page_.Restore_Slot(Clamp_Int(v[0], -1, 10));
    } else if (w == "#OLI_MARGINS") {
        if (need(3)) page_.Set_Margins(v[1], v[2]);
    } else if (w == "#OLI_MARGINSCHAR") {
        if (need(3)) page_.Set_Margins(v[1] * kCharWidth, v[2] * kCharWidth);
    } else if (w == "#OLI_PUSHMARGINS") {
        page_.Push_Margins();
    } else if (w == "#OLI_POPMARGINS") {
        page_.Pop_Margins();
    } else if (w == "#OLI_BOOKMARK") {
        if (need(1)) Bookmark_Entry(l, t, v[0]);
    } else if (w == "#OLI_FLAGS" || w == "#OLI_CONVERSION" || w == "#OLI_LAYOUT" || w == "#OLI_RESETMAXMARGIN") {
        // No visible effect on the page.
    } else {
        diagnose_(l.number, "unbekannter Layout-Eintrag \"" + Text_Utf8(w.substr(0, 40)) + "\" übersprungen");
    }
}

// "#OLI_BOOKMARK kind text": a bookmark at the current position.
void Layout::Bookmark_Entry(const Line& l, const std::vector<std::string_view>& t, double kind) {
    // The text is everything after the one blank behind the kind.
    std::string_view text;
    const std::size_t kind_end = static_cast<std::size_t>(t[1].data() - l.text.data()) + t[1].size();
    if (kind_end < l.text.size()) text = l.text.substr(kind_end + 1);
    Bookmark b;
    b.kind = Int_Of(kind);
    b.title = std::string(Trim(Text_Utf8(text)));
    // Entries 0 and 16 with a title stand before a numbered heading.
    if ((b.kind == 0 || b.kind == 16) && !b.title.empty()) page_.Heading_Starts();
    b.page = page_.Page_Index();
    b.y = page_.Y();
    page_.Add_Bookmark(std::move(b));
}

void Layout::Paragraph_Block(const Line& l) {
    ParaFormat fmt;
    if (!records_.Read_Para_Record(&fmt, l.number)) return records_.Skip_Block(l.number, "Absatzblock übersprungen");
    for (int guard = 0; guard < 1000000 && !page_.Stopped(); ++guard) {
        if (fmt.space_before > 0 && page_.Has_Content()) page_.Shift(fmt.space_before);
        if (!Paragraph_Text(fmt)) return diagnose_(records_.Where(), "Absatz ohne #END_OF_TEXT am Dateiende");
        std::vector<double> v;
        if (!records_.Record_Numbers(&v, 1)) return diagnose_(records_.Where(), "Absatzabschluss fehlt");
        const auto closing = Flags_Of(v[0]);
        if (closing & 0x1000) {
            if (!records_.Record_Numbers(&v, 2)) return diagnose_(records_.Where(), "Abstand nach dem Absatz fehlt");
            page_.Shift(v[1]);
        }
        if (closing & 0x4) {  // a further paragraph of the same block, with its own head
            if (!records_.Read_Para_Record(&fmt, records_.Where()))
                return records_.Skip_Block(records_.Where(), "Absatzblock übersprungen");
            continue;
        }
        const int at = records_.Where();
        if (!records_.Record_Numbers(&v, 1) || v[0] != -1) diagnose_(at, "Absatzblock ohne Abschluss -1");
        return;
    }
}

// Text lines up to #END_OF_TEXT; command blocks may stand between them. False when the print
// list (or the page count) ends first.
bool Layout::Paragraph_Text(const ParaFormat& fmt) {
    bool first = true;
    while (!records_.At_End() && !page_.Stopped()) {
        const Line t = records_.Next();
        if (!t.text.empty() && t.text[0] == '#') {
            if (First_Token(t.text) == "#END_OF_TEXT") return true;
            Command(t);
            continue;
        }
        std::string_view text = t.text;
        if (!text.empty() && text[0] == ' ') text.remove_prefix(1);
        // A paragraph of one bold line ("Ausnutzungen" over the table) is the heading of what
        // follows it, and keeps with it as a numbered heading does.
        const Line* next = records_.Peek();
        if (first && text.size() > 2 && static_cast<unsigned char>(text[0]) == textbytes::kMarkByte && text[1] == 'H' &&
            next && !next->text.empty() && First_Token(next->text) == "#END_OF_TEXT")
            page_.Heading_Starts();
        first = false;
        flow_.Text_Line(flow_.Para_Box(fmt), text);
    }
    return false;
}

}  // namespace

std::string Text_Utf8(std::string_view bytes) {
    std::string out;
    for (const Piece& p : Parse_Runs(bytes)) {
        if (p.kind == Piece::Text) out += p.utf8;
        else if (p.kind == Piece::Tab) out += ' ';
    }
    return out;
}

Document Layout_Print_List(std::string_view bytes, std::string_view picture_folder, std::string_view print_list_path) {
    Layout layout(bytes, picture_folder, print_list_path);
    return layout.Run();
}

}  // namespace olirender
