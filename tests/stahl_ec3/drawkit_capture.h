// Test helpers of the detail drawings: scratch print-list streams and graphic blocks whose bytes
// the tests read back.
#pragma once

#include "printlist/oliwriter.h"
#include "printlist/uboliplot.h"
#include "tests/test_support.h"

#include <cstdio>
#include <string>

namespace drawkit_test {

inline std::string Read_From(FILE* f, long from) {
    std::fflush(f);
    std::fseek(f, from, SEEK_SET);
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    return out;
}

// Opens a graphic block of scale 1 on a scratch file, runs draw and returns the block lines
// written by draw (the head left out).
template <typename F>
std::string Block_Lines(F draw) {
    FILE* f = std::tmpfile();
    if (!f) return "no scratch file";
    Set_OLI_Colour_Output(0);
    Write_OLI_ShowGrafic_Head_Simple(f, 0, 0, 100, 100, 1, 1);
    const long from = std::ftell(f);
    draw();
    std::string s = Read_From(f, from);
    Get_OLI_Grafic_State()->block_file = nullptr;
    std::fclose(f);
    return s;
}

// Runs write with a scratch print-list stream and returns its bytes (paragraph closed).
template <typename F>
std::string Paragraph_Text(F write) {
    FILE* f = std::tmpfile();
    if (!f) return "no scratch file";
    End_OLI_Paragraph(nullptr);
    Reset_OLI_Para_Format();
    write(f);
    End_OLI_Paragraph(f);
    std::string s = Read_From(f, 0);
    std::fclose(f);
    return s;
}

}  // namespace drawkit_test
