// Recording of the drawing calls.
#include "platform/vemowin/pxrecord.h"

#include "platform/system/screentext.h"

#include <cstring>

namespace {

struct Recorder {
    bool on = false;
    int depth = 0;
    std::vector<std::string> lines;
};

Recorder& R() {
    static Recorder recorder;
    return recorder;
}

bool Wanted() { return R().on && R().depth == 0; }

void Append_Ints(std::string& line, std::initializer_list<long> args) {
    for (long a : args) {
        line += ' ';
        line += std::to_string(a);
    }
}

}  // namespace

void KTW_Start_Px_Recording() {
    R().lines.clear();
    R().on = true;
}

void KTW_Stop_Px_Recording() { R().on = false; }
const std::vector<std::string>& KTW_Px_Record() { return R().lines; }
void KTW_Clear_Px_Record() { R().lines.clear(); }

std::string KTW_Px_Record_Text() {
    std::string out;
    for (const std::string& l : R().lines) {
        out += l;
        out += '\n';
    }
    return out;
}

KTW_PX_RECORD_SCOPE::KTW_PX_RECORD_SCOPE(const char* name, std::initializer_list<long> args) {
    if (Wanted()) {
        std::string line = name;
        Append_Ints(line, args);
        R().lines.push_back(std::move(line));
    }
    ++R().depth;
}

KTW_PX_RECORD_SCOPE::KTW_PX_RECORD_SCOPE(const char* name, int n, const int x[], const int y[]) {
    if (Wanted()) {
        std::string line = name;
        line += ' ';
        line += std::to_string(n);
        if (x && y)
            for (int i = 0; i < n && i < 10000; ++i)
                line += " (" + std::to_string(x[i]) + "," + std::to_string(y[i]) + ")";
        R().lines.push_back(std::move(line));
    }
    ++R().depth;
}

KTW_PX_RECORD_SCOPE::KTW_PX_RECORD_SCOPE(const char* name, std::initializer_list<long> before, const char* text,
                                         int length, std::initializer_list<long> after) {
    if (Wanted()) {
        std::string line = name;
        Append_Ints(line, before);
        line += " \"";
        if (text) {
            const size_t n = length < 0 ? std::strlen(text) : strnlen(text, static_cast<size_t>(length));
            line += ktwscreen::Screen_Text_Utf8(std::string_view(text, n));
        }
        line += '"';
        Append_Ints(line, after);
        R().lines.push_back(std::move(line));
    }
    ++R().depth;
}

KTW_PX_RECORD_SCOPE::~KTW_PX_RECORD_SCOPE() { --R().depth; }
