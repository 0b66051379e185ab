// The multi-line text editor element of the view areas (see sva.h, sva_look.h).
#include "sheetkit/sva_look.h"

#include "platform/vemowin/graphics.h"

void Draw_SVA_Text_Editor(const SVA_ELEMENT& e, int X, int Y, int X1, int Y1) {
  (void)e; (void)X; (void)Y; (void)X1; (void)Y1;
}

void SVA_Run_Text_Editor(SCROLLABLE_VIEW_AREA& area, SVA_ELEMENT& e, int X, int Y, int X1, int Y1) {
  (void)area; (void)e; (void)X; (void)Y; (void)X1; (void)Y1;
}
