// Plate strip with a central circular hole under tension, through the files: the membrane force
// at the flank of the hole against the finite-width stress concentration (Heywood):
//   K_t,net = 2 + (1 - d/W)^3,  n_max = K_t,net · q W / (W - d)
// for a strip of width W under the end traction q (N/mm). Equilibrium of the whole strip too.
#include "tests/fenetz/solver_test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

using namespace solver_test;

namespace {

// Strip -L/2..L/2 x -a..a (a = W/2) with a hole of radius r at the origin: an O-grid between the
// hole and the square -a..a, graded towards the hole, and a block on either side.
struct Hole_Strip {
    double a, r, L;
    int n_theta, n_r, n_block;
    std::vector<std::array<double, 2>> xy;
    std::map<std::pair<long long, long long>, int> index;
    std::vector<std::array<int, 3>> tris;

    int Node(double x, double y) {
        const auto key = std::make_pair(std::llround(x * 1e6), std::llround(y * 1e6));
        auto it = index.find(key);
        if (it != index.end()) return it->second;
        xy.push_back({x, y});
        return index[key] = static_cast<int>(xy.size()) - 1;
    }
    void Quad(int p, int q, int s, int t) {  // corners in order around the quad
        for (auto tri : {std::array<int, 3>{p, q, s}, std::array<int, 3>{p, s, t}}) {
            const double det = (xy[tri[1]][0] - xy[tri[0]][0]) * (xy[tri[2]][1] - xy[tri[0]][1]) -
                               (xy[tri[2]][0] - xy[tri[0]][0]) * (xy[tri[1]][1] - xy[tri[0]][1]);
            if (det < 0) std::swap(tri[1], tri[2]);
            tris.push_back(tri);
        }
    }
    // Point on the square's boundary at perimeter index k (n_theta per round, from (a, 0)).
    std::array<double, 2> Square(int k) const {
        const int side = n_theta / 4;
        double u = std::fmod(static_cast<double>(k) + n_theta / 8.0, n_theta);
        const int s = static_cast<int>(u / side);
        const double f = (u - s * side) / side * 2 - 1;  // -1..1 along the side
        switch (s) {
            case 0: return {a, a * f};
            case 1: return {-a * f, a};
            case 2: return {-a, -a * f};
            default: return {a * f, -a};
        }
    }
    void Build() {
        for (int j = 0; j < n_r; ++j)
            for (int k = 0; k < n_theta; ++k) {
                auto at = [&](int jj, int kk) {
                    const double th = 2 * std::numbers::pi * kk / n_theta,
                                 s = std::pow(static_cast<double>(jj) / n_r, 1.6);
                    const auto S = Square(kk);
                    const double cx = r * std::cos(th), cy = r * std::sin(th);
                    return Node(cx + (S[0] - cx) * s, cy + (S[1] - cy) * s);
                };
                Quad(at(j, k), at(j + 1, k), at(j + 1, k + 1), at(j, k + 1));
            }
        const int ny = n_theta / 4;
        const double block = L / 2 - a;
        for (int side = -1; side <= 1; side += 2)
            for (int i = 0; i < n_block; ++i)
                for (int j = 0; j < ny; ++j) {
                    auto at = [&](int ii, int jj) {
                        const double x = side * (a + block * ii / n_block), y = -a + 2 * a * jj / ny;
                        return Node(x, y);
                    };
                    Quad(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
                }
    }
    // Mesh file: points P1..P4 (strip corners), then line 2 (right end, upwards) and line 4
    // (left end, downwards) with their parameters, then every other node in area 1.
    std::string Net(std::vector<int>& number) {
        const int n = static_cast<int>(xy.size());
        number.assign(static_cast<std::size_t>(n), 0);
        std::ostringstream rows;
        int next = 1;
        auto emit = [&](int i, const std::string& ending) {
            char text[128];
            std::snprintf(text, sizeof text, "%d %f %f  ", next, xy[i][0], xy[i][1]);
            rows << text << ending << "\n";
            number[static_cast<std::size_t>(i)] = next++;
        };
        const double h = L / 2;
        const int corners[4] = {Node(-h, -a), Node(h, -a), Node(h, a), Node(-h, a)};
        for (int p = 0; p < 4; ++p) emit(corners[p], "1 " + std::to_string(p + 1));
        std::vector<int> right, left;
        for (int i = 0; i < n; ++i) {
            if (number[static_cast<std::size_t>(i)]) continue;
            if (std::fabs(xy[i][0] - h) < 1e-9) right.push_back(i);
            if (std::fabs(xy[i][0] + h) < 1e-9) left.push_back(i);
        }
        std::sort(right.begin(), right.end(), [&](int p, int q) { return xy[p][1] < xy[q][1]; });
        std::sort(left.begin(), left.end(), [&](int p, int q) { return xy[p][1] > xy[q][1]; });
        char t[64];
        for (int i : right) std::snprintf(t, sizeof t, "2 2 %f", (xy[i][1] + a) / (2 * a)), emit(i, t);
        for (int i : left) std::snprintf(t, sizeof t, "2 4 %f", (a - xy[i][1]) / (2 * a)), emit(i, t);
        for (int i = 0; i < n; ++i)
            if (!number[static_cast<std::size_t>(i)]) emit(i, "3 1");
        std::ostringstream out;
        out << "NODES " << n << "\n" << rows.str() << "\nELEMENTS " << tris.size() << "\n";
        int e = 0;
        for (const auto& tri : tris)
            out << ++e << "   " << number[static_cast<std::size_t>(tri[0])] << " "
                << number[static_cast<std::size_t>(tri[1])] << " " << number[static_cast<std::size_t>(tri[2])]
                << "   1\n";
        return out.str();
    }
};

class HolePlate : public Solver_Fixture {};

TEST_F(HolePlate, StressConcentrationAtTheFlank) {
    const double W = 100, d = 20, q = 10;
    Hole_Strip strip{W / 2, d / 2, 3 * W, 96, 24, 20, {}, {}, {}};
    strip.Build();
    std::vector<int> number;
    const std::string net = strip.Net(number);
    const std::string input =
        "LOADCASES 1\nSYSTEM 2\nLINES 4\n1 1 2 0\n2 2 3 0\n3 3 4 0\n4 4 1 0\n"
        "MATERIAL 1\n1 0 210000 0.3 1 0 0 0 0 0 0\n"
        "LINESUPPORT 1\n4 0 0 1e13 0 0 0 1e13\nPOINTSUPPORT 1\n1 0 1e13 0 0 0 0\n"
        "LINELOADS 1\n1 2 0 10 10 0 0 0 0 0 0 0 0 0 0\n";
    const auto dir = Fresh_Folder("hole");
    ASSERT_EQ(Run(dir, net, input), 1);
    const std::string fem = Read_File(dir / "plate.fem");
    const auto area = Block(fem, "AREARESULTS_1");
    const double Kt = 2 + std::pow(1 - d / W, 3);
    const double n_max = Kt * q * W / (W - d);
    for (double y : {d / 2, -d / 2}) {
        const int node = number[static_cast<std::size_t>(strip.Node(0, y))];
        const double nx = area[static_cast<std::size_t>(node - 1)][4];
        EXPECT_NEAR(nx, n_max, 0.04 * n_max) << "flank at y = " << y;
    }
    // Far from the hole the strip carries the plain traction.
    const int far = number[static_cast<std::size_t>(strip.Node(-1.25 * W, 0))];
    EXPECT_NEAR(area[static_cast<std::size_t>(far - 1)][4], q, 0.01 * q);
    const auto summary = Block(fem, "SUMMARY_1");
    EXPECT_NEAR(summary[0][0], q * W, 1e-6);
    EXPECT_NEAR(summary[0][2], 0.0, 1e-3 * q * W);
}

}  // namespace
