// Analysis part of the finite-element input file <base>.inp: load cases, model type, crack mode,
// lines with their mesh nodes, materials, supports, beams, chains, springs, loads, screw holes
// and bearing forces, each kept as an array of records in input order, and the lookups the
// solver, the element handlers and the result writer use (the first matching record wins).
//
// Units are those of the input file (the design program: N, mm, N/mm²); angles in the file are
// degrees, angles kept for the element library radians unless a field says otherwise.
// Six-component vectors are ordered displacement 1, 2, z, rotation 1, 2, about z; the plane-stress
// model uses components 1, 2, 6, the plate models 3, 4, 5. The blocks own their arrays; the
// pointers to lines, holes and mesh nodes stay valid until Reset_FEM_Input.
#pragma once

#include <vector>

struct FEM_NODE;

struct FEM_LINE_NODE {
    FEM_NODE* node = nullptr;  // null when the point has no mesh node
    double t = 0.0;            // line parameter, 0 at the start, 1 at the end
};

struct FEM_LINE {
    int number = 0, start_point = 0, end_point = 0;
    int node_count = 0;      // entries of `nodes`
    double arc_value = 0.0;  // sagitta / chord (sign gives the side), 0 straight
    double radius = 0.0;     // arc radius, 0 straight
    std::vector<FEM_LINE_NODE> nodes;
};

struct FEM_MATERIAL {
    int number = 0, kind = 0;  // area number; 0 isotropic, 1 orthotropic
    double E = 0, nu = 0, t0 = 0, tx = 0, ty = 0;
    double further[4] = {};
    double E2 = 0, G = 0, angle = 0;  // kind 1; angle in radians
};

struct FEM_LINESUPPORT {
    int line = 0;
    int unused = 0;
    double k[6] = {};
};
struct FEM_POINTSUPPORT {
    int point = 0;
    double k[6] = {};
};
struct FEM_SLANTSUPPORT {
    int point = 0;
    double angle = 0;
    double k[6] = {};
};  // angle in degrees
struct FEM_BEAMJOINT {
    int key = 0;
    double end1[3] = {}, end2[3] = {};
};
// Values at start and end: E, G, A, I plate bending, I in-plane bending, IT.
struct FEM_BEAM {
    int line = 0;
    int joint_key = 0;
    double start[6] = {}, end[6] = {};
};
struct FEM_CHAIN {
    int line = 0;
    double a = 0, b = 0;
};
struct FEM_SPRINGLINE {
    int line = 0;
    double k[6] = {};
};
struct FEM_SPRINGBEAM {
    FEM_BEAM beam;
    double k[6] = {};
};
// Per component x, y, z: value at x = y = 0, gradient in x, gradient in y.
struct FEM_AREALOAD {
    int load_case = 0;
    int area = 0;
    double p[3][3] = {};
};
struct FEM_LINELOAD {
    int load_case = 0;
    int line = 0;
    int type = 0;
    double start[6] = {}, end[6] = {};
};
struct FEM_POINTLOAD {
    int load_case = 0;
    int point = 0;
    double v[6] = {};
};

struct FEM_HOLE_SEGMENT {
    FEM_NODE* node = nullptr;
    double nx = 0, ny = 0;  // unit vector from the hole centre to the node
    double weight = 0;      // distance between the node's two neighbours on the edge
};
struct FEM_SCREWHOLE {
    int number = 0, line_count = 0, segment_count = 0;
    double cx = 0, cy = 0;
    std::vector<FEM_LINE*> lines;  // null for a number that names no line
    std::vector<FEM_HOLE_SEGMENT> segments;
};
struct FEM_HOLEBEARING_NODE {
    FEM_NODE* node = nullptr;
    double fx = 0, fy = 0, m = 0;
};
struct FEM_HOLEBEARING {
    int load_case = 0, count = 0;
    double Fx = 0, Fy = 0;
    FEM_SCREWHOLE* hole = nullptr;
    std::vector<FEM_HOLEBEARING_NODE> shares;
};

struct FEM_INPUT {
    int loadcases_read = 0;  // LOADCASES as read (line loads are generated for all of them)
    std::vector<FEM_LINE> lines;
    std::vector<FEM_MATERIAL> materials;
    std::vector<FEM_LINESUPPORT> line_supports;
    std::vector<FEM_POINTSUPPORT> point_supports;
    std::vector<FEM_SLANTSUPPORT> slant_supports;
    std::vector<FEM_BEAMJOINT> beam_joints;
    std::vector<FEM_BEAM> beams;
    std::vector<FEM_CHAIN> chains;
    std::vector<FEM_SPRINGLINE> spring_lines;
    std::vector<FEM_SPRINGBEAM> spring_beams;
    std::vector<FEM_AREALOAD> area_loads;
    std::vector<FEM_LINELOAD> line_loads;
    std::vector<FEM_POINTLOAD> point_loads;
    std::vector<FEM_SCREWHOLE> screw_holes;
    std::vector<FEM_HOLEBEARING> hole_bearings;
};
FEM_INPUT& FEM_Input();
void Reset_FEM_Input();

// The reader of the blocks: fenetz/analysis_reader.h.

// Values of a six-component vector that the model uses: 1, 2, 6 plane stress, 3, 4, 5 plate.
void Select_By_Model(const double v[6], double out[3]);

// ---- Lookups (first matching record).
int Find_Material_Index(int area_number);
int Get_Material_Values(int index, double x, double y, int* kind, double* E, double* nu, double* t, double further[4]);
int Get_Material_Orthotropic_Values(int index, double* E2, double* G, double* angle);
int Find_PointSupport(int point, double out[3]);
int Find_SlantSupport(int point, double* angle_degrees, double out[3]);
int Find_BeamJoint(int key, int end, double out[3]);
int Find_PointLoad(int load_case, int point, double out[3]);
// 0 no load (out zeroed), 1 constant, 2 linearly varying; out holds 2 values (plane stress) or 1.
int Find_AreaLoad(int load_case, int area, double x, double y, double out[2]);
int Find_HoleBearing_Load(int load_case, const FEM_NODE* node, double out[3]);

// Spreads the bearing force over the nodes of the hole edge that face it (cos² weighting), so
// that the shares add up to the force and have no moment about the hole centre. A zero force,
// a missing hole or no node facing the force give no shares.
void Distribute_HoleBearing_Load(FEM_HOLEBEARING* bearing);
