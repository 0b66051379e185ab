// The set-up of the model type (fenetz/model_type.h) with its element library, the dispatch of
// every element operation to the handlers of the model, the result arrays, the assembled flags,
// and the beam joints (static condensation of released beam ends in the beam's axes).
//
// Packed symmetric storage of every element matrix: entry (i, j <= i) at i(i+1)/2 + j.
// Process-wide state; single-threaded.
#pragma once

#include "fenetz/model_type.h"

struct FEM_AREA_ELEMENT;
struct FEM_LINESUPPORT_ELEMENT;
struct FEM_BEAM_ELEMENT;
struct FEM_LINESPRING_ELEMENT;
struct FEM_LINELOAD_EDGE;

// Sets the sizes of the model type, sets up its element library and allocates the load summary
// (6 doubles per load case: loads x, y, z, reactions x, y, z). Returns the summary.
double* Init_Model_Type();
// Back to the settings before any input (plate values, one load case), summary and statistics
// cleared, result arrays forgotten.
void Reset_Model_Type();

// Before the solution: 1 when the supports of the model can hold it, 0 (with the reason on
// standard error) when the plate model lacks supports against a rigid-body movement. The
// plane-stress model leaves that to the elimination.
int Check_Model_Supports();

// Stiffness and loads of a triangle (its loads in the load array it shares with the others);
// returns 1 when an area load acts on it in some load case, 0 when its loads are all zero.
int Build_Area_Element(FEM_AREA_ELEMENT* element);
void Build_LineSupport_Element(FEM_LINESUPPORT_ELEMENT* element);
void Build_Beam_Element(FEM_BEAM_ELEMENT* element);
void Build_LineSpring_Element(FEM_LINESPRING_ELEMENT* element);
void Build_LineLoad_Vector(FEM_LINELOAD_EDGE* edge, double* out);
void Calc_Area_Results(FEM_AREA_ELEMENT* element);
// After Calc_Area_Results of every triangle: the results that need the averaged node values
// (the plate's shear forces from the averaged moments); nothing in the plane-stress model.
void Finish_Area_Results();
void Calc_LineSupport_Results(FEM_LINESUPPORT_ELEMENT* element);
void Calc_Beam_Results(FEM_BEAM_ELEMENT* element);
void Calc_LineSpring_Results(FEM_LINESPRING_ELEMENT* element);
// Set when the handler of the model rejected an element (its text says which and why); the run
// must then fail instead of solving a singular or wrong model.
int Element_Build_Failed();
const char* Element_Build_Failure_Text();
void Clear_Element_Build_Failure();

// ---- Result arrays.
// The line elements' results are held for every load case. The node results are held for a
// block of at most FEM_NODE_RESULT_BLOCK load cases at a time: they are the largest results of a
// run (node_result_count values a node and load case), and the result file takes them one load
// case after the other, so a run of thousands of load cases computes them block by block while
// it writes. The solution computes the first block (the crack update reads load case 1). The
// model type names the block held (node_result_first, node_result_end).
inline constexpr int FEM_NODE_RESULT_BLOCK = 64;
void Alloc_Result_Arrays();
// Zeroes the node results of the block held.
void Clear_Node_Results();
// Makes the block that begins at load case `first` the one held and computes its node results
// from the displacements (every triangle, then Finish_Area_Results). Nothing without result
// arrays.
void Calc_Node_Result_Block(int first);
void Reset_Assembly_Flags();

// ---- Beam joints.
// Condenses the released freedoms of one end (0 first node, 1 second) in the beam's axes;
// joint values: 1 or more fully coupled, v < 1 keeps the fraction v, 0 releases.
void Apply_Beam_Joint(FEM_BEAM_ELEMENT* element, int end, const double joint[3]);
// End forces of a beam with a joint from its condensed stiffness, 6 per load case.
void Calc_Beam_Joint_Forces(FEM_BEAM_ELEMENT* element);
