# SPDX-License-Identifier: GPL-3.0-or-later
# The program driven through the desktop's accessibility interface alone, as a screen
# reader drives it (a private session bus, the accessibility bus, a virtual screen):
# atspi_open goes through the dialogs and the calculator and opens level 2;
# atspi_series plays a whole level-2 series. Skipped, with the reason, when those
# tools are not installed.
foreach(mode open series)
  add_test(NAME a11y.atspi_${mode}
    COMMAND "${CMAKE_CURRENT_LIST_DIR}/atspi-series.sh" "$<TARGET_FILE:comptelot>" ${mode})
  set_tests_properties(a11y.atspi_${mode} PROPERTIES
    TIMEOUT 300
    SKIP_RETURN_CODE 77
    LABELS "a11y")
endforeach()

# What the screen reader Orca says while the password dialog, level 3 and level 2
# are used with keys, read from its debug output. Skipped, with the reason, where
# Orca cannot start. It tells what is said, not how memory is used: the sanitizer
# build leaves it to the release one (about a minute each time).
if(NOT COMPTELOT_SANITIZE)
  add_test(NAME a11y.orca_speech
    COMMAND "${CMAKE_CURRENT_LIST_DIR}/orca-speech.sh" "$<TARGET_FILE:comptelot>")
  set_tests_properties(a11y.orca_speech PROPERTIES
    TIMEOUT 300
    SKIP_RETURN_CODE 77
    COST 90
    LABELS "a11y")
endif()
