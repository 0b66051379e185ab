// Classification of the wall lines of the section tables by c/t.
#include "vemoextr/dwqb_classify.h"
#include "base/precondition.h"

#include <algorithm>
#include <cmath>

#include "vemoextr/dwqb_stress.h"

namespace {

enum class Rule { DIN18800, EN1993, EN1999 };

// Inputs of one row or plate, already resolved for the operation.
struct RowInput {
    Rule rule = Rule::EN1993;
    int flags = 0;
    double f = 0.0;    // strength that epsilon is taken from
    double E = 0.0;    // 0 = not used (EN 1999 operations only)
    double f_d = 0.0;  // design strength; not above 0 = not given
    double factor = 1.0;
    bool unit_epsilon_without_f = false;  // the EN 1993 operations: f <= 0 gives epsilon 1
    bool apply_E = false;                 // the EN 1999 operations scale epsilon by E
    int kind = CT_KIND_NONE;
    double sigma_start = 0.0, sigma_end = 0.0;  // N/mm², compression negative
};

struct RowLimits {
    bool compressed = false;
    double epsilon = 1.0, epsilon_sigma = 1.0, alpha = 0.0, psi = -1000.0, k_sigma = 1.0;
    double L[3] = {0.0, 0.0, 0.0};
};

bool Known_Kind(int kind) {
    return kind == CT_KIND_OUTSTAND_FREE_START || kind == CT_KIND_OUTSTAND_FREE_END || kind == CT_KIND_INTERNAL ||
           kind == CT_KIND_TUBE;
}

// Limits of c/t of one plate (kind known, not -2).
RowLimits Eval_Row(const RowInput& in) {
    RowLimits r;
    int flags = in.flags;
    const double s_a = -in.sigma_start, s_b = -in.sigma_end;  // compression positive
    const double s_1 = std::max(s_a, s_b);
    const double s_2 = s_a >= s_b ? s_b : s_a;
    // Decisive position: 0 largest compression at the free edge, 1 at the supported edge.
    int F = in.kind;
    if (in.kind == CT_KIND_OUTSTAND_FREE_START) {
        F = s_a >= s_b ? 0 : 1;
    } else if (in.kind == CT_KIND_OUTSTAND_FREE_END) {
        F = s_b > s_a ? 0 : 1;
    }
    if (s_1 <= 1e-5 * in.f) {
        return r;  // no compression: no limits
    }
    r.compressed = true;

    const double c = (flags & CT_FLAG_FACTOR) != 0 ? in.factor : 1.0;
    double eps;
    if (in.f > 0.0) {
        const double ref = in.rule == Rule::DIN18800 ? 240.0 : in.rule == Rule::EN1993 ? 235.0 : 250.0;
        eps = c * std::sqrt(ref / in.f);
    } else {
        eps = in.unit_epsilon_without_f ? 1.0 : c;
    }
    if (in.apply_E && in.E > 0.0) {
        eps *= std::sqrt(in.E / (in.rule == Rule::EN1999 ? 70000.0 : 210000.0));
    }
    double eps_sigma = eps;
    if (in.rule != Rule::EN1999 && in.f_d > 0.0 && s_1 < in.f_d &&
        (in.rule == Rule::DIN18800 || (flags & CT_FLAG_RAISE_EPSILON) != 0)) {
        eps_sigma = eps * std::sqrt(in.f_d / s_1);
    }
    if (in.unit_epsilon_without_f && !(in.f > 0.0)) {
        eps = eps_sigma = 1.0;
    }

    double psi = s_2 / s_1;
    double alpha;
    if (psi < -1.0) {
        psi = -1.0;
        alpha = (flags & CT_FLAG_FULL_COMPRESSION) != 0 ? 1.0 : 0.5;
    } else {
        alpha = ((flags & CT_FLAG_FULL_COMPRESSION) != 0 || psi >= 0.0) ? 1.0 : 1.0 / (1.0 - psi);
        flags &= ~CT_FLAG_FULL_COMPRESSION;
    }
    r.epsilon = eps;
    r.epsilon_sigma = eps_sigma;
    r.alpha = alpha;
    r.psi = psi;
    r.k_sigma = 0.0;

    if (in.rule == Rule::EN1999) {
        // EN 1999-1-1, 6.1.4.3 and Table 6.2: beta = eta c/t against beta_k (values beta/epsilon).
        double beta[3];
        Get_EN1999_Beta_Limits(F == 2 || F == -1 ? 1 : 0, (flags & CT_FLAG_ALU_CLASS_B) != 0,
                               (flags & CT_FLAG_ALU_WELDED) != 0, beta);
        if (F == -1) {
            // Tubes: beta = 3 sqrt(D/t).
            for (int k = 0; k < 3; ++k) {
                const double v = beta[k] * eps / 3.0;
                r.L[k] = v * v;
            }
        } else {
            const double eta = F == 0 ? 1.0 : 0.7 + 0.3 * psi;
            for (int k = 0; k < 3; ++k) r.L[k] = beta[k] * eps / eta;
        }
        return r;
    }

    const bool en = in.rule == Rule::EN1993;
    switch (F) {
        case 0: {
            const double k = 0.57 - 0.21 * psi + 0.07 * psi * psi;
            r.k_sigma = k;
            if (en) {
                r.L[0] = 9.0 * eps / alpha;
                r.L[1] = 10.0 * eps / alpha;
                r.L[2] = 21.0 * eps_sigma * std::sqrt(k);
            } else {
                r.L[0] = 9.0 * eps;
                r.L[1] = 11.0 * eps;
                r.L[2] = 19.6876 * eps_sigma * std::sqrt(k);
            }
            break;
        }
        case 1: {
            const double k = psi >= 0.0 ? 0.578 / (psi + 0.34) : 1.7 - 5.0 * psi + 17.1 * psi * psi;
            r.k_sigma = k;
            if (en) {
                const double d = alpha * std::sqrt(alpha);
                r.L[0] = 9.0 * eps / d;
                r.L[1] = 10.0 * eps / d;
                r.L[2] = 21.0 * eps_sigma * std::sqrt(k);
            } else {
                r.L[0] = 9.0 * eps;
                r.L[1] = 11.0 * eps;
                r.L[2] = 19.6876 * eps_sigma * std::sqrt(k);
            }
            break;
        }
        case 2: {
            if (en) {
                if (alpha > 0.5) {
                    r.L[0] = 396.0 * eps / (13.0 * alpha - 1.0);
                    r.L[1] = 456.0 * eps / (13.0 * alpha - 1.0);
                } else {
                    r.L[0] = 36.0 * eps / alpha;
                    r.L[1] = 41.5 * eps / alpha;
                }
                r.L[2] = 42.0 * eps_sigma / (0.67 + 0.33 * psi);
            } else {
                double a = alpha;
                if (a < 0.5 && (flags & CT_FLAG_FULL_COMPRESSION) == 0) a = 0.5;
                r.L[0] = 32.0 * eps / a;
                r.L[1] = 37.0 * eps / a;
                double k;
                double L3;
                if (psi > 0.0) {
                    k = 8.2 / (psi + 1.05);
                    L3 = 27.1367 * eps_sigma * std::sqrt(k) * (1.0 - 0.278 * psi - 0.025 * psi * psi);
                } else {
                    k = 7.81 - 6.29 * psi + 9.78 * psi * psi;
                    L3 = 27.1367 * eps_sigma * std::sqrt(k);
                }
                r.k_sigma = k;
                r.L[2] = L3;
            }
            break;
        }
        case -1: {
            r.L[0] = 50.0 * eps * eps;
            r.L[1] = 70.0 * eps * eps;
            r.L[2] = (en ? 90.0 : 90.0 - 10.0 * (psi + 1.0)) * eps_sigma * eps_sigma;
            break;
        }
        default: break;
    }
    return r;
}

// Shared loop over the rows of the tables.
int Classify_Rows(const RowInput& base, const QUERSCHNITT_TABLES* tables, double* result, bool en1999) {
    const QUERSCHNITT_TABLES* t = tables != nullptr ? tables : Get_Querschnitt_Tables();
    const int rows = std::clamp(t->row_count, 0, QUERSCHNITT_MAX_LINES);
    for (int i = 0; i < rows; ++i) {
        RowInput in = base;
        in.kind = Get_Querschnitt_Line_Stresses(i, nullptr, &in.sigma_start, &in.sigma_end);
        if (!Known_Kind(in.kind)) continue;
        const RowLimits lim = Eval_Row(in);
        if (!lim.compressed) continue;
        const double r = std::max(t->row_ct[i], 0.0);
        const bool outstand = in.kind == CT_KIND_OUTSTAND_FREE_START || in.kind == CT_KIND_OUTSTAND_FREE_END;
        double* group = result + (outstand ? CT_OUT_U1 : CT_IN_U1);
        for (int k = 0; k < 3; ++k) {
            if (!(lim.L[k] > 0.0)) continue;
            const double u = r / lim.L[k];
            if (u > group[k]) group[k] = u;
            if (u > result[CT_ALL_U1 + k]) {
                result[CT_ALL_U1 + k] = u;
                if (en1999) result[CT_EPS_1 + k] = k == 2 ? lim.epsilon_sigma : lim.epsilon;
            }
        }
        if (en1999 && lim.epsilon_sigma > 0.0 && (base.flags & CT_FLAG_RAISE_EPSILON) != 0) {
            const double g3 = group[2];
            if (lim.epsilon * g3 / lim.epsilon_sigma > 1.0 && g3 * g3 > result[CT_U3_SQUARED]) {
                result[CT_U3_SQUARED] = g3 * g3;
            }
        }
    }
    return 1;
}

}  // namespace

void Get_EN1999_Beta_Limits(int internal, int class_b, int welded, double out[3]) {
    // EN 1999-1-1 Table 6.2, slenderness limits beta_1/epsilon, beta_2/epsilon, beta_3/epsilon.
    static const double kTable[2][2][2][3] = {
        // outstand parts
        {{{3.0, 4.5, 6.0}, {2.5, 4.0, 5.0}},   // class A: without welds, welded
         {{3.5, 4.5, 5.0}, {3.0, 3.5, 4.0}}},  // class B: without welds, welded
        // internal parts
        {{{11.0, 16.0, 22.0}, {9.0, 13.0, 18.0}}, {{13.0, 16.5, 18.0}, {10.0, 13.5, 15.0}}},
    };
    if (!KB_PRECONDITION_HELD(out != nullptr)) return;
    const double* v = kTable[internal ? 1 : 0][class_b ? 1 : 0][welded ? 1 : 0];
    for (int k = 0; k < 3; ++k) out[k] = v[k];
}

int Classify_Querschnitt_EN1993(const CT_CLASS_REQUEST* request, double result[CT_RESULT_COUNT]) {
    if (result != nullptr) std::fill(result, result + CT_RESULT_COUNT, 0.0);
    if (request == nullptr || result == nullptr) return 0;
    RowInput in;
    in.rule = (request->material & 0xFFFF) == CT_MATERIAL_EN1993 ? Rule::EN1993 : Rule::DIN18800;
    in.flags = request->flags;
    in.f = request->f_y;
    in.f_d = request->divisor > 0.0 ? request->f_y / request->divisor : request->f_y;
    in.factor = request->factor;
    in.unit_epsilon_without_f = true;
    return Classify_Rows(in, request->tables, result, false);
}

int Classify_Querschnitt_EN1999(const CT_CLASS_REQUEST_EN1999* request, double result[CT_RESULT_EN1999_COUNT]) {
    if (result != nullptr) std::fill(result, result + CT_RESULT_EN1999_COUNT, 0.0);
    if (request == nullptr || result == nullptr) return 0;
    RowInput in;
    const int code = request->material & 0xFFFF;
    in.rule = code == CT_MATERIAL_EN1999 ? Rule::EN1999 : code == CT_MATERIAL_EN1993 ? Rule::EN1993 : Rule::DIN18800;
    in.flags = request->flags;
    in.f = request->f;
    in.E = request->E;
    in.f_d = request->f_d;
    in.factor = request->factor;
    in.apply_E = true;
    return Classify_Rows(in, request->tables, result, true);
}

int Classify_Plate_EN1993(const PLATE_CLASS_REQUEST* request, PLATE_CLASS_RESULT* result) {
    if (result != nullptr) *result = PLATE_CLASS_RESULT{};
    if (request == nullptr) return 0;
    if (!Known_Kind(request->kind)) return 1;
    RowInput in;
    in.rule = (request->material & 0xFFFF) == CT_MATERIAL_EN1993 ? Rule::EN1993 : Rule::DIN18800;
    in.flags = request->flags;
    in.f = request->f_y;
    in.f_d = request->divisor > 0.0 ? request->f_y / request->divisor : request->f_y;
    in.factor = request->factor;
    in.unit_epsilon_without_f = true;
    in.kind = request->kind;
    in.sigma_start = request->sigma_start;
    in.sigma_end = request->sigma_end;
    const RowLimits lim = Eval_Row(in);
    if (result != nullptr) {
        result->epsilon = lim.epsilon;
        result->alpha = lim.alpha;
        result->psi = lim.psi;
        result->k_sigma = lim.k_sigma;
        for (int k = 0; k < 3; ++k) result->limit[k] = lim.L[k];
    }
    return 1;
}

int Classify_Plate_EN1999(const PLATE_CLASS_REQUEST_EN1999* request, PLATE_CLASS_RESULT_EN1999* result) {
    if (result != nullptr) *result = PLATE_CLASS_RESULT_EN1999{};
    if (request == nullptr) return 0;
    if (!Known_Kind(request->kind)) return 1;
    RowInput in;
    const int code = request->material & 0xFFFF;
    in.rule = code == CT_MATERIAL_EN1999 ? Rule::EN1999 : code == CT_MATERIAL_EN1993 ? Rule::EN1993 : Rule::DIN18800;
    in.flags = request->flags;
    in.f = request->f;
    in.E = request->E;
    in.f_d = request->f_d;
    in.factor = request->factor;
    in.apply_E = true;
    in.kind = request->kind;
    in.sigma_start = request->sigma_start;
    in.sigma_end = request->sigma_end;
    const RowLimits lim = Eval_Row(in);
    if (result != nullptr) {
        result->epsilon = lim.epsilon;
        result->epsilon_sigma = lim.epsilon_sigma;
        result->alpha = lim.alpha;
        result->psi = lim.psi;
        result->k_sigma = lim.k_sigma;
        for (int k = 0; k < 3; ++k) result->limit[k] = lim.L[k];
    }
    return 1;
}
