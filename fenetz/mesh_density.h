// Density fields of the fenetz mesher: the density grid (DMATRIX) of an area, which gives the
// element size anywhere in it, the size vector (DVECTOR) of a line, which gives it along the
// line, the nodes placed along every line (fix nodes) and the background grid of cells that
// speeds up the neighbour searches of the front.
//
// Grid values are element sizes multiplied by DENSITY (Get_Local_Size divides again): sizes
// the user gave (CLUSTER) are entered x DENSITY and come out unchanged, sizes from the geometry
// are entered as they are and so come out refined by DENSITY. Values are held in single
// precision, as the node positions depend on them. Integer parts are truncations toward zero.
#pragma once

struct AREA;
struct LINE;
struct DMATRIX;

inline constexpr int DVECTOR_STATIONS = 20;

// Grid of the area over its outer edge's bounding box (the edge polygon must be built), filled
// with 0.15 x the box diagonal, or the area's local size x DENSITY when that is smaller.
void Make_Area_DMatrix(AREA* area);
// Size vector of a line: 20 stations, each the line's local size when it lies strictly between
// 0 and length / 2, else length / 2.
void Make_Line_DVector(LINE* line);

// Element size at (x, y): bilinear in the grid cell, divided by DENSITY.
double Get_Local_Size(const DMATRIX* grid, double x, double y);
// Lowers the grid nodes near (x, y) to value (never below 0.01).
void Set_DMatrix_Size(DMATRIX* grid, double x, double y, double value);
// Divides the grid nodes near (x, y) by factor.
void Divide_DMatrix_Size(DMATRIX* grid, double x, double y, double factor);

// Station k (arc length k x spacing) of a line and the unit normal there that points into the
// area (reverse = the line's flag in its edge; for an inner line 0 gives the left normal).
void Get_Line_Station(const LINE* line, int k, double* x, double* y);
void Get_Station_Normal(const LINE* line, int k, int reverse, double* nx, double* ny);

// The steps of an area's density pipeline, in the order Run_Area_Density_Pipeline calls them.
void Apply_Line_DVectors(AREA* area);
void Apply_Line_Proximity(AREA* area);
void Apply_Point_Proximity(AREA* area);
void Apply_Point_Distances(AREA* area);
void Apply_Point_Sizes(AREA* area);
void Apply_MaxEle(AREA* area);  // cap at MAXELE when MAXELE > 0
void Smooth_DMatrix(DMATRIX* grid, double gradation);
void Update_Line_DVectors(AREA* area);
void Apply_Refinement_Factors(AREA* area);
void Reapply_Outer_DVectors(AREA* area);
// The whole density pipeline above for one area (refinement factors only when a CLUSTER size was below -1).
void Run_Area_Density_Pipeline(AREA* area);
// After all areas, when there is more than one: outer vectors, gradation, vector update.
void Run_Shared_Line_Pass(AREA* area);

// The nodes along a line (use count above 0): the start and end entries are its end points'
// nodes, every entry between gets the next node number and a new NODE on the line. Returns 1,
// 0 when the line would need an unreasonable number of nodes (reported, input unusable).
int Make_Line_Fixnodes(LINE* line);

// Background grid of the current area (Mesh().area and its box): cell counts and sizes. A cell
// is 2/0.7 (about 2.86) times the smallest element size of the area's density grid wide, or
// wider when that would give more cells than twice the triangles the grid asks for.
void Prepare_Generation();
// How many rings of cells round its own cell a search about a point of local size h looks at
// in x and y, so that it reaches 2.5 h beyond the cell (at least one ring).
void Get_Search_Rings(double h, int* rx, int* ry);
// The 1-based background cell of a point (not clamped below).
void Get_Background_Cell(double x, double y, int* cx, int* cy);

// Frees every area's grid and every line's vector.
void Free_Density_Data();
