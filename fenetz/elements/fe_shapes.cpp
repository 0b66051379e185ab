// Generation of the reference-shape tables: shape-function coefficients from the
// nodal conditions, exact integrals from the monomial integrals of the reference
// domains, node values and Gauss-point values. Computed once in long double and
// stored as the nearest doubles.
#include "fenetz/elements/fe_shapes.h"

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using ld = long double;

// Derives polynomial shape functions on the unit line, triangle and square, and turns them into
// named, read-only tables of doubles. The first call of Tables() constructs the one Registry,
// whose Build solves each shape from its nodes, adds the tables by name and then fixes their index
// order. Lines and triangles get integrals over the reference domain, while squares get values at
// Gauss points for the caller to sum. FE_Fill_Shape_Tables then collects pointers to these tables
// per shape in g_shape_tables, so it has to run before the records from FE_Shape_Tables are of
// use.
enum class Domain { line, triangle, square };

// A polynomial in v variables with degree g per variable, coefficient of
// x0^e0 x1^e1 at e0 + (g+1) e1.
struct Poly {
    int v = 1;
    int g = 0;
    // Slots are laid out per variable, so with g = 3 the term x0 x1^2 sits at 1 + 4*2 = 9.
    // Monomials a shape does not use keep a zero here, which the loops below skip.
    std::vector<ld> c;
};

// One variable takes g+1 slots and two take (g+1)^2, all zero at first. The zeros matter because
// the callers add into the slots or set only a few of them.
Poly Make_Poly(int v, int g) {
    Poly p;
    p.v = v;
    p.g = g;
    p.c.assign(v == 1 ? static_cast<size_t>(g + 1) : static_cast<size_t>((g + 1) * (g + 1)), 0.0L);
    return p;
}

// The node at the origin relies on pow(0, 0) being 1, since the constant monomial has to evaluate
// to 1 there. With v = 1 the second coordinate is not read.
ld Monomial_Value(int e0, int e1, const ld* pt, int v) {
    ld r = std::pow(pt[0], static_cast<ld>(e0));
    if (v > 1) r *= std::pow(pt[1], static_cast<ld>(e1));
    return r;
}

ld Poly_Eval(const Poly& p, const ld* pt) {
    ld s = 0.0L;
    // With one variable the outer loop runs once with e1 = 0, which keeps the index inside the g+1
    // coefficients.
    for (int e1 = 0; e1 <= (p.v > 1 ? p.g : 0); ++e1)
        for (int e0 = 0; e0 <= p.g; ++e0) {
            const ld cf = p.c[static_cast<size_t>(e0 + (p.g + 1) * e1)];
            if (cf != 0.0L) s += cf * Monomial_Value(e0, e1, pt, p.v);
        }
    return s;
}

// The result keeps the degree g of the input although its top terms are zero, so both polynomials
// share one index stride. With g = 2, 3 x0^2 x1 at slot 2 + 3*1 = 5 gives 6 x0 x1 at slot 1 + 3*1
// = 4 for dir 0.
Poly Poly_Derivative(const Poly& p, int dir) {
    Poly d = Make_Poly(p.v, p.g);
    const int n1 = p.v > 1 ? p.g : 0;
    for (int e1 = 0; e1 <= n1; ++e1)
        for (int e0 = 0; e0 <= p.g; ++e0) {
            const ld cf = p.c[static_cast<size_t>(e0 + (p.g + 1) * e1)];
            if (cf == 0.0L) continue;
            if (dir == 0 && e0 > 0) d.c[static_cast<size_t>(e0 - 1 + (p.g + 1) * e1)] += cf * e0;
            if (dir == 1 && e1 > 0) d.c[static_cast<size_t>(e0 + (p.g + 1) * (e1 - 1))] += cf * e1;
        }
    return d;
}

// Both factors must have the same number of variables, because the result is sized from p.v alone.
// The degrees add up, so every exponent sum has a slot: (1 - x) times x puts 1 at slot 1 and -1 at
// slot 2 of a degree 2 polynomial.
Poly Poly_Product(const Poly& p, const Poly& q) {
    Poly r = Make_Poly(p.v, p.g + q.g);
    const int np = p.v > 1 ? p.g : 0;
    const int nq = q.v > 1 ? q.g : 0;
    for (int a1 = 0; a1 <= np; ++a1)
        for (int a0 = 0; a0 <= p.g; ++a0) {
            const ld ca = p.c[static_cast<size_t>(a0 + (p.g + 1) * a1)];
            if (ca == 0.0L) continue;
            for (int b1 = 0; b1 <= nq; ++b1)
                for (int b0 = 0; b0 <= q.g; ++b0) {
                    const ld cb = q.c[static_cast<size_t>(b0 + (q.g + 1) * b1)];
                    if (cb == 0.0L) continue;
                    r.c[static_cast<size_t>(a0 + b0 + (r.g + 1) * (a1 + b1))] += ca * cb;
                }
        }
    return r;
}

// For n = 0 and n = 1 the loop does not run and the result is 1, as the integral of a constant
// needs.
ld Factorial(int n) {
    ld f = 1.0L;
    for (int k = 2; k <= n; ++k) f *= k;
    return f;
}

// Exact monomial integrals: line 1/(i+1), triangle i! j! / (i+j+2)!, square 1/((i+1)(j+1)).
ld Monomial_Integral(Domain dom, int i, int j) {
    // The line case ignores j, which Poly_Integral passes as 0 for one variable. On the triangle
    // x0 x1 gives 1*1/4! = 1/24, and the constant gives 1/2, the area of the reference triangle.
    switch (dom) {
        case Domain::line: return 1.0L / (i + 1);
        case Domain::triangle: return Factorial(i) * Factorial(j) / Factorial(i + j + 2);
        case Domain::square: return 1.0L / ((i + 1) * (j + 1));
    }
    return 0.0L;
}

// Integrates term by term, so no quadrature error enters. For the first LINE2 function squared, 1
// - 2x + x^2, the sum is 1 - 1 + 1/3 = 1/3.
ld Poly_Integral(const Poly& p, Domain dom) {
    ld s = 0.0L;
    const int n1 = p.v > 1 ? p.g : 0;
    for (int e1 = 0; e1 <= n1; ++e1)
        for (int e0 = 0; e0 <= p.g; ++e0) {
            const ld cf = p.c[static_cast<size_t>(e0 + (p.g + 1) * e1)];
            if (cf != 0.0L) s += cf * Monomial_Integral(dom, e0, e1);
        }
    return s;
}

using Point = std::array<ld, 2>;
using Monomial = std::pair<int, int>;

// Functions N_i in the span of the monomials with N_i(node_r) = delta_ir.
std::vector<Poly> Solve_Nodal_Basis(int v, int g, const std::vector<Monomial>& mono, const std::vector<Point>& nodes) {
    // There must be as many nodes as monomials, and the nodes must determine the polynomial
    // uniquely. Otherwise V is not square or is singular, and the division by the pivot below has
    // no meaningful result.
    const size_t n = mono.size();
    // Augmented [V | I], V[r][c] = monomial c at node r; V^-1 column i holds N_i's coefficients.
    std::vector<std::vector<ld>> a(n, std::vector<ld>(2 * n, 0.0L));
    for (size_t r = 0; r < n; ++r) {
        // For LINE2 the rows are (1, 0) and (1, 1). The inverse is (1, 0; -1, 1), whose columns
        // read 1 - x and x.
        for (size_t c = 0; c < n; ++c) a[r][c] = Monomial_Value(mono[c].first, mono[c].second, nodes[r].data(), v);
        a[r][n + r] = 1.0L;
    }
    // Gauss-Jordan elimination clears each column above and below the pivot, so the left half ends
    // as the identity and the right half as V^-1 without a back substitution.
    for (size_t col = 0; col < n; ++col) {
        size_t piv = col;
        for (size_t r = col + 1; r < n; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[piv][col])) piv = r;
        // The row swap is needed for correctness as well as accuracy, because nodes on the axes
        // put zeros into V and a zero can come up on the diagonal. The right half is swapped along
        // with the left, so the columns of the inverse still belong to the original nodes.
        std::swap(a[col], a[piv]);
        // The pivot is copied first because the loop below overwrites a[col][col] with 1 while
        // later entries of the row still need the old value. The factor f further down is copied
        // for the same reason.
        const ld d = a[col][col];
        for (size_t c = 0; c < 2 * n; ++c) a[col][c] /= d;
        for (size_t r = 0; r < n; ++r) {
            if (r == col || a[r][col] == 0.0L) continue;
            const ld f = a[r][col];
            for (size_t c = 0; c < 2 * n; ++c) a[r][c] -= f * a[col][c];
        }
    }
    std::vector<Poly> funcs;
    for (size_t i = 0; i < n; ++i) {
        Poly p = Make_Poly(v, g);
        for (size_t c = 0; c < n; ++c) {
            ld cf = a[c][n + i];
            // Clean the round-off of exactly representable coefficients near zero.
            if (std::fabs(cf) < 1e-15L) cf = 0.0L;
            // Coefficients go back by exponent and not by position in mono, so the order of the
            // monomial list does not decide where a coefficient is stored.
            p.c[static_cast<size_t>(mono[c].first + (g + 1) * mono[c].second)] += cf;
        }
        funcs.push_back(std::move(p));
    }
    return funcs;
}

// One reference shape during generation. nodes and funcs run in parallel for the nodal shapes,
// function i being 1 at node i and 0 at the others; the monomial bases from Make_Basis leave nodes
// empty.
struct ShapeDef {
    std::string name;
    Domain dom = Domain::line;
    int v = 1;
    int g = 1;
    int corners = 2;
    std::vector<Point> nodes;
    std::vector<Poly> funcs;
};

// Kept in long double so that the node coordinates enter the elimination with its full precision
// and are rounded to double only when a table is stored.
constexpr ld third = 1.0L / 3.0L;
constexpr ld two_thirds = 2.0L / 3.0L;

std::vector<Monomial> Line_Monomials(int g) {
    std::vector<Monomial> m;
    for (int e = 0; e <= g; ++e) m.push_back({e, 0});
    return m;
}

// Lists all monomials of total degree up to g by rising degree, for g = 2: 1, x0, x1, x0^2, x0 x1,
// x1^2. The count (g+1)(g+2)/2 gives 3, 6 and 10 for g = 1, 2, 3 and has to match the number of
// nodes.
std::vector<Monomial> Complete_Monomials(int g) {
    std::vector<Monomial> m;
    for (int t = 0; t <= g; ++t)
        for (int j = 0; j <= t; ++j) m.push_back({t - j, j});
    return m;
}

ShapeDef Make_Line(const std::string& name, int g, std::vector<Point> nodes) {
    ShapeDef s;
    s.name = name;
    s.dom = Domain::line;
    s.v = 1;
    s.g = g;
    s.corners = 2;
    s.nodes = std::move(nodes);
    // Reads s.nodes and not the parameter, which the move above has emptied.
    s.funcs = Solve_Nodal_Basis(1, g, Line_Monomials(g), s.nodes);
    return s;
}

// g is the highest exponent of a single variable and not the total degree, so it must cover every
// entry of mono. The bilinear square therefore has g = 1 although it contains x0 x1.
ShapeDef Make_Area(const std::string& name, Domain dom, int g, int corners, std::vector<Point> nodes,
                   const std::vector<Monomial>& mono) {
    ShapeDef s;
    s.name = name;
    s.dom = dom;
    s.v = 2;
    s.g = g;
    s.corners = corners;
    s.nodes = std::move(nodes);
    s.funcs = Solve_Nodal_Basis(2, g, mono, s.nodes);
    return s;
}

// The 9-node cubic triangle: 10-node cubic Lagrange functions plus beta times the
// interior-node function (beta -1/6 at the corners, 1/4 at the edge nodes).
ShapeDef Make_Tri9() {
    std::vector<Point> nodes = {{0, 0}, {third, 0},          {two_thirds, 0},
                                {1, 0}, {two_thirds, third}, {third, two_thirds},
                                {0, 1}, {0, two_thirds},     {0, third}};
    // A complete cubic has ten monomials, so the interior point is needed for a square system. It
    // is appended last, which makes its function f10[9], while the shape itself keeps only the
    // nine boundary nodes.
    std::vector<Point> nodes10 = nodes;
    nodes10.push_back({third, third});
    std::vector<Poly> f10 = Solve_Nodal_Basis(2, 3, Complete_Monomials(3), nodes10);
    ShapeDef s;
    s.name = "TRI9";
    s.dom = Domain::triangle;
    s.v = 2;
    s.g = 3;
    s.corners = 3;
    s.nodes = nodes;
    for (int i = 0; i < 9; ++i) {
        // The nodes run round the boundary with two edge nodes after each corner, which puts the
        // corners at 0, 3 and 6.
        const bool corner = (i == 0 || i == 3 || i == 6);
        const ld beta = corner ? -1.0L / 6.0L : 0.25L;
        Poly p = f10[static_cast<size_t>(i)];
        // f10[9] vanishes at all nine boundary nodes, so each function keeps its nodal values. The
        // factors add up to 3*(-1/6) + 6*(1/4) = 1, so the nine functions still sum to 1. The
        // implied centre value also keeps quadratics exact: for x0^2 it is (10/9)/4 - 1/6 = 1/9,
        // the square of 1/3.
        for (size_t k = 0; k < p.c.size(); ++k) p.c[k] += beta * f10[9].c[k];
        s.funcs.push_back(std::move(p));
    }
    return s;
}

// These functions are monomials and not nodal functions, so there are no nodes to store. Integrals
// against them are the moments of a shape function with 1, x0 and x1.
ShapeDef Make_Basis(const std::string& name, int v) {
    ShapeDef s;
    s.name = name;
    s.v = v;
    s.g = 1;
    s.dom = v == 1 ? Domain::line : Domain::triangle;
    s.corners = 0;
    const int m = v + 1;
    for (int k = 0; k < m; ++k) {
        Poly p = Make_Poly(v, 1);
        // 1, x0, x1 as plain monomials.
        if (k == 0) p.c[0] = 1.0L;
        if (k == 1) p.c[1] = 1.0L;
        // Slot 2 is x1 because the stride is g + 1 = 2. It is reached only for two variables,
        // where there are four slots; the one for x0 x1 stays zero.
        if (k == 2) p.c[2] = 1.0L;
        s.funcs.push_back(std::move(p));
    }
    return s;
}

// matrix holds raw pointers into name, values and layout of the same object. An Entry must
// therefore stay at its address and its vector must not grow once Add has filled it.
struct Entry {
    std::string name;
    std::vector<double> values;
    FE_CONST_LAYOUT layout;
    FE_CONST_MATRIX matrix;
};

// Owns all tables and is complete once constructed, after which only const access is offered.
// by_name_ owns the entries and order_ merely points into them, so an entry must not be erased
// while order_ lists it.
class Registry {
public:
    Registry() { Build(); }

    // An unknown name gives nullptr. The match is exact, including upper and lower case, and a
    // pointer returned here stays valid as long as the registry.
    const FE_CONST_MATRIX* Find(std::string_view name) const {
        auto it = by_name_.find(std::string(name));
        return it == by_name_.end() ? nullptr : &it->second->matrix;
    }
    int Count() const { return static_cast<int>(order_.size()); }
    const FE_CONST_MATRIX* At(int i) const {
        if (i < 0 || i >= Count()) return nullptr;
        return order_[static_cast<size_t>(i)];
    }

private:
    std::map<std::string, std::unique_ptr<Entry>> by_name_;
    // Sequence behind Count and At, taken from kOrder in Build and not from the alphabetical order
    // of the map.
    std::vector<const FE_CONST_MATRIX*> order_;

    // Each name may be added only once: a second entry under the same name would replace the first
    // and destroy the storage its pointers refer to. Rows and columns are narrowed to 16 bits; the
    // widest table here, the QUAD12 products, has 312 columns.
    void Add(const std::string& name, std::vector<ld> vals, FE_CONST_LAYOUT layout, int32_t storage, int rows,
             int columns) {
        auto e = std::make_unique<Entry>();
        e->name = name;
        e->values.reserve(vals.size());
        // This is the step where long double is rounded to double; all integrals and products have
        // been formed by then.
        for (ld x : vals) e->values.push_back(static_cast<double>(x));
        e->layout = layout;
        e->matrix.name = e->name.c_str();
        e->matrix.values = e->values.data();
        e->matrix.layout = &e->layout;
        e->matrix.storage = storage;
        e->matrix.rows = static_cast<uint16_t>(rows);
        e->matrix.columns = static_cast<uint16_t>(columns);
        // Only the owning pointer moves into the map. The Entry stays where it is on the heap, so
        // the addresses stored in its matrix remain right.
        by_name_[name] = std::move(e);
    }

    static FE_CONST_LAYOUT L2(int a, int b) { return FE_CONST_LAYOUT{uint16_t(a), uint16_t(b), 0, 0}; }

    // Stores one row per function with every slot of the dense layout, unused monomials included,
    // so QUAD12 takes 12 rows of 16. The variable count and degree go into the layout so that a
    // reader can recover the index stride g + 1.
    void Add_Polynom(const ShapeDef& s) {
        const int cols = static_cast<int>(s.funcs[0].c.size());
        std::vector<ld> vals;
        for (const Poly& p : s.funcs) vals.insert(vals.end(), p.c.begin(), p.c.end());
        Add("FE_POLYNOM_" + s.name, vals, FE_CONST_LAYOUT{uint16_t(cols), 1, uint16_t(s.v), uint16_t(s.g)},
            FE_STORAGE_FULL, static_cast<int>(s.funcs.size()), cols);
    }

    // Line shapes write only the first coordinate, since the second one of a Point is mere padding
    // for them.
    void Add_Node_Points(const ShapeDef& s) {
        std::vector<ld> vals;
        for (const Point& p : s.nodes)
            for (int k = 0; k < s.v; ++k) vals.push_back(p[static_cast<size_t>(k)]);
        Add("FE_NODE_POINT_" + s.name, vals, L2(s.v, 1), FE_STORAGE_FULL, static_cast<int>(s.nodes.size()), s.v);
    }

    // Values of the shape's functions at the given points (rows: points).
    void Add_Values_At(const std::string& name, const ShapeDef& s, const std::vector<Point>& pts) {
        // At a shape's own nodes the result is the identity up to round-off. At the corners it
        // picks out the corner functions: LINE3 at the two ends gives the rows (1, 0, 0) and (0,
        // 0, 1).
        const int n = static_cast<int>(s.funcs.size());
        std::vector<ld> vals;
        for (const Point& p : pts)
            for (const Poly& f : s.funcs) vals.push_back(Poly_Eval(f, p.data()));
        Add(name, vals, L2(n, 1), FE_STORAGE_FULL, static_cast<int>(pts.size()), n);
    }

    // Derivatives at the points: row r, column i*d + a.
    void Add_Derivatives_At(const std::string& name, const ShapeDef& s, const std::vector<Point>& pts) {
        const int n = static_cast<int>(s.funcs.size());
        const int d = s.v;
        // The derivative polynomials are formed once and then evaluated at every point. For TRI3
        // each row reads (-1, -1, 1, 0, 0, 1), the x0 and x1 derivatives of one function side by
        // side.
        std::vector<std::vector<Poly>> der(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            for (int a = 0; a < d; ++a)
                der[static_cast<size_t>(i)].push_back(Poly_Derivative(s.funcs[static_cast<size_t>(i)], a));
        std::vector<ld> vals;
        for (const Point& p : pts)
            for (int i = 0; i < n; ++i)
                for (int a = 0; a < d; ++a)
                    vals.push_back(Poly_Eval(der[static_cast<size_t>(i)][static_cast<size_t>(a)], p.data()));
        Add(name, vals, L2(d, n), FE_STORAGE_FULL, static_cast<int>(pts.size()), d * n);
    }

    // Forms four tables over the reference domain: function by function, derivative by derivative,
    // and both of these against the basis. No element geometry enters. The basis must have as many
    // variables as the shape, as Poly_Product requires.
    void Add_Integrals(const ShapeDef& s, const ShapeDef& basis) {
        const int n = static_cast<int>(s.funcs.size());
        const int d = s.v;
        const int m = static_cast<int>(basis.funcs.size());
        std::vector<std::vector<Poly>> der(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            for (int a = 0; a < d; ++a)
                der[static_cast<size_t>(i)].push_back(Poly_Derivative(s.funcs[static_cast<size_t>(i)], a));
        std::vector<ld> nn, dd;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j <= i; ++j) {
                nn.push_back(Poly_Integral(
                    Poly_Product(s.funcs[static_cast<size_t>(i)], s.funcs[static_cast<size_t>(j)]), s.dom));
                // Index a belongs to function i and b to function j, so the block of an
                // off-diagonal pair is not symmetric in general. For TRI3 the pair (1, 0) holds
                // (-1/2, -1/2, 0, 0), and whoever needs (0, 1) has to transpose it.
                for (int a = 0; a < d; ++a)
                    for (int b = 0; b < d; ++b)
                        dd.push_back(Poly_Integral(Poly_Product(der[static_cast<size_t>(i)][static_cast<size_t>(a)],
                                                                der[static_cast<size_t>(j)][static_cast<size_t>(b)]),
                                                   s.dom));
            }
        // Only pairs with j <= i are stored, pair (i, j) at i(i+1)/2 + j. TRI9 has 45 pairs and
        // with 2 x 2 values each its derivative table has 180 columns.
        const int pairs = n * (n + 1) / 2;
        Add("FE_INT_" + s.name + "_" + s.name, nn, L2(n, 1), FE_STORAGE_PACKED, 1, pairs);
        Add("FE_INT_d" + s.name + "_d" + s.name, dd, L2(n, d), FE_STORAGE_PACKED, 1, pairs * d * d);
        std::vector<ld> nb, db;
        // One row per basis function. For LINE2 the row of 1 is (1/2, 1/2) and the row of x0 is
        // (1/6, 1/3).
        for (int k = 0; k < m; ++k)
            for (int i = 0; i < n; ++i)
                nb.push_back(Poly_Integral(
                    Poly_Product(s.funcs[static_cast<size_t>(i)], basis.funcs[static_cast<size_t>(k)]), s.dom));
        for (int k = 0; k < m; ++k)
            for (int i = 0; i < n; ++i)
                for (int a = 0; a < d; ++a)
                    db.push_back(Poly_Integral(Poly_Product(der[static_cast<size_t>(i)][static_cast<size_t>(a)],
                                                            basis.funcs[static_cast<size_t>(k)]),
                                               s.dom));
        Add("FE_INT_" + s.name + "_" + basis.name, nb, L2(n, 1), FE_STORAGE_FULL, m, n);
        Add("FE_INT_d" + s.name + "_" + basis.name, db, L2(d, n), FE_STORAGE_FULL, m, d * n);
    }

    // Each row is 1 followed by the coordinates of the point, so a field given by its basis
    // coefficients is evaluated by one row product. The LINE3 nodes give (1, 0), (1, 0.5) and (1,
    // 1).
    void Add_Basis_At_Nodes(const std::string& name, const ShapeDef& basis, const std::vector<Point>& pts) {
        const int m = static_cast<int>(basis.funcs.size());
        std::vector<ld> vals;
        for (const Point& p : pts)
            for (const Poly& f : basis.funcs) vals.push_back(Poly_Eval(f, p.data()));
        Add(name, vals, L2(m, 1), FE_STORAGE_FULL, static_cast<int>(pts.size()), m);
    }

    // Gauss-Legendre points moved from [-1, 1] to [0, 1], which halves their distance from the
    // centre. A value of r other than 2 yields the three-point rule.
    static std::vector<Point> Gauss_Points(int r) {
        std::vector<ld> g;
        if (r == 2) {
            // Gives 0.5 -+ 0.2887, that is about 0.2113 and 0.7887.
            const ld h = 1.0L / (2.0L * std::sqrt(3.0L));
            g = {0.5L - h, 0.5L + h};
        } else {
            // Gives about 0.1127, 0.5 and 0.8873.
            const ld h = std::sqrt(0.6L) / 2.0L;
            g = {0.5L - h, 0.5L, 0.5L + h};
        }
        std::vector<Point> pts;
        for (ld eta : g)
            for (ld xi : g) pts.push_back({xi, eta});  // xi fastest
        return pts;
    }

    static std::vector<ld> Gauss_Weights(int r) {
        // The one-dimensional weights add up to 1, the length of the unit interval, so the
        // products add up to the area 1 of the square: four times 1/4, or 25/324 at a corner and
        // 64/324 in the middle for three points.
        std::vector<ld> w = r == 2 ? std::vector<ld>{0.5L, 0.5L} : std::vector<ld>{5.0L / 18, 8.0L / 18, 5.0L / 18};
        std::vector<ld> out;
        // The loops nest as in Gauss_Points, with xi running fastest. Changing the order in one of
        // them alone would pair weights with the wrong points.
        for (ld we : w)
            for (ld wx : w) out.push_back(wx * we);
        return out;
    }

    // Derivative products at the points, packed by pairs, 2 x 2 per pair, without weights.
    void Add_Point_Derivative_Products(const std::string& name, const ShapeDef& s, int r) {
        // Unlike the integral tables, these hold one row per Gauss point. The Jacobian of a
        // general quadrilateral varies over the element, so the products can only be weighted and
        // summed once its geometry is known.
        const std::vector<Point> pts = Gauss_Points(r);
        const int n = static_cast<int>(s.funcs.size());
        std::vector<std::vector<Poly>> der(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            for (int a = 0; a < 2; ++a)
                der[static_cast<size_t>(i)].push_back(Poly_Derivative(s.funcs[static_cast<size_t>(i)], a));
        std::vector<ld> vals;
        for (const Point& p : pts)
            for (int i = 0; i < n; ++i)
                for (int j = 0; j <= i; ++j)
                    for (int a = 0; a < 2; ++a)
                        for (int b = 0; b < 2; ++b)
                            vals.push_back(Poly_Eval(der[static_cast<size_t>(i)][static_cast<size_t>(a)], p.data()) *
                                           Poly_Eval(der[static_cast<size_t>(j)][static_cast<size_t>(b)], p.data()));
        const int pairs = n * (n + 1) / 2;
        Add(name, vals, L2(n, 2), FE_STORAGE_PACKED, static_cast<int>(pts.size()), pairs * 4);
    }

    // The shapes live only during this call, since Add copies their numbers into entries. The
    // order matters at the end: order_ must be complete before the unlisted tables are removed.
    void Build() {
        const ShapeDef line2 = Make_Line("LINE2", 1, {{0, 0}, {1, 0}});
        const ShapeDef line3 = Make_Line("LINE3", 2, {{0, 0}, {0.5L, 0}, {1, 0}});
        const ShapeDef line4 = Make_Line("LINE4", 3, {{0, 0}, {third, 0}, {two_thirds, 0}, {1, 0}});
        const ShapeDef tri3 =
            Make_Area("TRI3", Domain::triangle, 1, 3, {{0, 0}, {1, 0}, {0, 1}}, Complete_Monomials(1));
        const ShapeDef tri6 =
            Make_Area("TRI6", Domain::triangle, 2, 3, {{0, 0}, {0.5L, 0}, {1, 0}, {0.5L, 0.5L}, {0, 1}, {0, 0.5L}},
                      Complete_Monomials(2));
        const ShapeDef tri9 = Make_Tri9();
        const ShapeDef quad4 = Make_Area("QUAD4", Domain::square, 1, 4, {{0, 0}, {1, 0}, {1, 1}, {0, 1}},
                                         {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
        // Eight monomials for eight nodes: the full quadratic plus x0^2 x1 and x0 x1^2. The ninth
        // slot of the dense layout, x0^2 x1^2, stays zero.
        const ShapeDef quad8 = Make_Area("QUAD8", Domain::square, 2, 4,
                                         {{0, 0}, {0.5L, 0}, {1, 0}, {1, 0.5L}, {1, 1}, {0.5L, 1}, {0, 1}, {0, 0.5L}},
                                         {{0, 0}, {1, 0}, {0, 1}, {2, 0}, {1, 1}, {0, 2}, {2, 1}, {1, 2}});
        // The full cubic supplies ten monomials, and x0^3 x1 and x0 x1^3 make up the twelve. Along
        // an edge, where one coordinate is fixed, the functions are cubics set by the four nodes
        // of that edge.
        const ShapeDef quad12 =
            Make_Area("QUAD12", Domain::square, 3, 4,
                      {{0, 0},
                       {third, 0},
                       {two_thirds, 0},
                       {1, 0},
                       {1, third},
                       {1, two_thirds},
                       {1, 1},
                       {two_thirds, 1},
                       {third, 1},
                       {0, 1},
                       {0, two_thirds},
                       {0, third}},
                      {{0, 0}, {1, 0}, {0, 1}, {2, 0}, {1, 1}, {0, 2}, {3, 0}, {2, 1}, {1, 2}, {0, 3}, {3, 1}, {1, 3}});
        const ShapeDef basis2 = Make_Basis("BASIS2", 1);
        const ShapeDef basis3 = Make_Basis("BASIS3", 2);

        for (const ShapeDef* s :
             {&line2, &line3, &line4, &tri3, &tri6, &tri9, &basis2, &basis3, &quad4, &quad8, &quad12})
            Add_Polynom(*s);
        // The two bases are left out because they have no nodes.
        for (const ShapeDef* s : {&line2, &line3, &line4, &tri3, &tri6, &tri9, &quad4, &quad8, &quad12})
            Add_Node_Points(*s);
        for (const ShapeDef* s : {&line2, &line3, &line4}) Add_Integrals(*s, basis2);
        for (const ShapeDef* s : {&tri3, &tri6, &tri9}) Add_Integrals(*s, basis3);

        for (const ShapeDef* s : {&line2, &line3, &line4, &tri3, &tri6, &tri9, &quad4, &quad8, &quad12}) {
            Add_Values_At("FE_NODE_" + s->name, *s, s->nodes);
            Add_Derivatives_At("FE_NODE_d" + s->name, *s, s->nodes);
        }
        const std::vector<Point> line_corners = {{0, 0}, {1, 0}};
        const std::vector<Point> tri_corners = {{0, 0}, {1, 0}, {0, 1}};
        const std::vector<Point> quad_corners = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        // The number after FE_NODE is the number of points the table was evaluated at; names
        // without a number refer to the shape's own nodes.
        Add_Basis_At_Nodes("FE_NODE2_BASIS2", basis2, line2.nodes);
        Add_Values_At("FE_NODE2_LINE3", line3, line_corners);
        Add_Derivatives_At("FE_NODE2_dLINE3", line3, line_corners);
        Add_Values_At("FE_NODE2_LINE4", line4, line_corners);
        Add_Derivatives_At("FE_NODE2_dLINE4", line4, line_corners);
        Add_Basis_At_Nodes("FE_NODE3_BASIS2", basis2, line3.nodes);
        Add_Basis_At_Nodes("FE_NODE3_BASIS3", basis3, tri3.nodes);
        Add_Values_At("FE_NODE3_TRI6", tri6, tri_corners);
        Add_Derivatives_At("FE_NODE3_dTRI6", tri6, tri_corners);
        Add_Values_At("FE_NODE3_TRI9", tri9, tri_corners);
        Add_Derivatives_At("FE_NODE3_dTRI9", tri9, tri_corners);
        Add_Basis_At_Nodes("FE_NODE4_BASIS2", basis2, line4.nodes);
        Add_Basis_At_Nodes("FE_NODE6_BASIS3", basis3, tri6.nodes);
        Add_Basis_At_Nodes("FE_NODE9_BASIS3", basis3, tri9.nodes);
        Add_Values_At("FE_NODE4_QUAD8", quad8, quad_corners);
        Add_Derivatives_At("FE_NODE4_dQUAD8", quad8, quad_corners);
        Add_Values_At("FE_NODE4_QUAD12", quad12, quad_corners);
        Add_Derivatives_At("FE_NODE4_dQUAD12", quad12, quad_corners);

        for (int r : {2, 3}) {
            const std::string suffix = r == 2 ? "2x2" : "3x3";
            const std::vector<Point> pts = Gauss_Points(r);
            std::vector<ld> pv;
            for (const Point& p : pts) {
                pv.push_back(p[0]);
                pv.push_back(p[1]);
            }
            Add("FE_INT_POINT_QUAD" + suffix, pv, L2(2, 1), FE_STORAGE_FULL, r * r, 2);
            Add("FE_INT_FACTOR_QUAD" + suffix, Gauss_Weights(r), L2(1, 1), FE_STORAGE_FULL, r * r, 1);
            // The suffix here is a capital 3X3, unlike in the other names of the 3x3 rule. Lookups
            // depend on case, so kOrder and FE_Fill_Shape_Tables have to use the same spelling.
            Add_Values_At(r == 2 ? "FE_INT_FUNCT_QUAD4" : "FE_INT_FUNCT_QUAD4_3X3", quad4, pts);
            Add_Derivatives_At(r == 2 ? "FE_INT_FUNCT_dQUAD4" : "FE_INT_FUNCT_dQUAD4_3X3", quad4, pts);
            Add_Point_Derivative_Products("FE_INT_FUNCT_dQUAD4_dQUAD4_" + suffix, quad4, r);
            Add_Point_Derivative_Products("FE_INT_FUNCT_dQUAD8_dQUAD8_" + suffix, quad8, r);
            Add_Point_Derivative_Products("FE_INT_FUNCT_dQUAD12_dQUAD12_" + suffix, quad12, r);
        }

        // Sets the index each table has in FE_Const_Matrix_At. A newly generated table needs its
        // name in this list, otherwise the clean-up below removes it again; inserting in the
        // middle shifts the indices that follow.
        static const char* const kOrder[] = {"FE_POLYNOM_LINE2",
                                             "FE_POLYNOM_LINE3",
                                             "FE_POLYNOM_LINE4",
                                             "FE_POLYNOM_TRI3",
                                             "FE_POLYNOM_TRI6",
                                             "FE_POLYNOM_TRI9",
                                             "FE_POLYNOM_BASIS2",
                                             "FE_POLYNOM_BASIS3",
                                             "FE_POLYNOM_QUAD4",
                                             "FE_POLYNOM_QUAD8",
                                             "FE_POLYNOM_QUAD12",
                                             "FE_NODE_POINT_LINE2",
                                             "FE_NODE_POINT_LINE3",
                                             "FE_NODE_POINT_LINE4",
                                             "FE_NODE_POINT_TRI3",
                                             "FE_NODE_POINT_TRI6",
                                             "FE_NODE_POINT_TRI9",
                                             "FE_NODE_POINT_QUAD4",
                                             "FE_NODE_POINT_QUAD8",
                                             "FE_NODE_POINT_QUAD12",
                                             "FE_INT_LINE2_LINE2",
                                             "FE_INT_dLINE2_dLINE2",
                                             "FE_INT_LINE2_BASIS2",
                                             "FE_INT_dLINE2_BASIS2",
                                             "FE_INT_LINE3_LINE3",
                                             "FE_INT_dLINE3_dLINE3",
                                             "FE_INT_LINE3_BASIS2",
                                             "FE_INT_dLINE3_BASIS2",
                                             "FE_INT_LINE4_LINE4",
                                             "FE_INT_dLINE4_dLINE4",
                                             "FE_INT_LINE4_BASIS2",
                                             "FE_INT_dLINE4_BASIS2",
                                             "FE_INT_TRI3_TRI3",
                                             "FE_INT_dTRI3_dTRI3",
                                             "FE_INT_TRI3_BASIS3",
                                             "FE_INT_dTRI3_BASIS3",
                                             "FE_INT_TRI6_TRI6",
                                             "FE_INT_dTRI6_dTRI6",
                                             "FE_INT_TRI6_BASIS3",
                                             "FE_INT_dTRI6_BASIS3",
                                             "FE_INT_TRI9_TRI9",
                                             "FE_INT_dTRI9_dTRI9",
                                             "FE_INT_TRI9_BASIS3",
                                             "FE_INT_dTRI9_BASIS3",
                                             "FE_NODE_LINE2",
                                             "FE_NODE_dLINE2",
                                             "FE_NODE_LINE3",
                                             "FE_NODE_dLINE3",
                                             "FE_NODE_LINE4",
                                             "FE_NODE_dLINE4",
                                             "FE_NODE_TRI3",
                                             "FE_NODE_dTRI3",
                                             "FE_NODE_TRI6",
                                             "FE_NODE_dTRI6",
                                             "FE_NODE_TRI9",
                                             "FE_NODE_dTRI9",
                                             "FE_NODE2_BASIS2",
                                             "FE_NODE2_LINE3",
                                             "FE_NODE2_dLINE3",
                                             "FE_NODE2_LINE4",
                                             "FE_NODE2_dLINE4",
                                             "FE_NODE3_BASIS2",
                                             "FE_NODE3_BASIS3",
                                             "FE_NODE3_TRI6",
                                             "FE_NODE3_dTRI6",
                                             "FE_NODE3_TRI9",
                                             "FE_NODE3_dTRI9",
                                             "FE_NODE4_BASIS2",
                                             "FE_NODE6_BASIS3",
                                             "FE_NODE9_BASIS3",
                                             "FE_NODE_QUAD4",
                                             "FE_NODE_dQUAD4",
                                             "FE_NODE_QUAD8",
                                             "FE_NODE_dQUAD8",
                                             "FE_NODE_QUAD12",
                                             "FE_NODE_dQUAD12",
                                             "FE_NODE4_QUAD8",
                                             "FE_NODE4_dQUAD8",
                                             "FE_NODE4_QUAD12",
                                             "FE_NODE4_dQUAD12",
                                             "FE_INT_POINT_QUAD2x2",
                                             "FE_INT_FACTOR_QUAD2x2",
                                             "FE_INT_POINT_QUAD3x3",
                                             "FE_INT_FACTOR_QUAD3x3",
                                             "FE_INT_FUNCT_QUAD4",
                                             "FE_INT_FUNCT_dQUAD4",
                                             "FE_INT_FUNCT_QUAD4_3X3",
                                             "FE_INT_FUNCT_dQUAD4_3X3",
                                             "FE_INT_FUNCT_dQUAD4_dQUAD4_2x2",
                                             "FE_INT_FUNCT_dQUAD4_dQUAD4_3x3",
                                             "FE_INT_FUNCT_dQUAD8_dQUAD8_2x2",
                                             "FE_INT_FUNCT_dQUAD8_dQUAD8_3x3",
                                             "FE_INT_FUNCT_dQUAD12_dQUAD12_2x2",
                                             "FE_INT_FUNCT_dQUAD12_dQUAD12_3x3"};
        for (const char* name : kOrder) {
            const FE_CONST_MATRIX* m = Find(name);
            // A listed name without a table is skipped without notice, and the later tables move
            // up by one index.
            if (m != nullptr) order_.push_back(m);
        }
        // Generated tables outside the fixed set (none expected) are dropped from the lookup.
        if (order_.size() != by_name_.size()) {
            for (auto it = by_name_.begin(); it != by_name_.end();) {
                bool listed = false;
                for (const FE_CONST_MATRIX* m : order_) listed = listed || m == &it->second->matrix;
                // erase returns the next iterator, so the loop goes on correctly after a removal.
                // Erasing from a map leaves the other entries in place, hence the pointers in
                // order_ stay valid.
                it = listed ? std::next(it) : by_name_.erase(it);
            }
        }
    }
};

// Built on the first call and kept until the program ends, so lookups work whatever the order in
// which other static objects are set up. Build must use its own Find and not this function, which
// would re-enter the initialisation.
const Registry& Tables() {
    static const Registry registry;
    return registry;
}

FE_SHAPE_TABLES g_shape_tables[FE_SHAPE_COUNT];
// The square shapes keep pointers to these two rules, so the rules need static storage just like
// the records.
FE_QUAD_RULE g_rule_2x2;
FE_QUAD_RULE g_rule_3x3;

// Indexed by the FE_SHAPE value, so the order must follow that enumeration. In the names with R,
// the part before it is the field shape and the digit the number of geometry nodes: TRI6R3 is a
// TRI6 field on TRI3 geometry.
const char* const kShapeNames[FE_SHAPE_COUNT] = {"LINE2", "LINE3", "LINE4",  "LINE3R2", "LINE4R2",
                                                 "TRI3",  "TRI6",  "TRI9",   "TRI6R3",  "TRI9R3",
                                                 "QUAD4", "QUAD8", "QUAD12", "QUAD8R4", "QUAD12R4"};

// A misspelled name gives a null pointer and no error, which then ends up in the record being
// filled.
const FE_CONST_MATRIX* T(const std::string& name) { return FE_Find_Const_Matrix(name); }

// s names the shape of the field and geo that of the geometry; they differ for the R2 and R3
// variants. The last three names select the output points, and they must agree with each other so
// that values, derivatives and basis share the same rows.
void Fill_Full(FE_SHAPE_TABLES& t, const std::string& s, const std::string& geo, const std::string& basis,
               const std::string& out_values, const std::string& out_der, const std::string& out_basis) {
    t.field_polynom = T("FE_POLYNOM_" + s);
    t.basis_polynom = T("FE_POLYNOM_" + basis);
    t.geometry_polynom = T("FE_POLYNOM_" + geo);
    t.field_points = T("FE_NODE_POINT_" + s);
    t.geometry_points = T("FE_NODE_POINT_" + geo);
    t.int_n_n = T("FE_INT_" + s + "_" + s);
    t.int_dn_dn = T("FE_INT_d" + s + "_d" + s);
    t.int_n_basis = T("FE_INT_" + s + "_" + basis);
    t.int_dn_basis = T("FE_INT_d" + s + "_" + basis);
    t.int_geometry = T("FE_INT_" + geo + "_" + geo);
    t.node_values = T(out_values);
    t.node_derivatives = T(out_der);
    t.node_basis = T(out_basis);
}

// int_dn_dn receives products per Gauss point here and not finished integrals as in Fill_Full. The
// rule must be the one the products were made with, as row r of the table belongs to weight r.
// Fields without an assignment here stay as FE_Fill_Shape_Tables cleared them.
void Fill_Square(FE_SHAPE_TABLES& t, const std::string& s, const std::string& geo, const std::string& products,
                 const FE_QUAD_RULE* rule) {
    t.field_polynom = T("FE_POLYNOM_" + s);
    t.geometry_polynom = T("FE_POLYNOM_" + geo);
    t.field_points = T("FE_NODE_POINT_" + s);
    t.geometry_points = T("FE_NODE_POINT_" + geo);
    t.int_dn_dn = T(products);
    t.rule = rule;
}

}  // namespace

// A shape out of range gives an empty string and not null, so the result can be printed without a
// check.
const char* FE_Shape_Name(FE_SHAPE shape) {
    if (shape < 0 || shape >= FE_SHAPE_COUNT) return "";
    return kShapeNames[shape];
}

const FE_CONST_MATRIX* FE_Find_Const_Matrix(std::string_view name) { return Tables().Find(name); }

int FE_Const_Matrix_Count() { return Tables().Count(); }

const FE_CONST_MATRIX* FE_Const_Matrix_At(int index) { return Tables().At(index); }

// Returns the shared record itself and not a copy. Its address stays the same when the tables are
// filled again; a shape out of range gives nullptr.
FE_SHAPE_TABLES* FE_Shape_Tables(FE_SHAPE shape) {
    if (shape < 0 || shape >= FE_SHAPE_COUNT) return nullptr;
    return &g_shape_tables[shape];
}

// Can be repeated: each call clears the records and sets the same pointers again, as the registry
// does not change after it has been built. The first lookup here builds the registry if nothing
// has asked for it before.
void FE_Fill_Shape_Tables() {
    g_rule_3x3 = FE_QUAD_RULE{T("FE_INT_POINT_QUAD3x3"), T("FE_INT_FACTOR_QUAD3x3"), T("FE_INT_FUNCT_QUAD4_3X3"),
                              T("FE_INT_FUNCT_dQUAD4_3X3")};
    g_rule_2x2 = FE_QUAD_RULE{T("FE_INT_POINT_QUAD2x2"), T("FE_INT_FACTOR_QUAD2x2"), T("FE_INT_FUNCT_QUAD4"),
                              T("FE_INT_FUNCT_dQUAD4")};
    // Clearing first matters because Fill_Full and Fill_Square set different fields, and each
    // leaves the rest untouched.
    for (FE_SHAPE_TABLES& t : g_shape_tables) t = FE_SHAPE_TABLES{};
    Fill_Full(g_shape_tables[FE_SHAPE_LINE2], "LINE2", "LINE2", "BASIS2", "FE_NODE_LINE2", "FE_NODE_dLINE2",
              "FE_NODE2_BASIS2");
    Fill_Full(g_shape_tables[FE_SHAPE_LINE3], "LINE3", "LINE3", "BASIS2", "FE_NODE_LINE3", "FE_NODE_dLINE3",
              "FE_NODE3_BASIS2");
    Fill_Full(g_shape_tables[FE_SHAPE_LINE4], "LINE4", "LINE4", "BASIS2", "FE_NODE_LINE4", "FE_NODE_dLINE4",
              "FE_NODE4_BASIS2");
    // A quadratic field on the straight two-node line: geometry tables come from LINE2, and
    // results are formed at the two ends and not at the three field nodes.
    Fill_Full(g_shape_tables[FE_SHAPE_LINE3R2], "LINE3", "LINE2", "BASIS2", "FE_NODE2_LINE3", "FE_NODE2_dLINE3",
              "FE_NODE2_BASIS2");
    Fill_Full(g_shape_tables[FE_SHAPE_LINE4R2], "LINE4", "LINE2", "BASIS2", "FE_NODE2_LINE4", "FE_NODE2_dLINE4",
              "FE_NODE2_BASIS2");
    Fill_Full(g_shape_tables[FE_SHAPE_TRI3], "TRI3", "TRI3", "BASIS3", "FE_NODE_TRI3", "FE_NODE_dTRI3",
              "FE_NODE3_BASIS3");
    Fill_Full(g_shape_tables[FE_SHAPE_TRI6], "TRI6", "TRI6", "BASIS3", "FE_NODE_TRI6", "FE_NODE_dTRI6",
              "FE_NODE6_BASIS3");
    Fill_Full(g_shape_tables[FE_SHAPE_TRI9], "TRI9", "TRI9", "BASIS3", "FE_NODE_TRI9", "FE_NODE_dTRI9",
              "FE_NODE9_BASIS3");
    Fill_Full(g_shape_tables[FE_SHAPE_TRI6R3], "TRI6", "TRI3", "BASIS3", "FE_NODE3_TRI6", "FE_NODE3_dTRI6",
              "FE_NODE3_BASIS3");
    Fill_Full(g_shape_tables[FE_SHAPE_TRI9R3], "TRI9", "TRI3", "BASIS3", "FE_NODE3_TRI9", "FE_NODE3_dTRI9",
              "FE_NODE3_BASIS3");
    Fill_Square(g_shape_tables[FE_SHAPE_QUAD4], "QUAD4", "QUAD4", "FE_INT_FUNCT_dQUAD4_dQUAD4_2x2", &g_rule_2x2);
    Fill_Square(g_shape_tables[FE_SHAPE_QUAD8], "QUAD8", "QUAD8", "FE_INT_FUNCT_dQUAD8_dQUAD8_2x2", &g_rule_2x2);
    // The cubic shape pairs its products with the 3x3 rule, nine rows for nine weights, whereas
    // QUAD4 and QUAD8 use four of each.
    Fill_Square(g_shape_tables[FE_SHAPE_QUAD12], "QUAD12", "QUAD12", "FE_INT_FUNCT_dQUAD12_dQUAD12_3x3", &g_rule_3x3);
    Fill_Square(g_shape_tables[FE_SHAPE_QUAD8R4], "QUAD8", "QUAD4", "FE_INT_FUNCT_dQUAD8_dQUAD8_2x2", &g_rule_2x2);
    Fill_Square(g_shape_tables[FE_SHAPE_QUAD12R4], "QUAD12", "QUAD4", "FE_INT_FUNCT_dQUAD12_dQUAD12_3x3", &g_rule_3x3);
}

// A null table or an index out of range reads as 0.0, which a caller cannot tell from a stored
// zero. For packed tables column is the flat position: in the TRI3 derivative integrals, pair (1,
// 0) with a = 0, b = 1 is column 1*4 + 0*2 + 1 = 5 and holds -1/2.
double FE_Table_Value(const FE_CONST_MATRIX* table, int row, int column) {
    if (table == nullptr || row < 0 || column < 0 || row >= table->rows || column >= table->columns) return 0.0;
    return table->values[static_cast<size_t>(row) * table->columns + static_cast<size_t>(column)];
}
