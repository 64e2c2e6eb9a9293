# SPDX-License-Identifier: GPL-3.0-or-later
# The fuzz targets (fuzz/<name>_fuzz.cpp, seeds in fuzz/corpus/<name>) and the
# sources they exercise; the fuzzer build and the replay of the seeds in the test
# suite both read this list.
set(COMPTELOT_FUZZ_TARGETS calc lists results default_pupil password names cp1252 csv voice)
# The whole data layer (it depends on the level catalogue only).
file(GLOB COMPTELOT_FUZZED_DATA_SOURCES CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/data/*.cpp")
set(COMPTELOT_FUZZED_SOURCES
  "${PROJECT_SOURCE_DIR}/src/tools/Calculator.cpp"
  ${COMPTELOT_FUZZED_DATA_SOURCES}
  "${PROJECT_SOURCE_DIR}/src/state/LevelCatalogue.cpp"
  "${PROJECT_SOURCE_DIR}/src/results/ClassOverview.cpp"
  "${PROJECT_SOURCE_DIR}/src/results/ClassResults.cpp"
  "${PROJECT_SOURCE_DIR}/src/results/LinePrinter.cpp"
  "${PROJECT_SOURCE_DIR}/src/ui/Look.cpp"
  "${PROJECT_SOURCE_DIR}/src/app/TeacherPassword.cpp"
  "${PROJECT_SOURCE_DIR}/src/state/Installed.cpp"
  "${PROJECT_SOURCE_DIR}/src/sound/Wav.cpp"
  "${PROJECT_SOURCE_DIR}/src/sound/Voice.cpp"
  "${PROJECT_SOURCE_DIR}/src/sound/VoiceTake.cpp"
  "${PROJECT_SOURCE_DIR}/src/sound/Phrases.cpp"
  "${PROJECT_SOURCE_DIR}/src/sound/Recordings.cpp")
