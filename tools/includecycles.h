// The include-cycle check of one folder tree: no two modules of it include each other, directly
// or through others.
//
// A module is a header and the source files of the same name beside it (a.h, a.cpp), so that a
// source file including b.h while b.cpp includes a.h is a cycle, as the calls it stands for go
// both ways. Where a record and the functions on it are kept under two names, the module table
// (docs/modules.txt) joins their files into one module: a line names the files of one module by
// their paths relative to the root without extension; '#' starts a comment. The table is also
// where a deliberate cycle is written down: two files that are one module split for size.
//
// Quoted includes are read as the layer check reads them (paths from the root, or a name beside
// the including file); includes of files outside the folder are not followed. Hidden folders and
// build trees (a folder holding CMakeCache.txt) are not read.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// One message per group of modules that reach each other, with paths relative to the root:
// "include cycle: a -> b -> a (a.cpp:3 includes b.h; b.cpp:7 includes a.h)", the shortest cycle
// through the group's first module, and ", one of n modules that reach each other" when the
// group is larger; one per table entry inside the folder that names no file there or a file
// already in a module; one per table line whose files no longer include each other (an accepted
// cycle that is gone), unless the line names a header and the sources that define it under other
// names. Empty when the folder has no cycle. `modules` may be empty (no table).
std::vector<std::string> Find_Include_Cycles(const std::filesystem::path& root, const std::string& folder,
                                             const std::filesystem::path& modules);
