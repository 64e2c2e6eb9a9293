# SPDX-License-Identifier: GPL-3.0-or-later
# A level-2 series played through the desktop's accessibility interface alone, as a
# screen reader drives the program (a private session bus, the accessibility bus, a
# virtual screen). Skipped, with its reason, when those tools are not installed.
add_test(NAME a11y.atspi_series
  COMMAND "${CMAKE_CURRENT_LIST_DIR}/atspi-series.sh" "$<TARGET_FILE:comptelot>")
set_tests_properties(a11y.atspi_series PROPERTIES
  TIMEOUT 300
  SKIP_RETURN_CODE 77
  LABELS "a11y")
