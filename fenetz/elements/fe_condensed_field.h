// The condensation shared by the element kernels: a field of the full interpolation (the
// rotations, or the displacements of the membrane and the deflection of the plate) with its
// transformation blocks T, condensed onto the element's corner and edge freedoms, and expanded
// back from them.
//
// Internal to the kernels (fe_membrane_kernels.cpp, fe_plate_kernels.cpp). Work arrays are on
// the stack, sized for the largest element of either kernel.
#pragma once

#include "fenetz/elements/fe_dense.h"
#include "fenetz/elements/fe_desc.h"

namespace fe_condensed {

inline constexpr int kCornerStride = 3;  // freedoms of a corner group
// Largest packed element matrix and largest full-interpolation work: the membrane's 12-node
// square with two components, 78 pairs of 2 x 2 blocks (the plate needs 36 x 4 + 78).
inline constexpr int kMaxPacked = 90;
inline constexpr int kMaxBlocks = 312;

struct Field {
    const FE_DISPL_TYPE* type;
    const double* T;
    int block_size;
    int offset;  // component offset inside a corner group
    int e;       // components
    int g;       // condensed nodes per edge
    int full;    // values of the full interpolation
};

// out += T^T blocks T, packed.
inline void Condense_Matrix(const FE_ELEMENT_DATA* d, const Field& f, const double* blocks, double* out) {
    Condense_Edge_Matrix(f.T, f.block_size, blocks, out, f.offset, f.e, kCornerStride, d->desc->extra_per_edge, f.g,
                         d->desc->edges, d->desc->closed);
}

// full = T freedoms (node_step between the corner groups of freedoms).
inline void Expand(const FE_ELEMENT_DATA* d, const Field& f, const double* freedoms, int node_step, double* full) {
    Dense_Zero(full, f.full);
    Expand_Edge_Vector(f.T, f.block_size, freedoms, node_step, kCornerStride, node_step, full, f.offset, f.e,
                       kCornerStride, d->desc->extra_per_edge, f.g, d->desc->edges, d->desc->closed);
}

// Work matrix of the type operation op(type, blocks), condensed and added into out.
template <class Op>
void Add_Condensed(const FE_ELEMENT_DATA* d, const Field& f, Op op, double* out) {
    double blocks[kMaxBlocks];
    op(f.type, blocks);
    double work[kMaxPacked];
    Dense_Zero(work, d->desc->packed_size);
    Condense_Matrix(d, f, blocks, work);
    Dense_Add(work, out, d->desc->packed_size);
}

// The same, into a cleared out.
template <class Op>
void Set_Condensed(const FE_ELEMENT_DATA* d, const Field& f, Op op, double* out) {
    double blocks[kMaxBlocks];
    op(f.type, blocks);
    Dense_Zero(out, d->desc->packed_size);
    Condense_Matrix(d, f, blocks, out);
}

}  // namespace fe_condensed
