#pragma once

#include <exception>
#include <string>

namespace pradel {

constexpr int kIconoError = 32513;
constexpr int kIconoInformacion = 32516;

// What the document asks of the user interface. The window layer gives the real one;
// tests give a recording one.
class CServiciosCartera {
public:
    virtual ~CServiciosCartera() = default;
    // Keyed message (seven-character key); returns the button pressed, -1 when one is showing.
    virtual int Muestra(const std::string& clave, int icono, const std::string& extra) = 0;
    // The standard error box of a database failure.
    virtual void InformaErrorDao(const std::exception& error) = 0;
    // A plain message box.
    virtual void MensajeSimple(const std::string& texto, int icono) = 0;
    virtual void CursorEspera(bool /*activo*/) {}
};

}  // namespace pradel
