#pragma once

#include <portfolio/crecordset.h>

namespace pradel {

// The holders table.
class CCarteraRS : public CRecordset {
public:
    explicit CCarteraRS(db::Conexion& bd) : CRecordset(bd, "Titulares") {}
};

}  // namespace pradel
