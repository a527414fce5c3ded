#include <pages/renta/listaactividades.h>

#include <calc/bloquedatos100.h>
#include <core/crentadoc.h>
#include <platform/base/cp1252.h>
#include <platform/ui/crecursos.h>
#include <views/controldescriptor.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

namespace E3 = DatosApartadoE3;
namespace DF = DatosFamiliares;

bool contiene(std::span<const int> bytes, int b) { return std::find(bytes.begin(), bytes.end(), b) != bytes.end(); }

void ponFormato(ControlDescriptor* d, const char* formato, const char* internet)
{
    std::snprintf(d->StrValidac, sizeof d->StrValidac, "%s", formato);
    d->ParseFormat();
    std::snprintf(d->FmInternet, sizeof d->FmInternet, "%s", internet);
}

}  // namespace

int SeccionActividades::campoDe(int b) const
{
    for (std::size_t k = 0; k < celdas.size(); ++k)
        if (celdas[k].byte == b)
            return primero + static_cast<int>(k);
    return 0;
}

ListaActividades::~ListaActividades() = default;

ListaActividades::ListaActividades(const DisenoActividades& diseno) : m_diseno(diseno)
{
    auto& t = m_tabla;
    std::size_t& n = m_filasTabla;
    t[n++] = {1, 1, OrigenValor::NifPersona};
    t[n++] = {2, 2, OrigenValor::NombrePersona};
    t[n++] = {diseno.campoTotal, diseno.campoTotal, OrigenValor::Bloque,
              diseno.registro + DatosApartadoE12::Resultados};
    if (diseno.primerE3 != 0) {
        for (int g = 0; g < E3::NumGrupos; ++g)
            t[n++] = {diseno.primerE3 + g,
                      diseno.primerE3 + g,
                      OrigenValor::Bloque,
                      E3::Posicion.en(E3::grupo(g)),
                      0,
                      E3::Posicion.en(E3::grupo(g) + E3::ImporteDeclarante)};
        t[n++] = {diseno.campoTotalE3, diseno.campoTotalE3, OrigenValor::Bloque, E3::Posicion.en(E3::Total)};
    }
    t[n++] = {diseno.campoReferencia, diseno.campoReferencia, OrigenValor::Bloque, DF::Posicion.en(DF::referencia(1))};
    t[n++] = {diseno.campoEjemplar, diseno.campoEjemplar, OrigenValor::Ejemplar};
}

std::span<const EnlaceCampos> ListaActividades::TablaEnlaces() const { return {m_tabla.data(), m_filasTabla}; }

int ListaActividades::SeccionDe(int campo) const
{
    for (int s = 0; s < 6; ++s)
        if (m_diseno.secciones[static_cast<std::size_t>(s)].contiene(campo))
            return s;
    return -1;
}

const SeccionActividades* ListaActividades::seccionPorId(int id, int* indice) const
{
    for (int s = 0; s < 6; ++s)
        if (m_diseno.secciones[static_cast<std::size_t>(s)].id == id) {
            *indice = s;
            return &m_diseno.secciones[static_cast<std::size_t>(s)];
        }
    return nullptr;
}

void ListaActividades::EnlazaPagina(int)
{
    m_hayMas = false;
    if (ControlDescriptor* d = Campo(3))
        d->valor = nullptr;
    if (ControlDescriptor* d = Campo(m_diseno.campoHoja))
        d->valor = nullptr;
    for (int s = 0; s < 6; ++s) {
        const SeccionActividades& sec = m_diseno.secciones[static_cast<std::size_t>(s)];
        m_cursores[static_cast<std::size_t>(s)] =
            m_pDocumento ? std::make_unique<SectionRowCursor>(*m_pDocumento, *sec.cursor) : nullptr;
        enlazaSeccion(s);
    }
    calculaHayMas();
}

void ListaActividades::FreeRowLists()
{
    ListaRenta::FreeRowLists();
    for (auto& c : m_cursores)
        c.reset();
}

void ListaActividades::enlazaSeccion(int s)
{
    const SeccionActividades& sec = m_diseno.secciones[static_cast<std::size_t>(s)];
    SectionRowCursor* cursor = Cursor(s);
    for (std::size_t k = 0; k < sec.celdas.size(); ++k) {
        const int campo = sec.primero + static_cast<int>(k);
        ControlDescriptor* d = Campo(campo);
        if (!d)
            continue;
        d->valor = cursor ? cursor->ColumnAddress(0, sec.celdas[k].columna) : nullptr;
        if (sec.celdas[k].byte == sec.enlaceByte) {
            void* segunda = &m_entero;
            if (sec.enlaceSegundaColumna >= 0)
                segunda = cursor ? cursor->ColumnAddress(0, sec.enlaceSegundaColumna) : nullptr;
            else
                m_entero = 0;
            EnlaceDoble(campo, d->valor, segunda);
            d->decimales = -1;
        }
    }
    aplicaSoloLectura(s);
}

void ListaActividades::aplicaSoloLectura(int s)
{
    const SeccionActividades& sec = m_diseno.secciones[static_cast<std::size_t>(s)];
    SectionRowCursor* cursor = Cursor(s);
    const bool vacia = !cursor || cursor->SectionHolder(cursor->primeraVisible()) == 0;
    for (std::size_t k = 1; k < sec.celdas.size(); ++k) {
        ControlDescriptor* d = Campo(sec.primero + static_cast<int>(k));
        if (!d)
            continue;
        const int b = sec.celdas[k].byte;
        const bool mientrasVacia = sec.vaciaTodas ? b != sec.vaciaExcepto
                                                  : (b == static_cast<int>(DatosApartadoE12::CortaIngresos) ||
                                                     b == static_cast<int>(DatosApartadoE12::CortaGastos));
        if (contiene(sec.soloLectura, b))
            d->SoloLectur = 1;
        else if (mientrasVacia)
            d->SoloLectur = vacia ? 1 : 0;
        else
            d->SoloLectur = d->soloLecturaCargado;
    }
}

void ListaActividades::calculaHayMas()
{
    const int v = DameModalidadDeclaracion(m_pDocumento);
    m_hayMas = false;
    for (int s = 0; s < 6; ++s) {
        SectionRowCursor* c = Cursor(s);
        if (!c)
            continue;
        if (v == 1 ? c->SectionHolder(1) != 0 : (c->SectionHolder(0) == v && c->SectionHolder(1) == v))
            m_hayMas = true;
    }
}

void ListaActividades::ResetRows()
{
    ListaRenta::ResetRows();
    const int v = DameModalidadDeclaracion(m_pDocumento);
    for (int s = 0; s < 6; ++s) {
        if (SectionRowCursor* c = Cursor(s))
            c->SetPersonFilter(v);
        enlazaSeccion(s);
    }
    calculaHayMas();
}

int ListaActividades::RowCommand(int seccion, int fila, int orden)
{
    int s = -1;
    const SeccionActividades* sec = seccionPorId(seccion, &s);
    SectionRowCursor* cursor = sec ? Cursor(s) : nullptr;
    if (!cursor)
        return 0;
    int r = 0;
    switch (orden) {
        case 500: {
            const auto* titular =
                static_cast<const unsigned char*>(cursor->ColumnAddress(fila, sec->celdas[0].columna));
            if (titular && *titular == 0) {
                cursor->RowCommand(fila, 500, 0);
                enlazaSeccion(s);
            }
            break;
        }
        case 501:
            cursor->RowCommand(fila, 501, 0);
            aplicaSoloLectura(s);
            break;
        case 502:
            cursor->RowCommand(fila, 502, 0);
            break;
        case -1:
            r = cursor->Scroll(fila);
            enlazaSeccion(s);
            break;
        case -2:
            r = cursor->CanScroll(fila);
            break;
        default:
            break;
    }
    calculaHayMas();
    return r;
}

double ListaActividades::ImporteVisible(int s, int byte) const
{
    const SeccionActividades& sec = m_diseno.secciones[static_cast<std::size_t>(s)];
    const int campo = sec.campoDe(byte);
    const ControlDescriptor* d = campo ? Campo(campo) : nullptr;
    double v = 0;
    if (d && d->valor)
        std::memcpy(&v, d->valor, sizeof v);
    return v;
}

int ListaActividades::PrepareSheet(int hoja, int)
{
    ControlDescriptor* etiqueta = Campo(m_diseno.campoHoja);
    if (hoja == 1) {
        m_hojaPreparada = false;
        BindControls(1);
        ResetRows();
        m_marcas[0] = m_hayMas ? '1' : '0';
        return 1;
    }
    if (hoja != 2 || !m_hayMas) {
        std::memset(m_hoja, 0, sizeof m_hoja);
        if (etiqueta)
            etiqueta->valor = nullptr;
        return 0;
    }
    if (!m_hojaPreparada) {
        const std::string texto = cp1252::desdeUtf8(Recursos().Texto("140", "HOJA COMPLEMENTARIA"));
        std::memset(m_hoja, 0, sizeof m_hoja);
        std::memcpy(m_hoja, texto.data(), std::min(texto.size(), sizeof m_hoja - 1));
        if (ControlDescriptor* d = Campo(3))
            d->valor = nullptr;
        for (int s = 0; s < 6; ++s) {
            if (SectionRowCursor* c = Cursor(s))
                c->PageForward();
            enlazaSeccion(s);
        }
        // The totals print on the first sheet only.
        const int ultimoSoloPrimera = m_diseno.campoTotalE3 ? m_diseno.campoTotalE3 : m_diseno.campoTotal;
        for (int campo = m_diseno.campoTotal; campo <= ultimoSoloPrimera; ++campo)
            if (ControlDescriptor* d = Campo(campo))
                d->valor = nullptr;
        if (etiqueta)
            etiqueta->valor = m_hoja;
        m_hojaPreparada = true;
    }
    return 1;
}

void ListaActividades::SetPrintMarks(int primeraHoja)
{
    m_marcas[0] = primeraHoja == 1 && m_hayMas ? '1' : '0';
    if (ControlDescriptor* d = Campo(3)) {
        d->valor = &m_marcas[0];
        ponFormato(d, "S1.0", "010X");
    }
    // The two choices of sections B and E print as one digit in the first choice cell.
    for (int s : {1, 4}) {
        const SeccionActividades& sec = m_diseno.secciones[static_cast<std::size_t>(s)];
        const int campo1 = sec.campoDe(kEleccion1), campo2 = sec.campoDe(kEleccion2);
        const ControlDescriptor* d1 = Campo(campo1);
        const ControlDescriptor* d2 = Campo(campo2);
        auto marcado = [](const ControlDescriptor* d) {
            std::int32_t v = 0;
            if (d && d->valor)
                std::memcpy(&v, d->valor, sizeof v);
            return v != 0;
        };
        char& marca = m_marcas[s == 1 ? 1 : 2];
        marca = marcado(d1) ? '1' : marcado(d2) ? '2' : ' ';
        if (ControlDescriptor* d = Campo(campo1)) {
            d->valor = &marca;
            ponFormato(d, "S1.0", "010X");
        }
    }
}
