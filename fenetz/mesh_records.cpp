/*
 * Holds the single mesher state and supplies memory for its records. Alloc_Tagged and Free_Tagged
 * keep a running byte total, and the arenas draw whole blocks from them to serve nodes, elements,
 * front nodes and small patch arrays. New_Node and New_Element take a record from its arena and
 * append it to the state's doubly linked list, while Delete_Node unlinks a node and returns its
 * patch and record. The patch functions grow and shrink each node's element array within those
 * slots.
 */
#include "fenetz/mesh_records.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fenetz/diagnostics.h"

MESH_STATE& Mesh() {
    static MESH_STATE state;
    return state;
}

void* Alloc_Tagged(const char* tag, long long size) {
    MESH_STATE& m = Mesh();
    if (size <= 0) {
        m.memory_total += size;
        return nullptr;
    }
    void* block = std::calloc(1, static_cast<std::size_t>(size));
    // Out of memory: the run cannot go on; its main ends it as failed.
    if (!block) {
        Abort_Fenetz_Run_Out_Of_Memory(size, "Vernetzung");
    }
    m.memory_total += size;
    return block;
}

void Free_Tagged(const char* tag, void* block, long long size) {
    if (!block) return;
    std::free(block);
    // The negative size takes the early branch of Alloc_Tagged, which only lowers the total. The
    // size must equal the one allocated, or memory_total drifts.
    Alloc_Tagged(tag, -size);
}

namespace {

// Records of one kind in blocks: handed out from the free list, else from the newest block;
// the blocks stay until the last record is given back. Records are at least a pointer long
// and a multiple of 8 bytes, so a record on the free list holds the link to the next one.
class RECORD_ARENA {
public:
    RECORD_ARENA(const char* tag, std::size_t record_size, int per_block)
        : tag_(tag), size_(record_size), per_block_(per_block) {}
    RECORD_ARENA(const RECORD_ARENA&) = delete;
    RECORD_ARENA& operator=(const RECORD_ARENA&) = delete;

    void* Take() {
        void* r;
        if (free_) {
            r = free_;
            // The link to the next free record sits in this record's first bytes, so it must be
            // read before the memset wipes it. The memset then makes a reused record as blank as
            // one from a new block.
            std::memcpy(&free_, r, sizeof free_);
            std::memset(r, 0, size_);
        } else {
            // Both pointers are null at the start and after Release, so this test also triggers
            // the first block.
            if (fresh_ == fresh_end_) {
                const long long bytes = static_cast<long long>(size_) * per_block_;
                char* block = static_cast<char*>(Alloc_Tagged(tag_, bytes));  // zeroed
                blocks_.push_back(block);
                fresh_ = block;
                fresh_end_ = block + bytes;
            }
            r = fresh_;
            fresh_ += size_;
        }
        ++live_;
        return r;
    }

    void Give_Back(void* r) {
        if (!r) return;
        // This overwrites the start of the record, so callers must have finished reading it before
        // giving it back.
        std::memcpy(r, &free_, sizeof free_);
        free_ = r;
        // Once no record is live, the blocks are freed, including those holding free-list entries;
        // pointers into the arena are then dangling.
        if (--live_ == 0) Release();
    }

private:
    void Release() {
        const long long bytes = static_cast<long long>(size_) * per_block_;
        for (char* block : blocks_) Free_Tagged(tag_, block, bytes);
        blocks_.clear();
        // The free list and the fresh range pointed into the blocks just freed, so the next Take
        // must start with a new block.
        free_ = nullptr;
        fresh_ = fresh_end_ = nullptr;
    }

    const char* tag_;
    std::size_t size_;
    int per_block_;
    std::vector<char*> blocks_;
    void* free_ = nullptr;
    char* fresh_ = nullptr;
    char* fresh_end_ = nullptr;
    long long live_ = 0;
};

constexpr int kRecordsPerBlock = 4096;
constexpr int kSmallestPatch = 8;
constexpr int kPatchStep = 4;
constexpr int kPatchClasses = 7;  // capacities 8 .. 32 from arenas

RECORD_ARENA& Node_Arena() {
    static RECORD_ARENA a("NODE", sizeof(NODE), kRecordsPerBlock);
    return a;
}
RECORD_ARENA& Element_Arena() {
    static RECORD_ARENA a("ELEMENT", sizeof(ELEMENT), kRecordsPerBlock);
    return a;
}
RECORD_ARENA& Plynod_Arena() {
    static RECORD_ARENA a("PLYNOD", sizeof(PLYNOD), kRecordsPerBlock);
    return a;
}
// The arena of patch slots of the given capacity, null for a capacity that has none.
RECORD_ARENA* Patch_Arena(int capacity) {
    static RECORD_ARENA* arenas[kPatchClasses] = {};
    if (capacity < kSmallestPatch || (capacity - kSmallestPatch) % kPatchStep != 0) return nullptr;
    // Capacity 8 maps to class 0, 12 to class 1 and 32 to class 6. Capacity 36 would give 7 and so
    // gets no arena.
    const int k = (capacity - kSmallestPatch) / kPatchStep;
    if (k >= kPatchClasses) return nullptr;
    if (!arenas[k])
        arenas[k] =
            new RECORD_ARENA("NODE->patch", sizeof(ELEMENT*) * static_cast<std::size_t>(capacity), kRecordsPerBlock);
    return arenas[k];
}

}  // namespace

NODE* Take_Node_Record() { return static_cast<NODE*>(Node_Arena().Take()); }
void Give_Back_Node_Record(NODE* node) { Node_Arena().Give_Back(node); }
ELEMENT* Take_Element_Record() { return static_cast<ELEMENT*>(Element_Arena().Take()); }
void Give_Back_Element_Record(ELEMENT* element) { Element_Arena().Give_Back(element); }
PLYNOD* Take_Plynod_Record() { return static_cast<PLYNOD*>(Plynod_Arena().Take()); }
void Give_Back_Plynod_Record(PLYNOD* plynod) { Plynod_Arena().Give_Back(plynod); }

ELEMENT** Take_Patch_Slots(int capacity) {
    if (RECORD_ARENA* a = Patch_Arena(capacity)) return static_cast<ELEMENT**>(a->Take());
    return Alloc_Records<ELEMENT*>("NODE->patch", capacity);
}

// The capacity chooses between arena and tagged heap, so it must be the one the slots were taken
// with.
void Give_Back_Patch_Slots(ELEMENT** slots, int capacity) {
    if (!slots) return;
    if (RECORD_ARENA* a = Patch_Arena(capacity)) a->Give_Back(slots);
    else Free_Records("NODE->patch", slots, capacity);
}

NODE* New_Node() {
    MESH_STATE& m = Mesh();
    NODE* n = Take_Node_Record();
    n->patch_capacity = kSmallestPatch;
    n->patch = Take_Patch_Slots(kSmallestPatch);
    n->prev = m.node_tail;
    if (m.node_tail) m.node_tail->next = n;
    else m.node_head = n;
    m.node_tail = n;
    ++m.node_count;
    return n;
}

// Pointers to the node held elsewhere, such as in elements or in split_source of other nodes, are
// not cleared here.
void Delete_Node(NODE* node) {
    if (!node) return;
    MESH_STATE& m = Mesh();
    if (node->prev) node->prev->next = node->next;
    else if (m.node_head == node) m.node_head = node->next;
    if (node->next) node->next->prev = node->prev;
    else if (m.node_tail == node) m.node_tail = node->prev;
    // The patch goes first because its pointer and capacity are stored in the node, whose memory
    // may be freed by the next call if it is the last live one.
    Give_Back_Patch_Slots(node->patch, node->patch_capacity);
    Give_Back_Node_Record(node);
    --m.node_count;
}

ELEMENT* New_Element() {
    MESH_STATE& m = Mesh();
    ELEMENT* e = Take_Element_Record();
    e->prev = m.element_tail;
    if (m.element_tail) m.element_tail->next = e;
    else m.element_head = e;
    m.element_tail = e;
    ++m.element_count;
    return e;
}

void Add_Element_to_NodePatch(NODE* node, ELEMENT* element) {
    // Adding a ninth element to a full patch of 8 takes 12 slots, copies the 8 pointers and then
    // returns the old slots; returning them earlier would overwrite the first pointer. Duplicates
    // are not checked for.
    if (node->patch_count >= node->patch_capacity) {
        const int capacity = node->patch_capacity + kPatchStep;
        ELEMENT** patch = Take_Patch_Slots(capacity);
        for (int i = 0; i < node->patch_count; ++i) patch[i] = node->patch[i];
        Give_Back_Patch_Slots(node->patch, node->patch_capacity);
        node->patch = patch;
        node->patch_capacity = capacity;
    }
    node->patch[node->patch_count++] = element;
}

void Erase_Element_from_NodePatch(NODE* node, ELEMENT* element) {
    int at = -1;
    // Stops at the first match, so an element entered twice loses only one entry per call.
    for (int i = 0; i < node->patch_count && at < 0; ++i)
        if (node->patch[i] == element) at = i;
    if (at < 0) {
        std::printf("Erase_Element_from_NodePatch: [%d] No Element\n... ", element ? element->number : 0);
        for (int i = 0; i < node->patch_count; ++i) std::printf(" %d", node->patch[i] ? node->patch[i]->number : 0);
        std::printf("\n");
        std::fflush(stdout);
        return;
    }
    // Erasing b from a, b, c, d leaves a, c, d. The old last slot keeps its stale pointer, so
    // readers must stop at patch_count; the capacity does not shrink.
    for (int i = at; i + 1 < node->patch_count; ++i) node->patch[i] = node->patch[i + 1];
    --node->patch_count;
}

void Free_Area_DMatrix(AREA* area) {
    if (!area->dmatrix) return;
    DMATRIX* g = area->dmatrix;
    // The grid values are freed before their record because nx and ny give the size to book.
    Free_Records("DMATRIX->matrix", g->matrix, static_cast<long long>(g->nx) * g->ny);
    Free_Records("DMATRIX", g, 1);
    area->dmatrix = nullptr;
}

void Free_Line_DVector(LINE* line) {
    if (!line->size_vector) return;
    Free_Records("DVECTOR->vector", line->size_vector->vector, line->size_vector->count);
    Free_Records("DVECTOR", line->size_vector, 1);
    // Clearing the pointer lets a repeated call return at once instead of freeing twice.
    line->size_vector = nullptr;
}
