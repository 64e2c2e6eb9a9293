# SPDX-License-Identifier: GPL-3.0-or-later
# The password test runs the password program the teacher uses.
add_dependencies(app_tst_password comptelot-motdepasse)
target_compile_definitions(app_tst_password PRIVATE
  COMPTELOT_PASSWORD_TOOL="$<TARGET_FILE:comptelot-motdepasse>")
