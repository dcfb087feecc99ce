# verkado --show opens a window over the level; a window the scene cannot show (the rating prompt of a
# player who rated) fails the run with a line that names it, and the stored answer stays.
# Inputs: VERKADO, WORK_DIR.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(ENV{SDL_VIDEODRIVER} offscreen)
set(ENV{SDL_AUDIODRIVER} dummy)
set(ENV{LC_ALL} en_US.UTF-8)
execute_process(COMMAND ${VERKADO} --scene Level2 --show options --frames 2 --data-dir ${WORK_DIR}
                RESULT_VARIABLE shown OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT shown EQUAL 0)
  message(FATAL_ERROR "--show options failed (exit ${shown}):\n${output}")
endif()
file(WRITE ${WORK_DIR}/preferences.json "{\"rated\": {\"type\": \"int\", \"value\": 1}}")
execute_process(COMMAND ${VERKADO} --scene Level2 --show rating --frames 2 --data-dir ${WORK_DIR}
                RESULT_VARIABLE shown OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(shown EQUAL 0 OR NOT output MATCHES "--show rating: the scene cannot show the rating prompt")
  message(FATAL_ERROR "--show rating for a player who rated did not fail as it should (exit ${shown}):\n${output}")
endif()
file(READ ${WORK_DIR}/preferences.json stored)
if(NOT stored MATCHES "\"rated\"")
  message(FATAL_ERROR "the stored rating was lost:\n${stored}")
endif()
