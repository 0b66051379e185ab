# Stages the installation under build/stage/ (exec/, data/, dram/, temp/).
# Programs add themselves with kb_stage_program(); data folders are copied.
set(KB_STAGE_DIRS exec exec/7K-KBX42/FEM data dram temp)
add_custom_target(stage ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KB_STAGE_DIR}/exec/7K-KBX42/FEM
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KB_STAGE_DIR}/data
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KB_STAGE_DIR}/dram
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KB_STAGE_DIR}/temp
  COMMENT "Staging the installation in ${KB_STAGE_DIR}")
if(EXISTS ${KB_SOURCE_ROOT}/data)
  add_custom_command(TARGET stage POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${KB_SOURCE_ROOT}/data ${KB_STAGE_DIR}/data)
endif()
get_property(kb_staged GLOBAL PROPERTY KB_STAGED_PROGRAMS)
foreach(entry IN LISTS kb_staged)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 tgt)
  list(GET parts 1 sub)
  add_dependencies(stage ${tgt})
  add_custom_command(TARGET stage POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${tgt}> ${KB_STAGE_DIR}/${sub}/)
endforeach()
# Generators write data into the stage after the shipped files are copied.
get_property(kb_generators GLOBAL PROPERTY KB_STAGE_GENERATORS)
foreach(entry IN LISTS kb_generators)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 tgt)
  list(REMOVE_AT parts 0)
  add_dependencies(stage ${tgt})
  add_custom_command(TARGET stage POST_BUILD COMMAND $<TARGET_FILE:${tgt}> ${parts})
endforeach()
install(DIRECTORY ${KB_STAGE_DIR}/ DESTINATION . USE_SOURCE_PERMISSIONS)
