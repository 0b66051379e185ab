// Plate model layer: the element library as the plate handlers of the finite-element program
// see it (a plate loaded across its plane, Kirchhoff bending).
//
// The triangle is the discrete Kirchhoff triangle: quadratic rotations, cubic deflection along
// the edges, tied to the corner freedoms by the Kirchhoff conditions of each edge; the bending
// energy is that of the rotation field. Line elements use the same construction on one edge,
// so the beam is the cubic bending beam with a linear twist and line springs bed a cubic
// deflection. Freedoms per node: the deflection w and the rotations beta_x = dw/dx,
// beta_y = dw/dy, node after node. Every matrix leaving this layer is packed symmetric (entry
// (i, j <= i) at i(i+1)/2 + j): 45 values for a triangle, 21 for a line, 78 for the interface
// spring between a line and its duplicate (4 nodes).
//
// Units follow the caller (the design program passes N and mm): bending stiffness D in N mm,
// moments m_x, m_y, m_xy in N mm/mm, shear q_x, q_y in N/mm, springs per length of the line.
// Moments are m = -D kappa with kappa = (d beta_x/dx, d beta_y/dy, d beta_x/dy + d beta_y/dx),
// so a plate sagging under a load along +w carries positive span moments.
// Instances and output buffers belong to the caller; the layer keeps only its one-time set-up
// and the three rigid-spring limits. Single-threaded. Every operation returns 1, or 0 when a
// required pointer is missing (then it writes nothing).
//
// Calling order per element kind (build phase | results phase, which repeats the set-up):
//   triangle:         Init_Plate_Isotropic_Material or _Orthotropic_, Set_Plate_Tri3_Geometry,
//                     Set_Plate_Tri3_Material, Calc_Plate_Tri3_Stiffness,
//                     per load case Calc_Plate_Tri3_AreaLoad_Vector | Calc_Plate_Tri3_Moments
//   line support:     Set_Plate_Line2_Geometry, Init_Plate_Line_Spring, Orient_Plate_Line_Spring,
//                     Calc_Plate_Line_Spring_Stiffness | Calc_Plate_Line_Spring_Forces
//   line load:        Set_Plate_Line2_Geometry, Calc_Plate_LineLoad_Vector
//   beam:             Set_Plate_Line2_Geometry, Init_Plate_Beam_Section, Set_Plate_Beam,
//                     Calc_Plate_Beam_Stiffness | Calc_Plate_Beam_Forces
//   interface spring: Set_Plate_Interface_Geometry, Init_Plate_Line_Spring, Orient_Plate_Line_Spring,
//                     Calc_Plate_Interface_Stiffness | Calc_Plate_Interface_Forces
#pragma once

#include "fenetz/elements/fe_element.h"
#include "fenetz/elements/fe_material.h"
#include "fenetz/elements/fe_membrane_model.h"  // MATERIAL_MATRIX, ELEMENT_MATERIAL, SPRING_DATA, flags

// The records shared with the plane-stress layer carry, for the plate:
//   MATERIAL_MATRIX  the bending matrix D11, D12, D22, D13, D23, D33 (moment per curvature);
//   ELEMENT_MATERIAL D, D^-1, the negated recovery matrix -R (terms.stresses, 3 x 4 column-major:
//                    the moments of the four unit reference gradients of beta_x, beta_y), the
//                    stiffness kernel Q (terms.kernel) and the kind (1 isotropic, 2 orthotropic);
//   SPRING_DATA      k_rot: the vertical spring k_w; k: the rotational matrix (r11, r12, r22) in
//                    the axes of the angle it was given with.

enum : int { FE_PLATE_MATERIAL_ISOTROPIC = 1, FE_PLATE_MATERIAL_ORTHOTROPIC = 2 };

// A spring bedding along one line element, global axes, per length.
struct PLATE_LINE_SPRING {
    double k_w;
    double r[4];  // r11, r12, r21 (= r12), r22
    int flags;    // FE_SPRING_* (FE_SPRING_TRANSLATION: the vertical part)
};

// Beam: S (E I along the beam, G I_T across, in global axes, packed), S^-1, the moment recovery
// -S/L and the stiffness S/L (both 2 x 2 row-major), then the flag word.
struct PLATE_BEAM_DATA {
    double block[FE_BEAM_BLOCK_DOUBLES];
    int flags;
};

// Rigid-spring limits: vertical, first and second rotational value.
constexpr double FE_PLATE_VERTICAL_THRESHOLD = 1.0e8;
constexpr double FE_PLATE_ROTATION1_THRESHOLD = 1.0e7;
constexpr double FE_PLATE_ROTATION2_THRESHOLD = 1.0e8;

int Init_Plate_Library();

// ---- Triangle.
int Set_Plate_Tri3_Geometry(TRI3_ELEMENT* element, const double* xy, int stride);
int Set_Plate_Tri3_Material(TRI3_ELEMENT* element, ELEMENT_MATERIAL* out, const MATERIAL_MATRIX* material, int kind);
// D = E t^3 / (12 (1 - nu^2)): (D, nu D, D, 0, 0, D (1 - nu)/2). Returns 1.
int Init_Plate_Isotropic_Material(MATERIAL_MATRIX* out, double E, double nu, double t);
// E1 along the material axis at `angle` [rad], E2 across, nu, G: o = 1 - nu^2 E1/E2 (1 when
// E2 = 0); (E1, nu E1, E2, 0, 0, G o) turned by the angle and scaled by t^3 / (12 o). Returns 2.
int Init_Plate_Orthotropic_Material(MATERIAL_MATRIX* out, double E1, double E2, double nu, double G, double angle,
                                    double t);
int Calc_Plate_Tri3_Stiffness(TRI3_ELEMENT* element, ELEMENT_MATERIAL* material, double* K);
// Linear area load (p, m_x, m_y) at the corners (stride apart) into the 9 node loads; the parts.
int Calc_Plate_Tri3_AreaLoad_Vector(TRI3_ELEMENT* element, const double* corner_loads, int stride, double* F);
int Calc_Plate_Tri3_AreaPressure_Vector(TRI3_ELEMENT* element, const double* corner_loads, int stride, double* F);
int Calc_Plate_Tri3_AreaMoment_Vector(TRI3_ELEMENT* element, const double* corner_loads, int stride, double* F);
// Linear load over a sub-triangle (three reference points (xi, eta)), along a segment (two
// points) or at one point, values (p, m_x, m_y) per point stride apart; all, pressure, moments.
int Calc_Plate_Tri3_PatchLoad_Vector(TRI3_ELEMENT* element, const double* points, const double* loads, int stride,
                                     double* F);
int Calc_Plate_Tri3_PatchPressure_Vector(TRI3_ELEMENT* element, const double* points, const double* loads, int stride,
                                         double* F);
int Calc_Plate_Tri3_PatchMoment_Vector(TRI3_ELEMENT* element, const double* points, const double* loads, int stride,
                                       double* F);
int Calc_Plate_Tri3_StripLoad_Vector(TRI3_ELEMENT* element, const double* points, const double* loads, int stride,
                                     double* F);
int Calc_Plate_Tri3_StripPressure_Vector(TRI3_ELEMENT* element, const double* points, const double* loads, int stride,
                                         double* F);
int Calc_Plate_Tri3_StripMoment_Vector(TRI3_ELEMENT* element, const double* points, const double* loads, int stride,
                                       double* F);
int Calc_Plate_Tri3_PointLoad_Vector(TRI3_ELEMENT* element, const double* point, const double* value, double* F);
int Calc_Plate_Tri3_PointPressure_Vector(TRI3_ELEMENT* element, const double* point, const double* value, double* F);
int Calc_Plate_Tri3_PointMoment_Vector(TRI3_ELEMENT* element, const double* point, const double* value, double* F);
// Per corner (rows out_stride apart) m_x, m_y, m_xy, q_x, q_y from the 9 freedoms (corners
// stride apart). Without material the moment columns keep what they hold and the constant
// shear is still formed from them.
int Calc_Plate_Tri3_Moments(TRI3_ELEMENT* element, ELEMENT_MATERIAL* material /* or null */, const double* u,
                            int stride, double* out, int out_stride);
int Calc_Plate_Tri3_Node_Moments(TRI3_ELEMENT* element, ELEMENT_MATERIAL* material, const double* u, int stride,
                                 double* out, int out_stride);
int Calc_Plate_Tri3_Shear(TRI3_ELEMENT* element, double* out, int out_stride);

// ---- Area bedding of a triangle: k_w and a rotational 2 x 2 (turned by the angle); no rigid bits.
int Init_Plate_Area_Spring(SPRING_DATA* out, const double* k_w /* or null */, const double* k_rot /* or null */,
                           double angle);
int Set_Plate_Area_Spring(PLATE_LINE_SPRING* out, const SPRING_DATA* spring, int flags);
int Calc_Plate_Tri3_Bedding_Stiffness(TRI3_ELEMENT* element, PLATE_LINE_SPRING* spring, double* K);
// Reactions at the corners: -k_w w (column 0) and -K beta (columns 1-2); the parts.
int Calc_Plate_Tri3_Bedding_Forces(TRI3_ELEMENT* element, PLATE_LINE_SPRING* spring, const double* u, int stride,
                                   double* out, int out_stride);
int Calc_Plate_Tri3_Bedding_Pressure(TRI3_ELEMENT* element, PLATE_LINE_SPRING* spring, const double* u, int stride,
                                     double* out, int out_stride);
int Calc_Plate_Tri3_Bedding_Moments(TRI3_ELEMENT* element, PLATE_LINE_SPRING* spring, const double* u, int stride,
                                    double* out, int out_stride);

// ---- Quadrilateral over FE_DKT_PLATE_QUAD4 (not used by the program's meshes).
int Set_Plate_Quad4_Geometry(QUAD4_ELEMENT* element, const double* xy, int stride);
int Plate_Quad4_Point_Count(const QUAD4_ELEMENT* element);
int Set_Plate_Quad4_Points(QUAD4_ELEMENT* element, QUAD4_POINT_DATA* out);
int Set_Plate_Quad4_Material(QUAD4_ELEMENT* element, QUAD4_MATERIAL* out, const MATERIAL_MATRIX* material, int kind);
// 78 packed values summed over the Gauss points of the rotation field.
int Calc_Plate_Quad4_Stiffness(QUAD4_ELEMENT* element, QUAD4_MATERIAL* material, double* K);
int Calc_Plate_Quad4_Stiffness_Material(QUAD4_ELEMENT* element, const MATERIAL_MATRIX* material, int kind, double* K);
// Adds a zero vector of 12 to F (the quadrilateral carries no area load).
int Calc_Plate_Quad4_AreaLoad_Vector(QUAD4_ELEMENT* element, const double* corner_loads, int stride, double* F);

// ---- Line elements (line supports, line loads, beams, interface springs).
int Set_Plate_Line2_Geometry(LINE_ELEMENT* element, const double* xy, int stride);
int Set_Plate_Interface_Geometry(LINE_ELEMENT* element, const double* xy, int stride);
// section = {E I, 0, G I_T} in the beam's axes. Returns 1.
int Init_Plate_Beam_Section(double section[3], double E, double G, double I, double IT);
int Set_Plate_Beam(LINE_ELEMENT* element, PLATE_BEAM_DATA* out, const double section[3], int flags);
int Calc_Plate_Beam_Stiffness(LINE_ELEMENT* element, PLATE_BEAM_DATA* beam, double* K);
// Per end (rows out_stride apart): shear V (column 0) and the moment pair (M_1, M_2) conjugate to
// (beta_x, beta_y) (columns 1-2). Without beam data only the shear is formed from columns 1-2.
int Calc_Plate_Beam_Forces(LINE_ELEMENT* element, PLATE_BEAM_DATA* beam /* or null */, const double* u, int stride,
                           double* out, int out_stride);
int Calc_Plate_Beam_Moments(LINE_ELEMENT* element, PLATE_BEAM_DATA* beam, const double* u, int stride, double* out,
                            int out_stride);
int Calc_Plate_Beam_Shear(LINE_ELEMENT* element, double* out, int out_stride);
// k_w or null, the rotational pair (k1, k2) or null, the angle of their axes [rad]; returns the flag word.
int Init_Plate_Line_Spring(SPRING_DATA* out, const double* k_w, const double* k_rot, double angle);
int Orient_Plate_Line_Spring(LINE_ELEMENT* element, PLATE_LINE_SPRING* out, const SPRING_DATA* spring, int flags);
int Calc_Plate_Line_Spring_Stiffness(LINE_ELEMENT* element, PLATE_LINE_SPRING* spring, double* K);
// Per end: the vertical force (column 0) and the two moments (columns 1-2) per length that the
// bedding exerts on the plate; the parts.
int Calc_Plate_Line_Spring_Forces(LINE_ELEMENT* element, PLATE_LINE_SPRING* spring, const double* u, int stride,
                                  double* out, int out_stride);
int Calc_Plate_Line_Spring_Pressure(LINE_ELEMENT* element, PLATE_LINE_SPRING* spring, const double* u, int stride,
                                    double* out, int out_stride);
int Calc_Plate_Line_Spring_Moments(LINE_ELEMENT* element, PLATE_LINE_SPRING* spring, const double* u, int stride,
                                   double* out, int out_stride);
// 12 x 12 over nodes (a1, a2, b1, b2): [Ks -Ks; -Ks Ks]; forces from (b1 - a1, b2 - a2), elastic.
int Calc_Plate_Interface_Stiffness(LINE_ELEMENT* element, PLATE_LINE_SPRING* spring, double* K);
int Calc_Plate_Interface_Forces(LINE_ELEMENT* element, PLATE_LINE_SPRING* spring, const double* u, int stride,
                                double* out, int out_stride);
int Calc_Plate_Interface_Pressure(LINE_ELEMENT* element, PLATE_LINE_SPRING* spring, const double* u, int stride,
                                  double* out, int out_stride);
int Calc_Plate_Interface_Moments(LINE_ELEMENT* element, PLATE_LINE_SPRING* spring, const double* u, int stride,
                                 double* out, int out_stride);
// Linear line load (p, m_x, m_y) per end (stride apart) into the 6 node loads; the parts.
int Calc_Plate_LineLoad_Vector(LINE_ELEMENT* element, const double* q, int stride, double* F);
int Calc_Plate_LinePressure_Vector(LINE_ELEMENT* element, const double* q, int stride, double* F);
int Calc_Plate_LineMoment_Vector(LINE_ELEMENT* element, const double* q, int stride, double* F);

// ---- Rigid-spring limits {vertical, rotation 1, rotation 2}; null restores 1e8, 1e7, 1e8.
void Set_Plate_Rigidity_Thresholds(const double* thresholds);
void Get_Plate_Rigidity_Thresholds(double thresholds[3]);
