# Instrumented builds, each in a build folder of its own (tools/sanitize.sh makes one).
#
# VERKADO_SANITIZE: everything under AddressSanitizer (with LeakSanitizer) and UndefinedBehaviorSanitizer;
# undefined behaviour stops the program, so a test that meets one fails.
# VERKADO_FUZZ: clang's libFuzzer coverage on everything, and the fuzz targets of fuzz/. It implies the
# sanitizers, since a fuzzer only finds what a crash or a sanitizer report shows.
option(VERKADO_SANITIZE "Build everything with ASan and UBSan" OFF)
option(VERKADO_FUZZ "Build the libFuzzer targets (clang only); implies VERKADO_SANITIZE" OFF)

if(VERKADO_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "VERKADO_FUZZ needs clang's libFuzzer: configure with -DCMAKE_CXX_COMPILER=clang++ "
                        "(tools/install-deps.sh installs clang and its sanitizer runtimes).")
  endif()
  set(VERKADO_SANITIZE ON)
  # Coverage for the fuzzer in every library the targets reach; only the targets link libFuzzer itself.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(VERKADO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
