// Desktop services of the window library: frame, clipboard, file dialog, print-list viewer and
// the program's command line.
#include "platform/vemowin/ktwframe.h"

#include "platform/system/messages.h"
#include "platform/textbytes.h"
#include "platform/vemowin/filedialog.h"
#include "platform/vemowin/graphics.h"
#include "platform/vemowin/ktwevent.h"
#include "platform/vemowin/ktwwindow.h"
#include "platform/vemowin/oliview.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

// ---------------------------------------------------------------------------------------------
// Command line
// ---------------------------------------------------------------------------------------------

int KTW_Set_Current_Object_From_Args(int argc, const char* const argv[], std::vector<std::string>* rest) {
    // The parsers work on this copy, and the real current object is set once both have accepted
    // their options. A bad value in either list therefore leaves the program's object as it was.
    KTW_CURRENT_OBJECT object = KTW_Get_Current_Object();
    std::vector<std::string> others;
    if (KTW_Take_Object_Args(argc, argv, &object, &others) != 0) {
        if (rest) rest->clear();
        return -1;
    }
    // The window library's own options (--ktw-window=, --ktw-events=, --ktw-screens=).
    std::vector<const char*> words;
    // These pointers go into the strings of others, so others must stay unchanged until
    // KTW_Take_Platform_Args has returned.
    for (const std::string& w : others) words.push_back(w.c_str());
    std::vector<std::string> remaining;
    if (KTW_Take_Platform_Args(static_cast<int>(words.size()), words.data(), &remaining) != 0) {
        if (rest) rest->clear();
        return -1;
    }
    KTW_Set_Current_Object(object);
    if (rest) *rest = std::move(remaining);
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Frame
// ---------------------------------------------------------------------------------------------

namespace {

// Frame settings that the program hands over and other code reads back. The mutex guards the other
// fields, so setters and readers may run on different threads. Sizes of 0 and an empty title stand
// until a setter is called.
struct FrameState {
    std::mutex mutex;
    std::string title;
    KTW_CLOSE_FUNCTION close_function = nullptr;
    int min_width = 0, min_height = 0, max_width = 0, max_height = 0;
};

// The function-local static is built on the first call, and the language makes that first call
// thread-safe, so no start-up order has to be kept.
FrameState& Frame() {
    static FrameState frame;
    return frame;
}

}  // namespace

// The four limits change under one lock, so KTW_Frame_Min_Max_Size cannot hand out a mix of old
// and new ones.
void KTWSetMinMaxSize(int min_width, int min_height, int max_width, int max_height) {
    FrameState& f = Frame();
    std::lock_guard lock(f.mutex);
    f.min_width = min_width;
    f.min_height = min_height;
    f.max_width = max_width;
    f.max_height = max_height;
}

void KTW_Frame_Min_Max_Size(int* min_width, int* min_height, int* max_width, int* max_height) {
    FrameState& f = Frame();
    std::lock_guard lock(f.mutex);
    if (min_width) *min_width = f.min_width;
    if (min_height) *min_height = f.min_height;
    if (max_width) *max_width = f.max_width;
    if (max_height) *max_height = f.max_height;
}

void KTWSetFrameTitle(const char* title) {
    FrameState& f = Frame();
    std::lock_guard lock(f.mutex);
    f.title = title ? title : "";
}

// The pointer goes into the stored title itself: it holds until the next KTWSetFrameTitle, and a
// caller who needs the text longer has to copy it.
const char* KTW_Frame_Title() {
    FrameState& f = Frame();
    std::lock_guard lock(f.mutex);
    return f.title.c_str();
}

void KTWSetCloseFct(KTW_CLOSE_FUNCTION function) {
    FrameState& f = Frame();
    std::lock_guard lock(f.mutex);
    f.close_function = function;
}

// Copies the callback under the lock and calls it after the lock is gone. The callback may itself
// use the frame functions, for example KTWSetCloseFct, and a std::mutex cannot be locked twice by
// one thread.
int KTW_Request_Close() {
    KTW_CLOSE_FUNCTION function;
    {
        FrameState& f = Frame();
        std::lock_guard lock(f.mutex);
        function = f.close_function;
    }
    return function ? function() : 0x8000;
}

// Tells a missing callback from one that answers 0x8000, which the result of KTW_Request_Close
// cannot.
bool KTW_Has_Close_Function() {
    FrameState& f = Frame();
    std::lock_guard lock(f.mutex);
    return f.close_function != nullptr;
}

// ---------------------------------------------------------------------------------------------
// Clipboard
// ---------------------------------------------------------------------------------------------

namespace {

struct Clipboard {
    std::mutex mutex;
    std::string text;
};

Clipboard& Clip() {
    static Clipboard clipboard;
    return clipboard;
}

}  // namespace

int KTWSetClipboardText(const char* text) {
    Clipboard& c = Clip();
    std::lock_guard lock(c.mutex);
    c.text = text ? text : "";
    KTW_Window_Set_Clipboard(c.text);  // the desktop's clipboard too, when a window is open
    return 1;
}

// Reads the desktop's text first and stores it as the own copy, then cuts it to the buffer. With
// buffer_size 5 and the text "Hallo Welt", n is min(10, 4) = 4: the buffer gets "Hall" and a zero
// byte, and 4 is returned.
int KTWGetClipboardText(char* buffer, int buffer_size) {
    if (!buffer || buffer_size <= 0) return 0;
    Clipboard& c = Clip();
    std::lock_guard lock(c.mutex);
    std::string desktop;
    if (KTW_Window_Get_Clipboard(&desktop)) c.text = desktop;
    const size_t n = std::min(c.text.size(), static_cast<size_t>(buffer_size) - 1);
    std::memcpy(buffer, c.text.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

// ---------------------------------------------------------------------------------------------
// File dialog and viewer
// ---------------------------------------------------------------------------------------------

namespace {

// Answers waiting for the file dialog and the record of viewer calls. Answers are taken in the
// order they were queued; the record grows until KTW_Clear_Recorded_Viewer_Calls.
struct DialogAndViewer {
    std::mutex mutex;
    std::deque<std::string> file_answers;
    std::vector<KTW_VIEWER_CALL> viewer_calls;
};

DialogAndViewer& Dialogs() {
    static DialogAndViewer d;
    return d;
}

int Record_Viewer_Call(bool print, const char* base, const char* list) {
    DialogAndViewer& d = Dialogs();
    std::lock_guard lock(d.mutex);
    d.viewer_calls.push_back({print, base ? base : "", list ? list : ""});
    return 0;
}

}  // namespace

// Copies the strings, so the caller's may go away before the dialog runs. A null descriptor is
// passed over and still gives 0.
int InitKTWGetFileNameEx(KTW_FILENAME_DIALOG* dialog, int flags, const char* title, const char* start_folder,
                         const char* filter, int a, int b, int c, int name_length) {
    if (!dialog) return 0;
    dialog->flags = flags;
    dialog->title = title ? title : "";
    dialog->start_folder = start_folder ? start_folder : "";
    dialog->filter = filter ? filter : "";
    dialog->name_length = name_length;
    return 0;
}

// Takes a queued answer first and goes to the screen dialog if there is none; a queued answer
// therefore works with a null dialog and without a screen. The length check goes by name_size, not
// by the descriptor's name_length.
int KTWGetFileNameEx(KTW_FILENAME_DIALOG* dialog, char* name, int name_size) {
    if (!name || name_size <= 0) return 1;
    std::string chosen;
    bool queued = false;
    {
        DialogAndViewer& d = Dialogs();
        // The lock covers just the queue. It is released before the dialog runs, so answers can be
        // queued and viewer calls recorded while the dialog waits for the user.
        std::lock_guard lock(d.mutex);
        if (!d.file_answers.empty()) {
            chosen = d.file_answers.front();
            d.file_answers.pop_front();
            queued = true;
        }
    }
    if (!queued) {
        if (!dialog || !KTW_Interactive_Run() || KTW_Batch_Mode() || !KTW_Screen_Surface()) return 1;  // cancel
        if (KTW_Run_File_Dialog(dialog->title, dialog->start_folder, dialog->filter, dialog->flags, &chosen) != 0)
            return 1;
    }
    // A name cut to the buffer would name another file: it is refused instead.
    if (chosen.size() >= static_cast<size_t>(name_size)) {
        // The message gives the longest name that fits: 260 for a name_size of 261, as one byte
        // goes to the terminator. name stays untouched, and a queued answer refused here is used
        // up.
        PrintMessage("%s%d%s", static_cast<const char*>("Der Dateiname ist länger als "_cp), name_size - 1,
                     static_cast<const char*>(" Zeichen."_cp));
        return 1;
    }
    std::memcpy(name, chosen.c_str(), chosen.size() + 1);
    return 0;
}

// A null is queued as an empty name. It counts as an answer, so KTWGetFileNameEx returns 0 with an
// empty string and not cancel.
void KTW_Push_File_Dialog_Answer(const char* name) {
    DialogAndViewer& d = Dialogs();
    std::lock_guard lock(d.mutex);
    d.file_answers.emplace_back(name ? name : "");
}

// The callers hand the name to the viewer and go on; they take no error from it. A print list
// that cannot be shown is reported on standard error and in OLI_Last_Viewer_Result.
int Quick_OLI_View(const char* component_base, const char* print_list) {
    // Recorded before the list is rendered, so a call whose list cannot be shown is in the record
    // as well.
    Record_Viewer_Call(false, component_base, print_list);
    OLI_View_Print_List(component_base, print_list, false, nullptr);
    return 0;
}

int Quick_OLI_Print(const char* component_base, const char* print_list) {
    Record_Viewer_Call(true, component_base, print_list);
    OLI_View_Print_List(component_base, print_list, true, nullptr);
    return 0;
}

std::vector<KTW_VIEWER_CALL> KTW_Recorded_Viewer_Calls() {
    DialogAndViewer& d = Dialogs();
    std::lock_guard lock(d.mutex);
    return d.viewer_calls;
}

void KTW_Clear_Recorded_Viewer_Calls() {
    DialogAndViewer& d = Dialogs();
    std::lock_guard lock(d.mutex);
    d.viewer_calls.clear();
}
