#include <pages/renta/ord001.h>

#include <pages/renta/identificacion.h>
#include <pages/renta/ord001controllist.h>

#include <calc/bloquedatos100.h>
#include <core/cmensajedlg.h>
#include <core/crentadoc.h>
#include <core/cvalidador.h>
#include <views/controldescriptor.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

namespace DF = DatosFamiliares;
namespace DL = DatosLiquidacion;

constexpr std::size_t df(std::size_t campo) { return DF::Posicion.en(campo); }

using Item = ORD001::ItemIdentificacion;

// The identification items that the section rule keeps equal across the views.
constexpr Item kItems[] = {
    {5, 24, df(DF::nif(1)), df(DF::nifOtroConyuge(1)), AnchoNif},
    {6, 25, df(DF::apellido1(1)), df(DF::apellido1OtroConyuge(1)), DF::AnchoNombre},
    {7, 26, df(DF::apellido2(1)), df(DF::apellido2OtroConyuge(1)), DF::AnchoNombre},
    {8, 27, df(DF::nombre(1)), df(DF::nombreOtroConyuge(1)), DF::AnchoNombre},
    {9, 28, df(DF::campo8(1)), df(DF::viaOtroConyuge(1)), 26},
    {10, 29, df(DF::numeroVia(1)), df(DF::numeroViaOtroConyuge(1)), 4},
    {11, 30, df(DF::escalera(1)), df(DF::escaleraOtroConyuge(1)), 2},
    {12, 31, df(DF::piso(1)), df(DF::pisoOtroConyuge(1)), 2},
    {13, 32, df(DF::puerta(1)), df(DF::puertaOtroConyuge(1)), 2},
    {14, 33, df(DF::campo13(1)), df(DF::municipioOtroConyuge(1)), 15},
    {15, 34, df(DF::campo14(1)), df(DF::provinciaOtroConyuge(1)), 13},
    {16, 35, df(DF::campo15(1)), df(DF::codigoPostalOtroConyuge(1)), 5},
    {21, 36, df(DF::anioNacimiento(1)), df(DF::anioOtroConyuge(1)), AnchoAnio},
    {22, 37, df(DF::minusvalia(1)), df(DF::minusvaliaOtroConyuge(1)), TamanoImporte},
};

const Item* itemDe(int campo, bool& deConyuge)
{
    for (const Item& i : kItems) {
        if (i.campoDeclarante == campo || i.campoConyuge == campo) {
            deConyuge = i.campoConyuge == campo;
            return &i;
        }
    }
    return nullptr;
}

std::size_t itemEn(std::size_t primero, std::size_t ancho, int vista)
{
    return primero + ancho * static_cast<std::size_t>(vista - 1);
}

// The fields of the representative after the DNI (copied to the declarant in the unit view).
constexpr struct {
    int campo;
    std::size_t primero;
    std::size_t ancho;
} kRepresentante[] = {
    {138, df(DF::nifRepresentante(1)), AnchoNif},   {139, df(DF::nombreRepresentante(1)), 32},
    {140, df(DF::viaRepresentante(1)), 26},         {141, df(DF::numeroRepresentante(1)), 4},
    {142, df(DF::municipioRepresentante(1)), 15},   {143, df(DF::provinciaRepresentante(1)), 13},
    {144, df(DF::codigoPostalRepresentante(1)), 5},
};

}  // namespace

ORD001::ORD001() : CPaginaRenta(201, "ORD001", std::make_unique<ORD001ControlList>()) {}

ORD001ControlList* ORD001::ListaPagina() const { return static_cast<ORD001ControlList*>(Lista()); }

int ORD001::vista() const { return DameModalidadDeclaracion(m_pDocumento); }

void ORD001::ponItem(std::size_t primero, std::size_t ancho, int v, unsigned char valor, bool derivado)
{
    if (m_pDocumento)
        m_pDocumento->RellenaBloque(itemEn(primero, ancho, v), valor, 1,
                                    derivado ? CKodalDoc::CambioBloque::Derivado : CKodalDoc::CambioBloque::Dato);
}

void ORD001::copiaGemelos(const Item& item, bool deConyuge)
{
    unsigned char* b = Bloque();
    const int v = vista();
    if (!b || v < 1 || v > 3)
        return;
    // Declarante[unit] = Declarante[declarant] = Cónyuge[spouse], and the mirror for the Cónyuge.
    const std::size_t propio = deConyuge ? item.conyuge : item.declarante;
    const std::size_t otro = deConyuge ? item.declarante : item.conyuge;
    struct Destino {
        std::size_t primero;
        int vista;
    };
    Destino destinos[2];
    switch (v) {
        case 1:
            destinos[0] = {propio, 2};
            destinos[1] = {otro, 3};
            break;
        case 2:
            destinos[0] = {propio, 1};
            destinos[1] = {otro, 3};
            break;
        default:
            destinos[0] = {otro, 1};
            destinos[1] = {otro, 2};
            break;
    }
    std::string valor(reinterpret_cast<const char*>(b + itemEn(propio, item.ancho, v)), item.ancho);
    for (const Destino& d : destinos)
        Escribe(itemEn(d.primero, item.ancho, d.vista), valor.data(), item.ancho);
}

int ORD001::celdaCambiada(int campo)
{
    unsigned char* b = Bloque();
    CRentaDoc* doc = Renta();
    const int v = vista();
    if (!b || !doc || v < 1 || v > 5)
        return 1;
    bool deConyuge = false;
    const Item* item = itemDe(campo, deConyuge);

    if (campo == 3) {
        doc->RellenaBloque(df(DF::CodigoAdministracion), ' ', 3 + DF::AnchoDelegacion);
        return 1;
    }
    if (campo == 5 || campo == 24) {
        char* nif = reinterpret_cast<char*>(b + itemEn(deConyuge ? item->conyuge : item->declarante, AnchoNif, v));
        const bool exento = std::memcmp(nif, "X00000000", AnchoNif) == 0 &&
                            ((campo == 5 && v == 3) || (campo == 24 && (v == 1 || v == 2)));
        if (!exento && Validador().Valida(21, nif) != 1)
            return 1;
        char* identificacion = campo == 5 ? doc->m_nifPrimero : doc->m_nifSegundo;
        std::memcpy(identificacion, nif, AnchoNif);
        copiaGemelos(*item, deConyuge);
        doc->PonIdentificacionCambiada(1);
        MarcaModificado();
        return 1;
    }
    if ((campo >= 6 && campo <= 16) || (campo >= 25 && campo <= 35)) {
        copiaGemelos(*item, deConyuge);
        if (campo <= 8 || (campo >= 25 && campo <= 27)) {
            doc->PonIdentificacionCambiada(1);
            doc->PreparaIdentificacion();
        }
        return 1;
    }
    if (campo == 37 && v > 3)
        return 1;  // a child has no spouse: the cell holds no value
    if (campo == 21 || campo == 22 || campo == 36 || campo == 37) {
        void* valor = b + itemEn(deConyuge ? item->conyuge : item->declarante, item->ancho, v);
        const bool grado = campo == 22 || campo == 37;
        int r = Validador().Valida(campo == 37 ? 20 : grado ? 103 : 101, valor);
        // A degree is a percentage: the cell's three digits would take 125 for "12,5" or 335 for
        // "33.5", with no decimals to hold the point.
        if (r == 1 && campo == 37)
            r = Validador().Valida(103, valor);
        // The years and degrees reach their twins as the check leaves them (a refused one blanked);
        // the declarant's year only when it is valid, so its twins keep a valid one.
        if (r == 1 || campo != 21) {
            copiaGemelos(*item, deConyuge);
            MarcaModificado();
        }
        return r;
    }
    if (campo == 138) {
        void* dni = b + itemEn(kRepresentante[0].primero, AnchoNif, v);
        if (Validador().Valida(22, dni) == 1 && v == 1)
            Escribe(itemEn(kRepresentante[0].primero, AnchoNif, 2), dni, AnchoNif);
        return 1;
    }
    if (campo >= 139 && campo <= 144) {
        if (v == 1) {
            const auto& r = kRepresentante[campo - 138];
            Escribe(itemEn(r.primero, r.ancho, 2), b + r.primero, r.ancho);
        }
        return 1;
    }
    if (campo == 150 || campo == 151) {
        if (Validador().Valida(6, b + df(DF::DiaDeclaracion)) != 1) {
            if (campo == 150)
                doc->RellenaBloque(df(DF::DiaDeclaracion), 0, 2);
            else
                doc->RellenaBloque(df(DF::MesDeclaracion), 0, 10);
        }
        return 1;
    }
    if (campo == 152) {
        if (Validador().Valida(16, b + df(DF::AnioDeclaracion)) != 1 ||
            Validador().Valida(6, b + df(DF::DiaDeclaracion)) != 1)
            doc->RellenaBloque(df(DF::AnioDeclaracion), 0, AnchoAnio);
        return 1;
    }
    return 1;
}

int ORD001::OnCellChanged(int campo)
{
    const int r = celdaCambiada(campo);
    RepintaValores();
    ActualizaVistas(HINT_VALORES);
    if (Lista())
        Lista()->FieldChanged(campo);
    return r;
}

int ORD001::OnSeleccionCampo(int campo)
{
    unsigned char* b = Bloque();
    CRentaDoc* doc = Renta();
    const int v = vista();
    if (!b || !doc || v < 1 || v > 5)
        return 0;
    const std::size_t p = static_cast<std::size_t>(v - 1);
    switch (campo) {
        case 1:
            doc->RellenaBloque(df(DF::CodigoAdministracion), ' ', 3 + DF::AnchoDelegacion);
            RepintaValores();
            ConfirmaEditor();
            break;
        case 2:
            RepintaValores();
            break;
        case 17:
        case 19:
            // Single and widowed exclude each other.
            if (b[df(DF::marcaEstadoCivil(campo == 17 ? 1 : 3, v))] != 1)
                return 0;
            ponItem(df(DF::marcaEstadoCivil(campo == 17 ? 3 : 1, 1)), 1, v, 0);
            break;
        case 146:
            MarcaModificado();
            return 0;
        case 147:
            if (b[df(DF::marca146(v))] == 0) {
                ponItem(df(DF::marca147(1)), 1, v, 0);
                const double cero = 0;
                for (std::size_t vector : {DL::ImportePagina1, DL::ImportePagina2, DL::ResultadoFinal})
                    Escribe(DL::Posicion.en(slotVector(vector, static_cast<int>(p))), &cero, sizeof cero);
                ponItem(DL::Posicion.en(DL::opcion21(1)), 1, v, 1);
                ponItem(DL::Posicion.en(DL::opcion24(1)), 1, v, 1);
                ponItem(DL::Posicion.en(DL::opcion25(1)), 1, v, 0);
            }
            break;
        case 148:
            if (b[df(DF::marca147(v))] == 1)
                ponItem(df(DF::marca146(1)), 1, v, 1);
            break;
        default:
            return 0;
    }
    doc->Calcula(1);
    RepintaValores();
    ActualizaVistas(HINT_VALORES);
    return 0;
}

int ORD001::OnValorCambiado(int campo)
{
    const unsigned char* b = Bloque();
    const int v = vista();
    if (campo == 147 && b && v >= 1 && v <= 5 && b[df(DF::marca146(v))] == 0) {
        ponItem(df(DF::marca147(1)), 1, v, 0);
        Recalcula();
    }
    MarcaModificado();
    return 1;
}

int ORD001::OnDetalleCambiado(int campo)
{
    MarcaModificado();
    RepintaValores();
    ActualizaVistas(HINT_VALORES);
    if (Lista())
        Lista()->FieldChanged(campo);
    return 0;
}

void ORD001::ActualizaDatos()
{
    CRentaDoc* doc = Renta();
    unsigned char* b = Bloque();
    const int v = vista();
    if (Lista())
        Lista()->BindControls(1);
    if (doc && b && v >= 1 && v <= 5) {
        // The individual or joint declaration mark follows the view; a child is single.
        ponItem(df(DF::marcaIndividual(1)), 1, v, v == 1 ? 0 : 'x', true);
        ponItem(df(DF::marcaConjunta(1)), 1, v, v == 1 ? 'x' : 0, true);
        if (v >= 4)
            ponItem(df(DF::marcaEstadoCivil(1, 1)), 1, v, 1, true);

        std::memset(doc->m_nifPrimero, 0, sizeof doc->m_nifPrimero);
        std::memcpy(doc->m_nifPrimero, b + df(DF::nif(v)), AnchoNif);
        identificacion::PonTexto(
            doc->m_nombrePrimero, sizeof doc->m_nombrePrimero,
            identificacion::NombreVisible(b, df(DF::apellido1(v)), df(DF::apellido2(v)), df(DF::nombre(v))));
        const std::int32_t* sujetos = doc->sujetos();
        const bool conConyuge = v <= 3 && (v == 3 || sujetos[2] != 0);
        std::memset(doc->m_nifSegundo, 0, sizeof doc->m_nifSegundo);
        std::memset(doc->m_nombreSegundo, 0, sizeof doc->m_nombreSegundo);
        if (conConyuge) {
            std::memcpy(doc->m_nifSegundo, b + df(DF::nifOtroConyuge(v)), AnchoNif);
            identificacion::PonTexto(
                doc->m_nombreSegundo, sizeof doc->m_nombreSegundo,
                identificacion::NombreVisible(b, df(DF::apellido1OtroConyuge(v)), df(DF::apellido2OtroConyuge(v)),
                                              df(DF::nombreOtroConyuge(v))));
        }
    }
    CRentaVista::ActualizaDatos();
    RepintaValores();
}
