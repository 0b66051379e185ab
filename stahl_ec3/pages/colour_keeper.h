// The drawing colour of the window library kept over a drawing step: the screen primitives and
// the glyphs of the input-page sketches put back the colour they found.
#pragma once

#include "platform/vemowin/graphics.h"

// Keeps the drawing colour found at its construction and puts it back at its end.
class ColourKeeper {
public:
    ColourKeeper() { pxQFgc(&colour_); }
    ~ColourKeeper() { pxFgc(colour_); }
    ColourKeeper(const ColourKeeper&) = delete;
    ColourKeeper& operator=(const ColourKeeper&) = delete;

private:
    int colour_ = 0;
};
