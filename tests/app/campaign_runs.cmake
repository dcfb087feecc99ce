# verkado-sim --campaign plays every shipped level from the boot screen of a fresh data folder and
# wins each, with the coins growing and the play-through moving on past the last level; a second
# campaign on the same folder goes on from where the first stopped: the first level, one
# play-through later.
#   cmake -DVERKADO_SIM=... -DWORK_DIR=... -P campaign_runs.cmake
file(REMOVE_RECURSE ${WORK_DIR})

# Every scene of the build list after the boot scene is a level.
execute_process(COMMAND ${VERKADO_SIM} --list OUTPUT_VARIABLE build_list RESULT_VARIABLE list_code)
if(NOT list_code EQUAL 0)
  message(FATAL_ERROR "verkado-sim --list failed (${list_code})")
endif()
string(JSON scenes LENGTH ${build_list} scenes)
math(EXPR LEVELS "${scenes} - 1")

function(run_campaign levels out)
  execute_process(
    COMMAND ${VERKADO_SIM} --campaign ${levels} --data-dir ${WORK_DIR}
    OUTPUT_VARIABLE report ERROR_VARIABLE log RESULT_VARIABLE code)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "verkado-sim --campaign ${levels} failed (${code}):\n${log}")
  endif()
  set(${out} ${report} PARENT_SCOPE)
endfunction()

run_campaign(${LEVELS} first)
string(JSON played LENGTH ${first} levels)
if(NOT played EQUAL LEVELS)
  message(FATAL_ERROR "the campaign played ${played} of ${LEVELS} levels: ${first}")
endif()
math(EXPR last "${played} - 1")
set(coins_before 0)
foreach(i RANGE ${last})
  string(JSON result GET ${first} levels ${i} result)
  string(JSON coins_won GET ${first} levels ${i} coins_won)
  if(NOT result STREQUAL "won" OR NOT coins_won GREATER 0)
    message(FATAL_ERROR "level ${i} of the campaign was not won with coins: ${first}")
  endif()
endforeach()
string(JSON coins GET ${first} progress coins)
string(JSON play_throughs GET ${first} progress play_throughs)
if(NOT coins GREATER 0 OR NOT play_throughs EQUAL 1)
  message(FATAL_ERROR "the campaign's progress did not advance past the last level: ${first}")
endif()

run_campaign(1 second)
string(JSON scene GET ${second} levels 0 scene)
string(JSON result GET ${second} levels 0 result)
string(JSON more_coins GET ${second} progress coins)
string(JSON last_unlocked GET ${second} progress last_unlocked)
if(NOT scene STREQUAL "Level1" OR NOT result STREQUAL "won" OR NOT more_coins GREATER coins
   OR NOT last_unlocked EQUAL 1)
  message(FATAL_ERROR "the second campaign did not go on from the first: ${second}")
endif()
message(STATUS "campaign of ${LEVELS} levels won with ${coins} coins; the next went on at ${scene}")
file(REMOVE_RECURSE ${WORK_DIR})
