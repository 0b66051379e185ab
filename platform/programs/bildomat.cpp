// Stand-in of the environment's picture viewer BILDOMAT for the tests. Called as
//   BILDOMAT <picture>
// it appends its argument as one line to "<picture>.shown" and then stays open, as a viewer
// does, until the file "<picture>.close" exists (looked for every 20 ms, at most 60 s).
// Exit code 0, 2 for a bad call, 3 when the record cannot be written.
#include <unistd.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const std::string picture = argv[1];
    std::FILE* out = std::fopen((picture + ".shown").c_str(), "ab");
    if (out == nullptr) return 3;
    std::fprintf(out, "%s\n", argv[1]);
    if (std::fclose(out) != 0) return 3;
    const std::string close = picture + ".close";
    for (int i = 0; i < 3000 && access(close.c_str(), F_OK) != 0; ++i) usleep(20000);
    return 0;
}
