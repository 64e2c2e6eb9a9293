# SPDX-License-Identifier: GPL-3.0-or-later
# The share tests: a fixture serves one folder over SFTP on loopback and mounts it
# twice with sshfs (tests/share/share.sh); "PCs" write into it with share_writer,
# each in a host-name namespace of its own.
add_executable(share_writer "${CMAKE_CURRENT_LIST_DIR}/share_writer.cpp")
target_link_libraries(share_writer PRIVATE comptelot_core)
comptelot_precompile(share_writer REUSE_FROM comptelot_core)
comptelot_quick_link(share_writer)
add_dependencies(share_tst_share share_writer)

set(COMPTELOT_SHARE_DIR "${CMAKE_CURRENT_BINARY_DIR}/share")
set(COMPTELOT_SHARE_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/share.sh")
add_test(NAME share.up COMMAND "${COMPTELOT_SHARE_SCRIPT}" up "${COMPTELOT_SHARE_DIR}")
add_test(NAME share.down COMMAND "${COMPTELOT_SHARE_SCRIPT}" down "${COMPTELOT_SHARE_DIR}")
set_tests_properties(share.up PROPERTIES
  FIXTURES_SETUP share RESOURCE_LOCK share LABELS share TIMEOUT 60)
set_tests_properties(share.down PROPERTIES
  FIXTURES_CLEANUP share RESOURCE_LOCK share LABELS share TIMEOUT 60)
target_compile_definitions(share_tst_share PRIVATE
  COMPTELOT_SHARE_WRITER="$<TARGET_FILE:share_writer>"
  COMPTELOT_SHARE_DIR="${COMPTELOT_SHARE_DIR}")
set_tests_properties(share.tst_share PROPERTIES
  FIXTURES_REQUIRED share RESOURCE_LOCK share TIMEOUT 180 COST 100
  SKIP_REGULAR_EXPRESSION "SKIP   :")
