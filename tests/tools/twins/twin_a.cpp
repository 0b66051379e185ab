// One of two libraries that the symbol-check test builds with a planted twin: a function that
// both define (a strong symbol with two homes) and an inline function both use (weak, allowed).
#include "tests/tools/twins/twins.h"

int Planted_Twin_Function() { return 1; }
int Twin_A_Only() { return Shared_Inline_Value() + 1; }
