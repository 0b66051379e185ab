// BMP pictures on the screen raster: reading an uncompressed BMP file (1, 4, 8, 24 or 32 bits a
// pixel, bottom-up or top-down) and drawing it, or a part of it, with one transparent colour.
//
// Picture names are the system's own (Windows form allowed): they are resolved through the path
// helper (platform/vemowin/ktwpath.h). Pictures larger than 8192 x 8192 pixels, truncated files
// and compressed forms are refused. Drawing is clipped to the rectangle and to the viewport.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct KTW_PICTURE {
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;  // 0xRRGGBB, rows from the top
};

// Reads the BMP file. Returns 0, -1 when it cannot be read (message in *error when given).
int KTW_Load_BMP(const char* path, KTW_PICTURE* picture, std::string* error = nullptr);

// Draws the picture with its top left corner at (x0, y0), clipped to (x0, y0)-(x1, y1) (corners
// included); pixels of colour (r, g, b) are left out (a negative r: no transparent colour).
// mode and unused are the callers' (201 and -1) and do not change the drawing.
// Returns 0, -1 when the picture cannot be read or there is no screen.
int pxDrawTransparentDIB(const char* picture, int x0, int y0, int x1, int y1, int mode, int unused, int r,
                         int g, int b);
// As pxDrawTransparentDIB, the part of the picture that begins at (src_x, src_y): strips of
// button pictures side by side in one file.
int pxDrawPartialTransparentDIB(const char* picture, int x0, int y0, int x1, int y1, int src_x, int src_y,
                                int r, int g, int b);
