# SPDX-License-Identifier: GPL-3.0-or-later
# The launcher's own logic is in a library of its own, outside the program.
target_link_libraries(launcher_tst_launcher PRIVATE comptelot_launcher)
