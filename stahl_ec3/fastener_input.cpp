// Conversions of the fastener and weld records around their input pages; see fastener_input.h.
#include "stahl_ec3/fastener_input.h"

namespace {

bool Slotted(const FASTENER_RECORD* f) { return f->hole > HOLE_OVERSIZED; }

}  // namespace

void Convert_Fastener_for_Edit(FASTENER_RECORD* f) {
    if (!f) return;
    if (f->nonstandard_size && f->nearest_size >= 0) f->size = f->nearest_size;
    if (f->user_strengths && f->nearest_class >= 0) f->bolt_class = f->nearest_class;
    f->A *= 0.01;
    f->As *= 0.01;
    f->Fp_C *= 0.001;
    if (Slotted(f)) f->oversize_or_slot += f->d + f->clearance;
}

void Convert_Fastener_after_Edit(FASTENER_RECORD* f) {
    if (!f) return;
    f->A *= 100.0;
    f->As *= 100.0;
    f->Fp_C *= 1000.0;
    if (Slotted(f)) f->oversize_or_slot -= f->d + f->clearance;
    Check_Fastener_Data(f, nullptr, 0);
}

void Convert_Weld_for_Edit(WELD_RECORD*) {}

void Convert_Weld_after_Edit(WELD_RECORD* w) {
    if (!w) return;
    Check_Weld_Data(w, 0.0, 0.0, 0, 0, nullptr, 0, "", 0);
}
