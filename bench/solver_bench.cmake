# Profile solver of fenetz on structured strip meshes of about 5 000, 50 000 and 500 000
# triangles: profiles, operation count, times, flop rate, memory, out-of-core identity.
# Included from bench/CMakeLists.txt (built only with -DKB_BUILD_BENCH=ON).
add_executable(bench_fenetz_solver ${CMAKE_CURRENT_LIST_DIR}/solver_bench.cpp)
target_include_directories(bench_fenetz_solver PRIVATE ${KB_SOURCE_ROOT})
target_link_libraries(bench_fenetz_solver PRIVATE kb_fenetz)

# The CHOLMOD anchor only where Debian's libsuitesparse-dev is installed.
find_path(KB_CHOLMOD_INCLUDE cholmod.h PATH_SUFFIXES suitesparse)
find_library(KB_CHOLMOD_LIBRARY cholmod)
if(KB_CHOLMOD_INCLUDE AND KB_CHOLMOD_LIBRARY)
  target_compile_definitions(bench_fenetz_solver PRIVATE KB_WITH_CHOLMOD=1)
  target_include_directories(bench_fenetz_solver PRIVATE ${KB_CHOLMOD_INCLUDE})
  target_link_libraries(bench_fenetz_solver PRIVATE ${KB_CHOLMOD_LIBRARY})
endif()

# METIS's nested-dissection order beside ours only where Debian's libmetis-dev is installed.
find_path(KB_METIS_INCLUDE metis.h)
find_library(KB_METIS_LIBRARY metis)
if(KB_METIS_INCLUDE AND KB_METIS_LIBRARY)
  target_compile_definitions(bench_fenetz_solver PRIVATE KB_WITH_METIS=1)
  target_include_directories(bench_fenetz_solver PRIVATE ${KB_METIS_INCLUDE})
  target_link_libraries(bench_fenetz_solver PRIVATE ${KB_METIS_LIBRARY})
endif()
