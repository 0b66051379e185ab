// Smoothing of finite-element values: local Gaussian means over the plate (node values from
// the triangles around them) and along a weld line (segment-end values along the line).
//
// The services know nothing of the model: the caller describes geometry and values through
// callbacks and receives the smoothed values through a callback. The kernel is the Gaussian
// density with standard deviation `radius` (mm; 0 or less counts as 0.01 mm), integrated over
// the triangles (3 Gauss points) or segments (2 Gauss points); contributions beyond three
// standard deviations (or the element's own size) are left out, sharply: a point exactly at the
// cut-off is in, one a unit in the last place beyond it is out.
//
// Plate: the Gauss points lie in a quadtree; a node of the mesh takes the boxes wholly within its
// cut-off circle by their Gaussian moments (or point by point where they hold few points), leaves
// out the boxes wholly beyond it and tests the points of the boxes the circle cuts one by one.
// The nodes walk the tree in groups of neighbours (along a Z-order curve): a box that lies wholly
// within or wholly beyond the cut-off of every point of the group's bounding box is decided once
// for the group, the others by each node itself. A growing mesh of one element size takes
// time in proportion to the mesh; a mesh refined at a fixed radius grows in time with about the
// 1.5th to 1.8th power of the mesh (the points near each circle must each be tested, and the
// boxes next to it are too small for their moments to pay; the direct sum grows with about the
// square). The values are those of the direct sum within rounding (the moments' terms left out
// weigh under 1e-13 of their boxes). Line: bisection along the line, the values those of trying
// every point. Working memory is taken and given back inside each call. Single-threaded, no
// state between calls.
#pragma once

// Item accessor. Plate: (element index, &node_count, coordinates[6] = x1 y1 x2 y2 x3 y3,
// values[3 * values_per_point] = node 1, node 2, node 3, null, null, user_data); node_count
// must be 3. Line: (segment index, null, &start position, start values[values_per_point],
// &end position, end values[values_per_point], user_data). The result is not examined.
using SMOOTH_GET_ITEM = int (*)(int index, int* node_count, double* a, double* a_values, double* b, double* b_values,
                                void* user_data);
// Point accessor: plate (point index, xy[2], user_data); line (point index, &position, user_data).
using SMOOTH_GET_POINT = int (*)(int index, double* position, void* user_data);
// Value writer: (point index, values[values_per_point], user_data).
using SMOOTH_SET_VALUES = int (*)(int index, const double* values, void* user_data);

struct SMOOTHING_REQUEST {
    int mode;        // 1; line smoothing: 1 also keeps the line integral of each value
    int item_count;  // elements or segments
    int point_count;
    int values_per_point;  // 1..16
    double radius;         // mm
    SMOOTH_GET_ITEM get_item;
    SMOOTH_GET_POINT get_point;
    SMOOTH_SET_VALUES set_values;
    void* user_data;
};

inline constexpr int SMOOTH_MAX_VALUES = 16;

// Plate smoothing. 1 when the smoothed values were handed out, 0 (nothing handed out) for a
// null request, a count below 1, too many values per point, a missing accessor or an element
// that does not report 3 nodes. A point that no Gauss point reaches gets no call of set_values
// and so keeps the caller's value.
int Smooth_Area_Values(const SMOOTHING_REQUEST* request);
// The same plate smoothing by the direct sum: every Gauss point visits the points of the buckets
// within its reach, each share weighed with std::exp. The reference for the fast sum (tests,
// bench); its time grows with the mesh times the points within reach (with the square of the
// refinement at a fixed radius).
int Smooth_Area_Values_Direct(const SMOOTHING_REQUEST* request);
// Line smoothing over points whose positions increase with their index; with mode 1 the
// smoothed values keep the integral of the input values along the line. Result as above.
int Smooth_Line_Values(const SMOOTHING_REQUEST* request);
