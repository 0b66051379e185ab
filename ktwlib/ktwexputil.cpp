/*
 * Turns the parameter blocks of member cuts (type 3) and coordinate systems (type 4) into axis
 * systems, and from these derives node systems, force rotations and the relative position of two
 * members. Get_Member_CS_from_KTWExportObject is the entry for the geometry: read with transpose
 * 1, it gives a matrix whose rows are the axis vectors, and the dot and cross products further
 * down depend on that layout. Make_Member_Force_Transform turns such systems into matrices, which
 * the list functions collect in a FORCE_TRANSFORM_LIST and Rotate_Forces_to_Node_CS applies. The
 * caller holds the list and gives it back with Free_Member_Force_Transforms. The geometry
 * functions set their result to defaults before they check the objects, so a 0 for a missing or
 * foreign object still leaves defined values.
 */
#include "ktwlib/ktwexputil.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "base/mem.h"
#include "ktwlib/ktwexport.h"

namespace {

using Vec = double[3];

double Dot(const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
// The products go through locals, so c may be the same array as a or b.
void Cross(const double* a, const double* b, double* c) {
    const double x = a[1] * b[2] - a[2] * b[1];
    const double y = a[2] * b[0] - a[0] * b[2];
    const double z = a[0] * b[1] - a[1] * b[0];
    c[0] = x;
    c[1] = y;
    c[2] = z;
}
double Distance(const double* a, const double* b) {
    const double d[3] = {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
    return std::sqrt(Dot(d, d));
}
void Negate(double* a) {
    for (int k = 0; k < 3; ++k) a[k] = -a[k];
}
void Transpose(double m[3][3]) {
    std::swap(m[0][1], m[1][0]);
    std::swap(m[0][2], m[2][0]);
    std::swap(m[1][2], m[2][1]);
}
bool Is_Member_Cut(const KTW_EXPORT_OBJECT* object) { return object != nullptr && object->type == 3; }

}  // namespace

COORD_SYSTEM Default_Coord_System() {
    COORD_SYSTEM cs{};
    for (int k = 0; k < 3; ++k) cs.axis[k][k] = 1.0;
    return cs;
}

FORCE_TRANSFORM Default_Force_Transform() {
    FORCE_TRANSFORM t{};
    for (int k = 0; k < 3; ++k) t.force[k][k] = t.moment[k][k] = 1.0;
    return t;
}

// Type 3 keeps the origin in doubles 1 to 3, the matrix in 4 to 12 and a turning angle in 13; type
// 4 has the origin in 0 to 2 and the matrix in 3 to 11. Other types give the unit system and still
// return 1. In the stored matrix the axis vectors are the columns, so callers that want axis[0] as
// the member direction must pass transpose 1.
int Get_Member_CS_from_KTWExportObject(const KTW_EXPORT_OBJECT* object, COORD_SYSTEM* cs, int mode, int transpose) {
    if (cs == nullptr) return 0;
    *cs = Default_Coord_System();
    if (object == nullptr) return 0;
    const KTW_EXPORT_PARAM* p = &object->params;
    if (object->type == 3) {
        for (int k = 0; k < 3; ++k) cs->origin[k] = Get_KTWExportParam_Double(p, 1 + k);
        const double angle = Get_KTWExportParam_Double(p, 13);
        const double co = std::cos(angle);
        const double si = std::sin(angle);
        // Mode 2 ignores the stored matrix and gives what mode 1 would make of a unit matrix. An
        // angle of pi/2 yields the rows (1,0,0), (0,0,1), (0,-1,0) before any transposing.
        if (mode == 2) {
            if (std::fabs(angle) > 1e-10) {
                cs->axis[1][0] = 0.0, cs->axis[1][1] = co, cs->axis[1][2] = si;
                cs->axis[2][0] = 0.0, cs->axis[2][1] = -si, cs->axis[2][2] = co;
            }
        } else {
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c) cs->axis[r][c] = Get_KTWExportParam_Double(p, 4 + 3 * r + c);
            // Mode 1 turns the stored axes 2 and 3 about axis 1 by combining columns 1 and 2 in
            // each row; column 0, the member direction, stays. Other modes leave the stored matrix
            // as it is.
            if (mode == 1 && std::fabs(angle) > 1e-10) {
                for (auto& row : cs->axis) {
                    // Both old values are needed for both results, so they are saved before row[1]
                    // is overwritten.
                    const double y = row[1];
                    const double z = row[2];
                    row[1] = y * co - z * si;
                    row[2] = y * si + z * co;
                }
            }
        }
    } else if (object->type == 4) {
        for (int k = 0; k < 3; ++k) cs->origin[k] = Get_KTWExportParam_Double(p, k);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) cs->axis[r][c] = Get_KTWExportParam_Double(p, 3 + 3 * r + c);
    }
    if (transpose == 1) Transpose(cs->axis);
    return 1;
}

// The value comes from the parameter block, yet an object without a body counts as a mismatch and
// gives 0. The double and string variants keep the same rule.
int Get_KTWExportObject_Int_of_Type(const KTW_EXPORT_OBJECT* object, int type, int index) {
    return object && object->body && object->type == type ? Get_KTWExportParam_Int(&object->params, index) : 0;
}
double Get_KTWExportObject_Double_of_Type(const KTW_EXPORT_OBJECT* object, int type, int index) {
    return object && object->body && object->type == type ? Get_KTWExportParam_Double(&object->params, index) : 0.0;
}
const char* Get_KTWExportObject_String_of_Type(const KTW_EXPORT_OBJECT* object, int type, int index) {
    if (!(object && object->body && object->type == type)) return "";
    const char* s = Get_KTWExportParam_String(&object->params, index);
    return s ? s : "";
}

// Unlike the getters by type, this one accepts types 3 and 4 and needs no body.
int Get_Member_Cut_Third_Int(const KTW_EXPORT_OBJECT* object) {
    return object && (object->type == 3 || object->type == 4) ? Get_KTWExportParam_Int(&object->params, 2) : 0;
}

// Returns 1 for any object with a body. The data stays zero with an empty string unless the object
// is a cut with a flags body whose bit 0 is set, so 1 does not mean that values were found.
int Get_Member_Cut_Body_Data(const KTW_EXPORT_OBJECT* object, MEMBER_CUT_BODY_DATA* data) {
    if (data == nullptr) return 0;
    *data = MEMBER_CUT_BODY_DATA{};
    data->string = "";
    if (object == nullptr || object->body == nullptr) return 0;
    if (object->type == 3 && object->body_ops == Get_KTWExport_Flags_Body_Ops()) {
        const auto* body = static_cast<const KTW_EXPORT_FLAGS_BODY*>(object->body);
        if (body->flags & 1) {
            Get_KTWExportParam_Arrays(&body->params, data->ints, nullptr, 5, data->doubles, nullptr, 8, &data->string,
                                      nullptr, 1);
            // The array getter may leave a null pointer here; callers can count on a string that
            // is not null.
            if (data->string == nullptr) data->string = "";
        }
    }
    return 1;
}

// Null data clears bit 0 and overwrites the five ints, eight doubles and the string with zeros and
// null. Bit 0 has to follow the data, because it decides whether a parameter block belongs to the
// body in the file.
int Set_Member_Cut_Body_Data(KTW_EXPORT_OBJECT* object, const MEMBER_CUT_BODY_DATA* data) {
    if (!Is_Member_Cut(object) || object->body == nullptr || object->body_ops != Get_KTWExport_Flags_Body_Ops())
        return 0;
    auto* body = static_cast<KTW_EXPORT_FLAGS_BODY*>(object->body);
    const MEMBER_CUT_BODY_DATA cleared{};
    const MEMBER_CUT_BODY_DATA& d = data ? *data : cleared;
    if (data) body->flags |= 1;
    else body->flags &= ~1;
    const char* strings[1] = {data ? d.string : nullptr};
    return Set_KTWExportParam_Arrays(&body->params, d.ints, nullptr, 5, nullptr, d.doubles, nullptr, 8, nullptr,
                                     strings, nullptr, 1, nullptr);
}

// Double 14 is the position of the cut as a fraction of the member length, double 15 that length.
// With origin (3,0,0), fraction 0.25, length 4 and direction (1,0,0) the start is (2,0,0) and the
// end (6,0,0). The member system must hold its axes as rows. A cut without a body reads as length
// 0, which puts both ends on the origin.
void Get_Member_Ends(const KTW_EXPORT_OBJECT* cut, const COORD_SYSTEM& member, double start[3], double end[3]) {
    const double t = Get_KTWExportObject_Double_of_Type(cut, 3, 14);
    const double length = Get_KTWExportObject_Double_of_Type(cut, 3, 15);
    for (int k = 0; k < 3; ++k) {
        start[k] = member.origin[k] - t * length * member.axis[0][k];
        end[k] = start[k] + length * member.axis[0][k];
    }
}

// Element [i][j] is the dot product of member axis i and frame axis j, so multiplying by the
// transposed matrix turns member components into frame components. Force and moment get the same
// matrix.
int Make_Member_Force_Transform(const COORD_SYSTEM* frame, const KTW_EXPORT_OBJECT* cut, FORCE_TRANSFORM* transform) {
    if (transform == nullptr) return 0;
    *transform = Default_Force_Transform();
    if (frame == nullptr || !Is_Member_Cut(cut)) return 0;
    COORD_SYSTEM m;
    // Mode 0 keeps the turning angle of double 13 out of the matrix; transpose 1 makes m.axis[i]
    // an axis vector.
    Get_Member_CS_from_KTWExportObject(cut, &m, 0, 1);
    // A member running against axis 1 of the frame gets the whole matrix negated, so that its
    // axial component keeps its sign along that axis.
    const double l = Dot(m.axis[0], frame->axis[0]) < 0.0 ? -1.0 : 1.0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            transform->force[i][j] = transform->moment[i][j] = l * Dot(m.axis[i], frame->axis[j]);
    for (int k = 0; k < 3; ++k) {
        // Rounding can push the dot product of two unit vectors slightly past 1, and the root
        // below would then be NaN. The angles lie in 0 to pi and do not take the factor l.
        const double x = std::clamp(Dot(m.axis[k], frame->axis[k]), -1.0, 1.0);
        transform->angles[k] = std::atan2(std::sqrt(1.0 - x * x), x);
    }
    return 1;
}

// Only selector 1 picks the second system; any other value means the first.
int Make_Member_Force_Transform_of_Pair(const COORD_SYSTEM* first, const COORD_SYSTEM* second,
                                        const KTW_EXPORT_OBJECT* cut, FORCE_TRANSFORM* transform, int selector) {
    return Make_Member_Force_Transform(selector == 1 ? second : first, cut, transform);
}

namespace {

// Collecting in r lets in and out be the same array. A null input gives zeros.
void Apply_Transposed(const double m[3][3], const double* in, double* out) {
    double r[3];
    for (int j = 0; j < 3; ++j) r[j] = in ? m[0][j] * in[0] + m[1][j] * in[1] + m[2][j] * in[2] : 0.0;
    std::memcpy(out, r, sizeof r);
}

}  // namespace

// Force and moment are handled independently: a null output is skipped, a null input writes zeros
// to its output.
int Transform_Force_and_Moment(const FORCE_TRANSFORM* transform, const double* force, const double* moment,
                               double* force_out, double* moment_out) {
    if (transform == nullptr) return 0;
    if (force_out) Apply_Transposed(transform->force, force, force_out);
    if (moment_out) Apply_Transposed(transform->moment, moment, moment_out);
    return 1;
}

// Creates the list on first use and takes a negative count as 0. Memory only grows: going from 5
// entries to 2 and then to 4 reallocates nothing, keeps entries 0 and 1 and resets 2 and 3 to
// defaults.
int Resize_Force_Transform_List(FORCE_TRANSFORM_LIST** list, int count) {
    if (list == nullptr) return 0;
    count = std::max(count, 0);
    if (*list == nullptr) *list = static_cast<FORCE_TRANSFORM_LIST*>(MEM_CALLOC(1, sizeof(FORCE_TRANSFORM_LIST)));
    FORCE_TRANSFORM_LIST* l = *list;
    if (count > l->capacity) {
        l->transforms = static_cast<FORCE_TRANSFORM*>(
            MEM_REALLOC(l->transforms, sizeof(FORCE_TRANSFORM) * static_cast<std::size_t>(count)));
        l->capacity = count;
    }
    // l->count must still be the old count here, as it marks where the entries to be initialised
    // begin.
    for (int i = l->count; i < count; ++i) l->transforms[i] = Default_Force_Transform();
    l->count = count;
    return 1;
}

// Takes the address of the pointer so that it can be set to null; a second call then does nothing.
void Free_Member_Force_Transforms(FORCE_TRANSFORM_LIST** list) {
    if (list == nullptr || *list == nullptr) return;
    MEM_FREE((*list)->transforms);
    MEM_FREE(*list);
    *list = nullptr;
}

// Gives each cut a frame that shares axis 2 with the node and has the member direction, projected
// into the plane normal to it, as axis 1. Axis 1 points away from the node when flags is null or
// the flag is 0, and towards it otherwise. Entries that are not member cuts keep the default
// transform, and their places in members and frames are not written. Both arrays, where given,
// need room for count entries.
int Make_Member_Force_Transforms_with_Flags(const COORD_SYSTEM* node, KTW_EXPORT_OBJECT* const* cuts, const int* flags,
                                            int count, int mode, FORCE_TRANSFORM_LIST** list, COORD_SYSTEM* members,
                                            COORD_SYSTEM* frames) {
    if (!Resize_Force_Transform_List(list, count)) return 0;
    const COORD_SYSTEM n = node ? *node : Default_Coord_System();
    for (int i = 0; i < count; ++i) {
        FORCE_TRANSFORM& t = (*list)->transforms[i];
        t = Default_Force_Transform();
        const KTW_EXPORT_OBJECT* cut = cuts ? cuts[i] : nullptr;
        if (!Is_Member_Cut(cut)) continue;
        COORD_SYSTEM m;
        Get_Member_CS_from_KTWExportObject(cut, &m, mode, 1);
        if (members) members[i] = m;
        COORD_SYSTEM frame = n;
        std::memcpy(frame.origin, m.origin, sizeof frame.origin);
        const double* d = m.axis[0];
        const double* g = n.axis[1];
        const double dg = Dot(d, g);
        // Takes the part along the node's axis 2 out of the member direction, which needs g to be
        // of unit length. For d (0.6,0.8,0) and g (0,1,0), dg is 0.8 and v is (0.6,0,0), giving
        // axis 1 as (1,0,0).
        double v[3] = {d[0] - dg * g[0], d[1] - dg * g[1], d[2] - dg * g[2]};
        const double vv = Dot(v, v);
        if (vv > 0.0) {
            const double len = std::sqrt(vv);
            for (int k = 0; k < 3; ++k) frame.axis[0][k] = v[k] / len;
            double start[3], end[3];
            Get_Member_Ends(cut, m, start, end);
            // The member direction runs from start to end, so an end farther away than the start
            // means it leads away from the node. After this line axis 1 points towards the node.
            if (Distance(n.origin, end) > Distance(n.origin, start)) Negate(frame.axis[0]);
        } else {
            // A member parallel to the node's axis 2 has no projection to normalise; axis 1 of the
            // node takes its place.
            std::memcpy(frame.axis[0], n.axis[0], sizeof frame.axis[0]);
        }
        if (flags == nullptr || flags[i] == 0) Negate(frame.axis[0]);
        std::memcpy(frame.axis[1], g, sizeof frame.axis[1]);
        // Must come after the sign of axis 1 is settled, so that the frame stays right-handed.
        Cross(frame.axis[0], frame.axis[1], frame.axis[2]);
        Make_Member_Force_Transform(&frame, cut, &t);
        if (frames) frames[i] = frame;
    }
    return 1;
}

// Null flags make axis 1 of each frame point away from the node.
int Make_Member_Force_Transforms(const COORD_SYSTEM* node, KTW_EXPORT_OBJECT* const* cuts, int count, int mode,
                                 FORCE_TRANSFORM_LIST** list, COORD_SYSTEM* members, COORD_SYSTEM* frames) {
    return Make_Member_Force_Transforms_with_Flags(node, cuts, nullptr, count, mode, list, members, frames);
}

// Both systems must be given even if the selectors name just one; otherwise the entries stay at
// their defaults, and the result is still 1.
int Make_Member_Force_Transforms_Paired(const COORD_SYSTEM* first, const COORD_SYSTEM* second,
                                        KTW_EXPORT_OBJECT* const* cuts, const int* selectors, int count,
                                        FORCE_TRANSFORM_LIST** list) {
    if (!Resize_Force_Transform_List(list, count)) return 0;
    for (int i = 0; i < count; ++i) {
        FORCE_TRANSFORM& t = (*list)->transforms[i];
        t = Default_Force_Transform();
        if (first == nullptr || second == nullptr || cuts == nullptr || !Is_Member_Cut(cuts[i])) continue;
        Make_Member_Force_Transform(selectors && selectors[i] == 1 ? second : first, cuts[i], &t);
    }
    return 1;
}

// Both arrays hold six values per list entry, three of force and then three of moment. They may be
// the same array, and null input fills the output with zeros.
int Rotate_Forces_to_Node_CS(const FORCE_TRANSFORM_LIST* list, const double* forces_in, double* forces_out) {
    if (list == nullptr || forces_out == nullptr) return 0;
    for (int i = 0; i < list->count; ++i) {
        const double* in = forces_in ? forces_in + 6 * i : nullptr;
        Transform_Force_and_Moment(&list->transforms[i], in, in ? in + 3 : nullptr, forces_out + 6 * i,
                                   forces_out + 6 * i + 3);
    }
    return 1;
}

// Finds which end of each member lies at the node, builds a polygon from the far ends and the node
// point, and takes its normal as axis 2. Without a member cut the node stays the unit system at
// the origin and the result is 1.
int Calc_Node_CS_from_Members(KTW_EXPORT_OBJECT* const* cuts, int count, int mode, COORD_SYSTEM* node,
                              double* out_of_plane) {
    if (node == nullptr) return 0;
    *node = Default_Coord_System();
    if (out_of_plane) *out_of_plane = 0.0;
    if (cuts == nullptr || count <= 0) return 1;
    struct Member {
        COORD_SYSTEM cs;
        double start[3], end[3];
    };
    std::vector<Member> members(static_cast<std::size_t>(count));
    int reference = -1;
    int member_count = 0;
    for (int j = 0; j < count; ++j) {
        if (!Is_Member_Cut(cuts[j])) continue;
        Member& m = members[static_cast<std::size_t>(j)];
        Get_Member_CS_from_KTWExportObject(cuts[j], &m.cs, mode, 1);
        Get_Member_Ends(cuts[j], m.cs, m.start, m.end);
        if (reference < 0) reference = j;
        ++member_count;
    }
    if (reference < 0) return 1;
    const Member& ref = members[static_cast<std::size_t>(reference)];
    double r[3];
    if (member_count == 1) {
        // With a single member the node is taken at the end nearer to the cut.
        std::memcpy(r, Get_KTWExportObject_Double_of_Type(cuts[reference], 3, 14) > 0.5 ? ref.end : ref.start,
                    sizeof r);
    } else {
        double s2[3] = {0, 0, 0}, e2[3] = {0, 0, 0};
        if (count > 1 && Is_Member_Cut(cuts[1])) {
            std::memcpy(s2, members[1].start, sizeof s2);
            std::memcpy(e2, members[1].end, sizeof e2);
        }
        // The reference member meets the node at the end that lies closest to either end of
        // cuts[1]. A tie goes to the start.
        const double to_end = std::min(Distance(s2, ref.end), Distance(e2, ref.end));
        const double to_start = std::min(Distance(s2, ref.start), Distance(e2, ref.start));
        std::memcpy(r, to_end < to_start ? ref.end : ref.start, sizeof r);
    }
    double near_sum[3] = {0, 0, 0};
    double length_squares = 0.0;
    std::vector<std::array<double, 3>> far;
    bool first = true;
    for (int j = 0; j < count; ++j) {
        if (!Is_Member_Cut(cuts[j])) continue;
        const Member& m = members[static_cast<std::size_t>(j)];
        // From here on the near end of a member is the one closer to r; equal distances count the
        // end as near.
        const bool start_near = Distance(r, m.end) > Distance(r, m.start);
        const double* near_end = start_near ? m.start : m.end;
        const double* far_end = start_near ? m.end : m.start;
        for (int k = 0; k < 3; ++k) near_sum[k] += near_end[k];
        const double length = Get_KTWExportObject_Double_of_Type(cuts[j], 3, 15);
        length_squares += length * length;
        far.push_back({far_end[0], far_end[1], far_end[2]});
        if (first) {
            std::memcpy(node->axis[0], m.cs.axis[0], sizeof node->axis[0]);
            std::memcpy(node->axis[1], m.cs.axis[1], sizeof node->axis[1]);
            if (start_near) {
                // Makes axis 1 run from the far end towards the node. Negating axis 2 as well
                // leaves their cross product, axis 3, unchanged.
                Negate(node->axis[0]);
                Negate(node->axis[1]);
            }
            first = false;
        }
    }
    double centroid[3];
    for (int k = 0; k < 3; ++k) centroid[k] = near_sum[k] / count;
    // The node point closes the polygon, so even two members give a triangle with an area.
    far.push_back({centroid[0], centroid[1], centroid[2]});
    double n[3] = {0, 0, 0};
    // Sums the normal of the closed polygon edge by edge; its length is twice the area. Far ends
    // (1,0,0) and (0,1,0) with the node point at the origin give n = (0,0,1), for an area of 0.5.
    for (std::size_t e = 0; e < far.size(); ++e) {
        const auto& p = far[e];
        const auto& q = far[(e + 1) % far.size()];
        n[0] += (p[1] - q[1]) * (p[2] + q[2]);
        n[1] += (p[2] - q[2]) * (p[0] + q[0]);
        n[2] += (p[0] - q[0]) * (p[1] + q[1]);
    }
    std::memcpy(node->origin, centroid, sizeof centroid);
    const double nn = Dot(n, n);
    // Members in one line span no area and leave no usable normal; the axes copied from the first
    // member then stay in force.
    if (nn > length_squares * 1e-6) {
        const double len = std::sqrt(nn);
        for (int k = 0; k < 3; ++k) node->axis[1][k] = n[k] / len;
        double* a1 = node->axis[0];
        // Removes the part of axis 1 along the new normal, since the first member need not lie
        // exactly in the averaged plane.
        const double proj = Dot(a1, node->axis[1]);
        for (int k = 0; k < 3; ++k) a1[k] -= proj * node->axis[1][k];
        const double a1len = std::sqrt(Dot(a1, a1));
        if (a1len > 0.0) {
            for (int k = 0; k < 3; ++k) a1[k] /= a1len;
        } else if (n[0] != 0.0) {
            // The first member runs along the normal, so nothing is left of axis 1. This vector is
            // perpendicular to n, and h cannot be 0 because n[0] is not.
            const double h = std::sqrt(n[0] * n[0] + n[1] * n[1]);
            a1[0] = n[1] / h, a1[1] = -n[0] / h, a1[2] = 0.0;
        } else {
            a1[0] = 0.0, a1[1] = n[2], a1[2] = -n[1];
        }
    }
    Cross(node->axis[0], node->axis[1], node->axis[2]);
    // Keeps axis 3 from pointing towards negative z. Negating two axes is a half turn about axis
    // 1, so the system stays right-handed.
    if (node->axis[2][2] < 0.0) {
        Negate(node->axis[1]);
        Negate(node->axis[2]);
    }
    if (out_of_plane) {
        double largest = 0.0;
        for (int j = 0; j < count; ++j) {
            if (!Is_Member_Cut(cuts[j])) continue;
            const Member& m = members[static_cast<std::size_t>(j)];
            // Measures how far the member ends, near and far alike, lie from the plane through the
            // node origin normal to axis 2, and keeps the largest distance.
            for (const double* p : {m.start, m.end}) {
                const double d[3] = {p[0] - centroid[0], p[1] - centroid[1], p[2] - centroid[2]};
                largest = std::max(largest, std::fabs(Dot(d, node->axis[1])));
            }
        }
        *out_of_plane = largest;
    }
    return 1;
}

// Measures the direction in the plane of axes 1 and 3, positive for a right-handed turn about axis
// 2: in the unit system (0,0,1) gives -pi/2. A null direction means (1,0,0).
double Calc_Member_Angle_in_CS(const COORD_SYSTEM* cs, const double* direction) {
    const COORD_SYSTEM c = cs ? *cs : Default_Coord_System();
    const double unit[3] = {1.0, 0.0, 0.0};
    const double* d = direction ? direction : unit;
    const double x = Dot(d, c.axis[0]);
    const double z = Dot(d, c.axis[2]);
    // A direction along axis 2 has no angle in this plane. The test returns a plain 0, where
    // signed zeros could make atan2 return pi.
    return x == 0.0 && z == 0.0 ? 0.0 : std::atan2(-z, x);
}

// A half turn about axis 1: two axes change sign, so handedness is kept. Changes cs in place and
// returns the same pointer.
COORD_SYSTEM* Turn_CS_about_First_Axis(COORD_SYSTEM* cs) {
    if (cs == nullptr) return nullptr;
    Negate(cs->axis[1]);
    Negate(cs->axis[2]);
    return cs;
}

// Expects unit vectors; q is then 1 and s the squared sine. For (1,0,0) and (0.6,0.8,0), p is 0.6,
// s is 0.64 and the angle atan2(0.8, 0.6), about 0.927. A null vector stands for (1,0,0).
double Angle_Between_Vectors(const double* u, const double* v) {
    const double unit[3] = {1.0, 0.0, 0.0};
    const double* a = u ? u : unit;
    const double p = v ? Dot(a, v) : a[0];
    const double q = std::sqrt(Dot(a, a) * (v ? Dot(v, v) : 1.0));
    const double s = q - p * p;
    // fabs keeps the root defined when rounding makes s slightly negative for parallel vectors.
    return p == 0.0 && s == 0.0 ? 0.0 : std::atan2(std::sqrt(std::fabs(s)), p);
}

MEMBER_PAIR_GEOMETRY Default_Member_Pair_Geometry() {
    MEMBER_PAIR_GEOMETRY g{};
    g.at_b = g.at_a = Default_Coord_System();
    return g;
}

// Describes member A relative to member B in a system at B's cut point whose axis 3 lies in the
// common plane. Steps 3 and 4 may turn that system, and each turn also switches the sign of the
// values already measured along the turned axes. The order matters, because later steps read the
// turned axes.
int Calc_Member_Pair_Geometry(const KTW_EXPORT_OBJECT* a, const KTW_EXPORT_OBJECT* b, MEMBER_PAIR_GEOMETRY* geometry,
                              int flip) {
    if (geometry == nullptr) return 0;
    *geometry = Default_Member_Pair_Geometry();
    if (!Is_Member_Cut(a) || !Is_Member_Cut(b)) return 0;
    COORD_SYSTEM ma, mb;
    Get_Member_CS_from_KTWExportObject(a, &ma, 0, 1);
    Get_Member_CS_from_KTWExportObject(b, &mb, 0, 1);
    const double* da = ma.axis[0];
    const double* oa = ma.origin;
    const double* ob = mb.origin;
    const double ta = Get_KTWExportObject_Double_of_Type(a, 3, 14), la = Get_KTWExportObject_Double_of_Type(a, 3, 15);
    const double tb = Get_KTWExportObject_Double_of_Type(b, 3, 14), lb = Get_KTWExportObject_Double_of_Type(b, 3, 15);
    // 1. The system at B: along B, normal to both members (B's own axis 2 for parallel ones).
    COORD_SYSTEM& at_b = geometry->at_b;
    at_b = Default_Coord_System();
    std::copy(ob, ob + 3, at_b.origin);
    std::copy(mb.axis[0], mb.axis[0] + 3, at_b.axis[0]);
    // db points into at_b, so the Negate in step 3 turns it too, while da keeps A's own direction.
    double* db = at_b.axis[0];
    double normal[3];
    Cross(da, db, normal);
    const double n2 = Dot(normal, normal);
    // The double just above 1e-10, so that exactly 1e-10 counts as parallel.
    if (n2 < std::nextafter(1e-10, 1.0)) {
        std::copy(mb.axis[1], mb.axis[1] + 3, at_b.axis[1]);
    } else {
        const double n = std::sqrt(n2);
        for (int k = 0; k < 3; ++k) at_b.axis[1][k] = normal[k] / n;
    }
    Cross(db, at_b.axis[1], at_b.axis[2]);
    // 2. Where A's axis crosses B's axis, as a coordinate along B.
    double k = Dot(da, at_b.axis[2]);
    double ab_cos = Dot(da, db);
    double oa_along = Dot(oa, db);
    const double ob_oa[3] = {ob[0] - oa[0], ob[1] - oa[1], ob[2] - oa[2]};
    // Solves for the point of A's axis with no component along axis 3 and gives its coordinate
    // along db. With B along x through the origin, A's cut point (1,0,4) and da (0.6,0,0.8), k is
    // 0.8 and s is -4 / 0.8 * 0.6 + 1 = -2. Nearly parallel axes do not cross, so A's cut point is
    // projected onto B instead.
    double s = std::fabs(k) < 1e-5 ? oa_along : Dot(ob_oa, at_b.axis[2]) / k * ab_cos + oa_along;
    const double ob_along = Dot(ob, db);
    double* p = geometry->point;
    for (int c = 0; c < 3; ++c) p[c] = ob[c] + db[c] * (s - ob_along);
    // 3. Axis 1 of B points from P towards B's cut point (B starting at the node turns it).
    double w = ob_along - s;
    // Turns B when its cut point lies ahead of P along db, or practically at P while the cut sits
    // at the member start. Afterwards w is negative or within the tolerance of 1e-5 member
    // lengths. With ob_along 5 and s 2, w goes from 3 to -3.
    if (w > -1e-5 * lb && (tb < 1e-5 || w > 1e-5 * lb)) {
        Negate(at_b.axis[0]);
        // Axis 2 turns along with axis 1 so that axis 3 stays, which is why k needs no change
        // here.
        Negate(at_b.axis[1]);
        w = -w;
        ab_cos = -ab_cos;
        oa_along = -oa_along;
        s = -s;
    }
    // 4. Axis 3 of B points towards A's cut point (A ending at the node turns it).
    const double oa_ob[3] = {oa[0] - ob[0], oa[1] - ob[1], oa[2] - ob[2]};
    double y = Dot(oa_ob, at_b.axis[2]);
    // Afterwards A's cut point has a positive coordinate on axis 3, or one within the tolerance.
    // This turn leaves axis 1 alone, so w, s and ab_cos stay valid and just y and k change sign.
    if (y < 1e-5 * la && (y < -1e-5 * la || ta > 0.99999)) {
        Negate(at_b.axis[1]);
        Negate(at_b.axis[2]);
        y = -y;
        k = -k;
    }
    // 5. Angle and distances.
    geometry->angle = std::atan2(k < 0.0 ? -ab_cos : ab_cos, std::fabs(k));
    geometry->b_offset = w;
    geometry->zero = 0.0;
    // Both terms had their signs switched together in step 3. In the example at s, with B's cut at
    // the origin, w is 2 and B is turned: b_offset becomes -2, a_offset -1 - 2 = -3, a_distance 4
    // and the angle atan2(-0.6, 0.8), about -0.644.
    geometry->a_offset = oa_along - s;
    geometry->a_distance = y;
    const double oa_p[3] = {oa[0] - p[0], oa[1] - p[1], oa[2] - p[2]};
    // The part of the offset normal to both members; for axes that really cross it is 0.
    geometry->a_out_of_plane = Dot(oa_p, at_b.axis[1]);
    // 6. The system at A: along A (turned towards axis 3 of B), sharing B's axis 2.
    COORD_SYSTEM& at_a = geometry->at_a;
    at_a = Default_Coord_System();
    std::copy(oa, oa + 3, at_a.origin);
    std::copy(da, da + 3, at_a.axis[0]);
    if (Dot(da, at_b.axis[2]) < 0.0) Negate(at_a.axis[0]);
    std::copy(at_b.axis[1], at_b.axis[1] + 3, at_a.axis[1]);
    Cross(at_a.axis[0], at_a.axis[1], at_a.axis[2]);
    // 7. The other side.
    if (flip == 1) {
        // A half turn of the system at B about its axis 1: coordinates on axes 2 and 3 change
        // sign, offsets along axis 1 stay. At A, axes 1 and 2 are negated, so its axis 3 stays.
        Negate(at_b.axis[1]);
        Negate(at_b.axis[2]);
        Negate(at_a.axis[0]);
        Negate(at_a.axis[1]);
        geometry->a_distance = -geometry->a_distance;
        geometry->a_out_of_plane = -geometry->a_out_of_plane;
    }
    return 1;
}

int Calc_Member_Pair_Geometry_Unflipped(const KTW_EXPORT_OBJECT* a, const KTW_EXPORT_OBJECT* b,
                                        MEMBER_PAIR_GEOMETRY* geometry) {
    return Calc_Member_Pair_Geometry(a, b, geometry, 0);
}

// Turns cs by placement->angle about its axis 2 and expresses each frame as a point and an angle
// in the plane of the turned axes 1 and 3, shifted by x and y. For the unit system and placement
// (10, 20, pi/2), a frame at (1,0,0) along x lands at about (10, 21) with angle -pi/2.
int Place_Frames_in_Plane(const COORD_SYSTEM* cs, const PLANE_POINT* placement, const COORD_SYSTEM* frames, int count,
                          PLANE_POINT* points, COORD_SYSTEM* turned) {
    // Works on a copy, so turned may be the same object as cs.
    const COORD_SYSTEM k = cs ? *cs : Default_Coord_System();
    const PLANE_POINT at = placement ? *placement : PLANE_POINT{0.0, 0.0, 0.0};
    const double co = std::cos(at.angle), si = std::sin(at.angle);
    double r1[3], r2[3];
    for (int c = 0; c < 3; ++c) {
        r1[c] = co * k.axis[0][c] - si * k.axis[2][c];
        r2[c] = co * k.axis[2][c] + si * k.axis[0][c];
    }
    // Filled before frames is checked, so a caller can get the turned system alone, although the
    // result is then 0. Its origin stays that of cs; the shift goes into the points only.
    if (turned) {
        *turned = k;
        std::copy(r1, r1 + 3, turned->axis[0]);
        std::copy(r2, r2 + 3, turned->axis[2]);
    }
    if (frames == nullptr) return 0;
    for (int i = 0; i < count && points; ++i) {
        const double* o = frames[i].origin;
        const double* e = frames[i].axis[0];
        const double d[3] = {o[0] - k.origin[0], o[1] - k.origin[1], o[2] - k.origin[2]};
        // The sign follows Calc_Member_Angle_in_CS, and a frame whose axis 1 is normal to the
        // plane gets angle 0.
        const double along = Dot(r1, e), across = Dot(r2, e);
        points[i] = {at.x + Dot(r1, d), at.y + Dot(r2, d),
                     along == 0.0 && across == 0.0 ? 0.0 : std::atan2(-across, along)};
    }
    return 1;
}
