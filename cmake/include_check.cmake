# The include check (tools/check_includes.py) and its own tests. The check compares every library's
# includes with its links, so CMake writes the links down once they are all known: one line per
# library, `name folder PUBLIC links... PRIVATE links...`.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

function(verkado_write_library_table file)
  get_property(modules GLOBAL PROPERTY VERKADO_MODULES)
  set(table "")
  foreach(module IN LISTS modules)
    get_target_property(folder ${module} VERKADO_FOLDER)
    get_target_property(interface_links ${module} INTERFACE_LINK_LIBRARIES)
    get_target_property(all_links ${module} LINK_LIBRARIES)
    set(public "")
    foreach(link IN LISTS interface_links)
      # A static library's PRIVATE links reach its users only for linking, as $<LINK_ONLY:...>.
      if(link AND NOT link MATCHES "^\\$<LINK_ONLY:")
        list(APPEND public ${link})
      endif()
    endforeach()
    set(private "")
    foreach(link IN LISTS all_links)
      if(link AND NOT link IN_LIST public)
        list(APPEND private ${link})
      endif()
    endforeach()
    list(JOIN public " " public)
    list(JOIN private " " private)
    string(APPEND table "${module} ${folder} PUBLIC ${public} PRIVATE ${private}\n")
  endforeach()
  file(WRITE ${file} "${table}")
endfunction()

set(VERKADO_LIBRARY_TABLE ${CMAKE_BINARY_DIR}/verkado_libraries.txt)
# Deferred to the end of the top folder, so links added after this file is read are in the table too.
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL verkado_write_library_table ${VERKADO_LIBRARY_TABLE})

add_test(NAME includes_follow_the_layer_table
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/check_includes.py
                 --source-dir ${CMAKE_SOURCE_DIR} --libraries ${VERKADO_LIBRARY_TABLE})

# The check must catch what it is there for, in a small tree of its own: an engine header including
# the game, a test of the engine doing the same, a folder the table does not know, and the four faults
# of a link list (an include the library does not link, a header's include linked PRIVATE, a PUBLIC
# link only .cpp files need, a link nothing includes).
set(include_fixture ${CMAKE_SOURCE_DIR}/tests/tools/fixtures/include_layers)
add_test(NAME include_check_rejects_an_upward_include
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/check_includes.py
                 --source-dir ${include_fixture}/tree --libraries ${include_fixture}/libraries.txt)
set_tests_properties(include_check_rejects_an_upward_include PROPERTIES PASS_REGULAR_EXPRESSION
  "src/gadgets/gadget.h: no row of the layer table covers its folder
src/platform/core/clock.h:3: platform/core may not include ui \\(\"ui/window.h\"\\)
tests/platform/core/clock_test.cpp:2: platform/core may not include ui \\(\"ui/window.h\"\\)
src/ui/window.cpp:3: game_ui includes game_progress but does not link it
src/ui/window.h:3: game_ui's header includes game_foundation, so it must link it PUBLIC
CMakeLists.txt: game_ui links game_road_users, but nothing in src/ui includes it
CMakeLists.txt: game_ui links game_sound PUBLIC, but only .cpp files include it: make it PRIVATE
include check failed: 7 faults")

# A table that points up is refused before any file is read.
add_test(NAME include_check_rejects_a_table_that_points_up
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/check_includes.py
                 --source-dir ${include_fixture}/tree --table ${include_fixture}/upward_table.txt)
set_tests_properties(include_check_rejects_a_table_that_points_up PROPERTIES PASS_REGULAR_EXPRESSION
  "upward_table.txt:3: the engine folder platform/content may not include the game's foundation
.*upward_table.txt:5: foundation may only name rows above it, and ui is not one
.*upward_table.txt:8: engine row platform/ui comes after the game's rows
include check failed: 3 faults in the layer table")
