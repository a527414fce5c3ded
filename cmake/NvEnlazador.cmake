# The linker: mold where it is installed (scripts/setup installs it), else lld, else the compiler's
# own. The test programs link the whole program's libraries with their debug information, and
# mold links them several times faster than ld.bfd. NV_ENLAZADOR=default keeps the compiler's.
set(NV_ENLAZADOR "" CACHE STRING "Linker for -fuse-ld (mold, lld; default: the compiler's; empty: the first found)")
include(CheckLinkerFlag)
if(NV_ENLAZADOR STREQUAL "")
  foreach(enlazador mold lld)
    check_linker_flag(CXX -fuse-ld=${enlazador} NV_ENLAZADOR_${enlazador})
    if(NV_ENLAZADOR_${enlazador})
      add_link_options(-fuse-ld=${enlazador})
      message(STATUS "Linker: ${enlazador}")
      break()
    endif()
  endforeach()
elseif(NOT NV_ENLAZADOR STREQUAL "default")
  add_link_options(-fuse-ld=${NV_ENLAZADOR})
endif()
