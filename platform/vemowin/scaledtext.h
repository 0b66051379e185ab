// Scaled text and contour fills on the screen.
//
// Scaled ("graphic") text: a text drawn at a reference point with a character height in pixels
// (pxChH), a width factor (pxExpF: 1 normal width, 0.7 narrower), an extra spacing between the
// characters as a fraction of the height (pxSpac) and a direction (pxOrnt: angle in radians,
// counter-clockwise as seen on the screen; the second value, a slant, is kept). The settings
// stay until changed (start: height 12, factor 1, spacing 0, angle 0). Texts are code-page bytes;
// length < 0 up to the terminating zero. Drawn in the current colour, clipped to the viewport.
//
// Contour fill: pxSCnt4 sets the bands (n levels ascending and n + 1 colour indices: colour 0
// below level 0, colour k from level k-1 up to below level k, colour n from level n-1 up);
// pxCnt3 fills a triangle whose values at the corners vary linearly, each part in its band's
// colour. A value exactly on a level belongs to the band above it.
#pragma once

void pxChH(double height);
void pxExpF(double factor);
void pxSpac(double spacing);
void pxOrnt(double angle, double slant);
// The extent of the text in the current settings relative to its reference point (the left end
// of the baseline), along its direction: left and right along, bottom and top across (top
// positive). Any pointer may be null.
void pxQGTX(const char* text, int length, double* left, double* bottom, double* right, double* top);
// The text placed at (x, y) by code as pxBTxt places it in a box of no extent (code & 7: 1 the
// reference point at the text's left end, 4 at its right end, else its middle; (code >> 3) & 7:
// 1 at the top, 4 at the bottom, else the middle; 210 centred both ways), turned by the angle.
void pxGBTt(int x, int y, const char* text, int length, int code);

// mode and flag are kept. levels: n values; colours: n + 1 colour indices (read during the call).
void pxSCnt4(int mode, int n, const float levels[], int n_colours, const int colours[], int flag);
void pxCnt3(int x1, int y1, float z1, int x2, int y2, float z2, int x3, int y3, float z3, int flag);
