// Pieces shared by the element handlers of the plane-stress and the plate model
// (plane_stress_handlers.cpp, plate_handlers.cpp): counted element arrays, the load-case count,
// edge lengths and the solved corner freedoms of one load case.
#pragma once

#include <cmath>

#include "fenetz/model_type.h"
#include "fenetz/solver_model.h"

namespace element_handlers {

// n doubles from the counted memory of the model.
inline double* Counted_Doubles(int n) {
    return static_cast<double*>(Alloc_FEM_Memory(static_cast<long long>(n) * static_cast<long long>(sizeof(double))));
}

inline int Load_Cases() { return FEM_Model_Type().load_case_count; }

inline double Line_Length(const FEM_NODE* a, const FEM_NODE* b) { return std::hypot(b->x - a->x, b->y - a->y); }

// The three freedoms of each node in load case lc (0 where a freedom has no solution row).
inline void Node_Displacements(const FEM_NODE* const* nodes, int count, int lc, double* u) {
    for (int k = 0; k < count; ++k)
        for (int j = 0; j < 3; ++j) u[3 * k + j] = nodes[k]->rhs[j] ? nodes[k]->rhs[j][lc] : 0.0;
}

}  // namespace element_handlers
