# Small helpers shared by every folder's CMakeLists.txt.
#   nv_library(name [SHARED] [QT] SOURCES ... [LIBS ...])
#   nv_executable(name [QT] SOURCES ... [LIBS ...])
#   nv_test(name [QT] SOURCES ... [LIBS ...])      GoogleTest suite run by CTest
#   nv_benchmark(name SOURCES ... [LIBS ...])      Google Benchmark program

set(NV_QT_LIBS Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport)

function(nv_common_options target qt)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  if(qt)
    target_compile_definitions(${target} PRIVATE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII)
    set_target_properties(${target} PROPERTIES AUTOMOC ON)
  endif()
endfunction()

function(nv_library name)
  cmake_parse_arguments(ARG "SHARED;QT" "" "SOURCES;LIBS" ${ARGN})
  if(ARG_SHARED)
    add_library(${name} SHARED ${ARG_SOURCES})
  else()
    add_library(${name} STATIC ${ARG_SOURCES})
  endif()
  nv_common_options(${name} "${ARG_QT}")
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  if(ARG_QT)
    target_link_libraries(${name} PUBLIC ${NV_QT_LIBS})
  endif()
endfunction()

function(nv_executable name)
  cmake_parse_arguments(ARG "QT" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  nv_common_options(${name} "${ARG_QT}")
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  if(ARG_QT)
    target_link_libraries(${name} PRIVATE ${NV_QT_LIBS})
  endif()
endfunction()

function(nv_test name)
  cmake_parse_arguments(ARG "QT" "" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_SOURCES)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/cmake/nv_test_env.cpp)
  nv_common_options(${name} "${ARG_QT}")
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  if(ARG_QT)
    target_link_libraries(${name} PRIVATE ${NV_QT_LIBS} Qt6::Test)
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # Tests find the tree through NV_SOURCE_DIR and NV_BINARY_DIR (also set in their environment).
  target_compile_definitions(${name} PRIVATE
    NV_SOURCE_DIR="${PROJECT_SOURCE_DIR}" NV_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    TEST_PREFIX "${name}.")
endfunction()

function(nv_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  nv_common_options(${name} FALSE)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()
