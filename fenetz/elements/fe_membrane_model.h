// Plane-stress model layer: the element library as the plane-stress handlers of the
// finite-element program see it.
//
// Per element kind a short fixed sequence: set the geometry of an instance, set its
// material, spring or beam data, compute its packed stiffness, its consistent node loads
// and its results from node displacements. Freedoms: u_x, u_y and the in-plane rotation
// per node, node after node. Every matrix leaving this layer is packed symmetric: entry
// (i, j <= i) at i(i+1)/2 + j, i.e. the upper triangle column by column (21 values for a
// two-node line element, 45 for the triangle, 78 for the four-node interface spring).
//
// Units follow the caller (the design program passes N and mm): membrane matrices in
// N/mm (thickness included), membrane and line forces in N/mm, springs per length.
// Instances and output buffers belong to the caller; the layer keeps only its one-time
// set-up, the two rigidity thresholds and the text of the last membrane-routine status.
// Single-threaded. Every operation returns 0 when a required pointer is missing.
//
// Calling order per element kind (build phase | results phase, which repeats the set-up):
//   triangle:         Init_Membrane_Isotropic_Material or _Orthotropic_, Set_Membrane_Tri3_Geometry,
//                     Set_Membrane_Tri3_Material, Calc_Membrane_Tri3_Stiffness (0: reject the run),
//                     per load case Calc_Membrane_Tri3_AreaLoad_Vector | Calc_Membrane_Tri3_Stresses
//   line support:     Set_Membrane_Line2_Geometry, Init_Membrane_Line_Spring, Orient_Membrane_Line_Spring,
//                     Calc_Membrane_Line_Spring_Stiffness | Calc_Membrane_Line_Spring_Forces
//   line load:        Set_Membrane_Line2_Geometry, Calc_Membrane_LineLoad_Vector
//   beam:             Set_Membrane_Line2_Geometry, Init_Membrane_Beam_Section, Set_Membrane_Beam,
//                     Calc_Membrane_Beam_Stiffness | Calc_Membrane_Beam_Forces
//   interface spring: Set_Membrane_Interface_Geometry, Init_Membrane_Line_Spring,
//                     Orient_Membrane_Line_Spring, Calc_Membrane_Interface_Stiffness |
//                     Calc_Membrane_Interface_Forces
// Init_Membrane_Library runs once before all of them (the geometry setters call it too).
#pragma once

#include "fenetz/elements/fe_element.h"
#include "fenetz/elements/fe_material.h"

// Symmetric membrane matrix (n_x, n_y, n_xy) from (eps_x, eps_y, gamma_xy), thickness
// included: D11, D12, D22, D13, D23, D33.
struct MATERIAL_MATRIX {
    double D[6];
};

enum : int { FE_MATERIAL_ISOTROPIC = 1, FE_MATERIAL_PLATE_ORTHOTROPIC = 2, FE_MATERIAL_ORTHOTROPIC = 3 };

// Material of one triangle as the kernels use it.
struct ELEMENT_MATERIAL {
    FE_TRI3_MATERIAL_TERMS terms;  // D, D^-1, stresses of the unit gradients, kernel
    int kind;
};

// A spring in its own axes: rotational constant, then the 2 x 2 translational matrix
// (k11, k12, k22) turned by the angle it was given with.
struct SPRING_DATA {
    double k_rot;
    double k[3];
};

// A spring along one line element, global axes.
struct LINE_SPRING {
    int flags;
    double k_rot;
    double k[4];  // k11, k12, k21 (= k12), k22
};

// Beam: axial block (S = E A t t^T packed, its inverse, S/L twice), bending scalar
// (E I, 1/(E I), E I / L, E I / L), flag word.
struct BEAM_DATA {
    double axial[FE_BEAM_BLOCK_DOUBLES];
    double bending[4];
    int flags;
};

// Flag word of springs and beams.
enum : int {
    FE_SPRING_SET = 0x1,
    FE_SPRING_TRANSLATION = 0x1000,  // beam: axial part
    FE_SPRING_ROTATION = 0x2000,     // beam: bending part
    FE_SPRING_TRANSLATION_RIGID = 0x10000,
    FE_SPRING_ROTATION_RIGID = 0x20000,
};

constexpr double FE_DEFAULT_TRANSLATIONAL_THRESHOLD = 1.0e8;
constexpr double FE_DEFAULT_ROTATIONAL_THRESHOLD = 1.0e7;
// Length of the status texts of the membrane routines as this layer calls them.
constexpr int FE_MEMBRANE_STATUS_LENGTH = 10;

int Init_Membrane_Library();

// ---- Triangle.
int Set_Membrane_Tri3_Geometry(TRI3_ELEMENT* element, const double* xy, int stride);
int Set_Membrane_Tri3_Material(TRI3_ELEMENT* element, ELEMENT_MATERIAL* out, const MATERIAL_MATRIX* material, int kind);
// Returns the kind (1), or 0 with a zero matrix for |nu| >= 1.
int Init_Membrane_Isotropic_Material(MATERIAL_MATRIX* out, double E, double nu, double t);
// E1 along the material's first axis at `angle` [rad] to x, E2 across, nu the contraction of the
// first axis under a stress across, shear modulus G, thickness t: t times the plane-stress matrix
// E1/f, nu E1/f, E2/f, G with f = 1 - nu^2 E1/E2. When nu^2 E1/E2 >= 0.99 (which would make the
// matrix singular or indefinite, e.g. a strongly cracked second direction) nu is taken as the
// contraction of the softer axis: nu E2/f with f = 1 - nu^2 E2/E1. Returns the kind (3), or 0
// with a zero matrix when no positive-definite reading exists.
int Init_Membrane_Orthotropic_Material(MATERIAL_MATRIX* out, double E1, double E2, double nu, double G, double angle,
                                       double t);
// 45 packed values. Returns 1, or 0 when the membrane routine rejects the triangle
// (clockwise or degenerate corners); then K is zero and Get_Membrane_Status tells why.
int Calc_Membrane_Tri3_Stiffness(TRI3_ELEMENT* element, ELEMENT_MATERIAL* material, double* K);
// The same from the triangle's corners and its material matrix alone (the assembly needs
// neither the element's load blocks nor the material's recovery terms for it).
int Calc_Membrane_Tri3_Frame_Stiffness(const TRI3_FRAME* frame, const MATERIAL_MATRIX* material, double* K);
// Linear area load from (p_x, p_y) at the corners (stride apart) into the 9 node loads.
int Calc_Membrane_Tri3_AreaLoad_Vector(TRI3_ELEMENT* element, const double* corner_loads, int stride, double* F);
// (p_x, p_y, m) at the corners: all three components.
int Calc_Membrane_Tri3_AreaLoad_Vector_Full(TRI3_ELEMENT* element, const double* corner_loads, int stride, double* F);
// The distributed moment alone (m at the corners, stride apart).
int Calc_Membrane_Tri3_AreaMoment_Vector(TRI3_ELEMENT* element, const double* corner_moments, int stride, double* F);
// Point load (p_x, p_y, m) at a reference point (xi, eta): all, moment only, forces only.
int Calc_Membrane_Tri3_PointLoad_Vector(TRI3_ELEMENT* element, const double* point, const double* value, double* F);
int Calc_Membrane_Tri3_PointMoment_Vector(TRI3_ELEMENT* element, const double* point, const double* value, double* F);
int Calc_Membrane_Tri3_PointForce_Vector(TRI3_ELEMENT* element, const double* point, const double* value, double* F);
// Linear load ((p_x, p_y, m) at the three points, stride apart) over a sub-triangle given by
// three points (xi, eta) of the triangle's reference coordinates: all, moment only, forces only.
int Calc_Membrane_Tri3_PatchLoad_Vector(TRI3_ELEMENT* element, const double* points, const double* loads, int stride,
                                        double* F);
int Calc_Membrane_Tri3_PatchMoment_Vector(TRI3_ELEMENT* element, const double* points, const double* loads, int stride,
                                          double* F);
int Calc_Membrane_Tri3_PatchForce_Vector(TRI3_ELEMENT* element, const double* points, const double* loads, int stride,
                                         double* F);
// The same along a segment between two reference points (loads per length at its ends).
int Calc_Membrane_Tri3_StripLoad_Vector(TRI3_ELEMENT* element, const double* points, const double* loads, int stride,
                                        double* F);
int Calc_Membrane_Tri3_StripMoment_Vector(TRI3_ELEMENT* element, const double* points, const double* loads, int stride,
                                          double* F);
int Calc_Membrane_Tri3_StripForce_Vector(TRI3_ELEMENT* element, const double* points, const double* loads, int stride,
                                         double* F);
// Corner membrane forces (n_x, n_y, n_xy) into out rows (out_stride apart) from the 9
// freedoms (stride must be 3). Returns 0 when the membrane routine accepted the
// triangle, 1 when it left a status (Get_Membrane_Status), 0 also for a missing pointer.
int Calc_Membrane_Tri3_Stresses(TRI3_ELEMENT* element, ELEMENT_MATERIAL* material, const double* u, int stride,
                                double* out, int out_stride);

// ---- Quadrilateral over FE_FF_MEMBRANE_QUAD4 (not used by the program's meshes).
// Per-Gauss-point frames of the displacement field's rule.
struct QUAD4_POINT_DATA {
    int points;
    TRI3_FRAME frames[FE_MAX_MATERIAL_POINTS];
};
struct QUAD4_MATERIAL {
    FE_POINT_MATERIAL_TERMS terms;  // recovery terms (stresses of the unit gradients) negated
    int kind;
};
int Set_Membrane_Quad4_Geometry(QUAD4_ELEMENT* element, const double* xy, int stride);
int Set_Membrane_Quad4_Points(QUAD4_ELEMENT* element, QUAD4_POINT_DATA* out);
int Set_Membrane_Quad4_Material(QUAD4_ELEMENT* element, QUAD4_MATERIAL* out, const MATERIAL_MATRIX* material, int kind);
int Membrane_Quad4_Point_Count(const QUAD4_ELEMENT* element);
// Displacement-field stiffness of the quadrilateral by its Gauss rule, 78 packed values.
int Calc_Membrane_Quad4_Stiffness(QUAD4_ELEMENT* element, QUAD4_MATERIAL* material, double* K);

// ---- Line elements (line supports, line loads, beams, interface springs).
int Set_Membrane_Line2_Geometry(LINE_ELEMENT* element, const double* xy, int stride);
int Set_Membrane_Interface_Geometry(LINE_ELEMENT* element, const double* xy, int stride);
// k = (along, across) or null, k_rot or null; returns the flag word.
int Init_Membrane_Line_Spring(SPRING_DATA* out, const double* k, const double* k_rot, double angle);
int Orient_Membrane_Line_Spring(LINE_ELEMENT* element, LINE_SPRING* out, const SPRING_DATA* spring, int flags);
int Calc_Membrane_Line_Spring_Stiffness(LINE_ELEMENT* element, LINE_SPRING* spring, double* K);
// Forces per length the spring exerts, rows (f_x, f_y, m) of node 1 and node 2.
int Calc_Membrane_Line_Spring_Forces(LINE_ELEMENT* element, LINE_SPRING* spring, const double* u, int stride,
                                     double* out, int out_stride);
int Calc_Membrane_Line_Spring_Trans_Forces(LINE_ELEMENT* element, LINE_SPRING* spring, const double* u, int stride,
                                           double* out, int out_stride);
int Calc_Membrane_Line_Spring_Rot_Forces(LINE_ELEMENT* element, LINE_SPRING* spring, const double* u, int stride,
                                         double* out, int out_stride);
// Line load ((q_x, q_y, m) per end, stride apart) into 6 node loads. Returns 0 when the
// routine accepted the edge, 1 for an edge of zero length (F stays zero).
int Calc_Membrane_LineLoad_Vector(LINE_ELEMENT* element, const double* q, int stride, double* F);
int Calc_Membrane_LineLoad_Vector_X(LINE_ELEMENT* element, const double* qx, int stride, double* F);
int Calc_Membrane_LineLoad_Vector_XY(LINE_ELEMENT* element, const double* qxy, int stride, double* F);
// section = {E I, E A}; returns the flag word.
int Init_Membrane_Beam_Section(double section[2], double E, double A, double I);
int Set_Membrane_Beam(LINE_ELEMENT* element, BEAM_DATA* out, const double section[2], int flags);
int Calc_Membrane_Beam_Stiffness(LINE_ELEMENT* element, BEAM_DATA* beam, double* K);
// End forces: axial force components (columns 0, 1), end moments (column 2), plus the shear
// the moments imply. Without beam data only the shear step runs on what out holds.
int Calc_Membrane_Beam_Forces(LINE_ELEMENT* element, BEAM_DATA* beam /* or null */, const double* u, int stride,
                              double* out, int out_stride);
int Calc_Membrane_Beam_Axial_Forces(LINE_ELEMENT* element, BEAM_DATA* beam, const double* u, int stride, double* out,
                                    int out_stride);
int Calc_Membrane_Beam_Bending_Forces(LINE_ELEMENT* element, BEAM_DATA* beam, const double* u, int stride, double* out,
                                      int out_stride);
int Calc_Membrane_Beam_Shear_Forces(LINE_ELEMENT* element, double* out, int out_stride);
// 12 x 12 over nodes (a1, a2, b1, b2), a1 tied to b1 and a2 to b2.
int Calc_Membrane_Interface_Stiffness(LINE_ELEMENT* element, LINE_SPRING* spring, double* K);
int Calc_Membrane_Interface_Forces(LINE_ELEMENT* element, LINE_SPRING* spring, const double* u, int stride, double* out,
                                   int out_stride);
int Calc_Membrane_Interface_Trans_Forces(LINE_ELEMENT* element, LINE_SPRING* spring, const double* u, int stride,
                                         double* out, int out_stride);
int Calc_Membrane_Interface_Rot_Forces(LINE_ELEMENT* element, LINE_SPRING* spring, const double* u, int stride,
                                       double* out, int out_stride);

// ---- Area bedding of a triangle.
// Translational spring as (k11, k22, k12) or null, k_rot or null; every given part counts.
int Init_Membrane_Area_Spring(SPRING_DATA* out, const double* k, const double* k_rot, double angle);
int Set_Membrane_Area_Spring(LINE_SPRING* out, const SPRING_DATA* spring, int flags);
int Calc_Membrane_Tri3_Bedding_Stiffness(TRI3_ELEMENT* element, LINE_SPRING* spring, double* K);
// Reactions at the three corners: -K u and -k_rot theta.
int Calc_Membrane_Tri3_Bedding_Forces(TRI3_ELEMENT* element, LINE_SPRING* spring, const double* u, int stride,
                                      double* out, int out_stride);
int Calc_Membrane_Tri3_Bedding_Trans_Forces(TRI3_ELEMENT* element, LINE_SPRING* spring, const double* u, int stride,
                                            double* out, int out_stride);
int Calc_Membrane_Tri3_Bedding_Rot_Forces(TRI3_ELEMENT* element, LINE_SPRING* spring, const double* u, int stride,
                                          double* out, int out_stride);

// ---- Thresholds and status.
// {translational, rotational} or null for the defaults 1.0e8 and 1.0e7.
void Set_Membrane_Rigidity_Thresholds(const double* thresholds);
void Get_Membrane_Rigidity_Thresholds(double thresholds[2]);
// Status text of the last membrane-routine call of this layer (blank-padded, 10 bytes,
// zero-terminated here): "          " after success, e.g. "SM3MHFF:Ne" for a clockwise triangle.
const char* Get_Membrane_Status();
