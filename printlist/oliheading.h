// Numbered headings, bookmarks, margins and stored vertical positions of the print list.
//
// Headings are numbered 1., 1.1., 1.1.1. ... down to six levels; up to bookmark_max_level a
// heading becomes a bookmark of the viewer, up to folder_level it opens a bookmark folder.
// Distances in cm. The state is one static instance shared by every print list (one at a
// time). All operations with a file argument write nothing for a null file.
#pragma once

#include <cstdio>

#include "platform/printfargs.h"

inline constexpr int OLI_HEADING_LEVELS = 6;
inline constexpr int OLI_Y_POSITION_SLOTS = 10;

// Bookmark kinds of OLI_setBookmark.
inline constexpr int OLI_BOOKMARK_PLAIN = 0;
inline constexpr int OLI_BOOKMARK_OPEN_FOLDER = 16;
inline constexpr int OLI_BOOKMARK_CLOSE_FOLDER = 17;
inline constexpr int OLI_BOOKMARK_OLD_FORM = 15;

struct OLI_WRITER_STATE {
    int level_counter[OLI_HEADING_LEVELS] = {};
    int deepest_level = 3;
    int level_style[OLI_HEADING_LEVELS] = {1, 1, 1, 1, 1, 1};
    double level_spacing[OLI_HEADING_LEVELS] = {};  // cm; 0.28 for style 1, else 0.48
    int numbers_without_hanging = 0;
    int no_numbers = 0;
    int open_folder_level = -1;
    int folder_level = 3;
    int bookmark_max_level = 2;
    int write_switch = 1;
    char last_number[64] = "???";
    double base_indent = 0.0;
    float left_margin = 0.0f;
    float right_margin = 0.0f;
    double text_width = 17.0;
    int chars_per_line[11] = {106, 106, 165, 125, 96, 73, 106, 106, 132, 132, 165};
    int position_slot_used[OLI_Y_POSITION_SLOTS] = {};
};

// flags bit 0: numbers followed by a blank (no hanging indent); bit 1: no numbers.
void Init_OLI_Heading_Numbering(int deepest_level, int level_style, unsigned flags);
void Set_OLI_Bookmark_Max_Level(int level);
void Set_OLI_Bookmark_Folder_Level(int level);
void Set_OLI_Heading_Level_Styles(const int styles[]);
void Switch_OLI_Heading_Numbers_Off();
void Switch_OLI_Heading_Numbers_On();
int Get_OLI_Heading_Counter(int level);
void Set_OLI_Heading_Counter(int level, int value);
void Increment_OLI_Heading_Counter(int level);
const char* Get_OLI_Last_Heading_Number();

// Level 0: emphasised line; levels 1..6 (deeper counts as 6): numbered heading with bookmark
// and folder handling. The text is cut to 254 characters.
void Write_OLI_Heading(FILE* oli, int level, const char* format, ...) __attribute__((format(printf, 3, 4)));
template <class... A>
requires printfargs::Has_Class_Argument<A...>
void Write_OLI_Heading(FILE* oli, int level, const char* format, A&&...) = delete;
void Write_OLI_Heading_Bookmark(FILE* oli, int level, int kind, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
template <class... A>
requires printfargs::Has_Class_Argument<A...>
void Write_OLI_Heading_Bookmark(FILE* oli, int level, int kind, const char* format, A&&...) = delete;
void Write_OLI_Heading_Plain(FILE* oli, int level, const char* format, ...) __attribute__((format(printf, 3, 4)));
template <class... A>
requires printfargs::Has_Class_Argument<A...>
void Write_OLI_Heading_Plain(FILE* oli, int level, const char* format, A&&...) = delete;
// Counts (and bookmarks) a heading without writing its text.
void Count_OLI_Heading(FILE* oli, int level, const char* format, ...) __attribute__((format(printf, 3, 4)));
template <class... A>
requires printfargs::Has_Class_Argument<A...>
void Count_OLI_Heading(FILE* oli, int level, const char* format, A&&...) = delete;
void Close_OLI_Bookmark_Folders(FILE* oli);

// Stored vertical positions: slot 0..9, or -1 when none is free (with a console message).
int Push_OLI_Y_Position(FILE* oli);
void Pop_OLI_Y_Position(FILE* oli, int slot);
void Restore_OLI_Y_Position(FILE* oli, int slot);
void Free_OLI_Y_Position_Slot(int slot);
void Clear_OLI_Y_Position_Slots();

void Set_OLI_Left_Margin(FILE* oli, double cm);
void Set_OLI_Right_Margin(FILE* oli, double cm);
double Get_OLI_Left_Margin();
double Get_OLI_Right_Margin();
double Get_OLI_Text_Width();
void Set_OLI_Text_Width(double cm);
int Get_OLI_Chars_Per_Line(unsigned font_index);
void Set_OLI_Y_Position(FILE* oli, double cm);
void Set_OLI_Y_Position_Lines(FILE* oli, double lines);       // 0.38 cm a line
void Reserve_OLI_Space_Lines(FILE* oli, double lines);        // 0.38 cm a line
void Reserve_OLI_Space_Small_Lines(FILE* oli, double lines);  // 0.286 cm a line
void Set_OLI_Y_Position_Mode4(FILE* oli);
