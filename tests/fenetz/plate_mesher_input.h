// The mesher input of a plate with round bolt holes, shared by the mesh tests and the mesher
// bench so that both mesh the same plates the same way.
#pragma once

#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fenetz_test {

struct HOLE {
    double x, y, r;  // centre and radius, mm
};

// The outline (counter-clockwise corners, mm) and its holes, each hole two half circles
// (sagitta / chord 0.5). DENSITY is written when density > 0, CLUSTER area size h when
// cluster_h > 0. MAXELE is always written (-1: no cap), because the mesher keeps it from one
// call to the next and a plate must not inherit the cap of the plate meshed before it.
inline std::string Plate_Mesher_Input(const std::vector<std::pair<double, double>>& outline,
                                      const std::vector<HOLE>& holes, double cluster_h, double density, double maxele) {
    std::ostringstream s;
    s.precision(17);
    if (density > 0.0) s << "DENSITY\n" << density << "\n";
    s << "MAXELE\n" << maxele << "\n";
    const int n_out = static_cast<int>(outline.size());
    const int n_points = n_out + 2 * static_cast<int>(holes.size());
    s << "POINTS " << n_points << "\n";
    int id = 1;
    for (const auto& [x, y] : outline) s << id++ << " " << x << " " << y << "\n";
    for (const HOLE& c : holes) {
        s << id++ << " " << c.x - c.r << " " << c.y << "\n";
        s << id++ << " " << c.x + c.r << " " << c.y << "\n";
    }
    s << "LINES " << n_points << "\n";
    for (int i = 0; i < n_out; ++i) s << i + 1 << " " << i + 1 << " " << (i + 1) % n_out + 1 << " 0\n";
    for (std::size_t k = 0; k < holes.size(); ++k) {
        const int a = n_out + 2 * static_cast<int>(k) + 1;
        s << a << " " << a << " " << a + 1 << " 0.5\n";
        s << a + 1 << " " << a + 1 << " " << a << " 0.5\n";
    }
    s << "AREAS 1\n1 " << n_out << " " << holes.size() << " 0 0 0\n";
    for (int i = 0; i < n_out; ++i) s << i + 1 << " ";
    s << "\n";
    for (std::size_t k = 0; k < holes.size(); ++k) {
        const int a = n_out + 2 * static_cast<int>(k) + 1;
        s << "2 " << a << " " << a + 1 << "\n";
    }
    if (cluster_h > 0.0) s << "CLUSTER\n3 1 " << cluster_h << "\n";
    return s.str();
}

}  // namespace fenetz_test
