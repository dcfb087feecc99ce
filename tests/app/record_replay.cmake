# Plays a level in verkado offscreen with an input script while recording the session, then replays
# the recording in verkado-sim with the same seed: both runs must end the same way, in the same frame,
# with the same score and crashes. The window is small: the pictures are not what is tested.
#   cmake -DVERKADO=... -DVERKADO_SIM=... -DSCENE=... -DSEED=... -DSCRIPT=... -DWORK_DIR=... -P record_replay.cmake
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(recording ${WORK_DIR}/recording.txt)

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
          ${VERKADO} --scene ${SCENE} --seed ${SEED} --input ${SCRIPT} --record ${recording}
          --data-dir ${WORK_DIR}/game-data --at 300 --width 135 --height 240
  OUTPUT_VARIABLE played ERROR_VARIABLE played_log RESULT_VARIABLE played_code)
if(NOT played_code EQUAL 0)
  message(FATAL_ERROR "verkado failed (${played_code}):\n${played_log}")
endif()
execute_process(
  COMMAND ${VERKADO_SIM} --scene ${SCENE} --seed ${SEED} --input ${recording} --seconds 300
  OUTPUT_VARIABLE replayed ERROR_VARIABLE replayed_log RESULT_VARIABLE replayed_code)
if(NOT replayed_code EQUAL 0)
  message(FATAL_ERROR "verkado-sim failed (${replayed_code}):\n${replayed_log}")
endif()

string(JSON played_result GET ${played} result)
if(NOT played_result MATCHES "^(won|lost)$")
  message(FATAL_ERROR "the played level did not end: ${played}")
endif()
foreach(field result score crashes cars_spawned frames game_seconds)
  string(JSON in_game GET ${played} ${field})
  string(JSON in_replay GET ${replayed} ${field})
  if(NOT in_game STREQUAL in_replay)
    file(READ ${recording} recorded)
    message(FATAL_ERROR "${field}: ${in_game} in the game, ${in_replay} in the replay\n"
                        "game: ${played}\nreplay: ${replayed}\nrecording:\n${recorded}")
  endif()
endforeach()
message(STATUS "${SCENE}: ${played_result} in the game and in the replay")
file(REMOVE_RECURSE ${WORK_DIR})
