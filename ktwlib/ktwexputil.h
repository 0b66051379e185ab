// Coordinate systems of member cuts and the turning of member forces into the node system.
//
// Lengths are those of the exchange file (the writing program's unit), angles in radians.
// A member cut is an exchange object of type 3 whose doubles hold: 1..3 the cut point, 4..12 the
// axis block (its columns are the member's axes; transposed, row 1 is the member direction from
// start to end), 13 a turning angle about the member axis, 14 the relative cut position (0 start,
// 1 end) and 15 the member length; 14 and 15 count only when the object has a body. An object of
// type 4 holds a whole COORD_SYSTEM as doubles 0..11.
// Forces of a member are 6 doubles: three forces, then three moments. All functions are pure
// apart from the transform list, which is a heap record owned by the caller's pointer.
#pragma once

struct KTW_EXPORT_OBJECT;

struct COORD_SYSTEM {
    double origin[3];
    double axis[3][3];  // rows: axis 1, axis 2, axis 3
};

struct FORCE_TRANSFORM {
    double force[3][3];
    double moment[3][3];
    double angles[3];
};

struct FORCE_TRANSFORM_LIST {
    int count;
    int capacity;
    FORCE_TRANSFORM* transforms;
};

// The geometry of two member cuts A and B (see Calc_Member_Pair_Geometry): a system at B (axis 1
// along B, axis 2 normal to the plane of the two members, axis 3 towards A), a system at A with
// the same axis 2, the point P of B's axis that A's axis crosses (in the plane), and the
// distances along and across B and the angle of A.
struct MEMBER_PAIR_GEOMETRY {
    COORD_SYSTEM at_b;
    COORD_SYSTEM at_a;
    double point[3];        // P
    double b_offset;        // from P to B's cut point, along axis 1 of B
    double zero;            // always 0
    double a_offset;        // from P to A's cut point, along axis 1 of B
    double a_distance;      // of A's cut point from B's axis, along axis 3 of B
    double a_out_of_plane;  // of A's cut point from P, along axis 2 (0 when both lie in one plane)
    double angle;           // of A against the normal of B in their plane, radians
};

// A point in a plane: x, y and an angle in radians.
struct PLANE_POINT {
    double x, y, angle;
};

struct MEMBER_CUT_BODY_DATA {
    int ints[5];
    double doubles[8];
    const char* string;  // not owned
};

COORD_SYSTEM Default_Coord_System();
FORCE_TRANSFORM Default_Force_Transform();

// mode 1: the stored block turned by double 13 about the member axis; mode 2: axes 2 and 3 from
// double 13 alone; other modes: the stored block. transpose 1 makes the rows the member axes.
int Get_Member_CS_from_KTWExportObject(const KTW_EXPORT_OBJECT* object, COORD_SYSTEM* cs, int mode, int transpose);
int Get_KTWExportObject_Int_of_Type(const KTW_EXPORT_OBJECT* object, int type, int index);
double Get_KTWExportObject_Double_of_Type(const KTW_EXPORT_OBJECT* object, int type, int index);
const char* Get_KTWExportObject_String_of_Type(const KTW_EXPORT_OBJECT* object, int type, int index);
int Get_Member_Cut_Third_Int(const KTW_EXPORT_OBJECT* object);
int Get_Member_Cut_Body_Data(const KTW_EXPORT_OBJECT* object, MEMBER_CUT_BODY_DATA* data);
int Set_Member_Cut_Body_Data(KTW_EXPORT_OBJECT* object, const MEMBER_CUT_BODY_DATA* data);

// Start and end point of a member cut's member (cut point - t*L*d and start + L*d).
void Get_Member_Ends(const KTW_EXPORT_OBJECT* cut, const COORD_SYSTEM& member, double start[3], double end[3]);

int Make_Member_Force_Transform(const COORD_SYSTEM* frame, const KTW_EXPORT_OBJECT* cut, FORCE_TRANSFORM* transform);
int Make_Member_Force_Transform_of_Pair(const COORD_SYSTEM* first, const COORD_SYSTEM* second,
                                        const KTW_EXPORT_OBJECT* cut, FORCE_TRANSFORM* transform, int selector);
int Transform_Force_and_Moment(const FORCE_TRANSFORM* transform, const double* force, const double* moment,
                               double* force_out, double* moment_out);
int Resize_Force_Transform_List(FORCE_TRANSFORM_LIST** list, int count);
void Free_Member_Force_Transforms(FORCE_TRANSFORM_LIST** list);
int Make_Member_Force_Transforms(const COORD_SYSTEM* node, KTW_EXPORT_OBJECT* const* cuts, int count, int mode,
                                 FORCE_TRANSFORM_LIST** list, COORD_SYSTEM* members, COORD_SYSTEM* frames);
int Make_Member_Force_Transforms_with_Flags(const COORD_SYSTEM* node, KTW_EXPORT_OBJECT* const* cuts, const int* flags,
                                            int count, int mode, FORCE_TRANSFORM_LIST** list, COORD_SYSTEM* members,
                                            COORD_SYSTEM* frames);
int Make_Member_Force_Transforms_Paired(const COORD_SYSTEM* first, const COORD_SYSTEM* second,
                                        KTW_EXPORT_OBJECT* const* cuts, const int* selectors, int count,
                                        FORCE_TRANSFORM_LIST** list);
int Rotate_Forces_to_Node_CS(const FORCE_TRANSFORM_LIST* list, const double* forces_in, double* forces_out);
int Calc_Node_CS_from_Members(KTW_EXPORT_OBJECT* const* cuts, int count, int mode, COORD_SYSTEM* node,
                              double* out_of_plane);
double Calc_Member_Angle_in_CS(const COORD_SYSTEM* cs, const double* direction);
COORD_SYSTEM* Turn_CS_about_First_Axis(COORD_SYSTEM* cs);
double Angle_Between_Vectors(const double* u, const double* v);

// The geometry of the member cuts A and B; with flip 1 the normal (axis 2) and the side of A are
// taken the other way round. 1, or 0 (output default) unless both are member cuts.
int Calc_Member_Pair_Geometry(const KTW_EXPORT_OBJECT* a, const KTW_EXPORT_OBJECT* b, MEMBER_PAIR_GEOMETRY* geometry,
                              int flip);
int Calc_Member_Pair_Geometry_Unflipped(const KTW_EXPORT_OBJECT* a, const KTW_EXPORT_OBJECT* b,
                                        MEMBER_PAIR_GEOMETRY* geometry);
MEMBER_PAIR_GEOMETRY Default_Member_Pair_Geometry();

// The frames placed in the plane of axes 1 and 3 of cs (default system for none), turned by the
// placement's angle and moved to its point (zeros for none): per frame its point and the angle of
// its axis 1 in that plane (points may be none), and the turned system (may be none). 1 when the
// frames are given, else 0.
int Place_Frames_in_Plane(const COORD_SYSTEM* cs, const PLANE_POINT* placement, const COORD_SYSTEM* frames, int count,
                          PLANE_POINT* points, COORD_SYSTEM* turned);
