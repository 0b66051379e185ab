// libFuzzer target of the finite-element mesh file and result file as the design program
// reads them. The same bytes stand as <base>.net and <base>.fem, so that inputs carrying the
// mesh blocks and the result blocks reach both readers.
#include "stahl_ec3/knotenblech/FemToolSource/fe_mesh.h"

#include <cstdint>

#include "base/compfile.h"
#include "printlist/olifile.h"
#include "stahl_ec3/knotenblech/knotenblech.h"
#include "stahl_ec3/knotenblech/knotenfem.h"
#include "stahl_ec3/knotenblech/knotenlasten.h"
#include "fuzz/fuzz_input.h"

namespace {

// The model record is large (megabytes); one instance serves every run. Init_Model frees what
// the previous run left in it.
KNOTENBLECH_MODEL& Model() {
    static KNOTENBLECH_MODEL* model = new KNOTENBLECH_MODEL();
    return *model;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool named = [] {
        Set_Component_Base((fuzz_input::Scratch_Folder() / "KNOT").c_str());
        Set_OLI_File_Id(1);
        return true;
    }();
    (void)named;
    const auto folder = fuzz_input::Scratch_Folder();
    if (!fuzz_input::Write_File(folder / "KNOT_01_FEM.net", data, size) ||
        !fuzz_input::Write_File(folder / "KNOT_01_FEM.fem", data, size))
        return 0;
    KNOTENBLECH_MODEL* model = &Model();
    Init_Model(model);
    Init_LK_Results(model, 2);
    model->lk_results[0].lk_number = 0;
    model->lk_results[1].lk_number = 1;
    if (Read_FE_Mesh_into_Model(&model->fe_mesh)) {
        Read_FE_Results_into_Model(&model->fe_mesh, Get_FE_LK_Numbers(model));
        Get_FE_Viewer().selected_lk = 0;
        Get_FE_Viewer().last_lk_read = -1;
        Read_FE_Results_of_LK();
    }
    return 0;
}
