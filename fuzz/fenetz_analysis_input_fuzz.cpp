// libFuzzer target of the analysis keywords of the fenetz input file, read after the mesh as
// a run reads them. The same bytes stand as the mesh file (<base>.net, NODES and ELEMENTS) and
// as the input file (<base>.inp), so that inputs carrying both blocks reach the analysis reader.
#include "fenetz/analysis_input.h"
#include "fenetz/analysis_reader.h"
#include "fenetz/fem_solver.h"

#include <cstdint>

#include "fenetz/solver_model.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto net = fuzz_input::Scratch_Folder() / "plate.net";
    const auto inp = fuzz_input::Scratch_Folder() / "plate.inp";
    if (!fuzz_input::Write_File(net, data, size) || !fuzz_input::Write_File(inp, data, size)) return 0;
    Reset_FEM_Model();
    Set_FEM_Paths(net.c_str());
    if (Read_FEM_Mesh(net.c_str())) Read_FEM_Input();
    Reset_FEM_Model();
    return 0;
}
