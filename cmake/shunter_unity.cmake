# Batched compiles (CMAKE_UNITY_BUILD, which scripts/test.sh turns on): each
# target's sources are compiled a few to a translation unit, so a test
# program's headers (GoogleTest, the engine, the game) are parsed once a batch
# instead of once a file. A file that keeps a file-local name another file of
# its target also uses cannot share a batch with it: such files, or their
# whole target when most of its files do, compile alone here. A new clash
# shows as a "redefinition" or "ambiguous" error in a build configured with
# -DCMAKE_UNITY_BUILD=ON; list the later file of the two below.
if(NOT CMAKE_UNITY_BUILD)
  return()
endif()

# shunter_unity_alone(<target> <file>...): the files, paths from the top of the
# tree, compile one to a translation unit.
function(shunter_unity_alone target)
  if(TARGET ${target})
    list(TRANSFORM ARGN PREPEND ${PROJECT_SOURCE_DIR}/)
    set_source_files_properties(${ARGN} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
endfunction()

# Most scenes keep their layout constants under the same short names.
if(TARGET shunter_scenes)
  set_target_properties(shunter_scenes PROPERTIES UNITY_BUILD OFF)
endif()
shunter_unity_alone(shunter_fx_components src/fx/components/one_click_effect.cpp)
shunter_unity_alone(shunter_connectivity_check_test tests/adverts/hostile_server_test.cpp)
shunter_unity_alone(shunter_play_test tests/play/play_counters_test.cpp)
shunter_unity_alone(shunter_ui_test tests/ui/three_button_screen_test.cpp)
