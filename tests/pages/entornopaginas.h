#pragma once

#include <core/ccontexto.h>
#include <core/crentadoc.h>
#include <core/interfacesdocumento.h>
#include <core/mensajesguion.h>
#include <platform/ui/ccontextoventanas.h>
#include <platform/ui/serviciosguion.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

class CKodalView;
class CPaginaRenta;

/// The offscreen application of the page tests (created on first use).
void AseguraAplicacionPaginas();
/// Folder of the program's reference database and page images, ending in '/'.
std::string CarpetaDatos();
/// The demonstration declaration's description file.
std::string DeclaracionDemo();

/// What the pages ask of the document's windows, recorded: hints go to the views given, and the
/// return to another page is kept.
class EntornoRegistro : public IEntornoDocumento {
public:
    void ActualizaVistas(long hint) override;
    void IrAPagina(int pagina, int campo) override { irA.emplace_back(pagina, campo); }

    std::vector<CKodalView*> vistas;
    std::vector<long> hints;
    std::vector<std::pair<int, int>> irA;
};

/// A context of its own on the program's DatLocal.mdb, Castellano, zoom 1.0, scripted messages
/// (Aceptar unless queued) and services (screen 1024 wide); an income-tax declaration in pesetas
/// whose windows are recorded.
struct EntornoPaginas {
    EntornoPaginas();
    ~EntornoPaginas();

    /// Fills the block from the demonstration declaration (or another description) and works out
    /// who takes part; the person view is the one that gives.
    void CargaDeclaracion(const std::string& fichero = DeclaracionDemo());
    /// Participation: `conyuge` and `hijos` as the family data would give them; view `vista`.
    void PonSujetos(bool conyuge, bool hijos, int vista);
    /// A view of page class `clase` on the declaration, created and refreshed as the program shows it.
    template <class Pagina, class... Argumentos>
    std::unique_ptr<Pagina> Abre(Argumentos&&... argumentos)
    {
        auto v = std::make_unique<Pagina>(std::forward<Argumentos>(argumentos)...);
        abre(*v);
        return v;
    }
    void abre(CKodalView& vista);

    unsigned char* bloque() { return documento.Bloque(); }

    // Qt's application object before the windows context, which lives in it.
    struct Aplicacion {
        Aplicacion() { AseguraAplicacionPaginas(); }
    } aplicacion;
    CContextoVentanas ventanas;
    CContexto contexto;
    MensajesGuion mensajes{contexto.mensajes()};
    ServiciosGuion servicios{ventanas};
    EntornoRegistro entorno;
    CRentaDoc documento{contexto, &entorno};
};

/// Text of `n` bytes at `offset` of a block.
std::string Texto(const unsigned char* bloque, std::size_t offset, std::size_t n);
void PonTexto(unsigned char* bloque, std::size_t offset, const std::string& texto);
double Doble(const unsigned char* bloque, std::size_t offset);
void PonDoble(unsigned char* bloque, std::size_t offset, double valor);
