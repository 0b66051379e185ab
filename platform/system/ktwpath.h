// The one path helper of the system: maps the Windows paths the system builds to the Linux
// installation, and looks file names up case-insensitively.
//
// KTW_Map_Path (pure text, no file-system access beyond reading environment words):
//   1. %WORD% is replaced by the environment word WORD (KTWGetEnv); an unset word stays as it is.
//   2. Backslashes become '/'; runs of '/' collapse into one (a trailing '/' is kept).
//   3. A drive prefix "C:" is dropped ("C:\" becomes "/").
//   4. A relative path whose first component is an installation word EXEC, DATA, DRAM or TEMP
//      (case-insensitive) and whose word is set starts from that folder instead:
//      EXEC\7K-KBX42\FEM\fenetz.exe -> $EXEC/7K-KBX42/FEM/fenetz.
//   5. A suffix ".exe" (any case) of the last component is dropped: the programs of the
//      installation have none.
//   An empty input gives "".
//
// KTW_Resolve_Path = KTW_Map_Path, then each component is looked up: a component that does not
// exist as written is replaced by the one entry of its folder that equals it case-insensitively
// (the lowest in byte order when several do). Components that exist nowhere are kept as written,
// so the result also serves to create a new file. Use it for every file the system opens by a
// name it built itself.
#pragma once

#include <string>
#include <string_view>

// Maps a Windows-form path to the Linux form (rules 1-5 above).
std::string KTW_Map_Path(std::string_view path);

// KTW_Map_Path plus case-insensitive look-up of every existing component.
std::string KTW_Resolve_Path(std::string_view path);

// True when the (mapped) path names an existing file or folder, compared case-insensitively;
// found, when not null, receives its real Linux path.
bool KTW_Find_File_Nocase(std::string_view path, std::string* found);

// Case-insensitive comparison of two names as Windows compares file names (ASCII letters and
// the letters of the system's code page fold; other bytes compare as they are).
bool KTW_Names_Equal_Nocase(std::string_view a, std::string_view b);

// Wildcard match of a file name: '*' any run, '?' one character, case-insensitive; a pattern
// "*.*" matches every name; a pattern ending in ".*" also matches the name without a dot.
bool KTW_Wildcard_Match(std::string_view pattern, std::string_view name);
