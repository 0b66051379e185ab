/*
 * Computes stiffness matrices, stresses and nodal forces for plane triangles with two
 * displacements and one rotation per corner, and for four-node pieces covered by such triangles.
 * The SM4M routines clamp the split, choose sub-triangles, gather each one's coordinates and
 * location list and hand them to the one-triangle routines, which work in a local order of six
 * translations followed by three rotations. Location lists are 1-based and matrices column-major.
 * Stiffness, forces and averaged stresses are added to the caller's arrays, so those must hold
 * valid values beforehand. Errors travel through a blank-padded status field that the public
 * routines blank on entry.
 */
#include "fenetz/elements/sm3m.h"

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>

namespace {

using Mat3 = double[3][3];

// Writes no terminating zero: the field is blank-padded, and a message longer than len is cut at
// len characters. A null message just clears the field, which is how the routines below mark
// success on entry.
void Set_Status(char* status, int len, const char* message) {
    if (status == nullptr || len <= 0) return;
    std::memset(status, ' ', static_cast<size_t>(len));
    if (message == nullptr) return;
    const size_t n = std::strlen(message);
    std::memcpy(status, message, n < static_cast<size_t>(len) ? n : static_cast<size_t>(len));
}

// A blank first character means no error. A missing field also counts as blank, so a caller that
// passes none gets no early stop in the loops over sub-triangles; a rejected triangle is then left
// out and the next one is tried.
bool Status_Blank(const char* status, int len) { return status == nullptr || len <= 0 || status[0] == ' '; }

// Called with area2 <= 0, so a value other than exact zero means clockwise corners. The result
// reads like SM3MB:Zero area, with the routine's name in front.
void Area_Message(char* status, int len, const char* routine, double area2) {
    char msg[64];
    std::snprintf(msg, sizeof msg, "%s:%s", routine, area2 == 0.0 ? "Zero area" : "Negative area");
    Set_Status(status, len, msg);
}

// Symmetric 3 x 3 from the upper triangle of a column-major dm.
void Read_Dm(const double* dm, double scale, Mat3 D) {
    // The entries dm[1], dm[2] and dm[5] below the diagonal are not read, so the caller need not
    // fill them; the result is symmetric whatever they hold.
    D[0][0] = dm[0] * scale;
    D[0][1] = D[1][0] = dm[3] * scale;
    D[0][2] = D[2][0] = dm[6] * scale;
    D[1][1] = dm[4] * scale;
    D[1][2] = D[2][1] = dm[7] * scale;
    D[2][2] = dm[8] * scale;
}

// Cross product of the edges from corner 1 to corners 2 and 3, positive when the corners run
// counter-clockwise. Corners (0,0), (2,0), (0,2) give 2 * 2 - 0 * 0 = 4 for an area of 2.
double Area2(const double* x, const double* y) { return (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]); }

// True when the triangle takes part: a non-zero thickness factor and a counter-clockwise,
// non-flat triangle; a rejected triangle leaves its status text. area2 is twice the area.
bool Accept_Triangle(const char* routine, const double* x, const double* y, const double* f, char* status,
                     int status_len, double* area2) {
    // The zero factor is tested before the area, so a part that is switched off returns with a
    // blank status even on a flat triangle. *area2 is not written in that case.
    if (*f == 0.0) return false;
    *area2 = Area2(x, y);
    if (*area2 <= 0.0) {
        Area_Message(status, status_len, routine, *area2);
        return false;
    }
    return true;
}

// Force-lumping matrix L (9 x 3) of the basic stiffness.
void Lumping_Matrix(const double* x, const double* y, double alpha, double L[9][3]) {
    // xij stands for xi - xj with corners counted from 1. Both signs are formed so that the rows
    // below stay cyclic copies of one formula.
    const double x21 = x[1] - x[0], x32 = x[2] - x[1], x13 = x[0] - x[2];
    const double y21 = y[1] - y[0], y32 = y[2] - y[1], y13 = y[0] - y[2];
    const double x12 = -x21, x23 = -x32, x31 = -x13;
    const double y12 = -y21, y23 = -y32, y31 = -y13;
    // The rows are u1, v1, u2, v2, u3, v3 and the columns the strains in x, y and shear. The
    // transpose times the displacements gives area2 times the constant strain. For corners (0,0),
    // (2,0), (0,2) the u2 row is (y31, 0, x13) = (2, 0, 0).
    const double rows[6][3] = {{y23, 0, x32}, {0, x32, y23}, {y31, 0, x13},
                               {0, x13, y31}, {y12, 0, x21}, {0, x21, y12}};
    for (int i = 0; i < 6; ++i)
        for (int k = 0; k < 3; ++k) L[i][k] = rows[i][k];
    // Rows 6 to 8 belong to the corner rotations and are proportional to alpha. With alpha = 0
    // they vanish, which is why the callers then stop after six freedoms.
    const double a6 = alpha / 6.0, a3 = alpha / 3.0;
    L[6][0] = a6 * y23 * (y13 - y21);
    L[6][1] = a6 * x32 * (x31 - x12);
    L[6][2] = a3 * (x31 * y13 - x12 * y21);
    L[7][0] = a6 * y31 * (y21 - y32);
    L[7][1] = a6 * x13 * (x12 - x23);
    L[7][2] = a3 * (x12 * y21 - x23 * y32);
    L[8][0] = a6 * y12 * (y32 - y13);
    L[8][1] = a6 * x21 * (x23 - x31);
    L[8][2] = a3 * (x23 * y32 - x31 * y13);
}

// sm(ls(i), ls(j)) += K(i, j) for i <= j < n, mirrored.
void Add_Local(const double K[9][9], int n, const int* ls, double* sm, int m) {
    // Reads K on and above the diagonal alone, so callers may leave the part below it unfilled.
    for (int j = 0; j < n; ++j)
        for (int i = 0; i <= j; ++i) {
            const int r = ls[i] - 1, c = ls[j] - 1;
            // The sum is formed at (r, c) and then assigned, not added, to (c, r). The matrix
            // therefore has to be symmetric at these positions before the call, or the old value
            // at (c, r) is lost. On the diagonal both places coincide and the assignment changes
            // nothing.
            double& e = sm[static_cast<std::ptrdiff_t>(c) * m + r];
            e += K[i][j];
            sm[static_cast<std::ptrdiff_t>(r) * m + c] = e;
        }
}

// Evaluates a' D b as nine terms in a fixed order, i outside and j inside. Congruence_Row keeps
// the same order, so a reordering here would make the two paths round differently.
double Quad_Form(const double* a, const Mat3 D, const double* b) {
    double s = 0.0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) s += a[i] * D[i][j] * b[j];
    return s;
}

// Inverse by cofactors. out must be a different array from A, since entries of A are still read
// after the first ones of out are written. On a zero determinant out is left untouched, while
// det_out, if given, has already been set.
bool Invert3(const Mat3 A, Mat3 out, double* det_out = nullptr) {
    const double c00 = A[1][1] * A[2][2] - A[1][2] * A[2][1];
    const double c01 = A[1][2] * A[2][0] - A[1][0] * A[2][2];
    const double c02 = A[1][0] * A[2][1] - A[1][1] * A[2][0];
    const double det = A[0][0] * c00 + A[0][1] * c01 + A[0][2] * c02;
    if (det_out != nullptr) *det_out = det;
    if (det == 0.0) return false;
    out[0][0] = c00 / det;
    out[1][0] = c01 / det;
    out[2][0] = c02 / det;
    out[0][1] = (A[0][2] * A[2][1] - A[0][1] * A[2][2]) / det;
    out[1][1] = (A[0][0] * A[2][2] - A[0][2] * A[2][0]) / det;
    out[2][1] = (A[0][1] * A[2][0] - A[0][0] * A[2][1]) / det;
    out[0][2] = (A[0][1] * A[1][2] - A[0][2] * A[1][1]) / det;
    out[1][2] = (A[0][2] * A[1][0] - A[0][0] * A[1][2]) / det;
    out[2][2] = (A[0][0] * A[1][1] - A[0][1] * A[1][0]) / det;
    return true;
}

// ANDES higher-order stiffness (also the extended free formulation's matrix), 9 x 9 local.
void Andes_Matrix(const double* x, const double* y, const double* dm, double f, double area2, double K[9][9]) {
    // The matrix is built from the inside out: strains along the edges caused by three relative
    // corner rotations give the 3 x 3 matrix Kt, and T then spreads Kt over the nine local
    // freedoms. A is the true area, half of area2, and has to be positive because several factors
    // divide by it.
    const double A = area2 / 2.0;
    const double x12 = x[0] - x[1], x21 = -x12, x23 = x[1] - x[2], x32 = -x23, x31 = x[2] - x[0], x13 = -x31;
    const double y12 = y[0] - y[1], y21 = -y12, y23 = y[1] - y[2], y32 = -y23, y31 = y[2] - y[0], y13 = -y31;
    // These are squared edge lengths; no root is needed, as the formulas below use the squares
    // directly.
    const double l12 = x12 * x12 + y12 * y12, l23 = x23 * x23 + y23 * y23, l31 = x31 * x31 + y31 * y31;
    const double s = 1.0 / (4.0 * A * A);
    // Turns strains measured along the edges 12, 23 and 31 (the columns) into the x, y and shear
    // strains (the rows). For corners (0,0), (1,0), (0,1) a unit x strain has edge strains 1, 0.5
    // and 0, and the first row (1, 0, 0) returns the 1.
    const Mat3 Te = {
        {s * y23 * y13 * l12, s * y31 * y21 * l23, s * y12 * y32 * l31},
        {s * x23 * x13 * l12, s * x31 * x21 * l23, s * x12 * x32 * l31},
        {s * (y23 * x31 + x32 * y13) * l12, s * (y31 * x12 + x13 * y21) * l23, s * (y12 * x23 + x21 * y32) * l31}};
    Mat3 C;
    // Thickness factor, area and the constant of the higher-order part are folded into the
    // material here, so the products below carry no further factor.
    Read_Dm(dm, 0.75 * f * A, C);
    Mat3 Dn = {};
    // Dn = Te' C Te is the material expressed in edge strains. It is the same for the three
    // sampling points and so is formed once, ahead of their loop.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double v = 0.0;
            for (int a = 0; a < 3; ++a)
                for (int b = 0; b < 3; ++b) v += Te[a][i] * C[a][b] * Te[b][j];
            Dn[i][j] = v;
        }
    const double e[3] = {2.0 * A / (3.0 * l12), 2.0 * A / (3.0 * l23), 2.0 * A / (3.0 * l31)};
    // One table per sampling point. Each follows from the one before by moving rows down and
    // columns right by one, cyclically, so no corner is favoured by the numbering. A changed entry
    // has to be changed in its two cyclic partners as well.
    const double Qb[3][3][3] = {{{-0.5, 0.5, 0.0}, {0.5, 1.0, 0.5}, {-1.0, -0.5, -0.5}},
                                {{-0.5, -1.0, -0.5}, {0.0, -0.5, 0.5}, {0.5, 0.5, 1.0}},
                                {{1.0, 0.5, 0.5}, {-0.5, -0.5, -1.0}, {0.5, 0.0, -0.5}}};
    Mat3 Kt = {};
    // Kt sums Q' Dn Q over the three points, where row r of Q is scaled by the factor e[r] of its
    // edge.
    for (int q = 0; q < 3; ++q) {
        Mat3 Q;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) Q[r][c] = e[r] * Qb[q][r][c];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                double v = 0.0;
                for (int a = 0; a < 3; ++a)
                    for (int b = 0; b < 3; ++b) v += Q[a][i] * Dn[a][b] * Q[b][j];
                Kt[i][j] += v;
            }
    }
    double T[3][9] = {};
    const double r4 = 1.0 / (4.0 * A);
    // These six values times the translations give minus the mean rotation, so T yields each
    // corner rotation relative to it and a rigid rotation causes no force. For corners (0,0),
    // (1,0), (0,1) they are -0.5, 0.5, 0, -0.5, 0.5, 0. A small rotation t gives v2 = t and u3 =
    // -t, hence -0.5t - 0.5t = -t, which cancels the corner's own t.
    const double urow[6] = {x32 * r4, y32 * r4, x13 * r4, y13 * r4, x21 * r4, y21 * r4};
    for (int k = 0; k < 3; ++k) {
        for (int c = 0; c < 6; ++c) T[k][c] = urow[c];
        T[k][6 + k] = 1.0;
    }
    for (int i = 0; i < 9; ++i)
        for (int j = 0; j < 9; ++j) {
            double v = 0.0;
            for (int a = 0; a < 3; ++a)
                for (int b = 0; b < 3; ++b) v += T[a][i] * Kt[a][b] * T[b][j];
            K[i][j] = v;
        }
}

// The length is checked first and at most n characters are compared, so text needs no terminating
// zero. Case matters, and whatever follows the prefix is ignored.
bool Prefix(const char* text, int len, const char* word) {
    const int n = static_cast<int>(std::strlen(word));
    return len >= n && std::strncmp(text, word, static_cast<size_t>(n)) == 0;
}

enum class Formulation { cst, andes, eff, ff, illegal };

Formulation Recognise(const char* type, int len) {
    if (Prefix(type, len, "CST")) return Formulation::cst;
    if (Prefix(type, len, "AND")) return Formulation::andes;
    if (Prefix(type, len, "EFF")) return Formulation::eff;
    if (Prefix(type, len, "FF")) return Formulation::ff;
    return Formulation::illegal;
}

constexpr char kIllegalType[] = "SM4M:Illegal TYPE argument";

// A split outside 0 to 3 becomes the nearer end, for example 7 becomes 3, so the table selections
// below always find an entry.
int Clamp_Split(int split) { return split < 0 ? 0 : (split > 3 ? 3 : split); }

// Sub-triangles (1-based corners) of the stiffness.
int Stiffness_Triangles(int split, int tri[4][3]) {
    // Split 0 is a single triangle that does not touch node 4. Splits 1 and 2 cut a quadrilateral
    // along the diagonals 1-3 and 2-4. Split 3 lays both cuts over each other and covers the area
    // twice, which SM4M makes up for with a factor of one half.
    static const int s0[1][3] = {{1, 2, 3}};
    static const int s1[2][3] = {{1, 2, 3}, {3, 4, 1}};
    static const int s2[2][3] = {{1, 2, 4}, {2, 3, 4}};
    static const int s3[4][3] = {{1, 2, 3}, {3, 4, 1}, {1, 2, 4}, {2, 3, 4}};
    const int(*src)[3] = split == 0 ? s0 : split == 1 ? s1 : split == 2 ? s2 : s3;
    const int n = split == 0 ? 1 : split == 3 ? 4 : 2;
    for (int t = 0; t < n; ++t)
        for (int c = 0; c < 3; ++c) tri[t][c] = src[t][c];
    return n;
}

// Sub-triangles and node weights of the membrane-force routines.
int Stress_Triangles(int split, int tri[4][3], double w[4][4]) {
    // w[t][node] is the share of triangle t in the stress of that node, and the shares of each
    // node in use add up to 1, so a uniform stress is reproduced. In split 1, nodes 1 and 3 lie in
    // both triangles and take 0.5 from each.
    static const int s0[1][3] = {{1, 2, 3}};
    static const double w0[1][4] = {{1, 1, 1, 0}};
    static const int s1[2][3] = {{1, 2, 3}, {3, 4, 1}};
    static const double w1[2][4] = {{0.5, 1, 0.5, 0}, {0.5, 0, 0.5, 1}};
    static const int s2[2][3] = {{4, 1, 2}, {2, 3, 4}};
    static const double w2[2][4] = {{1, 0.5, 0, 0.5}, {0, 0.5, 1, 0.5}};
    // The order differs from Stiffness_Triangles and has to match the rows of w3. Triangle t is
    // centred on node t + 1, which gets 5/12 from it, its two neighbours 3/12 each and the
    // opposite node 1/12. For node 1 the column gives 5/12 + 3/12 + 1/12 + 3/12 = 1.
    static const int s3[4][3] = {{4, 1, 2}, {1, 2, 3}, {2, 3, 4}, {3, 4, 1}};
    static const double w3[4][4] = {{5.0 / 12, 0.25, 1.0 / 12, 0.25},
                                    {0.25, 5.0 / 12, 0.25, 1.0 / 12},
                                    {1.0 / 12, 0.25, 5.0 / 12, 0.25},
                                    {0.25, 1.0 / 12, 0.25, 5.0 / 12}};
    const int n = split == 0 ? 1 : split == 3 ? 4 : 2;
    for (int t = 0; t < n; ++t) {
        const int* s = split == 0 ? s0[t] : split == 1 ? s1[t] : split == 2 ? s2[t] : s3[t];
        const double* ww = split == 0 ? w0[t] : split == 1 ? w1[t] : split == 2 ? w2[t] : w3[t];
        for (int c = 0; c < 3; ++c) tri[t][c] = s[c];
        for (int c = 0; c < 4; ++c) w[t][c] = ww[c];
    }
    return n;
}

// Coordinates and the 9-entry location list of a sub-triangle.
void Sub_Triangle(const int corners[3], const double* x, const double* y, const int* ls, double xs[3], double ys[3],
                  int ls9[9]) {
    // ls runs node by node with three entries each, while ls9 puts the translations first and the
    // rotations last. Corners {3, 4, 1} give ls entries 6, 7, 9, 10, 0, 1 for the translations and
    // 8, 11, 2 for the rotations, counted from zero.
    for (int c = 0; c < 3; ++c) {
        const int k = corners[c];
        xs[c] = x[k - 1];
        ys[c] = y[k - 1];
        ls9[2 * c] = ls[3 * k - 3];
        ls9[2 * c + 1] = ls[3 * k - 2];
        ls9[6 + c] = ls[3 * k - 1];
    }
}

// The stiffness of one sub-triangle as SM4M adds it.
void Sub_Triangle_Stiffness(Formulation form, const double* xs, const double* ys, const double* dm, double alpha_b,
                            double fb, double fh, const int* ls9, double* sm, int m, char* status, int status_len) {
    const double zero = 0.0;
    // Each routine called here blanks the status on entry, so where two parts run, the status left
    // behind is the second one's. An area error is not lost by this, because the second part gets
    // the same triangle and tests it again.
    switch (form) {
        // With alpha 0 SM3MB assembles the six translations alone. fh is not used, so the rotation
        // rows receive nothing from this formulation.
        case Formulation::cst: SM3MB(xs, ys, dm, &zero, &fb, ls9, sm, &m, status, status_len); break;
        case Formulation::andes:
        case Formulation::eff:
            if (fb != 0.0) SM3MB(xs, ys, dm, &alpha_b, &fb, ls9, sm, &m, status, status_len);
            if (fh != 0.0) {
                if (form == Formulation::andes) SM3MHANDES(xs, ys, dm, &fh, ls9, sm, &m, status, status_len);
                else SM3MBEFF(xs, ys, dm, &fh, ls9, sm, &m, status, status_len);
            }
            break;
        case Formulation::ff:
            if (fb != 0.0) SM3MB(xs, ys, dm, &alpha_b, &fb, ls9, sm, &m, status, status_len);
            // Called even for fh = 0, unlike the other higher-order parts: SM3MHFF tests the area
            // before the factor and so still reports a bad triangle when just the basic part is
            // wanted.
            SM3MHFF(xs, ys, dm, &fh, ls9, sm, &m, status, status_len);
            break;
        case Formulation::illegal: Set_Status(status, status_len, kIllegalType); break;
    }
}

// Keeps the stress and force routines consistent with the stiffness, where the CST case also
// passes zero in place of alpha_b.
double Stress_Alpha(Formulation form, double alpha_b) { return form == Formulation::cst ? 0.0 : alpha_b; }

// Two lanes: one SSE2 register, which every x86-64 processor has.
using Lane_Vector = double __attribute__((vector_size(16)));

// out[a][b] = sum over k, then l, of (A[a][k] M[k][l]) A[b][l] for every a and b < N (with Upper
// only b >= a, the upper triangle of a symmetric result): the terms
// and their order of Quad_Form(A[a], M, A[b]). Row a is formed for all b at once, the columns
// of A side by side in lanes: the nine terms of every b go through one vector add, so the sums
// no longer wait for each other as nine dependent additions per value. zero_columns[a] (or
// null) marks the k (bit k) where A[a][k] is zero by construction: those terms add zeros, and
// leaving them out gives the same sums. With Upper the values left of the diagonal are left as
// they are, except that the lane pair of the diagonal may also set out[a][a - 1].
template <int N, int First>
inline void Congruence_Row(const double* A_a, unsigned skip, const Mat3 M, const Lane_Vector (*columns)[(N + 1) / 2],
                           double* out_a) {
    // Lane pairs needed for N columns, rounded up: 3 for six columns and 5 for nine.
    constexpr int V = (N + 1) / 2;
    // The sums in registers: every loop has a fixed count and is unrolled.
    Lane_Vector sum[V];
#pragma GCC unroll 8
    for (int v = First; v < V; ++v) sum[v] = Lane_Vector{0.0, 0.0};
#pragma GCC unroll 3
    for (int k = 0; k < 3; ++k) {
        if (skip & (1U << k)) continue;
#pragma GCC unroll 3
        for (int l = 0; l < 3; ++l) {
            const double f = A_a[k] * M[k][l];
            const Lane_Vector term = Lane_Vector{f, f};
#pragma GCC unroll 8
            for (int v = First; v < V; ++v) sum[v] += term * columns[l][v];
        }
    }
#pragma GCC unroll 8
    for (int v = First; v < V; ++v) {
        // With nine columns the fifth pair holds column 8 and a padding lane; the condition below
        // keeps the padding from being written past the end of the row.
        out_a[2 * v] = sum[v][0];
        if (2 * v + 1 < N) out_a[2 * v + 1] = sum[v][1];
    }
}

template <int N, bool Upper>
void Congruence_Rows(const double (*A)[3], const Mat3 M, const unsigned* zero_columns, double (*out)[N]) {
    static_assert(N == 6 || N == 9);
    constexpr int V = (N + 1) / 2;
    Lane_Vector columns[3][V];
    // Regroups A so that two neighbouring rows sit in one register for each strain component l. An
    // odd N is padded with 0.0 in the last lane.
    for (int l = 0; l < 3; ++l)
        for (int v = 0; v < V; ++v) columns[l][v] = Lane_Vector{A[2 * v][l], 2 * v + 1 < N ? A[2 * v + 1][l] : 0.0};
    for (int a = 0; a < N; ++a) {
        const unsigned skip = zero_columns ? zero_columns[a] : 0U;
        // The first lane pair as a constant, so that each row's loops are unrolled.
        switch (Upper ? a / 2 : 0) {
            // For an upper triangle row a starts at pair a / 2: row 5 begins at pair 2, columns 4
            // and 5, and so also sets out[5][4]. With N = 6 the pairs end at 2, and the cases for
            // 3 and 4 are not reached.
            case 0: Congruence_Row<N, 0>(A[a], skip, M, columns, out[a]); break;
            case 1: Congruence_Row<N, 1>(A[a], skip, M, columns, out[a]); break;
            case 2: Congruence_Row<N, 2>(A[a], skip, M, columns, out[a]); break;
            case 3: Congruence_Row<N, 3>(A[a], skip, M, columns, out[a]); break;
            default: Congruence_Row<N, 4>(A[a], skip, M, columns, out[a]); break;
        }
    }
}

// The structural zeros of the lumping matrix's rows (Lumping_Matrix): (y, 0, x) for u_x, (0, x, y)
// for u_y, the drilling rows full.
constexpr unsigned kLumpingZeros[9] = {2U, 1U, 2U, 1U, 2U, 1U, 0U, 0U, 0U};

// Node-order freedom (u_x, u_y, theta per corner) of each local freedom of a triangle.
constexpr int kNodeOrder[9] = {0, 1, 3, 4, 6, 7, 2, 5, 8};

// Place of local value (i, j) in the packed node-order matrix.
struct Packed_Places {
    int at[9][9];
    constexpr Packed_Places() : at{} {
        for (int i = 0; i < 9; ++i)
            for (int j = 0; j < 9; ++j) {
                // Both indices go to node order and are sorted, so (i, j) and (j, i) share one
                // place. Local 6 (first rotation) becomes 2 and local 2 (second corner's u)
                // becomes 3, which gives 3 * 4 / 2 + 2 = 8. The last place is 8 * 9 / 2 + 8 = 44,
                // hence 45 values.
                const int r = kNodeOrder[i], c = kNodeOrder[j];
                const int hi = r > c ? r : c, lo = r > c ? c : r;
                at[i][j] = hi * (hi + 1) / 2 + lo;
            }
    }
};
constexpr Packed_Places kPacked;

// The higher-order part's geometry: coordinates about the centroid scaled by s, the edge
// differences a and b, the moments J, the matrix H and the rows P0..P2, Q0..Q2 of the
// higher-order strain modes.
struct Higher_Order_Geometry {
    double s = 0.0;
    double a[3] = {}, b[3] = {};
    double Jxx = 0.0, Jyy = 0.0, Jxy = 0.0;
    Mat3 H = {};
    // P and Q lie in one array so that a single congruence product can cover both; rows 0 to 2 are
    // P and rows 3 to 5 are Q.
    double PQ[6][3] = {};
};

void Set_Up_Higher_Order(const double* x, const double* y, double area2, Higher_Order_Geometry& h) {
    // The scale makes the triangle's area 1 in the coordinates xi and eta, so mode shapes do not
    // depend on its size. area2 has to be positive here, which the callers test first.
    const double s = 1.0 / std::sqrt(area2 / 2.0);
    const double x0 = (x[0] + x[1] + x[2]) / 3.0, y0 = (y[0] + y[1] + y[2]) / 3.0;
    double xi[3], eta[3];
    for (int i = 0; i < 3; ++i) {
        xi[i] = (x[i] - x0) * s;
        eta[i] = (y[i] - y0) * s;
    }
    h.s = s;
    const double a[3] = {xi[2] - xi[1], xi[0] - xi[2], xi[1] - xi[0]};
    const double b[3] = {eta[2] - eta[1], eta[0] - eta[2], eta[1] - eta[0]};
    for (int i = 0; i < 3; ++i) {
        h.a[i] = a[i];
        h.b[i] = b[i];
    }
    // Coordinates about the centroid sum to zero, so the sum of pair products is minus half the
    // sum of squares. Jxx and Jyy are therefore negative, minus one third of the sums of squares,
    // while Jxy is plus one third of the mixed sum. This explains the minus signs where Kq is
    // formed.
    h.Jxx = (2.0 / 3.0) * (xi[0] * xi[1] + xi[1] * xi[2] + xi[2] * xi[0]);
    h.Jyy = (2.0 / 3.0) * (eta[0] * eta[1] + eta[1] * eta[2] + eta[2] * eta[0]);
    h.Jxy = (1.0 / 3.0) * (xi[0] * eta[0] + xi[1] * eta[1] + xi[2] * eta[2]);
    for (int i = 0; i < 3; ++i) {
        // (p, q) is the median from the midpoint of the opposite side to corner i, 1.5 times the
        // distance from the centroid. r is its length and (c, n) its direction. r cannot vanish
        // for a triangle with positive area.
        const double p = 1.5 * xi[i], q = 1.5 * eta[i];
        const double r = std::sqrt(p * p + q * q);
        const double c = p / r, n = q / r;
        // With unit area, 2 / r is the extent of the opposite side across the median. The side's
        // squared length less that extent squared is thus its squared component along the median.
        const double d = (2.0 / r) * (s / 24.0) * (r * r - 0.75 * (a[i] * a[i] + b[i] * b[i] - (2.0 / r) * (2.0 / r)));
        // Row i of H is mode i and column j is corner j. The inverse swaps these roles, so G has
        // corners as rows and modes as columns.
        for (int j = 0; j < 3; ++j) h.H[i][j] = d + s * (c * xi[j] + n * eta[j]);
        h.PQ[i][0] = c * c * n / 2.0;
        h.PQ[i][1] = n * n * n / 2.0;
        h.PQ[i][2] = c * n * n;
        h.PQ[3 + i][0] = -c * c * c / 2.0;
        h.PQ[3 + i][1] = -c * n * n / 2.0;
        h.PQ[3 + i][2] = -c * c * n;
    }
}

// Z of the higher-order part from G = H^-1: the element's freedoms in the modes' terms.
void Higher_Order_Z(const Higher_Order_Geometry& h, const Mat3 G, double Z[9][3]) {
    double g[3];
    // The factor s / 4 makes a rigid rotation t drop out: the translations then contribute t times
    // the column sum of G, and the three rotation rows subtract the same amount. A rigid
    // translation drops out because the edge differences a and b each sum to zero.
    for (int k = 0; k < 3; ++k) g[k] = (h.s / 4.0) * (G[0][k] + G[1][k] + G[2][k]);
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k) {
            Z[2 * i][k] = -h.a[i] * g[k];
            Z[2 * i + 1][k] = -h.b[i] * g[k];
            Z[6 + i][k] = -G[i][k];
        }
}

}  // namespace

// Adds the basic stiffness of one triangle, c L D L', to sm. ls follows the local order, six
// translations and then three rotations; with alpha 0 its last three entries are not read.
void SM3MB(const double* x, const double* y, const double* dm, const double* alpha_b, const double* f, const int* ls,
           double* sm, const int* m, char* status, int status_len) {
    Set_Status(status, status_len, nullptr);
    double area2 = 0.0;
    if (!Accept_Triangle("SM3MB", x, y, f, status, status_len, &area2)) return;
    double L[9][3];
    Lumping_Matrix(x, y, *alpha_b, L);
    const int n = *alpha_b == 0.0 ? 6 : 9;
    Mat3 D;
    Read_Dm(dm, 1.0, D);
    // The strain is L' v / area2 and the nodal force f / 2 times L sigma, and together they give f
    // / (2 * area2). SM3MB_Stresses and SM3MB_Forces_From_Stress use the same two halves, so a
    // change here has to be carried over to them.
    const double c = *f / (2.0 * area2);
    double K[9][9] = {};
    for (int i = 0; i < n; ++i)
        for (int j = i; j < n; ++j) K[i][j] = c * Quad_Form(L[i], D, L[j]);
    Add_Local(K, n, ls, sm, *m);
}

void SM3MHFF(const double* x, const double* y, const double* dm, const double* f, const int* ls, double* sm,
             const int* m, char* status, int status_len) {
    Set_Status(status, status_len, nullptr);
    // The area is tested before the factor, the reverse of Accept_Triangle, so a flat or clockwise
    // triangle is reported even when f is zero.
    const double area2 = Area2(x, y);
    if (area2 <= 0.0) {
        Area_Message(status, status_len, "SM3MHFF", area2);
        return;
    }
    if (*f == 0.0) return;
    Mat3 D;
    Read_Dm(dm, *f, D);
    Higher_Order_Geometry h;
    Set_Up_Higher_Order(x, y, area2, h);
    const double(*P)[3] = h.PQ;
    const double(*Q)[3] = h.PQ + 3;
    Mat3 Kq;
    // With the signs of Jxx and Jyy this equals one third of the sum over the corners of (xi P +
    // eta Q) D (xi P + eta Q)', the energy of strains that vary linearly about the centroid. Kq is
    // thus symmetric.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            Kq[i][j] = h.Jxy * (Quad_Form(P[j], D, Q[i]) + Quad_Form(Q[j], D, P[i])) -
                       h.Jxx * Quad_Form(P[j], D, P[i]) - h.Jyy * Quad_Form(Q[j], D, Q[i]);
    Mat3 G;
    // A singular H leaves sm as it was and the status blank.
    if (!Invert3(h.H, G)) return;
    double Z[9][3];
    Higher_Order_Z(h, G, Z);
    double K[9][9] = {};
    for (int i = 0; i < 9; ++i)
        for (int j = i; j < 9; ++j) {
            double v = 0.0;
            for (int p = 0; p < 3; ++p)
                for (int q = 0; q < 3; ++q) v += Z[i][p] * Kq[p][q] * Z[j][q];
            K[i][j] = v;
        }
    Add_Local(K, 9, ls, sm, *m);
}

// Does the work of SM3MB and SM3MHFF for one triangle but overwrites K, 45 values in packed node
// order, instead of adding through a location list. Returns 0 with K cleared and a status text for
// a flat or clockwise triangle, otherwise 1.
int SM3M_FF_Packed(const double* x, const double* y, const double* dm, double alpha_b, double fb, double fh, double* K,
                   char* status, int status_len) {
    Set_Status(status, status_len, nullptr);
    const double area2 = Area2(x, y);
    if (area2 <= 0.0) {
        for (int i = 0; i < 45; ++i) K[i] = 0.0;
        // SM4M's status is the higher-order part's, which tests the area again after the basic part.
        Area_Message(status, status_len, "SM3MHFF", area2);
        return 0;
    }
    // The basic part (F times c; nothing where SM3MB adds nothing) and the higher-order part,
    // local order, upper triangle (i <= j); SM4M's cleared 9 x 9 takes the first, then the second.
    double basic[9][9], higher[9][9];
    const bool with_basic = fb != 0.0, with_higher = fh != 0.0;
    const int basic_count = alpha_b == 0.0 ? 6 : 9;  // without alpha_b the translations alone
    double c = 0.0;
    if (with_basic) {
        double L[9][3];
        Lumping_Matrix(x, y, alpha_b, L);
        Mat3 D;
        Read_Dm(dm, 1.0, D);
        c = fb / (2.0 * area2);
        // The six-column case needs its own array, because the product writes rows of six while
        // basic has rows of nine.
        if (basic_count == 6) {
            double F[6][6];
            Congruence_Rows<6, true>(L, D, kLumpingZeros, F);
            for (int i = 0; i < 6; ++i)
                for (int j = i; j < 6; ++j) basic[i][j] = F[i][j];
        } else {
            Congruence_Rows<9, true>(L, D, kLumpingZeros, basic);
        }
    }
    // Stays false when fh is zero or H is singular. higher then holds no values and must not be
    // read.
    bool higher_added = false;
    if (with_higher) {
        Mat3 D;
        Read_Dm(dm, fh, D);
        Higher_Order_Geometry h;
        Set_Up_Higher_Order(x, y, area2, h);
        double F[6][6];  // F[u][v] = Quad_Form(PQ[u], D, PQ[v])
        // The full square is needed, not just the upper triangle: Kq below picks P-Q and Q-P terms
        // for each order of i and j.
        Congruence_Rows<6, false>(h.PQ, D, nullptr, F);
        Mat3 Kq;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                Kq[i][j] = h.Jxy * (F[j][3 + i] + F[3 + j][i]) - h.Jxx * F[j][i] - h.Jyy * F[3 + j][3 + i];
        Mat3 G;
        if (Invert3(h.H, G)) {
            double Z[9][3];
            Higher_Order_Z(h, G, Z);
            Congruence_Rows<9, true>(Z, Kq, nullptr, higher);
            higher_added = true;
        }
    }
    if (with_basic && basic_count == 9 && higher_added) {  // the program's triangle
        // The order of the sums repeats adding the two parts to a cleared matrix, so the rounding
        // stays the same. The leading 0.0 also turns a negative zero into a positive one.
        for (int i = 0; i < 9; ++i)
            for (int j = i; j < 9; ++j) K[kPacked.at[i][j]] = (0.0 + c * basic[i][j]) + higher[i][j];
        return 1;
    }
    // General case, for when a part is absent or the basic part covers six freedoms. The
    // conditions keep entries that were not computed from being read.
    for (int i = 0; i < 9; ++i)
        for (int j = i; j < 9; ++j) {
            double v = 0.0;
            if (with_basic && j < basic_count) v += c * basic[i][j];
            if (higher_added) v += higher[i][j];
            K[kPacked.at[i][j]] = v;
        }
    return 1;
}

namespace {

// Adds the ANDES stiffness of one triangle; a clockwise or flat triangle leaves its status.
void Add_Andes_Triangle(const char* routine, const double* x, const double* y, const double* dm, const double* f,
                        const int* ls, double* sm, const int* m, char* status, int status_len) {
    Set_Status(status, status_len, nullptr);
    double area2 = 0.0;
    if (!Accept_Triangle(routine, x, y, f, status, status_len, &area2)) return;
    double K[9][9];
    Andes_Matrix(x, y, dm, *f, area2, K);
    Add_Local(K, 9, ls, sm, *m);
}

}  // namespace

void SM3MHANDES(const double* x, const double* y, const double* dm, const double* f, const int* ls, double* sm,
                const int* m, char* status, int status_len) {
    Add_Andes_Triangle("SM3MHANDES", x, y, dm, f, ls, sm, m, status, status_len);
}

// The extended free formulation yields the ANDES matrix for every triangle and material.
void SM3MBEFF(const double* x, const double* y, const double* dm, const double* f, const int* ls, double* sm,
              const int* m, char* status, int status_len) {
    Add_Andes_Triangle("SM3MBEFF", x, y, dm, f, ls, sm, m, status, status_len);
}

// Constant stress of one triangle from its nine displacements in local order. sigma is set, not
// added to, and is zero when f is zero or the triangle is rejected.
void SM3MB_Stresses(const double* v, const double* x, const double* y, const double* dm, const double* alpha_b,
                    const double* f, double* sigma, char* status, int status_len) {
    Set_Status(status, status_len, nullptr);
    sigma[0] = sigma[1] = sigma[2] = 0.0;
    double area2 = 0.0;
    if (!Accept_Triangle("SM3MB", x, y, f, status, status_len, &area2)) return;
    double L[9][3];
    Lumping_Matrix(x, y, *alpha_b, L);
    const int n = *alpha_b == 0.0 ? 6 : 9;
    double e[3] = {0, 0, 0};
    // e is the strain times area2; the division follows in c. For corners (0,0), (2,0), (0,2) and
    // u2 = 0.02, e[0] = 2 * 0.02 = 0.04, and 0.04 / 4 gives the strain 0.01.
    for (int j = 0; j < n; ++j)
        for (int k = 0; k < 3; ++k) e[k] += L[j][k] * v[j];
    Mat3 D;
    Read_Dm(dm, 1.0, D);
    const double c = *f / area2;
    for (int r = 0; r < 3; ++r) sigma[r] = c * (D[r][0] * e[0] + D[r][1] * e[1] + D[r][2] * e[2]);
}

// Nodal forces equivalent to a constant stress, added to p at the 1-based places in ls. p is not
// cleared, so contributions of several triangles build up.
void SM3MB_Forces_From_Stress(const double* sigma, const double* x, const double* y, const double* alpha_b,
                              const double* f, const int* ls, double* p, char* status, int status_len) {
    Set_Status(status, status_len, nullptr);
    double area2 = 0.0;
    if (!Accept_Triangle("SM3MB", x, y, f, status, status_len, &area2)) return;
    double L[9][3];
    Lumping_Matrix(x, y, *alpha_b, L);
    const int n = *alpha_b == 0.0 ? 6 : 9;
    for (int j = 0; j < n; ++j)
        p[ls[j] - 1] += (*f / 2.0) * (L[j][0] * sigma[0] + L[j][1] * sigma[1] + L[j][2] * sigma[2]);
}

// Finds the stress whose nodal forces 0.5 L sigma come closest to p in the least-squares sense. p
// is in local order and belongs to this triangle. With f = 1, forces that SM3MB_Forces_From_Stress
// made with the same alpha give back their stress up to rounding.
void SM3MB_Stresses_From_Forces(const double* p, const double* x, const double* y, const double* alpha_b,
                                const double* f, double* sigma, char* status, int status_len) {
    Set_Status(status, status_len, nullptr);
    sigma[0] = sigma[1] = sigma[2] = 0.0;
    double area2 = 0.0;
    if (!Accept_Triangle("SM3MB", x, y, f, status, status_len, &area2)) return;
    double L[9][3];
    Lumping_Matrix(x, y, *alpha_b, L);
    const int n = *alpha_b == 0.0 ? 6 : 9;
    Mat3 G = {};
    double r[3] = {0, 0, 0};
    // Builds the normal equations: G is L'L / 4 and r is L'p / 2. The thickness factor stays out
    // of both and scales the solution at the end.
    for (int j = 0; j < n; ++j)
        for (int a = 0; a < 3; ++a) {
            r[a] += 0.5 * L[j][a] * p[j];
            for (int b = 0; b < 3; ++b) G[a][b] += 0.25 * L[j][a] * L[j][b];
        }
    Mat3 Gi;
    if (!Invert3(G, Gi)) return;
    for (int a = 0; a < 3; ++a) sigma[a] = *f * (Gi[a][0] * r[0] + Gi[a][1] * r[1] + Gi[a][2] * r[2]);
}

void SM4M(const char* type, const char* option, const double* x, const double* y, const double* dm,
          const double* alpha_b, const double* gamma, const int* split, const int* ls, double* sm, const int* m,
          char* status, int type_len, int option_len, int status_len) {
    Set_Status(status, status_len, nullptr);
    const int sp = Clamp_Split(*split);
    const double k = sp == 3 ? 0.5 : 1.0;
    // gamma takes its share from the higher-order part alone: gamma = 0.25 with split 3 gives fb =
    // 0.5 and fh = 0.375. The option's first letter can switch one part off, B the higher-order
    // and H the basic one; other letters keep both.
    double fb = k, fh = k * (1.0 - *gamma);
    const char opt = option_len > 0 ? option[0] : ' ';
    if (opt == 'B') fh = 0.0;
    if (opt == 'H') fb = 0.0;
    const Formulation form = Recognise(type, type_len);
    int tri[4][3];
    const int count = Stiffness_Triangles(sp, tri);
    for (int t = 0; t < count; ++t) {
        double xs[3], ys[3];
        int ls9[9];
        Sub_Triangle(tri[t], x, y, ls, xs, ys, ls9);
        Sub_Triangle_Stiffness(form, xs, ys, dm, *alpha_b, fb, fh, ls9, sm, *m, status, status_len);
        // Stops at the first error. Triangles added before it stay in sm, so after an error the
        // matrix may hold part of the element.
        if (!Status_Blank(status, status_len)) return;
    }
}

void SM4M_Stresses(const char* type, const char* option, const double* v, const double* x, const double* y,
                   const double* dm, const double* alpha_b, const double* /*gamma*/, const int* split, const int* ls,
                   double* sigma, char* status, int type_len, int option_len, int status_len) {
    Set_Status(status, status_len, nullptr);
    // No halving for split 3 here, unlike SM4M: the node weights already average the overlapping
    // triangles.
    const double f = (option_len > 0 && option[0] == 'H') ? 0.0 : 1.0;
    const Formulation form = Recognise(type, type_len);
    if (form == Formulation::illegal) {
        Set_Status(status, status_len, kIllegalType);
        return;
    }
    const double alpha = Stress_Alpha(form, *alpha_b);
    int tri[4][3];
    double w[4][4];
    const int count = Stress_Triangles(Clamp_Split(*split), tri, w);
    // Split 0 writes nine stress values for three nodes; the other splits write twelve for four
    // nodes.
    const int nodes = Clamp_Split(*split) == 0 ? 3 : 4;
    for (int t = 0; t < count; ++t) {
        double xs[3], ys[3], vs[9], s[3];
        int ls9[9];
        Sub_Triangle(tri[t], x, y, ls, xs, ys, ls9);
        // Reads nine entries whatever the formulation, so the rotation places in ls have to be
        // valid even for the CST, which then ignores their values.
        for (int i = 0; i < 9; ++i) vs[i] = v[ls9[i] - 1];
        SM3MB_Stresses(vs, xs, ys, dm, &alpha, &f, s, status, status_len);
        if (!Status_Blank(status, status_len)) return;
        // Adds to sigma without clearing it, so the caller sets it to zero if the bare element
        // stress is wanted.
        for (int nd = 0; nd < nodes; ++nd)
            for (int c = 0; c < 3; ++c) sigma[3 * nd + c] += w[t][nd] * s[c];
    }
}

void SM4M_Forces_From_Stress(const char* type, const char* option, const double* sigma, const double* x,
                             const double* y, const double* alpha_b, const double* /*gamma*/, const int* split,
                             const int* ls, double* p, char* status, int type_len, int option_len, int status_len) {
    Set_Status(status, status_len, nullptr);
    const int sp = Clamp_Split(*split);
    // Both diagonal cuts together cover the area twice, so each triangle carries half the force in
    // split 3.
    const double f = (option_len > 0 && option[0] == 'H') ? 0.0 : (sp == 3 ? 0.5 : 1.0);
    const Formulation form = Recognise(type, type_len);
    if (form == Formulation::illegal) {
        Set_Status(status, status_len, kIllegalType);
        return;
    }
    const double alpha = Stress_Alpha(form, *alpha_b);
    int tri[4][3];
    double w[4][4];
    const int count = Stress_Triangles(sp, tri, w);
    for (int t = 0; t < count; ++t) {
        double xs[3], ys[3];
        int ls9[9];
        Sub_Triangle(tri[t], x, y, ls, xs, ys, ls9);
        // Each sub-triangle gets the same three stress values, a uniform state over the element,
        // so the node weights in w play no part here.
        SM3MB_Forces_From_Stress(sigma, xs, ys, &alpha, &f, ls9, p, status, status_len);
        if (!Status_Blank(status, status_len)) return;
    }
}

void SM4M_Stresses_From_Forces(const char* type, const char* option, const double* p, const double* x, const double* y,
                               const double* alpha_b, const double* /*gamma*/, const int* split, const int* ls,
                               double* sigma, char* status, int type_len, int option_len, int status_len) {
    Set_Status(status, status_len, nullptr);
    const int sp = Clamp_Split(*split);
    const double f = (option_len > 0 && option[0] == 'H') ? 0.0 : (sp == 3 ? 0.5 : 1.0);
    const Formulation form = Recognise(type, type_len);
    if (form == Formulation::illegal) {
        Set_Status(status, status_len, kIllegalType);
        return;
    }
    const double alpha = Stress_Alpha(form, *alpha_b);
    int tri[4][3];
    double w[4][4];
    const int count = Stress_Triangles(sp, tri, w);
    const int nodes = sp == 0 ? 3 : 4;
    for (int t = 0; t < count; ++t) {
        double xs[3], ys[3], ps[9], s[3];
        int ls9[9];
        Sub_Triangle(tri[t], x, y, ls, xs, ys, ls9);
        for (int i = 0; i < 9; ++i) ps[i] = p[ls9[i] - 1];
        // The factor f multiplies the fitted stress, so split 3 halves each triangle's stress
        // before the weights are applied, and option H gives zero.
        SM3MB_Stresses_From_Forces(ps, xs, ys, &alpha, &f, s, status, status_len);
        if (!Status_Blank(status, status_len)) return;
        for (int nd = 0; nd < nodes; ++nd)
            for (int c = 0; c < 3; ++c) sigma[3 * nd + c] += w[t][nd] * s[c];
    }
}

void SM4M_Stresses_From_Stiffness(const char* type, const char* option, const double* v, const double* x,
                                  const double* y, const double* dm, const double* alpha_b, const double* gamma,
                                  const int* split, const int* ls, double* sigma, char* status, int type_len,
                                  int option_len, int status_len) {
    Set_Status(status, status_len, nullptr);
    const char opt = option_len > 0 ? option[0] : ' ';
    // The parts keep their full size in split 3 as well, because each triangle is treated on its
    // own and the weights do the averaging.
    const double fb = opt == 'H' ? 0.0 : 1.0;
    const double fh = opt == 'B' ? 0.0 : 1.0 - *gamma;
    const Formulation form = Recognise(type, type_len);
    if (form == Formulation::illegal) {
        Set_Status(status, status_len, kIllegalType);
        return;
    }
    const double alpha = Stress_Alpha(form, *alpha_b);
    const double one = 1.0;
    // Location list that maps local freedoms onto themselves, so the sub-triangle's stiffness
    // lands in its own 9 x 9 array instead of the global matrix.
    static const int local[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    int tri[4][3];
    double w[4][4];
    const int sp = Clamp_Split(*split);
    const int count = Stress_Triangles(sp, tri, w);
    const int nodes = sp == 0 ? 3 : 4;
    for (int t = 0; t < count; ++t) {
        double xs[3], ys[3], vs[9], F[9] = {}, s[3];
        int ls9[9];
        Sub_Triangle(tri[t], x, y, ls, xs, ys, ls9);
        for (int i = 0; i < 9; ++i) vs[i] = v[ls9[i] - 1];
        // Has to start at zero for every triangle, since the stiffness routines add to what is
        // there.
        double K[81] = {};
        Sub_Triangle_Stiffness(form, xs, ys, dm, *alpha_b, fb, fh, local, K, 9, status, status_len);
        if (!Status_Blank(status, status_len)) return;
        // F = K v, with K stored by columns. The stress is then fitted to these nodal forces with
        // a unit factor, since thickness and option are already inside K.
        for (int i = 0; i < 9; ++i)
            for (int j = 0; j < 9; ++j) F[i] += K[j * 9 + i] * vs[j];
        SM3MB_Stresses_From_Forces(F, xs, ys, &alpha, &one, s, status, status_len);
        if (!Status_Blank(status, status_len)) return;
        for (int nd = 0; nd < nodes; ++nd)
            for (int c = 0; c < 3; ++c) sigma[3 * nd + c] += w[t][nd] * s[c];
    }
}

// Turns a load varying linearly along a two-node line into nodal forces and moments, added to p. q
// and ls hold x, y and moment for node 1, then for node 2, an order that differs from the local
// one of the triangles.
void SM3LL(const char* type, const char* /*option*/, const double* q, const double* x, const double* y,
           const double* /*alpha_b*/, const double* /*gamma*/, const int* ls, double* p, char* status, int type_len,
           int /*option_len*/, int status_len) {
    Set_Status(status, status_len, nullptr);
    const double dx = x[1] - x[0], dy = y[1] - y[0];
    if (dx * dx + dy * dy <= 0.0) {
        Set_Status(status, status_len, "SM3LL:Zero line");
        return;
    }
    const double L = std::sqrt(dx * dx + dy * dy);
    const double cx = dx / L, cy = dy / L;
    // The load is split along the line and across it, the normal being the line's direction turned
    // 90 degrees counter-clockwise.
    const double qt1 = cx * q[0] + cy * q[1], qt2 = cx * q[3] + cy * q[4];
    const double qn1 = cx * q[1] - cy * q[0], qn2 = cx * q[4] - cy * q[3];
    // The one-third weights are 1 - 2/3 in double precision.
    const double two_thirds = 2.0 / 3.0;
    const double third = 1.0 - two_thirds;
    const bool cst = Prefix(type, type_len, "CST");
    // Types other than CST are not rejected; they take these tangential weights and the end
    // moments from d. Either pair of weights sums to 1, so a uniform load keeps its total.
    const double w1 = cst ? two_thirds : 0.75, w2 = cst ? third : 0.25, d = cst ? 0.0 : 0.25;
    const double Ft1 = w1 * qt1 + w2 * qt2, Ft2 = w2 * qt1 + w1 * qt2;
    const double Fn1 = two_thirds * qn1 + third * qn2, Fn2 = third * qn1 + two_thirds * qn2;
    // The normal load adds opposite moments at the two ends. For a line of length 2 along x under
    // a uniform y load of 3, Fn1 = Fn2 = 3 and h = 1, so each node gets a force of 3, together 6,
    // and moments of 1.5 and -1.5.
    const double M1 = two_thirds * q[2] + third * q[5] + d * L * Fn1;
    const double M2 = third * q[2] + two_thirds * q[5] - d * L * Fn2;
    const double h = L / 2.0;
    // Turns the tangential and normal parts back into x and y.
    p[ls[0] - 1] += h * (cx * Ft1 - cy * Fn1);
    p[ls[1] - 1] += h * (cy * Ft1 + cx * Fn1);
    p[ls[2] - 1] += h * M1;
    p[ls[3] - 1] += h * (cx * Ft2 - cy * Fn2);
    p[ls[4] - 1] += h * (cy * Ft2 + cx * Fn2);
    p[ls[5] - 1] += h * M2;
}
