#include "stahl_ec3/knotenblech/knotenblech_calc_steps.h"

#include <algorithm>
#include <initializer_list>

#include "base/textbytes.h"
#include "printlist/olitexts.h"
#include "printlist/oliverdict.h"
#include "printlist/oliwriter.h"
#include "stahl_ec3/knotenblech/knotenblech.h"

namespace {

int Profile_Not_Available(FILE* oli, double* values, std::initializer_list<int> slots) {
    for (int i : slots) values[i] = -1.0;
    Write_OLI_Not_Calculated_Line(oli, "Nachweis des Anschlussprofils");
    return 1;
}

}  // namespace

int Calc_Step_Bolt_Profile(KNOTENBLECH_MODEL* model, int group, int lk, FILE* oli, int /*level*/) {
    if (!model || !model->lk_results || lk < 1 || lk > model->lk_count || group < 0 || group >= GROUP_SLOT_COUNT)
        return 1;
    return Profile_Not_Available(oli, model->lk_results[lk - 1].bolt_groups[group].group_values, {3, 4, 5, 6});
}

int Calc_Step_Weld_Profile(KNOTENBLECH_MODEL* model, int group, int lk, FILE* oli, int /*level*/) {
    if (!model || !model->lk_results || lk < 1 || lk > model->lk_count || group < 0 || group >= GROUP_SLOT_COUNT)
        return 1;
    return Profile_Not_Available(oli, model->lk_results[lk - 1].weld_groups[group].group_values, {1, 2, 3});
}
