#pragma once

#include <platform/ui/ccontextoventanas.h>
#include <platform/ui/serviciosguion.h>

#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <string>

/// A private settings and data folder, windows context and scripted services for one test.
class EntornoUi {
public:
    EntornoUi();
    ~EntornoUi();

    /// Writes the settings file NELVARW.INI with `contenido`.
    void escribePerfil(const std::string& contenido);
    std::string leePerfil() const;
    std::string rutaPerfil() const;
    /// The data folder the defaults point to, ending in '/'.
    std::string carpetaDatos() const;
    /// Folder of the DatLocal.mdb the build made, ending in '/'.
    static std::string carpetaDatLocal();

    QTemporaryDir dir;
    CContextoVentanas ventanas;
    std::unique_ptr<ServiciosGuion> servicios;
};

/// Runs `accion` on the modal dialog that opens next (from inside its event loop).
void AlAbrirModal(std::function<void(QWidget*)> accion, int intentos = 200);
