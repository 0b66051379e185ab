// The planted twin of the symbol-check test: declared once, defined in two libraries.
#pragma once

int Planted_Twin_Function();
int Twin_A_Only();
int Twin_B_Only();
// Out of line in each object that uses it (weak): many homes are allowed.
[[gnu::noinline]] inline int Shared_Inline_Value() {
    static int value = 40;
    return value;
}
