// The help viewer: topics of a help file shown in a box.
#include "platform/vemowin/ktwhelp.h"

#include "platform/textbytes.h"
#include "platform/vemowin/graphics.h"
#include "platform/vemowin/ktwevent.h"
#include "platform/vemowin/ktwlook.h"
#include "platform/system/ktwpath.h"
#include "platform/system/messages.h"

#include <fstream>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Help file path and the record of requested topics, both guarded by the mutex. The record gets
// each key that Helpview is called with, found or not.
struct HelpState {
    std::mutex mutex;
    std::string path;
    std::vector<std::string> shown;
};

HelpState& H() {
    static HelpState h;
    return h;
}

constexpr size_t kMaxHelpBytes = 1 << 20;

}  // namespace

// Joins folder and file with a '/' where the folder has no separator at its end: "help" and
// "a.txt" give "help/a.txt", an empty folder gives the file name alone. The file is not opened
// here, so a wrong path shows up at the first topic.
void Init_Helpview(const char* folder, const char* file) {
    std::string path = folder ? folder : "";
    if (!path.empty() && path.back() != '/' && path.back() != '\\') path += '/';
    path += file ? file : "";
    std::lock_guard lock(H().mutex);
    H().path = KTW_Resolve_Path(path.c_str());
}

// Reads the file anew on each call and stops at the topic line after the wanted one, so with
// duplicate keys the first counts. A topic without text is still found and gives an empty list. On
// false, lines stays as it was; with a null lines the call just tests whether the topic exists.
bool KTW_Help_Topic_Lines(const char* topic, std::vector<std::string>* lines) {
    std::string path;
    {
        std::lock_guard lock(H().mutex);
        path = H().path;
    }
    if (path.empty() || !topic) return false;
    std::string found;
    if (!KTW_Find_File_Nocase(path, &found)) found = path;
    std::ifstream in(found, std::ios::binary);
    if (!in) return false;
    std::vector<std::string> text;
    bool inside = false, seen = false;
    size_t bytes = 0;
    std::string line;
    while (std::getline(in, line)) {
        bytes += line.size() + 1;
        // Past the limit reading stops, and a topic already begun is returned with the lines read
        // so far.
        if (bytes > kMaxHelpBytes) break;
        // The file is opened in binary mode, so a Windows line end leaves its carriage return
        // here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("#TOPIC", 0) == 0) {
            if (inside) break;
            std::string key = line.substr(6);
            const size_t a = key.find_first_not_of(" \t");
            // Trims blanks and tabs at both ends: "#TOPIC  Druck " gives the key "Druck".
            key = a == std::string::npos ? std::string() : key.substr(a, key.find_last_not_of(" \t") - a + 1);
            inside = KTW_Names_Equal_Nocase(key, topic);
            seen = seen || inside;
            continue;
        }
        if (inside) text.push_back(line);
    }
    if (!seen) return false;
    if (lines) *lines = std::move(text);
    return true;
}

// The lines "Drucken", "" and "Text" return "Drucken" and leave just "Text". A blank first line
// counts as no heading, and lines then stays whole.
std::string KTW_Help_Topic_Title(std::vector<std::string>* lines, const std::string& key) {
    if (!lines || lines->empty() || lines->front().find_first_not_of(" \t") == std::string::npos) return key;
    const std::string heading = lines->front();
    size_t drop = 1;
    while (drop < lines->size() && (*lines)[drop].find_first_not_of(" \t") == std::string::npos) ++drop;
    lines->erase(lines->begin(), lines->begin() + static_cast<long>(drop));
    return heading;
}

int Helpview(const char* topic) {
    const std::string key = topic ? topic : "";
    {
        std::lock_guard lock(H().mutex);
        H().shown.push_back(key);
    }
    std::vector<std::string> lines;
    const bool found = KTW_Help_Topic_Lines(key.c_str(), &lines);
    if (!found) {
        std::string path;
        {
            std::lock_guard lock(H().mutex);
            path = H().path;
        }
        std::string missing;
        if (!path.empty() && std::ifstream(path).good())
            missing = std::string("Zum Stichwort "_cp) + key + std::string(" gibt es keine Hilfe."_cp);
        else missing = std::string("Die Hilfedatei "_cp) + path + std::string(" kann nicht gelesen werden."_cp);
        // The text goes in as an argument, so a percent sign in the key or path is not read as a
        // format.
        PrintMessage("%s", missing.c_str());
        return -1;
    }
    if (!KTW_Interactive_Run() || KTW_Batch_Mode() || !KTW_Screen_Surface()) return 0;
    const std::string title = std::string("Hilfe: ") + KTW_Help_Topic_Title(&lines, key);
    // Pages of as many lines as fit; Return or OK closes, "weiter" shows the next page.
    const int per_page = std::max(1, (NPIXEL_Y - 140) / 18);
    size_t first = 0;
    for (;;) {
        std::vector<std::string> page(lines.begin() + static_cast<long>(first),
                                      lines.begin() + static_cast<long>(std::min(lines.size(), first + per_page)));
        const bool more = first + per_page < lines.size();
        std::vector<ktwlook::Box_Button> buttons{{"OK", 1}};
        if (more) buttons.push_back({"weiter", 2});
        const int answer = ktwlook::Run_Box(title, page, buttons, 1, 0);
        if (answer != 2) break;
        first += per_page;
    }
    return 0;
}

std::vector<std::string> KTW_Recorded_Help_Topics() {
    std::lock_guard lock(H().mutex);
    return H().shown;
}

void KTW_Clear_Recorded_Help_Topics() {
    std::lock_guard lock(H().mutex);
    H().shown.clear();
}
