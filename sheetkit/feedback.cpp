// Screen feedback of the sheet kit (see feedback.h).
#include "sheetkit/feedback.h"

#include "sheetkit/sva.h"

#include "platform/vemowin/dibpicture.h"
#include "platform/vemowin/graphics.h"
#include "platform/system/ktwdesktop.h"
#include "platform/vemowin/ktwsheet.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <thread>
#include <vector>

namespace {

// Gives feedback on the screen: phase bars, a wait animation, a sand clock, zoom and rubber
// rectangles and a picture box. Phase bars live in a table of slots from Init_Phase_Bar to
// Close_Phase_Bar, and the boxed ones share a single saved screen rectangle. The wait animation
// runs on a thread of its own, which holds the Lock_Feedback_Raster mutex while it touches the
// raster and is joined by Stop_Wait_Animation. The sand clock is stepped by its caller and shares
// one deadline with Set_Deadline. Times come from this steady clock, so changing the system time
// does not disturb them.
double Now_Seconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count() * 0.001;
}

// ---- phase bars ----

struct Bar {
    // drawn is the filled length in pixels now on the screen; Draw_Phase_Bar compares the wanted
    // length with it and paints just the difference.
    int used = 0, x = 0, y = 0, width = 0, boxed = 0, drawn = 0;
    double pause = 0;
};
Bar bars[6];

// Handle 0 means that nothing is saved. There is one record, so one rectangle at a time can be
// held.
struct Saved {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0, handle = 0;
} saved_rectangle;

double deadline = 0;

}  // namespace

void Save_and_Clear_Rectangle(int x0, int y0, int x1, int y1) {
    // An earlier rectangle goes back first; overwriting the record would lose its handle and leave
    // that part of the screen cleared.
    if (saved_rectangle.handle) Restore_Screen_Rectangle(saved_rectangle.handle);
    saved_rectangle = Saved{x0, y0, x1, y1, Save_Screen_Rectangle(x0, y0, x1, y1)};
    int keep = 0;
    pxQFgc(&keep);
    pxFgc(GetKTWColor(-1));
    pxRect(x0, y0, x1, y1);
    pxFgc(keep);
}

void Restore_Saved_Rectangle() {
    if (!saved_rectangle.handle) return;
    Restore_Screen_Rectangle(saved_rectangle.handle);
    // Zeroed so that a second call does nothing instead of using the handle again.
    saved_rectangle.handle = 0;
    pxFlsh();
}

int Init_Phase_Bar(int x, int y, int width, int boxed) {
    int slot = -1;
    for (int k = 0; k < 6 && slot < 0; ++k)
        if (!bars[k].used) slot = k;
    if (slot < 0) return -1;
    bars[slot] = Bar{1, x, y, std::max(0, width), boxed, 0, 0};
    const int x1 = x + width;
    if (boxed) {
        // The saved rectangle reaches 10 pixels further right and down than the box, so that
        // margin comes back on closing as well.
        Save_and_Clear_Rectangle(x - 10, y - 10, x1 + 20, y + 28);
        Draw_Prop_Sheet_Box(x - 10, y - 10, x1 + 10, y + 18);
    }
    int keep = 0;
    pxQFgc(&keep);
    pxFgc(Nearest_Color_Index(235, 245, 225));
    pxRect(x, y, x1, y + 7);
    pxFgc(Nearest_Color_Index(0, 0, 0));
    pxLine(x - 1, y - 1, x1, y - 1);
    pxLine(x - 1, y - 1, x - 1, y + 7);
    pxFgc(Nearest_Color_Index(255, 251, 240));
    pxLine(x, y + 8, x1 + 1, y + 8);
    pxLine(x1 + 1, y, x1 + 1, y + 7);
    pxFgc(keep);
    pxFlsh();
    return slot;
}

void Draw_Phase_Bar(int slot, double fraction) {
    if (slot < 0 || slot > 5 || !bars[slot].used) return;
    Bar& b = bars[slot];
    // NaN is caught here because clamp would let it through and converting it to int is undefined.
    // With a width of 200, 0.375 gives 75 pixels and 1.5 is held at 200.
    const double f = std::isnan(fraction) ? 0.0 : fraction;
    const int n = static_cast<int>(std::clamp(f * b.width, 0.0, static_cast<double>(b.width)));
    // An unchanged length returns before the pause too, so frequent calls with tiny progress cost
    // little.
    if (n == b.drawn) return;
    int keep = 0;
    pxQFgc(&keep);
    const int x = b.x, y = b.y;
    if (n > b.drawn) {
        const int shades[3] = {Nearest_Color_Index(32, 96, 192), Nearest_Color_Index(0, 127, 207),
                               Nearest_Color_Index(113, 175, 229)};
        // The shades run from both edges inward, rows 0 and 6, 1 and 5, 2 and 4; the lighter line
        // in row 3 fills the middle.
        for (int i = 0; i < 3; ++i) {
            pxFgc(shades[i]);
            pxLine(x + b.drawn, y + i, x + n, y + i);
            pxLine(x + b.drawn, y + 6 - i, x + n, y + 6 - i);
        }
        pxFgc(Nearest_Color_Index(0xA6, 0xCA, 0xF0));
        pxLine(x + b.drawn, y + 3, x + n, y + 3);
        pxFgc(Nearest_Color_Index(32, 64, 128));
        pxLine(x + b.drawn, y + 7, x + n, y + 7);
        pxFgc(Nearest_Color_Index(0, 0, 0));
        pxLine(x + n, y, x + n, y + 7);
    } else {
        pxFgc(Nearest_Color_Index(235, 245, 225));
        pxRect(x + n, y, x + b.drawn, y + 7);
        pxFgc(Nearest_Color_Index(0, 0, 0));
        pxLine(x + b.drawn, y, x + b.drawn, y + 7);
    }
    pxFgc(keep);
    b.drawn = n;
    pxFlsh();
    if (b.pause > 0) {
        // Spins on the clock, yielding, and so holds up the caller; the clock counts in whole
        // milliseconds.
        const double end = Now_Seconds() + b.pause;
        while (Now_Seconds() < end) std::this_thread::yield();
    }
}

// Sets the pause made after each change of length, not the filled length.
void Set_Phase_Bar_Value(int slot, double seconds) {
    if (slot >= 0 && slot <= 5 && bars[slot].used) bars[slot].pause = seconds;
}

double Get_Phase_Bar_Pause(int slot) { return slot >= 0 && slot <= 5 && bars[slot].used ? bars[slot].pause : 0.0; }

void Close_Phase_Bar(int slot) {
    if (slot < 0 || slot > 5 || !bars[slot].used) return;
    Bar& b = bars[slot];
    if (b.boxed) {
        Restore_Saved_Rectangle();
    } else {
        int keep = 0;
        pxQFgc(&keep);
        pxFgc(GetKTWColor(-1));
        // Nothing was saved for an unboxed bar, so it and its one-pixel frame are painted over in
        // the colour Save_and_Clear_Rectangle uses.
        pxRect(b.x - 1, b.y - 1, b.x + b.width + 1, b.y + 8);
        pxFgc(keep);
        pxFlsh();
    }
    b = Bar{};
}

// ---- wait animation ----

namespace {

// running and frames are atomic because both threads use them. x, y and strip are set before the
// thread starts and must stay unchanged while it runs, as it reads them without a lock.
struct Animation {
    std::thread thread;
    std::atomic<bool> running{false};
    std::atomic<int> frames{0};
    std::mutex wake_mutex;
    std::condition_variable wake;
    int x = 0, y = 0;
    KTW_PICTURE strip;
};
Animation& Anim() {
    static Animation a;
    return a;
}

// Pixels of the raster box (x, y)-(x + 83, y + 83), clipped to the screen.
struct Box_Pixels {
    std::vector<uint32_t> pixels;
};

// Hands f the address, row and column of each box pixel that lies on the screen and skips the
// rest. The caller must hold the raster mutex.
template <typename F>
void For_Box(int x, int y, F f) {
    cairo_surface_t* s = KTW_Screen_Surface();
    if (!s) return;
    unsigned char* data = cairo_image_surface_get_data(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int r = 0; r < 84; ++r)
        for (int c = 0; c < 84; ++c) {
            const int px = x + c, py = y + r;
            if (px < 0 || py < 0 || px >= w || py >= h) continue;
            // The stride counts bytes, so the row offset is applied to the byte pointer before the
            // cast to pixels.
            f(reinterpret_cast<uint32_t*>(data + py * stride) + px, r, c);
        }
    // Cairo has to be told of pixels changed directly in its memory.
    cairo_surface_mark_dirty_rectangle(s, x, y, 84, 84);
}

void Animation_Thread() {
    Animation& a = Anim();
    // Every frame is composed from this copy rather than from the screen, so no traces of the
    // frame before remain.
    std::vector<uint32_t> background(84 * 84, 0);
    {
        std::lock_guard lock(Lock_Feedback_Raster());
        For_Box(a.x, a.y, [&](uint32_t* p, int r, int c) { background[static_cast<size_t>(r * 84 + c)] = *p; });
    }
    int k = 0;
    while (a.running) {
        {
            // Held for one frame and released before the wait, so that other drawing can take its
            // turn.
            std::lock_guard lock(Lock_Feedback_Raster());
            For_Box(a.x, a.y, [&](uint32_t* p, int r, int c) {
                uint32_t v = background[static_cast<size_t>(r * 84 + c)];
                // Frames stand side by side 85 pixels apart behind a margin of 1: frame 2 starts
                // at column 171.
                const int sx = 1 + 85 * k + c, sy = 1 + r;
                if (sx < a.strip.width && sy < a.strip.height) {
                    const uint32_t f = a.strip.rgb[static_cast<size_t>(sy * a.strip.width + sx)];
                    if (f != 0xFFFF00u) v = 0xFF000000u | f;  // yellow is transparent
                }
                *p = v;
            });
        }
        ++a.frames;
        k = (k + 1) % 12;
        std::unique_lock lock(a.wake_mutex);
        // Waits 100 ms between frames but ends at once on a stop; the predicate also catches a
        // stop made before the wait began.
        a.wake.wait_for(lock, std::chrono::milliseconds(100), [&] { return !a.running.load(); });
    }
    std::lock_guard lock(Lock_Feedback_Raster());
    // Puts back the pixels captured at the start, so anything drawn inside the box in the meantime
    // is lost.
    For_Box(a.x, a.y, [&](uint32_t* p, int r, int c) { *p = background[static_cast<size_t>(r * 84 + c)]; });
}

}  // namespace

// Returns the mutex without locking it; the caller has to wrap it in a lock_guard.
std::mutex& Lock_Feedback_Raster() {
    static std::mutex m;
    return m;
}

int Start_Wait_Animation(int x, int y) {
    Animation& a = Anim();
    // A thread not yet joined also refuses a new start, since assigning to a joinable std::thread
    // terminates the program.
    if (a.running || a.thread.joinable()) return -1;
    if (x < 0 || y < 0) {
        x = NPIXEL_X / 2 - 41;
        y = NPIXEL_Y / 2 - 41;
    }
    a.x = x;
    a.y = y;
    a.frames = 0;
    a.strip = KTW_PICTURE{};
    // The frames are read here, on the main thread; a missing strip shows nothing but the box.
    KTW_Load_BMP(SVA_Picture_Path("Anima2.bmp").c_str(), &a.strip);
    if (cairo_surface_t* s = KTW_Screen_Surface()) cairo_surface_flush(s);
    // Set before the thread exists, because its loop would end at once on false; taken back if the
    // thread cannot be created.
    a.running = true;
    try {
        a.thread = std::thread(Animation_Thread);
    } catch (...) {
        a.running = false;
        return -1;
    }
    return 0;
}

void Stop_Wait_Animation() {
    Animation& a = Anim();
    if (!a.thread.joinable()) return;
    {
        // Changed under the mutex: otherwise it could fall between the thread's test and its wait,
        // the notification would be missed and the stop would take up to 100 ms longer.
        std::lock_guard lock(a.wake_mutex);
        a.running = false;
    }
    a.wake.notify_all();
    // Joining instead of sleeping a fixed time: the screen under the box is back for certain.
    a.thread.join();
    pxFlsh();
}

int Wait_Animation_Frames_Drawn() { return Anim().frames; }

// ---- sand clock, deadline ----

namespace {
struct Sand {
    int x = 0, y = 0, background = 0, frame = 0;
} sand;
}  // namespace

void Set_Deadline(double seconds) { deadline = Now_Seconds() + seconds; }
int Deadline_Passed() { return Now_Seconds() >= deadline ? 1 : 0; }

void Init_Sand_Clock(int x, int y, int background) {
    sand = Sand{x, y, background, 0};
    // Already passed, so the first Step_Sand_Clock draws without delay.
    deadline = Now_Seconds();
}

void Step_Sand_Clock() {
    if (!Deadline_Passed()) return;
    int keep = 0;
    pxQFgc(&keep);
    pxFgc(sand.background);
    pxRect(sand.x, sand.y, sand.x + 31, sand.y + 61);
    pxFgc(keep);
    // Frames lie 31 pixels apart in the picture: frame 3 takes columns 93 to 123.
    pxDrawPartialTransparentDIB(SVA_Picture_Path("animsandclock.bmp").c_str(), 31 * sand.frame, 0, 31 * sand.frame + 30,
                                61, sand.x, sand.y, sand.x + 31, sand.y + 61, 201, -1, 192, 192, 192);
    pxFlsh();
    sand.frame = (sand.frame + 1) % 12;
    // Replaces any deadline a caller has set, as there is just one; 12 frames at 0.05 s make a
    // turn of at least 0.6 s.
    Set_Deadline(0.05);
}

// ---- zoom, rubber rectangle, picture box ----

namespace {
int zoom_steps = 10, zoom_pause = 15;
}

void Set_Zoom_Animation(int steps, int pause_ms) {
    // A negative count restores both defaults and ignores pause_ms.
    if (steps < 0) {
        zoom_steps = 10;
        zoom_pause = 15;
        return;
    }
    zoom_steps = steps;
    zoom_pause = pause_ms;
}

void Animate_Zoom_Rectangle(int sx0, int sy0, int sx1, int sy1, int ex0, int ey0, int ex1, int ey1) {
    int keep = 0;
    pxQFgc(&keep);
    pxFgc(100);
    pxSBop(3);
    for (int t = 0; t <= zoom_steps; ++t) {
        // Dividing by one more than the steps keeps f below 1: with 10 steps the last is 10/11, so
        // the end rectangle itself is not drawn. With 0 steps the start rectangle alone appears.
        const double f = static_cast<double>(t) / (zoom_steps + 1);
        const int x0 = static_cast<int>(sx0 + f * (ex0 - sx0)), y0 = static_cast<int>(sy0 + f * (ey0 - sy0));
        const int x1 = static_cast<int>(sx1 + f * (ex1 - sx1)), y1 = static_cast<int>(sy1 + f * (ey1 - sy1));
        pxFrame(x0, y0, x1, y1);
        pxFlsh();
        KTWSleep(zoom_pause);
        // The same frame again in the same drawing mode takes it away, so the corners must not
        // change in between.
        pxFrame(x0, y0, x1, y1);
    }
    pxSBop(0);
    pxFgc(keep);
    pxFlsh();
}

void Drag_Rubber_Rectangle(int x0, int y0, int* x1, int* y1) {
    Get_Mouse_Event();
    int mx = M_XPOS, my = M_YPOS;
    int keep = 0;
    pxQFgc(&keep);
    pxFgc(2);
    msVisi(-1);
    pxSBop(3);
    pxFrame(x0, y0, mx, my);
    pxFlsh();
    while (M_LEFT) {
        pxSBop(0);
        Get_Mouse_Event();
        pxSBop(3);
        // Written only while the button is held: if it is already up at the first event, the
        // caller's values stay as they were.
        if (x1) *x1 = M_XPOS;
        if (y1) *y1 = M_YPOS;
        if (M_XPOS != mx || M_YPOS != my) {
            // The old frame is removed at the remembered mx, my before the new one is drawn; the
            // last one is removed the same way after the loop.
            pxFrame(x0, y0, mx, my);
            mx = M_XPOS;
            my = M_YPOS;
            pxFrame(x0, y0, mx, my);
            pxFlsh();
        }
    }
    pxFrame(x0, y0, mx, my);
    pxSBop(0);
    pxFgc(keep);
    msVisi(0);
    pxFlsh();
}

void Show_Picture_Box(const char* title, const char* picture, int w, int h) {
    const int keep = pxBuff(-1);
    // The sheet measures w + 4 by h + 66 pixels: 2 on either side of the picture, 32 above it and
    // 34 below, where the button stands.
    const int x0 = NPIXEL_X / 2 - (w + 4) / 2, y0 = NPIXEL_Y / 2 - (h + 66) / 2;
    Define_Prop_Sheet(x0, y0, x0 + w + 3, y0 + h + 65, 1, 1, title ? title : "", 0, 0);
    const int ok = Add_Single_Button_to_PS(NPIXEL_X / 2 - 18, y0 + h + 37, 1, 1, nullptr, SYMBOLIC_OK_RASTER, 0);
    Activate_Prop_Sheet();
    // Drawn directly and not as an element of the sheet, so it has to follow the activation.
    pxDrawDIB(SVA_Picture_Path(picture).c_str(), x0 + 2, y0 + 32, x0 + w + 1, y0 + h + 31);
    Move_Mouse_Cursor_to_Button_of_PS(ok, 10, 5);
    pxBuff(keep);
    Edit_Prop_Sheet();
    Undefine_Prop_Sheet();
}
