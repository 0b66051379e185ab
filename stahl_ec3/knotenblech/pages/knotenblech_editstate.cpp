// Editing state of the input pages; see knotenblech_editstate.h.
#include "stahl_ec3/knotenblech/pages/knotenblech_editstate.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/system/messages.h"

#include "sheetkit/table.h"
#include "stahl_ec3/pages/fastener_input.h"
#include "stahl_ec3/knotenblech/knotenblech_check.h"
#include "stahl_ec3/knotenblech/pages/knotenblech_outline.h"
#include "stahl_ec3/knotenblech/pages/knotenblech_xamo.h"

namespace {

INPUT_EDIT_STATE g_state;
// The plate kind the pages last showed: its roles are said when the user switches the kind, not
// when a group is switched on under it (the page shows that group's forced role itself).
int g_shown_plate_kind = -1;

constexpr int kOutputBit0 = 4;  // result kinds are the bits 4 to 8 of the output words

int Shown(int count) { return count < 0 ? 0 : count > GROUP_SLOT_COUNT ? GROUP_SLOT_COUNT : count; }

// A count from its number field: 2.95 is meant as 3, 2.85 as 2.
int Count_from_Field(double value) { return static_cast<int>(value + 0.1); }

void Scale_Springs(KNOTENBLECH_MODEL* m, double factor) {
    m->line_support_stiffness_long *= factor;
    m->line_support_stiffness_trans *= factor;
    m->point_support_stiffness *= factor;
    m->load_line_stiffness_long *= factor;
    m->load_line_stiffness_trans *= factor;
}

void Split_Output_Word(int word, int* switches) {
    for (int j = 0; j < EDIT_OUTPUT_ROWS; ++j) switches[j] = (word >> (kOutputBit0 + j)) & 1;
}

int Join_Output_Word(const int* switches) {
    int word = 0;
    for (int j = 0; j < EDIT_OUTPUT_ROWS; ++j)
        if (switches[j]) word |= 1 << (kOutputBit0 + j);
    return word;
}

void Convert_Uniform_for_Edit(KNOTENBLECH_MODEL* m) {
    Convert_Fastener_for_Edit(&m->fastener);
    Convert_Weld_for_Edit(&m->weld);
}

void Convert_Uniform_after_Edit(KNOTENBLECH_MODEL* m) {
    Convert_Fastener_after_Edit(&m->fastener);
    Convert_Weld_after_Edit(&m->weld);
}

void Discard_Outline_Table() {
    if (g_state.outline_table >= 0) Undefine_Table(g_state.outline_table);
    g_state.outline_table = -1;
}

void Discard_Bolt_Table(int group) {
    if (g_state.bolt_table[group] >= 0) Undefine_Table(g_state.bolt_table[group]);
    g_state.bolt_table[group] = -1;
}

// The outline step of the pending actions, by the outline source.
void Apply_Outline_Actions(KNOTENBLECH_MODEL* m) {
    switch (m->outline_kind) {
        case OUTLINE_POLYGON:
            if (g_state.read_outline_file) Import_Outline_File(m);  // clears the flag, normalises
            Apply_Outline_Edits(m);
            Discard_Outline_Table();
            break;
        case OUTLINE_XAMO:
            // Only on request: the outline goes to the sibling cross-section program and its answer
            // comes back as the new outline; any step that fails leaves the outline as it was.
            if (g_state.call_7kxamo) {
                if (Prepare_7kxamo_Outline_Request(m->outline_count, m->outline, m->xamo_link_1, m->xamo_link_2) == 0 &&
                    Run_7kxamo_Outline_Exchange("7Z-UV3-Uzuzadar") == 0)
                    Take_7kxamo_Outline(&m->outline_count, m->outline, &m->xamo_link_1, &m->xamo_link_2);
                Apply_Outline_Edits(m);
                Discard_Outline_Table();
            }
            g_state.call_7kxamo = 0;
            break;
        default:  // "Rechteck": the data check builds the corners from b and l
            Discard_Outline_Table();
            break;
    }
}

// At most one clicked bolt per group and call goes through the point dialog.
void Apply_Clicked_Bolts(KNOTENBLECH_MODEL* m) {
    for (int i = 0; i < Shown(m->bolt_group_count); ++i) {
        BOLT_GROUP& g = m->bolt_groups[i];
        if (g.state <= 0 || g.arrangement != BOLTS_FREE || g.bolt_count <= 0) continue;
        const int n = g.bolt_count > GROUP_MAX_BOLTS ? GROUP_MAX_BOLTS : g.bolt_count;
        for (int k = 0; k < n; ++k) {
            if (g_state.bolt_clicked[i][k] != 1) continue;
            // A group entered relative to its load point shows the bolt in its local axes.
            const double phi = g.angle * std::numbers::pi / 180.0;
            const double c = std::cos(phi), s = std::sin(phi);
            NUMBERED_POINT copy = g.bolts[k];
            if (g.relative_to_load_point) {
                const double dx = g.bolts[k].x - g.load_x, dy = g.bolts[k].y - g.load_y;
                copy.x = dx * c + dy * s;
                copy.y = -dx * s + dy * c;
            }
            const int answer = Edit_Point_Dialog(&copy, "Schraube", g.relative_to_load_point != 0);
            if (answer == 1) {
                g.bolts[k] = copy;
                if (g.relative_to_load_point) {
                    g.bolts[k].x = g.load_x + copy.x * c - copy.y * s;
                    g.bolts[k].y = g.load_y + copy.x * s + copy.y * c;
                }
            } else if (answer == -1) {
                for (int j = k; j + 1 < n; ++j) g.bolts[j] = g.bolts[j + 1];
                g.bolt_count = n - 1;
            }
            if (answer != 0) Discard_Bolt_Table(i);
            g_state.bolt_clicked[i][k] = 0;
            break;
        }
    }
}

}  // namespace

INPUT_EDIT_STATE* Get_Input_Edit_State() { return &g_state; }

bool Weld_Group_Transfers_Load(const KNOTENBLECH_MODEL& m, int slot) {
    if (slot < 0 || slot >= GROUP_SLOT_COUNT) return false;
    const int state = m.weld_groups[slot].state;
    if (g_state.loaded == 1) return state != GROUP_OFF && g_state.weld_load_transfer[slot] != 0;
    return state == GROUP_LOAD_TRANSFER;
}

void Reload_Group_Editing_State(KNOTENBLECH_MODEL* m) {
    g_state.loaded = 1;
    for (int i = 0; i < Shown(m->bolt_group_count); ++i) {
        BOLT_GROUP& g = m->bolt_groups[i];
        Convert_Fastener_for_Edit(&g.fastener);
        g_state.bolt_n_x[i] = g.rows_x;
        g_state.bolt_n_y[i] = g.rows_y;
        g_state.bolt_load_transfer[i] = g.state == GROUP_LOAD_TRANSFER ? 1 : 0;
        g_state.bolt_angle_snapshot[i] = g.angle;
        g_state.bolt_profile_snapshot[i] = g.has_profile;
        g.state = g.state > 0 ? 1 : 0;
    }
    for (int i = 0; i < Shown(m->weld_group_count); ++i) {
        WELD_GROUP& g = m->weld_groups[i];
        Convert_Weld_for_Edit(&g.weld);
        g_state.weld_count[i] = g.end_point_count / 2;
        g_state.weld_load_transfer[i] = g.state == GROUP_LOAD_TRANSFER ? 1 : 0;
        g_state.weld_angle_snapshot[i] = g.angle;
        g_state.weld_profile_snapshot[i] = g.weld_kind == WELDS_PROFILE ? 1 : 0;
        g.state = g.state > 0 ? 1 : 0;
    }
    Scale_Springs(m, 0.001);
    Split_Output_Word(m->fe_output_kinds, g_state.output_kind);
    Split_Output_Word(m->fe_output_contour, g_state.output_contour);
    Split_Output_Word(m->fe_output_table, g_state.output_table);
}

void Enter_Editing_State(KNOTENBLECH_MODEL* m) {
    if (!m) return;
    g_shown_plate_kind = m->plate_kind;
    Convert_Uniform_for_Edit(m);
    if (g_state.loaded == 1) return;
    Reload_Group_Editing_State(m);
}

void Commit_Group_Editing_State(KNOTENBLECH_MODEL* m) {
    if (!m) return;
    g_state.loaded = 0;
    for (int i = 0; i < Shown(m->bolt_group_count); ++i) {
        BOLT_GROUP& g = m->bolt_groups[i];
        Convert_Fastener_after_Edit(&g.fastener);
        g.rows_x = Count_from_Field(g_state.bolt_n_x[i]);
        g.rows_y = Count_from_Field(g_state.bolt_n_y[i]);
        if (g.state > 0) g.state = g_state.bolt_load_transfer[i] ? GROUP_LOAD_TRANSFER : GROUP_LOAD_INTRODUCTION;
    }
    for (int i = 0; i < Shown(m->weld_group_count); ++i) {
        WELD_GROUP& g = m->weld_groups[i];
        Convert_Weld_after_Edit(&g.weld);
        g.end_point_count = 2 * Count_from_Field(g_state.weld_count[i]);
        if (g.state > 0) g.state = g_state.weld_load_transfer[i] ? GROUP_LOAD_TRANSFER : GROUP_LOAD_INTRODUCTION;
    }
    Scale_Springs(m, 1000.0);
    m->fe_output_kinds = Join_Output_Word(g_state.output_kind);
    m->fe_output_contour = Join_Output_Word(g_state.output_contour);
    m->fe_output_table = Join_Output_Word(g_state.output_table);
}

void Leave_Editing_State(KNOTENBLECH_MODEL* m) {
    if (!m) return;
    Convert_Uniform_after_Edit(m);
    if (g_state.loaded == 1) Commit_Group_Editing_State(m);
}

void Apply_Pending_Input_Actions(KNOTENBLECH_MODEL* m) {
    if (!m) return;
    Apply_Outline_Actions(m);
    Apply_Clicked_Bolts(m);
    Convert_Uniform_after_Edit(m);
    if (g_state.loaded == 1) Commit_Group_Editing_State(m);
    // The plate kind fixes group roles and welds: what a kind switched on the page changes is
    // said at once (a message while a group is ticked would take the user's next click).
    const bool kind_switched = g_shown_plate_kind >= 0 && g_shown_plate_kind != m->plate_kind;
    g_shown_plate_kind = m->plate_kind;
    const std::vector<std::string> before = Describe_Plate_Kind_Changes(m);
    Check_Model_Data(m, nullptr, 0, 0);
    std::string changed;
    for (const std::string& line : Describe_Plate_Kind_Changes(m))
        if (std::find(before.begin(), before.end(), line) == before.end()) changed += "\n" + line;
    if (kind_switched && !changed.empty())
        PrintMessage("Die Blechart %s legt die Gruppen fest:%s", Get_Plate_Kind_Name(m->plate_kind), changed.c_str());
    Convert_Uniform_for_Edit(m);
    if (g_state.loaded == 0) Reload_Group_Editing_State(m);
}

void Init_Pending_Edit_Flags() {
    if (g_state.flags_initialised[0]) {
        for (int& f : g_state.corner_clicked) f = 0;
        g_state.flags_initialised[0] = 0;
    }
    if (g_state.flags_initialised[1]) {
        for (auto& group : g_state.bolt_clicked)
            for (int& f : group) f = 0;
        for (int& t : g_state.bolt_table) t = -1;
        g_state.flags_initialised[1] = 0;
    }
}

int Handle_Outline_Table_Event() {
    if (g_state.outline_table < 0) return 0;
    const int result = Handle_Table_Event(g_state.outline_table);
    if (result == 2) Number_New_Corners(g_state.outline_table);
    return result;
}

int Handle_Bolt_Table_Events() {
    for (int table : g_state.bolt_table) {
        if (table < 0) continue;
        const int result = Handle_Table_Event(table);
        if (result != 0) return result;
    }
    return 0;
}

void Commit_Outline_Table(KNOTENBLECH_MODEL* m) {
    if (g_state.outline_table < 0) return;
    if (m) Copy_Outline_Table_Rows(g_state.outline_table, m);
    Discard_Outline_Table();
}

void Commit_Bolt_Tables(KNOTENBLECH_MODEL* m) {
    for (int i = 0; i < GROUP_SLOT_COUNT; ++i) {
        const int table = g_state.bolt_table[i];
        if (table < 0) continue;
        if (m) {
            BOLT_GROUP& g = m->bolt_groups[i];
            const double phi = g.angle * std::numbers::pi / 180.0;
            const double c = std::cos(phi), s = std::sin(phi);
            int n = 0;
            for (void* row = Get_First_Table_Row(table); row && n < GROUP_MAX_BOLTS; row = Get_Next_Table_Row(table)) {
                const auto* r = static_cast<const BOLT_TABLE_ROW*>(row);
                if (r->relative_to_load_point) {
                    g.bolts[n].x = g.load_x + r->x * c - r->y * s;
                    g.bolts[n].y = g.load_y + r->x * s + r->y * c;
                } else {
                    g.bolts[n].x = r->x;
                    g.bolts[n].y = r->y;
                }
                ++n;
            }
            g.bolt_count = n;
        }
        Discard_Bolt_Table(i);
    }
}
