// Steps of the calculation whose own modules are not part of this build yet: the
// connection-profile checks. Each
// stand-in does what can honestly be done without its module and otherwise says in the report
// that the check was not carried out ("Berechnung nicht durchgeführt") and reports a failure,
// so that no verdict is ever given for a check that did not run.
#pragma once

#include <cstdio>

struct KNOTENBLECH_MODEL;

// Connection-profile checks of a bolt group (has_profile) or a weld group (weld_kind 2) with
// profile_check set: not available here; with a file the report says so. The group's profile
// values are set to -1 and the result is 1 (the combination's error mark).
int Calc_Step_Bolt_Profile(KNOTENBLECH_MODEL* model, int group, int lk, FILE* oli, int level);
int Calc_Step_Weld_Profile(KNOTENBLECH_MODEL* model, int group, int lk, FILE* oli, int level);
