// The solution half of fenetz: reads <base>.net and the analysis part of <base>.inp, solves
// every load case and writes <base>.fem.
#pragma once

// Returns 1 when the run succeeded, 0 on failure. Deletes an old <base>.fem first.
int Make_FEM();

// Frees every record and row of the model and clears the counter, the input blocks, the model
// type and the generated line elements (a fresh start for a test or a second run).
void Reset_FEM_Model();
