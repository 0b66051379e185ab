// Thin-walled test sections for the member-check tests, built directly on the model API (no
// profile tables): the model is analysed and its section tables are filled as the section
// builder does for model type 1.
#pragma once

#include "vemoextr/dwqb_calc.h"
#include "vemoextr/dwqb_model.h"
#include "vemoextr/dwqb_points.h"
#include "vemoextr/dwqb_tables.h"
#include "tests/vemoextr/dwqb_test_walls.h"

namespace member_check_test {

// Fills the point and chain tables of the analysed model; 0 on success.
inline int Finish_Test_Section() {
    if (Calc_DWQB_Model() != 0) return 1;
    if (Fill_Querschnitt_Point_Coefficients() != 0) return 2;
    if (Copy_DWQB_Chains_to_Tables() != 0) return 3;
    Get_Querschnitt_Tables()->model_type = 1;
    return 0;
}

// Doubly symmetric I of centre lines (cm): flanges b x t_f at z = -+hm/2, web hm x t_w.
// Area 2 b t_f + hm t_w; I_y = b t_f hm²/2 + t_w hm³/12; I_z = t_f b³/6.
inline int Build_Test_I(double b, double hm, double tf, double tw) {
    Reset_DWQB_Model();
    dwqb_test::Add_I_Walls(b, hm, tf, tw);
    return Finish_Test_Section();
}

// Flat bar of height h (along z) and thickness t: one wall line. A = h t, I_y = t h³/12.
inline int Build_Test_Flat(double h, double t) {
    Reset_DWQB_Model();
    Add_DWQB_Node(1, 0, -h / 2);
    Add_DWQB_Node(2, 0, h / 2);
    Add_DWQB_Line_Thickness(1, 1, 2, t);
    return Finish_Test_Section();
}

}  // namespace member_check_test
