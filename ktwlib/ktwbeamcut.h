// Internal forces at member cuts, read from the answer of the force-selection tool.
//
// The answer ("Quandor.res") holds one exchange object per member cut (ktwlib/ktwexport.h) and
// result sets of six values per cut (three forces, then three moments, in the member's axes).
// The import keeps one answer at a time in module state (single-threaded): the accessors answer
// only while the last read was complete, and everything is given back by Free_BeamCut_Results.
// Forces are in the tool's units (kN, kNm).
#pragma once

#include <cstdio>
#include <string>
#include <vector>

struct KTW_EXPORT_OBJECT;

// Largest number of member cuts of one answer.
inline constexpr int BEAMCUT_MAX_CUTS = 10;
// Largest number of result sets of one answer.
inline constexpr int BEAMCUT_MAX_SETS = 100000;

// Reads the multi-cut answer for a request of n cuts from file (steps behind the tool's run):
// "MULTICUT", the cut count (must be n), n member-cut objects, "RESULTS", n set counts, then the
// sets. Number of sets (> 0) when the whole answer was read; 0 otherwise, with the reason in
// Get_BeamCut_Import_Error. Earlier result records are given back first; earlier member cuts too.
int Read_BeamCut_Multi_Answer(std::FILE* file, int n);

// Largest number of values of one set of the single-set answer.
inline constexpr int BEAMCUT_MAX_VALUES_PER_SET = 10000;

// Reads the single-set answer (result sets of one cut, no member objects): "V:<version>", the
// number of sets and of values per set (both positive), the sets (values, number and value, two
// «texts»), then "<n> Info" and five «texts» per set. Number of sets when all sets were read
// (the information texts may be missing), else 0 with the reason.
int Read_BeamCut_Single_Answer(std::FILE* file);
// Information text 1..5 of a set of the single-set answer; null when empty or outside.
const char* Get_BeamCut_Result_Info(int set, int which);
const char* Get_BeamCut_Result_Info_1(int set);
const char* Get_BeamCut_Result_Info_2(int set);
const char* Get_BeamCut_Result_Info_5(int set);

// Reason of the last failed read ("" after a complete one).
const char* Get_BeamCut_Import_Error();

int Get_BeamCut_Result_Count();
int Get_BeamCut_Result_Forces(int set, float* forces);
int Get_BeamCut_Result_Number(int set);
float Get_BeamCut_Result_Value(int set);
const char* Get_BeamCut_Result_First_Text(int set);
const char* Get_BeamCut_Result_Second_Text(int set);
KTW_EXPORT_OBJECT* Get_BeamCut_Member_Object(int cut);
int Get_BeamCut_Member_Result_Count(int cut);
void Free_BeamCut_Result_Records();
void Free_BeamCut_Results();

// The request to the force-selection tool after the program path: {exchange file, p1, p2, p3,
// p4, n, name 1 .. name n}; with n = 0 it ends after p4. A missing name is an empty argument.
std::vector<std::string> Make_Quandor_Request(const char* exchange_file, int p1, int p2, int p3, int p4, int n,
                                              const char* const* names);

// Starts the force-selection tool "<EXEC>\Quandor.exe" on exchange_file with the request
// {program, exchange file, p1, p2, p3, p4, n, name 1 .. name n} as an argument vector (no shell),
// waits for its end and reads its answer "<TEMP>\Quandor.res" with Read_BeamCut_Multi_Answer.
// An answer left by an earlier run is removed first, so that a tool that fails never hands in
// stale forces. Number of sets, or 0 with the reason in Get_BeamCut_Import_Error (TEMP or EXEC
// not set, the tool missing, not started or ended with an error, a bad answer).
int Run_Quandor_Multi_Request(const char* exchange_file, int p1, int p2, int p3, int p4, int n,
                              const char* const* names);
