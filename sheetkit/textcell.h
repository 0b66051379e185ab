// Text cells on the screen: a row of characters that is cleared and written again in place,
// in the environment's state colours. Pixel coordinates, (x, y) the left end of the base line;
// a cell spans x - 1 .. x + 8 × characters and y - 10 .. y + 3. The drawing colour is kept.
#pragma once

// Fills the cell with the environment's background colour (GetKTWColor(-1)).
void Clear_Text_Cell(int x, int y, double characters);
// The same rectangle in colour, which stays the drawing colour.
void Clear_Text_Cell_in_Colour(int x, int y, double characters, int colour);
// Draws text (code-page bytes) in the font code (0: the normal font) in the symbolic colour of
// state: -6 for -1, -1 for 0, -9 for any other state.
void Draw_Text_Cell(int x, int y, const char* text, int font, int state);
