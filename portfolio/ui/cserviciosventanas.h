#pragma once

#include <portfolio/cservicioscartera.h>

#include <functional>
#include <string>

namespace pradel {

// What the document asks of the user interface, on the windows: keyed messages through the
// message dialog, database failures and plain messages in message boxes, the wait cursor.
class CServiciosVentanas : public CServiciosCartera {
public:
    // `rutaReferencia` gives the reference database at the moment of each message.
    explicit CServiciosVentanas(std::function<std::string()> rutaReferencia);

    int Muestra(const std::string& clave, int icono, const std::string& extra) override;
    void InformaErrorDao(const std::string& texto) override;
    void MensajeSimple(const std::string& texto, int icono) override;
    void CursorEspera(bool activo) override;

private:
    std::function<std::string()> m_rutaReferencia;
    int m_esperas = 0;
};

}  // namespace pradel
