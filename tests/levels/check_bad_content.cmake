# Runs the level check on scene files past the content limits, generated into a copy of the game's
# content: each check must end as a check does on a fault (exit code 1, not a crash or a hang) with
# the one problem naming file, object and field.
#   cmake -DVERKADO_SIM=... -DCONTENT_DIR=... -DWORK_DIR=... -P check_bad_content.cmake
file(REMOVE_RECURSE ${WORK_DIR})
foreach(part project.json scenes templates assets)
  file(COPY ${CONTENT_DIR}/${part} DESTINATION ${WORK_DIR})
endforeach()

# Children nested 5000 deep once overflowed the loader's stack.
string(REPEAT [[{"name": "A", "children": []] 5000 opened)
string(REPEAT "]}" 5000 closed)
file(WRITE ${WORK_DIR}/scenes/TooDeep.json "{\"objects\": [${opened}{\"name\": \"A\"}${closed}]}")
# A radius like this once filled the memory with grid cells.
file(WRITE ${WORK_DIR}/scenes/HugeRadius.json
     [[{"objects": [{"name": "Huge", "components": [{"type": "SphereCollider", "radius": 300000}]}]}]])

set(expected_TooDeep
    "scenes/TooDeep.json: objects[0].children[0].children[0]...: objects and arrays nested more than 64 deep")
set(expected_HugeRadius
    "scenes/HugeRadius.json: Huge: SphereCollider.radius: expected a number above 0 and at most 1000, got 300000")

foreach(scene TooDeep HugeRadius)
  execute_process(
    COMMAND ${VERKADO_SIM} --content ${WORK_DIR} --check --scene scenes/${scene}.json
    OUTPUT_VARIABLE report ERROR_VARIABLE log RESULT_VARIABLE code TIMEOUT 60)
  if(NOT code EQUAL 1)
    message(FATAL_ERROR "${scene}: the check ended with ${code}, not 1:\n${report}\n${log}")
  endif()
  string(JSON problems GET "${report}" levels 0 problems)
  string(JSON count LENGTH "${problems}")
  string(JSON problem GET "${problems}" 0)
  if(NOT count EQUAL 1 OR NOT problem STREQUAL "the scene does not load: ${expected_${scene}}")
    message(FATAL_ERROR "${scene}: expected the one problem\n  ${expected_${scene}}\ngot ${report}")
  endif()
  message(STATUS "${scene}: ${problem}")
endforeach()
file(REMOVE_RECURSE ${WORK_DIR})
