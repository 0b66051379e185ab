/*
 * Turns a 3 x 3 constitutive matrix and a geometric frame into stiffness terms, and turns, inverts
 * and length-scales small symmetric matrices. The frame's inverse Jacobian gives four unit
 * strains, the matrix turns these into stresses, and products of the two, weighted with the
 * determinant, give the 16 kernel values. Quadrilaterals take the same path once per integration
 * point, through a temporary triangle frame. Membrane and plate lines share one block builder. No
 * state is kept between calls; zero lengths and singular matrices give zeros or a reduced inverse.
 */
#include "fenetz/elements/fe_material.h"

#include <cmath>
#include <cstddef>
#include <initializer_list>

namespace {

// Full 3 x 3 of a packed symmetric matrix.
void Unpack3(const double p[6], double m[3][3]) {
    m[0][0] = p[0];
    m[0][1] = m[1][0] = p[1];
    m[1][1] = p[2];
    m[0][2] = m[2][0] = p[3];
    m[1][2] = m[2][1] = p[4];
    m[2][2] = p[5];
}

// Reads only the upper triangle, so m must already be symmetric.
void Pack3(const double m[3][3], double p[6]) {
    p[0] = m[0][0];
    p[1] = m[0][1];
    p[2] = m[1][1];
    p[3] = m[0][2];
    p[4] = m[1][2];
    p[5] = m[2][2];
}

// The four unit reference-gradient strains (eps_xx, eps_yy, gamma_xy).
void Reference_Strains(const TRI3_FRAME* f, double eps[4][3]) {
    // The rows of the inverse are the gradients of xi and eta: a unit du_x/dxi gives eps_xx = xi_x
    // and gamma_xy = xi_y. Edges (2, 0) and (0, 4) have the inverse 0.5, 0, 0, 0.25, hence the
    // strains (0.5, 0, 0), (0, 0, 0.25), (0, 0, 0.5), (0, 0.25, 0).
    const double xi_x = f->I11, xi_y = f->I12, eta_x = f->I21, eta_y = f->I22;
    const double e[4][3] = {{xi_x, 0.0, xi_y}, {eta_x, 0.0, eta_y}, {0.0, xi_y, xi_x}, {0.0, eta_y, eta_x}};
    for (int k = 0; k < 4; ++k)
        for (int c = 0; c < 3; ++c) eps[k][c] = e[k][c];
}

// Either output may be null; the stresses go to a local array first because the kernel needs them
// even when the caller does not.
void Stresses_And_Kernel(const TRI3_FRAME* frame, const double D[6], double* stresses, double* kernel) {
    double m[3][3];
    Unpack3(D, m);
    double eps[4][3];
    Reference_Strains(frame, eps);
    double sig[4][3];
    for (int k = 0; k < 4; ++k)
        for (int r = 0; r < 3; ++r) sig[k][r] = m[r][0] * eps[k][0] + m[r][1] * eps[k][1] + m[r][2] * eps[k][2];
    if (stresses != nullptr)
        for (int k = 0; k < 4; ++k)
            for (int r = 0; r < 3; ++r) stresses[3 * k + r] = sig[k][r];
    if (kernel == nullptr) return;
    const double J = frame->det;
    // Strain of k times stress of l, so K(k,l) = K(l,k) up to round-off. With edges (2, 0), (0,
    // 4), det = 8 and D11 = 10, K(0,0) = 8 * 0.5 * 5 = 20. A clockwise frame has a negative det,
    // which flips the sign of the kernel.
    auto K = [&](int k, int l) { return J * (eps[k][0] * sig[l][0] + eps[k][1] * sig[l][1] + eps[k][2] * sig[l][2]); };
    // Blocks (ux,ux), (ux,uy), (uy,ux), (uy,uy), each over (xi, eta); k = 0,1 are u_x's, 2,3 u_y's gradients.
    static const int order[16][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3},
                                     {2, 0}, {2, 1}, {3, 0}, {3, 1}, {2, 2}, {2, 3}, {3, 2}, {3, 3}};
    for (int i = 0; i < 16; ++i) kernel[i] = K(order[i][0], order[i][1]);
}

// Inverse of a packed 2 x 2 with the fall-backs of a one-dimensional stiffness.
void Invert2(const double S[3], double out[3]) {
    // A zero determinant falls back to the first nonzero diagonal term, so a stiffness in one
    // direction keeps its reciprocal: (4, 0, 0) gives (0.25, 0, 0). S is read before it is
    // overwritten, so out may be S.
    const double det = S[0] * S[2] - S[1] * S[1];
    if (det != 0.0) {
        const double a = S[2] / det, b = -S[1] / det, c = S[0] / det;
        out[0] = a;
        out[1] = b;
        out[2] = c;
    } else if (S[0] != 0.0) {
        out[0] = 1.0 / S[0];
        out[1] = 0.0;
        out[2] = 0.0;
    } else if (S[2] != 0.0) {
        out[0] = 0.0;
        out[1] = 0.0;
        out[2] = 1.0 / S[2];
    } else {
        out[0] = out[1] = out[2] = 0.0;
    }
}

// A line of zero length gets 0 here, which makes the length-scaled terms vanish.
double Inverse_Length(const LINE_FRAME* f) { return f->L != 0.0 ? 1.0 / f->L : 0.0; }

void Beam_Block(double out[FE_BEAM_BLOCK_DOUBLES], const LINE_FRAME* frame, const double S[3]) {
    // S is copied first, so it may overlap out. S = (4, 0, 2) with L = 2 gives 4, 0, 2, the
    // inverse 0.25, 0, 0.5, then 2, 0, 0, 1 twice.
    const double s0 = S[0], s1 = S[1], s2 = S[2];
    out[0] = s0;
    out[1] = s1;
    out[2] = s2;
    Invert2(out, out + 3);
    const double r = Inverse_Length(frame);
    const double full[4] = {r * s0, r * s1, r * s1, r * s2};
    for (int i = 0; i < 4; ++i) {
        out[6 + i] = full[i];
        out[10 + i] = full[i];
    }
}

void Scale_Full(const LINE_FRAME* frame, const double S[3], double* out, double* out2) {
    const double r = Inverse_Length(frame);
    const double full[4] = {r * S[0], r * S[1], r * S[1], r * S[2]};
    for (double* o : {out, out2})
        if (o != nullptr)
            for (int i = 0; i < 4; ++i) o[i] = full[i];
}

}  // namespace

void Invert_Sym3_Packed(const double D[6], double out[6]) {
    // Expands along the first row. The diagonal matrix (2, 0, 4, 0, 0, 5) has det = 40 and the
    // inverse (0.5, 0, 0.25, 0, 0, 0.2). All input is read before out is written, so D and out may
    // be the same array.
    const double D11 = D[0], D12 = D[1], D22 = D[2], D13 = D[3], D23 = D[4], D33 = D[5];
    const double C11 = D22 * D33 - D23 * D23;
    const double C12 = D13 * D23 - D12 * D33;
    const double C13 = D12 * D23 - D13 * D22;
    const double det = C11 * D11 + C12 * D12 + C13 * D13;
    if (det != 0.0) {
        const double r[6] = {C11 / det,
                             C12 / det,
                             (D11 * D33 - D13 * D13) / det,
                             C13 / det,
                             (D12 * D13 - D23 * D11) / det,
                             (D11 * D22 - D12 * D12) / det};
        for (int i = 0; i < 6; ++i) out[i] = r[i];
    } else {
        for (int i = 0; i < 6; ++i) out[i] = 0.0;
    }
}

void Set_Tri3_Material_Terms(FE_TRI3_MATERIAL_TERMS* out, const TRI3_FRAME* frame, const double D[6]) {
    for (int i = 0; i < 6; ++i) out->D[i] = D[i];
    Invert_Sym3_Packed(out->D, out->D_inverse);
    Stresses_And_Kernel(frame, out->D, out->stresses, out->kernel);
}

void Set_Tri3_Strain_Operator(const TRI3_FRAME* frame, double out[12]) {
    double eps[4][3];
    Reference_Strains(frame, eps);
    for (int k = 0; k < 4; ++k)
        for (int c = 0; c < 3; ++c) out[3 * k + c] = eps[k][c];
}

void Calc_Tri3_Stiffness_Kernel(const TRI3_FRAME* frame, const double D[6], double* stresses, double* kernel) {
    double work[12];
    if (kernel == nullptr) {
        if (stresses != nullptr) Stresses_And_Kernel(frame, D, stresses, nullptr);
        return;
    }
    Stresses_And_Kernel(frame, D, stresses != nullptr ? stresses : work, kernel);
}

int Set_Point_Material_Terms(FE_POINT_MATERIAL_TERMS* out, const QUAD4_FRAME* geometry, int n, const double* N,
                             int N_step, const double* dN, int dN_step, const double* D, int D_step) {
    // A count out of range returns before anything is written; n = 0 also returns 0 but does set
    // up an empty record.
    if (n < 0 || n > FE_MAX_MATERIAL_POINTS) return 0;
    // The pointers aim into the record's own arrays, so a plain copy of the struct would still
    // refer to the arrays of the original.
    out->D = out->D_values;
    out->D_inverse = out->inverse_values;
    out->stresses = out->stress_values;
    out->kernel = out->kernel_values;
    out->D_step = 6;
    out->inverse_step = 6;
    out->stress_step = 12;
    out->kernel_step = 16;
    out->points = n;
    for (int p = 0; p < n; ++p) {
        TRI3_FRAME frame;
        // Within a point, shape values are adjacent and derivatives come in pairs; N_step and
        // dN_step lead to the next point. Widening before the product keeps the offset from
        // overflowing int.
        Init_Quad4_Point_Frame(&frame, geometry, N + static_cast<std::ptrdiff_t>(p) * N_step, 1,
                               dN + static_cast<std::ptrdiff_t>(p) * dN_step, 2);
        const double* Dp = D + static_cast<std::ptrdiff_t>(p) * D_step;
        for (int i = 0; i < 6; ++i) out->D[6 * p + i] = Dp[i];
        Invert_Sym3_Packed(out->D + 6 * p, out->D_inverse + 6 * p);
        Stresses_And_Kernel(&frame, out->D + 6 * p, out->stresses + 12 * p, out->kernel + 16 * p);
    }
    return n;
}

void Calc_Point_Stiffness_Kernels(const QUAD4_FRAME* geometry, int n, const double* N, int N_step, const double* dN,
                                  int dN_step, const double* D, int D_step, double* stresses, int stress_step,
                                  double* kernels, int kernel_step) {
    // n has no upper limit here, since the results go to caller arrays spaced by the given steps.
    for (int p = 0; p < n; ++p) {
        TRI3_FRAME frame;
        Init_Quad4_Point_Frame(&frame, geometry, N + static_cast<std::ptrdiff_t>(p) * N_step, 1,
                               dN + static_cast<std::ptrdiff_t>(p) * dN_step, 2);
        Calc_Tri3_Stiffness_Kernel(
            &frame, D + static_cast<std::ptrdiff_t>(p) * D_step,
            stresses != nullptr ? stresses + static_cast<std::ptrdiff_t>(p) * stress_step : nullptr,
            kernels != nullptr ? kernels + static_cast<std::ptrdiff_t>(p) * kernel_step : nullptr);
    }
}

void Rotate_Sym3_Packed(double D[6], double phi, double f) {
    if (phi != 0.0) {
        const double co = std::cos(phi), si = std::sin(phi);
        // The factors 2 in the last row belong to the engineering shear strain. At phi = pi/2 the
        // normal strains swap and the shear changes sign: D = (10, 1, 2, 0, 0, 3) becomes (2, 1,
        // 10, 0, 0, 3) up to round-off.
        const double T[3][3] = {{co * co, si * si, co * si},
                                {si * si, co * co, -co * si},
                                {-2.0 * co * si, 2.0 * co * si, co * co - si * si}};
        double m[3][3], DT[3][3], R[3][3];
        Unpack3(D, m);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                double s = 0.0;
                for (int k = 0; k < 3; ++k) s += m[i][k] * T[k][j];
                DT[i][j] = s;
            }
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                double s = 0.0;
                for (int k = 0; k < 3; ++k) s += T[k][i] * DT[k][j];
                R[i][j] = s;
            }
        // Symmetrise against round-off before packing.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < i; ++j) R[i][j] = R[j][i] = 0.5 * (R[i][j] + R[j][i]);
        Pack3(R, D);
    }
    // Applied even without a turn, so phi = 0 makes this a plain scaling.
    if (f != 1.0)
        for (int i = 0; i < 6; ++i) D[i] *= f;
}

void Rotate_Sym2_Packed(double S[3], double phi, double f) {
    if (phi != 0.0) {
        const double co = std::cos(phi), si = std::sin(phi);
        // Saved because S[0] is overwritten before the other two terms are formed. A quarter turn
        // takes (4, 1, 2) to (2, -1, 4).
        const double a = S[0], b = S[1], c = S[2];
        // R S R^T with R = [co, -si; si, co].
        S[0] = co * co * a - 2.0 * co * si * b + si * si * c;
        S[1] = co * si * a + (co * co - si * si) * b - co * si * c;
        S[2] = si * si * a + 2.0 * co * si * b + co * co * c;
    }
    if (f != 1.0)
        for (int i = 0; i < 3; ++i) S[i] *= f;
}

void Invert_Sym2_Packed(const double S[3], double out[3]) { Invert2(S, out); }

void Invert_Sym2_Packed_Plate(const double S[3], double out[3]) { Invert2(S, out); }

void Set_Membrane_Beam_Block(double out[FE_BEAM_BLOCK_DOUBLES], const LINE_FRAME* frame, const double S[3]) {
    Beam_Block(out, frame, S);
}

void Set_Plate_Beam_Block(double out[FE_BEAM_BLOCK_DOUBLES], const LINE_FRAME* frame, const double S[3]) {
    Beam_Block(out, frame, S);
}

void Set_Membrane_Beam_Scalar(double out[4], const LINE_FRAME* frame, double k) {
    out[0] = k;
    out[1] = k != 0.0 ? 1.0 / k : 0.0;
    const double r = Inverse_Length(frame);
    out[2] = k * r;
    // With k = 6 and L = 2 the last two entries are both 3; L * r is 1 up to round-off, or 0 for a
    // line without length.
    out[3] = (k * r) * (frame->L * r);
}

void Scale_By_Inverse_Length(const LINE_FRAME* frame, const double S[3], double* out, double* out2) {
    Scale_Full(frame, S, out, out2);
}

void Scale_By_Inverse_Length_Plate(const LINE_FRAME* frame, const double S[3], double* out, double* out2) {
    Scale_Full(frame, S, out, out2);
}

void Scale_Value_By_Inverse_Length(const LINE_FRAME* frame, double value, double* out, double* out2) {
    const double r = Inverse_Length(frame);
    if (out != nullptr) *out = value * r;
    if (out2 != nullptr) *out2 = (value * r) * (frame->L * r);
}

void Inverse_Line_Length(const LINE_FRAME* frame, double* out) { *out = Inverse_Length(frame); }

// A zero is handed back unchanged, which avoids the infinity of 1 / 0.
void Invert_Nonzero(const double* x, double* out) { *out = *x != 0.0 ? 1.0 / *x : *x; }

void Copy_Two_Values(const double* record, double out[2]) {
    // record must hold at least six values.
    out[0] = record[4];
    out[1] = record[5];
}
