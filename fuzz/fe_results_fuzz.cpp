// libFuzzer target of the finite-element mesh file and result file as the design program
// reads them. The same bytes stand as <base>.net and <base>.fem, so that inputs carrying the
// mesh blocks and the result blocks reach both readers. The readers see only the mesh tables
// and the numbers of two combinations, not the (large) design model, so that thousands of
// inputs a second are read.
#include "stahl_ec3/knotenblech/FemToolSource/fe_mesh.h"

#include <cstdint>

#include "base/compfile.h"
#include "fuzz/fuzz_input.h"
#include "printlist/olifile.h"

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
    static MODEL_FE_MESH mesh{};
    static constexpr int kCombinations[2] = {0, 1};
    if (Read_FE_Mesh_into_Model(&mesh)) {
        Read_FE_Results_into_Model(&mesh, kCombinations);
        Get_FE_Viewer().selected_lk = 0;
        Get_FE_Viewer().last_lk_read = -1;
        Read_FE_Results_of_LK();
    }
    Free_FE_Mesh_Tables(&mesh);
    return 0;
}
