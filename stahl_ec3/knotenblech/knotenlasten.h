// Load table of the gusset-plate model and the result blocks of the calculation.
//
// The load table holds the internal forces that the member ends bring into the connection: one
// row per load combination and load point (a bolt group Mi or a weld group Li). It lives inside
// KNOTENBLECH_MODEL and is saved as a section of the input file. LK_RESULTS holds what the
// calculation finds for one load combination per group; the model owns an array of them
// (lk_results, lk_count) and one block of maxima (max_results).
//
// Units: forces N, moments Nmm, lengths mm, angles degrees; LOAD_UNITS gives the display
// factors. Ownership: the rows are a heap block of the allocation wrappers (base/mem.h), owned
// by the model; the result array is allocated by Init_LK_Results (new[]) and freed by
// Free_LK_Results. A block's bolts, weld pieces, their points, node values and element list are
// vectors sized by what the combination holds (the counts beside them), so that a block of the
// example takes some kilobytes and not the room of the largest connection; running out of
// memory ends the program. Single-threaded; the backup of Backup_LK_Results is module state.
#pragma once

#include <algorithm>
#include <cstdio>
#include <vector>

struct KNOTENBLECH_MODEL;

inline constexpr int LOAD_TABLE_RECORD_VERSION = 1;
inline constexpr int LOAD_ROW_NAME_SIZE = 48;   // name field
inline constexpr int LOAD_ROW_NAME_SAVED = 40;  // characters the file keeps
// Bounds of what the reader accepts: more rows or a higher combination number than a loads
// page can hold mean a damaged file.
inline constexpr int LOAD_TABLE_MAX_ROWS = 9999;
inline constexpr int LOAD_MAX_COMBINATION = 9999;

inline constexpr int LOAD_POINT_BOLT_GROUP = 1;
inline constexpr int LOAD_POINT_WELD_GROUP = 2;

inline constexpr int GROUP_SLOT_COUNT = 10;  // M1..M10 and L1..L10
inline constexpr int GROUP_MAX_BOLTS = 20;
inline constexpr int GROUP_MAX_WELD_PIECES = 120;
inline constexpr int WELD_PIECE_MAX_POINTS = 100;

struct LOAD_ROW {
    char name[LOAD_ROW_NAME_SIZE];  // free text, zero-terminated
    double fx;                      // N; ref_mode 1: normal force N
    double fy;                      // N; ref_mode 1: shear force V_y
    double mz;                      // Nmm
    int kind;                       // 1 bolt group, 2 weld group; other values address no group
    int group;                      // 1..10
    int lk;                         // load combination, from 1
    int row_mode;                   // kept with the row, not interpreted
};

struct LOAD_TABLE {
    int ref_mode;         // 0 load points, global axes; 1 load points, profile axes; 2 at (ref_x, ref_y)
    int row_count;        // at least 1
    int unit;             // index of Get_Load_Units
    double ref_x, ref_y;  // mm
    LOAD_ROW* rows;       // row_count rows, owned
};

struct LOAD_UNITS {
    double force_factor;
    double moment_factor;
    char force_label[5];
    char moment_label[5];
    char force_unit[5];
    char moment_unit[5];
};

// Slots of the result arrays below, indexed by these names only.
//
// BOLT_RESULT::values, one bolt:
inline constexpr int BOLT_VALUE_FX = 0;     // share of the group force in x, N (load distribution)
inline constexpr int BOLT_VALUE_FY = 1;     // share in y, N
inline constexpr int BOLT_VALUE_FE_FX = 2;  // bearing force from the finite-element hole edges, x, N
inline constexpr int BOLT_VALUE_FE_FY = 3;  // the same in y, N
inline constexpr int BOLT_VALUE_U_V = 4;    // shear utilisation
inline constexpr int BOLT_VALUE_U_B = 5;    // bearing utilisation
inline constexpr int BOLT_VALUE_U = 6;      // utilisation of the bolt, the larger of both
inline constexpr int BOLT_VALUE_COUNT = 7;
// BOLT_GROUP_RESULTS::group_values, one bolt group (utilisations without unit):
inline constexpr int BOLT_GROUP_U_V = 0;      // largest shear utilisation of the bolts
inline constexpr int BOLT_GROUP_U_B = 1;      // largest bearing utilisation
inline constexpr int BOLT_GROUP_U_BOLTS = 2;  // largest bolt utilisation
inline constexpr int BOLT_PROFILE_U_NET = 3;  // connection profile: net section
inline constexpr int BOLT_PROFILE_U_EFF = 4;  // connection profile: block tearing
inline constexpr int BOLT_PROFILE_U1 = 5;     // connection profile: stresses
inline constexpr int BOLT_PROFILE_U2 = 6;     // connection profile: c/t
inline constexpr int BOLT_GROUP_U = 7;        // group total, the largest of the above
inline constexpr int BOLT_GROUP_SUM_FX = 8;   // load transfer: sum of the FE bolt forces in x, N
inline constexpr int BOLT_GROUP_SUM_FY = 9;   // the same in y, N
inline constexpr int BOLT_GROUP_SUM_MZ = 10;  // their moment about the load point, Nmm
inline constexpr int BOLT_GROUP_VALUE_COUNT = 11;
// WELD_PIECE_RESULT::values, one weld piece (line forces N/mm):
inline constexpr int WELD_VALUE_QX = 0;         // share of the group force in x
inline constexpr int WELD_VALUE_QY = 1;         // share in y
inline constexpr int WELD_VALUE_ALONG = 2;      // share along the weld
inline constexpr int WELD_VALUE_ACROSS = 3;     // share across the weld
inline constexpr int WELD_VALUE_FE_ALONG = 4;   // finite-element mean along the weld
inline constexpr int WELD_VALUE_FE_ACROSS = 5;  // finite-element mean across the weld
inline constexpr int WELD_VALUE_COUNT = 6;
// WELD_GROUP_RESULTS::group_values, one weld group:
inline constexpr int WELD_GROUP_U_PIECES = 0;  // largest utilisation of the pieces
inline constexpr int WELD_PROFILE_U_EFF = 1;   // connection profile: effective (angle) section
inline constexpr int WELD_PROFILE_U1 = 2;      // connection profile: stresses
inline constexpr int WELD_PROFILE_U2 = 3;      // connection profile: c/t
inline constexpr int WELD_GROUP_U = 4;         // group total, the largest of the above
inline constexpr int WELD_GROUP_SUM_FX = 5;    // load transfer: sum of the FE weld forces in x, N
inline constexpr int WELD_GROUP_SUM_FY = 6;    // the same in y, N
inline constexpr int WELD_GROUP_SUM_MZ = 7;    // their moment about the load point, Nmm
inline constexpr int WELD_GROUP_VALUE_COUNT = 8;
// LK_NODE_VALUE::values, one node of the plate mesh:
inline constexpr int NODE_VALUE_UX = 0;       // displacement x, mm
inline constexpr int NODE_VALUE_UY = 1;       // displacement y, mm
inline constexpr int NODE_VALUE_U_ABS = 2;    // length of the displacement, mm
inline constexpr int NODE_VALUE_NXX = 3;      // membrane force n_xx, N/mm
inline constexpr int NODE_VALUE_NYY = 4;      // n_yy, N/mm
inline constexpr int NODE_VALUE_NXY = 5;      // n_xy, N/mm
inline constexpr int NODE_VALUE_SIGMA = 6;    // governing normal stress of the plate check, N/mm²
inline constexpr int NODE_VALUE_TAU = 7;      // governing shear stress, N/mm²
inline constexpr int NODE_VALUE_SIGMA_V = 8;  // equivalent stress, N/mm²
inline constexpr int NODE_VALUE_U = 9;        // utilisation of the node
inline constexpr int NODE_VALUE_COUNT = 10;

struct BOLT_RESULT {
    double values[BOLT_VALUE_COUNT];  // share fx, fy (N); FE bearing force x, y; shear, bearing, total utilisation
    int fe_point;                     // first of the four edge lines of the hole in the FE input
    double x, y;                      // bolt axis, mm
};

struct BOLT_GROUP_RESULTS {
    int bolt_count;                  // 0..GROUP_MAX_BOLTS; bolts holds as many (Set_Bolt_Count)
    std::vector<BOLT_RESULT> bolts;  // bolt_count entries
    double group_values[BOLT_GROUP_VALUE_COUNT];
};

struct WELD_POINT_RESULT {
    int node_1, node_2;
    double x1, y1, x2, y2;
    double along_1, across_1, along_2, across_2;
};

struct WELD_PIECE_RESULT {
    double length;                    // mm
    double values[WELD_VALUE_COUNT];  // q_x, q_y (N/mm); along, across; FE means along, across
    double angle;                     // degrees
    double value_2;                   // utilisation of the piece
    int fe_line;
    int key;                                // single weld of the group, -1 none (a new piece)
    double cx, cy;                          // centre, mm
    int point_count;                        // at most 100; points holds as many (Set_Point_Count)
    std::vector<WELD_POINT_RESULT> points;  // point_count entries
};

struct WELD_GROUP_RESULTS {
    int piece_count;                        // at most 120; pieces holds as many (Set_Piece_Count)
    std::vector<WELD_PIECE_RESULT> pieces;  // piece_count entries
    double group_values[WELD_GROUP_VALUE_COUNT];
};

struct LK_NODE_VALUE {
    double values[NODE_VALUE_COUNT];  // u_x, u_y, |u|, n_xx, n_yy, n_xy, four further values
    int flag;
    int node;     // node number, from the mesh
    double x, y;  // node position, from the mesh
};

struct NODE_TRIPLE {
    int node[3];
};

struct LK_RESULTS {
    BOLT_GROUP_RESULTS bolt_groups[GROUP_SLOT_COUNT];
    WELD_GROUP_RESULTS weld_groups[GROUP_SLOT_COUNT];
    // The combination's node values: the calculation holds them once, in the model's node rows
    // (fe_node_results, knotenfem.h), and only counts them here; node_values is empty then and
    // holds node_value_count entries only in a block that carries its own (Copy_LK_Results).
    int node_value_count;
    std::vector<LK_NODE_VALUE> node_values;
    int element_count;
    std::vector<NODE_TRIPLE> elements;  // the calculation leaves it empty (the mesh holds the triangles)
    double summary[4];                  // plate, bolt groups, weld groups, overall
    int lk_number;                      // from 0; -1 free or not numbered
    int equilibrium_flag;
    double support_reaction[3];
};

// ---- sizes of a result block ----
// The count and its entries together: the count clamped to 0..the capacity, the vector resized
// to it (entries kept up to the count, new ones empty; a new piece's key -1).
void Set_Bolt_Count(BOLT_GROUP_RESULTS* group, int count);
void Set_Piece_Count(WELD_GROUP_RESULTS* group, int count);
void Set_Point_Count(WELD_PIECE_RESULT* piece, int count);
// The entries a reader may index: the count, bounded by the entries held.
inline int Used_Bolts(const BOLT_GROUP_RESULTS& g) {
    return std::clamp(g.bolt_count, 0, static_cast<int>(g.bolts.size()));
}
inline int Used_Pieces(const WELD_GROUP_RESULTS& g) {
    return std::clamp(g.piece_count, 0, static_cast<int>(g.pieces.size()));
}
inline int Used_Points(const WELD_PIECE_RESULT& p) {
    return std::clamp(p.point_count, 0, static_cast<int>(p.points.size()));
}
inline int Used_Node_Values(const LK_RESULTS& r) {
    return std::clamp(r.node_value_count, 0, static_cast<int>(r.node_values.size()));
}

// ---- load table ----
// Resets the table to `count` empty rows (at least one); the old rows are freed.
void Init_Load_Table(KNOTENBLECH_MODEL* model, int count);
void Copy_Load_Table(const KNOTENBLECH_MODEL* source, KNOTENBLECH_MODEL* target);
// 1 when unit, reference and every row's values agree (forces within 0.01; names ignored).
int Compare_Load_Tables(const KNOTENBLECH_MODEL* a, const KNOTENBLECH_MODEL* b);
// The file section (record version 1). The writer cuts every row name to 40 characters and
// leaves it trimmed in memory. 0 ok, 1 on a missing argument or a failed write.
int Write_Load_Table(FILE* file, KNOTENBLECH_MODEL* model);
// 0 ok, 1 on any failure (rows read so far stay). A row count above LOAD_TABLE_MAX_ROWS, a name
// longer than its field, a group number outside 1..10 (0..10 for a row of no group kind) or a
// combination number outside 0..LOAD_MAX_COMBINATION is a read failure.
int Read_Load_Table(FILE* file, KNOTENBLECH_MODEL* model);
int Get_Load_Row_Group_State(const LOAD_ROW* row, const KNOTENBLECH_MODEL* model);
int Load_Row_Has_Load(const LOAD_ROW* row, const KNOTENBLECH_MODEL* model);
void Scale_Load_Row(LOAD_ROW* row, double factor);
void Copy_Load_Row(const LOAD_ROW* source, LOAD_ROW* target);
void Get_Load_Units(int unit, LOAD_UNITS* units);

// ---- result blocks ----
// count (at least 1) free blocks, each empty (no bolt, piece or node value); the maxima of the
// offered groups cleared.
void Init_LK_Results(KNOTENBLECH_MODEL* model, int count);
// Deep copy of n blocks into the target array (reallocated when its count differs): the used
// part of each, the weld pieces up to piece_count with their points up to point_count, and the
// node values unless node_values is false (the target's then none).
void Copy_LK_Results(const LK_RESULTS* source, int n, LK_RESULTS** target, int* target_count, bool node_values = true);
// restore 0: keeps a copy of the model's blocks without their node values (the caller maps a
// restored copy anew, which counts them in the node rows), result 0. restore 1: puts a kept copy of
// at least one block back, result 1; else 0 and the model unchanged.
int Backup_LK_Results(KNOTENBLECH_MODEL* model, int restore);
// Frees an array of result blocks (from Init_LK_Results or Copy_LK_Results) with everything
// they hold; count is not needed (kept for the callers).
void Free_LK_Results(LK_RESULTS* blocks, int count);
