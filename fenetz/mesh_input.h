// Geometry input of the fenetz mesher: the keyword blocks POINTS, LINES, AREAS, CLUSTER,
// SPLITLINES and DUPLINES of <base>.inp read into the mesher state (fenetz/mesh_records.h),
// with the geometry derived while reading (arc polygons, chained and oriented boundary loops)
// and the per-try geometry (edge polygons, use counts).
//
// Every block is found with Find_Keyword_Line (the first line that begins with the keyword,
// from the top of the file); its count stands on the keyword line, its rows follow as
// free-form numbers. Diagnostics go to standard output in code page 1252. Input that cannot
// be meshed (unknown references, open boundary loops, impossible counts) is reported and sets
// the state's input_error, which ends the run as failed.
#pragma once

#include <cstdio>

struct LINE;
struct EDGE;
struct AREA;

// Largest count of records a block may declare.
inline constexpr int MESH_INPUT_MAX_COUNT = 1000000;

// The blocks, each from the top of the open file (they replace what the state held).
void Read_Points(std::FILE* file);      // "POINTS n": n rows number x y
void Read_Lines(std::FILE* file);       // "LINES n": n rows number start end arc-value
void Read_Areas(std::FILE* file);       // "AREAS n": per area six counts and its lists
void Read_Cluster(std::FILE* file);     // "CLUSTER": triples kind number size
void Read_SplitLines(std::FILE* file);  // "SPLITLINES n": n rows line side
void Read_DupLines(std::FILE* file);    // "DUPLINES n": n rows line
// All six in their order: POINTS, LINES, AREAS, CLUSTER, SPLITLINES, DUPLINES.
void Read_Geometry_Keywords(std::FILE* file);

// Arc data of a line from its arc value (sagitta / chord); sets the line's length. A chord of
// length 0 is reported ("Linie %d: Sehnenlänge = 0") and leaves the line without an arc.
void Make_Circle_Polygon(LINE* line, double arc_value);

// Chains the lines of a boundary loop as read and orients it: sense +1 (outer edge) gives a
// counter-clockwise loop, -1 (hole) a clockwise one. Returns 1, 0 when the lines do not form
// one closed loop (reported; the edge is then unusable).
int Order_Edge_Lines(EDGE* edge, int sense, int area_number);

// The edge's polygon arrays from its chained lines, its signed area and bounding box.
void Make_Edge_Polygon(AREA* area, EDGE* edge);
// Raises the use counts of the lines and points that the area references.
void Count_Area_References(AREA* area);

// Point at arc length s along a straight line / an arc (s clamped to [0, length]).
void Get_Line_Point(const LINE* line, double s, double* x, double* y);
void Get_Arc_Point(const LINE* line, double s, double* x, double* y);
// The one of the two that fits the line.
void Get_Line_Or_Arc_Point(const LINE* line, double s, double* x, double* y);

// Frees the input tables of the state (points, lines with their arcs and fix nodes, areas with
// their edges and lists, split and duplicated lines).
void Free_Mesh_Input();
