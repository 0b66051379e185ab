// Stand-in of the archiver 7za for the tests. Called as
//   7za e <archive> <member> -o<target folder> -y
// it extracts member from the archive into the target folder. The stand-in's archive is a
// plain file of members, each a line "@MEMBER <name> <size>" followed by size bytes.
// Like 7za it writes its report to standard output ("Everything is Ok" on success).
// Exit code 0 on success, 2 for a bad call, a missing archive or member or a failed write
// (7za's fatal error), 7 for a wrong command line.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 6 || std::strcmp(argv[1], "e") != 0 || std::strncmp(argv[4], "-o", 2) != 0 ||
        std::strcmp(argv[5], "-y") != 0) {
        std::printf("Command Line Error\n");
        return 7;
    }
    const std::string member = argv[3], target = std::string(argv[4] + 2) + "/" + member;
    std::FILE* in = std::fopen(argv[2], "rb");
    if (in == nullptr) {
        std::printf("ERROR: %s: cannot open the archive\n", argv[2]);
        return 2;
    }
    char name[261];
    long size = 0;
    while (std::fscanf(in, " @MEMBER %260s %ld", name, &size) == 2 && size >= 0) {
        std::fgetc(in);  // the line end behind the size
        std::vector<char> bytes(static_cast<std::size_t>(size));
        if (size > 0 && std::fread(bytes.data(), 1, bytes.size(), in) != bytes.size()) break;
        if (member != name) continue;
        std::fclose(in);
        std::FILE* out = std::fopen(target.c_str(), "wb");
        if (out == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size() ||
            std::fclose(out) != 0) {
            std::printf("ERROR: cannot write %s\n", target.c_str());
            return 2;
        }
        std::printf("Extracting  %s\n\nEverything is Ok\n", member.c_str());
        return 0;
    }
    std::fclose(in);
    std::printf("No files to process\n");
    return 2;
}
