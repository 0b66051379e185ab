// User cross-section file XAMO.EIN: the text file through which the user cross-sections of
// the sibling cross-section program reach the thin-walled model builder. One record per
// user section, opened by a line "#Q%06d" with its block number:
//
//   #Q000001
//    1 1 /                      kind, NEWLINES switch (the second number may be missing)
//    'name' /                   name between single quotes
//    n /                        node count, then n rows " number y z"
//    m /                        line count, then m rows " number start end thickness"
//   with the switch on (and the modeller of the sibling program installed):
//    k /                        row count, then k rows of 13 fields " flag number start end
//                               t_start t_end sagitta r_start_l r_start_r r_end_l r_end_r
//                               angle_start angle_end" (angles in radians)
//    f v1 .. v8 /               value flags (0x4 I_T = v1, 0x8 I_w = v2, 0x20 v3..v8 =
//                               I_w0, y_M, z_M, r_w, Q_z, Q_y)
//
// Numbers in cm. Whatever follows the scanned fields on a line (the " /" marks) is ignored.
// The reader keeps no state; the file name is module state (single-threaded).
#pragma once

#include <cstdio>
#include <vector>

#include "vemoextr/dwqb_model.h"

inline constexpr int XAMO_EIN_NAME_SIZE = 101;  // file name, at most 100 characters
inline constexpr int XAMO_MAX_NODES = 100;
inline constexpr int XAMO_MAX_LINES = 100;
inline constexpr int XAMO_SECTION_NAME_SIZE = 28;  // name kept, at most 27 characters

// Result codes of Read_XAMO_Section.
inline constexpr int XAMO_READ_OK = 0;
inline constexpr int XAMO_READ_FAILED = 99;

// Value-flag bits of the values line.
inline constexpr int XAMO_VALUE_IT = 0x4;
inline constexpr int XAMO_VALUE_IW = 0x8;
inline constexpr int XAMO_VALUE_SHEAR_CENTRE = 0x20;

// One user section as read from its record.
struct XAMO_USER_SECTION {
    int section_id[3] = {1, -1, -1};  // (kind, 0, 0) once the header is read
    int newlines = 0;                 // 1: the NEWLINES rows were read
    char name[XAMO_SECTION_NAME_SIZE] = " ?????";
    int node_count = 0;
    int node_number[XAMO_MAX_NODES] = {};
    double node_y[XAMO_MAX_NODES] = {}, node_z[XAMO_MAX_NODES] = {};
    int line_count = 0;
    int line_number[XAMO_MAX_LINES] = {};
    int line_start_number[XAMO_MAX_LINES] = {}, line_end_number[XAMO_MAX_LINES] = {};
    int line_start[XAMO_MAX_LINES] = {}, line_end[XAMO_MAX_LINES] = {};  // rows in the node table
    double line_thickness[XAMO_MAX_LINES] = {};
    int line_kind[XAMO_MAX_LINES] = {};
    DWQB_LINE_PROPS props[XAMO_MAX_LINES] = {};
    int given_flags = 0;          // XAMO_VALUE_* bits whose values were given
    double I_T = 0.0, I_w = 0.0;  // cm4, cm6
    double I_w0 = 0.0, y_M = 0.0, z_M = 0.0, r_w = 0.0, Q_z = 0.0, Q_y = 0.0;
};

// Reads the record that begins with block_name ("#Q000001") from the start of the file.
// modeller_available: whether the NEWLINES part may be read (the modeller of the sibling
// program is installed). Messages for too many nodes or lines go to log (" %s\n") when
// given. XAMO_READ_OK, or XAMO_READ_FAILED without a file or name, when a line is missing,
// does not scan or holds a number that is not finite (nan, inf), for more than 100 nodes or
// lines, or for a line whose node numbers are not both among the nodes read; out then holds
// what was read so far. A block name that is not in the file is not detected as such: the
// lines after the end are scanned and fail.
int Read_XAMO_Section(std::FILE* file, const char* block_name, int modeller_available, XAMO_USER_SECTION* out,
                      std::FILE* log);

// A polygon record (kind 2): after the name line the last polygon index n, then per polygon
// 0 .. n its point count and the rows " number y z sagitta" (cm; the sagitta of the edge to
// the next point, relative to its chord).
inline constexpr int XAMO_MAX_POLYGON_INDEX = 99;
inline constexpr int XAMO_MAX_POLYGON_POINTS = 10000;
struct XAMO_POLYGON_POINT {
    int number;
    double y, z, sagitta;
};
struct XAMO_USER_POLYGONS {
    int kind = 0;
    char name[XAMO_SECTION_NAME_SIZE] = "";
    std::vector<std::vector<XAMO_POLYGON_POINT>> polygons;  // the first the outline, then holes
};
// Reads the polygon record that begins with block_name from the start of the file.
// XAMO_READ_OK, or XAMO_READ_FAILED for a missing record or line, a kind other than 2, a
// polygon index outside 0 .. 99, a point count outside 0 .. 10000, a row that does not scan or
// a number that is not finite; out then holds what was read so far.
int Read_XAMO_Polygon_Section(std::FILE* file, const char* block_name, XAMO_USER_POLYGONS* out);

// File name relative to the component base path (default "XAMO.EIN"); a null name changes
// nothing, a longer one is cut to 100 characters.
void Set_XAMO_EIN_Name(const char* name);
const char* Get_XAMO_EIN_Name();
// Opens the component base path followed by the file name; null when that fails.
std::FILE* Open_XAMO_EIN(const char* mode);
