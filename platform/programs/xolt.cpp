// Stand-in of the sibling cross-section program 7K-XAMO (its program Xolt) for the tests.
// Called as
//   Xolt <mode> <exchange file> <caller> <modeller or 0> [0]
// it records its arguments, one a line, in "<exchange file>.args" and answers as the program
// does, by overwriting the exchange file: with the prepared "<exchange file>.answer" when that
// exists, otherwise it removes the exchange file (the user left without a cross-section).
// Exit code 0, 2 for a bad call, 3 when the answer cannot be written.
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc < 5) return 2;
    const std::string exchange = argv[2];
    if (std::FILE* args = std::fopen((exchange + ".args").c_str(), "wb")) {
        for (int i = 1; i < argc; ++i) std::fprintf(args, "%s\n", argv[i]);
        std::fclose(args);
    }
    std::FILE* in = std::fopen((exchange + ".answer").c_str(), "rb");
    if (in == nullptr) {
        std::remove(exchange.c_str());
        return 0;
    }
    std::FILE* out = std::fopen(exchange.c_str(), "wb");
    if (out == nullptr) {
        std::fclose(in);
        return 3;
    }
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) std::fwrite(buffer, 1, n, out);
    std::fclose(in);
    return std::fclose(out) == 0 ? 0 : 3;
}
