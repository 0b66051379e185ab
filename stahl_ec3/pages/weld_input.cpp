// The input block of a weld; see weld_input.h.
#include "stahl_ec3/pages/weld_input.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/textbytes.h"
#include "platform/vemowin/fontcodes.h"
#include "platform/vemowin/graphics.h"
#include "platform/vemowin/textwidth.h"
#include "sheetkit/framedialogs.h"
#include "sheetkit/sva.h"
#include "stahl_ec3/pages/screen_colors.h"
#include "stahl_ec3/pages/input_block_common.h"

using namespace input_block;

void Validate_Weld_Absolute_Value(double* value) {
    if (value && *value < 0.0) *value = -*value;
}

void Validate_Opening_Angle(double* value) {
    if (value && (*value < 0.0 || *value > 179.0)) *value = 0.0;
}

void Edit_Weld_Input(WELD_RECORD* w, int area, int x, int* y_io, int row_step, int radio_step, int, int enabled,
                     int variant) {
    if (!w || !y_io) return;
    int y = *y_io;
    int* word = Take_Page_Field(enabled);
    const int label = enabled ? Rgb(0, 0, 0) : Rgb(192, 192, 192);
    const int s = radio_step;
    const bool plug = w->kind == WELD_PLUG;
    // Symbol, field and unit columns behind the labels; where a label of the block is wider in
    // our screen font than the columns leave room for, all three move right together.
    static constexpr auto kPlugThroat = "Dicke der Lochschweißung"_cp;
    static constexpr auto kLength = "Schweißnahtlänge"_cp;
    static constexpr auto kHoleLength = "Lochlänge"_cp;
    const char* const labels[] = {plug ? kPlugThroat.c_str() : "wirksame Nahtdicke", "Einbrandtiefe", kLength.c_str(),
                                  "Lochdurchmesser", kHoleLength.c_str()};
    int shift = 0;
    for (const char* text : labels)
        shift = std::max(shift, Get_Text_Width_in_Font(text, FONT_NORMAL) + 6 - (plug ? 165 : 125));
    const int m = (plug ? 165 : 125) + shift, f = (plug ? 190 : 150) + shift, u = (plug ? 255 : 215) + shift;
    auto row = [&](const char* text, const char* symbol, const char* index, double* value, const char* format,
                   const char* unit, SVA_FLOAT_CHANGE_FCT check) {
        Add_Text_to_SVA(area, x, y, text, FONT_NORMAL, label, 0);
        Add_Symbol_with_Index(area, x + m, y, symbol, index, label, 8);
        Add_Float_Field_to_SVA(area, x + f, y, value, format, FONT_NORMAL, label, word);
        if (check) Set_SVA_Element_Callback(area, check);
        Add_Text_to_SVA(area, x + u, y, unit, FONT_NORMAL, Unit_Colour(enabled), 0);
        y += row_step;
    };

    // The kinds the variant offers.
    if (variant == 0) {
        Add_Radio_Button_to_SVA(area, x + 20, y, "Kehlnaht", FONT_NORMAL, label, WELD_FILLET, &w->kind, word);
        Add_Radio_Button_to_SVA(area, x + 20, y + s, "Schlitznaht", FONT_NORMAL, label, WELD_SLOT, &w->kind, word);
        Add_Radio_Button_to_SVA(area, x + 20, y + 2 * s, "Stumpfnaht", FONT_NORMAL, label, WELD_BUTT, &w->kind, word);
        int next = y + 3 * s;
        if (w->kind == WELD_BUTT) {
            int* through = Take_Page_Field(enabled);
            Add_Radio_Button_to_SVA(area, x + 115, y + 2 * s, "durchgeschweißt"_cp, FONT_NORMAL, label, 1,
                                    &w->full_penetration, through);
            Add_Radio_Button_to_SVA(area, x + 115, y + 3 * s, "nicht durchgeschweißt"_cp, FONT_NORMAL, label, 0,
                                    &w->full_penetration, through);
            next = y + 4 * s;
        }
        word = Take_Page_Field(enabled);
        Add_Radio_Button_to_SVA(area, x + 20, next, "Lochschweißung"_cp, FONT_NORMAL, label, WELD_PLUG, &w->kind, word);
        y = next + row_step;
    } else if (variant == 2 || variant == 3) {
        Add_Radio_Button_to_SVA(area, x + 20, y, "Kehlnaht", FONT_NORMAL, label, WELD_FILLET, &w->kind, word);
        Add_Radio_Button_to_SVA(area, x + 20, y + s, "Stumpfnaht", FONT_NORMAL, label, WELD_BUTT, &w->kind, word);
        int next = y + 2 * s;
        if (w->kind == WELD_BUTT) {
            int* through = Take_Page_Field(enabled);
            Add_Radio_Button_to_SVA(area, x + 115, y + s, "durchgeschweißt"_cp, FONT_NORMAL, label, 1,
                                    &w->full_penetration, through);
            Add_Radio_Button_to_SVA(area, x + 115, y + 2 * s, "nicht durchgeschweißt"_cp, FONT_NORMAL, label, 0,
                                    &w->full_penetration, through);
            next = y + 3 * s;
        }
        y = next;
    } else if (variant == 4) {
        // A slot or plug weld of an older record cannot be offered here: it becomes a fillet weld.
        if (w->kind != WELD_FILLET && w->kind != WELD_BUTT) w->kind = WELD_FILLET;
        Add_Radio_Button_to_SVA(area, x + 20, y, "Kehlnaht", FONT_NORMAL, label, WELD_FILLET, &w->kind, word);
        Add_Radio_Button_to_SVA(area, x + 20, y + s, "Stumpfnaht", FONT_NORMAL, label, WELD_BUTT, &w->kind, word);
        // Right behind the radio button's label, wherever our font ends it.
        Add_Text_to_SVA(area, x + 20 + Get_Text_Width_in_Font("Stumpfnaht", FONT_NORMAL), y + s,
                        ", nicht durchgeschweißt"_cp, FONT_NORMAL, label, 0);
        w->full_penetration = 0;
        y += 2 * s;
    } else {
        w->kind = WELD_FILLET;
    }
    if (variant != 0 && (w->kind == WELD_SLOT || w->kind == WELD_PLUG)) w->kind = WELD_FILLET;

    // The hole of slot and plug welds.
    if (variant == 0 && (w->kind == WELD_SLOT || w->kind == WELD_PLUG)) {
        word = Take_Page_Field(enabled);
        row("Lochdurchmesser", "d", "", &w->d, "%6.1f", "mm", Validate_Not_Negative_Callback);
        row("Lochlänge"_cp, "l", "", &w->l, "%6.1f", "mm", Validate_Not_Negative_Callback);
    }

    const bool fillet_or_butt = w->kind == WELD_FILLET || w->kind == WELD_BUTT;
    if (fillet_or_butt) {
        word = Take_Page_Field(enabled);
        if (variant == 1 || variant == 3 || variant == 4 || variant < 0) {
            w->l_w = 0.0;
        } else {
            row("Schweißnahtlänge"_cp, "l", "w", &w->l_w, "%6.1f", "mm", Validate_Not_Negative_Callback);
        }
        if (variant == 0 && w->kind == WELD_FILLET) {
            Add_Check_Box_to_SVA(area, x + 20, y, "Schweißnaht voll ausgeführt"_cp, FONT_NORMAL, label, &w->full_length,
                                 word);
            Add_Text_to_SVA(area, x + 190, y, "(l     = l  )", FONT_NORMAL, label, 0);
            Add_Text_to_SVA(area, x + 200, y + 2, "eff", FONT_SMALL, label, 0);
            Add_Text_to_SVA(area, x + 234, y + 2, "w", FONT_SMALL, label, 0);
            y += row_step;
        } else {
            w->full_length = 1;
        }
    }

    // The throat.
    word = Take_Page_Field(enabled);
    const bool butt_through = w->kind == WELD_BUTT && w->full_penetration != 0;
    if (butt_through) {
        if (variant == 3) {
            w->theta = 90.0;
            Add_Page_Field_End(enabled, y, y_io);
            return;
        }
        Add_Text_to_SVA(area, x, y, "wirksame Nahtdicke", FONT_NORMAL, label, 0);
        if (w->theta >= 0.1) {
            Add_Text_to_SVA(area, x + m, y, "a = t", FONT_NORMAL, label, 0);
            Add_Text_to_SVA(area, x + m + 29, y + 2, "2", FONT_SMALL, label, 0);
        } else {
            Add_Text_to_SVA(area, x + m, y, "a = min(t  ,t  )", FONT_NORMAL, label, 0);
            Add_Text_to_SVA(area, x + m + 53, y + 2, "1", FONT_SMALL, label, 0);
            Add_Text_to_SVA(area, x + m + 68, y + 2, "2", FONT_SMALL, label, 0);
        }
        y += row_step;
    } else if (variant < 0) {
        Add_Symbol_with_Index(area, x - 25, y, "a", "", label, 8);
        Add_Float_Field_to_SVA(area, x, y, &w->a, "%6.1f", FONT_NORMAL, label, word);
        Set_SVA_Element_Callback(area, Validate_Weld_Absolute_Value);
        Add_Text_to_SVA(area, x + 65, y, "mm", FONT_NORMAL, Unit_Colour(enabled), 0);
        y += row_step;
    } else {
        row(w->kind == WELD_PLUG ? "Dicke der Lochschweißung"_cp : "wirksame Nahtdicke", "a", "", &w->a, "%6.1f", "mm",
            w->kind == WELD_FILLET ? Validate_Weld_Absolute_Value : nullptr);
    }

    if (variant == 0 && w->kind == WELD_FILLET) {
        const int row_y = y;
        row("Einbrandtiefe", "e", "", &w->e, "%6.1f", "mm", Validate_Not_Negative_Callback);
        Add_Text_to_SVA(area, x + u + 30, row_y, "≤ e"_cp, FONT_NORMAL, label, 0);
        Add_Text_to_SVA(area, x + u + 49, row_y + 2, "max", FONT_SMALL, label, 0);
    }

    if (variant != 0 && variant != 2) {
        w->theta = 90.0;
    } else if (fillet_or_butt) {
        word = Take_Page_Field(enabled);
        const int row_y = y;
        static const char kTheta[] = {static_cast<char>(0xDA), 0};  // the screen font's theta
        row("Öffnungswinkel"_cp, kTheta, "", &w->theta, "%6.0f", "°"_cp, Validate_Opening_Angle);
        if (w->kind == WELD_BUTT)
            Add_Text_to_SVA(area, x + u + 30, row_y,
                            (std::string(kTheta) + static_cast<const char*>(" = 0°: geschweißter Stoß"_cp)).c_str(),
                            FONT_SMALL, Rgb(128, 64, 0), 0);
    }
    Add_Page_Field_End(enabled, y, y_io);
}
