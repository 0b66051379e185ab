# kb_library(NAME SOURCES a.cpp ... DEPS lib ...)
# A static library of one folder; include paths start at the source root.
function(kb_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${KB_SOURCE_ROOT})
  if(A_DEPS)
    target_link_libraries(${name} PUBLIC ${A_DEPS})
  endif()
endfunction()

# kb_test(NAME SOURCES a_test.cpp ... DEPS lib ...)
# One GoogleTest executable, run by CTest from its own source folder's data.
function(kb_test name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${KB_SOURCE_ROOT})
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    KB_TEST_DATA_DIR="${KB_SOURCE_ROOT}/tests/data"
    KB_BINARY_DIR="${CMAKE_BINARY_DIR}")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT 600
    ENVIRONMENT "KB_TEST_TMP=${CMAKE_BINARY_DIR}/test-tmp")
endfunction()

# kb_stage_program(TARGET SUBDIR): copies the program into the staged installation.
function(kb_stage_program tgt sub)
  set_property(GLOBAL APPEND PROPERTY KB_STAGED_PROGRAMS "${tgt}|${sub}")
endfunction()
