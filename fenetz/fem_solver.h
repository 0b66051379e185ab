// The solution half of fenetz: reads <base>.net and the analysis part of <base>.inp, solves
// every load case and writes <base>.fem.
#pragma once

// Returns 1 when the run succeeded, 0 on failure. Deletes an old <base>.fem first.
int Make_FEM();
