# verkado with no display to show its window on, and not asked to run offscreen: it must say so and
# fail at once, rather than fall back to a window nobody sees and play a minute untouched.
#   cmake -DVERKADO=... -DWORK_DIR=... -P no_display.cmake
unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})
unset(ENV{XDG_RUNTIME_DIR}) # where a Wayland client would look for its default display
unset(ENV{SDL_VIDEODRIVER})
set(ENV{SDL_AUDIODRIVER} dummy)
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${VERKADO} --frames 1 --data-dir ${WORK_DIR}
                OUTPUT_VARIABLE report ERROR_VARIABLE log RESULT_VARIABLE code)
if(code EQUAL 0)
  message(FATAL_ERROR "verkado ran with no display:\n${report}\n${log}")
endif()
if(NOT log MATCHES "no display.*SDL_VIDEODRIVER=offscreen")
  message(FATAL_ERROR "verkado failed (${code}) without saying that there is no display:\n${log}")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
