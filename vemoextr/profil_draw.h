// Drawings of a cross-section, given as a rolled-profile name or as a wall model, scaled into
// a rectangle: on the screen (window library primitives, optionally with rulers around it)
// and into the print list as graphic opcodes. Walls are filled and outlined; where walls meet,
// the outline edges through the joint are left out so that the walls merge. Flat and round
// bars of the rolled-section database can also be drawn as solids.
//
// Rectangles are screen pixels (Draw_...) or graphic coordinates of the print list (Plot_...).
// The model's y axis runs from right to left in both. Module state: the screen style, the
// print style and the ruler transform of the last screen drawing; single-threaded.
#pragma once

#include <cstdio>

#include "vemoextr/profil_wall.h"
#include "vemoextr/profildata.h"

// The value that selects a colour's default in Set_Profile_Draw_Colours.
inline constexpr int PROFILE_DRAW_DEFAULT_COLOUR = 0x40000000;

// Screen style: fill and line colour, ruler switch (0 off), the two ruler colours (palette
// indices of Nearest_RGB_Color). PROFILE_DRAW_DEFAULT_COLOUR selects the default: fill RGB
// 129, 157, 186; line black; rulers RGB 237, 228, 203 and 168, 137, 57.
void Set_Profile_Draw_Colours(int fill_colour, int line_colour, int ruler_switch, int ruler_colour_1,
                              int ruler_colour_2);
// Print style: fill colour (default 79, 133, 162), line colour (0, 0, 0), pen (2) and fill
// pattern (0).
void Set_Profile_Plot_Style(int fill_r, int fill_g, int fill_b, int line_r, int line_g, int line_b, int pen,
                            int fill_pattern);

// The rolled profile of that name (database), drawn through its wall model, a round bar as a
// solid; unknown names draw nothing.
void Draw_Rolled_Profile(const char* name, int x0, int y0, int x1, int y1);
// The model's walls (its outlines are computed and stay in the model).
void Draw_Wall_Model(PROFILE_WALL_MODEL* model, int x0, int y0, int x1, int y1);
void Draw_Wall_Model_If_Any(PROFILE_WALL_MODEL* model, int x0, int y0, int x1, int y1);
// Flat bars (family 'F') and round bars ('O') as solids; other families draw nothing.
void Draw_Solid_Rolled_Profile(const ROLLED_PROFILE* profile, int x0, int y0, int x1, int y1);

// The same into the print-list file oli (nothing for a null file).
void Plot_Rolled_Profile(FILE* oli, const char* name, double x0, double y0, double x1, double y1);
// Leaves the caller's model in place, with its outlines filled.
void Plot_Wall_Model(FILE* oli, PROFILE_WALL_MODEL* model, double x0, double y0, double x1, double y1);
void Plot_Solid_Rolled_Profile(FILE* oli, const ROLLED_PROFILE* profile, double x0, double y0, double x1, double y1);

// The ruler transform of the last screen drawing (screen origin, y_max, z_min, scale).
struct PROFILE_RULER_TRANSFORM {
    int x0, y0;
    float y_max, z_min, s;
};
PROFILE_RULER_TRANSFORM Get_Profile_Ruler_Transform();
