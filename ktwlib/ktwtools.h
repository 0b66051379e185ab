// The environment's tools: the presence test of the force-selection tool and the answer of the
// component-selection tool.
//
// The tools live in the installation folder named by the environment word EXEC; their answers
// are written into the folder of TEMP. Program paths are built in the system's Windows form
// ("<EXEC>\Quandor.exe") and mapped to this machine by the path helper (platform/system/ktwpath.h).
// The selection record is module state (single-threaded), overwritten by each selection.
#pragma once

#include <cstdio>
#include <string>

struct KTW_COMPONENT_SELECTION {
    int first_value;
    int second_value;
    int archived;  // non-zero: the component lies in an archive
    char component_name[40];
    char second_text[40];
    char last_action[40];
    char base_path[260];  // the component's files without extension
    char fifth_text[40];
    char sixth_text[40];
    char archive_path[260];
};

// The program path "<EXEC>\<program>" mapped to this machine; "" when EXEC is not set.
std::string Get_KTW_Tool_Path(const char* program);
// 1 when EXEC is set and "<EXEC>\Quandor.exe" may be executed, else 0.
int Check_Quandor_Installed();
// Reads the component-selection answer into selection: two ints, six «texts» (a field whose
// text does not begin with 0xAE keeps its contents; texts are cut to their fields), the archive
// flag and, when set, the archive path. 1 when the two ints were read, else 0 (selection then
// has archived 0 and an empty archive path, nothing else touched).
int Read_Belmira_Answer(std::FILE* file, KTW_COMPONENT_SELECTION* selection);
