// Print-list renderer, diagrams: a "#SHOWXYPLOT" block, values along the pieces of a line
// group drawn as curves in frames (one frame per curve with a range, the curves after it
// without one as its dashed reference lines), the curve captions to the right.
#pragma once

#include "platform/vemowin/olirender_page.h"
#include "platform/vemowin/olirender_records.h"

namespace olirender {

class TextFlow;
class GraficDrawer;

// The block whose command line l has been read; the records are read up to its end.
void XY_Block(const Line& l, RecordReader& records, PageBuilder& page, TextFlow& flow, GraficDrawer& drawer);

}  // namespace olirender
