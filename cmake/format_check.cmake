# Every C++ file follows the project's .clang-format; tools/check_format.sh --fix formats the tree.
find_program(CLANG_FORMAT NAMES clang-format-14 clang-format)
if(NOT CLANG_FORMAT)
  message(FATAL_ERROR "clang-format was not found; the format check needs it. "
                      "Install the Debian package clang-format (tools/install-deps.sh lists it).")
endif()

add_test(NAME sources_follow_the_format_style COMMAND ${CMAKE_SOURCE_DIR}/tools/check_format.sh)
set_tests_properties(sources_follow_the_format_style PROPERTIES ENVIRONMENT CLANG_FORMAT=${CLANG_FORMAT})
