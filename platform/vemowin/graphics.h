// Screen, drawing, colours, fonts and input events of the window library.
//
// The screen is an in-memory raster: a cairo image surface of NPIXEL_X x NPIXEL_Y pixels
// (default 1280 x 1024), created by Init_Grafik_Mode. Screen coordinates are integer pixels,
// origin top left, y downwards. Every drawing call really draws into the raster; pxFlsh hands
// the drawing to a display when one is attached (headless: nothing to do). The raster can be
// saved as PNG at any time.
//
// Colours are indices 0..4095 of a palette (index -> RGB):
//   0..15    the standard colours (0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta,
//            6 brown, 7 light grey, 8 dark grey, 9..14 the light colours, 15 white)
//   16..231  a 6 x 6 x 6 colour cube, steps 0, 51, 102, 153, 204, 255: index 16 + 36r + 6g + b
//   232..4095 free: Nearest_RGB_Color puts a colour it does not find exactly there
// Negative colours are symbolic and are accepted by pxFgc: -1 is the background colour of
// the environment (GetKTWColor(-1)), every other negative value is black.
//
// Fonts: Pop_RFont(code) makes a font current (pushing the one before), Push_RFont() returns
// to the one before. Codes 0 and 0x1000 (normal, 13 px), 0x1001 (large, 16 px), 0x1002 (small,
// 11 px); the bit 0x10000 makes any of them bold; other codes use the normal font. Texts are code-page bytes and are
// drawn with DejaVu Sans.
//
// Events come from a queue (ktwevent.h). Drawing calls are meant for the program's main thread.
#pragma once

#include <cairo.h>

// ---- screen ----

extern int NPIXEL_X;      // screen width in pixels
extern int NPIXEL_Y;      // screen height in pixels
extern int RFONT_HEIGHT;  // line height of the current font in pixels
extern int BLACK_CI;      // palette index of black
extern int WHITE_CI;      // palette index of white
extern int BUTTON_CI;     // palette index of the button face (light grey)
extern int MENUE_CI;      // palette index of the background of whole-screen menus (light grey)

// Sets the screen size used by the next Init_Grafik_Mode (at least 16 x 16, at most
// 8192 x 8192; other values are clamped).
void KTW_Set_Screen_Size(int width, int height);

// Creates the raster (a fresh white screen) and resets colour, font and line state.
// Returns 0, -1 when the raster cannot be created. Calling it again starts a new screen.
int Init_Grafik_Mode();
void Exit_Grafik_Mode();  // frees the raster
int Init_RFont();         // loads the fonts; returns 0

// The raster (owned by the library; valid until Exit_Grafik_Mode or the next
// Init_Grafik_Mode); null before Init_Grafik_Mode.
cairo_surface_t* KTW_Screen_Surface();

// Saves the screen as PNG. Returns 0, -1 without a screen or when the file cannot be written.
int KTW_Save_Screen_PNG(const char* path);

// RGB of the pixel (x, y) of the screen as 0xRRGGBB, -1 outside or without a screen.
long KTW_Screen_Pixel(int x, int y);

// ---- drawing ----

void pxFgc(int colour);                                  // current drawing colour
void pxQFgc(int* colour);                                // reads it back
void pxBgc(int colour);                                  // background colour used by pxCls
void pxQBgc(int* colour);                                // the background colour pxCls uses
void pxCls();                                            // clears the screen to the background colour
void pxLine(int x0, int y0, int x1, int y1);             // thin line, both end points drawn
void pxTkLn(int x0, int y0, int x1, int y1, int width);  // line `width` pixels wide
void pxRect(int x0, int y0, int x1, int y1);             // filled rectangle, corners included
void pxFrame(int x0, int y0, int x1, int y1);            // rectangle outline, corners included
void pxFill(int n, const int x[], const int y[]);        // filled polygon of n corners
// Text at (x, y) = left end of the baseline, in the current font and colour. length < 0: up
// to the terminating zero; otherwise at most length bytes.
void pxText(int x, int y, const char* text, int length);
int pxQTxX(const char* text, int length);                    // width of the text in pixels in the current font
void pxFlsh();                                               // shows what was drawn
void pxDot(int x, int y);                                    // one pixel
void pxTri(int x0, int y0, int x1, int y1, int x2, int y2);  // filled triangle
void pxCrcl(int x, int y, int r);                            // circle outline, radius r
// Line style of pxLine, pxTkLn, pxFrame and pxCrcl: 0 solid, 1 dashed (4 on, 4 off),
// 2 dotted (1 on, 2 off), any other value dashed (6 on, 3 off).
void pxSLn(int style);
// Drawing operation: 3 exclusive-or (every pixel a line, rectangle, polygon, circle or dot
// covers is XOR-ed with the RGB of the drawing colour, so drawing the same shape twice restores
// the screen; texts and masks draw normally), any other value normal drawing.
void pxSBop(int mode);
// A one-bit mask over (x0, y0)-(x1, y1) (corners included): set bits are drawn in the current
// colour, clear bits leave the screen as it is. Rows run from the top; the most significant
// bit of a byte is the leftmost pixel.
//   mode 1: an 8 x 8 pattern, one byte a row, repeated over the rectangle;
//   other modes: a picture of the rectangle's size, (width + 7) / 8 bytes a row, the left
//   pixels in the first byte (a 16-pixel row is two bytes, left eight pixels first).
// bits: owned by the caller, read during the call only.
void pxMask(int x0, int y0, int x1, int y1, const void* bits, int mode);
// Buffering of the drawing: returns the mode before. pxBuff(-1) holds the drawing back until
// the mode is handed back (pxBuff(previous)); headless, drawing always lands at once.
int pxBuff(int mode);
// Viewport: drawing is clipped to (x0, y0)-(x1, y1), corners included; coordinates stay
// screen coordinates. pxQVwp reads it back (the whole screen after Init_Grafik_Mode).
void pxView(int x0, int y0, int x1, int y1);
void pxQVwp(int* x0, int* y0, int* x1, int* y1);
// Keeps a copy of the screen under (x0, y0)-(x1, y1) and returns its handle (> 0), 0 without a
// screen. Restore_Screen_Rectangle puts it back and frees it; handle 0 restores the copy kept
// last. Copies not restored are freed by Init_Grafik_Mode and Exit_Grafik_Mode.
int Save_Screen_Rectangle(int x0, int y0, int x1, int y1);
void Restore_Screen_Rectangle(int handle = 0);
// The same with a buffer of the caller: pxQSvR gives the bytes the rectangle (x0, y0)-(x1, y1)
// (corners included, clipped to the screen) needs, pxSvRc copies the screen into a buffer of at
// least that size, pxStRc puts such a copy back at the same rectangle. 0 bytes (nothing done)
// without a screen or for a rectangle wholly off the screen.
int pxQSvR(int x0, int y0, int x1, int y1);
void pxSvRc(int x0, int y0, int x1, int y1, void* buffer);
void pxStRc(int x0, int y0, int x1, int y1, const void* buffer);

// ---- fill patterns, boxed text, arcs ----

// Sets the font like Set_RFont (the font stack untouched).
void pxSFnt(int code);
// User fill pattern of the filled shapes (pxRect, pxFill, pxTri, pxDot): 16 rows of 16 bits,
// the most significant bit leftmost, repeated from the screen origin; set bits are drawn in the
// drawing colour, clear bits leave the screen. All bits set, or pxSFA(0), is the solid fill.
// Outlines, lines and texts are never patterned. rows: read during the call only.
void pxSUFA(const int rows[16]);
void pxSFA(int pattern);  // back to the solid fill (every value)
// User line style: the 32 bits of the pattern, most significant first, repeated along the line
// (set: drawn). pxSLn(0) returns to solid lines.
void pxSULn(unsigned pattern);
int pxQFA();  // 1 while a user fill pattern is in force
// Text in the box (x0, y0)-(x1, y1) (corners included), placed by the bits of code:
//   code & 7         horizontal: 1 at the left edge, 4 at the right edge, other values centred;
//   (code >> 3) & 7  vertical: 1 hanging from the top edge, 4 standing on the bottom edge, other
//                    values centred (17 = left and centred, 210 = centred both ways);
//   code & 0xC0      clipped to the box (when the box has extent);
//   code & 0x700     turned: 0x100 90 degrees (reading upwards), 0x200 180, 0x400 270.
// length as for pxText.
void pxBTxt(int x0, int y0, int x1, int y1, const char* text, int length, int code);
// Elliptic arc about (xc, yc) with radii rx, ry from the direction of the start point to the
// direction of the end point, counter-clockwise on the screen (clockwise != 0: clockwise), in the
// line style; nothing for a radius below 1. Equal directions give the full ellipse.
void pxArc(int xc, int yc, int rx, int ry, int x_start, int y_start, int x_end, int y_end, int clockwise);

// ---- colours ----

// Palette index nearest to (r, g, b) (components 0..255; Euclidean distance in RGB).
int Nearest_Color_Index(int r, int g, int b);
// As Nearest_Color_Index, but a colour not in the palette takes a free entry (232..4095) while
// one is left, so that it is drawn exactly.
int Nearest_RGB_Color(int r, int g, int b);
// RGB of a palette index (symbolic colours resolved). Returns 0, -1 for a bad index.
int pxQCR(int colour, int* r, int* g, int* b);
// Symbolic colours of the environment: -1 the background, -21 the face colour of its windows
// (BUTTON_CI); other values black.
int GetKTWColor(int which);

// ---- fonts ----

void Pop_RFont(int code);  // makes font `code` current
void Push_RFont();         // returns to the font before
void Set_RFont(int code);  // makes font `code` current, stack untouched

// ---- events: ktwevent.h ----
#include "platform/vemowin/ktwevent.h"
