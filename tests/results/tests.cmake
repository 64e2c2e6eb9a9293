# SPDX-License-Identifier: GPL-3.0-or-later
# The printing tests print through a real CUPS queue when the machine has CUPS: a
# fixture adds a cups-pdf queue (starting the scheduler if needed) before them and
# removes it after. The queue is named after the build folder, so that two builds
# never share one; the tests that use it hold a lock on it.
string(MD5 comptelot_build_hash "${CMAKE_CURRENT_BINARY_DIR}")
string(SUBSTRING "${comptelot_build_hash}" 0 8 comptelot_build_hash)
set(COMPTELOT_CUPS_QUEUE "comptelot-test-${comptelot_build_hash}")
set(COMPTELOT_CUPS_DIR "${CMAKE_CURRENT_BINARY_DIR}/cups-queue")
set(COMPTELOT_CUPS_SCRIPT "${PROJECT_SOURCE_DIR}/scripts/cups-test-queue.sh")

add_test(NAME results.cups_queue_start
  COMMAND "${COMPTELOT_CUPS_SCRIPT}" start "${COMPTELOT_CUPS_DIR}" "${COMPTELOT_CUPS_QUEUE}")
add_test(NAME results.cups_queue_stop
  COMMAND "${COMPTELOT_CUPS_SCRIPT}" stop "${COMPTELOT_CUPS_DIR}" "${COMPTELOT_CUPS_QUEUE}")
set_tests_properties(results.cups_queue_start PROPERTIES
  FIXTURES_SETUP cups_queue RESOURCE_LOCK cups_queue LABELS results TIMEOUT 60)
set_tests_properties(results.cups_queue_stop PROPERTIES
  FIXTURES_CLEANUP cups_queue RESOURCE_LOCK cups_queue LABELS results TIMEOUT 60)

set_tests_properties(results.tst_printing PROPERTIES
  FIXTURES_REQUIRED cups_queue RESOURCE_LOCK cups_queue)
set_property(TEST results.tst_printing APPEND PROPERTY ENVIRONMENT
  "COMPTELOT_CUPS_DIR=${COMPTELOT_CUPS_DIR}")
