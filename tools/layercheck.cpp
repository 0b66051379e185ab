// The layer check of the source tree (see layercheck.h).
#include "tools/layercheck.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

struct Layer {
    int rank = 0;
    std::vector<std::string> only;  // empty: no restriction
};

struct Layer_Table {
    std::map<std::string, Layer> folders;
    std::vector<std::string> unchecked;
};

// "a/b" lies in "a" and in "a/b", not in "a/bc".
bool Lies_In(const std::string& path, const std::string& folder) {
    return path == folder ||
           (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/');
}

Layer_Table Read_Table(const fs::path& table, std::vector<std::string>& faults) {
    Layer_Table t;
    std::ifstream in(table);
    if (!in) {
        faults.push_back(table.string() + ": the layer table cannot be read");
        return t;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string first;
        if (!(words >> first)) continue;
        const std::string where = table.filename().string() + ":" + std::to_string(number) + ": ";
        if (first == "unchecked") {
            for (std::string f; words >> f;) t.unchecked.push_back(f);
            continue;
        }
        Layer layer;
        std::string folder, keyword;
        try {
            std::size_t used = 0;
            layer.rank = std::stoi(first, &used);
            if (used != first.size()) throw std::invalid_argument(first);
        } catch (const std::exception&) {
            faults.push_back(where + "a rank must be a whole number, not \"" + first + "\"");
            continue;
        }
        if (!(words >> folder)) {
            faults.push_back(where + "the rank has no folder");
            continue;
        }
        if (words >> keyword) {
            if (keyword != "only") {
                faults.push_back(where + "expected \"only\", found \"" + keyword + "\"");
                continue;
            }
            for (std::string f; words >> f;) layer.only.push_back(f);
            if (layer.only.empty()) faults.push_back(where + "\"only\" names no folder");
        }
        if (!t.folders.emplace(folder, layer).second) faults.push_back(where + "folder " + folder + " is listed twice");
    }
    return t;
}

// The listed folder a path (relative to the root, '/'-separated) belongs to: the longest one.
std::optional<std::string> Folder_Of(const Layer_Table& t, const std::string& path) {
    std::optional<std::string> best;
    for (const auto& [folder, layer] : t.folders)
        if (Lies_In(path, folder) && (!best || folder.size() > best->size())) best = folder;
    return best;
}

bool Is_Source(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".cpp" || ext == ".h" || ext == ".hpp" || ext == ".cc";
}

// Checks the includes of one file; the folders it includes (other than its own) go into `used`.
void Check_File(const fs::path& root, const Layer_Table& t, const std::string& rel, const std::string& folder,
                std::set<std::string>& used_folders, std::vector<std::string>& faults) {
    static const std::regex kInclude(R"(^\s*#\s*include\s*"([^"]+)\")");
    const Layer& own = t.folders.at(folder);
    std::ifstream in(root / rel);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::smatch m;
        if (!std::regex_search(line, m, kInclude)) continue;
        const std::string inc = m[1].str();
        const std::string where = rel + ":" + std::to_string(number) + ": ";
        const fs::path beside = (root / rel).parent_path() / inc;
        if (!fs::exists(root / inc)) {
            if (!fs::exists(beside)) faults.push_back(where + "includes " + inc + ", which does not exist");
            continue;  // a file beside the including one: its own folder
        }
        const std::string target_path = fs::path(inc).lexically_normal().parent_path().generic_string();
        const std::optional<std::string> target = Folder_Of(t, target_path);
        if (!target) {
            faults.push_back(where + "includes " + inc + ", which lies in no layer");
            continue;
        }
        if (*target == folder) continue;
        used_folders.insert(*target);
        const Layer& used = t.folders.at(*target);
        if (used.rank >= own.rank) {
            faults.push_back(where + "includes " + inc + ": " + *target + " (rank " + std::to_string(used.rank) +
                             ") is not below " + folder + " (rank " + std::to_string(own.rank) + ")");
            continue;
        }
        if (!own.only.empty() &&
            std::none_of(own.only.begin(), own.only.end(), [&](const std::string& f) { return Lies_In(*target, f); }))
            faults.push_back(where + "includes " + inc + ": " + folder + " may use only its listed folders, not " +
                             *target);
    }
}

// Whether `folder` may use `target` at all: a lower rank and, with a restriction, a listed folder.
bool May_Use(const Layer_Table& t, const std::string& folder, const std::string& target) {
    const Layer& own = t.folders.at(folder);
    if (t.folders.at(target).rank >= own.rank) return false;
    return own.only.empty() ||
           std::any_of(own.only.begin(), own.only.end(), [&](const std::string& f) { return Lies_In(target, f); });
}

// The library of a folder as its CMakeLists.txt declares it: kb_folder_library(NAME DEPS a b ...).
struct Folder_Library {
    std::string folder;
    std::string name;
    std::vector<std::string> deps;
};

std::vector<Folder_Library> Read_Folder_Libraries(const fs::path& root, const Layer_Table& t) {
    std::vector<Folder_Library> libraries;
    for (const auto& [folder, layer] : t.folders) {
        std::ifstream in(root / folder / "CMakeLists.txt");
        if (!in) continue;
        std::ostringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        const auto open = s.find("kb_folder_library(");
        if (open == std::string::npos) continue;
        const auto close = s.find(')', open);
        std::istringstream words(
            s.substr(open + 18, close == std::string::npos ? std::string::npos : close - open - 18));
        Folder_Library library{folder, {}, {}};
        words >> library.name;
        bool in_deps = false;
        for (std::string w; words >> w;) {
            if (w == "DEPS") in_deps = true;
            else if (w == "PROGRAM" || w == "STAGE" || w == "LINK") in_deps = false;
            else if (in_deps) library.deps.push_back(w);
        }
        libraries.push_back(std::move(library));
    }
    return libraries;
}

// DEPS of every folder library against what its files include: each named library must be one
// the folder may use and does include; each included folder that has a library must be named.
void Check_Dependencies(const fs::path& root, const Layer_Table& t,
                        const std::map<std::string, std::set<std::string>>& uses, std::vector<std::string>& faults) {
    const std::vector<Folder_Library> libraries = Read_Folder_Libraries(root, t);
    std::map<std::string, std::string> folder_of_library, library_of_folder;
    for (const Folder_Library& l : libraries) {
        folder_of_library[l.name] = l.folder;
        library_of_folder[l.folder] = l.name;
    }
    static const std::set<std::string> kNone;
    for (const Folder_Library& l : libraries) {
        const std::string where = l.folder + "/CMakeLists.txt: ";
        const auto found = uses.find(l.folder);
        const std::set<std::string>& used = found != uses.end() ? found->second : kNone;
        for (const std::string& dep : l.deps) {
            const auto g = folder_of_library.find(dep);
            if (g == folder_of_library.end()) {
                faults.push_back(where + "DEPS names " + dep + ", which is no folder library");
            } else if (!May_Use(t, l.folder, g->second)) {
                faults.push_back(where + "DEPS names " + dep + ", but " + l.folder + " may not use " + g->second);
            } else if (!used.contains(g->second)) {
                faults.push_back(where + "DEPS names " + dep + ", but no file of " + l.folder + " includes " +
                                 g->second);
            }
        }
        for (const std::string& target : used) {
            const auto lib = library_of_folder.find(target);
            if (lib == library_of_folder.end()) continue;  // header-only folder
            if (!May_Use(t, l.folder, target)) continue;   // told at the include already
            if (std::find(l.deps.begin(), l.deps.end(), lib->second) == l.deps.end())
                faults.push_back(where + l.folder + " includes " + target + ", but DEPS does not name " + lib->second);
        }
    }
}

}  // namespace

std::vector<std::string> Check_Layer_Includes(const fs::path& root, const fs::path& table) {
    std::vector<std::string> faults;
    const Layer_Table t = Read_Table(table, faults);
    if (t.folders.empty()) {
        faults.push_back(table.string() + ": the layer table lists no folder");
        return faults;
    }
    std::vector<std::string> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const fs::path& p = it->path();
        const std::string rel = p.lexically_relative(root).generic_string();
        if (it->is_directory()) {
            const bool skip = p.filename().string().starts_with('.') || fs::exists(p / "CMakeCache.txt") ||
                              std::any_of(t.unchecked.begin(), t.unchecked.end(),
                                          [&](const std::string& f) { return Lies_In(rel, f); });
            if (skip) it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file() && Is_Source(p)) files.push_back(rel);
    }
    if (ec) faults.push_back(root.string() + ": " + ec.message());
    std::sort(files.begin(), files.end());  // messages in a fixed order
    std::vector<std::string> missing;
    std::map<std::string, std::set<std::string>> uses;  // folder -> folders its files include
    for (const std::string& rel : files) {
        const std::string dir = fs::path(rel).parent_path().generic_string();
        const std::optional<std::string> folder = Folder_Of(t, dir);
        if (!folder) {
            const std::string d = dir.empty() ? "." : dir;
            if (std::find(missing.begin(), missing.end(), d) == missing.end()) {
                missing.push_back(d);
                faults.push_back(rel + ": its folder " + d + " is not in the layer table");
            }
            continue;
        }
        Check_File(root, t, rel, *folder, uses[*folder], faults);
    }
    Check_Dependencies(root, t, uses, faults);
    return faults;
}
