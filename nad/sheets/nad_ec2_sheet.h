// The parameter sheet of the concrete block (EN 1992-1-1, EN 1992-1-2, EN 1992-2): three groups
// under headline check boxes, each with its clauses as the rule-display flags of the concrete
// slot show them (nad/nad_ec2.h), value fields and mode radio buttons bound to the block.
// Content pixels as in sheetkit/sva.h. Single-threaded; the sheet's statics are process-wide.
#pragma once

#include "nad/nad_ec2.h"

// Rebuilds the area from the block (fields editable while editable is non-zero; the group check
// boxes always work). With a base type other than 0, k_hsc_columns and k_m_hsc become 1.0. The
// result of Update_SVA (0). Fields are noted for tests (nad_parameter_sheets.h).
int Build_EC2_Parameter_Sheet(int area, NAD_EC2_BLOCK* block, int editable);
// One row: boxes x 4..56 and 200..382 from y - 5 to y + height (height > 0), the clause at x 10,
// the symbol at x 67 and the explanation at x 206 in the font. Returns y + height.
int Add_EC2_Sheet_Row(int area, int y, int height, const char* clause, const char* symbol, const char* explanation,
                      int font);
// Open state of the groups: 0 EN 1992-1-1, 1 EN 1992-1-2, 2 EN 1992-2.
int* Get_EC2_Sheet_Group_State(int group);
// The sheet for a block (a modal sheet with cancel and OK, see nad_parameter_sheets.h).
int Edit_NAD_EC2_Block(NAD_EC2_BLOCK* block, int editable);
