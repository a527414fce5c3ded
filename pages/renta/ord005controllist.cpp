/*
 * Binds the two visible rows of a scrolling activity list to the page's field descriptors and runs
 * the numbered row commands over that list. EnlazaFila gives the descriptors addresses taken from
 * the row cursor, so the rows are bound again after the cursor scrolls, turns a page, changes its
 * filter or is replaced. AplicaReglasFilas then decides which of those fields can be typed in.
 * While PrepareSheet builds a printed sheet it sets m_continuacion to 1, which makes the row tails
 * come from a second cursor, m_colas, with a filter and paging of its own.
 */
#include <pages/renta/ord005controllist.h>

#include <calc/bloquedatos100.h>
#include <calc/camposregistro.h>
#include <core/crentadoc.h>
#include <core/textos.h>
#include <views/controldescriptor.h>
#include <views/rowcursorord005a.h>
#include <views/rowcursorord005b.h>

#include <algorithm>

namespace {

namespace E4 = DatosApartadoE4;

constexpr EnlaceCampos kTablaOrd005[] = {
    {2, 2, OrigenValor::NifPersona},
    {3, 3, OrigenValor::NombrePersona},
    {99, 99, OrigenValor::Bloque, E4::Posicion.en(E4::Resultados)},
};

constexpr int kCampoMarca = 4;
constexpr int kCampoTotal = 99;
constexpr int kCampoEtiqueta = 100;
constexpr int kCampoFijo = 102;

/// The cursor column of place k of a visible row.
int columnaDe(int k)
{
    if (k <= 2)
        return k == 0 ? 0 : k + 1;
    // Places 3 to 23 are seven module groups of three cells, and each group lies eight columns
    // after the one before. Place 10 gives g = 2 and j = 1, so its column is 9 + 16 = 25.
    if (k <= 23) {
        const int g = (k - 3) / 3;
        const int j = (k - 3) % 3;
        return (j == 0 ? 7 : j == 1 ? 9 : 13) + 8 * g;
    }
    // From here on the columns have gaps: places 24 to 32 are columns 62 to 70, 33 is 73, 34 to 37
    // are 77 to 80 and 38 to 40 are 84 to 86.
    if (k <= 32)
        return 62 + (k - 24);
    if (k == 33)
        return 73;
    if (k <= 37)
        return 77 + (k - 34);
    return 84 + (k - 38);
}

/// The tail cells of visible row r: fields and their columns.
struct CeldaCola {
    int campo;
    int columna;
};
// The regular cells of both rows end at field 86. The tail fields after it do not follow the order
// of their columns, so they need a table and not a formula.
constexpr CeldaCola kCola[2][6] = {{{88, 87}, {90, 88}, {87, 89}, {89, 90}, {91, 91}, {92, 92}},
                                   {{94, 87}, {96, 88}, {93, 89}, {95, 90}, {97, 91}, {98, 92}}};

}  // namespace

ORD005ControlList::ORD005ControlList() = default;
ORD005ControlList::~ORD005ControlList() = default;

std::span<const EnlaceCampos> ORD005ControlList::TablaEnlaces() const { return kTablaOrd005; }

unsigned char* ORD005ControlList::FilaListada(int fila) const
{
    return m_actividades ? static_cast<unsigned char*>(m_actividades->ColumnAddress(fila, 93)) : nullptr;
}

double ORD005ControlList::AmountAt(int fila, int columna) const
{
    const void* p = m_actividades ? m_actividades->ColumnAddress(fila, columna) : nullptr;
    return p ? leeDouble(p, 0) : 0.0;
}

void ORD005ControlList::EnlazaPagina(int)
{
    // Cleared before the rows are bound, because EnlazaFila would otherwise look for the tails in
    // m_colas.
    m_continuacion = 0;
    m_actividades = m_pDocumento ? std::make_unique<RowCursorORD005A>(*m_pDocumento) : nullptr;
    m_enlaces = {};
    EnlazaFila(0);
    EnlazaFila(1);
    AplicaReglasFilas(0);
    enlazaTextoFijo(kCampoFijo);
    CuentaHojas();
}

void ORD005ControlList::FreeRowLists()
{
    ListaRenta::FreeRowLists();
    // The links are released while their entries are still filled in; emptying the array first
    // would leave nothing to release.
    sueltaEnlaces(m_enlaces);
    m_enlaces = {};
    m_actividades.reset();
    m_colas.reset();
}

void ORD005ControlList::EnlazaFila(int r)
{
    RowCursorORD005A* c = m_actividades.get();
    const int primero = kPrimerCampo + kCeldasFila * r;
    for (int k = 0; k < kCeldasFila; ++k) {
        ControlDescriptor* d = Campo(primero + k);
        if (!d)
            continue;
        // Without a cursor the address is null, so the same loop also unbinds the row.
        d->valor = c ? c->ColumnAddress(r, columnaDe(k)) : nullptr;
        if (k == 0) {
            d->DatosEnlace = c ? c->ColumnAddress(r, 93) : nullptr;
        } else if (k >= 3 && k <= 23 && (k - 3) % 3 == 1) {
            const int g = (k - 3) / 3;
            // Seven groups by two rows fill the 14 entries: group 3 of row 1 is entry 7. The
            // descriptor keeps a pointer to its entry, which therefore has to live in the member
            // array and not in a local.
            EnlaceModulo& e = m_enlaces[static_cast<std::size_t>(2 * g + r)];
            // The entry holds the absolute row number, which is out of date after a scroll until
            // the row is bound again.
            e = {c ? c->ColumnAddress(r, 94 + g) : nullptr, (c ? c->primeraVisible() : 0) + r, g};
            d->DatosEnlace = e.grupo ? &e : nullptr;
        }
    }
    enlazaCola(r, m_continuacion == 1 && m_colas);
}

void ORD005ControlList::enlazaCola(int r, bool conCola)
{
    SectionRowCursor* c = conCola ? static_cast<SectionRowCursor*>(m_colas.get()) : m_actividades.get();
    for (const CeldaCola& celda : kCola[r])
        if (ControlDescriptor* d = Campo(celda.campo))
            d->valor = c ? c->ColumnAddress(r, celda.columna) : nullptr;
}

void ORD005ControlList::AplicaReglasFilas(int desde)
{
    RowCursorORD005A* c = m_actividades.get();
    auto codigoFila = [c](int r) {
        const auto* p = c ? static_cast<const char*>(c->ColumnAddress(r, 0)) : nullptr;
        return p && HayAlfanumerico(p, static_cast<int>(E4::AnchoIdActividad)) == 1;
    };
    // ListedHolder takes an absolute row, while ColumnAddress takes the visible one, hence the
    // sum.
    auto titular = [c](int r) { return c && c->ListedHolder(c->primeraVisible() + r) != 0; };
    auto ponSoloLectura = [this](int campo, bool si) {
        if (ControlDescriptor* d = Campo(campo))
            d->SoloLectur = si ? 1 : 0;
    };
    for (int r = std::max(desde, 0); r <= 1; ++r) {
        const int b = kPrimerCampo + kCeldasFila * r;
        const bool cod = codigoFila(r);
        const bool tit = titular(r);
        ponSoloLectura(b + 1, true);
        ponSoloLectura(b + 2, !cod);
        // The second row's first cell opens once the first row has both holder and code, so rows
        // are filled from the top. A second row that already has a code stays open in any case.
        // Since this depends on row 0, a change there needs a pass with desde = 0.
        if (r == 1)
            ponSoloLectura(b, !((titular(0) && codigoFila(0)) || cod));
        for (int g = 0; g < E4::NumModulos; ++g) {
            // The group's text sits in a column that no place shows. For g = 2 it is column 24,
            // and it decides whether place 10 is open.
            const auto* texto = c ? static_cast<const char*>(c->ColumnAddress(r, 8 + 8 * g)) : nullptr;
            const bool conModulo = texto && HayAlfanumerico(texto, static_cast<int>(E4::AnchoModuloDescripcion)) == 1;
            ponSoloLectura(b + 4 + 3 * g, !(cod && tit && conModulo));
        }
        for (int k : {26, 34, 37, 39})
            ponSoloLectura(b + k, !(cod && tit));
    }
}

void ORD005ControlList::CuentaHojas()
{
    cuentaHojas({E4::Posicion.offset, &E4::fila, E4::NumFilas, E4::Codigo, E4::Epigrafe, E4::Porcentaje});
}

void ORD005ControlList::ResetRows()
{
    ListaRenta::ResetRows();
    const int p = DameModalidadDeclaracion(m_pDocumento);
    // A printed sheet filters both cursors by holder; on screen only the activity list exists for
    // the rows, and it takes the person filter instead.
    if (m_continuacion == 1) {
        if (m_actividades)
            m_actividades->FilterByHolder(p);
        if (m_colas)
            m_colas->FilterByHolder(p);
        EnlazaFila(0);
        EnlazaFila(1);
    } else {
        if (m_actividades)
            m_actividades->SetPersonFilter(p);
        EnlazaFila(0);
        AplicaReglasFilas(0);
        EnlazaFila(1);
        AplicaReglasFilas(1);
    }
    CuentaHojas();
}

int ORD005ControlList::RowCommand(int seccion, int fila, int orden)
{
    return seccion == kSeccion ? Orden(fila, orden, 0) : 0;
}

int ORD005ControlList::Orden(int r, int orden, int valor)
{
    RowCursorORD005A* c = m_actividades.get();
    if (!c)
        return 0;
    m_primeraVisible = c->primeraVisible();
    const int a = m_primeraVisible + r;
    // Both holders are read before any command runs, so order 105 compares them as they stood on
    // entry.
    const unsigned char h = c->ListedHolder(a);
    const unsigned char s = c->SectionHolder(a);
    int resultado = 0;
    switch (orden) {
        case -1:
            resultado = c->Scroll(r != 0 ? 1 : 0);
            m_primeraVisible = c->primeraVisible();
            // The descriptors still point at the rows shown before the scroll, so both are bound
            // again before the rules read them.
            EnlazaFila(0);
            EnlazaFila(1);
            AplicaReglasFilas(0);
            break;
        case -2:
            resultado = c->CanScroll(r != 0 ? 1 : 0);
            break;
        case 101:
            c->RowCommand(r, 101, valor);
            AplicaReglasFilas(0);
            break;
        case 102:
            c->RowCommand(r, 102, 0);
            c->RowCommand(r, 101, 0);
            c->RowCommand(r, 106, 0);
            EnlazaFila(0);
            EnlazaFila(1);
            AplicaReglasFilas(0);
            break;
        case 103:
            if (h == 0)
                break;
            // An accepted dialog is stored with 101 before 106 reloads the row. Any other answer,
            // or no callback at all, only reloads it.
            if (abreInformacion && abreInformacion(r, valor) == 1) {
                c->RowCommand(r, 101, 0);
                if (m_pDocumento)
                    m_pDocumento->SetModifiedFlag(true);
                c->RowCommand(r, 106, 0);
                if (m_pDocumento)
                    m_pDocumento->entorno().ActualizaVistas(1);
            } else {
                c->RowCommand(r, 106, 0);
            }
            // This is 1 whatever the dialog answered; 0 is left for a row without a holder.
            resultado = 1;
            break;
        case 104:
            c->RowCommand(r, 104, valor);
            break;
        case 105:
            // Acts only when the section already has a holder and it differs from the listed one.
            // The module figures are then reset before the row is stored.
            if (s != 0 && s != h) {
                c->RowCommand(r, 104, 1);
                c->RowCommand(r, 101, 0);
                AplicaReglasFilas(r);
            }
            break;
        case 106:
            c->RowCommand(r, 106, 0);
            break;
        default:
            break;
    }
    CuentaHojas();
    return resultado;
}

int ORD005ControlList::PrepareSheet(int hoja, int modo)
{
    m_marcaHoja.Pon(' ');
    int resultado = 0;
    if (hoja == 1) {
        BindControls(1);
        if (m_actividades)
            m_actividades->FilterByAmount();
        m_colas = m_pDocumento ? std::make_unique<RowCursorORD005B>(*m_pDocumento) : nullptr;
        if (m_colas)
            m_colas->FilterByAmount();
        // Has to be 1 before the next calls, since EnlazaFila and ResetRows both choose their
        // cursors by it.
        m_continuacion = 1;
        EnlazaFila(0);
        EnlazaFila(1);
        ResetRows();
        resultado = 1;
        if (m_hojas == 1) {
            m_marcaHoja.Pon('1');
            if (ControlDescriptor* d = Campo(kCampoMarca))
                d->ReadValue();
        }
    } else if (m_hojas < hoja - 1) {
        // m_hojas counts the continuation sheets, so sheet 2 needs one of them. With m_hojas = 1,
        // sheet 3 gives 1 < 2 and ends here with result 0.
        quitaEtiqueta(kCampoEtiqueta);
        m_colas.reset();
    } else {
        resultado = 1;
        // While m_conEtiqueta is set the sheet is left as it stands, without turning another page,
        // and the result is still 1.
        if (!m_conEtiqueta) {
            m_continuacion = 1;
            if (ControlDescriptor* d = Campo(kCampoMarca)) {
                d->valor = nullptr;
                d->texto.clear();
            }
            // Both lists are filtered afresh here, and the page turn below then moves them past
            // the rows of the first sheet.
            if (modo == 1 || !m_colas) {
                if (m_actividades)
                    m_actividades->FilterByAmount();
                m_colas = m_pDocumento ? std::make_unique<RowCursorORD005B>(*m_pDocumento) : nullptr;
                if (m_colas)
                    m_colas->FilterByAmount();
            }
            if (m_actividades)
                m_actividades->PageForward();
            if (m_colas)
                m_colas->PageForward();
            EnlazaFila(0);
            EnlazaFila(1);
            // The total is unbound so that a continuation sheet does not repeat it.
            if (ControlDescriptor* d = Campo(kCampoTotal))
                d->valor = nullptr;
            ponEtiqueta(kCampoEtiqueta);
        }
    }
    // Back to screen mode: later bindings take the tails from the activity list again.
    m_continuacion = 0;
    return resultado;
}

void ORD005ControlList::SetPrintMarks(int hoja) { marcaHoja(hoja, kCampoMarca); }
