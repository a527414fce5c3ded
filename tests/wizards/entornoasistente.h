#pragma once

#include <core/ccontexto.h>
#include <core/crentadoc.h>
#include <core/mensajesguion.h>
#include <platform/ui/ccontextoventanas.h>
#include <platform/ui/serviciosguion.h>

#include <string>

class QWidget;

/// Starts the offscreen application of the wizard tests once.
void AseguraAplicacionAsistente();

/// A context with scripted messages and an income-tax declaration for the wizard and its pages.
struct EntornoAsistente {
    EntornoAsistente();

    // Qt's application object before the windows context, which lives in it.
    struct Aplicacion {
        Aplicacion() { AseguraAplicacionAsistente(); }
    } aplicacion;
    CContextoVentanas ventanas;
    CContexto contexto;
    MensajesGuion mensajes{contexto.mensajes()};
    ServiciosGuion servicios{ventanas};
    CRentaDoc documento{contexto};
};

/// Types `texto` into `campo` with the keyboard and leaves it for `siguiente`, as a user does.
void Teclea(QWidget* campo, const std::string& texto, QWidget* siguiente);
/// Shows `ventana` and makes it the active window, so that the focus moves as on screen.
void Activa(QWidget* ventana);
