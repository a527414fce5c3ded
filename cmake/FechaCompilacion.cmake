# Writes the build date into the header SALIDA; the file is touched only when the date changed, so
# only the source that includes it is compiled again, once a day at most.
string(TIMESTAMP NV_FECHA "%Y-%m-%d")
file(CONFIGURE OUTPUT ${SALIDA} CONTENT "#pragma once\n\n#define NV_FECHA_COMPILACION \"${NV_FECHA}\"\n" @ONLY)
