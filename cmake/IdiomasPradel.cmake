# Writes pradel's language packs with the version and the build date into DESTINO. Run at every
# build; a pack is touched only when its text changed, so the date moves once a day at most.
string(TIMESTAMP NV_FECHA_BUILD "%d/%m/%Y")
foreach(letra e c g v)
  configure_file(${ORIGEN}/RPRADEL${letra}.lng ${DESTINO}/RPRADEL${letra}.lng @ONLY)
endforeach()
