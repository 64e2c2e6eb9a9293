# SPDX-License-Identifier: GPL-3.0-or-later
# The sound server test plays every recording in real time and waits for what
# arrives; on a busy machine it plays some again. Its bounds are those of a broken
# output, not of a busy machine.
set_tests_properties(sound.tst_pulse PROPERTIES TIMEOUT 900)
set_property(TEST sound.tst_pulse APPEND PROPERTY ENVIRONMENT "QTEST_FUNCTION_TIMEOUT=900000")
# The longest test, and mostly waiting: started first, beside all the others.
set_tests_properties(sound.tst_pulse PROPERTIES COST 1000)
# The voice test records a phrase in real time from a virtual microphone and plays it
# back: a few seconds of waiting, started early beside the others.
set_tests_properties(sound.tst_voicerecording PROPERTIES COST 500)
