/*
 * Keeps the process-wide model settings, the pivot statistics and a load summary of six sums per
 * load case. Size_Load_Summary must run after load_case_count is set and before loads are added;
 * Write_FEM_Summary then prints the sums with the pivot figures.
 */
#include "fenetz/model_type.h"

#include "fenetz/solver_model.h"

#include <algorithm>
#include <vector>

namespace {

FEM_MODEL_TYPE model_type;
FEM_PIVOT_STATS pivots;
std::vector<double> load_summary;

}  // namespace

FEM_MODEL_TYPE& FEM_Model_Type() { return model_type; }
FEM_PIVOT_STATS& FEM_Pivot_Stats() { return pivots; }

// Resizing can move the table, so pointers obtained earlier must be fetched again.
double* Size_Load_Summary() {
    load_summary.assign(static_cast<std::size_t>(model_type.load_case_count) * 6, 0.0);
    return load_summary.data();
}

double* Get_Load_Summary() { return load_summary.empty() ? nullptr : load_summary.data(); }

void Clear_Load_Summary() { std::fill(load_summary.begin(), load_summary.end(), 0.0); }

void Add_to_Load_Summary(int kind, int load_case, double x, double y, double z) {
    if (load_case < 0 || load_case >= model_type.load_case_count || load_summary.empty()) return;
    // Each case holds three load sums, then three reaction sums: case 2 with a nonzero kind starts
    // at 2 * 6 + 3 = 15.
    double* s = &load_summary[static_cast<std::size_t>(load_case) * 6 + (kind ? 3 : 0)];
    s[0] += x;
    s[1] += y;
    s[2] += z;
}

// lc counts from 0 but is printed from 1, and must lie within the sized table, as it is not
// checked here.
void Write_FEM_Summary(std::FILE* f, int lc) {
    std::fprintf(f, "\nSUMMARY_%d\n", lc + 1);
    const double* s = load_summary.empty() ? nullptr : &load_summary[static_cast<std::size_t>(lc) * 6];
    for (int c = 0; c < 3; ++c) {
        const double load = s ? s[c] : 0.0, reaction = s ? s[3 + c] : 0.0;
        std::fprintf(f, "%f %f %f\n", load, reaction, load + reaction);
    }
    std::fprintf(f, "%e %e %e\n", pivots.minimum, pivots.mean, pivots.maximum);
}

// The mean builds up as a sum of shares, so it is complete only after equation_count pivots: 2, 4,
// 6, 8 over 4 equations give 0.5 + 1 + 1.5 + 2 = 5. The count is fixed at the first pivot.
void Track_Pivot(double pivot) {
    if (!pivots.started) {
        pivots.equation_count = static_cast<int>(FEM_Model().nodes.size()) * model_type.dof_per_node;
        pivots.minimum = pivots.maximum = pivot;
        pivots.mean = pivots.equation_count > 0 ? pivot / pivots.equation_count : pivot;
        pivots.started = 1;
        return;
    }
    if (pivot > pivots.maximum) pivots.maximum = pivot;
    if (pivot < pivots.minimum) pivots.minimum = pivot;
    if (pivots.equation_count > 0) pivots.mean += pivot / pivots.equation_count;
}

void Reset_Pivot_Stats() { pivots = FEM_PIVOT_STATS{}; }

void Reset_Model_Type_Settings() {
    model_type = FEM_MODEL_TYPE{};
    load_summary.clear();
    Reset_Pivot_Stats();
}
