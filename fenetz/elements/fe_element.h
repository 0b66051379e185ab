// Element instances of the element library: a geometric frame followed by the
// element data that ties the instance to its descriptor. Instances are plain values
// that the caller owns (the finite-element handlers keep them on the stack for one call).
#pragma once

#include "fenetz/elements/fe_desc.h"
#include "fenetz/elements/fe_frames.h"

struct TRI3_ELEMENT {
    TRI3_FRAME frame;
    FE_ELEMENT_DATA data;
};

struct LINE_ELEMENT {
    LINE_FRAME frame;
    FE_ELEMENT_DATA data;
};

struct QUAD4_ELEMENT {
    QUAD4_FRAME frame;
    FE_ELEMENT_DATA data;
};
