// The advancing-front loop of the fenetz mesher: fills the current area (Mesh().area) with
// triangles from the start loops that Create_StartPolygon and Make_Free_Node_Patches built
// (fenetz/mesh_front.h), moving the front until no front edge is left.
//
// The steps of one front edge K -> K.ply_next work on one module-wide edge state (the chosen
// node KNOPT, the target point, the conflict nodes); they are offered for tests in the order
// Generate_Front calls them. Single-threaded.
#pragma once

#include <string>

struct PLYNOD;

// Works off the front of the current area. Returns 0 when the front was worked off or the
// mesher's error flag stopped it (the flag tells whether the area failed), 1 when no front
// node could be made or a sweep made no progress (the error flag is then set as well). Never
// loops without end: a sweep that neither makes a triangle nor closes a loop fails the try,
// and so do an area sum above 1.05 x the expected area and an absurd triangle count.
int Generate_Front();
// Why the last Generate_Front refused its area before the front started (its density grid asks
// for more triangles than any plate needs: lines on each other or crossing), with the place;
// "" when it did not. A finer try cannot mend that.
const std::string& Front_Failure();

// ---- the steps of one edge (Generate_Front builds the node buckets they search) ----

// Edge data of K -> N, the local size h half way up the new triangle and the target point
// 0.866 h left of the edge's midpoint.
void Calc_Front_Target(PLYNOD* K);
// Takes a neighbour of the front as KNOPT when the corner at K or N is sharp, and closes a
// loop of four with the better diagonal.
void Control_Near_Nodes(PLYNOD* K);
// When Control_Near_Nodes took no neighbour and the sizes change about the edge: the target
// moves so that each new side gets the length the size at its own midpoint asks for.
void Lean_Front_Target(PLYNOD* K);
// Front nodes near the target on the open side of the edge (at most 200).
void Collect_Conflict_Nodes(PLYNOD* K);
// The conflict node nearest the target becomes KNOPT when it is nearer than 0.3 h.
void Search_Optimal_Node();
// 1 when a conflict node lies in the new triangle or a front edge cuts it (KNOPT changed),
// 0 when the triangle is free.
int Left_Hand_Node(PLYNOD* K);
// Of the conflict copies of A and B, the one that gives the better triangle on the edge.
PLYNOD* Choose_Conflict_Node(PLYNOD* A, PLYNOD* B);
// Makes the triangle of the edge and moves the front past it. Returns 0, 1 when no front node
// can be made.
int Update_Front(PLYNOD* K);

// The chosen node of the current edge (null for a new node) and the third node's position.
PLYNOD* Front_Knopt();
void Front_Target(double* x, double* y);
// Drops the node buckets of the searches (the front nodes are about to be freed).
void Forget_Front_Index();
// Frees every front node of the PLYNOD list (and the searches' buckets of them).
void Free_Front();
