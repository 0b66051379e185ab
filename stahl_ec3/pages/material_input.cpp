// Material input block; see material_input.h.
#include "stahl_ec3/pages/material_input.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/textbytes.h"
#include "platform/vemowin/fontcodes.h"
#include "platform/vemowin/graphics.h"
#include "platform/vemowin/textwidth.h"
#include "sheetkit/framedialogs.h"
#include "sheetkit/sva.h"
#include "stahl_ec3/pages/screen_colors.h"
#include "vemoextr/alguete.h"

namespace {

constexpr int kAluCount = 97;

bool g_three_ranges = false;  // set for the duration of Edit_Material_Input_40

struct Choice_Items {
    std::vector<std::string> texts;
    std::vector<SVA_CHOICE_ITEM> items;
};
Choice_Items g_items[3];

bool In(int k, std::initializer_list<std::pair<int, int>> ranges) {
    for (auto [a, b] : ranges)
        if (k >= a && k <= b) return true;
    return false;
}

void Fill_Items(int kind, bool enabled) {
    const int grey = Nearest_RGB_Color(192, 192, 192);
    const int brown = Nearest_RGB_Color(128, 64, 0), green = Nearest_RGB_Color(0, 128, 0);
    const int red = Nearest_RGB_Color(255, 0, 0);
    Choice_Items& c = g_items[kind];
    c.texts.clear();
    std::vector<int> colours;
    if (kind == MATERIAL_KIND_EC3) {
        for (int k = 0; k < EC3_STEEL_GRADE_COUNT; ++k) {
            std::string name = EC3_STEEL_GRADE_TABLE[k].name;
            while (!name.empty() && name.back() == ' ') name.pop_back();
            c.texts.push_back(name);
            colours.push_back(In(k, {{4, 7}, {12, 14}, {18, 21}}) ? brown : green);
        }
    } else if (kind == MATERIAL_KIND_DIN) {
        Fill_DIN_Grade_Name_Cache();
        for (int k = 0; k < DIN_GRADE_NAME_COUNT; ++k) {
            c.texts.push_back(Get_DIN_Grade_Cache_Name(k));
            colours.push_back(k == 3 || k == 7 ? red : In(k, {{4, 6}}) ? brown : green);
        }
    } else {
        for (int k = 0; k < kAluCount; ++k) {
            c.texts.push_back(Get_Alu_Grade_Name(static_cast<ALU_GRADE_ID>(k)));
            colours.push_back(In(k, {{4, 7},
                                     {12, 16},
                                     {21, 23},
                                     {30, 35},
                                     {39, 44},
                                     {47, 50},
                                     {54, 54},
                                     {57, 63},
                                     {68, 74},
                                     {80, 80},
                                     {89, 91},
                                     {93, 94}})
                                  ? brown
                                  : green);
        }
    }
    c.items.clear();
    for (size_t k = 0; k < c.texts.size(); ++k) c.items.push_back({enabled ? colours[k] : grey, c.texts[k].c_str()});
}

// The columns of the value rows. The layout's symbol at x + 145, field at x + 180 and unit at
// x + 245 were made for a narrower font than the screen's: they move right as far as the
// widest label and index of the rows shown need, so that no label runs into its symbol and no
// index into the frame of its field (which reaches 7 px left of the field).
struct Value_Columns {
    int symbol = 0, field = 0, unit = 0;
};

Value_Columns Columns_For(int x, const std::vector<std::string>& labels, const std::vector<std::string>& indices) {
    int label = 0, index = 0;
    for (const std::string& l : labels) label = std::max(label, Get_Text_Width_in_Font(l.c_str(), FONT_NORMAL));
    for (const std::string& i : indices) index = std::max(index, Get_Text_Width_in_Font(i.c_str(), FONT_SMALL));
    Value_Columns c;
    c.symbol = std::max(x + 145, x + 20 + label + 4);
    c.field = std::max(x + 180 + (c.symbol - x - 145), c.symbol + 6 + index + 9);
    c.unit = c.field + 65;
    return c;
}

void Value_Row(int area, int x, int y, const Value_Columns& c, const char* label, const char* index, double* value,
               int colour, int unit_colour, int* enable, int field_colour) {
    Add_Text_to_SVA(area, x + 20, y, textbytes::Utf8_To_Cp(label).c_str(), FONT_NORMAL, colour, 0);
    Add_Text_to_SVA(area, c.symbol, y, "f", FONT_NORMAL, colour, 0);
    Add_Text_to_SVA(area, c.symbol + 6, y + 2, index, FONT_SMALL, colour, 0);
    Add_Float_Field_to_SVA(area, c.field, y, value, "%6.1f", FONT_NORMAL, field_colour, enable);
    Set_SVA_Element_Callback(area, &Validate_Not_Negative_Callback);
    Add_Text_to_SVA(area, c.unit, y, textbytes::Utf8_To_Cp("N/mm²").c_str(), FONT_NORMAL, unit_colour, 0);
}

}  // namespace

void Edit_Material_Input(MATERIAL_RECORD* m, int area, int x, int* y, int row_step, int range_gap, int, int enabled,
                         int label_colour, int flags) {
    if (!m || !y) return;
    const int grey192 = Nearest_RGB_Color(192, 192, 192), grey160 = Nearest_RGB_Color(160, 160, 160);
    const int grey130 = Nearest_RGB_Color(130, 130, 130), red = Nearest_RGB_Color(255, 0, 0);
    const int blue = Nearest_RGB_Color(4, 2, 252);
    const int colour = enabled ? label_colour : grey192;
    const int unit_colour = enabled ? grey160 : grey192;
    const int kind = m->kind >= MATERIAL_KIND_EC3 && m->kind <= MATERIAL_KIND_ALU ? m->kind : MATERIAL_KIND_EC3;
    Fill_Items(kind, enabled != 0);
    Take_Page_Field(enabled);
    Add_Text_to_SVA(area, x, *y, kind == MATERIAL_KIND_ALU ? "Legierung" : "Stahlsorte", FONT_NORMAL, colour, 0);
    int* grade_word = Take_Page_Field(enabled && !m->user_values);
    const Choice_Items& c = g_items[kind];
    Add_Choice_List_to_SVA(area, x + 80, *y, c.items.data(), FONT_NORMAL, kind == MATERIAL_KIND_ALU ? 16 : 12,
                           static_cast<int>(c.items.size()), &m->grade, grade_word);
    int* word = Take_Page_Field(enabled);
    Add_Check_Box_to_SVA(area, x + (kind == MATERIAL_KIND_ALU ? 265 : 242), *y, "Vorgabe", FONT_NORMAL, colour,
                         &m->user_values, word);
    *y += row_step;
    Add_Text_to_SVA(area, x, *y, "Kennung", FONT_NORMAL, colour, 0);
    Add_Text_Field_to_SVA(area, x + 80, *y, m->name, FONT_NORMAL, colour, word);
    Set_SVA_Text_Field_Width(area, 25);
    *y += row_step;
    if (m->user_values) {
        int* values = Take_Page_Field(enabled);
        const int value_colour = enabled ? label_colour : grey130;
        const bool three_ranges =
            kind != MATERIAL_KIND_ALU && g_three_ranges && m->grade >= 0 && m->grade < EC3_STEEL_GRADE_COUNT;
        std::vector<std::string> labels = {kind == MATERIAL_KIND_ALU ? "0,2%-Dehngrenze" : "char. Streckgrenze",
                                           "char. Zugfestigkeit"};
        if (flags & 4) labels.push_back("E-Modul");
        if (flags & 2) labels.push_back("Korrelationsbeiwert");
        if (flags & 0x80) labels.push_back("Temperaturkoeffizient");
        std::vector<std::string> indices = {"o", "y", "u"};
        if (three_ranges) indices = {"y,40", "u,40", "y,80", "u,80", std::string("u,") + static_cast<char>(0xEC)};
        if (flags & 0x80) indices.push_back("T");
        const Value_Columns columns = Columns_For(x, labels, indices);
        if (three_ranges) {
            struct Range {
                double *fy, *fu;
                const char *iy, *iu, *note;
            };
            const std::string over_y = std::string("y,") + static_cast<char>(0xEC);
            const std::string over_u = std::string("u,") + static_cast<char>(0xEC);
            const Range ranges[3] = {
                {&m->fy_40, &m->fu_40, "y,40", "u,40", "für Blechdicke max t ≤ 40 mm"},
                {&m->fy_80, &m->fu_80, "y,80", "u,80", "für Blechdicke 40 mm < max t ≤ 80 mm"},
                {&m->fy_over_80, &m->fu_over_80, over_y.c_str(), over_u.c_str(), "für Blechdicke max t > 80 mm"},
            };
            for (const Range& r : ranges) {
                Value_Row(area, x, *y, columns, "char. Streckgrenze", r.iy, r.fy, value_colour, unit_colour, values,
                          value_colour);
                *y += row_step;
                Value_Row(area, x, *y, columns, "char. Zugfestigkeit", r.iu, r.fu, value_colour, unit_colour, values,
                          *r.fy > *r.fu + 0.001 ? red : value_colour);
                // Below the frame of the field above it (which reaches 5 px below the row).
                Add_Text_to_SVA(area, x + 20, *y + 15, textbytes::Utf8_To_Cp(r.note).c_str(), FONT_SMALL,
                                enabled ? blue : grey192, 0);
                *y += row_step + 12 + range_gap;
            }
        } else {
            Value_Row(area, x, *y, columns, kind == MATERIAL_KIND_ALU ? "0,2%-Dehngrenze" : "char. Streckgrenze",
                      kind == MATERIAL_KIND_ALU ? "o" : "y", &m->fy_40, value_colour, unit_colour, values,
                      value_colour);
            Value_Row(area, x, *y + row_step, columns, "char. Zugfestigkeit", "u", &m->fu_40, value_colour, unit_colour,
                      values, m->fy > m->fu + 0.001 ? red : value_colour);
            m->fy_80 = m->fy_over_80 = m->fy = m->fy_40;
            m->fu_80 = m->fu_over_80 = m->fu = m->fu_40;
            *y += 2 * row_step;
        }
        if (flags & 4) {
            Add_Text_to_SVA(area, x + 20, *y, "E-Modul", FONT_NORMAL, value_colour, 0);
            Add_Text_to_SVA(area, columns.symbol, *y, "E", FONT_NORMAL, value_colour, 0);
            // The wider value starts 16 px before the other fields.
            Add_Float_Field_to_SVA(area, std::max(columns.field - 16, columns.symbol + 19), *y, &m->E, "%8.1f",
                                   FONT_NORMAL, value_colour, values);
            Set_SVA_Element_Callback(area, &Validate_Not_Negative_Callback);
            Add_Text_to_SVA(area, columns.unit, *y, textbytes::Utf8_To_Cp("N/mm²").c_str(), FONT_NORMAL, unit_colour,
                            0);
            *y += row_step;
        }
        if (flags & 2) {
            const char beta[] = {static_cast<char>(0xBB), 0};
            Add_Text_to_SVA(area, x + 20, *y, "Korrelationsbeiwert", FONT_NORMAL, value_colour, 0);
            Add_Text_to_SVA(area, columns.symbol, *y, beta, FONT_NORMAL, value_colour, 0);
            Add_Text_to_SVA(area, columns.symbol + 8, *y + 2, "w", FONT_SMALL, value_colour, 0);
            Add_Float_Field_to_SVA(area, columns.field, *y, &m->beta_w, "%6.2f", FONT_NORMAL, value_colour, values);
            Set_SVA_Element_Callback(area, &Validate_Unit_Range_Callback);
            *y += row_step;
        }
        if (flags & 0x80) {
            const char alpha[] = {static_cast<char>(0xBA), 0};
            Add_Text_to_SVA(area, x + 20, *y, "Temperaturkoeffizient", FONT_NORMAL, value_colour, 0);
            Add_Text_to_SVA(area, columns.symbol + 10, *y, alpha, FONT_NORMAL, value_colour, 0);
            Add_Text_to_SVA(area, columns.symbol + 18, *y + 2, "T", FONT_SMALL, value_colour, 0);
            Add_Float_Field_to_SVA(area, columns.field, *y, &m->alpha_T, "%6.2f", FONT_NORMAL, value_colour, values);
            Set_SVA_Element_Callback(area, &Validate_Not_Negative_Callback);
            Add_Text_to_SVA(area, columns.unit, *y, "10   1/K", FONT_NORMAL, unit_colour, 0);
            Add_Text_to_SVA(area, columns.unit + 13, *y - 6, "-5", FONT_SMALL, unit_colour, 0);
            *y += row_step;
        }
    }
    Take_Page_Field(enabled);
}

void Edit_Material_Input_40(MATERIAL_RECORD* m, int area, int x, int* y, int row_step, int range_gap, int unused,
                            int enabled, int label_colour, int flags) {
    const bool keep = g_three_ranges;
    g_three_ranges = true;
    Edit_Material_Input(m, area, x, y, row_step, range_gap, unused, enabled, label_colour, flags);
    g_three_ranges = keep;
}
