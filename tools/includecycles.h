// The module-cycle check of a source folder: no chain of includes between its files leads from
// one module back into itself through another.
//
// A module is a header and its source file ("fenetz/mesh_front.h" with "fenetz/mesh_front.cpp");
// a source file whose first quoted include names a header without a source of its own name
// implements that header and belongs to its module ("fenetz/fem_driver.cpp" with
// "fenetz/fem_solver.h"). A file depends on every header it includes (paths from the source root, or a
// name beside the including file), and a header on the source files that implement it, because
// calling what a header declares uses what its source defines. A cycle of these dependencies
// through two modules is a fault: neither module can be understood, tested or moved without the
// other.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// One message per cycle, "cycle between modules: a, b, c (files: ...)" with paths relative to
// the root, sorted; empty when no include cycle of the files below folder (recursively, .h and
// .cpp) crosses a module boundary. Includes of files outside folder are not followed.
std::vector<std::string> Find_Module_Cycles(const std::filesystem::path& root, const std::string& folder);
