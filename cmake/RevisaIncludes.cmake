# Fails on an include that climbs out of the including file's folder: a path with a ".." step, or
# an absolute one. Such an include would reach a folder that the file's layer does not see.
#   cmake -DRAIZ=<tree> -DCARPETAS="a;b" [-DSELLO=<file touched when all hold>] -P RevisaIncludes.cmake
#   cmake -DARCHIVOS="x.cpp;y.h" -P RevisaIncludes.cmake
cmake_minimum_required(VERSION 3.25)
set(archivos ${ARCHIVOS})
foreach(carpeta IN LISTS CARPETAS)
  file(GLOB_RECURSE encontrados ${RAIZ}/${carpeta}/*.h ${RAIZ}/${carpeta}/*.cpp ${RAIZ}/${carpeta}/*.c)
  list(APPEND archivos ${encontrados})
endforeach()

set(fallos "")
foreach(archivo IN LISTS archivos)
  file(STRINGS ${archivo} lineas REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(linea IN LISTS lineas)
    string(REGEX MATCH "include[ \t]*[<\"]([^>\"]*)[>\"]" _ "${linea}")
    set(ruta "${CMAKE_MATCH_1}")
    if(ruta MATCHES "(^|/)\\.\\.(/|$)" OR ruta MATCHES "^/")
      string(APPEND fallos "${archivo}: #include \"${ruta}\" climbs out of its folder; "
                           "name the header from the tree's root (<folder/header.h>)\n")
    endif()
  endforeach()
endforeach()
if(fallos)
  message(FATAL_ERROR "${fallos}")
endif()
if(SELLO)
  file(TOUCH ${SELLO})
endif()
