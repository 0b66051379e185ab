// Reference shapes of the element library and the constant tables over them.
//
// Every element matrix is assembled from exact integrals of products of shape
// functions over the reference element (line 0..1, triangle (0,0) (1,0) (0,1) of
// area 1/2, unit square), kept as named read-only tables. The tables are generated
// once, on first use, from the shape definitions; they live until the process ends
// and the caller never owns or frees them. Reference coordinates are unit-free.
#pragma once

#include <cstdint>
#include <string_view>

// Counts of a table: (a, b) and, for polynomial tables, (variables, degree).
struct FE_CONST_LAYOUT {
    uint16_t a = 0;
    uint16_t b = 0;
    uint16_t variables = 0;
    uint16_t degree = 0;
};

// Storage kinds of a constant table.
enum : int32_t {
    FE_STORAGE_FULL = 0,    // rows x columns, row-major
    FE_STORAGE_PACKED = 2,  // packed by function pairs (i, j <= i) at i(i+1)/2 + j
};

// One named constant table.
struct FE_CONST_MATRIX {
    const char* name = nullptr;
    const double* values = nullptr;
    const FE_CONST_LAYOUT* layout = nullptr;
    int32_t storage = FE_STORAGE_FULL;
    uint16_t rows = 0;
    uint16_t columns = 0;
};

// A Gauss rule on the unit square: points, product weights, bilinear functions and
// their derivatives at the points.
struct FE_QUAD_RULE {
    const FE_CONST_MATRIX* points = nullptr;
    const FE_CONST_MATRIX* factors = nullptr;
    const FE_CONST_MATRIX* functions = nullptr;
    const FE_CONST_MATRIX* derivatives = nullptr;
};

// The tables that one interpolation type needs, in slot order; spare slots are null.
struct FE_SHAPE_TABLES {
    const FE_CONST_MATRIX* field_polynom = nullptr;     // 1
    const FE_CONST_MATRIX* basis_polynom = nullptr;     // 2
    const FE_CONST_MATRIX* geometry_polynom = nullptr;  // 3
    const FE_CONST_MATRIX* field_points = nullptr;      // 4
    const FE_CONST_MATRIX* geometry_points = nullptr;   // 5
    const FE_CONST_MATRIX* int_n_n = nullptr;           // 6  ∫ N N
    const FE_CONST_MATRIX* int_dn_dn = nullptr;         // 7  ∫ dN dN (squares: per-point products)
    const FE_CONST_MATRIX* int_n_basis = nullptr;       // 8  ∫ N basis
    const FE_CONST_MATRIX* int_dn_basis = nullptr;      // 9  ∫ dN basis
    const FE_CONST_MATRIX* int_geometry = nullptr;      // 10 ∫ of geometry function products
    const FE_CONST_MATRIX* node_values = nullptr;       // 11 field functions at the output nodes
    const FE_CONST_MATRIX* node_derivatives = nullptr;  // 12 their derivatives there
    const FE_CONST_MATRIX* node_basis = nullptr;        // 13 basis at the output nodes
    const void* spare14 = nullptr;                      // 14
    const FE_QUAD_RULE* rule = nullptr;                 // 15 squares only
    const void* spare16 = nullptr;
    const void* spare17 = nullptr;
    const void* spare18 = nullptr;
};

// The 15 reference shapes (a suffix R<k> marks edge nodes condensed onto k corners).
enum FE_SHAPE : int {
    FE_SHAPE_LINE2,
    FE_SHAPE_LINE3,
    FE_SHAPE_LINE4,
    FE_SHAPE_LINE3R2,
    FE_SHAPE_LINE4R2,
    FE_SHAPE_TRI3,
    FE_SHAPE_TRI6,
    FE_SHAPE_TRI9,
    FE_SHAPE_TRI6R3,
    FE_SHAPE_TRI9R3,
    FE_SHAPE_QUAD4,
    FE_SHAPE_QUAD8,
    FE_SHAPE_QUAD12,
    FE_SHAPE_QUAD8R4,
    FE_SHAPE_QUAD12R4,
    FE_SHAPE_COUNT
};

// Name of a shape ("LINE2" ... "QUAD12R4"); "" for an invalid value.
const char* FE_Shape_Name(FE_SHAPE shape);

// The table with that name, or null. Builds all tables on the first call.
const FE_CONST_MATRIX* FE_Find_Const_Matrix(std::string_view name);

// All tables in their fixed order (94 of them); index outside 0..count-1 gives null.
int FE_Const_Matrix_Count();
const FE_CONST_MATRIX* FE_Const_Matrix_At(int index);

// The shape's table set with the slot contents fixed per shape (unfilled until
// FE_Fill_Shape_Tables has run; Build_GDESC_Tables runs it).
FE_SHAPE_TABLES* FE_Shape_Tables(FE_SHAPE shape);
// Clears and fills the 15 table sets and the two Gauss rule records.
void FE_Fill_Shape_Tables();

// Value of one entry of a full table (row, column); 0 outside the table.
double FE_Table_Value(const FE_CONST_MATRIX* table, int row, int column);
