/*
 * Selects the message table by language letter, using 'e' when LetraValida rejects it.
 */
#include <portfolio/crs_errorese.h>

namespace pradel {

CRS_ERRORESE::CRS_ERRORESE(db::Conexion& referencia, char letra)
    : CRecordset(referencia, CEsquema::NombreErrores(CEsquema::LetraValida(letra) ? letra : 'e'))
{}

}  // namespace pradel
