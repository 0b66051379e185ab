// Stand-in of the environment's component-selection tool Belmira for the tests: instead of
// letting the user choose a component, it hands back a prepared answer. Called as
//   Belmira <mode>
// it copies the file named by the environment word BELMIRA_ANSWER to "$TEMP/Belmira.tmp".
// Without BELMIRA_ANSWER it writes nothing, as when the user closes the tool without a choice.
// Exit code 0 (also for that cancel), 2 for a bad call, 3 when the prepared answer cannot be
// read or the answer cannot be written.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "prepared_answer.h"

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const char* temp = std::getenv("TEMP");
    if (temp == nullptr || temp[0] == '\0') return 3;
    const char* prepared = std::getenv("BELMIRA_ANSWER");
    if (prepared == nullptr || prepared[0] == '\0') return 0;
    std::FILE* in = std::fopen(prepared, "rb");
    if (in == nullptr) return 3;
    const std::string target = std::string(temp) + "/Belmira.tmp";
    return Copy_Prepared_Answer(in, target);
}
