// Welded I without fillets for the tests of the plastic limit state and the outline
// triangulation, built directly on the thin-walled model API (cm): h = 30, b = 15,
// t_f = 1.07, t_w = 0.71 (the plates of an IPE 300). Flanges of two lines each, so that every
// wall line has a neighbour; lines 1, 2 bottom flange, 3, 4 top flange, 5 web.
#pragma once

#include "vemoextr/dwqb_calc.h"
#include "vemoextr/dwqb_model.h"
#include "vemoextr/profil_manager.h"
#include "tests/vemoextr/dwqb_test_walls.h"

namespace welded_i_test {

constexpr double kH = 30.0, kB = 15.0, kTf = 1.07, kTw = 0.71;

// Adds the six nodes and five wall lines to the current model.
inline void Add_Welded_I_Walls() { dwqb_test::Add_I_Walls(kB, kH - kTf, kTf, kTw); }

// The analysed section on the extended path for the life of the object; the switch and an
// empty model are restored afterwards.
struct Welded_I_Model {
    int saved_switch = Get_DWQB_Extended_Switch();
    int status = -1;
    Welded_I_Model() {
        Set_DWQB_Extended_Switch(1);
        Clear_DWQB_Model();
        Add_Welded_I_Walls();
        status = Calc_DWQB_Querschnitt();
    }
    ~Welded_I_Model() {
        Clear_DWQB_Model();
        Set_DWQB_Extended_Switch(saved_switch);
    }
    Welded_I_Model(const Welded_I_Model&) = delete;
    Welded_I_Model& operator=(const Welded_I_Model&) = delete;
};

}  // namespace welded_i_test
