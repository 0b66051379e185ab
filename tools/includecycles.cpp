// The include-cycle check of one folder tree (see includecycles.h).
#include "tools/includecycles.h"

#include <algorithm>
#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

bool Is_Source(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".cpp" || ext == ".h" || ext == ".hpp" || ext == ".cc";
}

// "a/b.cpp" -> "a/b".
std::string Stem_Path(const std::string& rel) {
    const fs::path p(rel);
    return (p.parent_path() / p.stem()).generic_string();
}

// Where an include was found first: the one that shows the edge in the message.
struct Witness {
    std::string file;
    int line = 0;
    std::string include;
};

// The source files of the folder, relative to the root, in a fixed order.
std::vector<std::string> Source_Files(const fs::path& root, const std::string& folder,
                                      std::vector<std::string>& faults) {
    std::vector<std::string> files;
    std::error_code ec;
    const fs::path top = root / folder;
    if (!fs::is_directory(top, ec)) {
        faults.push_back(folder + ": no such folder");
        return files;
    }
    for (auto it = fs::recursive_directory_iterator(top, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const fs::path& p = it->path();
        if (it->is_directory()) {
            if (p.filename().string().starts_with('.') || fs::exists(p / "CMakeCache.txt"))
                it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file() && Is_Source(p)) files.push_back(p.lexically_relative(root).generic_string());
    }
    if (ec) faults.push_back(folder + ": " + ec.message());
    std::sort(files.begin(), files.end());
    return files;
}

// One line of the module table with files inside the folder.
struct Table_Line {
    std::string where;  // "modules.txt:12: "
    std::vector<std::string> members;
};

// The module table: stem -> name of its module (the first stem of its line), for the stems of
// the folder; a stem the table names inside the folder without a file there is a fault, so that
// a module that lost a file does not keep the exemption of its others.
std::map<std::string, std::string> Read_Modules(const fs::path& table, const std::string& folder,
                                                const std::set<std::string>& stems, std::vector<Table_Line>& lines,
                                                std::vector<std::string>& faults) {
    std::map<std::string, std::string> module_of;
    if (table.empty()) return module_of;
    std::ifstream in(table);
    if (!in) {
        faults.push_back(table.string() + ": the module table cannot be read");
        return module_of;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> members;
        for (std::string stem; words >> stem;) members.push_back(stem);
        const std::string where = table.filename().string() + ":" + std::to_string(number) + ": ";
        Table_Line inside_line{where, {}};
        for (const std::string& stem : members) {
            const bool inside = stem.size() > folder.size() && stem.compare(0, folder.size(), folder) == 0 &&
                                stem[folder.size()] == '/';
            if (!inside) continue;  // another folder's check reads it
            if (!stems.contains(stem)) faults.push_back(where + stem + " names no file of " + folder);
            else if (!module_of.emplace(stem, members.front()).second)
                faults.push_back(where + stem + " is in two modules");
            else inside_line.members.push_back(stem);
        }
        if (inside_line.members.size() > 1) lines.push_back(std::move(inside_line));
    }
    return module_of;
}

// The members of `members` that `from` reaches through includes between members alone.
std::set<std::string> Reached_Within(const std::string& from, const std::set<std::string>& members,
                                     const std::map<std::string, std::set<std::string>>& edges) {
    std::set<std::string> seen{from};
    std::vector<std::string> todo{from};
    while (!todo.empty()) {
        const std::string at = todo.back();
        todo.pop_back();
        if (const auto out = edges.find(at); out != edges.end())
            for (const std::string& next : out->second)
                if (members.contains(next) && seen.insert(next).second) todo.push_back(next);
    }
    return seen;
}

// A table line is needed while its files include each other (a cycle the table accepts), or when
// it names a header and the source files that define it under other names (no file of the line
// has both a header and a source of its name). Otherwise the line is a fault: an accepted cycle
// that is gone must leave the table, so that the table says which cycles are left.
void Check_Table_Line(const Table_Line& line, const std::set<std::string>& headers,
                      const std::set<std::string>& sources,
                      const std::map<std::string, std::set<std::string>>& stem_edges,
                      std::vector<std::string>& faults) {
    const bool split_names = std::none_of(line.members.begin(), line.members.end(), [&](const std::string& stem) {
        return headers.contains(stem) && sources.contains(stem);
    });
    if (split_names) return;
    const std::set<std::string> members(line.members.begin(), line.members.end());
    const std::string& first = line.members.front();
    const std::set<std::string> forward = Reached_Within(first, members, stem_edges);
    for (const std::string& stem : line.members) {
        const bool both_ways = forward.contains(stem) && Reached_Within(stem, members, stem_edges).contains(first);
        if (!both_ways) {
            faults.push_back(line.where + first + " and " + stem +
                             " no longer include each other: the cycle the line accepts is gone");
            return;
        }
    }
}

// The shortest cycle from `start` back to it inside the group `members`.
std::vector<std::string> Shortest_Cycle(const std::string& start, const std::set<std::string>& members,
                                        const std::map<std::string, std::map<std::string, Witness>>& edges) {
    std::map<std::string, std::string> previous;
    std::deque<std::string> queue{start};
    std::set<std::string> seen{start};
    while (!queue.empty()) {
        const std::string at = queue.front();
        queue.pop_front();
        const auto out = edges.find(at);
        if (out == edges.end()) continue;
        for (const auto& [next, witness] : out->second) {
            if (!members.contains(next)) continue;
            if (next == start) {
                std::vector<std::string> path{start};
                for (std::string p = at; p != start; p = previous.at(p)) path.insert(path.begin() + 1, p);
                path.push_back(start);
                return path;
            }
            if (seen.insert(next).second) {
                previous[next] = at;
                queue.push_back(next);
            }
        }
    }
    return {};
}

}  // namespace

std::vector<std::string> Find_Include_Cycles(const fs::path& root, const std::string& folder, const fs::path& modules) {
    static const std::regex kInclude(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<std::string> faults;
    const std::vector<std::string> files = Source_Files(root, folder, faults);
    std::set<std::string> stems;
    std::set<std::string> headers, sources;
    for (const std::string& f : files) {
        stems.insert(Stem_Path(f));
        const std::string ext = fs::path(f).extension().string();
        (ext == ".h" || ext == ".hpp" ? headers : sources).insert(Stem_Path(f));
    }
    std::vector<Table_Line> lines;
    const std::map<std::string, std::string> module_of = Read_Modules(modules, folder, stems, lines, faults);
    const auto Module = [&](const std::string& stem) {
        const auto m = module_of.find(stem);
        return m != module_of.end() ? m->second : stem;
    };

    // module -> module it includes -> the first include that says so
    std::map<std::string, std::map<std::string, Witness>> edges;
    std::map<std::string, std::set<std::string>> stem_edges;  // the same, file name by file name
    std::set<std::string> nodes;
    for (const std::string& rel : files) {
        const std::string from = Module(Stem_Path(rel));
        nodes.insert(from);
        std::ifstream in(root / rel);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch m;
            if (!std::regex_search(line, m, kInclude)) continue;
            const std::string inc = m[1].str();
            std::string target;
            if (fs::exists(root / inc)) target = fs::path(inc).lexically_normal().generic_string();
            else if (const fs::path beside = fs::path(rel).parent_path() / inc; fs::exists(root / beside))
                target = beside.lexically_normal().generic_string();
            else continue;  // outside the tree read: not followed
            const std::string stem = Stem_Path(target);
            if (!stems.contains(stem)) continue;  // outside the folder
            if (stem != Stem_Path(rel)) stem_edges[Stem_Path(rel)].insert(stem);
            const std::string to = Module(stem);
            if (to == from) continue;
            edges[from].try_emplace(to, Witness{rel, number, inc});
        }
    }

    // Groups of modules that reach each other (Tarjan), in a fixed order.
    std::map<std::string, int> index, low;
    std::vector<std::string> stack;
    std::set<std::string> on_stack;
    std::vector<std::set<std::string>> groups;
    int counter = 0;
    std::function<void(const std::string&)> Visit = [&](const std::string& v) {
        index[v] = low[v] = counter++;
        stack.push_back(v);
        on_stack.insert(v);
        if (const auto out = edges.find(v); out != edges.end())
            for (const auto& [w, witness] : out->second) {
                if (!index.contains(w)) {
                    Visit(w);
                    low[v] = std::min(low[v], low[w]);
                } else if (on_stack.contains(w)) {
                    low[v] = std::min(low[v], index[w]);
                }
            }
        if (low[v] != index[v]) return;
        std::set<std::string> group;
        for (;;) {
            const std::string w = stack.back();
            stack.pop_back();
            on_stack.erase(w);
            group.insert(w);
            if (w == v) break;
        }
        if (group.size() > 1) groups.push_back(std::move(group));
    };
    for (const std::string& n : nodes)
        if (!index.contains(n)) Visit(n);
    std::sort(groups.begin(), groups.end());
    for (const Table_Line& line : lines) Check_Table_Line(line, headers, sources, stem_edges, faults);

    for (const std::set<std::string>& group : groups) {
        const std::vector<std::string> cycle = Shortest_Cycle(*group.begin(), group, edges);
        std::string text = "include cycle: ";
        std::string because;
        for (std::size_t k = 0; k < cycle.size(); ++k) {
            if (k > 0) text += " -> ";
            text += cycle[k];
            if (k + 1 < cycle.size()) {
                const Witness& w = edges.at(cycle[k]).at(cycle[k + 1]);
                if (!because.empty()) because += "; ";
                because += w.file + ":" + std::to_string(w.line) + " includes " + w.include;
            }
        }
        text += " (" + because + ")";
        if (group.size() + 1 > cycle.size())
            text += ", one of " + std::to_string(group.size()) + " modules that reach each other";
        faults.push_back(text);
    }
    return faults;
}
