// check_layers [root [table]]: prints every include that breaks the layers of docs/layers.txt;
// exit status 1 when there is one. The same check runs in the test suite.
#include "tools/layercheck.h"

#include <cstdio>

int main(int argc, char** argv) {
    const std::filesystem::path root = argc > 1 ? argv[1] : ".";
    const std::filesystem::path table = argc > 2 ? std::filesystem::path(argv[2]) : root / "docs" / "layers.txt";
    const auto faults = Check_Layer_Includes(root, table);
    for (const auto& f : faults) std::fprintf(stderr, "%s\n", f.c_str());
    return faults.empty() ? 0 : 1;
}
