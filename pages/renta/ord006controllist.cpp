/*
 * Ties the cells of page 206 to the memory of the farming rows and decides which ones can be
 * edited. A row cursor over the document gives each column's address; EnlazaFila puts the
 * addresses in the cell descriptors and AplicaReglasFilas sets their read-only flags from the
 * row's data. The cursor must exist before either runs; with no document the row cells are bound
 * to null. RowCommand passes orders to the cursor and binds again after those that can move or
 * replace rows. PrepareSheet prints rows 2 and 3 through the same cells.
 */
#include <pages/renta/ord006controllist.h>

#include <calc/bloquedatos100.h>
#include <calc/camposregistro.h>
#include <core/crentadoc.h>
#include <views/controldescriptor.h>
#include <views/rowcursorord006.h>

#include <algorithm>
#include <cctype>

namespace {

namespace E5 = DatosApartadoE5;
namespace DF = DatosFamiliares;

constexpr EnlaceCampos kTablaOrd006[] = {
    {1, 1, OrigenValor::NifPersona},
    {2, 2, OrigenValor::NombrePersona},
    {140, 140, OrigenValor::Bloque, DF::Posicion.en(DF::referencia(1))},
    {142, 142, OrigenValor::Ejemplar},
};

constexpr int kCampoHoja = 3;
constexpr int kCampoTotal1 = 138;
constexpr int kCampoTotal2 = 139;
constexpr int kCampoEtiquetaOrd006 = 141;
constexpr int kCampoFijoOrd006 = 143;
constexpr int kAnchoCodigo = 3;

/// The cursor column of cell k (0 to 61) of a row.
int columnaDeOrd006(int k)
{
    if (k == 0)
        return 2;
    if (k == 1)
        return 0;
    if (k == 2)
        return 3;
    if (k <= 39) {
        const int j = k / 3;
        const int q = k % 3;
        return q == 0 ? 1 + 4 * j : q == 1 ? 3 + 4 * j : 4 + 4 * j;
    }
    if (k <= 43)
        return 55 + (k - 40);
    if (k == 44)
        return 59;
    if (k <= 49)
        return 61 + (k - 45);
    // Cells 50 to 52 leave the column order: they take 68, then 66 and 67.
    if (k == 50)
        return 68;
    if (k <= 52)
        return 66 + (k - 51);
    if (k <= 59)
        return 69 + (k - 53);
    return 76 + (k - 60);
}

// The first two tail cells are swapped: cell 0 takes column 79 and cell 1 takes column 78.
constexpr int kColumnasCola[] = {79, 78, 80, 81, 82};

/// The product lines that activity key character `c` opens.
std::span<const int> lineasAbiertas(char c)
{
    // The lists are static because the returned span just points at them; a plain local array
    // would be gone when the caller reads it.
    static constexpr int l1[] = {1, 3, 4, 6, 7, 8, 9, 10, 12, 13};
    static constexpr int l2[] = {2, 5, 13};
    static constexpr int l3[] = {1, 4, 7, 9, 12};
    static constexpr int l4[] = {12, 13};
    static constexpr int l56[] = {11, 13};
    static constexpr int l7[] = {1, 3, 4, 6, 7, 8, 9, 10, 12};
    static constexpr int l8[] = {2, 5};
    static constexpr int l9[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12};
    switch (c) {
        case '1':
            return l1;
        case '2':
            return l2;
        case '3':
            return l3;
        case '4':
            return l4;
        case '5':
        case '6':
            return l56;
        case '7':
            return l7;
        case '8':
            return l8;
        case '9':
            return l9;
        default:
            return {};
    }
}

}  // namespace

ORD006ControlList::ORD006ControlList() = default;
ORD006ControlList::~ORD006ControlList() = default;

std::span<const EnlaceCampos> ORD006ControlList::TablaEnlaces() const { return kTablaOrd006; }

// Column 83 is the row record itself, so callers index the pointer with the E5 offsets. The result
// is null while there is no cursor.
unsigned char* ORD006ControlList::FilaListada(int fila) const
{
    return m_filas ? static_cast<unsigned char*>(m_filas->ColumnAddress(fila, 83)) : nullptr;
}

// `columna` has to be one that holds a double. A null address gives 0.0, which the caller can't
// tell from a stored zero.
double ORD006ControlList::AmountAt(int fila, int columna) const
{
    const void* p = m_filas ? m_filas->ColumnAddress(fila, columna) : nullptr;
    return p ? leeDouble(p, 0) : 0.0;
}

// Reads at most three characters and needs no terminator: leading blanks are skipped and the first
// non-digit stops it. " 12" gives 12, "7A " gives 7 and "A12" gives 0, which the rules take as a
// row with no code.
int ORD006ControlList::CodigoFila(int fila) const
{
    const auto* p = m_filas ? static_cast<const char*>(m_filas->ColumnAddress(fila, 0)) : nullptr;
    if (!p)
        return 0;
    int i = 0;
    while (i < kAnchoCodigo && p[i] == ' ')
        ++i;
    int v = 0;
    // The cast keeps isdigit defined for characters above 127, which are negative where char is
    // signed.
    while (i < kAnchoCodigo && std::isdigit(static_cast<unsigned char>(p[i])))
        v = v * 10 + (p[i++] - '0');
    return v;
}

void ORD006ControlList::EnlazaPagina(int)
{
    m_continuacion = 0;
    m_conEtiqueta = false;
    m_filas = m_pDocumento ? std::make_unique<RowCursorORD006>(*m_pDocumento) : nullptr;
    // The links hold addresses obtained from the former cursor, so they are emptied before the
    // rows are bound again.
    m_enlaces = {};
    EnlazaFila(0);
    EnlazaFila(1);
    AplicaReglasFilas(0);
    enlazaTextoFijo(kCampoFijoOrd006);
    // The sheet mark and the continuation label have no value on screen; PrepareSheet fills them
    // in for printing.
    if (ControlDescriptor* d = Campo(kCampoHoja))
        d->valor = nullptr;
    if (ControlDescriptor* d = Campo(kCampoEtiquetaOrd006))
        d->valor = nullptr;
    CuentaHojas();
}

void ORD006ControlList::FreeRowLists()
{
    ListaRenta::FreeRowLists();
    // The links are released before they are emptied, and the cursor that supplied their addresses
    // goes last.
    sueltaEnlaces(m_enlaces);
    m_enlaces = {};
    m_filas.reset();
}

// Positions 2 and 3 share the cells of 0 and 1, since PrimerCampo looks at r % 2, so binding one
// pair replaces the other. `r` counts from the first visible row, while `absoluta` is the place in
// the whole list.
void ORD006ControlList::EnlazaFila(int r)
{
    RowCursorORD006* c = m_filas.get();
    const int primero = PrimerCampo(r);
    const int absoluta = (c ? c->primeraVisible() : 0) + r;
    const unsigned char* fila = c ? static_cast<const unsigned char*>(c->ColumnAddress(r, 83)) : nullptr;
    const char clave = fila ? static_cast<char>(fila[E5::Tipo]) : 0;
    for (int k = 0; k < 62; ++k) {
        ControlDescriptor* d = Campo(primero + k);
        if (!d)
            continue;
        d->valor = c ? c->ColumnAddress(r, columnaDeOrd006(k)) : nullptr;
        if (k == 0) {
            d->DatosEnlace = c ? c->ColumnAddress(r, 4) : nullptr;
        } else if (k == 1) {
            d->DatosEnlace = c ? c->ColumnAddress(r, 83) : nullptr;
        } else if (k >= 3 && k <= 39 && k % 3 == 0) {
            const int j = k / 3;
            EnlaceProducto& e = m_enlaces[static_cast<std::size_t>(4 * (j - 1) + r)];
            e = {c ? c->ColumnAddress(r, 2 + 4 * j) : nullptr, absoluta, j};
            d->DatosEnlace = e.producto ? &e : nullptr;
        } else if (k == 44) {
            // Keys 1, 3, 6 and 7 link the cell to column 60; another key sets the link to null,
            // which also removes the one a previous row left in the descriptor.
            const bool conDetalle = clave == '1' || clave == '3' || clave == '6' || clave == '7';
            d->DatosEnlace = c && conDetalle ? c->ColumnAddress(r, 60) : nullptr;
        }
    }
    for (int k = 0; k < 5; ++k)
        if (ControlDescriptor* d = Campo(PrimerCampoCola(r) + k))
            d->valor = c ? c->ColumnAddress(r, kColumnasCola[k]) : nullptr;
    unsigned char* b = Bloque();
    // Both totals come from the declaration block, not from a row. Positions 2 and 3 set them to
    // null, so the continuation sheet doesn't repeat them.
    for (int n : {kCampoTotal1, kCampoTotal2})
        if (ControlDescriptor* d = Campo(n))
            d->valor = r < 2 && b ? b + E5::Posicion.en(n == kCampoTotal1 ? E5::VolumenNoCompartido : E5::Resultados)
                                  : nullptr;
}

// Row 1 depends on row 0, so a change in row 0 has to start at 0, while a change in row 1 can
// start at 1.
void ORD006ControlList::AplicaReglasFilas(int desde)
{
    RowCursorORD006* c = m_filas.get();
    auto titular = [c](int r) { return c && c->ListedHolder(c->primeraVisible() + r) != 0; };
    auto ro = [this](int campo, bool si) {
        if (ControlDescriptor* d = Campo(campo))
            d->SoloLectur = si ? 1 : 0;
    };
    for (int r = std::max(desde, 0); r <= 1; ++r) {
        const int b = PrimerCampo(r);
        const int codigo = CodigoFila(r);
        const unsigned char* fila = FilaListada(r);
        const char clave = fila ? static_cast<char>(fila[E5::Tipo]) : 0;
        const bool conCodigo = codigo > 0;
        bool bloqueada = false;
        if (r == 1) {
            // Row 1 opens once row 0 has a holder and a code. A code of its own also keeps it
            // open, so a filled row isn't locked when the one above is emptied.
            const bool abierta = (titular(0) && CodigoFila(0) > 0) || conCodigo;
            ro(b + 1, !abierta);
            if (!abierta) {
                ro(b, true);
                bloqueada = true;
            }
        }
        if (!bloqueada)
            ro(b, !conCodigo);
        ro(b + 2, !bloqueada && conCodigo && fila && leeDouble(fila, E5::Porcentaje) > 0);
        for (int q = 1; q <= 17; ++q)
            ro(b + 3 * q, true);
        if (titular(r) && conCodigo) {
            for (int j : lineasAbiertas(clave))
                ro(b + 3 * j, false);
            ro(b + 44, clave == '2' || clave == '6' || clave == '8');
            ro(b + 55, false);
            ro(b + 60, false);
        } else {
            ro(b + 44, true);
            ro(b + 55, true);
            ro(b + 60, true);
        }
    }
}

void ORD006ControlList::CuentaHojas()
{
    cuentaHojas({E5::Posicion.offset, &E5::fila, E5::NumFilas, E5::Codigo, E5::Subtipo, E5::Porcentaje});
}

void ORD006ControlList::ResetRows()
{
    ListaRenta::ResetRows();
    // The filter goes in before the rows are bound, since the addresses and the rules are asked of
    // the filtered cursor.
    if (m_filas)
        m_filas->SetPersonFilter(DameModalidadDeclaracion(m_pDocumento));
    EnlazaFila(0);
    EnlazaFila(1);
    AplicaReglasFilas(0);
    CuentaHojas();
}

int ORD006ControlList::RowCommand(int seccion, int r, int orden)
{
    RowCursorORD006* c = m_filas.get();
    if (seccion != kSeccion || !c)
        return 0;
    m_primeraVisible = c->primeraVisible();
    const int a = m_primeraVisible + r;
    // Both holders are read before the order runs, because the order itself may change them.
    const unsigned char h = c->ListedHolder(a);
    const unsigned char s = c->SectionHolder(a);
    int resultado = 0;
    auto reenlaza = [this] {
        EnlazaFila(0);
        EnlazaFila(1);
        AplicaReglasFilas(0);
    };
    switch (orden) {
        case -1:
            resultado = c->Scroll(r != 0 ? 1 : 0);
            m_primeraVisible = c->primeraVisible();
            reenlaza();
            break;
        case -2:
            resultado = c->CanScroll(r != 0 ? 1 : 0);
            break;
        case 84:
        case 85:
        case 87:
            c->RowCommand(r, orden, 0);
            reenlaza();
            break;
        // The page's answer decides: 1 stores the row with 84 and marks the document as modified,
        // anything else reloads the row with 87. Both ways return 1; a row with no holder opens
        // nothing and returns 0.
        case 86:
            if (h == 0)
                break;
            if (abreDatos && abreDatos(r) == 1) {
                c->RowCommand(r, 84, 0);
                if (m_pDocumento)
                    m_pDocumento->SetModifiedFlag(true);
            } else {
                c->RowCommand(r, 87, 0);
            }
            resultado = 1;
            break;
        case 88:
            if (s != 0 && s != h) {
                c->RowCommand(r, 89, 0);
                AplicaReglasFilas(r);
            }
            break;
        default:
            break;
    }
    CuentaHojas();
    return resultado;
}

int ORD006ControlList::PrepareSheet(int hoja, int)
{
    if (m_filas)
        m_filas->RowCommand(0, 90, 1);
    m_continuacion = 1;
    CuentaHojas();
    if (hoja == 1) {
        if (m_hojas >= 1)
            m_primeraHoja.Enlaza(Campo(kCampoHoja));
        EnlazaFila(0);
        EnlazaFila(1);
        return 1;
    }
    // Sheet n needs m_hojas to be at least n - 1: with m_hojas at 1, sheet 2 is prepared, while
    // sheet 3 loses the label and returns 0.
    if (m_hojas < hoja - 1) {
        quitaEtiqueta(kCampoEtiquetaOrd006);
        return 0;
    }
    // While the label is in place, rows 2 and 3 are taken as already bound and nothing is done
    // again.
    if (!m_conEtiqueta) {
        m_primeraHoja.Pon(' ');
        EnlazaFila(2);
        EnlazaFila(3);
        ponEtiqueta(kCampoEtiquetaOrd006);
    }
    return 1;
}

void ORD006ControlList::SetPrintMarks(int hoja) { marcaHoja(hoja, kCampoHoja); }
