#pragma once

#include <core/ccontexto.h>
#include <core/crentadoc.h>
#include <core/mensajesguion.h>
#include <platform/ui/ccontextoventanas.h>
#include <platform/ui/serviciosguion.h>

#include <string>
#include <vector>

struct DefinicionDialogo;
enum class TipoCampo;

/// Starts the offscreen application of the dialog tests once.
void AseguraAplicacion();

/// A context with scripted messages and services and an income-tax declaration whose household
/// and person view the test sets.
struct EntornoDialogos {
    EntornoDialogos();
    /// Spouse taking part and/or children, then the person view.
    void Hogar(bool conyuge, bool hijos, int vista);

    // Qt's application object before the windows context, which lives in it.
    struct Aplicacion {
        Aplicacion() { AseguraAplicacion(); }
    } aplicacion;
    CContextoVentanas ventanas;
    CContexto contexto;
    MensajesGuion mensajes{contexto.mensajes()};
    ServiciosGuion servicios{ventanas};
    CRentaDoc documento{contexto};
};

/// How many bytes of the data a field of `tipo` and `ancho` takes.
int BytesCampo(TipoCampo tipo, int ancho);

/// What is wrong with where the fields of a declared dialog lie: a field (or a row's cell) that
/// starts before its block or ends past it, or that shares bytes with another. Empty when nothing is.
std::vector<std::string> CamposMalColocados(const DefinicionDialogo& d);
