#pragma once

#include <portfolio/cservicioscartera.h>

#include <functional>
#include <string>

class CRegistro;
class QWidget;

namespace pradel {

// What the document asks of the user interface, on the windows: keyed messages through the
// message dialog, database failures and plain messages in message boxes, the wait cursor.
class CServiciosVentanas : public CServiciosCartera {
public:
    // `rutaReferencia` gives the reference database and `idioma` the message language at the
    // moment of each message; `registro` is the program's log; `principal` the window the
    // messages belong to (none: they stand alone).
    CServiciosVentanas(std::function<std::string()> rutaReferencia, std::function<char()> idioma,
                       const CRegistro& registro, std::function<QWidget*()> principal = {});

    // The keyed message in the message dialog; -1 at once while another one shows.
    int Muestra(const std::string& clave, int icono, const std::string& extra) override;
    bool Mostrando() const { return m_mostrando; }
    // A failure of the engine or the system on a database (a file another program held for the
    // whole wait, a file or folder that may not be written, any other) is told in the interface
    // language, naming the file, its own words going to the log; any other failure shows its text.
    void InformaErrorDao(const std::exception& error) override;
    void MensajeSimple(const std::string& texto, int icono) override;
    void CursorEspera(bool activo) override;

private:
    std::function<std::string()> m_rutaReferencia;
    std::function<char()> m_idioma;
    const CRegistro& m_registro;
    std::function<QWidget*()> m_principal;
    int m_esperas = 0;
    bool m_mostrando = false;
};

}  // namespace pradel
