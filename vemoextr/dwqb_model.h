// The current thin-walled section model of the library "dwqb": numbered nodes in the
// section plane (y, z) and numbered wall lines between two nodes, each with a wall
// thickness varying linearly along the line, an optional circular curvature, end-face
// rotations and fillet radii.
//
// There is exactly one current model (module state, single-threaded). Callers clear it,
// add every node, then every line (nodes before the lines that name them), run the
// analysis and read the results before the next caller builds another.
//
// Units: the caller's length unit throughout (the program supplies cm, so section values
// come out in cm, cm², cm⁴, cm⁶); angles in radians.
//
// Ownership: node and line records belong to the module. They are never freed while the
// program runs: a cleared model returns them to free lists, from which later Add
// operations reuse them. Pointers to records stay valid until the next Clear/Reset.
#pragma once

#include <cstdint>

#include "vemoextr/dwqb_geometry.h"

struct DWQB_LINE_RESULT;  // the line's block in the result buffer of the analysis

// Model status codes.
inline constexpr int DWQB_STATUS_OK = 0;
inline constexpr int DWQB_STATUS_EMPTY = 1;        // no node or no line
inline constexpr int DWQB_STATUS_ZERO_LENGTH = 2;  // a line of zero length
inline constexpr int DWQB_STATUS_THICKNESS = 3;    // a mean thickness not above 0
inline constexpr int DWQB_STATUS_NOT_CONNECTED = 4;
inline constexpr int DWQB_STATUS_PRINCIPAL = 5;     // a principal moment below 0.0001
inline constexpr int DWQB_STATUS_UNKNOWN_NODE = 6;  // a line named a missing node number

// Node flag bits.
inline constexpr int DWQB_NODE_REACHED = 0x1000;      // reached by the chained shear passes
inline constexpr int DWQB_NODE_OMEGA_FIXED = 0x2000;  // warping ordinate fixed

struct DWQB_NODE {
    int number = 0;      // caller's node number (not checked for uniqueness)
    int line_count = 0;  // line ends attached here
    int work = 0;        // scratch of the analysis; after Copy_DWQB_Model_to_Tables its row
    double y = 0.0, z = 0.0;
    double y_c = 0.0, z_c = 0.0;             // relative to the centroid (simple analysis path)
    double simple_acc[3] = {0.0, 0.0, 0.0};  // accumulators of the simple analysis path
    DWQB_NODE* prev = nullptr;
    DWQB_NODE* next = nullptr;
    int flags = 0;                     // DWQB_NODE_* bits
    double omega = 0.0;                // warping ordinate
    double shear_acc[2] = {0.0, 0.0};  // shear-flow accumulators
    double warping_acc = 0.0;          // warping-flow accumulator
};

// Input record of Add_DWQB_Line (nine values, in this order).
struct DWQB_LINE_PROPS {
    double t_start = 0.0;      // wall thickness at the start node
    double t_end = 0.0;        // wall thickness at the end node
    double sagitta = 0.0;      // signed rise of an arc over the chord; 0 straight
    double rot_start = 0.0;    // rotation of the end face at the start node (rad)
    double rot_end = 0.0;      // rotation of the end face at the end node (rad)
    double rad_start_l = 0.0;  // fillet radius at the start, side a = +1 (left)
    double rad_start_r = 0.0;  // fillet radius at the start, side a = -1 (right)
    double rad_end_l = 0.0;    // fillet radius at the end, side a = +1
    double rad_end_r = 0.0;    // fillet radius at the end, side a = -1
};

// Line kinds.
inline constexpr int DWQB_LINE_WALL = 0;
inline constexpr int DWQB_LINE_IGNORED = 1;  // no neighbour for the outlines; result kind 2

inline constexpr int DWQB_SEGMENTS_PER_LINE = 10;

// Side-word bits (winged-edge structure).
inline constexpr uint32_t DWQB_SIDE_LEFT_WALKED = 0x1;
inline constexpr uint32_t DWQB_SIDE_RIGHT_WALKED = 0x2;
inline constexpr uint32_t DWQB_SIDE_SENSE_4 = 0x4;
inline constexpr uint32_t DWQB_SIDE_SENSE_8 = 0x8;
inline constexpr uint32_t DWQB_SIDE_BEGAN_RIGHT = 0x10;
inline constexpr uint32_t DWQB_SIDE_BEGAN_LEFT = 0x20;
inline constexpr uint32_t DWQB_SIDE_FACE_BITS = 0x30;  // which side of the representative
inline constexpr uint32_t DWQB_SIDE_CELL = 0x10000;    // the face is a closed cell
inline constexpr uint32_t DWQB_SIDE_OUTER = 0x20000;   // the face is an outer boundary
inline constexpr uint32_t DWQB_SIDE_WARPING_DONE = 0x100000;

struct DWQB_LINE {
    int number = 0;                   // caller's line number (not checked for uniqueness)
    DWQB_NODE* start_node = nullptr;  // null when the number was not found
    DWQB_NODE* end_node = nullptr;
    int kind = DWQB_LINE_WALL;
    double t_start = 0.0, t_end = 0.0;
    double rot_start = 0.0, rot_end = 0.0;
    double rad_start_l = 0.0, rad_start_r = 0.0, rad_end_l = 0.0, rad_end_r = 0.0;
    // Wall chains.
    int chain_no = 0;                     // also the visit mark of the simple analysis path
    int chain_start_rev = 0;              // 1: the chain's start node is the head line's end node
    int chain_end_fwd = 0;                // 1: the chain's end node is the tail line's end node
    int chain_first = 0, chain_last = 0;  // 0-based list positions of head and tail line
    int chain_kind = 0;
    double t_mean = 0.0;                        // (t_start + t_end) / 2
    double t_flat = 0.0, c_flat = 0.0;          // effective thickness and flat width of the chain
    double length = 0.0;                        // line length
    double area = 0.0;                          // t_mean * length
    double omega_start = 0.0, omega_end = 0.0;  // warping ordinates at the ends
    double simple_results[16] = {};             // per-line values of the simple analysis path
    DWQB_LINE* prev = nullptr;
    DWQB_LINE* next = nullptr;
    // Winged-edge structure.
    uint32_t side_l = 0, side_r = 0;  // side words of the sides a = +1 and a = -1
    DWQB_LINE* succ_start = nullptr;  // next larger outgoing angle around the start node
    DWQB_LINE* pred_start = nullptr;  // next smaller outgoing angle around the start node
    DWQB_LINE* pred_end = nullptr;
    DWQB_LINE* succ_end = nullptr;
    DWQB_LINE* face_l = nullptr;     // representative line of the face on side a = +1
    DWQB_LINE* face_r = nullptr;     // ... on side a = -1
    DWQB_LINE* part_link = nullptr;  // first line of the part
    DWQB_LINE_OUTLINE outline;       // geometry of the line
    DWQB_OUTLINE_SEGMENT segments[DWQB_SEGMENTS_PER_LINE];
    DWQB_LINE_RESULT* result = nullptr;
    double red_start = 0.0, red_end = 0.0;  // covered end fractions of the wall chain
};

// --- Building the model ---------------------------------------------------------------

// Empties the model: every record back to its free list, lists empty, line cache
// forgotten, status 0, and the registered clear callbacks run (cached masks, hook
// handle). Result buffer, section records and tables keep their contents.
void Clear_DWQB_Model();

// Clear_DWQB_Model, then resets the section tables to an empty section.
void Reset_DWQB_Model();

// Appends a node. When no record can be had, a message goes to standard output and the
// model status becomes 1, so the analysis refuses the incomplete model.
void Add_DWQB_Node(int number, double y, double z);

// Appends a line between the nodes of the two numbers (props null: all zero). With
// duplicate node numbers the last node of the list wins (every match is counted). An
// unknown number leaves that end null and sets the model status to 6.
void Add_DWQB_Line(int number, int kind, int start_node_number, int end_node_number, const DWQB_LINE_PROPS* props);

// Add_DWQB_Line with kind 0 and the thickness t at both ends.
void Add_DWQB_Line_Thickness(int number, int start_node_number, int end_node_number, double t);

// Copies nodes and lines into the node and line tables of QUERSCHNITT_TABLES. 0; 1 when
// the model has more than 100 nodes (line table then empty) or more than 100 lines.
int Copy_DWQB_Model_to_Tables();

// --- Lookups --------------------------------------------------------------------------

// The line of that number (one-entry cache first, then the first in list order), or null.
DWQB_LINE* Find_DWQB_Line(int number);

// The first of the ten outline segments of that line, or null (same search and cache).
DWQB_OUTLINE_SEGMENT* Get_DWQB_Line_Outline(int number);

// The line's kind; 0 for null.
int Get_DWQB_Line_Kind(const DWQB_LINE* line);

// 1 and the warping ordinates of the first line of that number; 0 and outputs untouched.
int Get_DWQB_Line_Warping_Ordinates(int number, double* omega_start, double* omega_end);

// --- Points on outlines and lines -----------------------------------------------------

// Point at local coordinate s in [-1, 1] of an outline segment (-1 its start, +1 its
// end); 0 for a null segment; null outputs skipped.
void Calc_DWQB_Outline_Point(double s, const DWQB_OUTLINE_SEGMENT* seg, double* y, double* z);

// Point at line coordinate s and relative offset a (0 centre line, +-1 the faces) taken
// on the outline faces; (0, 0) for a null line.
void Calc_DWQB_Line_Point(const DWQB_LINE* line, double s, double a, double* y, double* z);

// Centre-line point at s; (0, 0) for a null line.
void Calc_DWQB_Line_Centre_Point(const DWQB_LINE* line, double s, double* y, double* z);

// Local coordinates of a point; (0, 0) for a null line.
void Calc_DWQB_Line_Coordinates(const DWQB_LINE* line, double y, double z, double* s, double* a);

// --- Model state for the analysis modules -----------------------------------------------

DWQB_NODE* Get_DWQB_First_Node();
DWQB_LINE* Get_DWQB_First_Line();
int Get_DWQB_Node_Count();
int Get_DWQB_Line_Count();
int Get_DWQB_Model_Status();
// Sets the status unless one other than 0 stands already (a status stays until cleared).
void Set_DWQB_Model_Status(int status);

// Registers a function that Clear_DWQB_Model calls (the analysis modules release their
// cached masks and hook handles there). Registering the same function twice is harmless.
using DWQB_CLEAR_FCN = void (*)();
void Add_DWQB_Clear_Callback(DWQB_CLEAR_FCN fcn);
