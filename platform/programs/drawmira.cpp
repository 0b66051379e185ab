// Stand-in of the environment's plan-editing tool DrawMira for the tests. Called as
//   DrawMira <plan file> [extra]
// it appends one line with its arguments, separated by '|', to "<plan file>.drawmira" and ends.
// Exit code 0, 2 for a bad call, 3 when the record cannot be written.
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const std::string record = std::string(argv[1]) + ".drawmira";
    std::FILE* out = std::fopen(record.c_str(), "ab");
    if (out == nullptr) return 3;
    for (int i = 1; i < argc; ++i) std::fprintf(out, "%s%s", i > 1 ? "|" : "", argv[i]);
    std::fputc('\n', out);
    return std::fclose(out) == 0 ? 0 : 3;
}
