// BMP pictures on the screen raster: reading an uncompressed BMP file (1, 4, 8, 24 or 32 bits a
// pixel, bottom-up or top-down) and drawing it, or a part of it, with one transparent colour.
//
// Picture names are the system's own (Windows form allowed): they are resolved through the path
// helper (platform/system/ktwpath.h). Pictures larger than 8192 x 8192 pixels, truncated files
// and compressed forms are refused. Drawing is clipped to the rectangle and to the viewport.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct KTW_PICTURE {
    int width = 0, height = 0;
    std::vector<uint32_t> rgb;  // 0xRRGGBB, rows from the top
};

// The path of a shipped picture: a bare name lies in the bitmaps folder of the installation
// (DATA/bitmaps); a name with a folder stays as it is, and so does any name without DATA.
std::string KTW_Picture_Path(const char* name);

// Reads the BMP file. Returns 0, -1 when it cannot be read (message in *error when given).
int KTW_Load_BMP(const char* path, KTW_PICTURE* picture, std::string* error = nullptr);

// Draws the picture with its top left corner at (x0, y0), clipped to (x0, y0)-(x1, y1) (corners
// included); pixels of colour (r, g, b) are left out (a negative r: no transparent colour).
// mode and unused are the callers' (201 and -1, 210 for a background) and do not change the
// drawing. Returns 0, -1 when the picture cannot be read or there is no screen.
int pxDrawTransparentDIB(const char* picture, int x0, int y0, int x1, int y1, int mode, int unused, int r, int g,
                         int b);
// The part (sx0, sy0)-(sx1, sy1) of the picture (sx0 < 0: the whole picture) into the target
// rectangle (dx0, dy0)-(dx1, dy1), from its top left corner, clipped to both rectangles:
// strips of button pictures side by side in one file.
int pxDrawPartialTransparentDIB(const char* picture, int sx0, int sy0, int sx1, int sy1, int dx0, int dy0, int dx1,
                                int dy1, int mode, int unused, int r, int g, int b);
// The picture without a transparent colour.
int pxDrawDIB(const char* picture, int x0, int y0, int x1, int y1);
