// Rolled-profile data for the steel-profile input and the wall model (nodes and wall lines of
// the thin-walled idealisation) of a rolled profile.
//
// Units are those of the source: cm for the rolled profiles. y runs across the width, z down
// the height; the enclosing rectangle spans y 0..b and z 0 (top face)..h.
#pragma once

#include "vemoextr/profildata.h"

struct PROFILE_DATA {
    char class_letter;  // family letter ('D', 'U', 'T', 'L', 'R', 'K', 'Z', 'E', 'F', 'O')
    char name[19];      // zero-terminated
    float values[27];   // profile table values 0..26 (see profil.h)
};

struct WALL_MODEL_NODE {
    int line_count;  // wall lines meeting at the node; 0 = unused
    double y, z;
};

struct WALL_MODEL_LINE {
    int start, end;                     // node indices
    int outline_count;                  // 0 until an outline is computed
    double t_start, t_end;              // thickness at start and end
    double angle_start, angle_end;      // end angles, degrees
    double r_left_start, r_left_end;    // fillet radii on the left side (direction (-dz, dy))
    double r_right_start, r_right_end;  // fillet radii on the right side
    double sagitta;                     // 0 straight; > 0 bulging to the left side
    double* outline_y;                  // owned, outline_count entries, or null
    double* outline_z;
};

struct PROFILE_WALL_MODEL {
    int node_count, line_count;
    double y_min, y_max, z_min, z_max;  // outline bounds, once an outline is computed
    WALL_MODEL_NODE** nodes;            // node_count references into one owned block
    WALL_MODEL_LINE** lines;            // line_count references into one owned block
};

// Data of a rolled profile: from the database when the profile manager is in use (exact name
// or alternative name), else from the profile table file (the first record whose name begins
// with the trimmed, upper-cased name). The static record, overwritten by the next call; null
// when not found.
PROFILE_DATA* Get_Profile_Data(const char* name);
// 1 and the data of a database profile; 0 with out untouched when the name is unknown.
int Copy_Rolled_Profile_Data(const char* name, PROFILE_DATA* out);

// New wall model of a rolled profile (caller owns it: Free_Wall_Model), null for no profile,
// round bars (family 'O'), unknown families or when memory runs out.
PROFILE_WALL_MODEL* Make_Rolled_Profile_Model(const ROLLED_PROFILE* profile);
void Free_Wall_Model(PROFILE_WALL_MODEL* model);
// A model of node_count nodes and line_count lines, all zeroed (line counts 0, no outlines,
// bounds 0); null for a negative count or when memory is short.
PROFILE_WALL_MODEL* New_Wall_Model(int node_count, int line_count);

// Two circular arcs replacing a quarter ellipse of semi-axes a (along z) and b (along y): the
// joint P = (y_P, z_P) and the sagittas b - y_P and a - z_P. At most 100 secant steps.
void Fit_Elliptic_Quadrant_Arcs(double a, double b, double* y_p, double* z_p, double* b_minus_y, double* a_minus_z);
