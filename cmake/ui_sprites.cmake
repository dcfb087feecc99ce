# The interface sprites are drawn as SVG in content/ui/svg/ and rasterised here at their authored pixel
# size, so the PNGs never live in the source tree and always match their sources. Each PNG depends on its
# own SVG only: editing one sprite re-rasterises that one.
find_program(RSVG_CONVERT rsvg-convert)
if(NOT RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert was not found; it rasterises the interface sprites. "
                      "Install the Debian package librsvg2-bin (tools/install-deps.sh lists it).")
endif()

set(VERKADO_UI_SPRITES_SOURCE_DIR ${VERKADO_CONTENT_DIR}/ui)
set(VERKADO_UI_SPRITES_DIR ${CMAKE_BINARY_DIR}/generated/ui-sprites)
file(MAKE_DIRECTORY ${VERKADO_UI_SPRITES_DIR})

file(GLOB ui_sprite_sources CONFIGURE_DEPENDS ${VERKADO_UI_SPRITES_SOURCE_DIR}/svg/*.svg)
set(ui_sprite_outputs)
foreach(svg IN LISTS ui_sprite_sources)
  get_filename_component(sprite ${svg} NAME_WE)
  set(png ${VERKADO_UI_SPRITES_DIR}/${sprite}.png)
  add_custom_command(OUTPUT ${png}
                     COMMAND ${RSVG_CONVERT} --format=png --output=${png} ${svg}
                     DEPENDS ${svg}
                     COMMENT "Rasterising interface sprite ${sprite}"
                     VERBATIM)
  list(APPEND ui_sprite_outputs ${png})
endforeach()

# The slice borders travel with the pictures, so the folder is complete on its own.
set(ui_sprite_table ${VERKADO_UI_SPRITES_DIR}/sprites.json)
add_custom_command(OUTPUT ${ui_sprite_table}
                   COMMAND ${CMAKE_COMMAND} -E copy_if_different ${VERKADO_UI_SPRITES_SOURCE_DIR}/sprites.json
                           ${ui_sprite_table}
                   DEPENDS ${VERKADO_UI_SPRITES_SOURCE_DIR}/sprites.json
                   VERBATIM)

add_custom_target(ui_sprites ALL DEPENDS ${ui_sprite_outputs} ${ui_sprite_table})

add_library(verkado_ui_sprites INTERFACE)
target_compile_definitions(verkado_ui_sprites INTERFACE VERKADO_UI_SPRITES_DIR="${VERKADO_UI_SPRITES_DIR}")
add_dependencies(verkado_ui_sprites ui_sprites)

# Everything that draws the interface links platform_ui, so that is where the sprites attach.
get_target_property(platform_ui_type platform_ui TYPE)
if(platform_ui_type STREQUAL "INTERFACE_LIBRARY")
  target_link_libraries(platform_ui INTERFACE verkado_ui_sprites)
else()
  target_link_libraries(platform_ui PUBLIC verkado_ui_sprites)
endif()
add_dependencies(platform_ui ui_sprites)

add_test(NAME ui_sprites_match_the_interface_names
         COMMAND ${CMAKE_COMMAND} -DSPRITES_DIR=${VERKADO_UI_SPRITES_DIR}
                 -DSOURCE_DIR=${VERKADO_UI_SPRITES_SOURCE_DIR}
                 -P ${CMAKE_SOURCE_DIR}/tests/content/check_ui_sprites.cmake)

# The check itself must catch a bad table (its entries are reported in name order): unknown names,
# short borders, negative ones and borders past the middle.
add_test(NAME ui_sprites_check_rejects_a_bad_slice_table
         COMMAND ${CMAKE_COMMAND} -DSPRITES_DIR=${VERKADO_UI_SPRITES_DIR}
                 -DSOURCE_DIR=${VERKADO_UI_SPRITES_SOURCE_DIR}
                 -DTABLE=${CMAKE_SOURCE_DIR}/tests/content/ui_sprites_bad_table.json
                 -P ${CMAKE_SOURCE_DIR}/tests/content/check_ui_sprites.cmake)
set_tests_properties(ui_sprites_check_rejects_a_bad_slice_table PROPERTIES PASS_REGULAR_EXPRESSION
  "bar_back.border bottom is -1.*button_blue.border has 3 values.*no_such_sprite has no svg/no_such_sprite.svg.*white.border left 4 is not under half of 8 px")
