// The other library of the planted twin (see twin_a.cpp).
#include "tests/tools/twins/twins.h"

int Planted_Twin_Function() { return 2; }
int Twin_B_Only() { return Shared_Inline_Value() + 2; }
