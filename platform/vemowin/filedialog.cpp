// The file dialog on the screen, with a real directory listing.
#include "platform/vemowin/filedialog.h"

#include "platform/textbytes.h"
#include "platform/vemowin/graphics.h"
#include "platform/system/ktwpath.h"
#include "platform/vemowin/ktwsheet.h"
#include "platform/system/messages.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr size_t kMaxEntries = 2000;
constexpr int kNameSize = 261;

bool Matches_Nocase(const char* pattern, const char* name) {
    // '*' any run, '?' one character; iterative with one back-tracking point.
    const char* star = nullptr;
    const char* resume = nullptr;
    auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    while (*name) {
        if (*pattern == '*') {
            star = pattern++;
            resume = name;
        } else if (*pattern == '?' || (*pattern && fold(*pattern) == fold(*name))) {
            ++pattern;
            ++name;
        } else if (star) {
            pattern = star + 1;
            name = ++resume;
        } else {
            return false;
        }
    }
    while (*pattern == '*') ++pattern;
    return *pattern == '\0';
}

std::vector<std::string> Patterns_Of(const std::string& filter) {
    std::vector<std::string> patterns;
    size_t start = 0;
    while (start <= filter.size()) {
        size_t end = filter.find_first_of("|;", start);
        if (end == std::string::npos) end = filter.size();
        std::string p = filter.substr(start, end - start);
        const size_t a = p.find_first_not_of(' ');
        p = a == std::string::npos ? std::string() : p.substr(a, p.find_last_not_of(' ') - a + 1);
        if (p.find_first_of("*?") != std::string::npos) patterns.push_back(p == "*.*" ? "*" : p);
        start = end + 1;
    }
    return patterns;
}

struct Entry {
    std::string name;
    bool folder;
};

std::vector<Entry> List_Folder(const std::filesystem::path& folder, const std::vector<std::string>& patterns) {
    std::vector<Entry> folders, files;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (folders.size() + files.size() >= kMaxEntries) break;
        const std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.') continue;
        std::error_code e2;
        if (it->is_directory(e2)) {
            folders.push_back({name, true});
        } else if (it->is_regular_file(e2)) {
            bool ok = patterns.empty();
            for (const std::string& p : patterns) ok = ok || Matches_Nocase(p.c_str(), name.c_str());
            if (ok) files.push_back({name, false});
        }
    }
    auto by_name = [](const Entry& a, const Entry& b) { return a.name < b.name; };
    std::sort(folders.begin(), folders.end(), by_name);
    std::sort(files.begin(), files.end(), by_name);
    std::vector<Entry> all;
    if (folder.has_parent_path() && folder != folder.root_path()) all.push_back({"..", true});
    all.insert(all.end(), folders.begin(), folders.end());
    all.insert(all.end(), files.begin(), files.end());
    return all;
}

}  // namespace

int KTW_Run_File_Dialog(const std::string& title, const std::string& start_folder, const std::string& filter, int flags,
                        std::string* chosen) {
    std::error_code ec;
    std::filesystem::path folder = start_folder.empty() ? std::filesystem::current_path(ec)
                                                        : std::filesystem::path(KTW_Resolve_Path(start_folder));
    if (!std::filesystem::is_directory(folder, ec)) folder = std::filesystem::current_path(ec);
    folder = std::filesystem::absolute(folder, ec).lexically_normal();
    if (folder.has_filename() == false && folder != folder.root_path()) folder = folder.parent_path();
    const std::vector<std::string> patterns = Patterns_Of(filter);
    const int w = std::min(NPIXEL_X - 20, 520), h = std::min(NPIXEL_Y - 20, 420);
    int x0 = (NPIXEL_X - w) / 2, y0 = (NPIXEL_Y - h) / 2, x1 = x0 + w - 1, y1 = y0 + h - 1;
    Check_Prop_Sheet_Frames(&x0, &y0, &x1, &y1);
    char name[kNameSize] = "";
    int result = 1;
    for (bool again = true; again;) {
        again = false;
        const std::vector<Entry> entries = List_Folder(folder, patterns);
        Define_Prop_Sheet(x0, y0, x1, y1, 1, 1, title.empty() ? "Datei" : title.c_str(), 0, 1);
        std::string shown = textbytes::Utf8_To_Cp(folder.string());
        if (shown.size() > 60) shown = "..." + shown.substr(shown.size() - 57);
        Add_Text_to_PS(x0 + 15, y0 + 42, shown.c_str());
        int row = -1;
        const int list = Add_Stringlist_to_PS(x0 + 15, y0 + 50, x1 - 15, y1 - 80, &row);
        Set_Stringlist_Return_Value(list, 3);
        for (const Entry& e : entries) {
            const std::string text = textbytes::Utf8_To_Cp(e.folder ? "[" + e.name + "]" : e.name);
            Fill_Stringlist_of_PS(list, text.c_str(), BLACK_CI);
        }
        Add_Text_to_PS(x0 + 15, y1 - 52, "Name:");
        Add_Text_Field_to_PS(x0 + 65, y1 - 66, 40, name, kNameSize);
        const int cancel = Add_Single_Button_to_PS(x0 + 15, y1 - 32, 1, 1, nullptr, SYMBOLIC_BREAK_RASTER, 0);
        const int ok = Add_Single_Button_to_PS(x1 - 51, y1 - 32, 1, 2, nullptr, SYMBOLIC_OK_RASTER, 0);
        Set_Comment_to_Button_PS(cancel, "Abbrechen");
        Set_Comment_to_Button_PS(ok, "OK");
        Activate_Prop_Sheet();
        for (;;) {
            const int r = Edit_Prop_Sheet();
            if (r == 3 && row >= 0 && row < static_cast<int>(entries.size())) {
                const Entry& e = entries[static_cast<size_t>(row)];
                if (e.folder) {
                    folder = e.name == ".." ? folder.parent_path() : folder / e.name;
                    again = true;
                    break;
                }
                std::snprintf(name, sizeof name, "%s", textbytes::Utf8_To_Cp(e.name).c_str());
                Activate_Prop_Sheet();
                continue;
            }
            if (r == 2) {
                if (!name[0]) continue;
                const std::filesystem::path path = folder / textbytes::Cp_To_Utf8(name);
                if ((flags & 1) && !std::filesystem::is_regular_file(path, ec)) {
                    PrintMessage("%s%s%s", static_cast<const char*>("Die Datei "_cp), name,
                                 static_cast<const char*>(" gibt es nicht."_cp));
                    Activate_Prop_Sheet();
                    continue;
                }
                if (chosen) *chosen = path.string();
                result = 0;
                break;
            }
            if (r == 1 || r < 0) break;
        }
        Undefine_Prop_Sheet();
    }
    return result;
}
