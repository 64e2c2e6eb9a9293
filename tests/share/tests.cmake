# SPDX-License-Identifier: GPL-3.0-or-later
# The share tests: a fixture serves one folder on loopback and mounts it twice
# (tests/share/share.sh): over SFTP with sshfs, and from a Samba server with
# smbnetfs. One table (tst_share) runs on each; "PCs" write into the share with
# share_writer, each in a host-name namespace of its own.
add_executable(share_writer "${CMAKE_CURRENT_LIST_DIR}/share_writer.cpp")
target_link_libraries(share_writer PRIVATE comptelot_core)
comptelot_precompile(share_writer REUSE_FROM comptelot_core)
comptelot_quick_link(share_writer)
add_dependencies(share_tst_share share_writer)
target_compile_definitions(share_tst_share PRIVATE
  COMPTELOT_SHARE_WRITER="$<TARGET_FILE:share_writer>")

set(COMPTELOT_SHARE_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/share.sh")
# The table's test for the sshfs share keeps the name the test program gives it.
foreach(kind IN ITEMS sshfs samba)
  set(dir "${CMAKE_CURRENT_BINARY_DIR}/share-${kind}")
  if(kind STREQUAL "sshfs")
    set(table share.tst_share)
  else()
    set(table share.tst_share_${kind})
    add_test(NAME ${table} COMMAND share_tst_share)
  endif()
  add_test(NAME share.${kind}_up COMMAND "${COMPTELOT_SHARE_SCRIPT}" up "${dir}" ${kind})
  add_test(NAME share.${kind}_down COMMAND "${COMPTELOT_SHARE_SCRIPT}" down "${dir}")
  set_tests_properties(share.${kind}_up PROPERTIES
    FIXTURES_SETUP share_${kind} RESOURCE_LOCK share_${kind} LABELS share TIMEOUT 60)
  set_tests_properties(share.${kind}_down PROPERTIES
    FIXTURES_CLEANUP share_${kind} RESOURCE_LOCK share_${kind} LABELS share TIMEOUT 60)
  set_tests_properties(${table} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;COMPTELOT_SHARE_DIR=${dir};COMPTELOT_SHARE_KIND=${kind}"
    FIXTURES_REQUIRED share_${kind} RESOURCE_LOCK share LABELS share
    TIMEOUT 240 COST 100 SKIP_REGULAR_EXPRESSION "SKIP   :")
endforeach()
# The same table on a folder of the local disk, both PCs in it.
add_test(NAME share.tst_share_local COMMAND share_tst_share)
set_tests_properties(share.tst_share_local PROPERTIES
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;COMPTELOT_SHARE_DIR=${CMAKE_CURRENT_BINARY_DIR}/share-local;COMPTELOT_SHARE_KIND=local"
  RESOURCE_LOCK share LABELS share TIMEOUT 240 COST 100 SKIP_REGULAR_EXPRESSION "SKIP   :")
