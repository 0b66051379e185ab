// Stress-strain lines: built-in lines, steel law and the preparation of the law pieces.
#include "vemoextr/stress_strain.h"

#include <array>
#include <cmath>
#include <cstring>

#include "base/mem.h"

namespace {

// Turns the parameters of a material line into a list of pieces ordered by rising strain, each
// with a stress formula, an upper end and the jump and slope change recorded there. A line comes
// from the static table, from New_Stress_Strain_Line or from a copy; heap lines own their name and
// share their base by retain and release. Changing parameters leaves the pieces as they were, so
// Prepare_Stress_Strain_Line has to run afterwards. It builds a rigid-plastic, elliptic or general
// law, and the last two finish in Merge_Pieces. F serves as the unbounded strain.
constexpr double F = SSL_FLOAT_MAX;

// Strains are in per mille. The negative epsu of the concrete rows matches their one-sided law;
// the steel rows have a positive epsu that applies to both signs of strain.
struct BuiltinRow {
    const char* name;
    int number;
    int typ;
    double betaD, betaZ, epsD, epsZ, epsu, exponent, steigung;
};

// Concrete rows: design strengths in kN/m²; the EN 1992-1-1 rows (C55/67 and above) carry
// eps_c2, eps_cu2 and n of its Table 3.1.
constexpr std::array<BuiltinRow, SSL_BUILTIN_COUNT> kBuiltinRows = {{
    {"B15", -15, 1, 10500, 10500, -2, 0, -3.5, 2, 0},
    {"B25", -25, 1, 17500, 17500, -2, 0, -3.5, 2, 0},
    {"B35", -35, 1, 23000, 23000, -2, 0, -3.5, 2, 0},
    {"B45", -45, 1, 27000, 27000, -2, 0, -3.5, 2, 0},
    {"B55", -55, 1, 30000, 30000, -2, 0, -3.5, 2, 0},
    {"BSt 220/340", -220, 2, 220000, 220000, -1.048, 1.048, 5, 1, 0},
    {"BSt 420 S", -420, 2, 420000, 420000, -2, 2, 5, 1, 0},
    {"BSt 500 S", -500, 2, 500000, 500000, -2.381, 2.381, 5, 1, 0},
    {"C12/15", -1215, 1, 10500, 10500, -2, 0, -3.5, 2, 0},
    {"C16/20", -1620, 1, 10500, 10500, -2, 0, -3.5, 2, 0},
    {"C20/25", -2025, 1, 17500, 17500, -2, 0, -3.5, 2, 0},
    {"C25/30", -2530, 1, 17500, 17500, -2, 0, -3.5, 2, 0},
    {"C30/37", -3037, 1, 17500, 17500, -2, 0, -3.5, 2, 0},
    {"C35/45", -3545, 1, 23000, 23000, -2, 0, -3.5, 2, 0},
    {"C40/50", -4050, 1, 23000, 23000, -2, 0, -3.5, 2, 0},
    {"C45/55", -4555, 1, 23000, 23000, -2, 0, -3.5, 2, 0},
    {"C50/60", -5060, 1, 27000, 27000, -2, 0, -3.5, 2, 0},
    {"C55/67", -5567, 1, 27000, 27000, -2.03, 0, -3.1, 2, 0},
    {"C60/75", -6075, 1, 30000, 30000, -2.06, 0, -2.7, 1.9, 0},
    {"C70/85", -7085, 1, 30000, 30000, -2.1, 0, -2.5, 1.8, 0},
    {"C80/95", -8095, 1, 30000, 30000, -2.14, 0, -2.4, 1.7, 0},
    {"C90/105", -90105, 1, 30000, 30000, -2.17, 0, -2.3, 1.6, 0},
    {"C100/115", -100115, 1, 30000, 30000, -2.2, 0, -2.2, 1.55, 0},
    {"BSt 500 SA", -5001, 2, 500000, 500000, -2.5, 2.5, 25, 1, 0},
    {"BSt 500 SB", -5002, 2, 500000, 500000, -2.5, 2.5, 25, 1, 0},
}};

std::array<STRESS_STRAIN_LINE, SSL_BUILTIN_COUNT>& Builtin_Lines() {
    // Built once, on the first call, and kept until the program ends, so pointers into the array
    // stay valid.
    static std::array<STRESS_STRAIN_LINE, SSL_BUILTIN_COUNT> lines = [] {
        std::array<STRESS_STRAIN_LINE, SSL_BUILTIN_COUNT> made{};
        for (int i = 0; i < SSL_BUILTIN_COUNT; ++i) {
            const BuiltinRow& r = kBuiltinRows[static_cast<size_t>(i)];
            STRESS_STRAIN_LINE& l = made[static_cast<size_t>(i)];
            l.header = {&MASK_TYPE_STRESS_STRAIN_LINE, r.number, 0, 1};
            l.type_word = r.typ | SSL_EXTERN;
            l.name = const_cast<char*>(r.name);  // static text, never freed
            l.params = {r.betaD, r.betaZ, r.epsD, r.epsZ, r.epsu, 0.0, r.exponent, r.steigung, 0.0, 0.0};
            l.factor = 0.0;
        }
        return made;
    }();
    return lines;
}

bool Is_Builtin(const STRESS_STRAIN_LINE* line) {
    auto& all = Builtin_Lines();
    // Decides by address, not by content: a copy of a built-in line is an ordinary heap line and
    // is freed like one.
    return line >= all.data() && line < all.data() + all.size();
}

// An unchanged fresh piece has kind -1 and carries no stress. Its x0 and upper are 0, which the
// branches ending at strain 0 rely on.
SSL_SEGMENT Fresh_Piece() {
    SSL_SEGMENT s{};
    s.c6 = 1.0;
    s.kind = -1;
    return s;
}

// The pieces being built, with the rule that closes the tangent at the previous piece's end.
struct PieceList {
    // A piece stores only its upper end; its lower end is the upper end of the piece before it, so
    // the pieces have to be appended by rising strain.
    SSL_SEGMENT* seg;
    int count = 0;

    void Append(const SSL_SEGMENT& piece) {
        // Pieces beyond SSL_MAX_SEGMENTS are dropped without a report.
        if (count < SSL_MAX_SEGMENTS) seg[count++] = piece;
    }
    // The previous piece's kink grows by the starting slope m of the piece appended after it.
    void Close_Before_Last(double m) {
        // A piece enters its kink as minus its own end slope. Adding the successor's starting
        // slope gives the slope change at the joint, e.g. -200000 + 200000 = 0 for a straight
        // continuation. With a single piece there is no predecessor and nothing happens.
        if (count >= 2) seg[count - 2].kink += m;
    }
    // The same closing step for use before the next piece is appended, while its predecessor is
    // still the last one.
    void Close_Last(double m) {
        if (count >= 1) seg[count - 1].kink += m;
    }
};

// A line with stress c4 at strain x0. The anchor x0 need not lie at the lower end; callers often
// put it at the upper end or at strain 0.
SSL_SEGMENT Linear(double x0, double upper, double c4, double slope) {
    SSL_SEGMENT p = Fresh_Piece();
    p.x0 = x0;
    p.upper = upper;
    p.c4 = c4;
    p.kind = 1;
    p.c5 = slope;
    p.c7 = 1.0;
    p.kink = -slope;
    return p;
}

void Merge_Pieces(SSL_SEGMENT* seg, int& count, const SSL_PARAMS& p) {
    // The tolerance is relative to the strengths, and kinks are multiplied by the strain span so
    // that they compare as stresses. For strengths of 500000 on both sides it is 0.0001 kN/m².
    double tol = (std::fabs(p.betaD) + std::fabs(p.betaZ)) * 1e-10;
    double span = std::fabs(p.epsZ) + std::fabs(p.epsD);
    int out = 0;  // index of the current predecessor
    for (int i = 1; i < count; ++i) {
        SSL_SEGMENT& prev = seg[out];
        const SSL_SEGMENT& next = seg[i];
        bool merge = false;
        // Only constant and straight pieces can be merged; curved pieces stay separate even when
        // they lie on the same curve.
        if (prev.kind == next.kind && std::fabs(prev.jump) + std::fabs(prev.kink) * span < tol) {
            if (prev.kind == 0) {
                merge = true;
            } else if (prev.kind == 1 && std::fabs(prev.c5 * prev.c6 - next.c5 * next.c6) * span < tol) {
                merge = true;
            }
        }
        if (merge) {
            // The later piece replaces the earlier one and so brings the upper end of the joined
            // range. Its lower end moves down by itself, because it is the upper end of the piece
            // before.
            prev = next;
        } else {
            seg[++out] = next;
        }
    }
    if (count > 0) count = out + 1;
}

// Here the parameters have other roles than in the general law: steigung is the elastic slope,
// betaZ the end of the straight part, betaD the peak stress at strain epsD, epsZ the end of the
// plateau and epsu the limit. The strains are taken as positive and mirrored for compression.
void Build_Elliptic_Law(PieceList& L, const SSL_PARAMS& p, int fkt, bool with_t, double t) {
    const double betaD = p.betaD, betaZ = p.betaZ, epsD = p.epsD, epsZ = p.epsZ, epsu = p.epsu;
    const double s = p.steigung, n = p.exponent;
    // Strain at which the elastic line reaches betaZ, e.g. 200000 / 200000 = 1 per mille. Without
    // a positive slope it is 0 and the straight part is left out.
    double eps1 = s > 0.0 ? betaZ / s : 0.0;
    double E0 = s;
    double f1 = betaZ;
    double sigp, epsp, k;
    if (betaD <= betaZ) {
        sigp = betaZ;
        epsp = eps1;
        k = 2.01;
    } else {
        sigp = betaD;
        if (epsD <= eps1) {
            epsp = eps1;
            k = 2.01;
        } else {
            epsp = epsD;
            // The ellipse constants divide by k - 2 and take the root of k (k - 2), so k has to
            // stay above 2. With eps1 = 1, epsD = 10, s = 200000 and a stress gain of 100000, k =
            // 9 * 200000 / 100000 = 18.
            k = std::fmax((epsD - eps1) * s / (betaD - betaZ), 2.01);
        }
    }
    double sigc = sigp;
    // A negative exponent is a stress deducted on the compression side only. The straight part
    // still ends at eps1, so its slope drops: betaZ = 200000, n = -40000 and eps1 = 1 give E0 =
    // 160000. If the deduction uses up the peak stress, compression carries nothing.
    if (n < 0.0) {
        if (sigp + n <= 0.0) {
            E0 = f1 = sigc = 0.0;
        } else {
            f1 = std::fmax(betaZ + n, 0.0);
            sigc = sigp + n;
            E0 = eps1 != 0.0 ? f1 / eps1 : 0.0;
        }
    }
    // 4.1 below the compressive limit
    if (epsu < F) {
        SSL_SEGMENT q = Fresh_Piece();
        q.x0 = q.upper = -epsu;
        if (fkt == 5) q.c4 = -sigc;
        if (with_t) {
            q = Linear(-epsu, -epsu, q.c4, t);
        } else if (q.c4 != 0.0) {
            q.kind = 0;
        }
        L.Append(q);
    }
    // 4.2 descent (fkt 6) or plateau (fkt 5) between -epsu and -epsZ
    if (epsZ < epsu) {
        SSL_SEGMENT q = Fresh_Piece();
        q.x0 = -epsu;
        q.upper = -epsZ;
        if (fkt == 6) {
            // Anchored at zero stress in -epsu, the line reaches -sigc at -epsZ. The slope is
            // negative because compression grows as the strain rises towards -epsZ.
            q = Linear(-epsu, -epsZ, 0.0, sigc / (epsZ - epsu));
            L.Append(q);
            L.Close_Before_Last(q.c5);
        } else {
            q.kind = 0;
            q.c4 = -sigc;
            L.Append(q);
        }
    }
    // 4.3 compression plateau
    if (epsp < epsZ) {
        SSL_SEGMENT q = Fresh_Piece();
        q.kind = 0;
        q.x0 = q.upper = -epsp;
        q.c4 = -sigc;
        L.Append(q);
    }
    // 4.4 elliptic transition to the compression peak
    if (epsp > eps1) {
        SSL_SEGMENT q = Fresh_Piece();
        q.kind = 6;
        q.x0 = -epsp;
        q.c4 = -sigc;
        // Together with c6 this fits the ellipse between two points: -sigc at the peak -epsp and
        // -f1 at -eps1, where the straight part takes over.
        q.c5 = (sigc - f1) * (k - 1.0) / (k - 2.0);
        q.c6 = std::sqrt(k * (k - 2.0)) / ((epsp - eps1) * (k - 1.0));
        q.c7 = k;
        q.kink = -E0;
        q.upper = -eps1;
        L.Append(q);
    }
    // 4.5 linear start through 0
    if (eps1 > 0.0) {
        // Compression and tension get separate lines since E0 can differ from s. If they are
        // equal, the kink at 0 vanishes and Merge_Pieces joins them.
        SSL_SEGMENT a = Linear(0.0, 0.0, 0.0, E0);
        L.Append(a);
        L.Close_Before_Last(E0);
        SSL_SEGMENT b = Linear(0.0, eps1, 0.0, s);
        L.Append(b);
        L.Close_Before_Last(s);
    }
    // 4.6 mirrored elliptic piece on the tension side
    if (epsp > eps1) {
        SSL_SEGMENT q = Fresh_Piece();
        q.kind = 6;
        q.x0 = epsp;
        q.c4 = sigp;
        q.c5 = (betaZ - sigp) * (k - 1.0) / (k - 2.0);
        q.c6 = std::sqrt(k * (k - 2.0)) / ((k - 1.0) * (eps1 - epsp));
        q.c7 = k;
        q.upper = epsp;
        // The straight tension line is still the last piece here; this cancels its end slope, so
        // the joint with the ellipse has no kink.
        L.Close_Last(s);
        L.Append(q);
    }
    // 4.7 tension plateau
    if (epsp < epsZ) {
        SSL_SEGMENT q = Fresh_Piece();
        q.kind = 0;
        q.x0 = epsp;
        q.c4 = sigp;
        q.upper = epsZ;
        L.Append(q);
    }
    // 4.8 descent (fkt 6) or plateau (fkt 5) up to epsu
    if (epsZ < epsu) {
        if (fkt == 6) {
            // Falls from sigp at epsZ to 0 at epsu. With sigp = 500000, epsZ = 10 and epsu = 20
            // the slope is -50000, and at strain 10 the stress is -50000 * (10 - 20) = 500000.
            SSL_SEGMENT q = Linear(epsu, epsu, 0.0, sigp / (epsZ - epsu));
            L.Append(q);
            L.Close_Before_Last(q.c5);
        } else {
            SSL_SEGMENT q = Fresh_Piece();
            q.x0 = q.upper = epsu;
            q.kind = 0;
            q.c4 = sigp;
            L.Append(q);
        }
    }
    // 4.9 beyond the tensile limit
    if (epsu < F) {
        SSL_SEGMENT q = Fresh_Piece();
        q.x0 = epsu;
        q.upper = F;
        if (fkt == 5) q.c4 = sigp;
        if (with_t) {
            q = Linear(epsu, F, q.c4, t);
            L.Append(q);
            L.Close_Before_Last(t);
        } else {
            if (q.c4 != 0.0) q.kind = 0;
            L.Append(q);
        }
    }
}

}  // namespace

// The line gets its own copies of name and params, and the zeroed memory leaves it without base
// and pieces. A null params gives a null result.
STRESS_STRAIN_LINE* New_Stress_Strain_Line(int number, int type_word, const char* name, const SSL_PARAMS* params) {
    if (params == nullptr) return nullptr;
    auto* line = static_cast<STRESS_STRAIN_LINE*>(MEM_CALLOC(1, sizeof(STRESS_STRAIN_LINE)));
    Init_Mask_Item(line, &MASK_TYPE_STRESS_STRAIN_LINE, number, 0);
    line->type_word = type_word;
    line->name = MEM_STRDUP(name);
    line->params = *params;
    line->factor = -1.0;
    return line;
}

// Built-in lines are skipped because their names are static text and the lines lie in a static
// array.
void Free_Stress_Strain_Line(STRESS_STRAIN_LINE* line) {
    if (line == nullptr || Is_Builtin(line)) return;
    MEM_FREE(line->name);
    Release_Mask_Item(line->base);
    MEM_FREE(line);
}

// The structure copy also takes over the prepared pieces. The name is duplicated and the base
// retained, so both lines can be freed independently.
STRESS_STRAIN_LINE* Copy_Stress_Strain_Line(const STRESS_STRAIN_LINE* line) {
    if (line == nullptr) return nullptr;
    auto* copy = static_cast<STRESS_STRAIN_LINE*>(MEM_MALLOC(sizeof(STRESS_STRAIN_LINE)));
    *copy = *line;
    copy->name = MEM_STRDUP(line->name);
    Retain_Mask_Item(copy->base);
    return copy;
}

// dst keeps its header and its old pieces, so it has to be prepared again before its law matches
// the new parameters.
int Assign_Stress_Strain_Line(STRESS_STRAIN_LINE* dst, const STRESS_STRAIN_LINE* src) {
    if (dst == nullptr || src == nullptr) return 0;
    if (dst == src) return 1;
    dst->type_word = src->type_word;
    char* name = MEM_STRDUP(src->name);
    MEM_FREE(dst->name);
    dst->name = name;
    dst->params = src->params;
    // Retain comes before release: if both lines share one base and dst held its last reference,
    // releasing first could destroy it.
    Retain_Mask_Item(src->base);
    Release_Mask_Item(dst->base);
    dst->base = src->base;
    dst->factor = src->factor;
    dst->base_id = src->base_id;
    return 1;
}

int Set_Stress_Strain_Params(MASK* mask, STRESS_STRAIN_LINE* line, const SSL_PARAMS* params) {
    if (line == nullptr || params == nullptr) return 0;
    line->params = *params;
    // The pieces still belong to the old parameters, so the mask's lines are marked as not done.
    // With a null mask this is left to the caller.
    if (mask != nullptr) mask->flags &= ~MASK_LINES_DONE;
    return 1;
}

// The line holds a reference to its base until it is replaced or the line is freed. A null base
// detaches the line; the factor is stored either way.
int Set_Stress_Strain_Line_Base(STRESS_STRAIN_LINE* line, STRESS_STRAIN_LINE* base, double factor) {
    if (line == nullptr) return 0;
    Release_Mask_Item(line->base);
    line->base = nullptr;
    line->factor = factor;
    if (base != nullptr) {
        line->base = base;
        line->base_id = base->header.id;
        Retain_Mask_Item(base);
    }
    return 1;
}

// The comparison is exact, including case and blanks. The result points into the shared table and
// is not the caller's to free.
const STRESS_STRAIN_LINE* Find_Builtin_Stress_Strain_Line(const char* name) {
    if (name == nullptr) return nullptr;
    for (const STRESS_STRAIN_LINE& l : Builtin_Lines()) {
        if (std::strcmp(l.name, name) == 0) return &l;
    }
    return nullptr;
}

int Make_Steel_SSL_Params(double E, double f_y, double eps_u, double slope, SSL_PARAMS* out) {
    if (out == nullptr) return 0;
    *out = SSL_PARAMS{};
    double eu = eps_u > 0.0 ? eps_u : 150.0;
    // E needs no such conversion: stress per per mille in kN/m² has the same number as the modulus
    // in N/mm².
    double sigma_y = f_y * 1000.0;  // N/mm² -> kN/m²
    double Ep = E;
    // Stiffens the elastic line when it would not reach the strength within eu. E = 200000, eu = 2
    // and f_y = 500 give Ep = 250000, so yielding starts at 2 per mille at the latest.
    if (sigma_y > E * eu) Ep = sigma_y / eu;
    double h;
    if (slope >= 0.9999 * Ep) {
        // Keeps the hardening slope below the elastic one, so the division by Ep - h stays
        // possible.
        h = 0.9999 * Ep;
    } else {
        h = slope < 0.0 ? 0.0 : slope;
    }
    // Intersects the elastic line with a hardening line that reaches sigma_y only at eu. For E =
    // 200000, f_y = 500, eu = 25 and h = 2000, eps_y = 450000 / 198000 = 2.273 and the stress
    // there is 454545; hardening adds the remaining 45455 up to strain 25.
    double eps_y = (sigma_y - eu * h) / (Ep - h);
    out->betaD = out->betaZ = Ep * eps_y;
    out->epsD = -eps_y;
    out->epsZ = eps_y;
    out->epsu = eu;
    out->exponent = 1.0;
    out->steigung = h;
    return 1;
}

bool Is_Two_Sided_Stress_Strain_Line(const STRESS_STRAIN_LINE* line) {
    int typ = SSL_Typ(line);
    if (typ == 1) return false;
    if (typ == 2) return true;
    // For the other types the sign of epsu decides: negative means a limit in compression only.
    return line->params.epsu >= 0.0;
}

// Returns the number of bounded sides, 2 or 1, and 0 for a null argument. A one-sided line gets F
// as its upper limit.
int Get_Stress_Strain_Line_Limits(const STRESS_STRAIN_LINE* line, double* lo, double* hi) {
    if (line == nullptr || lo == nullptr || hi == nullptr) return 0;
    *lo = -std::fabs(line->params.epsu);
    if (Is_Two_Sided_Stress_Strain_Line(line)) {
        *hi = std::fabs(line->params.epsu);
        return 2;
    }
    *hi = F;
    return 1;
}

// The general law runs through the branches 5.1 to 5.6 from compression to tension; a branch whose
// strain range is empty is left out. For C30/37 with fkt 0 and no regularisation, merging leaves
// three pieces: -17500 up to -2 per mille, a parabola up to 0 and no stress beyond.
int Prepare_Stress_Strain_Line(STRESS_STRAIN_LINE* line, const MASK_OPTIONS* options) {
    if (line == nullptr) return 0;
    const SSL_PARAMS& p = line->params;
    SSL_LAW& law = line->law;
    // Pre-strain plane
    if (options != nullptr && (options->flags & MASK_OPT_NO_PRESTRAIN) != 0) {
        law.prestrain = STRAIN_PLANE_POLAR{0.0, 0.0, 0.0, 0.0};
    } else {
        law.prestrain.angle = p.phiV;
        law.prestrain.eps0 = p.epsV;
        law.prestrain.kappa = p.kappaV;
    }
    const bool two_sided = Is_Two_Sided_Stress_Strain_Line(line);
    const int fkt = SSL_Fkt(line);
    const double bD = p.betaD, bZ = p.betaZ, eD = p.epsD, eZ = p.epsZ, n = p.exponent;
    const double s = p.steigung;
    const double eps_lo = -std::fabs(p.epsu);
    const double eps_hi = two_sided ? std::fabs(p.epsu) : F;
    // Regularising slope
    bool with_t = false;
    double t = 0.0;
    if (options != nullptr && (options->flags & MASK_OPT_REGULARISE) != 0 && options->value > 0.0 &&
        !(two_sided && (options->flags & MASK_OPT_NO_REG_TWO_SIDED) != 0) &&
        !(!two_sided && (options->flags & MASK_OPT_NO_REG_ONE_SIDED) != 0)) {
        double den = std::fabs(eD) + std::fabs(eZ);
        if (den != 0.0) {
            with_t = true;
            // A share of the mean stiffness, used only beyond the strain limits, where the law
            // would otherwise have no slope. Strengths of 500000, strains of ±2.5 and value 0.001
            // give 1000000 * 0.001 / 5 = 200.
            t = (std::fabs(bZ) + std::fabs(bD)) * options->value / den;
        }
    }
    // Clears the pieces of an earlier preparation, which may have had more of them.
    for (SSL_SEGMENT& seg : law.segments) seg = Fresh_Piece();
    PieceList L{law.segments};

    // Rigid-plastic law
    if (n >= 10000.0) {
        // Stress switches from -bD to bZ at strain 0, recorded as a jump of bD + bZ. Strain
        // limits, slope and regularisation play no part in this law.
        SSL_SEGMENT a = Fresh_Piece();
        a.jump = bD + bZ;
        if (bD > 0.0) {
            a.kind = 0;
            a.c4 = -bD;
        }
        SSL_SEGMENT b = Fresh_Piece();
        b.upper = F;
        if (bZ > 0.0) {
            b.kind = 0;
            b.c4 = bZ;
        }
        L.Append(a);
        L.Append(b);
        law.count = L.count;
        return 1;
    }
    // Elliptic laws
    if (fkt == 5 || fkt == 6) {
        Build_Elliptic_Law(L, p, fkt, with_t, t);
        Merge_Pieces(law.segments, L.count, p);
        law.count = L.count;
        return 1;
    }
    // 5.1 below the compressive limit
    if (eps_lo > -F) {
        SSL_SEGMENT q = Fresh_Piece();
        q.x0 = q.upper = eps_lo;
        // The stress the line through the strength point has reached at the limit. With bD =
        // 500000, eD = -2.5, a limit of -25 and s = 2000 it is -22.5 * 2000 - 500000 = -545000.
        // For fkt 4 it stays 0, as the descent ends there.
        if (fkt != 4) q.c4 = (eps_lo - eD) * s - bD;
        if (with_t) {
            q = Linear(eps_lo, eps_lo, q.c4, t);
        } else if (q.c4 != 0.0) {
            q.kind = 0;
        }
        L.Append(q);
    }
    // 5.2 between the compressive limit and the strength point
    if (eps_lo < eD) {
        SSL_SEGMENT q = Fresh_Piece();
        q.x0 = q.upper = eD;
        q.c4 = -bD;
        if ((fkt == 3 || fkt == 4) && n != 0.0) {
            if (fkt == 4) {
                // Runs from 0 at the compressive limit to -bD at eD; for bD = 23000 between -3.5
                // and -2 the slope is 23000 / -1.5 = -15333.
                q = Linear(eD, eD, -bD, bD / (eps_lo - eD));
                L.Append(q);
                L.Close_Before_Last(q.c5);
            } else {
                // The constants equal those of the rising branch for fkt 3, so both pieces follow
                // one curve measured from strain 0.
                q.x0 = 0.0;
                q.c4 = 0.0;
                q.c5 = -bD;
                q.c6 = 1.0 / eD;
                q.c7 = n;
                q.kind = 4;
                if (L.count >= 1) {
                    double k = n;
                    double eta = eps_lo / eD;
                    double den = 1.0 + (k - 2.0) * eta;
                    L.seg[L.count - 1].kink += -(k - 2.0 * eta - (k - 2.0) * eta * eta) * q.c5 * q.c6 / (den * den);
                }
                L.Append(q);
            }
        } else if (s == 0.0) {
            if (-bD != 0.0) q.kind = 0;
            L.Append(q);
        } else {
            q = Linear(eD, eD, -bD, s);
            L.Append(q);
            L.Close_Before_Last(s);
        }
    }
    // 5.3 rising compression branch
    if (eD < 0.0) {
        SSL_SEGMENT q = Fresh_Piece();
        // With exponent 0 the branch stays in the list without stress and only covers the strains
        // up to 0.
        if (n != 0.0) {
            q.c5 = -bD;
            q.c6 = 1.0 / eD;
            q.c7 = n;
            if (fkt == 2 || fkt == 4) {
                q.kind = 5;
                q.kink = -1.5 * q.c5 * q.c6;
            } else if (fkt == 1 || fkt == 3) {
                q.kind = 4;
                q.kink = -n * q.c5 * q.c6;
            } else {
                // Minus the slope at strain 0; the tension branch adds its own. For C30/37 it is
                // -2 * 17500 / 2 = -17500, and it stays so because eZ = 0 leaves out the tension
                // branch.
                q.kink = -n * q.c5 * q.c6;
                if (n == 2.0) {
                    q.kind = 2;
                } else if (n != 1.0) {
                    q.kind = 3;
                } else {
                    q.kind = 1;
                    // Only the straight line arrives at eD with a slope, so the piece before it
                    // needs closing here.
                    L.Close_Last(-q.kink);
                }
            }
        }
        L.Append(q);
    }
    // 5.4 tension branch
    if (eZ > 0.0) {
        SSL_SEGMENT q = Fresh_Piece();
        q.upper = eZ;
        if (!two_sided && bZ != 0.0) {
            q.kind = 1;
            q.c5 = bZ;
            q.c6 = 1.0 / eZ;
            q.c7 = 1.0;
            // A one-sided line loses its tensile strength at eZ: stress falls from bZ to 0 and the
            // slope with it. The jump also keeps Merge_Pieces from joining across this point.
            q.jump = -bZ;
            q.kink = -bZ / eZ;
            L.Append(q);
            L.Close_Before_Last(bZ / eZ);
        } else if (two_sided && n != 0.0) {
            q.c5 = bZ;
            q.c6 = 1.0 / eZ;
            q.c7 = n;
            double start_slope;
            if (fkt == 2 || fkt == 4) {
                q.kind = 5;
                start_slope = 1.5 * q.c5 * q.c6;
            } else if (fkt == 1 || fkt == 3) {
                q.kind = 4;
                start_slope = n * q.c5 * q.c6;
            } else {
                start_slope = n * q.c5 * q.c6;
                if (n == 2.0) {
                    q.kind = 2;
                } else if (n != 1.0) {
                    q.kind = 3;
                } else {
                    q.kind = 1;
                    // Only the straight line still has a slope at eZ. For n = 1 with equal
                    // stiffness on both sides, the kink at 0 is zero and the two elastic pieces
                    // merge into one.
                    q.kink = -q.c5 * q.c6;
                }
            }
            L.Append(q);
            L.Close_Before_Last(start_slope);
        } else {
            L.Append(q);
        }
    }
    // 5.5 beyond the tensile strength point
    const double tension_stress = two_sided ? bZ : 0.0;
    if (eZ < eps_hi) {
        SSL_SEGMENT q = Fresh_Piece();
        q.x0 = eZ;
        q.c4 = tension_stress;
        q.upper = std::fmin(eps_hi, F);
        if (s == 0.0) {
            if (q.c4 != 0.0) q.kind = 0;
            L.Append(q);
        } else {
            q = Linear(eZ, q.upper, q.c4, s);
            L.Append(q);
            L.Close_Before_Last(s);
        }
    }
    // 5.6 beyond the tensile limit
    if (two_sided && eps_hi < F) {
        SSL_SEGMENT q = Fresh_Piece();
        q.x0 = eps_hi;
        // Mirror of 5.1: the stress reached on the hardening line at the limit, then held constant
        // or continued with slope t.
        q.c4 = (eps_hi - eZ) * s + tension_stress;
        q.upper = F;
        if (with_t) {
            q = Linear(eps_hi, F, q.c4, t);
            L.Append(q);
            L.Close_Before_Last(t);
        } else {
            if (q.c4 != 0.0) q.kind = 0;
            L.Append(q);
        }
    }
    // Merge pieces that continue each other
    Merge_Pieces(law.segments, L.count, p);
    law.count = L.count;
    return 1;
}
