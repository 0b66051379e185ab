// Plane-stress element handlers of fenetz: triangles (with the crack update of crack mode),
// bedded line supports, line loads, beams, line springs and chains, built over the plane-stress
// layer of the element library, and their results from the solved displacements.
//
// Freedoms per node u_x, u_y [mm] and the in-plane rotation [rad]; membrane and line forces in
// N/mm (the material matrix carries the thickness). Element-library instances live on the stack
// of one call.
#pragma once

struct FEM_AREA_ELEMENT;
struct FEM_LINESUPPORT_ELEMENT;
struct FEM_BEAM_ELEMENT;
struct FEM_LINESPRING_ELEMENT;
struct FEM_LINELOAD_EDGE;
struct FEM_CHAIN_ELEMENT;

struct FEM_CRACK_SETTINGS {
    int crack_mode = 0;
    int crack_pass_limit = 0;
    double crack_reduction_factor = 0.2;
    double crack_stress_limit = 650.0;
    double crack_minimum_factor = 0.0001;
    int crack_pass = 0;
    int new_cracks = 0;
    int grown_cracks = 0;
};
FEM_CRACK_SETTINGS& FEM_Crack_Settings();
void Reset_Crack_Settings();

int Init_Membrane_Model();
void Reset_Crack_Counters();
// new + grown cracks of the pass; in crack mode from pass 1 on it prints both counts first.
int Report_Crack_Changes();

// Set when a triangle's stiffness was rejected by the element library (clockwise or degenerate
// corners); the run must then fail with the library's status instead of solving a singular model.
int Membrane_Build_Failed();
const char* Membrane_Build_Failure_Text();
void Clear_Membrane_Build_Failure();

// Returns 1 when an area load acts on the triangle in some load case (else its loads are all 0).
int Build_Membrane_Area_Element(FEM_AREA_ELEMENT* element);
void Build_Membrane_LineSupport_Element(FEM_LINESUPPORT_ELEMENT* element);
void Build_Membrane_LineLoad_Vector(FEM_LINELOAD_EDGE* edge, double* out);
void Build_Membrane_Beam_Element(FEM_BEAM_ELEMENT* element);
void Build_Membrane_LineSpring_Element(FEM_LINESPRING_ELEMENT* element);
void Build_Chain_Element(FEM_CHAIN_ELEMENT* element);
void Calc_Membrane_Area_Results(FEM_AREA_ELEMENT* element);
// Adds a triangle's corner results of load_case (one of the block held, FEM_MODEL_TYPE) to
// its nodes' averages.
void Add_Area_Results_to_Nodes(FEM_AREA_ELEMENT* element, const double* corner_results, int load_case);
void Calc_Membrane_LineSupport_Results(FEM_LINESUPPORT_ELEMENT* element);
void Calc_Membrane_Beam_Results(FEM_BEAM_ELEMENT* element);
void Calc_Membrane_LineSpring_Results(FEM_LINESPRING_ELEMENT* element);
void Calc_Chain_Force(FEM_CHAIN_ELEMENT* element);

void Line_to_Global(double a, double b, const double line[4], double* out_x, double* out_y);
void Global_to_Line(double a, double b, const double line[4], double* out_along, double* out_across);
