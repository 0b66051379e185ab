// libFuzzer target of the geometry keywords of the fenetz input file (POINTS, LINES, AREAS,
// CLUSTER, SPLITLINES, DUPLINES).
#include "fenetz/mesh_input.h"

#include <cstdint>
#include <cstdio>

#include "fenetz/make_net.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::FILE* f = fuzz_input::Open_Memory(data, size);
    if (!f) return 0;
    Free_Net();
    Read_Geometry_Keywords(f);
    std::fclose(f);
    Free_Net();
    return 0;
}
