// Mesh generator driver of fenetz: reads the geometry of <base>.inp, builds the density fields,
// places the boundary nodes, sets up and works off the advancing front of every area, checks
// and smooths each area's mesh and writes <base>.net. A try whose meshing fails is repeated
// with a finer density, at most three tries in all.
//
// The steps of a try are offered one by one as well, so that a caller can stop after the set-up
// of the front and inspect the mesher state (fenetz/mesh_records.h).
#pragma once

#include <cstdio>

struct AREA;

// Meshes the input file `path` and writes the mesh file (path with its last four characters
// replaced by ".net"). Returns 1 when the mesh file was written, 0 when the input could not be
// read or meshed (then no mesh file is written). `flag` is kept for callers and not used.
int Make_Net(const char* path, int flag);

// ---- the steps of one try ----

// Resets the counters of try `try_number` (0, 1, 2), reads the settings and the geometry
// keywords of the input file and applies the retry refinement of DENSITY. Returns 1, 0 when the
// file does not open (reported) or its geometry cannot be meshed (reported).
int Read_Mesh_Try(const char* path, int try_number);
// Starts phase 1, builds the edge polygons, the density grids and line vectors and runs the
// density pipeline of every area. Returns 1, 0 for an area without extent (reported).
int Build_Density_Fields();
// Creates the nodes of the used points and the fix nodes of the used lines. Returns 1, 0 when
// a line cannot be divided (reported).
int Place_Boundary_Nodes();
// Makes the area current (its box, first node and element cleared), builds its background grid,
// its start loops and the rings around its inner points.
void Begin_Area_Front(AREA* area);

// Meshes every area in input order: its front set up, worked off, checked and smoothed.
// Returns 1, 0 when an area failed (the error flag is set; the nodes and elements made so far
// stay in the lists until Free_Net).
int Mesh_All_Areas();

// Reads DENSITY (clamped to [1.2, 8]) and MAXELE from the open input file. false (reported on
// standard output) when a setting's value is not finite or does not fit; a setting without a
// value keeps its default.
bool Read_Mesh_Settings(std::FILE* file);

// Frees all nodes, elements, front nodes and input tables of the mesher.
void Free_Net();
