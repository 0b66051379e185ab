// Mesh records of the fenetz mesher and the set-up of the advancing front.
//
// The mesh is two lists of the mesher state (fenetz/mesh_records.h): NODE and ELEMENT, in
// creation order. An area is meshed with an advancing front: closed loops of front nodes
// (PLYNOD) with the unmeshed part of the area on their left. This module builds the start
// loops of an area from the fix nodes of its boundaries and inner lines, merges loops that
// share points, and puts a fixed ring of six triangles around each inner point; the front loop
// itself (Generate_Front, fenetz/mesh_advance.h) then fills the area.
#pragma once

struct NODE;
struct ELEMENT;
struct AREA;
struct LINE;
struct POINT;
struct PLYNOD;

// A triangle of the three front nodes' mesh nodes (counter-clockwise in this order) in the
// area, with the next element number; adds it to the three patches and its signed area to the
// triangle area sum, and reports the meshed share to the progress window each time it has
// grown by 1/128 of the expected area. Returns 0.
int Make_Element(PLYNOD* first, PLYNOD* second, PLYNOD* third, AREA* area);
// A front node at (x, y) with the next node number and its own new mesh node (made while
// meshing the area), appended to the PLYNOD list.
PLYNOD* New_Front_Node(POINT* point, LINE* line, AREA* area, double x, double y);

// The start loops of the current area (after Prepare_Generation): outer edge, holes, a slit
// loop around each inner line; then Merge_StartPolygons.
void Create_StartPolygon(AREA* area);
// Front nodes of one line's fix nodes 0..n-2 in walking direction, linked into the current loop.
void Add_Line_to_StartPolygon(AREA* area, LINE* line, int reverse);
// Joins loops that meet at a point and splits loops that touch themselves.
void Merge_StartPolygons();
// A ring of six front nodes at the local size around every inner point, with six triangles.
void Make_Free_Node_Patches(AREA* area);

// Diagnostic print of the loop through a front node (not used in a run).
void Print_Front_Loop(const PLYNOD* start);

// Twice the signed area of the loop through a front node (shoelace sum along ply_next).
double Twice_Front_Loop_Area(const PLYNOD* start);
// Number of front nodes in the loop through a front node (0 for null; stops after the
// length of the PLYNOD list when the links do not close).
int Front_Loop_Length(const PLYNOD* start);

// Frees every node (with its patch) and every element.
void Free_Mesh_Lists();
