// Element descriptors and interpolation types of the element library.
//
// Three layers of static, read-only records over the constant tables of fe_shapes.h:
// interpolation types (a shape with a field kind and its geometry/DOF descriptor
// GDESC), the eight element descriptors of the two structural models, and the
// per-element data block that ties an element instance to its descriptor. All
// records live for the whole run; callers only hold pointers to them. The
// initialisers are not thread-safe and must run before any element is set up.
#pragma once

#include <cstdint>
#include <string_view>

#include "fenetz/elements/fe_shapes.h"

// Geometry/DOF descriptor. The three index tables lay out a node-block packed matrix:
// the block of node pair (i, j <= i) is d_i x d_j row-major at block_offset[i(i+1)/2 + j].
struct GDESC {
    const char* name = nullptr;
    const int32_t* dofs_per_node = nullptr;
    const int32_t* first_dof = nullptr;
    const int32_t* block_offset = nullptr;
    uint16_t space_dimension = 2;
    uint16_t element_dimension = 0;
    uint16_t nodes = 0;
    uint16_t output_nodes = 0;
    uint16_t strain_components = 0;
    uint16_t second_dimension = 2;
    uint16_t dof_count = 0;
    uint16_t work_size = 0;
    int32_t storage = 1;  // 1: node-block packed symmetric
};

// Field kinds: one or two values per node, on a line optionally with two strain components.
enum FE_FIELD_KIND : int { FE_FIELD_D1, FE_FIELD_D2, FE_FIELD_D1S2, FE_FIELD_D2S2 };

struct FE_DISPL_TYPE;

// Point (always null), line and area type of one interpolation family.
struct FE_DISPL_FAMILY {
    const FE_DISPL_TYPE* point = nullptr;
    const FE_DISPL_TYPE* line = nullptr;
    const FE_DISPL_TYPE* area = nullptr;
};

// Interpolation type.
struct FE_DISPL_TYPE {
    GDESC* gdesc = nullptr;
    const FE_DISPL_FAMILY* family = nullptr;
    const FE_SHAPE_TABLES* tables = nullptr;
    const char* name = nullptr;
    int32_t strain_components = 0;
};

// Element descriptor (field numbers of the design in the comments).
struct FE_ELEMENT_DESC {
    GDESC* gdesc;                   // 1
    const char* name;               // 2
    uint16_t dof_count;             // 3
    uint16_t packed_size;           // 4 node-block packed size of the element matrix
    uint16_t full_dofs_1;           // 5
    uint16_t full_dofs_2;           // 6
    uint16_t corners;               // 7
    uint16_t edges;                 // 8
    uint16_t condensed_1;           // 9  condensed nodes per edge, first field
    uint16_t condensed_2;           // 10
    uint16_t extra_per_edge;        // 11
    uint16_t block_size_1;          // 12 doubles per edge in the first field's blocks
    uint16_t block_size_2;          // 13
    uint16_t corner_stride;         // 14
    int32_t closed;                 // 15
    const FE_DISPL_TYPE* field_1;   // 16 (set by the model's initialiser)
    const FE_DISPL_TYPE* field_2;   // 17
    const FE_DISPL_TYPE* geometry;  // 18
};

// Largest edge-coefficient storage of any descriptor (quadrilateral membrane: 4 x (6 + 24)).
constexpr int FE_ELEMENT_DATA_BLOCK_DOUBLES = 120;

// Per-element data behind the geometric frame of an element instance.
struct FE_ELEMENT_DATA {
    const FE_ELEMENT_DESC* desc = nullptr;
    const FE_DISPL_TYPE* type[3] = {nullptr, nullptr, nullptr};  // first field, second field, geometry
    uint16_t block_position_1 = 0;                               // index into blocks of the first field's edge blocks
    uint16_t block_position_2 = 0;
    double blocks[FE_ELEMENT_DATA_BLOCK_DOUBLES] = {};
};

// The eight element descriptors and their own GDESCs.
extern FE_ELEMENT_DESC FE_FF_MEMBRANE_LINE2;
extern FE_ELEMENT_DESC FE_FF_MEMBRANE_QUAD4;
extern FE_ELEMENT_DESC FE_FF_MEMBRANE_TRI3_LINEAR;
extern FE_ELEMENT_DESC FE_FF_MEMBRANE_TRI3;
extern FE_ELEMENT_DESC FE_DKT_PLATE_QUAD4;
extern FE_ELEMENT_DESC FE_DKT_PLATE_LINE2;
extern FE_ELEMENT_DESC FE_DKT_PLATE_TRI3E1;
extern FE_ELEMENT_DESC FE_DKT_PLATE_TRI3;
extern GDESC FE_MEMBRANE_LINE2_GDESC;
extern GDESC FE_MEMBRANE_QUAD4_GDESC;
extern GDESC FE_MEMBRANE_TRI3_LINEAR_GDESC;
extern GDESC FE_MEMBRANE_TRI3_GDESC;
extern GDESC FE_PLATE_QUAD4_GDESC;
extern GDESC FE_PLATE_LINE2_GDESC;
extern GDESC FE_PLATE_TRI3E1_GDESC;
extern GDESC FE_PLATE_TRI3_GDESC;

// The interpolation type of a kind and shape (null for an S2 kind on a non-line shape).
// The type records exist from the start; Build_GDESC_Tables fills them.
const FE_DISPL_TYPE* FE_Displ_Type(FE_FIELD_KIND kind, FE_SHAPE shape);
// By name, e.g. "FE_DISPL2D1_TRI3"; null when unknown.
const FE_DISPL_TYPE* FE_Find_Displ_Type(std::string_view name);
// The 30 families in their fixed order (null outside 0..29).
const FE_DISPL_FAMILY* FE_Displ_Family_At(int index);

// Fills the shape table sets, Gauss rules, the 40 type GDESCs and the 30 families once.
// Returns 0 on the building call, nonzero afterwards.
int Build_GDESC_Tables();
// Index tables for 1, 2 or 3 DOFs per node; 0 ok, 1 failure (the GDESC is unchanged).
int Select_GDESC_Index_Tables(GDESC* gdesc, unsigned dofs_per_node);
// One-time set-up of the descriptors of the plane-stress and the plate model; nonzero.
int Init_Membrane_Descriptors();
int Init_Plate_Descriptors();

// ---- Operations on an interpolation type (n nodes, f DOFs per node, s strain components,
// r output nodes, d reference dimension). Results are written unless stated.

GDESC* FE_Displ_GDESC(const FE_DISPL_TYPE* type);
// Copies a type handle into an element-data slot.
void FE_Store_Handle(const FE_DISPL_TYPE** destination, const FE_DISPL_TYPE* value);
// Block p (f x f at out + p f^2) = Q (f^2 x d^2 row-major) times the d^2 values of ∫ dNi dNj.
void FE_Displ_Stiffness_Blocks(const FE_DISPL_TYPE* type, const double* Q, double* out);
// With a Gauss rule: out = sum over points of weight (Q of that point, a doubles apart) times the
// point's derivative products; without one as FE_Displ_Stiffness_Blocks with the first Q.
void FE_Displ_Stiffness_Blocks_Points(const FE_DISPL_TYPE* type, const double* Q, int a, double* out);
// Block p = Q (f^2) times ∫ Ni Nj.
void FE_Displ_Mass_Blocks(const FE_DISPL_TYPE* type, const double* Q, double* out);
// Block p = m_p S (mode 0: S full f x f), m_p values[0] I (mode 1), m_p diag(values) (mode 2).
void FE_Displ_Mass_Blocks_Expanded(const FE_DISPL_TYPE* type, const double* values, double* out, int mode, int f);
// out[j f + i] = sum_k (∫ Nj bk) coefficient[k a + i]; m = 0 clears out.
void FE_Displ_Load_Vector(const FE_DISPL_TYPE* type, const double* coefficients, int a, double* out, int m);
// out[j f + i] = Nj(point) value[i].
void FE_Displ_Point_Load(const FE_DISPL_TYPE* type, const double* point, const double* value, double* out);
// Linear load over a sub-triangle (its three corners in this type's reference coordinates,
// corner_stride apart): consistent nodal values of the family's area type, placed at that
// type's node points mapped into the sub-triangle, scattered onto this type's nodes.
void FE_Displ_Area_Edge_Load(const FE_DISPL_TYPE* type, const double* corners, int corner_stride,
                             const double* coefficients, int a, double* out, int m);
// The same along a sub-segment (two points) with the family's line type.
void FE_Displ_Line_Edge_Load(const FE_DISPL_TYPE* type, const double* ends, int end_stride, const double* coefficients,
                             int a, double* out, int m);
// The gradient load of the basis coefficients: out[j f + i] = -(sum_k sum_dir ∫ dNj/dξdir bk
// coefficient[k a + i d + dir]), each of the f components with its own d gradient values per row.
void FE_Displ_Gradient_Load(const FE_DISPL_TYPE* type, const double* coefficients, int a, double* out, int m);
// Per output node r: G[j][i] = sum_k dNk/dξi(r) u[k a + j]; out row r (o apart, s values) = Q G
// with Q s x f d column-major (leading dimension s), G read at j d + i.
void FE_Displ_Node_Strains(const FE_DISPL_TYPE* type, const double* Q, const double* u, int a, double* out, int o);
// Per output node r: v[j] = sum_k Nk(r) u[k a + j]; out row r = -(Q v), Q f x f column-major;
// without Q the rows are cleared.
void FE_Displ_Node_Values(const FE_DISPL_TYPE* type, const double* Q, const double* u, int a, double* out, int o);
// Per output node: out row (s values) = M (s x m column-major, leading dimension ld) times the basis there.
void FE_Displ_Node_Basis(const FE_DISPL_TYPE* type, const double* M, int ld, double* out, int o, int m);
// *out = sum_ij G_ij (x_i . S x_j), G = ∫ of products of the geometry functions, S packed s x s.
void FE_Displ_Quadratic_Form(const FE_DISPL_TYPE* type, const double* S, const double* x, int a, double* out);
