// Topology of the thin-walled section model: the planar winged-edge structure (every
// line's neighbours around its two nodes, the faces on its two sides), connected parts,
// closed cells, Euler's check, the cell buffer of one part, the walkers over parts,
// cells and their lines, and the wall chains (runs of collinear lines) with their flat
// widths and thicknesses.
//
// Module state, single-threaded, not re-entrant. Diagnostics go to standard output and
// are also reported to the caller as failure.
#pragma once

#include <cstdint>

#include "vemoextr/dwqb_model.h"

// --- Result-tree header -----------------------------------------------------------------
// The result buffer of the analysis holds part blocks (kind 3) and line results (kind 1
// for an ordinary line, 2 for a line of line kind 1); both begin with this header, so a
// part's children can be taken by their kind.

inline constexpr int DWQB_RESULT_LINE = 1;
inline constexpr int DWQB_RESULT_IGNORED_LINE = 2;
inline constexpr int DWQB_RESULT_PART = 3;

// Shear-line entry flags.
inline constexpr uint32_t DWQB_SHEAR_FORWARD = 0x1;   // run from start node to end node
inline constexpr uint32_t DWQB_SHEAR_BACKWARD = 0x2;  // run from end node to start node
inline constexpr uint32_t DWQB_SHEAR_CLOSED_START = 0x10000;
inline constexpr uint32_t DWQB_SHEAR_CHAIN_START = 0x20000;
inline constexpr uint32_t DWQB_SHEAR_CHAIN_END = 0x40000;

struct DWQB_SHEAR_LINE {
    uint32_t flags = 0;
    DWQB_LINE* line = nullptr;
};

struct DWQB_PART_HEADER {
    int kind = 0;                            // DWQB_RESULT_*
    int count = 0;                           // children (1 for a line result)
    int shear_count = 0;                     // shear-line entries of a part
    int n_cells = 0;                         // closed cells of a part
    DWQB_PART_HEADER** children = nullptr;   // kind 3: child blocks (parts or line results)
    DWQB_LINE* line = nullptr;               // kinds 1, 2: the line
    DWQB_SHEAR_LINE* shear_lines = nullptr;  // kind 3: its run of shear-line entries
    DWQB_SHEAR_LINE* shear_entry = nullptr;  // kinds 1, 2: the entry that holds the line
};

// --- Walkers ---------------------------------------------------------------------------
// Every callback may be null; one that returns 0 stops the walk, which then returns 0.

struct DWQB_PART_WALKER {
    int (*root_begin)(DWQB_PART_HEADER* part, void* user) = nullptr;
    int (*part_begin)(DWQB_PART_HEADER* part, void* user) = nullptr;
    // item: the child's DWQB_LINE* for kinds 1 and 2, its DWQB_PART_HEADER* for kind 3.
    int (*per_child)(void* item, int kind, void* user) = nullptr;
    int (*per_shear_line)(DWQB_SHEAR_LINE* entry, void* user) = nullptr;
    int (*part_end)(DWQB_PART_HEADER* part, void* user) = nullptr;
    int (*root_end)(DWQB_PART_HEADER* part, void* user) = nullptr;
    void* user_root = nullptr;
    void* user_part = nullptr;
    void* user_child = nullptr;
    void* user_shear = nullptr;
};

struct DWQB_CELL_VISITOR {
    int (*cell_begin)(DWQB_LINE* representative, uint32_t side_word, void* user) = nullptr;
    int (*per_line)(DWQB_LINE* line, DWQB_LINE* representative, uint32_t side_word, void* user2) = nullptr;
    int (*cell_end)(DWQB_LINE* representative, uint32_t side_word, void* user) = nullptr;
    void* user = nullptr;
    void* user2 = nullptr;
};

// --- Winged-edge structure -------------------------------------------------------------

// Builds links, parts and faces of the current model and checks Euler's formula
// (n_nodes + n_cells - n_lines = n_parts). Returns the number of parts; -1 when a
// diagnostic was printed (an unlinked side, a broken walk, an Euler mismatch). The
// structure is left as far as it got.
int Winged_Edge_Structure();

// Counts of the last Winged_Edge_Structure run.
struct DWQB_TOPOLOGY_COUNTS {
    int n_nodes = 0, n_lines = 0, n_parts = 0, n_cells = 0;
};
DWQB_TOPOLOGY_COUNTS Get_DWQB_Topology_Counts();

// Walks one face from the start line and classifies it; flags 0x29 for a left side,
// 0x16 for a right side. 1 when the walk closed, 0 when it broke off (message printed).
int Winged_Edge_Outline(DWQB_LINE* start, uint32_t flags);

// Order of two lines by outgoing angle at the node being sorted: -1, 0, 1.
int Compare_Node_Line_Angles(const DWQB_LINE* a, const DWQB_LINE* b);

// Outgoing angle of a line at one of its nodes, in [0, 2 pi).
double Dwqb_Outgoing_Angle(const DWQB_LINE* line, const DWQB_NODE* node);

// --- Cell buffer -------------------------------------------------------------------------

struct DWQB_CELL {
    DWQB_LINE* representative = nullptr;
    uint32_t side_word = 0;  // bits 0x30 tell the side of the representative
};

// Appends one cell: 1, or 0 when memory ran out (message printed, buffer kept).
int REALLOC_DWQB_CELLS_BUFFER(DWQB_CELL entry);
// Empties the cell buffer (its block is kept).
void Reset_DWQB_Cells_Buffer();
// The n collected cells, and for them the n x n coupling matrix (row-major) and three
// right-hand-side columns of n values each, all inside the one block. The pointers move
// when a cell is added.
int Get_DWQB_Cell_Count();
DWQB_CELL* Get_DWQB_Cells();
double* Get_DWQB_Cells_Matrix();
double* Get_DWQB_Cells_Rhs(int column);

// --- Walks over parts and cells -----------------------------------------------------------

// Visits every closed cell whose representative is among the part's lines.
int For_Each_Part_Cell(DWQB_PART_HEADER* part, DWQB_CELL_VISITOR* visitor);
int Visit_Cell_Lines(DWQB_PART_HEADER** children, int count, DWQB_LINE* representative, uint32_t side_word,
                     DWQB_CELL_VISITOR* visitor);
// Walks the whole section (its block must be of kind 3) and its parts.
int Walk_Part_Tree(DWQB_PART_HEADER* section, DWQB_PART_WALKER* walker);
// The part-level sequence for one part (kind 3).
int Walk_Part(DWQB_PART_HEADER* part, DWQB_PART_WALKER* walker);

// Callbacks used through the walkers.
int Count_Line_Fct(DWQB_SHEAR_LINE* entry, void* counter /* int* */);
struct DWQB_SHEAR_POSITION {
    const DWQB_LINE* wanted = nullptr;
    int counter = 0;
    int sign = 0;
};
int Shear_Line_Position_Fct(DWQB_SHEAR_LINE* entry, void* position /* DWQB_SHEAR_POSITION* */);

// --- Wall chains -------------------------------------------------------------------------

// The first line in list order, other than current and not on the node pair (a, b) of
// the chain's first line, that touches node and runs within 0.1 rad of the chain's
// direction (either sense); null when there is none.
DWQB_LINE* Find_Collinear_Line(const DWQB_NODE* first_a, const DWQB_NODE* first_b, const DWQB_LINE* current,
                               const DWQB_NODE* node);

// Builds the wall chains; use_outline removes the parts of the chain ends covered by
// neighbouring walls (from the outlines). Returns the number of chains.
int Set_Wall_Chains(int use_outline, int variant);
