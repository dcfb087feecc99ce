# A remote car count of 0 published for Level1 ("Porto"): verkado fetches and keeps it, and the next
# run, in verkado-sim on the same data folder, still needs the level's 12 cars and wins with its
# script, with one warning naming the key.
#   cmake -DVERKADO=... -DVERKADO_SIM=... -DSCRIPT=... -DWORK_DIR=... -P remote_config_runs.cmake
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(published ${WORK_DIR}/counts.json)
file(WRITE ${published} "{\"Porto\": 0}\n")

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
          ${VERKADO} --scene Level1 --frames 5 --data-dir ${WORK_DIR}/data --remote-config ${published}
  OUTPUT_VARIABLE first ERROR_VARIABLE first_log RESULT_VARIABLE first_code)
if(NOT first_code EQUAL 0)
  message(FATAL_ERROR "verkado failed (${first_code}):\n${first_log}")
endif()
if(NOT EXISTS ${WORK_DIR}/data/remote_config_active.json)
  message(FATAL_ERROR "verkado kept no remote values:\n${first_log}")
endif()

execute_process(
  COMMAND ${VERKADO_SIM} --scene Level1 --input ${SCRIPT} --seconds 300 --data-dir ${WORK_DIR}/data
          --remote-config ${published}
  OUTPUT_VARIABLE second ERROR_VARIABLE second_log RESULT_VARIABLE second_code)
if(NOT second_code EQUAL 0)
  message(FATAL_ERROR "verkado-sim failed (${second_code}):\n${second_log}")
endif()
string(JSON needed GET ${second} needed)
string(JSON result GET ${second} result)
string(JSON score GET ${second} score)
if(NOT needed EQUAL 12 OR NOT result STREQUAL "won" OR NOT score EQUAL 12)
  message(FATAL_ERROR "a remote count of 0 changed the level: ${second}\n${second_log}")
endif()
if(NOT second_log MATCHES "RemoteConfig: key \"Porto\": expected a number from 1 to 10000, got 0")
  message(FATAL_ERROR "no warning named the key:\n${second_log}")
endif()
message(STATUS "Level1 with a remote count of 0: ${result}, ${score} of ${needed} cars")
file(REMOVE_RECURSE ${WORK_DIR})
