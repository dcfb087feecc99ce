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
endif()

if(VERKADO_SANITIZE)
  # A float division by zero is no undefined behaviour to the compiler, but a zero divisor in the
  # game's maths is a fault worth the report, so it is checked and fatal too.
  set(verkado_sanitizers address,undefined,float-divide-by-zero)
  add_compile_options(-fsanitize=${verkado_sanitizers} -fno-sanitize-recover=undefined,float-divide-by-zero
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${verkado_sanitizers})
endif()

if(VERKADO_FUZZ)
  # Coverage for the fuzzer in every library the targets reach; only the targets link libFuzzer itself.
  # Clang 14 cannot emit the function-type check's prologue for a coroutine with coverage ("Cannot
  # represent a difference across sections"), so that one check is left out of this build.
  add_compile_options(-fsanitize=fuzzer-no-link -fno-sanitize=function)
  add_link_options(-fno-sanitize=function)
endif()
