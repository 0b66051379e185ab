// Line elements generated along the input lines, one per mesh segment of a line: bedded line
// supports, beams, chains (axial bars), line springs between a line and its twin nodes, and
// line-load segments. Each kind is one list in generation order (lines in input order, segments
// along the line). Records are owned by the lists until Reset_Line_Elements; stiffness and
// result arrays are counted solver memory.
#pragma once

#include <vector>

struct FEM_NODE;

struct FEM_LINESUPPORT_ELEMENT {
    int assembled = 0, line = 0;
    double k[3] = {};             // bedding values selected by model type
    double* stiffness = nullptr;  // 21 packed
    double* results = nullptr;    // line_result_count per load case
    FEM_NODE* node1 = nullptr;
    FEM_NODE* node2 = nullptr;
};
struct FEM_BEAM_ELEMENT {
    int assembled = 0, line = 0, joint_key = 0;
    double E = 0, G = 0, A = 0, I_plate = 0, I_plane = 0, IT = 0;  // at the segment's middle
    double* stiffness = nullptr;                                   // 21 packed
    double* results = nullptr;                                     // 6 used per load case
    FEM_NODE* node1 = nullptr;
    FEM_NODE* node2 = nullptr;
    int on_duplicates = 0;  // a spring beam on the duplicates of the line nodes
};
struct FEM_CHAIN_ELEMENT {
    int assembled = 0, line = 0;
    double a = 0, b = 0, length = 0;
    double* stiffness = nullptr;  // 21 packed
    std::vector<double> force;    // axial force per load case
    FEM_NODE* node1 = nullptr;
    FEM_NODE* node2 = nullptr;
};
struct FEM_LINESPRING_ELEMENT {
    int assembled = 0, line = 0;
    double k[6] = {};
    double* stiffness = nullptr;  // 78 packed over (line 1, line 2, twin 1, twin 2)
    double* results = nullptr;    // 6 per load case
    FEM_NODE* node1 = nullptr;
    FEM_NODE* node2 = nullptr;
    FEM_NODE* twin1 = nullptr;
    FEM_NODE* twin2 = nullptr;
};
struct FEM_LINELOAD_EDGE {
    int load_case = 0, assembled = 0, type = 0;
    double v1[6] = {}, v2[6] = {};
    FEM_NODE* node1 = nullptr;
    FEM_NODE* node2 = nullptr;
};

struct FEM_LINE_ELEMENTS {
    std::vector<FEM_LINESUPPORT_ELEMENT> supports;
    std::vector<FEM_BEAM_ELEMENT> beams;
    std::vector<FEM_CHAIN_ELEMENT> chains;
    std::vector<FEM_LINESPRING_ELEMENT> springs;
    std::vector<FEM_LINELOAD_EDGE> loads;
};
FEM_LINE_ELEMENTS& FEM_Line_Elements();
void Reset_Line_Elements();

// Generates the elements of every line from the input blocks (end of Read_FEM_Input). Segments
// with a missing end node are skipped.
void Generate_Line_Elements();

// First element not yet assembled that has the node among its nodes; null when none.
FEM_LINESUPPORT_ELEMENT* Find_Open_LineSupport_Element(const FEM_NODE* node);
FEM_BEAM_ELEMENT* Find_Open_Beam_Element(const FEM_NODE* node);
FEM_CHAIN_ELEMENT* Find_Open_Chain_Element(const FEM_NODE* node);
FEM_LINESPRING_ELEMENT* Find_Open_LineSpring_Element(const FEM_NODE* node);
FEM_LINELOAD_EDGE* Find_Open_LineLoad_Edge(const FEM_NODE* node);
