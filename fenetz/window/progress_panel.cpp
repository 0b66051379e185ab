/*
 * Draws the progress panel of a run: a table of model figures, a bar for each of three phases and
 * a memory bar with a growing scale. Install_Progress_Panel hands five callbacks to the progress
 * display; start lays out the empty panel, and the others then change parts of it. All of them
 * share the one PANEL behind P(), which remembers how far each bar is painted so that the next
 * draw touches just the difference. With pacing on, they also wait on a replaceable clock so that
 * a phase stays long enough to be seen.
 */
#include "fenetz/window/progress_panel.h"

#include "base/textbytes.h"
#include "fenetz/fem_memory.h"
#include "fenetz/progress.h"
#include "platform/system/ktwdesktop.h"
#include "platform/vemowin/fontcodes.h"
#include "platform/vemowin/graphics.h"
#include "platform/vemowin/textwidth.h"

#include <chrono>
#include <cstdio>
#include <initializer_list>

namespace {

constexpr int kPhaseMillis = 400;  // least duration of a phase on a screen
// The counts and the figures under the bars are written in the window library's small screen
// font (FONT_SMALL), so that the texts fit the fixed columns.

struct PHASE_BAR_SLOT {
    int active = 0;
    int x = 0, y = 0, width = 0;
    int box = 0;
    // Length in pixels already painted; Draw_Bar_Length paints from here to the new length.
    int drawn = 0;
    double delay = 0.0;  // seconds
};

// Shades 1 to 4 run from the outer rows of a bar to its middle row, and shade5 is the bottom row,
// which gives the bar a rounded look.
struct BAR_COLOURS {
    int shade1 = 0, shade2 = 0, shade3 = 0, shade4 = 0, shade5 = 0;
    int black = 0, light = 0, background = 0;
};

struct MEMORY_BAR {
    int active = 0;
    int x = 0, y = 0, width = 0;
    int drawn = 0;
    double delay = 0.0;
};

// Panel_Start resets all of this except pacing.
struct PANEL {
    int background = 0;
    // Clock reading in milliseconds from which Panel_Fraction measures its deadlines.
    long long phase_start = 0;
    int phase = 0;
    double fraction = 0.0;
    // Slot of the current phase's bar, -1 when there is none.
    int slot = -1;
    PHASE_BAR_SLOT slots[6];
    BAR_COLOURS phase_colours;
    MEMORY_BAR memory;
    BAR_COLOURS memory_colours;
    int scale_index = 0;
    int pacing = 0;
};

// Ends of the memory scale in MB. The -1 closes the list: Panel_Memory looks one entry ahead and
// stays on 5000 when it meets it. Each end must divide by 5 for the labels to be exact.
constexpr int kScaleEnds[] = {5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000, -1};
constexpr unsigned short kDoneMark[10] = {0x0020, 0x0060, 0x00E0, 0x01C0, 0x8380,
                                          0xC700, 0xEE00, 0x7C00, 0x3800, 0x1000};

PANEL& P() {
    static PANEL panel;
    return panel;
}

long long Steady_Now_ms() {
    using namespace std::chrono;
    // A steady clock, so that setting the system time cannot stretch or cut short a wait.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
void Platform_Sleep(int ms) { KTWSleep(ms); }

long long (*clock_fct)() = Steady_Now_ms;
void (*sleep_fct)(int) = Platform_Sleep;

// Sleeps until the clock reaches the deadline (only when the panel paces the run).
void Wait_Until(long long deadline) {
    if (!P().pacing) return;
    // The clock is read again after each sleep, so waking early just leads to another sleep. A
    // clock set for tests has to move on during the sleep function, or this loop does not end.
    for (long long now = clock_fct(); now < deadline; now = clock_fct()) {
        const long long left = deadline - now;
        // Capped so that the rest fits an int: 2,500,000 ms are slept as 1,000,000 twice and then
        // 500,000.
        sleep_fct(left > 1000000 ? 1000000 : static_cast<int>(left));
    }
}

void Text_Centred(int x, int y, const char* text) { pxText(x - Get_Text_Width(text) / 2, y, text, -1); }
void Text_Right(int x_end, int y, const char* text) { pxText(x_end - Get_Text_Width(text), y, text, -1); }

// The empty bar with its sunken edge: background, black top and left, light bottom and right.
void Draw_Empty_Bar(int x, int y, int w, const BAR_COLOURS& c) {
    // The filled area covers eight pixel rows, y to y + 7; the edge lies one pixel outside it, so
    // the whole bar reaches from (x - 1, y - 1) to (x + w + 1, y + 8).
    pxFgc(c.background);
    pxRect(x, y, x + w, y + 7);
    pxFgc(c.black);
    pxLine(x - 1, y - 1, x + w, y - 1);
    pxLine(x - 1, y - 1, x - 1, y + 7);
    pxFgc(c.light);
    pxLine(x, y + 8, x + w + 1, y + 8);
    pxLine(x + w + 1, y, x + w + 1, y + 7);
}

// Grows or shrinks a bar from `drawn` to the fraction of its width; returns the new length.
int Draw_Bar_Length(int x, int y, int w, int drawn, double fraction, const BAR_COLOURS& c) {
    double target = fraction * w;
    // Clamped before the conversion, because a NaN or a value too large for int has no defined
    // result there. With w = 380 a fraction of 0.5 gives 190 and one of 1.3 gives 380.
    if (!(target >= 0.0)) target = 0.0;  // also NaN
    if (target > w) target = w;
    const int d = static_cast<int>(target);
    // Less than a pixel of change costs no drawing and no flush, and the unchanged length tells
    // the callers to skip their delay.
    if (d == drawn) return drawn;
    if (d > drawn) {
        // Starts on the old black end line, which is thereby painted over.
        const int x0 = x + drawn, x1 = x + d;
        const struct {
            int colour, dy;
        } rows[] = {{c.shade1, 0}, {c.shade1, 6}, {c.shade2, 1}, {c.shade2, 5},
                    {c.shade3, 2}, {c.shade3, 4}, {c.shade4, 3}, {c.shade5, 7}};
        // Each row as a rectangle one pixel high: the same pixels as a line from x0 to x1 (square
        // caps, no smoothing), at a fraction of the cost of a stroke; the mesher moves the bar
        // pixel by pixel, a few hundred times a phase.
        for (const auto& r : rows) {
            pxFgc(r.colour);
            pxRect(x0, y + r.dy, x1, y + r.dy);
        }
    } else {
        pxFgc(c.background);
        // Reaches up to x + drawn so that the old end line goes too.
        pxRect(x + d, y, x + drawn, y + 7);
    }
    pxFgc(c.black);
    pxLine(x + d, y, x + d, y + 7);
    pxFlsh();
    return d;
}

// The phase bar of a slot up to a fraction of its width (the sheet kit's phase-bar drawing).
void Draw_Phase_Bar(unsigned slot, double fraction) {
    PANEL& p = P();
    // Also catches slot -1, which arrives here as a huge unsigned number when no phase bar is
    // open.
    if (slot > 5) return;
    PHASE_BAR_SLOT& s = p.slots[slot];
    if (!s.active) return;
    const int before = s.drawn;
    s.drawn = Draw_Bar_Length(s.x, s.y, s.width, s.drawn, fraction, p.phase_colours);
    if (s.drawn != before && s.delay > 0.0) Wait_Until(clock_fct() + static_cast<long long>(s.delay * 1000.0));
}

void Draw_Mask(int x, int y, const unsigned short* rows, int row_count) {
    for (int r = 0; r < row_count; ++r)
        for (int b = 0; b < 16; ++b)
            if (rows[r] & (0x8000u >> b)) pxRect(x + b, y + r, x + b, y + r);
}

// Clears a finished bar row and sets the green done mark at its start.
void Mark_Row_Done(int y0, int y1) {
    PANEL& p = P();
    pxFgc(p.background);
    // Covers the bar with its edge: for y = 23, x = 103 and width 380 the edge runs from 102 to
    // 484 and from 22 to 31.
    pxRect(102, y0, 484, y1);
    pxFgc(Nearest_RGB_Color(0, 120, 0));
    Draw_Mask(102, y0, kDoneMark, 10);
}

void Draw_Scale_Labels(int scale_end) {
    char text[32];
    for (int i = 0; i <= 5; ++i) {
        // Multiplied before dividing: an end of 10 gives 0, 2, 4, 6, 8, 10, where 1 / 5 first
        // would give zeros.
        std::snprintf(text, sizeof text, "%d", i * scale_end / 5);
        Text_Centred(101 + 70 * i, 188, text);
    }
}

}  // namespace

void Set_Progress_Pacing(int on) { P().pacing = on ? 1 : 0; }
int Get_Progress_Pacing() { return P().pacing; }

void Set_Progress_Clock(long long (*now_ms)(), void (*sleep_ms)(int)) {
    // A null pointer brings back the default, for each of the two on its own.
    clock_fct = now_ms ? now_ms : Steady_Now_ms;
    sleep_fct = sleep_ms ? sleep_ms : Platform_Sleep;
}

int Get_Progress_Phase() { return P().phase; }
int Get_Progress_Phase_Slot() { return P().slot; }
int Get_Memory_Scale_End_MB() { return kScaleEnds[P().scale_index]; }
int Get_Memory_Bar_Length() { return P().memory.drawn; }
// A closed slot still reports its last length until it is taken again; a slot out of range reports
// 0.
int Get_Phase_Bar_Length(int slot) { return slot >= 0 && slot <= 5 ? P().slots[slot].drawn : 0; }

static void Panel_Start() {
    PANEL& p = P();
    // Pacing is chosen before the run starts, so it has to outlive the reset of the panel.
    const int pacing = p.pacing;
    p = PANEL{};
    p.pacing = pacing;
    p.background = Nearest_RGB_Color(230, 230, 230);
    pxBgc(p.background);
    pxCls();
    Pop_RFont(FONT_SMALL);

    const int grey = Nearest_RGB_Color(150, 150, 150);
    const int black = Nearest_RGB_Color(0, 0, 0);
    const struct {
        const char* text;
        int y;
    } labels[] = {{"Netzgener.", 31}, {"System", 55}, {"Gls.-System", 97}, {"Ergebnisse", 117}, {"Speicher", 164}};
    // Each label is drawn twice, grey and then black one pixel to the right, which leaves a grey
    // shadow on its left.
    for (const auto& l : labels) {
        pxFgc(grey);
        pxText(22, l.y, l.text, -1);
        pxFgc(black);
        pxText(23, l.y, l.text, -1);
    }

    pxFgc(grey);
    pxLine(102, 43, 483, 43);
    pxLine(102, 76, 483, 76);
    pxLine(102, 43, 102, 76);
    pxLine(483, 43, 483, 76);
    // Parts the table into four cells: the model, then three pairs of counts. The clear_x values
    // in Panel_Value start two pixels right of these lines, so clearing a number leaves them
    // whole.
    for (int x : {185, 285, 371}) pxLine(x, 43, x, 76);
    pxFrame(102, 22, 483, 31);
    pxFrame(102, 88, 483, 97);
    pxFrame(102, 108, 483, 117);

    pxFgc(black);
    pxLine(22, 132, 483, 132);

    p.phase_start = clock_fct();
    pxFlsh();
}

static void Panel_Value(unsigned kind, unsigned value) {
    PANEL& p = P();
    struct FIELD {
        const char* label;
        int label_x, y;
        int clear_x;   // start of the field, cleared before a new number is written
        int number_x;  // right end of the number
    };
    // Indexed by kind - 2, so the order is fixed: kind 2 is the first entry, kind 7 the last.
    static const FIELD fields[] = {{"Positionen", 221, 56, 187, 213}, {"Lastfälle"_cp, 221, 70, 187, 213},
                                   {"Linien", 327, 56, 287, 319},     {"Punkte", 327, 70, 287, 319},
                                   {"Knoten", 426, 56, 373, 418},     {"Elemente", 426, 70, 373, 418}};

    if (kind < 1 || kind > 9) return;
    char text[64];
    if (kind == 1) {
        // Both 0 and 1 give the first name; above 2 the cell is left as it was.
        const char* model = value <= 1 ? "Platte" : value == 2 ? "Scheibe" : nullptr;
        if (!model) return;
        Pop_RFont(FONT_SMALL);
        pxFgc(p.background);
        pxRect(104, 45, 184, 74);
        pxFgc(Nearest_RGB_Color(0, 0, 0));
        pxText(111, 56, model, -1);
    } else if (kind <= 7) {
        const FIELD& f = fields[kind - 2];
        Pop_RFont(FONT_SMALL);
        pxFgc(p.background);
        // Clears the old number but not the label to its right; without this, 90 written over 1200
        // would leave digits standing.
        pxRect(f.clear_x, f.y - 11, f.number_x, f.y + 2);
        pxFgc(Nearest_RGB_Color(0, 0, 0));
        pxText(f.label_x, f.y, f.label, -1);
        std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
        Text_Right(f.number_x, f.y, text);
    } else {
        Pop_RFont(FONT_SMALL);
        if (kind == 8) std::snprintf(text, sizeof text, "Bandbreite: %d Knoten", static_cast<int>(value));
        else std::snprintf(text, sizeof text, "%d Freiwerte/Knoten", static_cast<int>(value));
        const int x = kind == 8 ? 101 : 241;
        pxFgc(p.background);
        // The two texts share one line, split at x 240, so either can be rewritten without
        // touching the other.
        pxRect(x, 138, kind == 8 ? 240 : 483, 152);
        pxFgc(Nearest_RGB_Color(0, 0, 0));
        pxText(x, 149, text, -1);
    }
    Push_RFont();
    pxFlsh();
}

// Takes the first free slot and draws an empty bar there. When all six are in use it returns -1
// and draws nothing. The colours are common to all slots.
int Init_FEM_Phase_Bar(int x, int y, int width, int box_flag) {
    PANEL& p = P();
    int slot = -1;
    for (int i = 0; i < 6; ++i)
        if (!p.slots[i].active) {
            slot = i;
            break;
        }
    if (slot < 0) return -1;
    p.slots[slot] = PHASE_BAR_SLOT{1, x, y, width, box_flag, 0, 0.0};
    // The shades are taken exactly: the nearest fixed palette entries lie too far off (the bar
    // background would vanish in the panel's grey).
    BAR_COLOURS& c = p.phase_colours;
    c.shade1 = Nearest_RGB_Color(32, 96, 192);
    c.shade2 = Nearest_RGB_Color(0, 127, 207);
    c.shade3 = Nearest_RGB_Color(113, 175, 229);
    c.shade4 = Nearest_RGB_Color(0xA6, 0xCA, 0xF0);
    c.shade5 = Nearest_RGB_Color(32, 64, 128);
    c.black = Nearest_RGB_Color(0, 0, 0);
    c.light = Nearest_RGB_Color(255, 251, 240);
    c.background = Nearest_RGB_Color(235, 245, 225);
    Draw_Empty_Bar(x, y, width, c);
    return slot;
}

void Close_FEM_Phase_Bar(unsigned slot) {
    // Just frees the slot; the painted bar stays on the screen until Mark_Row_Done clears its row.
    if (slot <= 5) P().slots[slot].active = 0;
}

void Init_Progress_Bar(int x, int y, int width) {
    PANEL& p = P();
    p.memory = MEMORY_BAR{1, x, y, width, 0, 0.0};
    BAR_COLOURS& c = p.memory_colours;
    c.shade1 = Nearest_RGB_Color(226, 96, 96);
    c.shade2 = Nearest_RGB_Color(252, 96, 96);
    c.shade3 = Nearest_RGB_Color(252, 155, 155);
    c.shade4 = Nearest_RGB_Color(252, 214, 214);
    c.shade5 = Nearest_RGB_Color(198, 36, 36);
    c.black = Nearest_RGB_Color(0, 0, 0);
    c.light = Nearest_RGB_Color(255, 251, 240);
    c.background = Nearest_RGB_Color(235, 245, 225);
    Draw_Empty_Bar(x, y, width, c);
}

// Does not look at active, which its callers check. Before Init_Progress_Bar the width is 0, so
// the length stays 0 and nothing is drawn.
void Draw_Progress_Bar(double fraction) {
    PANEL& p = P();
    MEMORY_BAR& m = p.memory;
    const int before = m.drawn;
    m.drawn = Draw_Bar_Length(m.x, m.y, m.width, m.drawn, fraction, p.memory_colours);
    if (m.drawn != before && m.delay > 0.0) Wait_Until(clock_fct() + static_cast<long long>(m.delay * 1000.0));
}

void Draw_Memory_Scale() {
    PANEL& p = P();
    Init_Progress_Bar(103, 156, 348);
    pxFgc(Nearest_RGB_Color(150, 150, 150));
    // The axis is 350 pixels long: a short tick every 7, a long one every 35 and a label every 70.
    // On the first scale of 5 MB these stand for 0.1, 0.5 and 1 MB.
    for (int x = 101; x <= 444; x += 7) pxLine(x, 169, x, 171);
    pxFgc(Nearest_RGB_Color(0, 0, 0));
    for (int x = 101; x <= 451; x += 35) pxLine(x, 169, x, 177);
    pxLine(101, 168, 451, 168);
    Pop_RFont(FONT_SMALL);
    for (int i = 0; i <= 5; ++i) {
        const char digit[2] = {static_cast<char>('0' + i), '\0'};
        Text_Centred(101 + 70 * i, 188, digit);
    }
    pxText(465, 188, "MB", -1);
    Push_RFont();
    // Has to agree with the digits 0 to 5 just drawn, which belong to the first entry of
    // kScaleEnds.
    p.scale_index = 0;
}

static void Panel_Memory() {
    PANEL& p = P();
    const double memory = static_cast<double>(Get_FEM_Memory_Count());
    const double limit = kScaleEnds[p.scale_index] * 1048576.0;
    // A count exactly at the limit already moves to the next scale. On the last scale the bar
    // simply stays full.
    if (memory < limit || kScaleEnds[p.scale_index + 1] < 0) {
        if (p.memory.active) Draw_Progress_Bar(memory / limit);
        return;
    }
    // One step per call: 12 MB on the 5 MB scale goes to 10 MB with a full bar, and the next call
    // goes to 20 MB, where 0.6 of 348 pixels gives a length of 208. The scale does not shrink
    // again until Draw_Memory_Scale.
    ++p.scale_index;
    const int scale_end = kScaleEnds[p.scale_index];
    pxFgc(p.background);
    // Takes in the labels alone: the ticks end at y 177 and the MB sign starts at x 465.
    pxRect(95, 178, 460, 190);
    pxFgc(Nearest_RGB_Color(0, 0, 0));
    Pop_RFont(FONT_SMALL);
    Draw_Scale_Labels(scale_end);
    Push_RFont();
    if (p.memory.active) Draw_Progress_Bar(memory / (scale_end * 1048576.0));
}

static void Panel_Phase(int phase) {
    PANEL& p = P();
    p.phase = phase;
    p.fraction = 0.0;
    p.phase_start = clock_fct();
    // The old bar gives back its slot before the new phase asks for one.
    if (p.slot >= 0) {
        Close_FEM_Phase_Bar(static_cast<unsigned>(p.slot));
        p.slot = -1;
    }
    switch (phase) {
        case 1: p.slot = Init_FEM_Phase_Bar(103, 23, 380, 0); break;
        case 2:
            // A phase counts as done when the next one begins, so each case ticks off the row
            // above its own bar.
            Mark_Row_Done(22, 31);
            p.slot = Init_FEM_Phase_Bar(103, 89, 380, 0);
            Draw_Memory_Scale();
            break;
        case 3:
            Mark_Row_Done(88, 97);
            p.slot = Init_FEM_Phase_Bar(103, 109, 380, 0);
            break;
        case 4: {
            Mark_Row_Done(108, 117);
            // Shows the done mark at once, as the bar drawing below flushes just when its length
            // changes.
            pxFlsh();
            // Closing animation: the memory bar runs back to zero.
            const double share = static_cast<double>(Get_FEM_Memory_Count()) / (kScaleEnds[p.scale_index] * 1048576.0);
            // Starts at the present length and drops by a fifth of it each time: 12 MB on the 20
            // MB scale gives 208, 167, 125, 83, 41, 0. Paced, the six steps and the final pause
            // take 900 ms.
            for (int n = 5; n >= 0; --n) {
                if (p.memory.active) Draw_Progress_Bar(n * 0.2 * share);
                if (p.pacing) sleep_fct(100);
            }
            if (p.pacing) sleep_fct(300);
            break;
        }
        default: break;
    }
}

static void Panel_Fraction(double fraction) {
    PANEL& p = P();
    p.fraction = fraction;
    Draw_Phase_Bar(static_cast<unsigned>(p.slot), fraction);
    Panel_Memory();
    double share = fraction;
    if (!(share > 0.0)) return;  // also NaN
    if (share > 2.0) share = 2.0;
    // Holds the run back until the phase has lasted its share of kPhaseMillis: 0.5 is not passed
    // before 200 ms, 1.0 not before 400. A run slower than that does not wait. The cap of 2.0
    // limits the deadline to 800 ms.
    Wait_Until(p.phase_start + static_cast<long long>(share * kPhaseMillis));
}

void Install_Progress_Panel() {
    // Nothing is drawn here; the panel appears when the start callback is called, which must come
    // before the others as it clears the screen and resets the state.
    FENETZ_PROGRESS_DISPLAY display;
    display.start = Panel_Start;
    display.phase = Panel_Phase;
    display.fraction = Panel_Fraction;
    display.value = Panel_Value;
    display.memory = Panel_Memory;
    Set_Progress_Display(display);
}
