// Fill-reducing elimination of fenetz, beside the profile solver: the nodes in METIS's
// nested-dissection order, the factor kept by supernodes (runs of consecutive nodes whose
// columns share one structure below them), each supernode factorised as one dense block and
// its update to the later supernodes formed by the blocked tile kernel, then scattered.
//
// It factors the same matrix as the profile solver, A = U^T D^-1 U with U the unscaled
// eliminated rows (each row keeps its pivot on the diagonal), so the pivots, the flop count
// and the back substitution have the same meaning on both roads. The factor is held in memory
// whole, or out of core: the assembled matrix is then kept in a compact form of its own (the
// couplings only), each supernode's storage is taken when the elimination first reaches it and
// filled from there, and each finished supernode goes to the scratch file, to be read back by
// the back substitution. Both give the same values to the bit: the same sums in the same order.
#pragma once

#include "fenetz/tile_kernel.h"

#include <cstddef>
#include <cstdio>
#include <memory>
#include <vector>

// The place of one node pair's 3 x 3 block in the factor: value (i, j) of the block, i the
// freedom of the node earlier in the order and j that of the later one, at row[i][j] (the three
// rows of the earlier node lie apart by different strides: the factor's rows start at their
// diagonal). transposed: the first node asked for is the later one.
struct Factor_Block {
    double* row[3] = {nullptr, nullptr, nullptr};
    bool transposed = false;
    // The value of freedom `a` of the node asked for first and freedom `b` of the other.
    double& At(int a, int b) const { return transposed ? row[b][a] : row[a][b]; }
};

class Supernodal_Elimination {
public:
    Supernodal_Elimination() = default;
    Supernodal_Elimination(const Supernodal_Elimination&) = delete;
    Supernodal_Elimination& operator=(const Supernodal_Elimination&) = delete;
    ~Supernodal_Elimination() { Release(); }
    // Whether the program was built with METIS (otherwise Plan always fails).
    static bool Available();

    // The order and the symbolic factorisation of the node graph: xadj/adjncy list the coupled
    // nodes of every node (both directions, no node itself). load_cases sizes the flop count.
    // Returns false without METIS or when METIS fails.
    bool Plan(int nodes, const std::vector<int>& xadj, const std::vector<int>& adjncy, int load_cases);
    // Operations of the factorisation with the load cases' forward elimination (multiply-adds
    // count as two), as the profile solver counts its own.
    double Flops() const { return flops_; }
    // Bytes the numeric factorisation needs (factor, update block, load cases).
    long long Bytes() const { return bytes_; }
    // Values of the factor that are stored (each row from its diagonal on, the zeros that the
    // merged supernodes carry included).
    double Stored_Values() const { return static_cast<double>(value_count_); }

    // Columns (equations) of the widest supernode of the plan.
    int Widest_Supernode() const;

    // Out of core (before Start_Assembly): the factor is not held whole but written supernode by
    // supernode to a scratch file (Factorise_To_File, Solve_From_File); otherwise in memory.
    void Set_Out_Of_Core(bool on) { out_of_core_ = on; }
    bool Out_Of_Core() const { return out_of_core_; }
    // Bytes the out-of-core factorisation needs at its peak: the supernodes reached but not yet
    // finished, the assembled matrix, the update block, the load cases, the back substitution's
    // read buffer.
    long long Out_Of_Core_Bytes() const { return ooc_bytes_; }
    // Bytes the out-of-core road writes to the scratch file (and reads back once).
    long long Factor_File_Bytes() const { return static_cast<long long>(sizeof(double)) * value_count_; }

    // The node at a position of the new order (0 .. nodes - 1).
    int Node_At(int position) const { return node_at_[static_cast<std::size_t>(position)]; }
    // Zeroed storage for a new assembly.
    void Start_Assembly();
    // A(node_a freedom da, node_b freedom db) += value, node indices of the graph; each
    // coupling once (the lower and upper halves are one value). False for a coupling outside
    // the planned structure (nothing is added).
    bool Add(int node_a, int da, int node_b, int db, double value);
    // The block of two different nodes (node indices of the graph) in the assembled storage;
    // false for a pair outside the planned structure.
    bool Find_Block(int node_a, int node_b, Factor_Block* block) const;
    // The block of a node with itself in the assembled storage; the factorisation reads its
    // upper triangle (j >= i).
    Factor_Block Diagonal_Block(int node) const;

    // Factorises the assembled matrix, every pivot to Track_Pivot in the order of elimination.
    // Returns -1, or the node index of the first pivot that is not positive (its value in
    // *pivot).
    int Factorise(double* pivot);
    // Solves for `load_cases` right-hand sides, rhs[3 * node + freedom] pointing to that
    // freedom's load cases; the loads are replaced by the displacements.
    void Solve(const std::vector<double*>& rhs, int load_cases);
    // Out of core: factorises the assembled matrix and eliminates the load cases forward
    // (rhs as for Solve) supernode by supernode, each finished supernode written to `file` (open
    // for writing and reading, empty) and freed. Returns as Factorise; -2 when the file could not
    // be written (errno tells why).
    int Factorise_To_File(std::FILE* file, const std::vector<double*>& rhs, int load_cases, double* pivot);
    // Out of core, after Factorise_To_File: the back substitution, reading the supernodes back from
    // the file, last first; the displacements then replace the loads in rhs. False when the file
    // could not be read (errno tells why).
    bool Solve_From_File(std::FILE* file, const std::vector<double*>& rhs, int load_cases);
    // Frees the storage (the plan stays).
    void Release();

private:
    struct Supernode {
        int first_node = 0, last_node = 0;   // nodes first .. last in the new order
        int below_begin = 0, below_end = 0;  // its nodes below the diagonal block in below_
        long long offset = 0;                // first stored value (in the factor, and in the scratch file)
        double* values = nullptr;            // its storage, while it has one
        int columns() const { return 3 * (last_node - first_node + 1); }
        int rows() const { return columns() + 3 * (below_end - below_begin); }
    };
    int Row_Index(const Supernode& s, int equation) const;
    // Row r (0 .. columns() - 1) of a supernode, indexed by the column within the supernode's
    // rows: valid from [r] (its pivot) to [rows() - 1]. Row r holds rows() - r values, stored
    // one after the other, so the lower triangle of the diagonal block takes no memory.
    double* Row(const Supernode& s, int r) const {
        const long long at = static_cast<long long>(r) * s.rows() - static_cast<long long>(r) * (r + 1) / 2;
        return s.values + at;
    }
    static long long Stored(const Supernode& s) {
        const long long k = s.columns();
        return k * s.rows() - k * (k - 1) / 2;
    }
    void Amalgamate(const std::vector<int>& parent);
    void Factorise_Supernode(int s, double* work, int* failed, double* pivot);
    void Release_Update_Block();
    // The load cases b (3 values of each position's node, load case by load case) through one
    // supernode: its forward elimination, its back substitution.
    void Equations_Of(const Supernode& s);  // into eq_
    void Forward(const Supernode& s, double* b, std::size_t lcc);
    void Backward(const Supernode& s, double* b, std::size_t lcc);
    // Out of core: the assembled values of a pair (lower position, a higher one), null when the
    // two are not coupled; a supernode's storage taken and filled from the assembled matrix.
    double* Assembled_Pair(int low, int high) const;
    void Take_Supernode(int s);
    void Free_Supernode(int s);

    std::vector<int> position_;      // new position of each node
    std::vector<int> node_at_;       // node of each new position
    std::vector<int> supernode_of_;  // supernode of each new position
    std::vector<Supernode> supernodes_;
    std::vector<int> below_;    // structure below the diagonal blocks, positions ascending
    double* values_ = nullptr;  // each supernode: its columns() rows of U, each from its diagonal on
    std::size_t stored_ = 0;    // values taken from the row store
    long long value_count_ = 0;
    long long largest_update_ = 0;  // values of the largest update block
    double flops_ = 0.0;
    long long bytes_ = 0;
    int load_cases_ = 0;
    double* update_ = nullptr;  // the update block of the supernode being factorised
    std::size_t update_stored_ = 0;
    Tile_Panels panels_;
    std::vector<int> relative_, run_end_;
    int cached_low_ = -1, cached_high_ = -1;  // the node pair Add looked up last
    double* cached_row_[3] = {nullptr, nullptr, nullptr};
    std::vector<int> eq_;  // the equations of a supernode's rows (Forward, Backward)

    // Out of core.
    bool out_of_core_ = false;
    long long ooc_bytes_ = 0;
    std::vector<int> up_begin_, up_;               // higher coupled positions of each position, ascending
    std::unique_ptr<double[]> assembled_;          // each position: its 3 x 3 block, then one per pair of up_
    std::vector<std::unique_ptr<double[]>> held_;  // storage of the supernodes reached and not finished
    std::vector<double> b_;                        // the load cases in the new order while factorising
};
