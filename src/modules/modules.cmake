# SPDX-License-Identifier: GPL-3.0-or-later
# What the program loads only when first needed, so that its first window shows as
# soon as a bare Qt Widgets window: the recordings (one resource file in
# share/comptelot1) and the modules that alone link Qt Multimedia and Qt Network
# (lib/<multiarch>/comptelot1). The program finds them from its own folder
# (state/Installed.h), so the build tree keeps the installed layout: every program,
# test and benchmark of the build (build/src, build/tests, build/bench, build/fuzz)
# sits one folder below the build root, as bin/ below the prefix.
file(RELATIVE_PATH COMPTELOT_DATA_FROM_BIN
  "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_DATADIR}/comptelot1")
file(RELATIVE_PATH COMPTELOT_MODULES_FROM_BIN
  "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_LIBDIR}/comptelot1")
cmake_path(ABSOLUTE_PATH COMPTELOT_DATA_FROM_BIN BASE_DIRECTORY "${PROJECT_BINARY_DIR}/bin"
  NORMALIZE OUTPUT_VARIABLE comptelot_data_build_dir)
cmake_path(ABSOLUTE_PATH COMPTELOT_MODULES_FROM_BIN BASE_DIRECTORY "${PROJECT_BINARY_DIR}/bin"
  NORMALIZE OUTPUT_VARIABLE comptelot_modules_build_dir)

# InstallPaths.h, read by state/Installed.cpp (the core and the fuzz targets).
configure_file("${CMAKE_CURRENT_LIST_DIR}/InstallPaths.h.in"
  "${CMAKE_CURRENT_BINARY_DIR}/generated/InstallPaths.h" @ONLY)
add_library(comptelot_install_paths INTERFACE)
target_include_directories(comptelot_install_paths INTERFACE
  "${CMAKE_CURRENT_BINARY_DIR}/generated")

# The recordings, 3.5 MB of sound: one binary resource file that the program maps at
# its first sound, rather than a C++ array compiled into every program and test.
# Uncompressed: a sound is read straight from the mapped file.
file(GLOB comptelot_recordings CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/assets/sounds/*.wav")
set(comptelot_sounds_rcc "${comptelot_data_build_dir}/sounds.rcc")
add_custom_command(OUTPUT "${comptelot_sounds_rcc}"
  COMMAND Qt6::rcc --binary --no-compress
    -o "${comptelot_sounds_rcc}" "${PROJECT_SOURCE_DIR}/assets/sounds.qrc"
  DEPENDS "${PROJECT_SOURCE_DIR}/assets/sounds.qrc" ${comptelot_recordings}
  COMMENT "Packing the recordings into sounds.rcc" VERBATIM)
add_custom_target(comptelot_recordings ALL DEPENDS "${comptelot_sounds_rcc}")
install(FILES "${comptelot_sounds_rcc}" DESTINATION "${CMAKE_INSTALL_DATADIR}/comptelot1")

# comptelot_module(NAME SOURCES... QT LIBRARIES...): a module the program loads with
# QLibrary, linking Qt Core and those Qt libraries, and nothing of the core.
function(comptelot_module name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;QT")
  add_library(${name} MODULE ${arg_SOURCES})
  set_target_properties(${name} PROPERTIES
    PREFIX "" AUTOMOC OFF
    LIBRARY_OUTPUT_DIRECTORY "${comptelot_modules_build_dir}")
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} PRIVATE Qt6::Core ${arg_QT})
  install(TARGETS ${name} LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}/comptelot1")
endfunction()

# The audio output's stream to the sound server, loaded at the first sound.
comptelot_module(comptelot-audio
  SOURCES "${CMAKE_CURRENT_LIST_DIR}/AudioModule.cpp" "${CMAKE_CURRENT_LIST_DIR}/AudioStream.h"
  QT Qt6::Multimedia)
# The password's key derivation, loaded when a password is first checked or set.
comptelot_module(comptelot-digest
  SOURCES "${CMAKE_CURRENT_LIST_DIR}/DigestModule.cpp" "${CMAKE_CURRENT_LIST_DIR}/KeyDerivation.h"
  QT Qt6::Network)

# comptelot_use_modules(TARGET): TARGET reads InstallPaths.h, and whatever links it
# finds the recordings and the modules built beside it.
# The files are needed to run, not to compile: the target's own code generation (moc)
# does not wait for them.
function(comptelot_use_modules target)
  target_link_libraries(${target} PRIVATE comptelot_install_paths)
  add_dependencies(${target} comptelot_recordings comptelot-audio comptelot-digest)
  set_target_properties(${target} PROPERTIES AUTOGEN_ORIGIN_DEPENDS OFF)
endfunction()
