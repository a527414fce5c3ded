# Small helpers shared by every folder's CMakeLists.txt.
#   nv_library(name LAYER layer [SHARED] [QT] SOURCES ... [LIBS ...])
#   nv_executable(name [LAYER layer] [QT] SOURCES ... [LIBS ...])
#   nv_test(name [QT] SOURCES ... [LIBS ...])      GoogleTest suite run by CTest
#   nv_benchmark(name SOURCES ... [LIBS ...])      Google Benchmark program
#   nv_subcarpetas()                                each subfolder with a CMakeLists.txt is one program

set(NV_QT_LIBS Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport)

# Layers. A layer sees its own folders and those of the layers below it, nothing above: each
# library names its layer and its include path is a folder of links to just those source folders
# (built here, in the build folder), so that an include of a higher layer is not found.
# Tools, tests and benchmarks sit on top and see the whole tree.
set(NV_CAPA_base platform/base)
set(NV_CAPA_db platform/base platform/db)
set(NV_CAPA_winenv platform/base platform/winenv)
set(NV_CAPA_ui platform/base platform/ui)
set(NV_CAPA_codes platform/base platform/codes)
set(NV_CAPA_calc platform/base calc)
set(NV_CAPA_core platform/base platform/db calc core)
set(NV_CAPA_controls ${NV_CAPA_core} platform/ui platform/codes controls)
set(NV_CAPA_views ${NV_CAPA_controls} views pages output dialogs wizards)
set(NV_CAPA_shell ${NV_CAPA_views} shell)
set(NV_CAPA_app ${NV_CAPA_shell} app)
set(NV_CAPA_portfolio platform/base platform/db portfolio)
# pradel's windows compile nelvar's link label from its source (controls/clinklabel.cpp).
set(NV_CAPA_portfolioui ${NV_CAPA_portfolio} platform/ui controls portfolio/ui)
set(NV_CAPA_pradel ${NV_CAPA_portfolioui} app/pradel)
set(NV_CAPA_wormclean ${NV_CAPA_winenv} wormclean)

# The include folder of `capa` (made on first use), in `resultado`.
function(nv_carpeta_capa capa resultado)
  if(NOT DEFINED NV_CAPA_${capa})
    message(FATAL_ERROR "Unknown layer '${capa}'")
  endif()
  set(raiz ${CMAKE_BINARY_DIR}/capas/${capa})
  foreach(carpeta IN LISTS NV_CAPA_${capa})
    if(EXISTS ${PROJECT_SOURCE_DIR}/${carpeta} AND NOT EXISTS ${raiz}/${carpeta})
      get_filename_component(padre ${raiz}/${carpeta} DIRECTORY)
      file(MAKE_DIRECTORY ${padre})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${carpeta} ${raiz}/${carpeta} SYMBOLIC)
    endif()
  endforeach()
  set(${resultado} ${raiz} PARENT_SCOPE)
endfunction()

# Include path of `target`: the folders of `capa`, or the whole tree when no layer is named.
function(nv_capa target capa)
  if(capa)
    nv_carpeta_capa(${capa} carpeta)
    target_include_directories(${target} PRIVATE ${carpeta})
  else()
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  endif()
endfunction()

function(nv_common_options target qt capa)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  nv_capa(${target} "${capa}")
  if(qt)
    target_compile_definitions(${target} PRIVATE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII)
    set_target_properties(${target} PROPERTIES AUTOMOC ON)
  endif()
endfunction()

function(nv_library name)
  cmake_parse_arguments(ARG "SHARED;QT" "LAYER" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_LAYER)
    message(FATAL_ERROR "nv_library(${name}) names no LAYER")
  endif()
  if(ARG_SHARED)
    add_library(${name} SHARED ${ARG_SOURCES})
  else()
    add_library(${name} STATIC ${ARG_SOURCES})
  endif()
  nv_common_options(${name} "${ARG_QT}" ${ARG_LAYER})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  if(ARG_QT)
    target_link_libraries(${name} PUBLIC ${NV_QT_LIBS})
  endif()
endfunction()

function(nv_executable name)
  cmake_parse_arguments(ARG "QT" "LAYER" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  nv_common_options(${name} "${ARG_QT}" "${ARG_LAYER}")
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
  nv_common_options(${name} "${ARG_QT}" "")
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
  nv_common_options(${name} FALSE "")
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()

# Adds each subfolder of the current folder that has a CMakeLists.txt (one program each). NV_ONLY
# may name single subfolders ("tools/x").
function(nv_subcarpetas)
  file(RELATIVE_PATH prefijo ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB subcarpetas LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT subcarpetas)
  set(algunas FALSE)
  foreach(entrada IN LISTS NV_ONLY)
    if(entrada MATCHES "^${prefijo}/")
      set(algunas TRUE)
    endif()
  endforeach()
  foreach(carpeta IN LISTS subcarpetas)
    get_filename_component(nombre ${carpeta} NAME)
    if(algunas AND NOT "${prefijo}/${nombre}" IN_LIST NV_ONLY)
      continue()
    endif()
    if(IS_DIRECTORY ${carpeta} AND EXISTS ${carpeta}/CMakeLists.txt)
      add_subdirectory(${carpeta})
    endif()
  endforeach()
endfunction()
