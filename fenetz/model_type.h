// The model type of a fenetz run (plane stress or plate, the load cases and the sizes that follow
// from them), the per-load-case sums of loads and reactions, and the pivot statistics of the
// elimination: what the input reader, the element handlers, the eliminations and the result
// writer share. Process-wide state; single-threaded.
#pragma once

#include <cstdio>

struct FEM_MODEL_TYPE {
    int system = 0;  // 2 plane stress, 0 and 1 plate
    int load_case_count = 1;
    int dof_per_node = 3;
    int line_matrix_size = 21;
    int triangle_matrix_size = 45;
    int line_spring_matrix_size = 78;
    int node_result_count = 5;
    int line_result_count = 6;
    // The load cases whose node results are held, [first, end): the node results are held for a
    // block of load cases at a time (fenetz/element_dispatch.h); empty until they exist.
    int node_result_first = 0;
    int node_result_end = 0;
};
FEM_MODEL_TYPE& FEM_Model_Type();

struct FEM_PIVOT_STATS {
    double minimum = 0, maximum = 0, mean = 0;
    int started = 0;
    int equation_count = 0;
};
FEM_PIVOT_STATS& FEM_Pivot_Stats();

// The load summary (6 doubles per load case: loads x, y, z, reactions x, y, z), sized for the
// model type's load cases and zeroed; its start.
double* Size_Load_Summary();
double* Get_Load_Summary();
void Clear_Load_Summary();
// kind 0 loads, 1 reactions; load case 0-based.
void Add_to_Load_Summary(int kind, int load_case, double x, double y, double z);
// "\nSUMMARY_%d\n", three rows "%f %f %f\n" (loads, reactions, their sum per component) and
// "%e %e %e\n" (smallest pivot, pivot sum over the equation count, largest pivot).
void Write_FEM_Summary(std::FILE* file, int load_case);
void Track_Pivot(double pivot);
void Reset_Pivot_Stats();
// Back to the settings before any input (plate values, one load case), summary and statistics
// cleared.
void Reset_Model_Type_Settings();
