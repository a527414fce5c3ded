# Debug information of the RelWithDebInfo build (the one scripts/setup configures). Full debug
# information (-g) costs each source a third more compile time than line tables alone (-g1), which
# still give a backtrace its functions, files and lines; variables and types need the full one.
#   NV_DEPURACION=lineas    -g1 (default)
#   NV_DEPURACION=completa  the build type's own -g
# Debug builds keep -g whatever this says.
set(NV_DEPURACION "lineas" CACHE STRING "Debug information of RelWithDebInfo: lineas (-g1) or completa (-g)")
set_property(CACHE NV_DEPURACION PROPERTY STRINGS lineas completa)
if(NV_DEPURACION STREQUAL "lineas")
  # After the build type's flags on the command line, so it takes the place of their -g.
  add_compile_options($<$<CONFIG:RelWithDebInfo>:-g1>)
elseif(NOT NV_DEPURACION STREQUAL "completa")
  message(FATAL_ERROR "NV_DEPURACION must be lineas or completa, not '${NV_DEPURACION}'")
endif()
