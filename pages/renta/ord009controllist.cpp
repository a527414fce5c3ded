/*
 * Binds the on-screen rows of six lists to cursors over the document and carries out the commands
 * the page sends for them. EnlazaPagina creates the cursors, and enlazaLista then points the
 * fields at the visible records and sets which cells can be edited. RowCommand works on the record
 * under a visible row, then repaints and recounts the sheets. For printing, PrepareSheet binds
 * sheet 1 as on screen and moves the same cursors on for the later sheets, so sheet 1 resets what
 * a print run leaves behind. List D goes through m_d, the other five through m_cursores.
 */
#include <pages/renta/ord009controllist.h>

#include <pages/renta/listamodulos.h>

#include <calc/bloquedatos100.h>
#include <core/ckodaldoc.h>
#include <views/ckodalview.h>
#include <views/controldescriptor.h>
#include <views/cursoressecciones.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

namespace G2 = DatosApartadoG2;
constexpr std::size_t VOrd009 = TamanoVectorMiembros;

constexpr std::size_t g2Ord009(std::size_t c) { return G2::Posicion.en(c); }

// Only the fields outside the rows are listed here. The cells of the lists get their address from
// BindRow or m_d, and the sheet mark (3) from m_marcaHoja.
constexpr EnlaceCampos kTablaOrd009[] = {
    {1, 1, OrigenValor::NifPersona},
    {2, 2, OrigenValor::NombrePersona},
    {13, 13, OrigenValor::Bloque, g2Ord009(G2::Resultados2)},
    {23, 23, OrigenValor::Bloque, g2Ord009(G2::Resultados3)},
    {39, 39, OrigenValor::Bloque, g2Ord009(G2::Resultados4)},
    {97, 99, OrigenValor::Bloque, g2Ord009(G2::Perdidas5), VOrd009},
    {109, 109, OrigenValor::Bloque, g2Ord009(G2::Resultados6)},
    {119, 119, OrigenValor::Bloque, g2Ord009(G2::Resultados7)},
};

// The short lists: section, cursor, first column, first field, cells of a row.
struct Corta {
    int seccion;
    const DefinicionCursor* cursor;
    int columna;
    int campo;
    int celdas;
};
// Field numbers follow from these figures: cell k of visible row r is campo + celdas * r + k, on
// cursor column columna + k. In C, row 1 starts at 24 + 5 = 29. D has no entry, so corta gives
// null for it.
const Corta kCortas[] = {
    {999, &RowCursorORD009A, 0, 4, 3},     {1000, &RowCursorORD009B, 3, 14, 3},   {1001, &RowCursorORD009C, 6, 24, 5},
    {1003, &RowCursorORD009E, 36, 100, 3}, {1004, &RowCursorORD009F, 39, 110, 3},
};
constexpr int kSeccionCOrd009 = 1001;
constexpr int kCampoHojaOrd009 = 3;
constexpr int kCampoEtiquetaOrd009 = 121;
// The totals, which print on the first sheet only.
constexpr int kTotales[] = {119, 109, 99, 98, 97, 39, 23, 13};

const Corta* corta(int seccion)
{
    for (const Corta& c : kCortas)
        if (c.seccion == seccion)
            return &c;
    return nullptr;
}

// Section 999 takes slot 0 and 1004 slot 5. Slot 3 stays empty, as the cursor of D lives in m_d.
int indiceOrd009(int seccion) { return seccion - ORD009ControlList::kSeccionA; }

// Byte value 1 or an x in either case counts as marked; the character '1' does not.
bool marcada(unsigned char c) { return c == 1 || c == 'x' || c == 'X'; }

}  // namespace

ORD009ControlList::ORD009ControlList() = default;
ORD009ControlList::~ORD009ControlList() = default;

std::span<const EnlaceCampos> ORD009ControlList::TablaEnlaces() const { return kTablaOrd009; }

SectionRowCursor* ORD009ControlList::Cursor(int seccion) const
{
    if (seccion == kSeccionD)
        return m_d.cursor();
    const int k = indiceOrd009(seccion);
    return k >= 0 && k < 6 ? m_cursores[static_cast<std::size_t>(k)].get() : nullptr;
}

int ORD009ControlList::PrimerCampo(int seccion, int fila)
{
    const Corta* c = corta(seccion);
    return c && fila >= 0 && fila < 3 ? c->campo + c->celdas * fila : 0;
}

// Finds the list whose three visible rows span the field, then divides by the cells of a row:
// field 31 is in C, (31 - 24) / 5 = row 1. The outputs are left untouched when nothing matches.
bool ORD009ControlList::FilaDe(int campo, int* seccion, int* fila)
{
    for (const Corta& c : kCortas)
        if (campo >= c.campo && campo < c.campo + 3 * c.celdas) {
            *seccion = c.seccion;
            *fila = (campo - c.campo) / c.celdas;
            return true;
        }
    return false;
}

void ORD009ControlList::EnlazaPagina(int)
{
    // The cursors come first because binding asks them for addresses. Without a document they are
    // null, and BindRow then clears the fields instead of leaving them on old records.
    for (const Corta& c : kCortas)
        m_cursores[static_cast<std::size_t>(indiceOrd009(c.seccion))] =
            m_pDocumento ? std::make_unique<SectionRowCursor>(*m_pDocumento, *c.cursor) : nullptr;
    m_d.Crea(m_pDocumento);
    m_rastros = {-1, -1, -1};
    for (const Corta& c : kCortas)
        enlazaLista(c.seccion);
    m_d.EnlazaTodas(*this);
    CountSheets();
}

void ORD009ControlList::FreeRowLists()
{
    ListaRenta::FreeRowLists();
    for (auto& c : m_cursores)
        c.reset();
    m_d.Suelta();
}

void ORD009ControlList::ResetRows()
{
    ListaRenta::ResetRows();
    // The filter decides which records the cursors show, so it is set before any row is bound
    // again.
    const int p = DameModalidadDeclaracion(m_pDocumento);
    for (auto& c : m_cursores)
        if (c)
            c->SetPersonFilter(p);
    if (SectionRowCursor* c = m_d.cursor())
        c->SetPersonFilter(p);
    for (const Corta& c : kCortas)
        enlazaLista(c.seccion);
    m_d.EnlazaTodas(*this);
    CountSheets();
}

void ORD009ControlList::enlazaLista(int seccion)
{
    if (seccion == kSeccionD) {
        m_d.EnlazaTodas(*this);
        return;
    }
    for (int r = 0; r < 3; ++r)
        BindRow(seccion, r);
    for (int r = 0; r < 3; ++r)
        LockRow(seccion, r);
}

void ORD009ControlList::BindRow(int seccion, int fila)
{
    const Corta* c = corta(seccion);
    SectionRowCursor* cursor = Cursor(seccion);
    if (!c)
        return;
    for (int k = 0; k < c->celdas; ++k)
        if (ControlDescriptor* d = Campo(c->campo + c->celdas * fila + k))
            d->valor = cursor ? cursor->ColumnAddress(fila, c->columna + k) : nullptr;
}

// The first byte of the row is its holder. Without one the other cells are read-only, and so is
// the holder cell of the next visible row, which makes rows fill from the top. The holder of
// visible row 0 is never locked here.
void ORD009ControlList::LockRow(int seccion, int fila)
{
    const Corta* c = corta(seccion);
    SectionRowCursor* cursor = Cursor(seccion);
    if (!c)
        return;
    const auto* t = cursor ? static_cast<const unsigned char*>(cursor->ColumnAddress(fila, c->columna)) : nullptr;
    const bool con = t && *t != 0;
    const int primero = c->campo + c->celdas * fila;
    for (int k = 1; k < c->celdas; ++k)
        if (ControlDescriptor* d = Campo(primero + k))
            d->SoloLectur = con ? 0 : 1;
    if (fila < 2)
        if (ControlDescriptor* d = Campo(primero + c->celdas))
            d->SoloLectur = con ? 0 : 1;
}

// For the scroll commands `fila` is not a row but the argument of the cursor: the direction. Only
// -2 and -1 give a result; the other commands return 0. Whatever the order, the values are
// repainted and the sheets recounted at the end.
int ORD009ControlList::RowCommand(int seccion, int fila, int orden)
{
    SectionRowCursor* c = Cursor(seccion);
    if (!c)
        return 0;
    const bool d = seccion == kSeccionD;
    const bool conCheck = seccion == kSeccionCOrd009 || seccion == 1003 || seccion == kSeccionF;
    auto reglas = [&] {
        for (int r = 0; r < 3; ++r)
            if (d)
                m_d.Reglas(*this, r);
            else
                LockRow(seccion, r);
    };
    int r = 0;
    switch (orden) {
        case -2:
            r = c->CanScroll(fila == 0 ? 0 : 1);
            break;
        case -1:
            r = c->Scroll(fila);
            enlazaLista(seccion);
            break;
        case 11:
            if (seccion == kSeccionCOrd009)
                reglas();
            c->RowCommand(fila, 11, 0);
            if (seccion != kSeccionCOrd009)
                reglas();
            // A row that fails the check loses its amount at G2::Importe: it is zeroed in the
            // record, stored again and reloaded, and the focus goes to the cell after the holder.
            // For row 1 of C that is 29 + 2 - 1 = field 30.
            if (conCheck && c->CheckRow(fila) == 0) {
                auto* w = static_cast<unsigned char*>(c->ColumnAddress(fila, corta(seccion)->columna));
                if (w) {
                    const double cero = 0;
                    std::memcpy(w + G2::Importe, &cero, sizeof cero);
                    c->RowCommand(fila, 11, 0);
                }
                const int campo = PrimerCampo(seccion, fila) + 2;
                if (m_pVista)
                    m_pVista->IrACampo(campo - 1);
                c->RowCommand(fila, 13, 0);
            }
            break;
        case 12: {
            const auto* t = static_cast<const unsigned char*>(c->ColumnAddress(fila, d ? 15 : corta(seccion)->columna));
            // A row that still has a holder is not deleted. After a deletion the whole list is
            // bound again, since the records under the visible rows may have changed.
            if (t && *t == 0) {
                c->RowCommand(fila, 12, 0);
                enlazaLista(seccion);
            }
            break;
        }
        case 13:
            if (seccion == kSeccionCOrd009 || d)
                c->RowCommand(fila, 13, 0);
            if (d)
                reglas();
            break;
        case 14:
            if (d)
                m_d.Reglas(*this, fila);
            break;
        default:
            break;
    }
    if (m_pVista)
        m_pVista->RepintaValores();
    CountSheets();
    return r;
}

// m_hojas counts the sheets needed after the first, taken from the longest of the six lists under
// the current filter.
void ORD009ControlList::CountSheets()
{
    const unsigned char* b = Bloque();
    if (!b) {
        m_hojas = 0;
        return;
    }
    const int v = DameModalidadDeclaracion(m_pDocumento);
    int m = 0;
    const DefinicionCursor* listas[] = {&RowCursorORD009A, &RowCursorORD009B, &RowCursorORD009C,
                                        &RowCursorORD009D, &RowCursorORD009E, &RowCursorORD009F};
    for (const DefinicionCursor* def : listas)
        m = std::max(m, HojasTransmision::Filas(b, *def, v));
    // Rounds up to blocks of three and takes off the first sheet: 4 rows give 6 / 3 - 1 = 1, and
    // 15 rows give 17 / 3 - 1 = 4, the maximum. The test for fewer than 3 keeps an empty list from
    // giving -1.
    m_hojas = m < 3 ? 0 : std::min((m + 2) / 3 - 1, 4);
}

void ORD009ControlList::marcas()
{
    m_marcaHoja.EnlazaParaImprimir(Campo(kCampoHojaOrd009));
    SectionRowCursor* c = Cursor(kSeccionCOrd009);
    for (int r = 0; r < 3; ++r) {
        const auto* w = c ? static_cast<const unsigned char*>(c->ColumnAddress(r, 6)) : nullptr;
        // The field keeps the address of this character, so it has to live in the list and not in
        // a local. BindRow points the cell back at the record.
        char& m = m_marcasC[static_cast<std::size_t>(r)];
        m = !w ? ' ' : marcada(w[G2::MarcaFila4]) ? '1' : marcada(w[G2::SegundaMarcaFila4]) ? '2' : ' ';
        // The first key's cell carries the key chosen, 1 or 2, as a character: a blank for none.
        if (ControlDescriptor* d = Campo(27 + 5 * r)) {
            PonFormatoCampo(d, "S1.0", "010X");
            d->valor = &m;
            d->ReadValue();
        }
    }
}

void ORD009ControlList::SetPrintMarks(int primeraHoja)
{
    CountSheets();
    m_marcaHoja.Pon(primeraHoja == 1 && m_hojas >= 1 ? static_cast<char>('0' + m_hojas) : '0');
    marcas();
}

// Sheet 1 has to be prepared before the others, because it creates and resets the cursors that
// later sheets advance. Returns 0 when there is no such sheet: with m_hojas at 1, sheet 2 is
// prepared and sheet 3 is not.
int ORD009ControlList::PrepareSheet(int hoja, int modo)
{
    m_marcaHoja.Pon(' ');
    if (hoja == 1) {
        BindControls(1);
        ResetRows();
        if (m_hojas >= 1)
            m_marcaHoja.Pon(m_hojas <= 5 ? static_cast<char>('0' + m_hojas) : '1');
        m_marcaHoja.Enlaza(Campo(kCampoHojaOrd009));
        return 1;
    }
    if (m_hojas < hoja - 1) {
        HojasTransmision::QuitaEtiqueta(*this, kCampoEtiquetaOrd009, m_etiqueta);
        return 0;
    }
    for (int s = kSeccionA; s <= kSeccionF; ++s) {
        SectionRowCursor* c = Cursor(s);
        if (!c)
            continue;
        HojasTransmision::Avanza(*c, hoja, modo);
        if (s == kSeccionD) {
            for (int r = 0; r < 3; ++r)
                m_d.Enlaza(*this, r);
        } else {
            for (int r = 0; r < 3; ++r)
                BindRow(s, r);
        }
    }
    // Only the pointers are dropped; the totals in the block keep their values.
    for (int n : kTotales)
        if (ControlDescriptor* d = Campo(n))
            d->valor = nullptr;
    HojasTransmision::PonEtiqueta(*this, kCampoEtiquetaOrd009, m_etiqueta);
    m_marcaHoja.Enlaza(Campo(kCampoHojaOrd009));
    return 1;
}
