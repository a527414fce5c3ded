#pragma once

#include <cstdint>
#include <string>

namespace pradel {

class COperacionRS;

// An operation code as the field check reads it: in capitals, without blanks around it (older
// files may hold "ad" or "tr ").
std::string CodigoOperacion(const std::string& texto);

// One operation in memory. Fecha is "DD/MM/YYYY"; texts are Windows-1252.
struct COperacion {
    int32_t IdTitular = 0;
    std::string Descripcion;
    std::string Operacion;
    std::string Fecha;
    double ntitulos1 = 0;
    double importe = 0;
    double ntitulos2 = 0;
    double valor = 0;
    int32_t LOCALIZADOR = 0;
    bool correcta = true;

    void CopiaDeRegistro(COperacionRS& rs);
    // The date as DDMMYYYY.
    std::string FechaDDMMAAAA() const;
};

}  // namespace pradel
