# Takes a screenshot of a level in the game offscreen and compares it with its reference image.
# With VERKADO_UPDATE_SCREENSHOTS=1 in the environment it writes the reference instead (then look at
# it before committing it).
# Inputs: VERKADO, COMPARE, SCENE, AT, WIDTH, HEIGHT, REFERENCE, WORK_DIR; optionally SCRIPT (an input
# script), LOCALE (the device locale the game reads, en_US.UTF-8 when not given), GAME_ARGS (extra game
# flags, a list) and COMPARE_ARGS (extra comparer flags, a list).
file(MAKE_DIRECTORY ${WORK_DIR})
set(shot ${WORK_DIR}/${SCENE}.png)
# A fresh data folder each time: saved progress would change what the level shows.
file(REMOVE ${shot})
file(REMOVE_RECURSE ${WORK_DIR}/data)
set(ENV{SDL_VIDEODRIVER} offscreen)
# The game shows its texts in the device's language: each picture names its own, whatever the machine's.
if(NOT LOCALE)
  set(LOCALE en_US.UTF-8)
endif()
set(ENV{LC_ALL} ${LOCALE})
set(ENV{LANG} ${LOCALE})
if(SCRIPT)
  set(input --input ${SCRIPT})
endif()
execute_process(COMMAND ${VERKADO} --scene ${SCENE} --seed 1 ${input} --at ${AT} --width ${WIDTH}
                        --height ${HEIGHT} --screenshot ${shot} --data-dir ${WORK_DIR}/data ${GAME_ARGS}
                RESULT_VARIABLE played OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT played EQUAL 0 OR NOT EXISTS ${shot})
  message(FATAL_ERROR "verkado did not take the screenshot (exit ${played}):\n${output}")
endif()
if("$ENV{VERKADO_UPDATE_SCREENSHOTS}" STREQUAL "1")
  file(COPY_FILE ${shot} ${REFERENCE})
  message(STATUS "wrote ${REFERENCE}")
  return()
endif()
execute_process(COMMAND ${COMPARE} ${shot} ${REFERENCE} ${COMPARE_ARGS} RESULT_VARIABLE compared OUTPUT_VARIABLE verdict
                ERROR_VARIABLE verdict)
message(STATUS "${verdict}")
if(NOT compared EQUAL 0)
  message(FATAL_ERROR "${SCENE}: the screenshot ${shot} differs from ${REFERENCE}: ${verdict}")
endif()
