#pragma once

#include <portfolio/cservicioscartera.h>

#include <functional>
#include <string>

class CRegistro;

namespace pradel {

// What the document asks of the user interface, on the windows: keyed messages through the
// message dialog, database failures and plain messages in message boxes, the wait cursor.
class CServiciosVentanas : public CServiciosCartera {
public:
    // `rutaReferencia` gives the reference database at the moment of each message; `registro`
    // is the program's log.
    CServiciosVentanas(std::function<std::string()> rutaReferencia, const CRegistro& registro);

    int Muestra(const std::string& clave, int icono, const std::string& extra) override;
    void InformaErrorDao(const std::string& texto) override;
    void MensajeSimple(const std::string& texto, int icono) override;
    void CursorEspera(bool activo) override;

private:
    std::function<std::string()> m_rutaReferencia;
    const CRegistro& m_registro;
    int m_esperas = 0;
};

}  // namespace pradel
