// Print-list renderer, text bytes: tokens, numbers and inline marks.
#include "platform/vemowin/olirender_text.h"

#include "platform/textbytes.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace olirender {

namespace {

constexpr unsigned char kMark = textbytes::kMarkByte;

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

// The braced mark "{...}" of a text line: a colour ("C1 r g b", anything else is black) or a
// cell graphic of a table row (mark byte, then L or R and its numbers).
void Braced_Mark(std::string_view body, Span* span, std::vector<Piece>* out) {
    if (!body.empty() && body[0] == 'C') {
        std::vector<double> v;
        Numbers(body.substr(1), &v);
        if (v.size() >= 4 && v[0] == 1) {
            span->colour = {Clamp(v[1], 0, 255) / 255.0, Clamp(v[2], 0, 255) / 255.0, Clamp(v[3], 0, 255) / 255.0};
        } else {
            span->colour = Rgb{};
        }
    } else if (body.size() >= 2 && static_cast<unsigned char>(body[0]) == kMark && (body[1] == 'L' || body[1] == 'R')) {
        Piece p;
        p.kind = body[1] == 'L' ? Piece::CellLine : Piece::CellBar;
        Numbers(body.substr(2), &p.values);
        if (p.values.size() >= 5) out->push_back(p);
    }
}

}  // namespace

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

bool Blank(std::string_view s) { return Trim(s).empty(); }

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

std::string_view First_Token(std::string_view s) {
    const std::vector<std::string_view> tokens = Tokens(s);
    return tokens.empty() ? std::string_view() : tokens.front();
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

int Int_Of(double v) { return Clamp_Int(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()); }

unsigned long long Flags_Of(double v) {
    if (!(v >= 0.0)) return 0;
    if (v >= 18446744073709551616.0) return std::numeric_limits<unsigned long long>::max();
    return static_cast<unsigned long long>(v);
}

double Clamp(double v, double lo, double hi) {
    if (!(v >= lo)) return lo;
    return v > hi ? hi : v;
}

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
            case '/':
                // A period raised alone is the reports' multiplication dot: drawn as the middle
                // dot on the line, the text read back from the page says "0.9·A" instead of
                // "0.9.A", which reads as a number.
                if (i + 3 < bytes.size() && bytes[i + 1] == '.' && static_cast<unsigned char>(bytes[i + 2]) == kMark &&
                    bytes[i + 3] == 'r') {
                    text_piece().utf8 += "\u00B7";
                    ++i;
                    break;
                }
                span.script = 1;
                break;
            case 'r': {
                const Rgb keep = span.colour;
                span = Span{};
                span.colour = keep;
                break;
            }
            case 'H':
            case 'b':
            case 'B':
            case 's': span.bold = true; break;
            case '_':
            case 'u': span.underline = true; break;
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
                Braced_Mark(body, &span, &out);
                break;
            }
            default: break;  // 0x40 before heading numbers and marks without a look of their own
        }
    }
    return out;
}

}  // namespace olirender
