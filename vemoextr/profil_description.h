// Profile description: the cross-section of a member for the cross-section library - a named
// standard profile, a parametrised shape with its dimensions (optionally tapered), or a user
// cross-section of the sibling cross-section program - with its life cycle, text form and the
// section key for the thin-walled model builder at a relative position x along the member.
//
// Lengths in cm. A description is plain data owned by its caller; the only shared resource is
// the user block, counted by references through the hooks below. Single-threaded.
#pragma once

#include <cstdio>

#include "vemoextr/profil_section_key.h"

struct XAMO_SECTION_BLOCK;  // user cross-section block of the user-section store

// SHAPE_TYPE values
inline constexpr int SHAPE_I = 0;
inline constexpr int SHAPE_RHS = 1;
inline constexpr int SHAPE_CHANNEL = 2;
inline constexpr int SHAPE_T = 3;
inline constexpr int SHAPE_ANGLE = 4;
inline constexpr int SHAPE_Z = 5;
inline constexpr int SHAPE_TUBE = 6;
inline constexpr int SHAPE_BOX = 9;
inline constexpr int SHAPE_FLAT = 10;
inline constexpr int SHAPE_ROUND_BAR = 11;
inline constexpr int SHAPE_MONO_I = 12;
inline constexpr int SHAPE_USER = 999;

inline constexpr int PROFILE_DESCRIPTION_NAME_SIZE = 36;
inline constexpr int SERIES_POSITION_MANAGER = 0x10000;  // a name of the profile manager

struct PROFILE_DESCRIPTION {
    int shape_type;       // SHAPE_*
    int grade;            // STEEL_GRADE_ID
    int code;             // caller's code, carried
    int parametrised;     // 1: dimensions describe the shape; 0: named profile
    int series;           // catalogue series of a named profile
    int series_position;  // position in the series (round tube: diameter index)
    int tapered;          // 1: start and end dimensions are interpolated along the member
    int tube_index;       // thickness index of a named round tube
    int profil_record;    // record number of the name in the profile table
    int int9;             // carried
    int rotated;          // 1: the named profile is turned by 90 degrees
    int int11;            // carried
    int int12;            // carried
    double values[10];    // carried
    double start[10];     // D0..D9 at the start, shape-specific layout
    double end[10];       // D0..D9 at the end
    char name[PROFILE_DESCRIPTION_NAME_SIZE];
    XAMO_SECTION_BLOCK* user_block;  // counted reference, or null
};

// Common form of dimensions (cm). Defaults 20, 10, 1, 1, 10, 10, 2, 2, 1, 1.
struct PROFILE_DIMS {
    double h, b, t_w, t_f, b_o, b_u, b_uo, b_uu, t_o, t_u;
};

// Reference counting and the store of user blocks, supplied by the user-section module.
// Without hooks a description holds no block: user sections give no key and reading a record
// that names a block fails.
struct PROFILE_USER_BLOCK_HOOKS {
    void (*add_ref)(XAMO_SECTION_BLOCK*);
    void (*release)(XAMO_SECTION_BLOCK*);
    int (*number)(const XAMO_SECTION_BLOCK*);
    XAMO_SECTION_BLOCK* (*find)(int number);  // null when the store has no such block
};
void Set_Profile_User_Block_Hooks(const PROFILE_USER_BLOCK_HOOKS* hooks);

// The thin-walled model builder (orientation record, key, model type, user-section file);
// result <= 0 when the model stands. Installed by the cross-section analysis.
using PROFILE_SECTION_BUILDER = int (*)(const void* orientation, const SECTION_SELECTOR*, const char* name_text,
                                        const SECTION_DIMENSIONS*, int model_type, std::FILE* user_file);
void Set_Profile_Section_Builder(PROFILE_SECTION_BUILDER builder);

int Init_Profile_Description(PROFILE_DESCRIPTION* d);
int Set_Profile_Description_Named(PROFILE_DESCRIPTION* d, int grade, int code, const char* name);
int Set_Profile_Description_Parametric(PROFILE_DESCRIPTION* d, int grade, int code, int shape_type, int tapered,
                                       const PROFILE_DIMS* start, const PROFILE_DIMS* end);
int Set_Profile_Description_User(PROFILE_DESCRIPTION* d, int grade, int code, XAMO_SECTION_BLOCK* block);
void Set_Profile_Description_Dims(PROFILE_DESCRIPTION* d, const PROFILE_DIMS* start, const PROFILE_DIMS* end);
void Get_Profile_Description_Dims(const PROFILE_DESCRIPTION* d, PROFILE_DIMS* start, PROFILE_DIMS* end);
int Complete_Profile_Description(PROFILE_DESCRIPTION* d);
int Update_Profile_Description(PROFILE_DESCRIPTION* d);

// Section key at x (0 start .. 1 end). name_text holds SECTION_KEY_NAME_SIZE bytes.
int Get_Profile_Section_Key(const PROFILE_DESCRIPTION* d, double x, SECTION_SELECTOR* header, SECTION_DIMENSIONS* dims,
                            char* name_text);
int Build_Profile_Description_Model(const PROFILE_DESCRIPTION* d, double x, const void* orientation, int model_type);
int Build_Section_Key_Model(const void* orientation, SECTION_SELECTOR* header, SECTION_DIMENSIONS* dims,
                            const char* name_text, int model_type);

int Copy_Profile_Description(PROFILE_DESCRIPTION* dst, const PROFILE_DESCRIPTION* src);
int Copy_Profile_Description_at(PROFILE_DESCRIPTION* dst, const PROFILE_DESCRIPTION* src, double x);
void Release_Profile_Description(PROFILE_DESCRIPTION* d);
int Cut_Profile_Description(PROFILE_DESCRIPTION* d, double x_a, double x_b);

// Shape type of a profile name (from its profile class), -1 when none fits.
int Get_Profile_Shape_Type(const char* name);
int Get_Profile_Description_Flat(const PROFILE_DESCRIPTION* d, double x, double* h, double* t);
int Change_Profile_Description_Type(int shape_type, PROFILE_DESCRIPTION* d);

int Read_Profile_Description(std::FILE* file, PROFILE_DESCRIPTION* d);
int Write_Profile_Description(std::FILE* file, const PROFILE_DESCRIPTION* d);
