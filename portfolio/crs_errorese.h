#pragma once

#include <portfolio/crecordset.h>

namespace pradel {

// The message table of one language (ERRORES + letter) on the reference database.
class CRS_ERRORESE : public CRecordset {
public:
    CRS_ERRORESE(db::Conexion& referencia, char letra);
};

}  // namespace pradel
