#pragma once

#include <core/ccontexto.h>
#include <core/crentadoc.h>
#include <core/interfacesdocumento.h>
#include <core/mensajesguion.h>
#include <platform/ui/ccontextoventanas.h>
#include <platform/ui/serviciosguion.h>

#include <string>
#include <vector>

class CView;

/// The offscreen application of the view tests (created on first use).
void AseguraAplicacion();
/// Folder of the fixture pages' DatLocal.mdb and images, ending in '/'.
std::string CarpetaFixturas();

/// A context of its own on the fixture DatLocal.mdb, its images in DirBase, language 'e' and zoom
/// "1.00"; scripted messages and services (screen 800 wide, 16-pixel scroll bar); an income-tax
/// declaration in euros for the cells; for one test.
struct EntornoVistas {
    EntornoVistas();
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

/// A document environment that hands the update hints to the views it knows; `activa` is the
/// page view of the active frame.
class EntornoHints : public IEntornoDocumento {
public:
    void ActualizaVistas(long hint) override;
    IVistaPagina* VistaActiva() override { return activa; }
    std::vector<CView*> vistas;
    std::vector<long> hints;
    IVistaPagina* activa = nullptr;
};
