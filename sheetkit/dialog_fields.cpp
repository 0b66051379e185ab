// Dialog kit: value fields, lists and the unit, int and limit registries.
#include "sheetkit/dialog_fields.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/rounding.h"
#include "platform/textbytes.h"
#include "platform/vemowin/graphics.h"
#include "platform/vemowin/textwidth.h"
#include "sheetkit/dialog_draw.h"
#include "sheetkit/dialog_text.h"
#include "sheetkit/message_output.h"
#include "sheetkit/sva.h"
#include "sheetkit/textcell.h"

namespace {

int always_on = 1;   // the enabled word of editable elements
int always_off = 0;  // of read-only and disabled ones

// A registry: fixed slots (the elements keep pointers to the int shadows), a total count and a
// count per level; the entries of a level are the last ones.
template <class ENTRY>
struct REGISTRY {
    // The array never grows or shifts, so a pointer returned by a find or by Append stays good
    // while later fields are registered. Dropping a level only lowers the counts; the slot is
    // overwritten by a later Append.
    std::array<ENTRY, FIELD_REGISTRY_MAX> entries{};
    int total = 0;
    // Indexed by level, with one slot more than DIALOG_LEVELS_MAX because level 0 counts too.
    int per_level[DIALOG_LEVELS_MAX + 1] = {};

    // The scan covers only the tail of the array: with total 7 and 3 entries in the level it looks
    // at slots 4 to 6. This is right only while no deeper level holds entries. Keys are compared
    // by address, so two variables with equal values stay apart.
    ENTRY* Find_in_Level(int level, const void* key) {
        for (int i = total - per_level[level]; i < total; ++i)
            if (entries[static_cast<std::size_t>(i)].Key() == key) return &entries[static_cast<std::size_t>(i)];
        return nullptr;
    }
    // Searching from the end makes the innermost entry win when a variable is registered on
    // several levels.
    ENTRY* Find_Any(const void* key) {
        for (int i = total - 1; i >= 0; --i)
            if (entries[static_cast<std::size_t>(i)].Key() == key) return &entries[static_cast<std::size_t>(i)];
        return nullptr;
    }
    ENTRY* Append(int level, const ENTRY& e) {
        // A full registry changes nothing and answers null. Each caller has to decide what that
        // means: unit fields leave the value unscaled, int fields are not created at all.
        if (total >= FIELD_REGISTRY_MAX) return nullptr;
        entries[static_cast<std::size_t>(total)] = e;
        ++total;
        ++per_level[level];
        return &entries[static_cast<std::size_t>(total - 1)];
    }
    // The function gets the entry by reference and may change it, but must not append or drop, as
    // the bounds follow from the counts.
    template <class F>
    void For_Level(int level, F f) {
        for (int i = total - per_level[level]; i < total; ++i) f(entries[static_cast<std::size_t>(i)]);
    }
    // Takes the entries off the end, so levels must be dropped from the innermost outwards.
    // Dropping an outer level first would cut off entries that belong to the inner one.
    void Drop(int level) {
        total -= per_level[level];
        per_level[level] = 0;
    }
};

// While such an entry exists, the variable holds its own value times the factor;
// Write_Back_Unit_Entries divides it again.
struct UNIT_ENTRY {
    double* value = nullptr;
    double factor = 1.0;
    const void* Key() const { return value; }
};
// The view area edits doubles, so an int field works on the shadow. The int itself follows when
// the page is rebuilt or the level is written back.
struct INT_ENTRY {
    int* value = nullptr;
    double shadow = 0.0;
    const void* Key() const { return value; }
};
// The range is found again by the variable's address, since the change callback receives nothing
// but that pointer.
struct LIMIT_ENTRY {
    double* value = nullptr;
    double minimum = 0.0, maximum = 0.0;
    const void* Key() const { return value; }
};

REGISTRY<UNIT_ENTRY> units;
REGISTRY<INT_ENTRY> ints;
REGISTRY<LIMIT_ENTRY> limits;
// Fields register and look up their entries under this level, so it must be set before a page of
// that level is built.
int field_level = 0;

// Choice-list items per area; a list stays until its area has been cleared.
std::map<int, std::vector<std::unique_ptr<std::vector<SVA_CHOICE_ITEM>>>> choice_items;

// A null state means enabled. In the functions below 1 is editable, -1 read-only and other values
// disabled.
int State(const int* state) { return state ? *state : 1; }
// The element gets one of the two shared words and not the caller's state variable, so a later
// change of that state takes effect only when the element is added again.
int* Enabled_Word(int state) { return state == 1 ? &always_on : &always_off; }
int Area() { return Get_Current_Area(); }

// Text colour of a state: lightened for read-only fields, grey when disabled.
int State_Colour(int state, bool lightened) {
    if (state == 1) return Get_Area_Text_Colour();
    if (state == -1) return lightened ? Lighten_Colour(Get_Area_Text_Colour(), 40) : Get_Area_Text_Colour();
    return Dialog_Disabled_Colour();
}

// Called before the field is added. For states other than -1 it draws nothing and leaves the fill
// colour alone.
void Read_Only_Background(int state, int x0, int y0, int x1, int y1) {
    if (state != -1) return;
    Set_Area_Fill_Colour(Dialog_Read_Only_Colour());
    Add_World_Filled_Rectangle(x0, y0, x1, y1);
}

// Builds a printf format at run time: w = 8 and d = 1 give "%8.1f".
void Float_Format(char* format, std::size_t size, int w, int d) { std::snprintf(format, size, "%%%d.%df", w, d); }

void Last(int x, int y, int width, int enabled) { Set_Last_Element(x, y - 13, x + width, y + 5, enabled); }

// Common core of the float fields. It returns the width used, so callers can place the next
// element: 8 characters give 8 * 8 + 15 = 79. Without an area, or with w below 1, it adds nothing
// and returns 0.
int Float_Field(int x, int y, double* value, double factor, int w, int d, int state, int colour) {
    if (Area() < 0 || w < 1) return 0;
    const int width = w * 8 + 15;
    Read_Only_Background(state, x, y + 5, x + w * 8 + 14, y - 13);
    // A page is built again before every edit cycle, so the value may be scaled only when it is
    // first registered. 0.25 with factor 100 becomes 25 and is still 25 after the next build, not
    // 2500. The multiplication waits for a successful Append, because without an entry nothing
    // would divide the value back.
    if (factor != 1.0 && value && !units.Find_in_Level(field_level, value)) {
        if (units.Append(field_level, UNIT_ENTRY{value, factor})) *value *= factor;
    }
    char format[32];
    Float_Format(format, sizeof format, w, d);
    Add_Float_Field_to_SVA(Area(), x + 7, y, value, format, Get_Area_Font() & DIALOG_STYLE_BITS, colour,
                           Enabled_Word(state));
    Last(x, y, width, state);
    return width;
}

// The int's entry in the current level, registered when new.
INT_ENTRY* Int_Entry(int* value, bool* is_new) {
    INT_ENTRY* e = ints.Find_in_Level(field_level, value);
    *is_new = e == nullptr;
    // The int is read here, so callers must rule out null first. It seeds the shadow only once;
    // later builds find the entry and keep the number typed. The result is null when the registry
    // is full.
    if (!e) e = ints.Append(field_level, INT_ENTRY{value, static_cast<double>(*value)});
    return e;
}

// The field is bound to the entry's shadow, not to the int, and the format shows it without
// decimals.
int Int_Field(int x, int y, INT_ENTRY* e, int w, int state) {
    const int width = w * 8 + 15;
    Read_Only_Background(state, x, y + 5, x + w * 8 + 14, y - 13);
    char format[32];
    std::snprintf(format, sizeof format, "%%%d.0f", w);
    Add_Float_Field_to_SVA(Area(), x + 7, y, &e->shadow, format, Get_Area_Font() & DIALOG_STYLE_BITS,
                           State_Colour(state, true), Enabled_Word(state));
    Last(x, y, width, state);
    return width;
}

}  // namespace

// Rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3. The cast cuts towards zero, so
// negative numbers need the 0.5 subtracted. The result must fit an int.
int Round_Field_Shadow(double x) { return static_cast<int>(x >= 0 ? x + 0.5 : x - 0.5); }

// ---- text fields ----

int Add_Area_Text_Field(int x, int y, char* buffer, int, const int* state) {
    if (Area() < 0 || !buffer) return 0;
    const int s = State(state);
    Add_Text_Field_to_SVA(Area(), x + 7, y, buffer, 0, State_Colour(s, false), Enabled_Word(s));
    // The width follows the text as it is now: 40 wide gives 56, and an empty text still gets 13
    // so that the element keeps a rectangle.
    const int w = Get_Text_Width_in_Font(buffer, 0);
    const int width = w <= 0 ? 13 : w + 16;
    Set_Last_Element_Rectangle(x, y - 13, x + width, y + 5);
    return width;
}

// Rewrites the caller's buffer to exactly n characters, cutting a longer text and filling a
// shorter one with blanks: "abc" with n = 5 becomes "abc" and two blanks. The buffer must have
// room for n + 1 bytes, whatever its text length.
int Add_Area_Padded_Text_Field(int x, int y, char* buffer, int n, const int* state) {
    if (!buffer) return 0;
    n = std::clamp(n, 0, 266);
    char format[32];
    std::snprintf(format, sizeof format, "%%-%d.%ds", n, n);
    std::string padded(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(padded.data(), padded.size(), format, std::string(buffer).c_str());
    std::memcpy(buffer, padded.data(), static_cast<std::size_t>(n) + 1);
    return Add_Area_Text_Field(x, y, buffer, 0, state);
}

int Add_Area_Text_Field_of_Width(int x, int y, char* buffer, int length, int visible, const int* state) {
    if (Area() < 0) return 0;
    // Padding goes to the larger of the two lengths, so the buffer needs that many bytes plus one.
    Add_Area_Padded_Text_Field(x, y, buffer, std::max(visible, length), state);
    Set_SVA_Text_Field_Width(Area(), visible);
    // Replaces the rectangle just set from the measured text by one that depends on the visible
    // characters alone: 10 give 99.
    Set_Last_Element_Rectangle(x, y - 13, x + visible * 8 + 19, y + 5);
    return visible * 8 + 19;
}

// ---- choices ----

int Add_Area_Check_Box(int x, int y, const char* label, int* value, const int* state) {
    if (Area() < 0) return 0;
    const int s = State(state);
    // The white square is laid only on the plain dialog background; the fill colour is put back
    // afterwards so that later elements are not affected.
    if ((s == 1 || s == -1) && Get_Area_Fill_Colour() == Dialog_Background_Colour()) {
        const int fill = Get_Area_Fill_Colour();
        Set_Area_Fill_Colour(WHITE_CI);
        Add_World_Filled_Rectangle(x, y, x + 10, y - 10);
        Set_Area_Fill_Colour(fill);
    }
    int font = Get_Area_Font();
    // Bold marks a ticked box. It is decided while building, so a click changes the lettering at
    // the next build.
    if (value && *value && s != 0) font |= DIALOG_BOLD;
    const int colour = State_Colour(s, false);
    Add_Check_Box_to_SVA(Area(), x + 20, y, label ? label : "", font, colour, value, Enabled_Word(s));
    if (s == -1) Add_Text_to_SVA(Area(), x + 20, y, label ? label : "", font, colour, 0);
    // The label starts 20 to the right of x, hence the 20 added to its width; a box without a
    // label counts as 13.
    const int width = !label || !*label ? 13 : Get_Dialog_Text_Width_in_Font(label, font) + 20;
    Last(x, y, width, s);
    return width;
}

int Add_Area_Radio_Button(int x, int y, const char* label, int own_value, int* selection, const int* enabled) {
    if (Area() < 0) return 0;
    const bool on = !enabled || *enabled != 0;
    int font = Get_Area_Font();
    if (on && selection && *selection == own_value) font |= DIALOG_BOLD;
    // Unlike the check box above, the caller's own enabled word is passed on, and null stands for
    // enabled.
    Add_Radio_Button_to_SVA(Area(), x + 20, y, label ? label : "", font, Enabled_Text_Colour(enabled), own_value,
                            selection, const_cast<int*>(enabled));
    const int width = !label || !*label ? 13 : Get_Dialog_Text_Width_in_Font(label, font) + 20;
    Last(x, y, width, on ? 1 : 0);
    return width;
}

namespace {
// The pictures come in the order chosen, not chosen, chosen but disabled, not chosen but disabled.
// Each may be null, and the callers then draw none.
const char* Choice_Picture(bool chosen, bool on, const char* p1, const char* p2, const char* p3, const char* p4) {
    if (on) return chosen ? p1 : p2;
    return chosen ? p3 : p4;
}
}  // namespace

void Add_Area_Picture_Radio(int area, double x, double y, int own_value, int* selection, const char* picture1,
                            const char* picture2, const char* picture3, const char* picture4, const int* enabled) {
    const int ix = static_cast<int>(x), iy = static_cast<int>(y);
    const bool on = !enabled || *enabled != 0;
    Add_Radio_Button_to_SVA(area, ix + 20, iy, "", 0, WHITE_CI, own_value, selection, const_cast<int*>(enabled));
    // The picture is picked from the selection at build time, so a new choice shows its picture
    // once the page has been rebuilt.
    const char* picture =
        Choice_Picture(selection && *selection == own_value, on, picture1, picture2, picture3, picture4);
    if (picture) Add_Bitmap_to_SVA(area, picture, ix, iy - 10, ix + 12, iy + 2, WHITE_CI);
    Set_Last_Element(ix, iy - 10, ix + 12, iy + 2, on ? 1 : 0);
}

void Add_Area_Picture_Check_Box(int area, double x, double y, int* value, const char* picture1, const char* picture2,
                                const char* picture3, const char* picture4, const int* enabled) {
    const int ix = static_cast<int>(x), iy = static_cast<int>(y);
    const bool on = !enabled || *enabled != 0;
    Add_Check_Box_to_SVA(area, ix + 20, iy, "", 0, WHITE_CI, value, const_cast<int*>(enabled));
    // Works like the picture radio, except that any non-zero value counts as chosen.
    const char* picture = Choice_Picture(value && *value, on, picture1, picture2, picture3, picture4);
    if (picture) Add_Bitmap_to_SVA(area, picture, ix, iy - 10, ix + 12, iy + 2, WHITE_CI);
    Set_Last_Element(ix, iy - 10, ix + 12, iy + 2, on ? 1 : 0);
}

void Release_Area_Choice_Items(int area) {
    // Elements of the area were given pointers into these item arrays, so the arrays may go only
    // when the area no longer exists or has no first element.
    const SCROLLABLE_VIEW_AREA* a = SVA_Record(area);
    if (!a || !a->first) choice_items.erase(area);
}

int Add_Area_Choice_List(int x, int y, const char* first_text, const int* colours, int stride, int count,
                         int* selection, const int* state) {
    // A stride of 2 is the least that holds one character and its terminator.
    if (Area() < 0 || !first_text || count < 1 || stride < 2) return 0;
    const int s = State(state);
    // Must come before the new list is added: at that point an area without elements shows that
    // the lists of the previous build are no longer in use.
    Release_Area_Choice_Items(Area());
    auto items = std::make_unique<std::vector<SVA_CHOICE_ITEM>>(static_cast<std::size_t>(count));
    int widest = 0;
    for (int i = 0; i < count; ++i) {
        // The texts lie in one block at a fixed distance: with stride 20, entry 3 starts at byte
        // 60.
        const char* text = first_text + static_cast<std::ptrdiff_t>(i) * stride;
        (*items)[static_cast<std::size_t>(i)] = SVA_CHOICE_ITEM{colours ? colours[i] : State_Colour(s, true), text};
        widest = std::max(widest, Get_Dialog_Text_Width_in_Font(text, Get_Area_Font()));
    }
    // The list width is counted in whole characters of 8, rounded down: a widest text of 100 gives
    // 12 and a total width of 129.
    const int m = widest / 8;
    Read_Only_Background(s, x, y + 5, x + m * 8 + 32, y - 13);
    Add_Choice_List_to_SVA(Area(), x + 7, y, items->data(), Get_Area_Font(), m, count, selection, Enabled_Word(s));
    // Keeps the items alive beyond this call, since the element was given their address.
    choice_items[Area()].push_back(std::move(items));
    const int width = m * 8 + 33;
    Last(x, y, width, s);
    return width;
}

// ---- float fields ----

int Add_Area_Float_Field(int x, int y, double* value, double factor, int w, int d, const int* state) {
    const int s = State(state);
    return Float_Field(x, y, value, factor, w, d, s, State_Colour(s, true));
}

int Add_Area_Plain_Float_Field(int x, int y, double* value, int w, int d, const int* state) {
    // Factor 1.0 bypasses the unit registry, so the field edits the variable directly.
    return Add_Area_Float_Field(x, y, value, 1.0, w, d, state);
}

int Add_Area_Labelled_Float_Field(int x, int y, const char* label, double* value, int w, int d, const char* unit,
                                  const int* state) {
    if (Area() < 0) return 0;
    // The running position moves past each part and its gap of 3. A label 40 wide, a field of 8
    // characters and a unit 20 wide give 40 + 3 + 79 + 3 + 20 = 145.
    int at = x;
    if (label && *label) at += Add_Area_Label(at, y, label, nullptr) + 3;
    at += Add_Area_Float_Field(at, y, value, 1.0, w, d, state);
    if (unit && *unit) at += 3 + Add_Area_Label(at + 3, y, unit, nullptr);
    return at - x;
}

int Add_Area_Symbol_Float_Field(int x, int y, const char* symbol, const char* index, double* value, double factor,
                                int w, int d, const char* unit, const int* state) {
    if (Area() < 0) return 0;
    int at = x;
    if (symbol && *symbol) at += Add_Area_Symbol(at, y, symbol, index, nullptr) + 3;
    at += Add_Area_Float_Field(at, y, value, factor, w, d, state);
    if (unit && *unit) at += 3 + Add_Area_Label(at + 3, y, unit, nullptr);
    return at - x;
}

int Add_Area_Coloured_Float_Field(int x, int y, double* value, int w, int d, int colour, const int* state) {
    // The field takes its colour from the area's text colour, so that is swapped for the call and
    // restored. A disabled field stays grey, and a read-only one gets the lightened colour.
    const int before = Get_Area_Text_Colour();
    Set_Area_Text_Colour(colour);
    const int width = Add_Area_Float_Field(x, y, value, 1.0, w, d, state);
    Set_Area_Text_Colour(before);
    return width;
}

int Add_Area_Limited_Float_Field(int x, int y, double* value, double factor, int w, int d, double minimum,
                                 double maximum, const char* name, const int* state) {
    // The field comes first because adding it may scale the value. Minimum and maximum are
    // therefore in the displayed unit: 0.25 with factor 100 is checked as 25.
    const int width = Add_Area_Float_Field(x, y, value, factor, w, d, state);
    if (!value) return width;
    if (name) {
        char number_format[16], number[64];
        std::snprintf(number_format, sizeof number_format, "%%.%df", d);
        // The excess is rounded to the decimals shown, so an invisible one gives no hint: 20.04
        // against 20 with d = 1 is silently set to 20. Without a name the value is limited with no
        // message at all.
        if (Round_to_Decimals(*value - maximum, d) > 0) {
            std::snprintf(number, sizeof number, number_format, maximum);
            Report_Hint_in_Mode(0, "%.59s darf den Wert %s nicht überschreiten"_cp.c_str(), name, number);
        } else if (Round_to_Decimals(*value - minimum, d) < 0) {
            std::snprintf(number, sizeof number, number_format, minimum);
            Report_Hint_in_Mode(0, "%.59s darf den Wert %s nicht unterschreiten"_cp.c_str(), name, number);
        }
    }
    *value = std::min(std::max(*value, minimum), maximum);
    return width;
}

int Add_Area_Density_Field(int x, int y, double* value, const int* enabled) {
    if (Area() < 0) return 0;
    // Registered once per level, however often the page is built. The limits work through the
    // callback set below.
    if (value && !limits.Find_in_Level(field_level, value))
        limits.Append(field_level, LIMIT_ENTRY{value, 500.0, 2200.0});
    Add_Float_Field_to_SVA(Area(), x + 7, y, value, "%8.1f", Get_Area_Font() & DIALOG_STYLE_BITS,
                           Enabled_Text_Colour(enabled), const_cast<int*>(enabled));
    // The call names only the area, not an element, so it has to follow directly after the field
    // was added.
    Set_SVA_Element_Callback(Area(), static_cast<SVA_FLOAT_CHANGE_FCT>(Clamp_to_Field_Limits));
    return 79;
}

// Called with the changed variable. It searches the current level only and leaves an unregistered
// value as it is; a density of 400 becomes 500, and 2300 becomes 2200.
void Clamp_to_Field_Limits(double* value) {
    const LIMIT_ENTRY* e = value ? limits.Find_in_Level(field_level, value) : nullptr;
    if (!e) return;
    if (*value < e->minimum) *value = e->minimum;
    else if (*value > e->maximum) *value = e->maximum;
}

// ---- int fields ----

int Add_Area_Int_Field(int x, int y, int* value, int w, const int* state) {
    if (Area() < 0 || !value || w < 1) return 0;
    bool is_new = false;
    INT_ENTRY* e = Int_Entry(value, &is_new);
    if (!e) return 0;  // the registry is full: no field that could lose the typed value
    *value = Round_Field_Shadow(e->shadow);
    return Int_Field(x, y, e, w, State(state));
}

int Add_Area_Limited_Int_Field(int x, int y, int* value, int w, int minimum, int maximum, const int* state) {
    if (Area() < 0 || !value || w < 1) return 0;
    bool is_new = false;
    INT_ENTRY* e = Int_Entry(value, &is_new);
    if (!e) return 0;
    if (!is_new) *value = Round_Field_Shadow(e->shadow);
    // The limits act on the shadow, which is what the field shows and what the write-back rounds
    // into the int.
    if (e->shadow < minimum) e->shadow = minimum;
    if (e->shadow > maximum) e->shadow = maximum;
    return Int_Field(x, y, e, w, State(state));
}

void Set_Int_Field_Value(int* value, int v) {
    // Int and shadow are set together, because the next build or write-back would otherwise
    // overwrite the int from the old shadow. A variable that is not registered on any level is
    // left unchanged.
    if (INT_ENTRY* e = value ? ints.Find_Any(value) : nullptr) {
        *value = v;
        e->shadow = v;
    }
}

int Get_Int_Field_Value(const int* value) {
    // Returns the int and not its shadow, so a number just typed appears only after a rebuild or
    // write-back.
    const INT_ENTRY* e = value ? ints.Find_Any(value) : nullptr;
    return e ? *e->value : INT_FIELD_NOT_REGISTERED;
}

// ---- registries ----

void Set_Field_Level(int level) { field_level = std::clamp(level, 0, DIALOG_LEVELS_MAX); }

void Write_Back_Unit_Entries(int level) {
    level = std::clamp(level, 0, DIALOG_LEVELS_MAX);
    units.For_Level(level, [](UNIT_ENTRY& e) {
        // A factor of 0 cannot be divided out, so such an entry is passed over.
        if (e.value && e.factor != 0.0) *e.value /= e.factor;
    });
    // The entries must go with the division. A second call then finds nothing to divide, and a
    // later build scales the values afresh.
    units.Drop(level);
}

void Write_Back_Int_Entries(int level, bool keep) {
    level = std::clamp(level, 0, DIALOG_LEVELS_MAX);
    ints.For_Level(level, [](INT_ENTRY& e) {
        if (e.value) *e.value = Round_Field_Shadow(e.shadow);
    });
    // With keep set, the shadows stay registered, so fields still on the page go on working with
    // them after the ints were updated.
    if (!keep) ints.Drop(level);
}

// Discards the shadows without rounding them into the ints. Left in place, they would be found
// again by a later dialog on this level that uses the same variables.
void Drop_Int_Entries(int level) { ints.Drop(std::clamp(level, 0, DIALOG_LEVELS_MAX)); }
void Drop_Limit_Entries(int level) { limits.Drop(std::clamp(level, 0, DIALOG_LEVELS_MAX)); }
// Counts the scaled values of all levels together; 0 means that none is waiting to be divided
// back.
int Get_Unit_Entry_Count() { return units.total; }
