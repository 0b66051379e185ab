// Print-list renderer: parsing and page layout (the drawing of the laid-out pages with cairo
// follows at the end of the file).
#include "platform/vemowin/olirender.h"

#include "platform/textbytes.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>

namespace olirender {

namespace {

constexpr unsigned char kMark = textbytes::kMarkByte;
constexpr unsigned char kOpenQuote = 0xAE;   // « around names and texts in drawings
constexpr unsigned char kCloseQuote = 0xAF;  // »

constexpr double kMonoAdvance = 0.6021;      // advance of DejaVu Sans Mono per em

// Paragraph styles of the report: 4 normal text, 3 small one-line titles, 5 titles and level-1
// headings. The character sizes make 96, 125 and 73 characters fill the 17 cm text width, the
// counts the writers lay their lines out with.
struct StyleFont {
  double size;         // em, cm
  double line_height;  // cm
  bool bold;
};
StyleFont Style_Font(int style) {
  switch (style) {
    case 3: return {kTextWidthCm / 125.0 / kMonoAdvance, 0.286, false};
    case 5: return {kTextWidthCm / 73.0 / kMonoAdvance, 0.50, true};
    default: return {kTextWidthCm / 96.0 / kMonoAdvance, 0.38, false};
  }
}
const StyleFont kNormal = Style_Font(4);
const double kCharWidth = kTextWidthCm / 96.0;  // one character of the normal style

constexpr double kTableAfter = 0.6;    // paper left below a table block
constexpr double kGraficAfter = 0.5;   // paper left below a drawing

// ---------------------------------------------------------------------------------------------
// Bytes and numbers
// ---------------------------------------------------------------------------------------------

char32_t Code_Point_Of(unsigned char b) {
  for (const auto& s : textbytes::kSymbolPositions)
    if (s.byte == b) return s.code_point;
  if (b < 0x80) return b;
  return textbytes::kCp850High[b - 0x80];
}

void Append_Byte(std::string& out, unsigned char b) {
  if (b == '\t') b = ' ';
  if (b < 0x20 || b == 0x7F) return;  // control bytes are not drawn
  textbytes::Append_Utf8(out, Code_Point_Of(b));
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

bool Blank(std::string_view s) { return Trim(s).empty(); }

// Splits at blanks.
std::vector<std::string_view> Tokens(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r')) ++i;
    std::size_t j = i;
    while (j < s.size() && s[j] != ' ' && s[j] != '\t' && s[j] != '\r') ++j;
    if (j > i) out.push_back(s.substr(i, j - i));
    i = j;
  }
  return out;
}

bool To_Double(std::string_view t, double* v) {
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  if (t.size() > 1 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
    unsigned long long u = 0;
    const auto r = std::from_chars(t.data() + 2, t.data() + t.size(), u, 16);
    if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return false;
    *v = static_cast<double>(u);
    return true;
  }
  double d = 0.0;
  const auto r = std::from_chars(t.data(), t.data() + t.size(), d);
  if (r.ec != std::errc() || r.ptr != t.data() + t.size() || !std::isfinite(d)) return false;
  *v = d;
  return true;
}

// True when the line holds numbers only (at least one); they are appended to out.
bool Numbers(std::string_view line, std::vector<double>* out) {
  const auto tokens = Tokens(line);
  if (tokens.empty()) return false;
  std::vector<double> v;
  v.reserve(tokens.size());
  for (auto t : tokens) {
    double d;
    if (!To_Double(t, &d)) return false;
    v.push_back(d);
  }
  if (out) out->insert(out->end(), v.begin(), v.end());
  return true;
}

int Clamp_Int(double v, int lo, int hi) {
  if (!(v >= lo)) return lo;
  if (v > hi) return hi;
  return static_cast<int>(v);
}

// A number of the print list used as an integer; values beyond the int range saturate.
int Int_Of(double v) {
  return Clamp_Int(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

// A flag word of the print list; negative values give 0, values beyond 64 bits saturate.
unsigned long long Flags_Of(double v) {
  if (!(v >= 0.0)) return 0;
  if (v >= 18446744073709551616.0) return std::numeric_limits<unsigned long long>::max();
  return static_cast<unsigned long long>(v);
}

double Clamp(double v, double lo, double hi) {
  if (!(v >= lo)) return lo;
  return v > hi ? hi : v;
}

// ---------------------------------------------------------------------------------------------
// Inline marks
// ---------------------------------------------------------------------------------------------

struct Span {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool small = false;
  int script = 0;  // -1 subscript, +1 superscript
  Rgb colour;
  bool operator==(const Span& o) const {
    return bold == o.bold && italic == o.italic && underline == o.underline && small == o.small &&
           script == o.script && colour.r == o.colour.r && colour.g == o.colour.g &&
           colour.b == o.colour.b;
  }
};

struct Piece {
  enum Kind { Text, Tab, CellLine, CellBar } kind = Text;
  std::string utf8;
  Span span;
  std::vector<double> values;  // CellLine: 0 x1 y1 x2 y2; CellBar: pattern x1 x2 from to
};

std::vector<Piece> Parse_Runs(std::string_view bytes) {
  std::vector<Piece> out;
  Span span;
  auto text_piece = [&]() -> Piece& {
    if (out.empty() || out.back().kind != Piece::Text || !(out.back().span == span)) {
      out.push_back(Piece{});
      out.back().span = span;
    }
    return out.back();
  };
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b != kMark) {
      Append_Byte(text_piece().utf8, b);
      continue;
    }
    if (i + 1 >= bytes.size()) break;  // a lone mark byte at the end: nothing to draw
    const char code = bytes[++i];
    switch (code) {
      case '\\': span.script = -1; break;
      case '/': span.script = 1; break;
      case 'r': {
        const Rgb keep = span.colour;
        span = Span{};
        span.colour = keep;
        break;
      }
      case 'H': case 'b': case 'B': case 's': span.bold = true; break;
      case '_': case 'u': span.underline = true; break;
      case 'S': span.italic = true; break;
      case 'T': span.small = true; break;
      case 't': {
        Piece p;
        p.kind = Piece::Tab;
        out.push_back(p);
        break;
      }
      case '{': {
        const std::size_t close = bytes.find('}', i + 1);
        const std::string_view body =
            bytes.substr(i + 1, close == std::string_view::npos ? std::string_view::npos : close - i - 1);
        i = close == std::string_view::npos ? bytes.size() : close;
        if (!body.empty() && body[0] == 'C') {
          std::vector<double> v;
          Numbers(body.substr(1), &v);
          if (v.size() >= 4 && v[0] == 1) {
            span.colour = {Clamp(v[1], 0, 255) / 255.0, Clamp(v[2], 0, 255) / 255.0,
                           Clamp(v[3], 0, 255) / 255.0};
          } else {
            span.colour = Rgb{};
          }
        } else if (body.size() >= 2 && static_cast<unsigned char>(body[0]) == kMark &&
                   (body[1] == 'L' || body[1] == 'R')) {
          Piece p;
          p.kind = body[1] == 'L' ? Piece::CellLine : Piece::CellBar;
          Numbers(body.substr(2), &p.values);
          if (p.values.size() >= 5) out.push_back(p);
        }
        break;
      }
      default: break;  // 0x40 before heading numbers and marks without a look of their own
    }
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// Text measuring
// ---------------------------------------------------------------------------------------------

class Measurer {
 public:
  Measurer() {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cr_ = cairo_create(surface_);
    cairo_font_options_t* o = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
    cairo_set_font_options(cr_, o);
    cairo_font_options_destroy(o);
  }
  ~Measurer() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
  }
  Measurer(const Measurer&) = delete;
  Measurer& operator=(const Measurer&) = delete;

  // Advance width of a UTF-8 text in cm at em size size.
  double Advance(const std::string& utf8, bool mono, bool bold, bool italic, double size) {
    if (utf8.empty()) return 0.0;
    if (mono) {  // one advance per code point
      std::size_t n = 0;
      for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
      return static_cast<double>(n) * kMonoAdvance * size;
    }
    cairo_select_font_face(cr_, "DejaVu Sans",
                           italic ? CAIRO_FONT_SLANT_OBLIQUE : CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr_, 100.0);
    cairo_text_extents_t e;
    cairo_text_extents(cr_, utf8.c_str(), &e);
    return e.x_advance * size / 100.0;
  }

 private:
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

// ---------------------------------------------------------------------------------------------
// Layout
// ---------------------------------------------------------------------------------------------

struct ParaFormat {
  int style = 4;
  double space_before = 0.0;
  double indent = 0.0;
  double line_spacing = 1.0;
  int tab_count = 0;            // -1 one interval
  std::vector<double> tabs;     // cm from the left margin
};

// What the text flow needs to know about the box it fills.
struct FlowBox {
  double left = 0.0;            // first line starts here
  double right = 0.0;           // wrap limit
  double tab_origin = 0.0;      // tab stops count from here
  std::vector<double> tabs;     // tab stops, cm from tab_origin
  double tab_interval = 0.0;    // > 0: repeating stops
  double size = 0.3;            // em
  double line_height = 0.38;
  bool mono = true;
  bool bold = false;
  bool wrap = true;
  double table_right = 0.0;     // right end of a table row (cell graphics)
};

class Layout {
 public:
  Layout(std::string_view bytes, std::string_view picture_folder)
      : picture_folder_(picture_folder) {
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
    // The font folder: the environment word FONT, else the installation's DATA/FONT, where
    // the sketch pictures are shipped.
    if (picture_folder_.empty()) {
      if (const char* f = std::getenv("FONT"); f && *f) {
        picture_folder_ = f;
      } else if (const char* d = std::getenv("DATA"); d && *d) {
        picture_folder_ = d;
        if (picture_folder_.back() != '/' && picture_folder_.back() != '\\') picture_folder_ += '/';
        picture_folder_ += "FONT";
      }
    }
  }

  Document Run() {
    New_Page();
    while (pos_ < lines_.size() && !stop_) {
      const Line l = lines_[pos_++];
      if (Blank(l.text)) continue;
      if (l.text[0] == '#') {
        Command(l);
        continue;
      }
      Diagnose(l.number, "Zeile außerhalb eines Blocks übersprungen");
    }
    return std::move(doc_);
  }

 private:
  struct Line {
    std::string_view text;
    int number;
  };
  struct Slot {
    bool used = false;
    int page = 0;
    double y = 0.0;
  };

  std::vector<Line> lines_;
  std::size_t pos_ = 0;
  Document doc_;
  Measurer measure_;
  std::string picture_folder_;
  bool stop_ = false;
  static constexpr int kMaxDepth = 16;
  int depth_ = 0;
  double y_ = kBodyTopCm;
  double lowest_ = kBodyTopCm;     // lowest paper used on the page
  bool has_content_ = false;
  double margin_left_ = 0.0, margin_right_ = 0.0;
  std::vector<std::pair<double, double>> margin_stack_;
  Slot slots_[10];
  std::string header_;

  // ---- helpers ----

  void Diagnose(int line, const std::string& what) {
    if (doc_.diagnostics.size() >= 1000) return;
    doc_.diagnostics.push_back("Zeile " + std::to_string(line) + ": " + what);
  }

  Page& Cur() { return doc_.pages.back(); }
  int Page_Index() const { return static_cast<int>(doc_.pages.size()) - 1; }

  void New_Page() {
    if (static_cast<int>(doc_.pages.size()) >= kMaxPages) {
      if (!stop_) doc_.diagnostics.push_back("mehr als " + std::to_string(kMaxPages) +
                                              " Seiten: der Rest der Druckliste entfällt");
      stop_ = true;
      return;
    }
    doc_.pages.push_back(Page{});
    doc_.pages.back().header = header_;
    y_ = kBodyTopCm;
    lowest_ = kBodyTopCm;
    has_content_ = false;
  }

  // Starts a new page when h cm do not fit below the current position (and something stands
  // on the page already).
  void Ensure_Space(double h) {
    if (y_ + h > kBodyBottomCm + 1e-9 && has_content_) New_Page();
  }

  void Used_To(double bottom) {
    has_content_ = true;
    lowest_ = std::max(lowest_, bottom);
  }

  void Shift(double dy) {
    if (!std::isfinite(dy)) return;
    dy = Clamp(dy, -(kBodyBottomCm - kBodyTopCm), kBodyBottomCm - kBodyTopCm);
    y_ = std::max(kBodyTopCm, y_ + dy);
    if (y_ > kBodyBottomCm) New_Page();
  }

  double Area_Left() const { return kTextLeftCm + margin_left_; }
  double Area_Right() const {
    return std::max(Area_Left() + 1.0, kTextLeftCm + kTextWidthCm - margin_right_);
  }

  void Set_Margins(double left, double right) {
    if (!std::isfinite(left) || !std::isfinite(right)) return;
    margin_left_ = Clamp(left, 0.0, kTextWidthCm - 1.0);
    margin_right_ = Clamp(right, 0.0, kTextWidthCm - 1.0 - margin_left_);
  }

  // The next line when it belongs to the record being read (no command line); else null.
  const Line* Record_Line() {
    if (pos_ >= lines_.size()) return nullptr;
    if (!lines_[pos_].text.empty() && lines_[pos_].text[0] == '#') return nullptr;
    return &lines_[pos_++];
  }
  int Where() const {
    return pos_ < lines_.size() ? lines_[pos_].number : (lines_.empty() ? 1 : lines_.back().number);
  }
  // Reads a record line of numbers; at least min of them.
  bool Record_Numbers(std::vector<double>* v, std::size_t min) {
    const Line* l = Record_Line();
    v->clear();
    return l && Numbers(l->text, v) && v->size() >= min;
  }
  // Skips the rest of a broken block up to the next command line.
  void Skip_Block(int line, const std::string& what) {
    Diagnose(line, what);
    while (Record_Line()) {
    }
  }

  // ---- commands ----

  // Blocks may stand inside an open paragraph; a print list that nests them deeper than any
  // writer does is cut off here instead of running the stack out.
  void Command(const Line& l) {
    if (depth_ >= kMaxDepth) return Skip_Block(l.number, "Blöcke zu tief verschachtelt, übersprungen");
    ++depth_;
    Command_Body(l);
    --depth_;
  }

  void Command_Body(const Line& l) {
    const auto tokens = Tokens(l.text);
    const std::string_view word = tokens.empty() ? std::string_view{} : tokens[0];
    if (word == "#SHOWPARA") return Paragraph_Block(l);
    if (word == "#SHOWTABLE") return Table_Block(l);
    if (word == "#SHOWGRAFIC") return Grafic_Block(l);
    if (word == "#SHOWXYPLOT") return XY_Block(l);
    if (word == "#NEWPAGE") {
      if (has_content_) New_Page();
      return;
    }
    if (word == "#END_OF_TEXT") return;  // end of a block already closed
    if (word == "#CONTENTS") {
      const Line* c = Record_Line();
      if (!c) return Diagnose(l.number, "Inhaltszeile fehlt");
      std::string_view t = c->text;
      if (!t.empty() && t[0] == ' ') t.remove_prefix(1);
      header_ = Text_Utf8(Trim(t));
      if (!has_content_) Cur().header = header_;
      return;
    }
    if (word.size() > 5 && word.substr(0, 5) == "#OLI_") return Layout_Entry(l, tokens);
    if (word == "#SETFLAGS") {
      std::vector<double> v;
      if (!Record_Numbers(&v, 1)) Diagnose(l.number, "#SETFLAGS ohne Wert");
      return;
    }
    if (word == "#SETYPOS") {
      std::vector<double> v;
      if (!Record_Numbers(&v, 2)) return Diagnose(l.number, "#SETYPOS ohne Werte");
      const int mode = Int_Of(v[0]);
      if (mode == 768) Store_Slot(Clamp_Int(v[1], -1, 10));
      else if (mode == 1024) Restore_Slot(Clamp_Int(v[1], -1, 10));
      else if (mode == 4) Mode4(v[1]);
      else Shift(v[1]);
      return;
    }
    if (word == "#SETMARGINS") {
      std::vector<double> v;
      if (!Record_Numbers(&v, 3)) return Diagnose(l.number, "#SETMARGINS ohne Werte");
      Set_Margins(v[1], v[2]);
      return;
    }
    std::string name = Text_Utf8(word.substr(0, 40));
    Skip_Block(l.number, "unbekannter Befehl \"" + name + "\" übersprungen");
  }

  void Store_Slot(int slot) {
    if (slot < 0 || slot > 9) return;
    slots_[slot] = {true, Page_Index(), y_};
  }
  void Restore_Slot(int slot) {
    if (slot < 0 || slot > 9 || !slots_[slot].used) return;
    // A position on an earlier page cannot be gone back to: the report flows on.
    if (slots_[slot].page == Page_Index()) y_ = slots_[slot].y;
  }
  // The second positioning mode: below everything drawn on the page so far (the end of a row
  // of drawings or tables standing side by side), shifted by dy.
  void Mode4(double dy) {
    y_ = std::max(y_, lowest_);
    Shift(dy);
  }

  void Layout_Entry(const Line& l, const std::vector<std::string_view>& t) {
    const std::string_view w = t[0];
    std::vector<double> v;
    for (std::size_t i = 1; i < t.size(); ++i) {
      double d;
      if (!To_Double(t[i], &d)) break;
      v.push_back(d);
    }
    auto need = [&](std::size_t n) {
      if (v.size() >= n) return true;
      Diagnose(l.number, "Eintrag " + std::string(w.substr(1)) + " unvollständig");
      return false;
    };
    if (w == "#OLI_SETYPOS") {
      if (!need(2)) return;
      if (Int_Of(v[0]) == 4) Mode4(v[1]);
      else Shift(v[1]);
    } else if (w == "#OLI_RESERVE") {
      if (!need(1)) return;
      if (v[0] > 0) Ensure_Space(std::min(v[0], kBodyBottomCm - kBodyTopCm));
    } else if (w == "#OLI_STOREYPOS") {
      if (need(1)) Store_Slot(Clamp_Int(v[0], -1, 10));
    } else if (w == "#OLI_RESTOREYPOS") {
      if (need(1)) Restore_Slot(Clamp_Int(v[0], -1, 10));
    } else if (w == "#OLI_MARGINS") {
      if (need(3)) Set_Margins(v[1], v[2]);
    } else if (w == "#OLI_MARGINSCHAR") {
      if (need(3)) Set_Margins(v[1] * kCharWidth, v[2] * kCharWidth);
    } else if (w == "#OLI_PUSHMARGINS") {
      if (margin_stack_.size() < 100) margin_stack_.emplace_back(margin_left_, margin_right_);
    } else if (w == "#OLI_POPMARGINS") {
      if (!margin_stack_.empty()) {
        Set_Margins(margin_stack_.back().first, margin_stack_.back().second);
        margin_stack_.pop_back();
      }
    } else if (w == "#OLI_BOOKMARK") {
      if (!need(1)) return;
      // The text is everything after the one blank behind the kind.
      std::string_view text;
      const std::size_t kind_end = static_cast<std::size_t>(t[1].data() - l.text.data()) + t[1].size();
      if (kind_end < l.text.size()) text = l.text.substr(kind_end + 1);
      Bookmark b;
      b.kind = Int_Of(v[0]);
      b.title = std::string(Trim(Text_Utf8(text)));
      b.page = Page_Index();
      b.y = y_;
      doc_.bookmarks.push_back(std::move(b));
    } else if (w == "#OLI_FLAGS" || w == "#OLI_CONVERSION" || w == "#OLI_LAYOUT" ||
               w == "#OLI_RESETMAXMARGIN") {
      // No visible effect on the page.
    } else {
      Diagnose(l.number, "unbekannter Layout-Eintrag \"" + Text_Utf8(w.substr(0, 40)) + "\" übersprungen");
    }
  }

  // ---- text flow ----

  struct Flow {
    FlowBox box;
    double x = 0.0;
    double wrap_left = 0.0;
    double line_top = 0.0;
    bool line_open = false;
    bool line_empty = true;
    // segment being collected
    std::string seg;
    Span seg_span;
    double seg_x = 0.0;
  };

  double Piece_Size(const Flow& f, const Span& s) const {
    double size = f.box.size;
    if (s.small) size *= 0.85;
    if (s.script != 0) size *= 0.7;
    return size;
  }

  double Baseline(const Flow& f) const {
    return f.line_top + f.box.line_height - 0.27 * f.box.size - (f.box.line_height - 0.38) * 0.3;
  }

  void Flush(Flow& f) {
    if (f.seg.empty()) return;
    Item it;
    it.kind = ItemKind::Text;
    const double size = Piece_Size(f, f.seg_span);
    double base = Baseline(f);
    if (f.seg_span.script < 0) base += 0.22 * f.box.size;
    if (f.seg_span.script > 0) base -= 0.38 * f.box.size;
    it.points = {f.seg_x, base};
    it.text = f.seg;
    it.mono = f.box.mono;
    it.bold = f.box.bold || f.seg_span.bold;
    it.italic = f.seg_span.italic;
    it.size = size;
    it.colour = f.seg_span.colour;
    // The underline runs under the written characters, not under the blanks around them.
    const std::size_t first = f.seg.find_first_not_of(' ');
    const std::size_t last = f.seg.find_last_not_of(' ');
    const bool underline = f.seg_span.underline && first != std::string::npos;
    double u0 = 0.0, u1 = 0.0;
    if (underline) {
      u0 = f.seg_x + measure_.Advance(f.seg.substr(0, first), it.mono, it.bold, it.italic, size);
      u1 = f.seg_x + measure_.Advance(f.seg.substr(0, last + 1), it.mono, it.bold, it.italic, size);
    }
    Cur().items.push_back(std::move(it));
    if (underline) {
      Item u;
      u.kind = ItemKind::Line;
      u.points = {u0, base + 0.12 * f.box.size, u1, base + 0.12 * f.box.size};
      u.width = 0.012;
      u.colour = f.seg_span.colour;
      Cur().items.push_back(std::move(u));
    }
    f.seg.clear();
  }

  void Begin_Line(Flow& f) {
    Ensure_Space(f.box.line_height);
    f.line_top = y_;
    f.line_open = true;
    f.line_empty = true;
  }

  void End_Line(Flow& f) {
    if (!f.line_open) Begin_Line(f);
    Flush(f);
    y_ = f.line_top + f.box.line_height;
    Used_To(y_);
    f.line_open = false;
  }

  void Add_Text(Flow& f, const std::string& utf8, const Span& span) {
    if (utf8.empty()) return;
    if (!f.line_open) Begin_Line(f);
    if (!f.seg.empty() && !(f.seg_span == span)) Flush(f);
    if (f.seg.empty()) {
      f.seg_x = f.x;
      f.seg_span = span;
    }
    f.seg += utf8;
    f.x += measure_.Advance(utf8, f.box.mono, f.box.bold || span.bold, span.italic, Piece_Size(f, span));
    f.line_empty = false;
  }

  // Places the pieces of one text line; wraps at blanks when the box says so.
  void Flow_Pieces(Flow& f, const std::vector<Piece>& pieces) {
    for (const Piece& p : pieces) {
      if (stop_) return;
      if (p.kind == Piece::Tab) {
        if (!f.line_open) Begin_Line(f);
        Flush(f);
        const double size = Piece_Size(f, p.span);
        const double next = Next_Tab(f.box, f.x);
        if (f.box.wrap && next > f.box.right - 4 * kMonoAdvance * size) {
          // No column is left before the right edge: the tab counts as one blank and the
          // continuation indent stays, so the rest wraps as text instead of one character per
          // line down the margin.
          f.x += measure_.Advance(" ", f.box.mono, f.box.bold || p.span.bold, p.span.italic, size);
          continue;
        }
        f.x = next;
        f.wrap_left = f.x;
        continue;
      }
      if (p.kind == Piece::CellLine || p.kind == Piece::CellBar) {
        if (!f.line_open) Begin_Line(f);
        Cell_Graphic(f, p);
        continue;
      }
      // Text: words and blank runs.
      const std::string& s = p.utf8;
      std::size_t i = 0;
      while (i < s.size()) {
        const bool blank = s[i] == ' ';
        std::size_t j = i;
        while (j < s.size() && (s[j] == ' ') == blank) ++j;
        const std::string token = s.substr(i, j - i);
        i = j;
        if (!f.box.wrap) {
          Add_Text(f, token, p.span);
          continue;
        }
        if (blank) {
          if (f.line_open && !f.line_empty) Add_Text(f, token, p.span);
          else if (!f.line_open || f.x <= f.box.left + 1e-9) Add_Text(f, token, p.span);
          continue;
        }
        const double size = Piece_Size(f, p.span);
        const double w = measure_.Advance(token, f.box.mono, f.box.bold || p.span.bold, p.span.italic, size);
        if (f.box.mono && w > f.box.right - f.wrap_left + 1e-6) {
          // A word longer than the whole line is cut into pieces that fit.
          const auto room = static_cast<std::size_t>(std::max(
              1.0, std::floor((f.box.right - f.wrap_left) / (kMonoAdvance * size) + 1e-9)));
          std::vector<std::string> chunks(1);
          std::size_t count = 0;
          for (std::size_t c = 0; c < token.size(); ++c) {
            const bool starts = (static_cast<unsigned char>(token[c]) & 0xC0) != 0x80;
            if (starts && count == room) {
              chunks.emplace_back();
              count = 0;
            }
            if (starts) ++count;
            chunks.back() += token[c];
          }
          for (const auto& chunk : chunks) {
            const double cw = measure_.Advance(chunk, true, false, false, size);
            if (f.line_open && !f.line_empty && f.x + cw > f.box.right + 1e-6) {
              End_Line(f);
              f.x = f.wrap_left;
              Begin_Line(f);
            }
            Add_Text(f, chunk, p.span);
          }
          continue;
        }
        if (f.line_open && !f.line_empty && f.x + w > f.box.right + 1e-6) {
          // Trailing blanks of the broken line are not drawn.
          while (!f.seg.empty() && f.seg.back() == ' ') f.seg.pop_back();
          End_Line(f);
          f.x = f.wrap_left;
          Begin_Line(f);
        }
        Add_Text(f, token, p.span);
      }
    }
  }

  double Next_Tab(const FlowBox& b, double x) const {
    for (double t : b.tabs) {
      const double at = b.tab_origin + t;
      if (at > x + 1e-6) return at;
    }
    double step = b.tab_interval > 0.05 ? b.tab_interval : (b.mono ? 8 * kMonoAdvance * b.size : 1.25);
    const double k = std::floor((x - b.tab_origin) / step + 1e-9) + 1.0;
    return b.tab_origin + k * step;
  }

  void Cell_Graphic(Flow& f, const Piece& p) {
    const auto& v = p.values;
    // The cell: between the tab stops around the current position (the whole row without).
    double c0 = f.box.left, c1 = std::max(f.box.table_right, f.box.left + 0.1);
    for (double t : f.box.tabs) {
      const double at = f.box.tab_origin + t;
      if (at <= f.x + 1e-6) c0 = at;
      else {
        c1 = at;
        break;
      }
    }
    const double top = f.line_top, h = f.box.line_height;
    if (p.kind == Piece::CellLine) {
      // Either "0 x1 y1 x2 y2" inside the cell, or "0 -1 -1 y1 y2" over the whole row.
      double x1, x2, y1, y2;
      if (v[1] < 0 && v[2] < 0) {
        x1 = f.box.left;
        x2 = std::max(f.box.table_right, f.box.left + 0.1);
        y1 = top + Clamp(v[3], 0, 1) * h;
        y2 = top + Clamp(v[4], 0, 1) * h;
      } else {
        x1 = c0 + Clamp(v[1], 0, 1) * (c1 - c0);
        x2 = c0 + Clamp(v[3], 0, 1) * (c1 - c0);
        y1 = top + Clamp(v[2], 0, 1) * h;
        y2 = top + Clamp(v[4], 0, 1) * h;
      }
      Item it;
      it.kind = ItemKind::Line;
      it.points = {x1, y1, x2, y2};
      it.width = 0.012;
      Cur().items.push_back(std::move(it));
    } else {
      int pattern = Int_Of(v[0]);
      const bool framed = pattern >= 3840;
      if (framed) pattern -= 3840;
      pattern = std::clamp(pattern, 0, 64);
      double x1 = c0, x2 = c1, y1 = top, y2 = top + h;
      if (v[1] >= 0 && v[2] >= 0) {
        x1 = c0 + Clamp(v[1], 0, 1) * (c1 - c0);
        x2 = c0 + Clamp(v[2], 0, 1) * (c1 - c0);
      }
      if (v[3] >= 0 && v[4] >= 0) {
        y1 = top + Clamp(v[3], 0, 1) * h;
        y2 = top + Clamp(v[4], 0, 1) * h;
      }
      Item it;
      it.kind = ItemKind::Fill;
      it.points = {x1, y1, x2, y1, x2, y2, x1, y2};
      it.pattern = pattern;
      it.colour = Rgb{0.35, 0.35, 0.35};
      Cur().items.push_back(it);
      if (framed) {
        Item fr;
        fr.kind = ItemKind::Line;
        fr.points = {x1, y1, x2, y1, x2, y2, x1, y2, x1, y1};
        fr.width = 0.01;
        Cur().items.push_back(std::move(fr));
      }
    }
  }

  // One line of text as its own flow (captions, heading rows, rows).
  void Text_Line(const FlowBox& box, std::string_view bytes) {
    Flow f;
    f.box = box;
    f.x = f.wrap_left = box.left;
    Flow_Pieces(f, Parse_Runs(bytes));
    End_Line(f);
  }

  FlowBox Para_Box(const ParaFormat& fmt) const {
    const StyleFont sf = Style_Font(fmt.style);
    FlowBox b;
    b.tab_origin = Area_Left();
    b.left = std::min(Area_Left() + Clamp(fmt.indent, -margin_left_, kTextWidthCm), Area_Right() - 0.5);
    b.right = Area_Right();
    b.size = sf.size;
    b.bold = sf.bold;
    b.line_height = sf.line_height * Clamp(fmt.line_spacing, 0.5, 5.0);
    b.mono = true;
    // Paragraph tab stops count in characters of the paragraph's font, as in tables.
    const double adv = kMonoAdvance * b.size;
    if (fmt.tab_count < 0 && !fmt.tabs.empty()) {
      b.tab_interval = fmt.tabs[0] * adv;
    } else {
      for (double t : fmt.tabs) b.tabs.push_back(t * adv);
    }
    b.table_right = b.right;
    return b;
  }

  // ---- #SHOWPARA ----

  bool Read_Para_Record(ParaFormat* fmt, int line) {
    *fmt = ParaFormat{};
    std::vector<double> v;
    if (!Record_Numbers(&v, 1)) return Diagnose(line, "Absatzkopf ohne Kennwort"), false;
    const auto flags = Flags_Of(v[0]);
    if (flags & 0x3) Diagnose(line, "Absatzkopf mit Zusatzzeilen: Format kann abweichen");
    if (!Record_Numbers(&v, 1)) return Diagnose(line, "Absatzkopf ohne Stil"), false;
    fmt->style = Int_Of(v[0]);
    if (flags & 0x10) {
      if (!Record_Numbers(&v, 2)) return Diagnose(line, "Absatzkopf: Abstand fehlt"), false;
      fmt->space_before = v[1];
    }
    if (flags & 0x20) {
      if (!Record_Numbers(&v, 2)) return Diagnose(line, "Absatzkopf: Einzug fehlt"), false;
      fmt->indent = v[1];
    }
    if (flags & 0x40) {
      if (!Record_Numbers(&v, 1)) return Diagnose(line, "Absatzkopf: Tabulatoren fehlen"), false;
      if (Int_Of(v[0]) == 2) {
        if (!Record_Numbers(&v, 2)) return Diagnose(line, "Absatzkopf: Tabulatorabstand fehlt"), false;
        fmt->tab_count = -1;
        fmt->tabs = {v[1]};
      } else {
        const int n = v.size() >= 2 ? Clamp_Int(v[1], 0, 100) : 0;
        for (int i = 0; i < n; ++i) {
          if (!Record_Numbers(&v, 2)) return Diagnose(line, "Absatzkopf: Tabulator fehlt"), false;
          fmt->tabs.push_back(v[1]);
        }
        std::sort(fmt->tabs.begin(), fmt->tabs.end());
        fmt->tab_count = n;
      }
    }
    if (flags & 0x400) {
      if (!Record_Numbers(&v, 1)) return Diagnose(line, "Absatzkopf: Zeilenabstand fehlt"), false;
      fmt->line_spacing = v[0];
    }
    if (flags & 0x800) {
      if (!Record_Numbers(&v, 2)) return Diagnose(line, "Absatzkopf: Abstand 2 fehlt"), false;
    }
    if (flags & 0x200) {
      if (!Record_Numbers(&v, 2)) return Diagnose(line, "Absatzkopf: Zusatzwerte fehlen"), false;
    }
    if (!Record_Numbers(&v, 1) || v[0] != -1) return Diagnose(line, "Absatzkopf ohne Abschluss -1"), false;
    return true;
  }

  void Paragraph_Block(const Line& l) {
    ParaFormat fmt;
    if (!Read_Para_Record(&fmt, l.number)) return Skip_Block(l.number, "Absatzblock übersprungen");
    for (int guard = 0; guard < 1000000 && !stop_; ++guard) {
      if (fmt.space_before > 0 && has_content_) Shift(fmt.space_before);
      // Text lines up to #END_OF_TEXT; command blocks may stand between them.
      bool ended = false;
      while (pos_ < lines_.size() && !stop_) {
        const Line t = lines_[pos_++];
        if (!t.text.empty() && t.text[0] == '#') {
          if (Tokens(t.text)[0] == "#END_OF_TEXT") {
            ended = true;
            break;
          }
          Command(t);
          continue;
        }
        std::string_view text = t.text;
        if (!text.empty() && text[0] == ' ') text.remove_prefix(1);
        Text_Line(Para_Box(fmt), text);
      }
      if (!ended) return Diagnose(Where(), "Absatz ohne #END_OF_TEXT am Dateiende");
      std::vector<double> v;
      if (!Record_Numbers(&v, 1)) return Diagnose(Where(), "Absatzabschluss fehlt");
      const auto closing = Flags_Of(v[0]);
      if (closing & 0x1000) {
        if (!Record_Numbers(&v, 2)) return Diagnose(Where(), "Abstand nach dem Absatz fehlt");
        Shift(v[1]);
      }
      if (closing & 0x4) {
        if (!Read_Para_Record(&fmt, Where())) return Skip_Block(Where(), "Absatzblock übersprungen");
        continue;
      }
      const int at = Where();
      if (!Record_Numbers(&v, 1) || v[0] != -1) Diagnose(at, "Absatzblock ohne Abschluss -1");
      return;
    }
  }

  // ---- #SHOWTABLE ----

  struct Caption {
    std::string_view text;
    int kind;  // 0 above (title style), 1 title line, 2 below
  };

  bool Read_Captions(std::vector<Caption>* caps, const std::vector<double>& counts, int first_kind) {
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

  FlowBox Table_Box(double scale) const {
    FlowBox b;
    b.left = b.tab_origin = Area_Left();
    b.right = Area_Right();
    b.size = kNormal.size * scale;
    b.line_height = kNormal.line_height * std::max(scale, 0.75);
    b.mono = true;
    b.wrap = false;
    return b;
  }

  static int Visible_Chars(std::string_view bytes) {
    int n = 0;
    for (const Piece& p : Parse_Runs(bytes)) {
      if (p.kind == Piece::Tab) n += 8;
      if (p.kind != Piece::Text) continue;
      for (unsigned char c : p.utf8)
        if ((c & 0xC0) != 0x80) ++n;
    }
    return n;
  }

  void Rule(double x1, double x2, double y, double width) {
    Item it;
    it.kind = ItemKind::Line;
    it.points = {x1, y, x2, y};
    it.width = width;
    Cur().items.push_back(std::move(it));
  }

  void Table_Block(const Line& l) {
    std::vector<double> counts;
    if (!Record_Numbers(&counts, 3)) return Skip_Block(l.number, "Tabellenkopf fehlerhaft, Tabelle übersprungen");
    std::vector<Caption> caps;
    if (!Read_Captions(&caps, counts, 0)) return Diagnose(Where(), "Tabelle: Überschriftzeilen fehlen");
    std::vector<double> layout;
    const Line* ll = Record_Line();
    if (ll && Numbers(ll->text, &layout) && layout.size() == 3) {  // a second caption group
      if (!Read_Captions(&caps, layout, 2)) return Diagnose(Where(), "Tabelle: Unterschriftzeilen fehlen");
      layout.clear();
      ll = Record_Line();
      if (ll) Numbers(ll->text, &layout);
    }
    if (!ll || layout.size() < 4) {
      if (ll) --pos_;  // not a layout line: take it as a row
      Diagnose(ll ? ll->number : Where(), "Tabelle ohne Layoutzeile");
      layout = {0, 0, -1, -1};
    }
    std::vector<double> tab_chars;
    if (layout.size() >= 5 && pos_ < lines_.size()) {
      std::vector<double> t;
      const std::string_view next = lines_[pos_].text;
      bool is_tab_line = Numbers(next, &t) && !next.empty() && next[0] != '#';
      if (is_tab_line && layout[4] <= 0) {  // without a count only the " %f" form counts
        for (auto tok : Tokens(next)) {
          const auto dot = tok.find('.');
          if (dot == std::string_view::npos || tok.size() - dot - 1 != 6) is_tab_line = false;
        }
      }
      if (is_tab_line) {
        tab_chars = t;
        ++pos_;
      }
    }
    std::vector<std::string_view> rows;
    while (const Line* r = Record_Line()) {
      std::string_view t = r->text;
      if (!t.empty() && t[0] == ' ') t.remove_prefix(1);
      if (rows.size() < 200000) rows.push_back(t);
    }
    if (pos_ < lines_.size() && Tokens(lines_[pos_].text)[0] == "#END_OF_TEXT") ++pos_;

    // Character size: the widest row must fit between the margins.
    int widest = 1;
    for (auto r : rows) widest = std::max(widest, Visible_Chars(r));
    for (const auto& c : caps) widest = std::max(widest, Visible_Chars(c.text));
    const double avail = Area_Right() - Area_Left();
    const double scale = std::clamp(avail / (widest * kCharWidth), 0.4, 1.0);
    FlowBox box = Table_Box(scale);
    const double adv = kMonoAdvance * box.size;
    for (double t : tab_chars)
      if (std::isfinite(t) && t > 0 && t < 1000) box.tabs.push_back(t * adv);
    std::sort(box.tabs.begin(), box.tabs.end());
    double right = box.left + widest * adv;
    if (!box.tabs.empty()) right = std::max(right, box.left + box.tabs.back());
    box.table_right = std::min(right, Area_Right());

    const int heading_rows = std::clamp(
        Int_Of(std::max(0.0, layout[0]) + (layout[1] == 1 ? 1 : 0)), 0,
        static_cast<int>(rows.size()));

    for (const auto& c : caps) {
      if (c.kind > 0) continue;
      FlowBox cb = box;
      const StyleFont sf = Style_Font(5);
      cb.size = sf.size * scale;
      cb.line_height = sf.line_height;
      cb.bold = true;
      cb.wrap = true;
      Text_Line(cb, c.text);
    }
    for (const auto& c : caps) {
      if (c.kind != 1) continue;
      FlowBox cb = box;
      cb.bold = true;
      cb.wrap = true;
      Text_Line(cb, c.text);
    }
    auto heading = [&]() {
      if (heading_rows == 0) return;
      Ensure_Space(box.line_height * (heading_rows + 1));
      Rule(box.left, box.table_right, y_ + 0.02, 0.012);
      FlowBox hb = box;
      hb.bold = true;
      for (int i = 0; i < heading_rows; ++i) Text_Line(hb, rows[static_cast<std::size_t>(i)]);
      Rule(box.left, box.table_right, y_ + 0.03, 0.012);
      y_ += 0.05;
    };
    heading();
    for (std::size_t i = static_cast<std::size_t>(heading_rows); i < rows.size() && !stop_; ++i) {
      if (y_ + box.line_height > kBodyBottomCm + 1e-9 && has_content_) {
        New_Page();
        heading();  // the heading rows stand again on the next page
      }
      Text_Line(box, rows[i]);
    }
    if (heading_rows > 0 && rows.size() > static_cast<std::size_t>(heading_rows))
      Rule(box.left, box.table_right, y_ + 0.02, 0.012);
    // The writers step back after a table by what its kind of block leaves below it.
    double after = kTableAfter;
    for (const auto& c : caps) after = std::max(after, c.kind == 0 ? 0.9 : c.kind == 1 ? 0.8 : 0.85);
    for (const auto& c : caps) {
      if (c.kind != 2) continue;
      FlowBox cb = box;
      const StyleFont sf = Style_Font(3);
      cb.size = sf.size * std::max(scale, 0.8);
      cb.line_height = sf.line_height;
      cb.wrap = true;
      Text_Line(cb, c.text);
    }
    if (!rows.empty() || !caps.empty()) {
      y_ += after;
      if (y_ > kBodyBottomCm) New_Page();
    }
  }

  // ---- #SHOWGRAFIC ----

  struct Op {
    int line;
    std::string_view text;
  };

  struct GState {
    double line_width = 0.018;
    std::vector<double> dash;
    int pattern = 64;
    Rgb line_colour, fill_colour;
    double text_height = 0.3;
    bool text_bold = false;
    double text_angle = 0.0;  // degrees
  };

  // Block-to-page mapping.
  struct Map {
    double px = 0, py = 0, x1 = 0, y2 = 0, sx = 1, sy = 1, f = 1;
    // Far outside the paper nothing is seen; the clamp keeps cairo's fixed-point range.
    double X(double x) const { return Clamp(px + (x - x1) * sx * f, -1000.0, 1000.0); }
    double Y(double y) const { return Clamp(py + (y2 - y) * sy * f, -1000.0, 1000.0); }
  };

  void Grafic_Block(const Line& l) {
    std::vector<double> v;
    std::vector<Caption> caps;
    if (!Record_Numbers(&v, 3)) return Skip_Block(l.number, "Zeichnungskopf fehlerhaft, Zeichnung übersprungen");
    if (!Read_Captions(&caps, v, 0)) return Diagnose(Where(), "Zeichnung: Beschriftungszeilen fehlen");
    if (!Record_Numbers(&v, 3)) return Skip_Block(l.number, "Zeichnungskopf fehlerhaft, Zeichnung übersprungen");
    if (!Read_Captions(&caps, v, 2)) return Diagnose(Where(), "Zeichnung: Beschriftungszeilen fehlen");
    if (!Record_Numbers(&v, 1)) return Skip_Block(l.number, "Zeichnung ohne Modus, übersprungen");
    unsigned long long head_flags = 0;
    double mode = v[0];
    if (v[0] == -999 && v.size() >= 3) {
      head_flags = Flags_Of(v[1]);
      mode = v[2];
    }
    if (head_flags & 0x10000) Record_Numbers(&v, 4);
    std::vector<double> ext;
    if (!Record_Numbers(&ext, 4)) return Skip_Block(l.number, "Zeichnung ohne Ausdehnung, übersprungen");
    if (Int_Of(mode) == 3) Record_Numbers(&v, 1);

    std::vector<Op> ops;
    bool closed = false;
    while (const Line* o = Record_Line()) {
      if (Trim(o->text) == "-1") {
        closed = true;
        break;
      }
      if (ops.size() < 2000000) ops.push_back({o->number, o->text});
    }
    if (!closed) Diagnose(Where(), "Zeichnung ohne Abschluss -1");

    const double w = std::fabs(ext[1] - ext[0]), h = std::fabs(ext[3] - ext[2]);
    if (!(w > 1e-6) || !(h > 1e-6) || w > 1e4 || h > 1e4)
      return Diagnose(l.number, "Zeichnung mit leerer oder unsinniger Ausdehnung übersprungen");
    const double avail_w = Area_Right() - Area_Left();
    const double avail_h = kBodyBottomCm - kBodyTopCm - 0.5;
    const double f = std::min({1.0, avail_w / w, avail_h / h});

    FlowBox cb = Table_Box(1.0);
    cb.wrap = true;
    for (const auto& c : caps)
      if (c.kind != 2) {
        FlowBox b = cb;
        b.bold = true;
        Text_Line(b, c.text);
      }
    Ensure_Space(h * f);
    Map m;
    m.px = Area_Left();
    m.py = y_;
    m.x1 = ext[0];
    m.y2 = ext[3];
    m.sx = ext[1] > ext[0] ? 1.0 : -1.0;
    m.sy = ext[3] > ext[2] ? 1.0 : -1.0;
    m.f = f;
    Draw_Ops(ops, m);
    y_ = m.py + h * f;
    Used_To(y_);
    for (const auto& c : caps)
      if (c.kind == 2) Text_Line(cb, c.text);
    y_ += kGraficAfter;
    if (y_ > kBodyBottomCm) New_Page();
  }

  // Reads the numbers of an opcode line, continuing on the following lines of the block when
  // the step needs more (a polygon's points may stand one pair to a line).
  static bool Op_Numbers(const std::vector<Op>& ops, std::size_t* k, std::vector<double>* v,
                         std::size_t need) {
    while (v->size() < need && *k + 1 < ops.size()) {
      std::vector<double> more;
      if (!Numbers(ops[*k + 1].text, &more)) break;
      v->insert(v->end(), more.begin(), more.end());
      ++*k;
    }
    return v->size() >= need;
  }

  static std::string_view Quoted(std::string_view line) {
    const std::size_t a = line.find(static_cast<char>(kOpenQuote));
    if (a == std::string_view::npos) return {};
    const std::size_t b = line.rfind(static_cast<char>(kCloseQuote));
    if (b == std::string_view::npos || b <= a) return line.substr(a + 1);
    return line.substr(a + 1, b - a - 1);
  }

  // Numbers of an opcode line in front of its text (or all of them).
  static std::vector<double> Leading_Numbers(std::string_view line, int* opcode) {
    std::vector<double> v;
    const std::size_t q = line.find(static_cast<char>(kOpenQuote));
    const auto tokens = Tokens(line.substr(0, q));
    for (std::size_t i = 0; i < tokens.size(); ++i) {
      double d;
      if (!To_Double(tokens[i], &d)) break;
      if (i == 0) *opcode = Int_Of(d);
      else v.push_back(d);
    }
    return v;
  }

  Item Line_Item(const GState& g, std::vector<double> pts) {
    Item it;
    it.kind = ItemKind::Line;
    it.points = std::move(pts);
    it.width = g.line_width;
    it.dash = g.dash;
    it.colour = g.line_colour;
    return it;
  }

  void Fill_Item(const GState& g, std::vector<double> pts) {
    Item it;
    it.kind = ItemKind::Fill;
    it.points = std::move(pts);
    it.pattern = g.pattern;
    it.colour = g.fill_colour;
    Cur().items.push_back(std::move(it));
  }

  // A text of a drawing: alignment code 200 + horizontal (1 left, 2 centre, 4 right) +
  // vertical (0 top, 8 middle, 24 bottom), + 256 for a text turned by 90 degrees; -1 = left end
  // of the base line at the point.
  void Grafic_Text(const GState& g, double x, double y, double angle, int align,
                   std::string_view bytes, double f) {
    const auto pieces = Parse_Runs(bytes);
    const double size = g.text_height * f;
    if (!(size > 1e-4) || size > 20) return;
    double total = 0.0;
    for (const Piece& p : pieces)
      if (p.kind == Piece::Text)
        total += measure_.Advance(p.utf8, false, g.text_bold || p.span.bold, p.span.italic,
                                  size * (p.span.script ? 0.7 : 1.0));
    double dx = 0.0, dy = 0.0;  // offsets along and across the text (across: downwards)
    if (align >= 200) {
      int code = align - 200;
      if (code >= 256) {
        code -= 256;
        angle += 90.0;
      }
      const int hpart = code & 7, vpart = code & 24;
      if (hpart == 2) dx = -total / 2;
      else if (hpart == 4) dx = -total;
      const double cap = 0.73 * size;
      if (vpart == 0) dy = cap;
      else if (vpart == 8) dy = cap / 2;
    }
    const double a = angle * std::numbers::pi / 180.0;
    const double ux = std::cos(a), uy = -std::sin(a);  // along the text on the page
    const double vx = std::sin(a), vy = std::cos(a);   // downwards across it
    double along = dx;
    for (const Piece& p : pieces) {
      if (p.kind != Piece::Text || p.utf8.empty()) continue;
      const double s = size * (p.span.script ? 0.7 : 1.0);
      double across = dy;
      if (p.span.script < 0) across += 0.22 * size;
      if (p.span.script > 0) across -= 0.38 * size;
      Item it;
      it.kind = ItemKind::Text;
      it.points = {x + ux * along + vx * across, y + uy * along + vy * across};
      it.text = p.utf8;
      it.size = s;
      it.bold = g.text_bold || p.span.bold;
      it.italic = p.span.italic;
      it.angle = angle;
      const bool coloured = p.span.colour.r != 0 || p.span.colour.g != 0 || p.span.colour.b != 0;
      it.colour = coloured ? p.span.colour : g.line_colour;
      const double wpiece = measure_.Advance(p.utf8, false, it.bold, it.italic, s);
      Cur().items.push_back(std::move(it));
      along += wpiece;
    }
  }

  static Rgb Packed_Colour(double packed) {
    const long long p = static_cast<long long>(Clamp(packed, 0, 16777215));
    return {static_cast<double>(p & 0xFF) / 255.0, static_cast<double>((p >> 8) & 0xFF) / 255.0,
            static_cast<double>((p >> 16) & 0xFF) / 255.0};
  }

  // Colour of a contour value between the two scale ends: blue, cyan, green, yellow, red.
  static Rgb Contour_Colour(double v, double lo, double hi) {
    double t = hi > lo ? (v - lo) / (hi - lo) : 0.5;
    t = Clamp(t, 0.0, 1.0);
    const double s = t * 4.0;
    const int k = std::min(3, static_cast<int>(s));
    const double u = s - k;
    switch (k) {
      case 0: return {0.0, u, 1.0};
      case 1: return {0.0, 1.0, 1.0 - u};
      case 2: return {u, 1.0, 0.0};
      default: return {1.0, 1.0 - u, 0.0};
    }
  }

  void Draw_Ops(const std::vector<Op>& ops, const Map& m) {
    GState g;
    std::vector<GState> stack, colour_stack;
    bool in_bracket = false;
    double contour_lo = 0.0, contour_hi = 1.0;
    for (std::size_t k = 0; k < ops.size() && !stop_; ++k) {
      const Op& op = ops[k];
      int code = -1000000;
      std::vector<double> v = Leading_Numbers(op.text, &code);
      if (code == -1000000) {
        Diagnose(op.line, "Zeichenschritt ohne Kennzahl übersprungen");
        continue;
      }
      auto need = [&](std::size_t n) {
        if (Op_Numbers(ops, &k, &v, n)) return true;
        Diagnose(op.line, "Zeichenschritt " + std::to_string(code) + " unvollständig, übersprungen");
        return false;
      };
      switch (code) {
        case 1:
          if (need(4)) Cur().items.push_back(Line_Item(g, {m.X(v[0]), m.Y(v[1]), m.X(v[2]), m.Y(v[3])}));
          break;
        case 2:
        case 3:
        case 9:
        case 10: {
          const bool aligned = code == 9 || code == 10;
          if (v.size() < (aligned ? 5u : 2u)) {
            Diagnose(op.line, "Text ohne Lage übersprungen");
            break;
          }
          const double angle = (code == 3 || code == 10) ? g.text_angle : 0.0;
          Grafic_Text(g, m.X(v[0]), m.Y(v[1]), angle, aligned ? Int_Of(v[4]) : -1,
                      Quoted(op.text), m.f);
          break;
        }
        case 4:
          if (need(1)) {
            const int c = Int_Of(v[0]);
            static constexpr double kWidths[] = {0.012, 0.013, 0.025, 0.035, 0.05};
            g.line_width = c >= 0 && c <= 4 ? kWidths[c] : Clamp(0.015 * c, 0.01, 0.2);
          }
          break;
        case 5:
        case 6:
          if (need(1)) g.line_width = Clamp(v[0], 0.005, 1.0);
          break;
        case 7:
          if (need(1)) {
            const int s = Int_Of(v[0]);
            if (s >= 3 && s <= 5) {
              g.text_height = Style_Font(s).size;
              g.text_bold = Style_Font(s).bold;
            }
          }
          break;
        case 8:
        case 16:
        case 23:
          break;  // text settings without a look of their own here
        case 13:
          if (need(1) && v[0] > 0 && v[0] < 20) g.text_height = v[0];
          break;
        case 14:
          if (need(1)) g.text_angle = v[0];
          break;
        case 18: {
          if (!need(1)) break;
          const int n = Int_Of(v[0]);
          if (n < 1 || n > 100000) {
            Diagnose(op.line, "Vieleck mit unsinniger Punktzahl übersprungen");
            break;
          }
          if (!need(1 + 2 * static_cast<std::size_t>(n))) break;
          std::vector<double> pts;
          pts.reserve(2 * static_cast<std::size_t>(n));
          for (int i = 0; i < n; ++i) {
            pts.push_back(m.X(v[1 + 2 * i]));
            pts.push_back(m.Y(v[2 + 2 * i]));
          }
          Fill_Item(g, std::move(pts));
          break;
        }
        case 20:
          if (need(1)) g.pattern = std::clamp(Int_Of(v[0]), 0, 64);
          break;
        case 24:
          if (need(4)) {
            const double x1 = m.X(v[0]), y1 = m.Y(v[1]), x2 = m.X(v[2]), y2 = m.Y(v[3]);
            Fill_Item(g, {x1, y1, x2, y1, x2, y2, x1, y2});
          }
          break;
        case 27:
          Picture_Symbol(op, v, m);
          break;
        case 30:
          if (stack.size() < 1000) stack.push_back(g);
          break;
        case 31:
          if (!stack.empty()) {
            const Rgb lc = g.line_colour, fc = g.fill_colour;
            g = stack.back();
            stack.pop_back();
            g.line_colour = lc;  // colours have their own save (52/53)
            g.fill_colour = fc;
          }
          break;
        case 38: {
          if (!need(1)) break;
          const int n = std::clamp(Int_Of(v[0]), 0, 16);
          g.dash.clear();
          if (n > 0 && v.size() >= 1 + static_cast<std::size_t>(n)) {
            bool ok = false;
            for (int i = 0; i < n; ++i) {
              g.dash.push_back(std::max(0.0, v[1 + i]));
              if (v[1 + i] > 0) ok = true;
            }
            if (!ok) g.dash.clear();
          }
          break;
        }
        case 46: {
          if (!need(9)) break;
          Item it;
          it.kind = ItemKind::Shaded;
          for (int i = 0; i < 3; ++i) {
            it.points.push_back(m.X(v[3 * i]));
            it.points.push_back(m.Y(v[3 * i + 1]));
            it.corner[i] = Contour_Colour(v[3 * i + 2], contour_lo, contour_hi);
          }
          Cur().items.push_back(std::move(it));
          break;
        }
        case 50:
        case 51:
        case 62: {
          const bool packed = code == 62;
          if (!need(packed ? 1 : 3)) break;
          const Rgb c = packed ? Packed_Colour(v[0])
                               : Rgb{Clamp(v[0], 0, 255) / 255.0, Clamp(v[1], 0, 255) / 255.0,
                                     Clamp(v[2], 0, 255) / 255.0};
          if (in_bracket) g.line_colour = g.fill_colour = c;
          else if (code == 50) g.line_colour = c;
          else g.fill_colour = c;
          break;
        }
        case 52:
          if (colour_stack.size() < 1000) colour_stack.push_back(g);
          break;
        case 53:
          if (!colour_stack.empty()) {
            g.line_colour = colour_stack.back().line_colour;
            g.fill_colour = colour_stack.back().fill_colour;
            colour_stack.pop_back();
          }
          break;
        case 59:
          break;
        case 60:
          in_bracket = false;
          break;
        case 61:
          in_bracket = true;
          break;
        case 72:
          if (need(2)) {
            contour_lo = v[0];
            contour_hi = v[1];
          }
          break;
        case 75:
          Picture_Line(ops, &k, v, m);
          break;
        default:
          Diagnose(op.line, "unbekannter Zeichenschritt " + std::to_string(code) + " übersprungen");
          break;
      }
    }
  }

  // " 27 x y %FONT%\name": a picture of the font folder placed with its top-left corner at the
  // point. Pictures that are not found (or not PNG) are shown as their name.
  void Picture_Symbol(const Op& op, const std::vector<double>& v, const Map& m) {
    if (v.size() < 2) return Diagnose(op.line, "Bildsymbol ohne Lage übersprungen");
    const auto tokens = Tokens(op.text);
    const std::string path_text = tokens.size() >= 4 ? std::string(tokens[3]) : std::string();
    std::string path = path_text;
    const std::size_t slash = path_text.find_last_of("\\/");
    const std::string name = slash == std::string::npos ? path_text : path_text.substr(slash + 1);
    const std::string key = "%FONT%";
    if (path.compare(0, key.size(), key) == 0) path = picture_folder_ + path.substr(key.size());
    std::replace(path.begin(), path.end(), '\\', '/');
    auto image = Load_Png_File(path);
    if (image) {
      Place_Image(image, m.X(v[0]), m.Y(v[1]), 300.0, 0, 0);
      return;
    }
    GState g;
    g.text_height = 0.25;
    g.line_colour = {0.4, 0.4, 0.4};
    Grafic_Text(g, m.X(v[0]), m.Y(v[1]), 0.0, 201, "[" + std::string(name) + "]", 1.0);
  }

  static cairo_status_t Read_Bytes(void* closure, unsigned char* data, unsigned int length) {
    auto* src = static_cast<std::pair<const std::vector<unsigned char>*, std::size_t>*>(closure);
    if (src->second + length > src->first->size()) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, src->first->data() + src->second, length);
    src->second += length;
    return CAIRO_STATUS_SUCCESS;
  }

  static std::shared_ptr<cairo_surface_t> Png_From_Bytes(const std::vector<unsigned char>& bytes) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0) return nullptr;
    std::pair<const std::vector<unsigned char>*, std::size_t> src{&bytes, 0};
    cairo_surface_t* s = cairo_image_surface_create_from_png_stream(Read_Bytes, &src);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS || cairo_image_surface_get_width(s) <= 0) {
      cairo_surface_destroy(s);
      return nullptr;
    }
    return std::shared_ptr<cairo_surface_t>(s, cairo_surface_destroy);
  }

  static std::shared_ptr<cairo_surface_t> Load_Png_File(const std::string& path) {
    if (path.empty()) return nullptr;
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::vector<unsigned char> bytes;
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
      bytes.insert(bytes.end(), buffer, buffer + in.gcount());
      if (bytes.size() > (64u << 20)) return nullptr;
    }
    return Png_From_Bytes(bytes);
  }

  void Place_Image(const std::shared_ptr<cairo_surface_t>& image, double x, double y, double dpi,
                   double w, double h) {
    if (!(dpi > 1)) dpi = 300;
    const double pw = cairo_image_surface_get_width(image.get());
    const double ph = cairo_image_surface_get_height(image.get());
    if (!(w > 0) || !(h > 0)) {
      w = pw / dpi * 2.54;
      h = ph / dpi * 2.54;
    }
    Item it;
    it.kind = ItemKind::Image;
    it.points = {x, y};
    it.size = Clamp(w, 0.01, kPageWidthCm);
    it.height = Clamp(h, 0.01, kPageHeightCm);
    it.image = image;
    Cur().items.push_back(std::move(it));
  }

  // "75 flags x y [value] [pair 1] [pair 2] «name»" with the file's bytes in hexadecimal
  // between { and } on the following lines when flag 0x1000 is set.
  void Picture_Line(const std::vector<Op>& ops, std::size_t* k, const std::vector<double>& v,
                    const Map& m) {
    const Op& op = ops[*k];
    if (v.size() < 3) return Diagnose(op.line, "Bild ohne Lage übersprungen");
    const auto flags = Flags_Of(v[0]);
    std::size_t i = 3;
    double dpi = 300.0, w = 0.0, h = 0.0;
    if ((flags & 0x30) && i < v.size()) dpi = v[i++];
    if (flags & 0x1) i += 2;
    if ((flags & 0xE) && i + 1 < v.size()) {
      w = v[i];
      h = v[i + 1];
    }
    std::shared_ptr<cairo_surface_t> image;
    if (flags & 0x1000) {
      std::vector<unsigned char> bytes;
      bool open = false, done = false;
      int nibble = -1;
      while (!done && *k + 1 < ops.size()) {
        const std::string_view t = ops[*k + 1].text;
        if (!open && t.find('{') == std::string_view::npos) break;
        ++*k;
        for (char c : t) {
          if (c == '{') open = true;
          else if (c == '}') {
            done = true;
            break;
          } else if (open && std::isxdigit(static_cast<unsigned char>(c))) {
            const int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (std::tolower(c) - 'a' + 10);
            if (nibble < 0) nibble = d;
            else {
              if (bytes.size() < (64u << 20)) bytes.push_back(static_cast<unsigned char>(nibble * 16 + d));
              nibble = -1;
            }
          }
        }
      }
      if (!done) Diagnose(op.line, "eingebettetes Bild ohne Abschluss }");
      image = Png_From_Bytes(bytes);
    } else {
      std::string path(Quoted(op.text));
      std::replace(path.begin(), path.end(), '\\', '/');
      image = Load_Png_File(path);
    }
    if (!image) return Diagnose(op.line, "Bild nicht lesbar (nur PNG wird gezeigt)");
    Place_Image(image, m.X(v[1]), m.Y(v[2]), dpi, w * m.f, h * m.f);
  }

  // ---- #SHOWXYPLOT ----

  // Diagram of values along the pieces of a line group: a head ("0 0 0", "0 height width 0",
  // "n 0 L", n piece ranges, "mode curves"), then per curve a record of its range line
  // "61 kind min max", its caption lines and the values at both ends of every piece.
  void XY_Block(const Line& l) {
    std::vector<double> v;
    std::vector<Caption> caps;
    if (!Record_Numbers(&v, 3) || !Read_Captions(&caps, v, 0))
      return Skip_Block(l.number, "Diagrammkopf fehlerhaft, Diagramm übersprungen");
    std::vector<double> size;
    if (!Record_Numbers(&size, 3)) return Skip_Block(l.number, "Diagramm ohne Größe, übersprungen");
    const double height = Clamp(size[1], 0.5, 10.0), width = Clamp(size[2], 1.0, Area_Right() - Area_Left() - 3.5);
    if (!Record_Numbers(&v, 3)) return Skip_Block(l.number, "Diagramm ohne Teilstücke, übersprungen");
    const int n = Clamp_Int(v[0], 0, 10000);
    const double total = v[2];
    std::vector<std::pair<double, double>> pieces;
    for (int i = 0; i < n; ++i) {
      if (!Record_Numbers(&v, 4)) return Skip_Block(l.number, "Diagramm: Teilstück fehlt, übersprungen");
      pieces.emplace_back(v[1], v[3]);
    }
    if (!Record_Numbers(&v, 2)) return Skip_Block(l.number, "Diagramm ohne Kurvenzahl, übersprungen");
    const int curves = Clamp_Int(v[1], 0, 100);
    struct Curve {
      double lo = 0, hi = 0;
      bool ranged = false;
      std::vector<std::string_view> captions;
      std::vector<double> values;
    };
    std::vector<Curve> list;
    for (int c = 0; c < curves; ++c) {
      Curve cv;
      if (!Record_Numbers(&v, 3)) return Skip_Block(l.number, "Diagramm: Kurvenkopf fehlt");
      for (int guard = 0; guard < 4; ++guard) {
        if (!Record_Numbers(&v, 1)) return Skip_Block(l.number, "Diagramm: Kurvenkopf fehlerhaft");
        if (v.size() == 4 && v[0] == 61) {
          cv.lo = v[2];
          cv.hi = v[3];
          cv.ranged = true;
        } else if (v.size() == 3) {
          std::vector<Caption> cc;
          if (!Read_Captions(&cc, v, 0)) return Diagnose(Where(), "Diagramm: Beschriftung fehlt");
          for (const auto& x : cc) cv.captions.push_back(x.text);
        } else {
          break;  // the single number in front of the values
        }
      }
      for (int i = 0; i < n; ++i) {
        if (!Record_Numbers(&v, 2)) return Skip_Block(l.number, "Diagramm: Werte fehlen");
        cv.values.push_back(v[0]);
        cv.values.push_back(v[1]);
      }
      list.push_back(std::move(cv));
    }
    // Every curve with a range line gets a frame of its own; the curves without one that
    // follow it are its reference lines (drawn dashed on the same scale).
    FlowBox cb = Table_Box(1.0);
    cb.wrap = true;
    for (const auto& c : caps) Text_Line(cb, c.text);
    std::vector<std::vector<const Curve*>> groups;
    for (const auto& c : list) {
      if (c.ranged || groups.empty()) groups.emplace_back();
      groups.back().push_back(&c);
    }
    const double x0 = Area_Left() + 0.5;
    auto X = [&](double s) { return x0 + (total > 0 ? Clamp(s / total, 0, 1) : 0) * width; };
    static const Rgb kCurveColours[] = {{0.8, 0.1, 0.1}, {0.1, 0.3, 0.8}, {0.1, 0.55, 0.1}};
    int coloured = 0;
    for (const auto& group : groups) {
      if (stop_) return;
      double lo = 0.0, hi = 0.0;
      for (const Curve* c : group) {
        if (c->ranged) {
          lo = std::min(lo, c->lo);
          hi = std::max(hi, c->hi);
        }
        for (double x : c->values) {
          lo = std::min(lo, x);
          hi = std::max(hi, x);
        }
      }
      if (!(hi > lo)) hi = lo + 1.0;
      Ensure_Space(height + 0.4);
      const double top = y_ + 0.2;
      auto Y = [&](double val) { return top + (hi - val) / (hi - lo) * height; };
      GState frame;
      frame.line_width = 0.012;
      Cur().items.push_back(Line_Item(frame, {x0, top, x0 + width, top, x0 + width, top + height, x0,
                                             top + height, x0, top}));
      Cur().items.push_back(Line_Item(frame, {x0, Y(0), x0 + width, Y(0)}));
      for (const auto& p : pieces)
        Cur().items.push_back(Line_Item(frame, {X(p.second), top + height, X(p.second), top + height + 0.1}));
      double caption_y = top + 0.25;
      for (const Curve* c : group) {
        GState g;
        g.line_width = 0.025;
        if (c->ranged) {
          g.line_colour = kCurveColours[coloured++ % 3];
        } else {
          g.line_colour = {0.4, 0.4, 0.4};
          g.dash = {0.1, 0.1};
          g.line_width = 0.012;
        }
        // Each piece carries its values at both ends; the curve runs through them.
        std::vector<double> pts;
        for (int i = 0; i < n; ++i) {
          const auto k = static_cast<std::size_t>(i);
          pts.insert(pts.end(), {X(pieces[k].first), Y(c->values[2 * k]), X(pieces[k].second),
                                 Y(c->values[2 * k + 1])});
        }
        if (pts.size() >= 4) Cur().items.push_back(Line_Item(g, pts));
        GState t;
        t.text_height = 0.22;
        t.line_colour = g.line_colour;
        for (auto cap : c->captions) {
          Grafic_Text(t, x0 + width + 0.2, caption_y, 0.0, -1, cap, 1.0);
          caption_y += 0.32;
        }
      }
      y_ = std::max(top + height + 0.1, caption_y - 0.2) + 0.2;
      Used_To(y_);
    }
    y_ += kGraficAfter;
    if (y_ > kBodyBottomCm) New_Page();
  }
};

}  // namespace

std::string Text_Utf8(std::string_view bytes) {
  std::string out;
  for (const Piece& p : Parse_Runs(bytes)) {
    if (p.kind == Piece::Text) out += p.utf8;
    else if (p.kind == Piece::Tab) out += ' ';
  }
  return out;
}

Document Layout_Print_List(std::string_view bytes, std::string_view picture_folder) {
  Layout layout(bytes, picture_folder);
  return layout.Run();
}

// ---------------------------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------------------------

namespace {

void Path_Of(cairo_t* cr, const std::vector<double>& p, bool close) {
  cairo_new_path(cr);
  for (std::size_t i = 0; i + 1 < p.size(); i += 2) {
    if (i == 0) cairo_move_to(cr, p[0], p[1]);
    else cairo_line_to(cr, p[i], p[i + 1]);
  }
  if (close) cairo_close_path(cr);
}

// Fill patterns: 0 paper white (clears what lies below), 64 solid, 33..63 tints of the fill
// colour from light to dark, 1..32 hatches (four directions: /, \, horizontal, crossed; eight
// spacings from dense to wide).
void Fill_Pattern(cairo_t* cr, const Item& it) {
  if (it.points.size() < 6) return;
  const int p = it.pattern;
  Path_Of(cr, it.points, true);
  if (p == 0) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    return;
  }
  if (p >= 33) {
    const double a = p >= 64 ? 1.0 : 0.25 + 0.75 * (p - 33) / 30.0;
    cairo_set_source_rgba(cr, it.colour.r, it.colour.g, it.colour.b, a);
    cairo_fill(cr);
    return;
  }
  double x0, y0, x1, y1;
  cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
  cairo_save(cr);
  cairo_clip(cr);
  cairo_set_source_rgb(cr, it.colour.r, it.colour.g, it.colour.b);
  cairo_set_line_width(cr, 0.008);
  const int direction = (p - 1) % 4;
  const double step = 0.08 + 0.04 * ((p - 1) / 4);
  const double span = (x1 - x0) + (y1 - y0);
  auto hatch = [&](int dir) {
    cairo_new_path(cr);
    for (double s = -span; s <= span; s += step) {
      if (dir == 0) {  // rising
        cairo_move_to(cr, x0 + s, y1);
        cairo_line_to(cr, x0 + s + (y1 - y0), y0);
      } else if (dir == 1) {  // falling
        cairo_move_to(cr, x0 + s, y0);
        cairo_line_to(cr, x0 + s + (y1 - y0), y1);
      } else if (s >= 0 && y0 + s <= y1) {  // horizontal
        cairo_move_to(cr, x0, y0 + s);
        cairo_line_to(cr, x1, y0 + s);
      }
    }
    cairo_stroke(cr);
  };
  if (direction == 3) {
    hatch(0);
    hatch(1);
  } else {
    hatch(direction);
  }
  cairo_restore(cr);
}

void Draw_Item(cairo_t* cr, const Item& it) {
  switch (it.kind) {
    case ItemKind::Text: {
      if (it.text.empty() || it.points.size() < 2) return;
      cairo_save(cr);
      cairo_select_font_face(cr, it.mono ? "DejaVu Sans Mono" : "DejaVu Sans",
                             it.italic ? CAIRO_FONT_SLANT_OBLIQUE : CAIRO_FONT_SLANT_NORMAL,
                             it.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
      cairo_set_font_size(cr, it.size);
      cairo_set_source_rgb(cr, it.colour.r, it.colour.g, it.colour.b);
      cairo_move_to(cr, it.points[0], it.points[1]);
      if (it.angle != 0.0) cairo_rotate(cr, -it.angle * std::numbers::pi / 180.0);
      cairo_show_text(cr, it.text.c_str());
      cairo_new_path(cr);
      cairo_restore(cr);
      return;
    }
    case ItemKind::Line:
      if (it.points.size() < 4) return;
      Path_Of(cr, it.points, false);
      cairo_set_source_rgb(cr, it.colour.r, it.colour.g, it.colour.b);
      cairo_set_line_width(cr, std::max(it.width, 0.005));
      cairo_set_dash(cr, it.dash.empty() ? nullptr : it.dash.data(), static_cast<int>(it.dash.size()), 0.0);
      cairo_stroke(cr);
      cairo_set_dash(cr, nullptr, 0, 0.0);
      return;
    case ItemKind::Fill:
      Fill_Pattern(cr, it);
      return;
    case ItemKind::Shaded: {
      if (it.points.size() < 6) return;
      cairo_pattern_t* mesh = cairo_pattern_create_mesh();
      cairo_mesh_pattern_begin_patch(mesh);
      cairo_mesh_pattern_move_to(mesh, it.points[0], it.points[1]);
      cairo_mesh_pattern_line_to(mesh, it.points[2], it.points[3]);
      cairo_mesh_pattern_line_to(mesh, it.points[4], it.points[5]);
      for (unsigned i = 0; i < 3; ++i)
        cairo_mesh_pattern_set_corner_color_rgb(mesh, i, it.corner[i].r, it.corner[i].g, it.corner[i].b);
      cairo_mesh_pattern_end_patch(mesh);
      Path_Of(cr, it.points, true);
      cairo_set_source(cr, mesh);
      cairo_fill(cr);
      cairo_pattern_destroy(mesh);
      return;
    }
    case ItemKind::Image: {
      if (!it.image || it.points.size() < 2) return;
      const double pw = cairo_image_surface_get_width(it.image.get());
      const double ph = cairo_image_surface_get_height(it.image.get());
      if (pw <= 0 || ph <= 0) return;
      cairo_save(cr);
      cairo_translate(cr, it.points[0], it.points[1]);
      cairo_scale(cr, it.size / pw, it.height / ph);
      cairo_set_source_surface(cr, it.image.get(), 0, 0);
      cairo_paint(cr);
      cairo_restore(cr);
      return;
    }
  }
}

void Draw_Page(cairo_t* cr, const Document& d, int index) {
  const Page& page = d.pages[static_cast<std::size_t>(index)];
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Page header: position and title on the left, page number on the right, a rule below.
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 0.3);
  if (!page.header.empty()) {
    cairo_move_to(cr, kTextLeftCm, 1.3);
    cairo_show_text(cr, page.header.c_str());
  }
  char number[64];
  std::snprintf(number, sizeof number, "Seite %d von %d", index + 1, static_cast<int>(d.pages.size()));
  cairo_text_extents_t e;
  cairo_text_extents(cr, number, &e);
  cairo_move_to(cr, kTextLeftCm + kTextWidthCm - e.x_advance, 1.3);
  cairo_show_text(cr, number);
  cairo_new_path(cr);
  cairo_set_line_width(cr, 0.015);
  cairo_move_to(cr, kTextLeftCm, 1.5);
  cairo_line_to(cr, kTextLeftCm + kTextWidthCm, 1.5);
  cairo_stroke(cr);
  for (const Item& it : page.items) Draw_Item(cr, it);
}

void Set_Font_Options(cairo_t* cr) {
  cairo_font_options_t* o = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
  cairo_set_font_options(cr, o);
  cairo_font_options_destroy(o);
}

}  // namespace

int Render_PDF(const Document& document, const std::string& path, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return -1;
  };
  if (document.pages.empty()) return fail("Druckliste ohne Seiten");
  constexpr double kPoints = 72.0 / 2.54;
  cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), kPageWidthCm * kPoints, kPageHeightCm * kPoints);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return fail("PDF-Datei " + path + " kann nicht angelegt werden");
  }
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "oliview");
  if (!document.pages.front().header.empty())
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, document.pages.front().header.c_str());
  cairo_t* cr = cairo_create(surface);
  Set_Font_Options(cr);
  for (int i = 0; i < static_cast<int>(document.pages.size()); ++i) {
    cairo_save(cr);
    cairo_scale(cr, kPoints, kPoints);
    Draw_Page(cr, document, i);
    cairo_restore(cr);
    cairo_show_page(cr);
  }
  // Bookmarks: entries of kind 16 open a folder that takes the entries up to its kind 17.
  std::vector<int> folders;
  for (const Bookmark& b : document.bookmarks) {
    if (b.kind == 17) {
      if (!folders.empty()) folders.pop_back();
      continue;
    }
    if ((b.kind != 0 && b.kind != 16) || b.title.empty()) continue;
    char link[128];
    std::snprintf(link, sizeof link, "page=%d pos=[%.1f %.1f]", b.page + 1, 0.0, b.y * kPoints);
    const int parent = folders.empty() ? CAIRO_PDF_OUTLINE_ROOT : folders.back();
    const int id = cairo_pdf_surface_add_outline(surface, parent, b.title.c_str(), link,
                                                 static_cast<cairo_pdf_outline_flags_t>(0));
    if (b.kind == 16 && folders.size() < 64) folders.push_back(id);
  }
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS)
    return fail("PDF-Datei " + path + " nicht geschrieben: " + cairo_status_to_string(status));
  return 0;
}

cairo_surface_t* Render_Page_Image(const Document& document, int page, double dpi) {
  if (page < 0 || page >= static_cast<int>(document.pages.size()) || !(dpi >= 10 && dpi <= 1200)) return nullptr;
  const double k = dpi / 2.54;
  const int w = static_cast<int>(std::lround(kPageWidthCm * k));
  const int h = static_cast<int>(std::lround(kPageHeightCm * k));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t* cr = cairo_create(surface);
  Set_Font_Options(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_scale(cr, k, k);
  Draw_Page(cr, document, page);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  return surface;
}

int Render_PNG_Page(const Document& document, int page, double dpi, const std::string& path,
                    std::string* error) {
  cairo_surface_t* s = Render_Page_Image(document, page, dpi);
  if (!s) {
    if (error) *error = "Seite " + std::to_string(page + 1) + " gibt es nicht";
    return -1;
  }
  const cairo_status_t st = cairo_surface_write_to_png(s, path.c_str());
  cairo_surface_destroy(s);
  if (st != CAIRO_STATUS_SUCCESS) {
    if (error) *error = "PNG-Datei " + path + " nicht geschrieben: " + cairo_status_to_string(st);
    return -1;
  }
  return 0;
}

}  // namespace olirender
