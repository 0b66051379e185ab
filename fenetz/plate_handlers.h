// Plate element handlers of fenetz (model types 0 and 1): triangles, bedded line supports, line
// loads, beams and line springs, built over the plate layer of the element library, and their
// results from the solved deflections and rotations.
//
// Freedoms per node: deflection w [mm] and the rotations dw/dx, dw/dy [rad]. Of the six-value
// input records the plate uses values 3, 4 and 5. Node results per load case: m_x, m_y, m_xy
// [N mm/mm] and q_x, q_y [N/mm], the means over the triangles at the node. Element-library
// instances live on the stack of one call. No crack iteration and no chain elements here.
#pragma once

struct FEM_AREA_ELEMENT;
struct FEM_LINESUPPORT_ELEMENT;
struct FEM_BEAM_ELEMENT;
struct FEM_LINESPRING_ELEMENT;
struct FEM_LINELOAD_EDGE;

int Init_Plate_Model();

// Set when a triangle cannot carry bending (no positive bending stiffness from E, nu and the
// thickness at its centroid, or corners that are not counter-clockwise); the run must then fail
// with this text instead of solving a singular or wrong model.
int Plate_Build_Failed();
const char* Plate_Build_Failure_Text();
void Clear_Plate_Build_Failure();

// Whether the supports hold the plate against its three rigid-body movements (w = a + b x + c y)
// before anything is solved: 0 when they do not, since the elimination would otherwise meet a
// pivot of rounding noise that may even pass as positive. Springs of every point, slant and line
// support count; beams and line springs do not hold the plate.
int Plate_Model_Is_Supported();

// Returns 1 when an area load acts on the triangle in some load case (else its loads are all 0).
int Build_Plate_Area_Element(FEM_AREA_ELEMENT* element);
void Build_Plate_LineSupport_Element(FEM_LINESUPPORT_ELEMENT* element);
void Build_Plate_LineLoad_Vector(FEM_LINELOAD_EDGE* edge, double* out);
void Build_Plate_Beam_Element(FEM_BEAM_ELEMENT* element);
void Build_Plate_LineSpring_Element(FEM_LINESPRING_ELEMENT* element);
void Calc_Plate_Area_Results(FEM_AREA_ELEMENT* element);
// Replaces the shear forces of every node by the mean over its triangles of the constant shear
// that the triangle's averaged corner moments give. The element's own corner moments are only
// first-order accurate, so their slope does not converge to the shear; the averaged moments' does.
void Calc_Plate_Shear_from_Node_Moments();
void Calc_Plate_LineSupport_Results(FEM_LINESUPPORT_ELEMENT* element);
void Calc_Plate_Beam_Results(FEM_BEAM_ELEMENT* element);
void Calc_Plate_LineSpring_Results(FEM_LINESPRING_ELEMENT* element);
