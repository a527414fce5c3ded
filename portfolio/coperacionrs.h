#pragma once

#include <portfolio/crs_base.h>

namespace pradel {

struct COperacion;

// The operations table as record type "2" of the record layout engine.
class COperacionRS : public CRS_BASE {
public:
    COperacionRS(db::Conexion& carteras, db::Conexion& referencia, const std::string& carpetaTablas, char idiomaCampos);
    // Writes back what the gains run leaves: importe and valor cut to whole numbers toward zero,
    // ntitulos2 whole, correcta. The row must be in edit.
    void CopiaDeOperacion(const COperacion& op);
};

}  // namespace pradel
