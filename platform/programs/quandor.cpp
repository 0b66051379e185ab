// Stand-in of the environment's force-selection tool Quandor for the tests: instead of letting
// the user choose member cuts and result sets, it hands back a prepared answer. Called as
//   Quandor <exchange file> p1 p2 p3 p4 n name1 .. name_n
// it copies "<exchange file>.res" (the prepared answer next to the exchange file) to
// "$TEMP/Quandor.res". Exit code 0 when the answer was written, 2 for a bad call, 3 when the
// prepared answer cannot be read or TEMP is not set.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "prepared_answer.h"

int main(int argc, char** argv) {
    if (argc < 6) return 2;
    const char* temp = std::getenv("TEMP");
    if (temp == nullptr || temp[0] == '\0') return 3;
    const std::string source = std::string(argv[1]) + ".res";
    std::FILE* in = std::fopen(source.c_str(), "rb");
    if (in == nullptr) return 3;
    const std::string target = std::string(temp) + "/Quandor.res";
    return Copy_Prepared_Answer(in, target);
}
