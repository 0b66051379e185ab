// Plate-contour results (see knotenkontur.h).
#include "stahl_ec3/knotenblech/knotenkontur.h"

void Update_Contour_Extremes(const FE_CONTOUR_RECORD* values, FE_CONTOUR_RECORD* max, FE_CONTOUR_RECORD* min,
                             int kind) {
    if (kind == CONTOUR_RESET) {
        if (max) {
            for (double& v : max->values) v = -1e20;
            max->value = 0.0;
            max->lk = 0;
        }
        if (min) {
            for (double& v : min->values) v = 1e20;
            min->value = 0.0;
            min->lk = 0;
        }
        return;
    }
    if (!values || kind < 0 || kind > 8) return;
    if (max && values->values[kind] > max->values[kind]) *max = *values;
    if (min && values->values[kind] < min->values[kind]) *min = *values;
}
