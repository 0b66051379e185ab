// The internal-force import through the force-selection tool: the component is chosen (or the
// last one offered again), its exchange file handed to "<EXEC>\Quandor.exe" (unpacked from its
// archive first when it lies in one), the tool waited for with the wait box, and its answer
// "<TEMP>\Quandor.res" read into the member cuts and result sets of ktwlib/ktwbeamcut.h, whose
// accessors (Get_BeamCut_Result_Forces, Get_BeamCut_Member_Object, ...) and Free_BeamCut_Results
// serve the caller afterwards. Forces in the tool's units (kN, kNm). Module state: the last
// component (a copy); main thread only.
#pragma once

#include "ktwlib/ktwtools.h"

// Number of result sets (> 0) when the whole answer was read, else 0. component: the chosen
// component, or null to offer the last one again ("Gleiches Bauteil ... wie zuvor?") or choose
// with Belmira. p1..p4 are handed to the tool unchanged; n cut names (at most 10). A tool that
// is missing or fails gives its message; a cancelled choice gives 0 silently.
int Import_BeamCutMultiResults0(const KTW_COMPONENT_SELECTION* component, int p1, int p2, int p3, int p4, int n,
                                const char* const* names);
// The same with the last component offered again.
int Reimport_BeamCutMultiResults(int p1, int p2, int p3, int p4, int n, const char* const* names);
// The single-set import (result sets of one cut, read with Read_BeamCut_Single_Answer) with the
// request {program, exchange file, p1, p2, p3, p4}. Number of sets, else 0.
int Import_BeamCut_Results(const KTW_COMPONENT_SELECTION* component, int p1, int p2, int p3, int p4);
int Reimport_BeamCut_Results(int p1, int p2, int p3, int p4);
// base_path of the last component, or null before the first import.
const char* Get_Last_Component_Base_Path();
// The last component, or null before the first import.
const KTW_COMPONENT_SELECTION* Get_Last_Component();
// Why the last import read nothing although the tool answered ("" when it was complete, cancelled
// or the tool failed with its own message).
const char* Get_BeamCut_Answer_Error();
