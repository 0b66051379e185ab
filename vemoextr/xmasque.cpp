// Cross-section masks: items, groups, lists, axes and options.
#include "vemoextr/xmasque.h"
#include "base/precondition.h"

#include <cmath>
#include <cstring>

#include "base/mem.h"
#include "vemoextr/stress_strain.h"
#include "vemoextr/xmasque_planes.h"
#include "vemoextr/xmasque_prep.h"

// Builds, changes and frees the object graph of a section mask: points, edges between them,
// stress-strain lines, groups that tie a line to geometry, and the mask that owns them. Items
// start free-standing with id 0; adding them to a mask gives them an id and a place in one of its
// four lists. Edges and groups raise the count of the items they refer to and lower it when freed,
// so holders must be freed before what they hold, which is the order Free_Mask follows. Done bits
// in the mask's flags record which prepared results still stand.
const MASK_ITEM_TYPE MASK_TYPE_STRESS_STRAIN_LINE = {"Spannungsdehnungslinie", "M", 0};
const MASK_ITEM_TYPE MASK_TYPE_POINT = {"Querschnittsknoten", "N", 1};
const MASK_ITEM_TYPE MASK_TYPE_EDGE = {"Querschnittskante", "E", 2};
const MASK_ITEM_TYPE MASK_TYPE_GROUP = {"Querschnittsgruppe", "G", 3};
const MASK_ITEM_TYPE MASK_TYPE_MASK = {"Querschnitt", "Q", 4};

namespace {

// Works for every item kind because each struct has its MASK_ITEM_HEADER as first member; moving
// that member would break all the void* functions below.
MASK_ITEM_HEADER* Header(void* item) { return static_cast<MASK_ITEM_HEADER*>(item); }
const MASK_ITEM_HEADER* Header(const void* item) { return static_cast<const MASK_ITEM_HEADER*>(item); }

template <typename T>
T* Allocate_Zeroed() {
    return static_cast<T*>(MEM_CALLOC(1, sizeof(T)));
}

// The four list operations shared by points, edges, lines and groups.
int List_Add(MASK* mask, PTRARR* list, void* item) {
    if (mask == nullptr || item == nullptr) return 0;
    MASK_ITEM_HEADER* h = Header(item);
    // The four lists draw from the one max_id, so an id is unique across the whole mask. With
    // max_id 4, an item of id 0 gets 5; an item that brings id 9 keeps it and lifts max_id to 9,
    // so the next new one gets 10. An id already within 1..max_id is kept unchecked, so the caller
    // must make sure it is unique.
    if (h->id <= 0) {
        h->id = ++mask->max_id;
    } else if (h->id > mask->max_id) {
        mask->max_id = h->id;
    }
    int before = PtrArr_Count(list);
    PtrArr_Insert(list, before, item);
    // Success is judged by the list itself: one entry more, and the item at the old end. The
    // item's reference count stays as it was, since membership in a mask is ownership and is not
    // counted.
    return PtrArr_Count(list) == before + 1 && PtrArr_Get(list, before) == item ? 1 : 0;
}

// The item leaves the list without being freed and without a look at its count, so the caller owns
// it from here on and edges or groups may still point to it.
void* List_Remove(PTRARR* list, int index) {
    if (index < 0 || index >= PtrArr_Count(list)) return nullptr;
    return PtrArr_Remove(list, index);
}

// Compares addresses, not numbers or ids. A null item is turned away first so that it cannot match
// an empty slot.
int List_Index_of(const PTRARR* list, const void* item) {
    if (item == nullptr) return -1;
    for (int i = 0; i < PtrArr_Count(list); ++i) {
        if (PtrArr_Get(list, i) == item) return i;
    }
    return -1;
}

// Linear search that returns the first match in list order. External numbers may repeat, and then
// the later items cannot be reached by number, only by id or index.
void* List_Find(const PTRARR* list, int number, bool by_id) {
    for (int i = 0; i < PtrArr_Count(list); ++i) {
        const MASK_ITEM_HEADER* h = Header(PtrArr_Get(list, i));
        if (h != nullptr && (by_id ? h->id : h->number) == number) {
            return PtrArr_Get(list, i);
        }
    }
    return nullptr;
}

// Shared constructor of the three group kinds that keep a list; circles have their own because
// they need no list. The own plane stays all zero from the allocation, which means inactive.
MASK_GROUP* New_List_Group(int number, STRESS_STRAIN_LINE* line, int kind) {
    if (line == nullptr) return nullptr;
    auto* group = Allocate_Zeroed<MASK_GROUP>();
    Init_Mask_Item(group, &MASK_TYPE_GROUP, number, 0);
    group->kind = kind;
    group->entries = PtrArr_New(0);
    // The weight multiplies stresses, so the zero left by the allocation would cancel the group;
    // 1.0 is neutral.
    group->scale = {0, 1.0};
    group->line = line;
    Retain_Mask_Item(line);
    return group;
}

// The kind check decides what the item pointer means later: a point with its area in kind 0, an
// edge with its thickness in kind 3. An item entered twice gets two entries and is counted twice,
// matching the one release per entry in Free_Mask_Group.
MASK_GROUP_ENTRY* Add_Entry(MASK_GROUP* group, int kind, void* item, double value) {
    if (group == nullptr || item == nullptr || group->kind != kind || group->entries == nullptr) {
        return nullptr;
    }
    auto* entry = Allocate_Zeroed<MASK_GROUP_ENTRY>();
    entry->item = item;
    entry->value = value;
    PtrArr_Insert(group->entries, PtrArr_Count(group->entries), entry);
    Retain_Mask_Item(item);
    return entry;
}

// The kind must match before the cast, because the same array holds MASK_GROUP_ENTRY pointers in
// kinds 0 and 3 but bare MASK_EDGE pointers in kind 1.
template <typename T>
T* List_Entry(const MASK_GROUP* group, int kind, int index) {
    if (group == nullptr || group->kind != kind) return nullptr;
    return static_cast<T*>(PtrArr_Get(group->entries, index));
}

int List_Count(const MASK_GROUP* group, int kind) {
    if (group == nullptr || group->kind != kind) return 0;
    return PtrArr_Count(group->entries);
}

// Turns axes into those of the way back: the shift is negated and expressed in the turned
// directions, then the angle changes sign. Example: (2, 0) at 90 degrees has c = 0 and s = 1 and
// becomes (0, 2) at -90 degrees; inverting that gives (2, 0) at 90 degrees again, apart from
// rounding.
void Invert_Axes(MASK_AXES* a) {
    if (a->y0 != 0.0 || a->z0 != 0.0) {
        double c = std::cos(a->angle);
        double s = std::sin(a->angle);
        // Both results need the old y0 and z0, so they are held in locals before either field is
        // overwritten.
        double y0 = -(a->y0 * c + a->z0 * s);
        double z0 = a->y0 * s - a->z0 * c;
        a->y0 = y0;
        a->z0 = z0;
    }
    a->angle = -a->angle;
}

}  // namespace

// ---- item header -------------------------------------------------------------------------------

void Init_Mask_Item(void* item, const MASK_ITEM_TYPE* type, int number, int refcount) {
    if (item == nullptr) return;
    MASK_ITEM_HEADER* h = Header(item);
    h->type = type;
    h->number = number;
    h->id = 0;
    h->refcount = refcount;
}

// Replaces the whole header, type and reference count included, not just the two numbers. The item
// must therefore be of the same kind as the source, and counts it had gathered before are lost.
void Copy_Mask_Item_Numbers(void* item, const MASK_ITEM_HEADER* header) {
    if (item == nullptr || header == nullptr) return;
    *Header(item) = *header;
}

// Does not touch any mask's max_id. Set before the item is added, the id is kept by List_Add,
// which then raises max_id if needed.
void Set_Mask_Item_Id(void* item, int id) {
    if (item != nullptr) Header(item)->id = id;
}
void Retain_Mask_Item(void* item) {
    if (item != nullptr) ++Header(item)->refcount;
}
// Only counts down; reaching zero frees nothing. The item must still be alive, because its header
// is written.
void Release_Mask_Item(void* item) {
    if (item != nullptr) --Header(item)->refcount;
}
int Get_Mask_Item_Refcount(const void* item) { return item ? Header(item)->refcount : 0; }
int Get_Mask_Item_Number(const void* item) { return item ? Header(item)->number : 0; }
int Get_Mask_Item_Id(const void* item) { return item ? Header(item)->id : 0; }
const MASK_ITEM_TYPE* Get_Mask_Item_Type(const void* item) { return item ? Header(item)->type : nullptr; }

// ---- points and edges -------------------------------------------------------------------------

MASK_POINT* New_Mask_Point(int number, double y, double z) {
    auto* p = Allocate_Zeroed<MASK_POINT>();
    Init_Mask_Item(p, &MASK_TYPE_POINT, number, 0);
    p->y = p->y_prime = y;
    p->z = p->z_prime = z;
    return p;
}

// Changes the entered coordinates only; y_prime and z_prime keep their old values. No mask is
// known here, so no done bit is cleared: that takes Invalidate_Mask with MASK_POINTS_DONE.
int Set_Mask_Point(MASK_POINT* point, double y, double z) {
    if (point == nullptr) return 0;
    point->y = y;
    point->z = z;
    return 1;
}

// Does not look at the reference count. Edges and groups that hold the point must be freed first,
// since they write to its header when they release it.
void Free_Mask_Point(MASK_POINT* point) { MEM_FREE(point); }

// Both ends are checked before anything is allocated or counted, so a refused edge leaves no
// trace. With the same point at both ends it is counted twice and released twice.
MASK_EDGE* New_Mask_Edge(int number, MASK_POINT* start, MASK_POINT* end, double sagitta) {
    if (start == nullptr || end == nullptr) return nullptr;
    auto* e = Allocate_Zeroed<MASK_EDGE>();
    Init_Mask_Item(e, &MASK_TYPE_EDGE, number, 0);
    e->start = start;
    e->end = end;
    Retain_Mask_Item(start);
    Retain_Mask_Item(end);
    Set_Mask_Edge_Sagitta(e, sagitta);
    return e;
}

int Set_Mask_Edge_Sagitta(MASK_EDGE* edge, double sagitta) {
    if (edge == nullptr) return 0;
    edge->stich = sagitta;
    // The type is derived here and nowhere else in these functions, so writing stich directly
    // would let the two drift apart. A negative sagitta is an arc too; only exactly 0 is straight.
    edge->type = sagitta != 0.0 ? 1 : 0;
    return 1;
}

// Both end points must still exist, as their counts are lowered before the edge goes.
void Free_Mask_Edge(MASK_EDGE* edge) {
    if (edge == nullptr) return;
    Release_Mask_Item(edge->start);
    Release_Mask_Item(edge->end);
    MEM_FREE(edge);
}

// ---- groups -----------------------------------------------------------------------------------

MASK_GROUP* New_Mask_Point_Group(int number, STRESS_STRAIN_LINE* line) {
    return New_List_Group(number, line, MASK_GROUP_POINTS);
}
MASK_GROUP* New_Mask_Area_Group(int number, STRESS_STRAIN_LINE* line) {
    return New_List_Group(number, line, MASK_GROUP_AREA);
}
MASK_GROUP* New_Mask_Line_Group(int number, STRESS_STRAIN_LINE* line) {
    return New_List_Group(number, line, MASK_GROUP_LINES);
}

// The centre takes the place of the entry list, which stays null. Line and centre are both
// counted, and the radius is stored unchecked.
MASK_GROUP* New_Mask_Circle_Group(int number, STRESS_STRAIN_LINE* line, MASK_POINT* centre, double radius) {
    if (line == nullptr || centre == nullptr) return nullptr;
    auto* group = Allocate_Zeroed<MASK_GROUP>();
    Init_Mask_Item(group, &MASK_TYPE_GROUP, number, 0);
    group->kind = MASK_GROUP_CIRCLE;
    group->scale = {0, 1.0};
    group->line = line;
    group->centre = centre;
    group->radius = radius;
    Retain_Mask_Item(line);
    Retain_Mask_Item(centre);
    return group;
}

MASK_GROUP_ENTRY* Add_Mask_Group_Point(MASK_GROUP* group, MASK_POINT* point, double area) {
    return Add_Entry(group, MASK_GROUP_POINTS, point, area);
}

// Area groups store the edge itself, without an entry record. The edge is counted only once the
// list has really grown, so a failed insert returns 0 with the count unchanged.
int Add_Mask_Area_Edge(MASK_GROUP* group, MASK_EDGE* edge) {
    if (group == nullptr || edge == nullptr || group->kind != MASK_GROUP_AREA) return 0;
    int before = PtrArr_Count(group->entries);
    PtrArr_Insert(group->entries, before, edge);
    if (PtrArr_Count(group->entries) != before + 1) return 0;
    Retain_Mask_Item(edge);
    return 1;
}

MASK_GROUP_ENTRY* Add_Mask_Group_Line(MASK_GROUP* group, MASK_EDGE* edge, double thickness) {
    return Add_Entry(group, MASK_GROUP_LINES, edge, thickness);
}

int Set_Mask_Group_Entry_Value(MASK_GROUP_ENTRY* entry, double value) {
    if (entry == nullptr) return 0;
    entry->value = value;
    return 1;
}

int Set_Mask_Circle_Radius(MASK_GROUP* group, double radius) {
    if (group == nullptr || group->kind != MASK_GROUP_CIRCLE) return 0;
    group->radius = radius;
    return 1;
}

int Count_Mask_Group_Points(const MASK_GROUP* g) { return List_Count(g, MASK_GROUP_POINTS); }
MASK_GROUP_ENTRY* Get_Mask_Group_Point(const MASK_GROUP* g, int index) {
    return List_Entry<MASK_GROUP_ENTRY>(g, MASK_GROUP_POINTS, index);
}
int Count_Mask_Area_Edges(const MASK_GROUP* g) { return List_Count(g, MASK_GROUP_AREA); }
MASK_EDGE* Get_Mask_Area_Edge(const MASK_GROUP* g, int index) {
    return List_Entry<MASK_EDGE>(g, MASK_GROUP_AREA, index);
}
int Count_Mask_Group_Lines(const MASK_GROUP* g) { return List_Count(g, MASK_GROUP_LINES); }
MASK_GROUP_ENTRY* Get_Mask_Group_Line(const MASK_GROUP* g, int index) {
    return List_Entry<MASK_GROUP_ENTRY>(g, MASK_GROUP_LINES, index);
}

int Set_Mask_Group_Stress_Strain_Line(MASK_GROUP* group, STRESS_STRAIN_LINE* line) {
    if (group == nullptr) return 0;
    // Setting the same line again must leave the count alone. A null line is accepted and leaves
    // the group without a material, a state Swap_Mask_Group_SSL_Params checks for.
    if (line != group->line) {
        Release_Mask_Item(group->line);
        group->line = line;
        Retain_Mask_Item(line);
    }
    return 1;
}

// The fourth value of an own plane is a double carrying an integer flag word: 65536.0 gives
// 0x10000, and any fraction is cut off.
int Mask_Own_Plane_Flags(const STRAIN_PLANE* plane) {
    if (plane == nullptr || !std::isfinite(plane->w)) return 0;
    double w = plane->w;
    // Converting a double outside the int range is undefined in C++, hence the bounds before the
    // cast. Both end values of the range are refused as well and give 0.
    if (w >= 2147483647.0 || w <= -2147483648.0) return 0;
    return static_cast<int>(w);
}

int Set_Mask_Group_Strain_Plane(MASK_GROUP* group, const STRAIN_PLANE* plane) {
    if (group == nullptr) return 0;
    // The integration flags are read at the moment of storing. A plane given while bit 0x10000 is
    // off is dropped for good, and switching the bit on later does not bring it back; the result
    // is 1 either way.
    bool counts = plane != nullptr && (Get_Mask_Integration_Flags() & 0x10000) != 0 &&
                  (Mask_Own_Plane_Flags(plane) & 0x10000) != 0 &&
                  (plane->eps0 != 0.0 || plane->k_y != 0.0 || plane->k_z != 0.0);
    if (counts) {
        group->own_plane = *plane;
    } else {
        group->own_plane = STRAIN_PLANE{0.0, 0.0, 0.0, 0.0};
    }
    return 1;
}

int Get_Mask_Group_Scale(MASK_GROUP_SCALE* out, const MASK_GROUP* group) {
    if (out == nullptr) return 0;
    if (group == nullptr) {
        *out = {0, 1.0};
        return 0;
    }
    *out = group->scale;
    return 1;
}

// Passing scale as null reads the neutral scale and not the group's own; Get_Mask_Group_Scale is
// the way to read. The old value is written to out before scale is read, so out and scale must be
// different objects, or the group keeps its old scale.
int Swap_Mask_Group_Scale(MASK_GROUP_SCALE* out, MASK_GROUP* group, const MASK_GROUP_SCALE* scale) {
    if (group == nullptr || scale == nullptr) {
        if (out != nullptr) *out = {0, 1.0};
        return 0;
    }
    if (out != nullptr) *out = group->scale;
    group->scale = *scale;
    return 1;
}

int Get_Mask_Group_SSL_Params(SSL_PARAMS* out, const MASK_GROUP* group) {
    // The cast is harmless to the group because null params make the swap a plain read.
    return Swap_Mask_Group_SSL_Params(out, const_cast<MASK_GROUP*>(group), nullptr);
}

int Swap_Mask_Group_SSL_Params(SSL_PARAMS* out, MASK_GROUP* group, const SSL_PARAMS* params) {
    if (group == nullptr) {
        // Without a group the caller still gets usable numbers, those of the built-in line B35,
        // while the 0 returned tells that they belong to no group. If that line is not found, out
        // is left untouched.
        const STRESS_STRAIN_LINE* b35 = Find_Builtin_Stress_Strain_Line("B35");
        if (out != nullptr && b35 != nullptr) *out = b35->params;
        return 0;
    }
    if (group->line == nullptr) {
        if (out != nullptr) *out = SSL_PARAMS{};
        return 0;
    }
    if (out != nullptr) *out = group->line->params;
    // Writes into the line, not the group, so every group sharing this line gets the new
    // parameters. The prepared law in the line stays as it was, and no done bit is cleared here.
    if (params != nullptr) group->line->params = *params;
    return 1;
}

// Frees the group with its entries, but only releases the points, edges, centre and line it refers
// to, so these must still be alive.
void Free_Mask_Group(MASK_GROUP* group) {
    if (group == nullptr) return;
    switch (group->kind) {
        case MASK_GROUP_POINTS:
        case MASK_GROUP_LINES:
            for (int i = 0; i < PtrArr_Count(group->entries); ++i) {
                auto* entry = static_cast<MASK_GROUP_ENTRY*>(PtrArr_Get(group->entries, i));
                if (entry != nullptr) Release_Mask_Item(entry->item);
                MEM_FREE(entry);
            }
            break;
        case MASK_GROUP_AREA:
            // In an area group the array elements are the edges themselves, owned by the mask;
            // freeing them here as the entries above are freed would destroy them under their
            // owner.
            for (int i = 0; i < PtrArr_Count(group->entries); ++i) {
                Release_Mask_Item(PtrArr_Get(group->entries, i));
            }
            break;
        case MASK_GROUP_CIRCLE: Release_Mask_Item(group->centre); break;
        default: break;
    }
    PtrArr_Delete(group->entries);
    Release_Mask_Item(group->line);
    MEM_FREE(group);
}

// ---- mask --------------------------------------------------------------------------------------

MASK* New_Mask(int number, int user_size) {
    // A negative size cast to size_t would become a huge request, so it counts as no user data.
    if (user_size < 0) user_size = 0;
    // Mask and user data share one block, so a single free releases both, and pointers into the
    // user data end with the mask.
    auto* mask = static_cast<MASK*>(MEM_CALLOC(1, sizeof(MASK) + static_cast<size_t>(user_size)));
    Init_Mask_Item(mask, &MASK_TYPE_MASK, number, 0);
    PtrArr_Init(&mask->points, 0);
    PtrArr_Init(&mask->edges, 0);
    PtrArr_Init(&mask->lines, 0);
    PtrArr_Init(&mask->groups, 0);
    mask->user_size = user_size;
    return mask;
}

void Free_Mask(MASK* mask) {
    // A mask marked MASK_KEEP is left whole, lists and items included; the bit must be cleared in
    // its flags before it can be freed.
    if (mask == nullptr || (mask->flags & MASK_KEEP) != 0) return;
    // Groups go first because freeing them writes to the counts of lines, edges and points; edges
    // follow before the points for the same reason.
    for (int i = 0; i < PtrArr_Count(&mask->groups); ++i) {
        Free_Mask_Group(static_cast<MASK_GROUP*>(PtrArr_Get(&mask->groups, i)));
    }
    // Base lines are released while every line is still alive: a line may name as its base a
    // line that comes earlier in the list and is freed first.
    for (int i = 0; i < PtrArr_Count(&mask->lines); ++i) {
        auto* line = static_cast<STRESS_STRAIN_LINE*>(PtrArr_Get(&mask->lines, i));
        if (line != nullptr && line->base != nullptr) {
            Release_Mask_Item(line->base);
            // Clearing the pointer keeps the freeing loop below from meeting a base line that is
            // already gone.
            line->base = nullptr;
        }
    }
    for (int i = 0; i < PtrArr_Count(&mask->lines); ++i) {
        Free_Stress_Strain_Line(static_cast<STRESS_STRAIN_LINE*>(PtrArr_Get(&mask->lines, i)));
    }
    for (int i = 0; i < PtrArr_Count(&mask->edges); ++i) {
        Free_Mask_Edge(static_cast<MASK_EDGE*>(PtrArr_Get(&mask->edges, i)));
    }
    for (int i = 0; i < PtrArr_Count(&mask->points); ++i) {
        Free_Mask_Point(static_cast<MASK_POINT*>(PtrArr_Get(&mask->points, i)));
    }
    Free_Mask_Hull(mask);
    // The four arrays are members of the mask, so only their storage is released here, after the
    // loops above have finished reading them.
    PtrArr_Free_Array(&mask->groups);
    PtrArr_Free_Array(&mask->lines);
    PtrArr_Free_Array(&mask->edges);
    PtrArr_Free_Array(&mask->points);
    MEM_FREE(mask);
}

void* Get_Mask_User_Data(MASK* mask) {
    if (mask == nullptr || mask->user_size <= 0) return nullptr;
    // The user data begins right behind the struct. With a size of 0 that address would lie past
    // the block, hence the null above.
    return reinterpret_cast<char*>(mask) + sizeof(MASK);
}

// Generates the seven typed list functions of one item kind over the untyped List_ helpers. Each
// one handles a null mask itself, because taking the address of a list inside it would already be
// invalid.
#define MASK_LIST_FAMILY(Name, Plural, Type, field)                                                       \
    int Add_Mask_##Name(MASK* mask, Type* item) { return mask ? List_Add(mask, &mask->field, item) : 0; } \
    Type* Remove_Mask_##Name(MASK* mask, int index) {                                                     \
        return mask ? static_cast<Type*>(List_Remove(&mask->field, index)) : nullptr;                     \
    }                                                                                                     \
    int Count_Mask_##Plural(const MASK* mask) { return mask ? PtrArr_Count(&mask->field) : 0; }           \
    int Index_of_Mask_##Name(const MASK* mask, const Type* item) {                                        \
        return mask ? List_Index_of(&mask->field, item) : -1;                                             \
    }                                                                                                     \
    Type* Get_Mask_##Name(const MASK* mask, int index) {                                                  \
        return mask ? static_cast<Type*>(PtrArr_Get(&mask->field, index)) : nullptr;                      \
    }                                                                                                     \
    Type* Find_Mask_##Name(const MASK* mask, int number) {                                                \
        return mask ? static_cast<Type*>(List_Find(&mask->field, number, false)) : nullptr;               \
    }                                                                                                     \
    Type* Find_Mask_##Name##_by_Id(const MASK* mask, int id) {                                            \
        return mask ? static_cast<Type*>(List_Find(&mask->field, id, true)) : nullptr;                    \
    }

// The kind of item is tied to its list only here and by the static casts: a wrong pairing of type
// and field would compile and then misread items.
MASK_LIST_FAMILY(Point, Points, MASK_POINT, points)
MASK_LIST_FAMILY(Edge, Edges, MASK_EDGE, edges)
MASK_LIST_FAMILY(Stress_Strain_Line, Stress_Strain_Lines, STRESS_STRAIN_LINE, lines)
MASK_LIST_FAMILY(Group, Groups, MASK_GROUP, groups)

#undef MASK_LIST_FAMILY

int Set_Mask_Axes(MASK* mask, double y0, double z0, double angle, int flags) {
    if (mask == nullptr) return 0;
    // Only the wanted axes change. axes_done keeps the axes the points were last transformed with,
    // and the transformed coordinates stay as they are.
    mask->axes = {y0, z0, angle};
    if ((flags & 1) != 0) Invert_Axes(&mask->axes);
    return 1;
}

int Set_Mask_Axes_Record(MASK* mask, const MASK_AXES* axes, int flags) {
    if (mask == nullptr || axes == nullptr) return 0;
    return Set_Mask_Axes(mask, axes->y0, axes->z0, axes->angle, flags);
}

int Copy_Mask_Axes(const MASK_AXES* src, MASK_AXES* dst, int flags) {
    if (src == nullptr || dst == nullptr) return 0;
    // Source and target may be the same record, which inverts the axes in place.
    if (src != dst) *dst = *src;
    if ((flags & 1) != 0) Invert_Axes(dst);
    return 1;
}

int Transform_Strain_Plane(const STRAIN_PLANE* plane, double y0, double z0, double angle, STRAIN_PLANE* out) {
    if (!KB_PRECONDITION_HELD(out != nullptr)) return 0;
    if (plane == nullptr) {
        *out = STRAIN_PLANE{0.0, 0.0, 0.0, 0.0};
        return 0;
    }
    // Works on a copy so that out may be the input plane itself; otherwise the new k_y would spoil
    // the calculation of k_z.
    STRAIN_PLANE p = *plane;
    double c = std::cos(angle);
    double s = std::sin(angle);
    // The strain at the new origin becomes the constant term, and the curvatures are turned into
    // the new directions. Example: eps0 = -1, k_y = 2, k_z = 0 moved to y0 = 0.5 and turned by 90
    // degrees gives eps0 = 0, k_y = 0, k_z = -2. The warping value does not depend on the move
    // here.
    out->eps0 = p.eps0 + y0 * p.k_y + z0 * p.k_z;
    out->k_y = c * p.k_y + s * p.k_z;
    out->k_z = c * p.k_z - s * p.k_y;
    out->w = p.w;
    return 1;
}

int Set_Mask_Options(MASK* mask, const MASK_OPTIONS* options) {
    if (mask == nullptr) return 0;
    MASK_OPTIONS o = options ? *options : MASK_OPTIONS{0, 0, 0.0};
    // Only a real change costs a new preparation of the lines. The value is compared by its bytes,
    // so a NaN equals the same NaN and does not invalidate on each call, while 0.0 and -0.0 count
    // as different.
    if (o.flags != mask->options.flags || o.word2 != mask->options.word2 ||
        std::memcmp(&o.value, &mask->options.value, sizeof(double)) != 0) {
        mask->options = o;
        mask->flags &= ~MASK_LINES_DONE;
    }
    return 1;
}

int Get_Mask_Options(const MASK* mask, MASK_OPTIONS* out) {
    if (mask == nullptr || out == nullptr) return 0;
    *out = mask->options;
    return 1;
}

int Invalidate_Mask(MASK* mask, int bits) {
    if (mask == nullptr) return 0;
    // The filter protects the bits that are settings or belong to the hull: a call with 0x1004
    // clears MASK_LINES_DONE and leaves MASK_KEEP set, so a careless argument cannot make
    // Free_Mask release a kept mask.
    mask->flags &= ~(bits & (MASK_POINTS_DONE | MASK_LIMITS_DONE | MASK_LINES_DONE | MASK_GROUPS_CHECKED));
    return 1;
}

int Set_Mask_Hull_Limit_Planes(MASK* mask, int on) {
    if (mask == nullptr) return 0;
    int previous = (mask->flags & MASK_HULL_LIMIT_PLANES) != 0 ? 1 : 0;
    if (on != 0) {
        mask->flags |= MASK_HULL_LIMIT_PLANES;
    } else {
        mask->flags &= ~MASK_HULL_LIMIT_PLANES;
    }
    // The hull is marked stale even when the setting stays the same. The returned old state lets a
    // caller switch the option for a while and put it back.
    mask->flags &= ~MASK_HULL_VALID;
    return previous;
}
