#include <pages/renta/ord020.h>

#include <pages/renta/ord020controllist.h>

#include <calc/bloquedatos100.h>
#include <core/crentadoc.h>
#include <views/controldescriptor.h>

#include <algorithm>
#include <cstring>

namespace {

namespace DF = DatosFamiliares;

constexpr std::size_t df(std::size_t c) { return DF::Posicion.en(c); }

std::string sinBlancosFinales(const unsigned char* b, std::size_t offset, std::size_t n)
{
    std::string t(reinterpret_cast<const char*>(b + offset), n);
    t = t.substr(0, std::min(t.find('\0'), t.size()));
    while (!t.empty() && t.back() == ' ')
        t.pop_back();
    return t;
}

void ponTexto(char* destino, std::size_t tamano, const std::string& texto)
{
    std::memset(destino, 0, tamano);
    std::memcpy(destino, texto.data(), std::min(texto.size(), tamano - 1));
}

}  // namespace

ORD020::ORD020() : CPaginaRenta(220, "ORD020", std::make_unique<ORD020ControlList>()) {}

ORD020ControlList* ORD020::ListaPagina() const { return static_cast<ORD020ControlList*>(Lista()); }

std::string ORD020::NombreVisible(const std::string& apellido1, const std::string& apellido2, const std::string& nombre)
{
    std::string r = apellido1;
    if (!r.empty())
        r += ' ';
    r += apellido2;
    if (!r.empty())
        r += ", ";
    r += nombre;
    return r.substr(0, 47);
}

void ORD020::soloLectura(int desde, int hasta, bool si)
{
    for (int n = desde; n <= hasta; ++n)
        if (ControlDescriptor* d = Campo(n))
            d->SoloLectur = si ? 1 : 0;
}

void ORD020::componeIdentificacion(int p)
{
    CRentaDoc* doc = Renta();
    const unsigned char* b = Bloque();
    if (!doc || !b || p < 1 || p > 5)
        return;
    auto texto = [b](std::size_t offset) { return sinBlancosFinales(b, df(offset), DF::AnchoNombre); };
    ponTexto(doc->m_nifPrimero, sizeof doc->m_nifPrimero,
             std::string(reinterpret_cast<const char*>(b + df(DF::nif(p))), AnchoNif));
    ponTexto(doc->m_nombrePrimero, sizeof doc->m_nombrePrimero,
             NombreVisible(texto(DF::apellido1(p)), texto(DF::apellido2(p)), texto(DF::nombre(p))));

    // The marks of the person shown: individual for a person, joint for the family unit.
    const unsigned char x = 'x', cero = 0;
    auto pon = [&](std::size_t offset, const unsigned char* v) {
        doc->EscribeBloque(df(offset), v, 1, CKodalDoc::CambioBloque::Derivado);
    };
    pon(DF::marcaIndividual(p), p == 1 ? &cero : &x);
    pon(DF::marcaConjunta(p), p == 1 ? &x : &cero);

    auto borraSegundo = [doc] {
        std::memset(doc->m_nifSegundo, 0, sizeof doc->m_nifSegundo);
        std::memset(doc->m_nombreSegundo, 0, sizeof doc->m_nombreSegundo);
    };
    const std::int32_t* sujetos = doc->sujetos();
    if (p == 1 || p == 2) {
        if (sujetos[2] == 1) {
            ponTexto(doc->m_nifSegundo, sizeof doc->m_nifSegundo,
                     std::string(reinterpret_cast<const char*>(b + df(DF::nifOtroConyuge(p))), AnchoNif));
            ponTexto(doc->m_nombreSegundo, sizeof doc->m_nombreSegundo,
                     NombreVisible(texto(DF::apellido1OtroConyuge(p)), texto(DF::apellido2OtroConyuge(p)),
                                   texto(DF::nombreOtroConyuge(p))));
            soloLectura(25, 36, false);
        } else {
            borraSegundo();
            soloLectura(25, 36, true);
        }
        soloLectura(41, 41, p == 2 && HayOtrosTitulares(doc));
        soloLectura(17, 17, p == 1);
    } else if (p == 3) {
        ponTexto(doc->m_nifSegundo, sizeof doc->m_nifSegundo,
                 std::string(reinterpret_cast<const char*>(b + df(DF::nif(p))), AnchoNif));
        std::string nombre = texto(DF::apellido1(p)) + ", " + texto(DF::nombre(p));
        ponTexto(doc->m_nombreSegundo, sizeof doc->m_nombreSegundo, nombre);
        soloLectura(25, 36, false);
        soloLectura(17, 17, false);
        soloLectura(41, 41, true);
    } else {
        borraSegundo();
        soloLectura(25, 36, true);
        soloLectura(41, 41, true);
        soloLectura(101, 101, true);
        soloLectura(17, 17, false);
        if (p == 5)
            if (ControlDescriptor* d = Campo(26))
                d->DatosEnlace = nullptr;
    }
}

void ORD020::ActualizaDatos()
{
    componeIdentificacion(DameModalidadDeclaracion(m_pDocumento));
    CRentaVista::ActualizaDatos();
}
