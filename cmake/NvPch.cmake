# Precompiled headers (-DNV_PCH=ON). Each kind of target parses the standard library's, Qt's and
# GoogleTest's headers once, in a small target of its own, and the targets of that kind reuse its
# precompiled header (REUSE_FROM). Our own headers stay out, so that a layer still sees only the
# folders of its own and those below.
#
# Off by default: the headers come to 90-290 MB, and on the virtual machines the build runs on,
# mapping them in costs each source about as much system time as they save in parsing; the makers'
# own compiles are then pure cost. Turn them on where page faults are cheap.
#
# GCC takes a precompiled header only when the macros its headers read and a few flags (-fpie,
# debug information) are as when it was made, and otherwise reads the headers as usual
# (-Winvalid-pch says so). Hence one maker per kind and position-independence: the Qt targets
# (QT_NO_CAST_* set), the others, and the test programs of each, compiled as libraries (-fPIC, also
# every program that links Qt) or as other programs (-fPIE). Clang refuses a header made with
# other flags instead of falling back: keep NV_PCH off there (the fuzz build).
option(NV_PCH "Precompiled headers of the standard library, Qt and GoogleTest" OFF)

# The standard headers most sources include (<iostream> stays out: it would add its stream
# initialiser to every object).
set(NV_PCH_std
  <algorithm> <array> <cctype> <cerrno> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring>
  <filesystem> <fstream> <functional> <map> <memory> <optional> <set> <span> <sstream> <string>
  <string_view> <utility> <vector>)
# The Qt headers of the windows, painting and files.
set(NV_PCH_qt ${NV_PCH_std}
  <QAbstractButton> <QAction> <QApplication> <QColor> <QComboBox> <QDialog> <QDir> <QEvent> <QFile>
  <QFont> <QFontMetrics> <QIcon> <QImage> <QKeyEvent> <QLabel> <QLineEdit> <QListWidget> <QMenu>
  <QMenuBar> <QMouseEvent> <QPainter> <QPixmap> <QPointer> <QPushButton> <QRect> <QScreen>
  <QScrollBar> <QString> <QStyle> <QTimer> <QToolButton> <QWidget>)
set(NV_PCH_prueba ${NV_PCH_std} <gtest/gtest.h> <gmock/gmock.h>)
set(NV_PCH_pruebaqt ${NV_PCH_qt} <QTest> <QTemporaryDir> <gtest/gtest.h> <gmock/gmock.h>)

# Every target of a kind takes the same header, whatever its layer: a header of our tree in it would
# let a layer see what its include folder hides, so none may be.
foreach(tipo std qt prueba pruebaqt)
  foreach(cabecera IN LISTS NV_PCH_${tipo})
    string(REGEX REPLACE "^<(.*)>$" "\\1" ruta "${cabecera}")
    if(ruta STREQUAL cabecera OR EXISTS ${PROJECT_SOURCE_DIR}/${ruta})
      message(FATAL_ERROR "NV_PCH_${tipo}: ${cabecera} is not a system header (<...>, outside the tree)")
    endif()
  endforeach()
endforeach()

# TRUE in `resultado` when `target` links Qt, directly or through our libraries.
function(nv_enlaza_qt target resultado)
  set(pendientes ${target})
  set(vistos)
  while(pendientes)
    list(POP_FRONT pendientes actual)
    if(actual IN_LIST vistos)
      continue()
    endif()
    list(APPEND vistos ${actual})
    if(actual MATCHES "^Qt6::")
      set(${resultado} TRUE PARENT_SCOPE)
      return()
    endif()
    if(TARGET ${actual})
      get_target_property(importado ${actual} IMPORTED)
      if(NOT importado)
        get_target_property(enlaces ${actual} LINK_LIBRARIES)
        get_target_property(interfaz ${actual} INTERFACE_LINK_LIBRARIES)
        foreach(enlace IN LISTS enlaces interfaz)
          if(enlace AND NOT enlace MATCHES "^\\$<")
            list(APPEND pendientes ${enlace})
          endif()
        endforeach()
      endif()
    endif()
  endwhile()
  set(${resultado} FALSE PARENT_SCOPE)
endfunction()

# `target` reuses the precompiled header of kind `tipo` (std, qt, prueba, pruebaqt). Call it once
# the target's libraries are linked.
function(nv_pch target tipo)
  if(NOT NV_PCH)
    return()
  endif()
  get_target_property(clase ${target} TYPE)
  set(pic pic)
  if(clase STREQUAL "EXECUTABLE")
    nv_enlaza_qt(${target} qt)
    if(NOT qt)
      set(pic pie)
    endif()
  endif()
  set(autor nv_pch_${tipo}_${pic})
  if(NOT TARGET ${autor})
    set(vacio ${CMAKE_BINARY_DIR}/pch/vacio.cpp)
    if(NOT EXISTS ${vacio})
      file(WRITE ${vacio} "// The sources of the precompiled headers' makers: the header is all they compile.\n")
    endif()
    add_library(${autor} OBJECT ${vacio})
    target_compile_options(${autor} PRIVATE -Wall -Wextra)
    if(pic STREQUAL "pie")
      set_target_properties(${autor} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
      target_compile_options(${autor} PRIVATE -fPIE)
    endif()
    if(tipo MATCHES "qt$")
      target_compile_definitions(${autor} PRIVATE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII)
      target_link_libraries(${autor} PRIVATE ${NV_QT_LIBS} Qt6::Network)
    endif()
    if(tipo MATCHES "^prueba")
      target_link_libraries(${autor} PRIVATE GTest::gtest GTest::gmock)
    endif()
    if(tipo STREQUAL "pruebaqt")
      target_link_libraries(${autor} PRIVATE Qt6::Test)
    endif()
    target_precompile_headers(${autor} PRIVATE ${NV_PCH_${tipo}})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${autor})
  # GCC before 13 does not keep the "#pragma GCC diagnostic" of a precompiled header: libstdc++'s
  # own silencing of these flow warnings around char_traits is lost, and they fire on its string
  # copies (the same code compiles without them when the headers are read as text).
  if(CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
  endif()
endfunction()

# QtTest's headers read the test's own folders (QT_TESTCASE_BUILDDIR, QT_TESTCASE_SOURCEDIR), set per
# target; our tests use neither (no QFINDTESTDATA, no QTEST_MAIN), so every test takes the same
# precompiled header without them.
if(NV_PCH AND TARGET Qt6::Test)
  set_property(TARGET Qt6::Test PROPERTY INTERFACE_COMPILE_DEFINITIONS QT_TESTLIB_LIB)
endif()
