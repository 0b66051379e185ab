// The module-cycle check of a source folder (see includecycles.h).
#include "tools/includecycles.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>

namespace fs = std::filesystem;

namespace {

// The quoted includes of a file, in their order.
std::vector<std::string> Quoted_Includes(const fs::path& file) {
    static const std::regex include_line(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<std::string> names;
    std::ifstream in(file);
    std::smatch m;
    for (std::string line; std::getline(in, line);)
        if (std::regex_search(line, m, include_line)) names.push_back(m[1]);
    return names;
}

std::string Without_Extension(const std::string& path) {
    const auto dot = path.rfind('.');
    return dot == std::string::npos ? path : path.substr(0, dot);
}

}  // namespace

std::vector<std::string> Find_Module_Cycles(const fs::path& root, const std::string& folder) {
    std::vector<std::string> files;  // relative to root, generic form
    std::error_code error;
    for (fs::recursive_directory_iterator it(root / folder, error), end; !error && it != end; it.increment(error)) {
        const std::string ext = it->path().extension().string();
        if (it->is_regular_file() && (ext == ".h" || ext == ".cpp"))
            files.push_back(it->path().lexically_relative(root).generic_string());
    }
    std::sort(files.begin(), files.end());
    const std::set<std::string> known(files.begin(), files.end());

    std::map<std::string, std::string> module_of;
    for (const auto& f : files) module_of[f] = Without_Extension(f);

    std::map<std::string, std::set<std::string>> depends;
    for (const auto& f : files) {
        const std::string here = fs::path(f).parent_path().generic_string();
        const auto includes = Quoted_Includes(root / f);
        for (std::size_t i = 0; i < includes.size(); ++i) {
            std::string target = includes[i];
            if (!known.count(target)) target = (fs::path(here) / includes[i]).lexically_normal().generic_string();
            if (!known.count(target)) continue;  // outside the folder
            depends[f].insert(target);
            // A source file implements the header of its name, and the one it includes first when
            // that has no source of its own name; it then belongs to that header's module.
            if (i == 0 && f.ends_with(".cpp") && target.ends_with(".h") &&
                !known.count(Without_Extension(target) + ".cpp") && Without_Extension(target) != Without_Extension(f)) {
                depends[target].insert(f);
                module_of[f] = module_of[target];
            }
        }
        if (f.ends_with(".h") && known.count(Without_Extension(f) + ".cpp"))
            depends[f].insert(Without_Extension(f) + ".cpp");
    }

    // Strongly connected components (Tarjan).
    std::map<std::string, int> index, low;
    std::vector<std::string> stack;
    std::set<std::string> on_stack;
    std::vector<std::vector<std::string>> components;
    int counter = 0;
    std::function<void(const std::string&)> visit = [&](const std::string& v) {
        index[v] = low[v] = counter++;
        stack.push_back(v);
        on_stack.insert(v);
        for (const auto& w : depends[v]) {
            if (!index.count(w)) {
                visit(w);
                low[v] = std::min(low[v], low[w]);
            } else if (on_stack.count(w)) {
                low[v] = std::min(low[v], index[w]);
            }
        }
        if (low[v] != index[v]) return;
        std::vector<std::string> component;
        std::string w;
        do {
            w = stack.back();
            stack.pop_back();
            on_stack.erase(w);
            component.push_back(w);
        } while (w != v);
        components.push_back(component);
    };
    for (const auto& f : files)
        if (!index.count(f)) visit(f);

    std::vector<std::string> faults;
    for (auto& component : components) {
        std::set<std::string> modules;
        for (const auto& f : component) modules.insert(module_of[f]);
        if (modules.size() < 2) continue;
        std::sort(component.begin(), component.end());
        std::string text = "cycle between modules:";
        for (const auto& m : modules) text += (m == *modules.begin() ? " " : ", ") + m;
        text += " (files:";
        for (const auto& f : component) text += " " + f;
        faults.push_back(text + ")");
    }
    std::sort(faults.begin(), faults.end());
    return faults;
}
