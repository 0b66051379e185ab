// Records and module state of the mesh generator of fenetz.
//
// The mesher keeps one set of records per run: the input tables (POINT, LINE, AREA and the
// split/duplicated line tables), the density fields (DMATRIX per area, DVECTOR per line), the
// mesh (NODE and ELEMENT lists) and the advancing front (PLYNOD list, PLYSTART loops). Every
// record and array is taken from Alloc_Tagged and given back with Free_Tagged, except the
// many small ones of the mesh: NODE, ELEMENT, PLYNOD records and the element slots of the node
// patches come from arenas (blocks of a few thousand records from Alloc_Tagged, records given
// back go to a free list, a kind's blocks are freed when its last record is given back). The
// records point at each other with plain pointers and are owned by the mesher state below
// until Free_Net / Free_Density_Data release them. Geometry is unit-free (the design program passes
// mm). Single-threaded, one mesher per process, never re-entered.
#pragma once

struct NODE;
struct ELEMENT;
struct AREA;
struct LINE;
struct POINT;
struct CIRCLE;
struct EDGE;
struct DMATRIX;
struct DVECTOR;
struct PLYNOD;

// An input point (POINTS row).
struct POINT {
    int number;       // input number
    int node_number;  // number of its mesh node, 0 when it has none
    int use_count;    // references by boundaries, inner lines and inner-point lists
    double x, y;
    double local_size;  // CLUSTER kind 1; 0 none; below -1 a refinement factor
    NODE* node;         // its mesh node, null when none
};

// One node along a line, start to end.
struct FIXNODE {
    int node_number;
    double position;  // arc length from the line's start
    NODE* node;       // the start and end entries are the end points' nodes
};

// Arc data of a line.
struct CIRCLE {
    int point_count;            // polygon points, start and end included
    double arc_value;           // sagitta / chord, positive bulges to the left of start->end
    double mid_x, mid_y;        // chord midpoint
    double normal_x, normal_y;  // unit left normal of the chord
    double chord;               // chord length d
    double sagitta;             // s = arc value x d
    double bulge;               // 1.0 when s > 0, else 0.0
    double radius;              // |R|
    double centre_x, centre_y;
    double angle;      // opening angle, radians
    double angle_deg;  // opening angle, degrees
    double* x;         // polygon points ("CIRCLE->x", "CIRCLE->y")
    double* y;
};

// An input line (LINES row), straight or an arc.
struct LINE {
    int number;
    int fixnode_count;
    int use_count;
    double length;      // chord (0.01 for coinciding points) or arc length
    double local_size;  // CLUSTER kind 2; 0 none; below -1 a refinement factor
    POINT* start;
    POINT* end;
    CIRCLE* circle;  // null for a straight line
    DVECTOR* size_vector;
    FIXNODE* fixnode;  // fixnode_count entries ("LINE->fixnode")
};

// One boundary loop (outer edge, hole) or line group of an area.
struct EDGE {
    int line_count;
    int poly_count;
    double area;  // signed polygon area, positive counter-clockwise
    double min_x, max_x, min_y, max_y;
    LINE** line;    // chain order after reading ("EDGE->line")
    int* swit;      // 1: line walked end to start ("EDGE->swit")
    double* xpoly;  // ("EDGE->xpoly", "EDGE->ypoly")
    double* ypoly;
};

// An input area (AREAS row with its lists).
struct AREA {
    int number;
    int hole_count, edge_group_count, in_line_count, in_point_count;
    double net_area;    // outer area plus the (negative) hole areas
    double local_size;  // CLUSTER kind 3; 0 none; below -1 a refinement factor
    EDGE* outer;        // outer boundary
    EDGE* holes;        // hole_count records
    EDGE* groups;       // edge_group_count records, kept but not meshed
    LINE** in_line;     // in_line_count ("IN_LINE")
    POINT** in_point;   // in_point_count ("IN_POINT")
    DMATRIX* dmatrix;
    NODE* first_node;        // the area's first interior node
    ELEMENT* first_element;  // the area's first element
};

// Density grid of an area: element sizes x DENSITY at (x0 + i dx, y0 + j dy).
struct DMATRIX {
    int nx, ny;  // at least 3 each
    double x0, dx;
    double y0, dy;
    float* matrix;  // nx x ny values, node (i, j) at i + nx j ("DMATRIX->matrix")
};

// Element sizes along a line at 20 stations, station k at arc length k x spacing.
struct DVECTOR {
    int count;       // 20
    double spacing;  // length / 19
    float* vector;   // sizes, not multiplied by DENSITY ("DVECTOR->vector")
};

struct SPLITLINE_ENTRY {
    int side;    // 1: the elements left of the line take the copies
    LINE* line;  // null when the line number was unknown
};

struct DUPLINE_ENTRY {
    LINE* line;  // null when the line number was unknown
};

// A mesh node.
struct NODE {
    int number;
    int patch_count;     // elements in the patch
    int patch_capacity;  // slots (8 at first, growing by 4)
    double x, y;
    double offset_x, offset_y;  // accumulators of the shape smoothing
    double line_parameter;      // position on its line, 0..1 of the line length
    ELEMENT** patch;            // the elements that use the node ("NODE->patch")
    POINT* point;               // node of an input point
    LINE* line;                 // fix node inside a line
    AREA* area;                 // node made while meshing an area
    NODE* split_source;         // node made by a split line: the node it was split from
    NODE* duplicate_source;     // twin made by a duplicated line: the node it duplicates
    NODE* duplicate_twin;       // the twin made for this node
    int work_index;             // scratch of the smoothing passes (index into their arrays)
    NODE* next;
    NODE* prev;
};

// A mesh triangle, nodes counter-clockwise.
struct ELEMENT {
    int number;
    int work_index;  // scratch of the smoothing passes (index into their arrays)
    NODE* node[3];
    AREA* area;
    ELEMENT* next;
    ELEMENT* prev;
};

// A node of the advancing front; the unmeshed part of the area lies left of each loop.
struct PLYNOD {
    int number;  // number of the mesh node it stands for (shared by its copies)
    int cx, cy;  // background-grid cell
    double x, y;
    PLYNOD* next;  // list links, creation order
    PLYNOD* prev;
    PLYNOD* ply_next;  // front links; both null once the node has left the front
    PLYNOD* ply_prev;
    NODE* node;
    AREA* area;
    LINE* line;    // line of a boundary front node
    POINT* point;  // input point of a line's first node in walking direction
};

// Loop entries of the start front ("PLYSTART"): outer edge, holes, inner lines.
struct PLYSTART {
    PLYNOD* first;
};

// The whole state of the mesher.
struct MESH_STATE {
    // input tables
    POINT* points = nullptr;
    int point_count = 0;  // rows read
    int point_alloc = 0;  // records allocated
    LINE* lines = nullptr;
    int line_count = 0;
    int line_alloc = 0;
    AREA* areas = nullptr;
    int area_count = 0;
    SPLITLINE_ENTRY* splitlines = nullptr;
    int splitline_count = 0;
    DUPLINE_ENTRY* duplines = nullptr;
    int dupline_count = 0;
    bool refinement_factors = false;  // some CLUSTER size below -1
    bool input_error = false;         // the input cannot be meshed (message printed)

    // settings
    double DENSITY = 2.0;
    double MAXELE = -1.0;  // kept from call to call
    static constexpr double gradation = 0.2;
    int debug_level = 0;

    // counters of a try
    int next_node_number = 1;
    int next_element_number = 1;
    int node_count = 0;
    int element_count = 0;
    double triangle_area_sum = 0.0;
    double expected_area = 0.0;
    int progress_step = -1;  // last 1/128 of the expected area shown in the progress bar
    int error_flag = 0;
    long long memory_total = 0;  // running byte total of Alloc_Tagged

    // mesh lists
    NODE* node_head = nullptr;
    NODE* node_tail = nullptr;
    ELEMENT* element_head = nullptr;
    ELEMENT* element_tail = nullptr;

    // current area and its background grid
    AREA* area = nullptr;
    double min_x = 0, max_x = 0, min_y = 0, max_y = 0;
    int ncx = 1, ncy = 1;
    float cdx = 1.0f, cdy = 1.0f;

    // front
    PLYNOD* plynod_head = nullptr;
    PLYNOD* plynod_tail = nullptr;
    PLYSTART* plystart = nullptr;
    int plystart_count = 0;
    int loop_index = 0;
    PLYNOD* last_front_node = nullptr;  // front node made last while building a start loop
};

// The one mesher state of the process.
MESH_STATE& Mesh();

// Allocates size zeroed bytes for the record or array named by tag and adds size to the
// memory total. size <= 0 allocates nothing, adds size to the total (the record of a release)
// and returns null. A failed allocation ends the process with exit code 0 (a failed run).
void* Alloc_Tagged(const char* tag, long long size);
// Typed form: count zeroed records of T (null for count <= 0).
template <typename T>
T* Alloc_Records(const char* tag, long long count) {
    return count > 0 ? static_cast<T*>(Alloc_Tagged(tag, count * static_cast<long long>(sizeof(T)))) : nullptr;
}
// Frees a block of Alloc_Tagged and records the release (-size). Null does nothing.
void Free_Tagged(const char* tag, void* block, long long size);
template <typename T>
void Free_Records(const char* tag, T* block, long long count) {
    if (block) Free_Tagged(tag, block, count * static_cast<long long>(sizeof(T)));
}

// ---- arenas of the mesh records ----
// Each returns a zeroed record (or zeroed slots) from its arena; Give_Back_* takes it back
// (null does nothing). Memory_total counts the arenas' blocks, not the single records.
NODE* Take_Node_Record();
void Give_Back_Node_Record(NODE* node);
ELEMENT* Take_Element_Record();
void Give_Back_Element_Record(ELEMENT* element);
PLYNOD* Take_Plynod_Record();
void Give_Back_Plynod_Record(PLYNOD* plynod);
// capacity slots of a node patch (capacities 8, 12, 16 ... come from arenas, larger ones from
// Alloc_Tagged); given back with the same capacity.
ELEMENT** Take_Patch_Slots(int capacity);
void Give_Back_Patch_Slots(ELEMENT** slots, int capacity);

// ---- the mesh's node and element lists ----
// A zeroed node with an empty patch of 8 slots, appended to the NODE list.
NODE* New_Node();
// Unlinks the node from the NODE list and frees it with its patch.
void Delete_Node(NODE* node);
// A zeroed element appended to the ELEMENT list.
ELEMENT* New_Element();
// Appends an element to the node's patch (the patch grows by 4 slots when full).
void Add_Element_to_NodePatch(NODE* node, ELEMENT* element);
// Removes the element from the node's patch, keeping the order of the others; an element that
// is not there is reported and the patch stays as it was.
void Erase_Element_from_NodePatch(NODE* node, ELEMENT* element);

// Frees an area's density grid and a line's size vector (nothing when there is none).
void Free_Area_DMatrix(AREA* area);
void Free_Line_DVector(LINE* line);
