// The prepared answer of the force-selection stand-in for the import tests: two member cuts at
// the node (the origin) in the exchange format, with two result sets.
#pragma once

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "ktwlib/ktwexport.h"
#include "tests/test_support.h"

namespace import_answer {

// The exchange text of a member cut at the node (the origin), its member starting there and
// running along d for 1000 mm, with the member axes m1 = d, m2, m3 (the columns of the stored
// block) and a comment.
inline std::string Member_Cut(int id, const double d[3], const double m2[3], const double m3[3], const char* comment) {
    KTW_EXPORT_OBJECT* cut = New_KTWExportObject(3, id, id, "Stab", 1, nullptr);
    Resize_KTWExportParam(&cut->params, 3, 16, 0);
    double* v = cut->params.doubles;
    const double* columns[3] = {d, m2, m3};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) v[4 + 3 * r + c] = columns[c][r];
    v[14] = 0.0;     // cut at the member's start
    v[15] = 1000.0;  // member length
    if (comment) Set_KTWExportObject_Comment(cut, comment);
    std::FILE* f = std::tmpfile();
    Write_KTWExportObject(f, cut);
    const std::string text = File_Text(f);
    std::fclose(f);
    Free_KTWExportObject(cut);
    return text;
}

inline std::string Set_Line(const std::vector<double>& values, int number) {
    std::string line;
    for (double x : values) line += std::to_string(x) + " ";
    return line + std::to_string(number) +
           " 1.0\n\xAE"
           "LK\xAF\n\xAE\xAF\n";
}

// Member A along +x with m2 = +y in the plate plane and m3 = +z; member B at 30 degrees with
// m2 = +z (the plate normal) and m3 = m1 x m2 = (sin30, -cos30, 0) in the plane.
inline std::string Answer(int cut_count_in_answer) {
    const double c = std::cos(std::numbers::pi / 6), s = std::sin(std::numbers::pi / 6);
    const double da[3] = {1, 0, 0}, a2[3] = {0, 1, 0}, a3[3] = {0, 0, 1};
    const double db[3] = {c, s, 0}, b2[3] = {0, 0, 1}, b3[3] = {s, -c, 0};
    std::string text = "MULTICUT\n" + std::to_string(cut_count_in_answer) + "\n" +
                       Member_Cut(1, da, a2, a3, "Stab 12 Knoten 3") + Member_Cut(2, db, b2, b3, nullptr) +
                       "RESULTS\n1 1\n";
    // Sets: per cut N, V_y, V_z, M_x, M_y, M_z (kN, kNm) in the member axes.
    text += Set_Line({100, 20, 0, 0, 0, 5, 50, 3, 10, 0, 4, 0}, 1);
    text += Set_Line({-10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 2);
    return text;
}

}  // namespace import_answer
