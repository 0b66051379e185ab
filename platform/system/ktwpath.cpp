// Windows-form paths to the Linux installation, case-insensitive file look-up, wildcards.
#include "platform/system/ktwpath.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Lower-case partner of a byte: ASCII letters and the letters of code page 850 that have a
// capital there (the umlauts and the common accented letters).
unsigned char Fold_Byte(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c - 'A' + 'a');
    switch (c) {
        case 0x8E: return 0x84;  // Ä
        case 0x99: return 0x94;  // Ö
        case 0x9A: return 0x81;  // Ü
        case 0x90: return 0x82;  // É
        case 0x8F: return 0x86;  // Å
        case 0x92: return 0x91;  // Æ
        case 0x80: return 0x87;  // Ç
        case 0xA5: return 0xA4;  // Ñ
        default: return c;
    }
}

// An environment word of the process: the words read here are never empty, so this is what
// KTWGetEnv of the desktop services gives, read without them (they map their paths through here).
const char* Environment_Word(const std::string& word) { return std::getenv(word.c_str()); }

bool Exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

bool Is_Installation_Word(std::string_view word) {
    static constexpr std::array<std::string_view, 4> kWords = {"EXEC", "DATA", "DRAM", "TEMP"};
    for (std::string_view w : kWords)
        if (KTW_Names_Equal_Nocase(word, w)) return true;
    return false;
}

bool Is_Word_Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

std::string Expand_Words(std::string_view path) {
    std::string out;
    out.reserve(path.size());
    size_t i = 0;
    while (i < path.size()) {
        if (path[i] == '%') {
            size_t j = path.find('%', i + 1);
            if (j != std::string_view::npos && j > i + 1) {
                std::string word(path.substr(i + 1, j - i - 1));
                if (std::all_of(word.begin(), word.end(), Is_Word_Char)) {
                    if (const char* value = Environment_Word(word)) {
                        out += value;
                        i = j + 1;
                        continue;
                    }
                }
            }
        }
        out += path[i++];
    }
    return out;
}

void Collapse_Separators(std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        if (c == '/' && !out.empty() && out.back() == '/') continue;
        out += c;
    }
    s.swap(out);
}

bool Match_From(std::string_view p, std::string_view n) {
    // Iterative wildcard match with back-tracking to the last '*'.
    size_t pi = 0, ni = 0, star = std::string_view::npos, mark = 0;
    while (ni < n.size()) {
        if (pi < p.size() && p[pi] == '*') {
            star = pi++;
            mark = ni;
        } else if (pi < p.size() && (p[pi] == '?' || Fold_Byte(static_cast<unsigned char>(p[pi])) ==
                                                         Fold_Byte(static_cast<unsigned char>(n[ni])))) {
            ++pi;
            ++ni;
        } else if (star != std::string_view::npos) {
            pi = star + 1;
            ni = ++mark;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == '*') ++pi;
    return pi == p.size();
}

// Entries of a folder that equal name case-insensitively, lowest in byte order first.
std::string Find_In_Folder(const std::string& folder, std::string_view name) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return {};
    std::string best;
    bool found = false;
    while (const dirent* entry = ::readdir(dir)) {
        std::string_view entry_name(entry->d_name);
        if (KTW_Names_Equal_Nocase(entry_name, name) && (!found || entry_name < best)) {
            best = entry_name;
            found = true;
        }
    }
    ::closedir(dir);
    return found ? best : std::string();
}

}  // namespace

bool KTW_Names_Equal_Nocase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Fold_Byte(static_cast<unsigned char>(a[i])) != Fold_Byte(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

bool KTW_Wildcard_Match(std::string_view pattern, std::string_view name) {
    if (pattern == "*.*" || pattern == "*") return true;
    if (Match_From(pattern, name)) return true;
    // As on Windows, "NAME.*" also finds "NAME" without any suffix.
    if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" && name.find('.') == std::string_view::npos)
        return Match_From(pattern.substr(0, pattern.size() - 2), name);
    return false;
}

std::string KTW_Map_Path(std::string_view path) {
    std::string s = Expand_Words(path);
    std::replace(s.begin(), s.end(), '\\', '/');
    if (s.size() >= 2 && s[1] == ':' && ((s[0] >= 'A' && s[0] <= 'Z') || (s[0] >= 'a' && s[0] <= 'z'))) {
        s.erase(0, 2);
        if (s.empty()) s.assign(1, '/');
    }
    Collapse_Separators(s);
    if (!s.empty() && s[0] != '/') {
        size_t slash = s.find('/');
        std::string first = s.substr(0, slash);
        if (Is_Installation_Word(first)) {
            std::string upper = first;
            for (char& c : upper)
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            if (const char* value = Environment_Word(upper)) {
                std::string expanded = value;
                if (slash != std::string::npos) expanded.append(1, '/').append(s, slash + 1);
                s = std::move(expanded);
                Collapse_Separators(s);
            }
        }
    }
    size_t last = s.rfind('/');
    size_t base = last == std::string::npos ? 0 : last + 1;
    if (s.size() - base > 4 && KTW_Names_Equal_Nocase(std::string_view(s).substr(s.size() - 4), ".exe"))
        s.erase(s.size() - 4);
    return s;
}

std::string KTW_Resolve_Path(std::string_view path) {
    std::string mapped = KTW_Map_Path(path);
    if (mapped.empty() || Exists(mapped)) return mapped;
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= mapped.size()) {
        size_t slash = mapped.find('/', start);
        if (slash == std::string::npos) slash = mapped.size();
        parts.push_back(mapped.substr(start, slash - start));
        start = slash + 1;
    }
    const bool absolute = mapped[0] == '/';
    std::string result = absolute ? "/" : "";
    bool still_found = true;
    for (size_t k = absolute ? 1 : 0; k < parts.size(); ++k) {
        const std::string& part = parts[k];
        const bool last = k + 1 == parts.size();
        if (part.empty()) {  // the trailing separator
            continue;
        }
        std::string candidate = result + part;
        if (still_found && part != "." && part != ".." && !Exists(candidate)) {
            std::string real = Find_In_Folder(result.empty() ? std::string(".") : result, part);
            if (!real.empty()) {
                candidate = result + real;
            } else {
                still_found = false;
            }
        }
        result = candidate;
        if (!last) result += '/';
    }
    if (mapped.back() == '/' && (result.empty() || result.back() != '/')) result += '/';
    return result;
}

bool KTW_Find_File_Nocase(std::string_view path, std::string* found) {
    std::string resolved = KTW_Resolve_Path(path);
    if (resolved.empty() || !Exists(resolved)) return false;
    if (found) *found = resolved;
    return true;
}
