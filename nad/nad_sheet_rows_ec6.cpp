// What the masonry parameter sheet shows, as data: one part "EN 1996-1-1 (Eurocode 6)" with the
// partial factors of 2.4.3 and 2.4.4.
#include "nad/nad_sheet_rows.h"

#include "base/textbytes.h"
#include "nad/nad_profiles.h"

namespace {

// The sheet part's `open` pointer and Get_EC6_Sheet_Part_State both lead to this one variable. A
// change through either takes effect the next time Get_EC6_Sheet_Parts builds the rows.
int g_ec6_part_open = 1;

NAD_SHEET_ROW Ec6_Text_Row(const char* chapter, const char* line1, const char* line2 = "") {
    NAD_SHEET_ROW r;
    r.chapter = chapter;
    r.explanation[0] = line1;
    r.explanation[1] = line2;
    return r;
}

// Any non-zero `editable` becomes 1. The row keeps the address and not the number, so the block
// must outlive the rows built from it.
NAD_SHEET_ROW Ec6_Factor_Row(double* value, int editable, const char* line1, const char* line2 = "") {
    NAD_SHEET_ROW r;
    r.kind = NAD_FIELD_NUMBER;
    r.number = value;
    r.format = "%5.2f";
    r.editable = editable ? 1 : 0;
    r.explanation[0] = line1;
    r.explanation[1] = line2;
    return r;
}

}  // namespace

int* Get_EC6_Sheet_Part_State() { return &g_ec6_part_open; }

std::vector<NAD_SHEET_PART> Get_EC6_Sheet_Parts(NAD_EC6_BLOCK* b, int editable) {
    std::vector<NAD_SHEET_PART> parts;
    if (!b) return parts;
    Read_Application_Profiles();
    // These defaults apply while the rule filter is off: the general rows show, the accidental and
    // seismic ones do not.
    int shown[2] = {1, 0};
    if (Use_NAD_Rule_Filter() == 1) {
        shown[0] = Is_NAD_Rule_Shown(6, 0);
        shown[1] = Is_NAD_Rule_Shown(6, 1);
    }
    // A closed part, or one whose rule 0 is hidden, is still returned with no rows. Only a null
    // block gives an empty list.
    NAD_SHEET_PART part{"EN 1996-1-1 (Eurocode 6)", &g_ec6_part_open, {}};
    if (g_ec6_part_open && shown[0]) {
        part.rows.push_back(
            Ec6_Text_Row("2.4.3", "Materialsicherheitsbeiwerte", "im Grenzzustand der Tragfähigkeit"_cp));
        NAD_SHEET_ROW gamma = Ec6_Text_Row("(1)", "Bemessungssituation:");
        gamma.symbol = "γ"_cp;
        gamma.subscript = "M";
        part.rows.push_back(gamma);
        part.rows.push_back(Ec6_Factor_Row(&b->gamma_M_persistent, editable, "ständig und vorübergehend"_cp));
        if (shown[1]) {
            part.rows.push_back(Ec6_Factor_Row(&b->gamma_M_accidental, editable, "außergewöhnlich"_cp));
            part.rows.push_back(Ec6_Factor_Row(&b->gamma_M_seismic, editable, "Erdbeben"));
        }
        // Ec6_Factor_Row takes no chapter, so it is set afterwards and this row carries both the
        // chapter number and the edit field.
        NAD_SHEET_ROW ser = Ec6_Factor_Row(&b->gamma_M_ser, editable, "Materialsicherheitsbeiwert",
                                           "im Grenzzustand der Gebrauchstaugl."_cp);
        ser.chapter = "2.4.4";
        part.rows.push_back(ser);
    }
    parts.push_back(part);
    return parts;
}
