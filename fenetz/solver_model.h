// Solver model of fenetz: the node and triangle records read from the mesh file, the counted
// memory of the solver side with its budget, and the process-wide model that every solver
// module works on.
//
// Ownership: the model owns every record; pointers between records (node -> triangles,
// triangle -> nodes, twins, the position array) stay valid until Reset_FEM_Model. Geometry is
// unit-free (the design program passes mm). Single-threaded; one model per process.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct FEM_AREA_ELEMENT;

// Freedoms per node in both structural models (plane stress: u_x, u_y, drilling rotation).
inline constexpr int FEM_DOF = 3;

struct FEM_NODE {
    int number = 0;         // mesh node number; node k is the k-th row of the mesh file
    int level = 0;          // level of the current level structure (renumbering)
    int position = -1;      // equation position 0..n-1 after renumbering, -1 while unnumbered
    int reach = 0;          // largest position difference to a coupled node
    int element_count = 0;  // used entries of `elements`
    int element_capacity = 0;
    int block_state = 0;           // 0 no rows, 1 being assembled, 2 eliminated, 3 rows in the scratch file
    int row_length = 0;            // stored length of the node's first equation row
    int point_number = 0;          // input point the node lies on, 0 if none
    int line_number = 0;           // input line the node lies on (not at its ends), 0 if none
    int area_number = 0;           // area the node lies inside, 0 if none
    int split_origin = 0;          // node a split line made this one from, 0 otherwise
    long long scratch_offset = 0;  // byte offset of the rows in the scratch file (state 3)
    double x = 0.0, y = 0.0;
    double t = 0.0;                         // line parameter on a line (0..1 from its start), else 0
    double* rows[FEM_DOF] = {};             // equation rows (profile solver); one counted block
    double* rhs[FEM_DOF] = {};              // per freedom load_case_count values: loads, then displacements
    double* results = nullptr;              // node results, node_result_count per load case of the block held
                                            // (node_result_first, fenetz/model_type.h)
    FEM_AREA_ELEMENT** elements = nullptr;  // the triangles at the node, in mesh-file order
    FEM_NODE* twin = nullptr;               // duplicate on a duplicated line, null otherwise
    FEM_NODE* twin_of = nullptr;            // for a duplicate: the node it duplicates
    FEM_NODE* next = nullptr;               // next node in mesh-file order
};

struct FEM_AREA_ELEMENT {
    int number = 0;
    int assembled = 0;
    int area_number = 0;
    int material_index = -1;                       // index into the MATERIAL block, -1 until looked up
    double* stiffness = nullptr;                   // 45 packed values, null until first built
    double* loads = nullptr;                       // 9 per load case, null until first built; the solver's
                                                   // triangles share one array, refilled by each build
    double E1 = 0.0, E2 = 0.0, crack_angle = 0.0;  // crack state (radians)
    FEM_NODE* nodes[3] = {};
    FEM_AREA_ELEMENT* next = nullptr;
};

// ---- Counted memory.
// Default budget of the counted memory: 640 MiB. Past it, eliminated equation rows go to the
// scratch file.
inline constexpr long long FEM_MEMORY_BUDGET = 671088640LL;

// size > 0: allocates size bytes (zeroed) and counts them; a failed allocation is reported and
// ends the run (Abort_Fenetz_Run). When the counter then exceeds the budget, the over-budget
// action runs. size <= 0: counts the release of -size bytes and returns null.
void* Alloc_FEM_Memory(long long size);
// Counts size bytes taken from elsewhere (the row store) as Alloc_FEM_Memory counts its own:
// the peak follows, and past the budget the over-budget action runs.
void Count_FEM_Allocation(long long size);
// Frees a block of Alloc_FEM_Memory and counts the release.
void Free_FEM_Memory(void* block, long long size);
// Budget minus counter, 0 when the counter is above the budget.
long long Get_Memory_Budget();
// The budget itself (tests lower it to force the scratch file); <= 0 restores the default.
void Set_FEM_Memory_Limit(long long bytes);
long long Get_FEM_Memory_Limit();
// Memory the fill-reducing road may hold in memory at once (bytes): its factor is held whole where
// it fits this limit, else it goes to the scratch file supernode by supernode, holding at most this
// limit or what the profile road would hold in its place. By default half of the machine's
// physical memory, never less than FEM_MEMORY_BUDGET; <= 0 restores the default. The budget
// above stays the profile road's: past it, its finished rows go to the scratch file.
void Set_Fill_Reducing_Memory_Limit(long long bytes);
long long Get_Fill_Reducing_Memory_Limit();
// The default of the limit above on this machine (bytes).
long long Default_Fill_Reducing_Memory_Limit();
// Highest counter value since the last Reset_FEM_Model (bytes).
long long Get_FEM_Memory_Peak();
// What runs each time a counted allocation leaves the counter above the budget (null: nothing):
// the elimination moves finished rows to its scratch file (Swap_Out_Rows, profile_solver.h).
void Set_Over_Budget_Action(void (*action)());
// With fem_verbose set: "FEM: Used Memory = %d Bytes\n".
void Print_Used_Memory();

// ---- The model.
struct FEM_SOLVER_MODEL {
    std::vector<FEM_NODE> nodes;             // mesh-file order
    std::vector<FEM_AREA_ELEMENT> elements;  // mesh-file order
    std::vector<FEM_NODE*> by_position;      // node of each equation position
    // Stiffness (45) of every triangle and one load array (9 per load case) that all triangles
    // share, in one block, sized once by the solver before the first assembly (counted); the
    // triangles point into it.
    std::vector<double> element_values;
    // Load cases of every node's three equations (3 x load cases per node, solutions after the
    // back substitution), sized once by the solver (counted); the nodes point into it.
    std::vector<double> node_values;
    int widest_level = 0;
    std::string mesh_path, input_path, result_path;
    std::string scratch_folder;  // where the scratch file of swapped rows is made
    std::string scratch_path;    // its name once made (mkstemp "FEM_XXXXXX.OOC"), else empty
};
FEM_SOLVER_MODEL& FEM_Model();

// Frees every record and row of the model and clears the counter and its peak (part of
// Reset_FEM_Model, fenetz/fem_solver.h).
void Reset_Solver_Model();

// Sets the mesh path and derives the input and result paths <base>.inp, <base>.fem and the
// folder of the scratch file (the folder of the base path); the scratch file itself is made
// with mkstemp when rows are first swapped out, so no other run can take its name.
void Set_FEM_Paths(const char* mesh_path);

// Appends the triangle to the node's element list (capacity 8, grows by 4, counted).
void Add_Element_to_Node(FEM_NODE* node, FEM_AREA_ELEMENT* element);

// Reads the NODES and ELEMENTS blocks of the mesh file into the model. Returns 1, or 0 for a
// missing file or block, fewer than 3 nodes or no element, a short row, a node number outside
// 1..n or a twin row naming a later node.
int Read_FEM_Mesh(const char* mesh_path);
