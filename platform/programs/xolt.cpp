// Stand-in of the sibling cross-section program 7K-XAMO (its program Xolt) for the tests.
// Called as
//   Xolt <mode> <exchange file> <caller> <modeller or 0> [0]
// it records its arguments, one a line, in "<exchange file>.args" and answers as the program
// does, by overwriting the exchange file: with the prepared "<exchange file>.answer" when that
// exists. Otherwise, called for a user cross-section (four arguments) on an exchange file that
// holds a polygon section ("POLYS"), it computes the section values of its polygons (the first
// the outline, the others holes; straight edges) and appends them as a VALUES section; in every
// other case it removes the exchange file (the user left without a cross-section).
// Exit code 0, 2 for a bad call, 3 when the answer cannot be written.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "prepared_answer.h"

namespace {

struct Point {
    double y, z;
};

// Area, first and second moments of the polygons (holes subtract), written as the VALUES keys.
bool Append_Values(const std::string& exchange) {
    std::FILE* f = std::fopen(exchange.c_str(), "rb");
    if (f == nullptr) return false;
    std::string text;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
    std::fclose(f);
    const std::size_t at = text.find("\nPOLYS");
    if (at == std::string::npos) return false;
    const char* p = text.c_str() + at + 7;
    int last = 0, used = 0;
    if (std::sscanf(p, "%d%n", &last, &used) != 1 || last < 0 || last > 99) return false;
    p += used;
    double A = 0, Sy = 0, Sz = 0, Iyy = 0, Izz = 0, Iyz = 0;
    double ymin = 1e300, ymax = -1e300, zmin = 1e300, zmax = -1e300;
    for (int poly = 0; poly <= last; ++poly) {
        int count = 0;
        if (std::sscanf(p, "%d%n", &count, &used) != 1 || count < 3 || count > 10000) return false;
        p += used;
        std::vector<Point> pts;
        for (int i = 0; i < count; ++i) {
            int number = 0;
            Point q{};
            double r = 0;
            if (std::sscanf(p, "%d %lf %lf %lf%n", &number, &q.y, &q.z, &r, &used) != 4) return false;
            p += used;
            pts.push_back(q);
        }
        double a = 0, sy = 0, sz = 0, iyy = 0, izz = 0, iyz = 0;
        for (std::size_t i = 0; i < pts.size(); ++i) {
            const Point& u = pts[i];
            const Point& v = pts[(i + 1) % pts.size()];
            const double c = u.y * v.z - v.y * u.z;
            a += c / 2;
            sy += (u.y + v.y) * c / 6;  // first moment about the z axis: integral of y
            sz += (u.z + v.z) * c / 6;
            izz += (u.y * u.y + u.y * v.y + v.y * v.y) * c / 12;  // integral of y²
            iyy += (u.z * u.z + u.z * v.z + v.z * v.z) * c / 12;  // integral of z²
            iyz += (u.y * v.z + 2 * u.y * u.z + 2 * v.y * v.z + v.y * u.z) * c / 24;
            if (poly == 0) {
                ymin = std::fmin(ymin, u.y);
                ymax = std::fmax(ymax, u.y);
                zmin = std::fmin(zmin, u.z);
                zmax = std::fmax(zmax, u.z);
            }
        }
        // The outline counts positive, holes negative, whatever their sense of rotation.
        const double sign = (poly == 0) == (a > 0) ? 1.0 : -1.0;
        A += sign * a;
        Sy += sign * sy;
        Sz += sign * sz;
        Iyy += sign * iyy;
        Izz += sign * izz;
        Iyz += sign * iyz;
    }
    if (A <= 0) return false;
    const double ey = Sy / A, ez = Sz / A;
    const double iy = Iyy - A * ez * ez, iz = Izz - A * ey * ey, iyz_c = Iyz - A * ey * ez;
    const double mean = (iy + iz) / 2, radius = std::sqrt((iy - iz) * (iy - iz) / 4 + iyz_c * iyz_c);
    const double i1 = mean + radius, i2 = mean - radius;
    const double alpha = 0.5 * std::atan2(-2 * iyz_c, iy - iz);

    std::FILE* out = std::fopen(exchange.c_str(), "ab");
    if (out == nullptr) return false;
    std::fprintf(out,
                 "\nVALUES\n.A__ %.10g\n.EY_ %.10g\n.EZ_ %.10g\n.YMN %.10g\n.YMX %.10g\n.ZMN %.10g\n.ZMX %.10g\n"
                 ".ALF %.10g\n.I11 %.10g\n.I22 %.10g\n",
                 A, ey, ez, ymin, ymax, zmin, zmax, alpha, i1, i2);
    // Section moduli from the extreme fibres, given when the principal axes are y and z.
    if (std::fabs(alpha) < 1e-12)
        std::fprintf(out, ".W1+ %.10g\n.W1- %.10g\n.W2+ %.10g\n.W2- %.10g\n", i1 / (zmax - ez), -i1 / (ez - zmin),
                     i2 / (ymax - ey), -i2 / (ey - ymin));
    return std::fclose(out) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) return 2;
    const std::string exchange = argv[2];
    if (std::FILE* args = std::fopen((exchange + ".args").c_str(), "wb")) {
        for (int i = 1; i < argc; ++i) std::fprintf(args, "%s\n", argv[i]);
        std::fclose(args);
    }
    std::FILE* in = std::fopen((exchange + ".answer").c_str(), "rb");
    if (in == nullptr) {
        if (!(argc == 5 && Append_Values(exchange))) std::remove(exchange.c_str());
        return 0;
    }
    return Copy_Prepared_Answer(in, exchange);
}
