# NV_SANITIZE=ON: the suite built with AddressSanitizer and UndefinedBehaviorSanitizer, in a build
# folder of its own (.ci/run uses build-sanitize). Any report ends the program with an error, so a
# test that meets one fails. Benchmarks are left out. Reports from system libraries are suppressed
# by the files in .ci/sanitizers/, set in the tests' environment by .ci/run.
option(NV_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(NV_SANITIZE)
  add_compile_options(-fsanitize=address -fno-sanitize-recover=all -fno-omit-frame-pointer)
  # the undefined-behaviour checks go into our programs and libraries; the test programs' own
  # code (assertion macros, fixtures) would only double the build time
  add_compile_options(
    $<$<NOT:$<PATH:IS_PREFIX,${PROJECT_SOURCE_DIR}/tests,$<TARGET_PROPERTY:SOURCE_DIR>>>:-fsanitize=undefined>)
  add_link_options(-fsanitize=address,undefined)
  # GCC's flow analysis under the sanitizers warns of uninitialised members inside libstdc++'s
  # std::regex and std::function that are set on every path
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-maybe-uninitialized)
  endif()
  list(REMOVE_ITEM NV_FOLDERS bench)
endif()
