// The reader of the analysis part of the finite-element input file <base>.inp into its blocks
// (fenetz/analysis_input.h): it sets the model type and its element library up and generates the
// line elements from the blocks it read.
#pragma once

// Reads the analysis keywords of the input path of the model (Set_FEM_Paths) and generates the
// line elements. 1 when read completely, 0 at the first failure (file, no load case, LINES or
// MATERIAL missing or empty, a short row). The mesh must have been read before.
int Read_FEM_Input();
