#pragma once

#include <platform/db/basedatos.h>

#include <string>

namespace pradel {

// A failure of the portfolio's recordset layer, carried with the database layer's own errors
// to whoever the portfolio code says reports it.
class CErrorBD : public db::Error {
public:
    explicit CErrorBD(const std::string& texto) : db::Error(texto) {}
};

}  // namespace pradel
