// The user comment: a sheet with a multi-line text editor for a free comment to the print list,
// and its output into the print list as a paragraph wrapped to a pixel width (measured in the
// print-list font, printlist/oliwrap.h). Texts are code-page bytes with newlines, allocated with
// malloc and owned by the caller. Main thread only.
#pragma once

#include <cstdio>

// Edits the comment (null: none). Returns a new copy of the edited text when the user confirms
// ("bestätigen"; the old text is freed), else the text given, unchanged.
char* Edit_User_Comment(char* text, const char* title);
// The comment as a paragraph 675 px wide; nothing for none, "", " " or "\n".
void Print_User_Comment(FILE* oli, const char* text);
// The same 600 px wide beside the picture "UserCommentLogo.ocm".
void Print_User_Comment_with_Logo(FILE* oli, const char* text);
// One text element per wrapped line at (x, *y), *y moving down by line_step per line; wrapped as
// the print list wraps (Wrap_Text_Lines), measured in the screen font `font`.
void Add_Wrapped_Text_to_SVA(int area, int x, int width, int* y, const char* text, int font, int colour, int line_step);
