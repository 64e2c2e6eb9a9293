# SPDX-License-Identifier: GPL-3.0-or-later
# The fuzz targets' seed corpora replayed as regression inputs: each target's entry
# function, built with the normal compiler and without libFuzzer, reads every seed.
# The replaying main is compiled once for all of them.
include("${PROJECT_SOURCE_DIR}/fuzz/targets.cmake")
add_library(comptelot_fuzz_replay OBJECT "${PROJECT_SOURCE_DIR}/fuzz/replay_main.cpp")
set_target_properties(comptelot_fuzz_replay PROPERTIES AUTOMOC OFF)
target_link_libraries(comptelot_fuzz_replay PRIVATE comptelot_core)
comptelot_precompile(comptelot_fuzz_replay REUSE_FROM comptelot_core)
foreach(name IN LISTS COMPTELOT_FUZZ_TARGETS)
  add_executable(fuzz_replay_${name} "${PROJECT_SOURCE_DIR}/fuzz/${name}_fuzz.cpp"
    $<TARGET_OBJECTS:comptelot_fuzz_replay>)
  set_target_properties(fuzz_replay_${name} PROPERTIES AUTOMOC OFF)
  target_link_libraries(fuzz_replay_${name} PRIVATE comptelot_core)
  comptelot_precompile(fuzz_replay_${name} REUSE_FROM comptelot_core)
  comptelot_quick_link(fuzz_replay_${name})
  add_test(NAME fuzz.${name}
    COMMAND fuzz_replay_${name} "${PROJECT_SOURCE_DIR}/fuzz/corpus/${name}")
  set_tests_properties(fuzz.${name} PROPERTIES LABELS fuzz TIMEOUT 60
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endforeach()
