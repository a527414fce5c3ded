#pragma once

#include <core/interfacesdocumento.h>
#include <core/mensajesguion.h>
#include <platform/ui/serviciosguion.h>

#include <string>
#include <vector>

class CView;

/// The offscreen application of the view tests (created on first use).
void AseguraAplicacion();
/// Folder of the fixture pages' DatLocal.mdb and images, ending in '/'.
std::string CarpetaFixturas();
/// Opens the fixture DatLocal.mdb as the program's local database (once) and points DirBase at it.
void AbreFixturas();

/// Scripted messages and services (screen 800 wide, 16-pixel scroll bar), the language 'e' and the
/// zoom and overflow flag at their defaults, for one test.
struct EntornoVistas {
    EntornoVistas();
    ~EntornoVistas();
    MensajesGuion mensajes;
    ServiciosGuion servicios;
};

/// A document environment that hands the update hints to the views it knows.
class EntornoHints : public IEntornoDocumento {
public:
    void ActualizaVistas(long hint) override;
    std::vector<CView*> vistas;
    std::vector<long> hints;
};
