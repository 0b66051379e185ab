// The test stand-ins' hand-over of a prepared answer: the opened answer copied whole to the
// file the calling program reads.
#pragma once

#include <cstdio>
#include <string>

// Copies in to target and closes in: the stand-in's exit code, 0 when target was written, 3
// when it could not be created or written.
inline int Copy_Prepared_Answer(std::FILE* in, const std::string& target) {
    std::FILE* out = std::fopen(target.c_str(), "wb");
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
