/*
 * Gives the fields of page 208 the addresses of their data and decides which cells may be edited.
 * Names and totals come from a fixed table, the G1 rows from the cursor m_g1 and the transfer rows
 * from m_g2. EnlazaPagina creates the cursors; after that, a scroll or removal rebinds the visible
 * rows, and a store only renews their read-only state. The same cursors serve the printed sheets:
 * PrepareSheet moves them forward from sheet to sheet, so sheets must be asked for in rising order
 * starting at 1.
 */
#include <pages/renta/ord008controllist.h>

#include <calc/bloquedatos100.h>
#include <core/ckodaldoc.h>
#include <views/controldescriptor.h>
#include <views/cursoressecciones.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

namespace G1 = DatosApartadoG1;
namespace G2 = DatosApartadoG2;
constexpr std::size_t VOrd008 = TamanoVectorMiembros;

constexpr std::size_t g1(std::size_t c) { return G1::Posicion.en(c); }
constexpr std::size_t g2(std::size_t c) { return G2::Posicion.en(c); }

// Entries that span several fields carry the step VOrd008. Fields 4 to 43 are absent because the
// G1 rows scroll and BindRowG1 sets their addresses at run time.
constexpr EnlaceCampos kTablaOrd008[] = {
    {1, 1, OrigenValor::NifPersona},
    {2, 2, OrigenValor::NombrePersona},
    {44, 47, OrigenValor::Bloque, g1(G1::GananciasGenerales), VOrd008},
    {48, 48, OrigenValor::Bloque, g1(G1::SumaPrimeras), 0, g1(G1::FilasPrimeras[0])},
    {49, 49, OrigenValor::Bloque, g1(G1::SumaSegundas1), 0, g1(G1::FilasSegundas[0])},
    {50, 50, OrigenValor::Bloque, g1(G1::SumaSegundas2), 0, g1(G1::FilasSegundas[0])},
    {51, 51, OrigenValor::Bloque, g1(G1::SumaSegundas3), 0, g1(G1::FilasSegundas[0])},
    {52, 52, OrigenValor::Bloque, g1(G1::Combinado)},
    {105, 107, OrigenValor::Bloque, g2(G2::Perdidas1), VOrd008},
};

constexpr int kFilasG1Ord008 = 8;
constexpr int kCamposG1 = 5;
constexpr int kCampoMarcaG1 = 3;
constexpr int kCampoMarcaG2 = 53;
constexpr int kCampoEtiquetaOrd008 = 109;

void soloLectura(ListaRenta& l, int campo, bool si)
{
    if (ControlDescriptor* d = l.Campo(campo))
        d->SoloLectur = si ? 1 : 0;
}

// The extra sheets of n rows made into sheets of k.
int extra(int n, int k) { return n < k ? 0 : (n + k - 1) / k - 1; }

}  // namespace

ORD008ControlList::ORD008ControlList() = default;
ORD008ControlList::~ORD008ControlList() = default;

std::span<const EnlaceCampos> ORD008ControlList::TablaEnlaces() const { return kTablaOrd008; }

void ORD008ControlList::EnlazaPagina(int)
{
    // Without a document the cursor is null, and BindRowG1 then clears the addresses of the G1
    // fields.
    m_g1 = m_pDocumento ? std::make_unique<SectionRowCursor>(*m_pDocumento, RowCursorORD008A) : nullptr;
    m_g2.Crea(m_pDocumento);
    enlazaG1();
    m_g2.EnlazaTodas(*this);
    CountSheets();
}

void ORD008ControlList::FreeRowLists()
{
    ListaRenta::FreeRowLists();
    m_g1.reset();
    m_g2.Suelta();
}

// Keeps the existing cursors but renews their person filter. The filter can change which rows are
// visible, so binding, locks and sheet counts are all redone after it.
void ORD008ControlList::ResetRows()
{
    ListaRenta::ResetRows();
    const int p = DameModalidadDeclaracion(m_pDocumento);
    if (m_g1)
        m_g1->SetPersonFilter(p);
    if (SectionRowCursor* c = m_g2.cursor())
        c->SetPersonFilter(p);
    enlazaG1();
    m_g2.EnlazaTodas(*this);
    CountSheets();
}

void ORD008ControlList::enlazaG1()
{
    for (int r = 0; r < kFilasG1Ord008; ++r)
        BindRowG1(r);
    // The locks must run from top to bottom, since each row also sets the first two cells of the
    // next. If row 2 is empty and row 3 has a holder, row 2 shuts fields 19 and 20, then row 3
    // reopens 20 to 23 and 19 stays shut.
    for (int r = 0; r < kFilasG1Ord008; ++r)
        LockRowG1(r);
}

void ORD008ControlList::BindRowG1(int fila)
{
    for (int c = 0; c < kCamposG1; ++c)
        if (ControlDescriptor* d = Campo(4 + kCamposG1 * fila + c))
            d->valor = m_g1 ? m_g1->ColumnAddress(fila, c) : nullptr;
}

// Opens the cells of a row according to its holder byte, and the holder and identification of the
// next row only when this one has a holder, so rows are filled in without gaps.
void ORD008ControlList::LockRowG1(int fila)
{
    const int primero = 4 + kCamposG1 * fila;
    const auto* titular = m_g1 ? static_cast<const unsigned char*>(m_g1->ColumnAddress(fila, 0)) : nullptr;
    const bool con = titular && *titular != 0;
    if (con) {
        for (int c = 1; c < kCamposG1; ++c)
            soloLectura(*this, primero + c, false);
    } else {
        // The first row has no row above to open its identification, so it is opened here; in an
        // empty later row that cell stays as the row above left it.
        if (fila == 0)
            soloLectura(*this, primero + 1, false);
        for (int c = 2; c < kCamposG1; ++c)
            soloLectura(*this, primero + c, true);
    }
    // The last row has no successor: 4 + 5 * 7 + 5 would be field 44, which belongs to the totals.
    if (fila < kFilasG1Ord008 - 1) {
        soloLectura(*this, primero + kCamposG1, !con);
        soloLectura(*this, primero + kCamposG1 + 1, !con);
    }
}

int ORD008ControlList::RowCommand(int seccion, int fila, int orden)
{
    SectionRowCursor* c = seccion == kSeccionG1 ? m_g1.get() : seccion == kSeccionG2 ? m_g2.cursor() : nullptr;
    if (!c)
        return 0;
    // This local flag hides the offset function g1 for the rest of the method.
    const bool g1 = seccion == kSeccionG1;
    int r = 0;
    switch (orden) {
        case -2:
            r = c->CanScroll(fila);
            break;
        case -1:
            // After a scroll the same fields show other section rows, so their addresses and locks
            // are renewed. Here fila is the cursor's scroll argument.
            r = c->Scroll(fila);
            if (g1)
                enlazaG1();
            else
                m_g2.EnlazaTodas(*this);
            break;
        case 5:
            // The visible rows stay the same, so nothing is rebound, but a changed holder also
            // affects the row below and the rules of every visible row run again.
            c->RowCommand(fila, 5, 0);
            if (g1)
                for (int k = 0; k < kFilasG1Ord008; ++k)
                    LockRowG1(k);
            else
                for (int k = 0; k < 3; ++k)
                    m_g2.Reglas(*this, k);
            break;
        case 6: {
            // The holder is column 0 in G1 and column 9 in the transfer rows. A row that still has
            // one is kept.
            const auto* t = static_cast<const unsigned char*>(c->ColumnAddress(fila, g1 ? 0 : 9));
            if (t && *t == 0) {
                c->RowCommand(fila, 6, 0);
                if (g1)
                    enlazaG1();
                else
                    m_g2.EnlazaTodas(*this);
            }
            break;
        }
        case 7:
            if (!g1)
                c->RowCommand(fila, 7, 0);
            break;
        case 8:
            if (!g1)
                m_g2.Reglas(*this, fila);
            break;
        default:
            break;
    }
    CountSheets();
    return r;
}

void ORD008ControlList::CountSheets()
{
    const unsigned char* b = Bloque();
    if (!b) {
        m_hojas = m_extraG1 = m_extraG2 = 0;
        return;
    }
    const int v = DameModalidadDeclaracion(m_pDocumento);
    // Nine G1 rows give (9 + 7) / 8 - 1 = 1 extra sheet, while eight give none. Seven transfer
    // rows give (7 + 2) / 3 - 1 = 2. Both sections share the sheets, so the larger count, 2, is
    // the one needed.
    m_extraG1 = extra(HojasTransmision::Filas(b, RowCursorORD008A, v), kFilasG1Ord008);
    m_extraG2 = extra(HojasTransmision::Filas(b, RowCursorORD008B, v), 3);
    m_hojas = std::max(m_extraG1, m_extraG2);
}

void ORD008ControlList::marcas()
{
    m_marcaG1.Enlaza(Campo(kCampoMarcaG1));
    m_marcaG2.Enlaza(Campo(kCampoMarcaG2));
}

void ORD008ControlList::SetPrintMarks(int primeraHoja)
{
    CountSheets();
    if (primeraHoja == 1) {
        // The mark is the count of extra sheets as a digit; a count outside 1 to 2 for G1, or 1 to
        // 5 for the transfers, prints '0'.
        m_marcaG1.Pon(m_extraG1 == 1 || m_extraG1 == 2 ? static_cast<char>('0' + m_extraG1) : '0');
        m_marcaG2.Pon(m_extraG2 >= 1 && m_extraG2 <= 5 ? static_cast<char>('0' + m_extraG2) : '0');
    } else {
        m_marcaG1.Pon('0');
        m_marcaG2.Pon('0');
    }
    m_marcaG1.EnlazaParaImprimir(Campo(kCampoMarcaG1));
    m_marcaG2.EnlazaParaImprimir(Campo(kCampoMarcaG2));
}

int ORD008ControlList::PrepareSheet(int hoja, int modo)
{
    // Both marks start blank, so sheets after the first carry no count.
    m_marcaG1.Pon(' ');
    m_marcaG2.Pon(' ');
    if (hoja == 1) {
        BindControls(1);
        ResetRows();
        if (m_extraG1 >= 1)
            m_marcaG1.Pon(m_extraG1 == 1 ? '1' : '2');
        if (m_extraG2 >= 1)
            m_marcaG2.Pon(static_cast<char>('0' + std::min(m_extraG2, 5)));
        marcas();
        return 1;
    }
    // Sheet n needs n - 1 extra sheets. With m_hojas at 2, sheet 3 is prepared, while sheet 4
    // removes the label and returns 0, which ends the series.
    if (m_hojas < hoja - 1) {
        HojasTransmision::QuitaEtiqueta(*this, kCampoEtiquetaOrd008, m_etiqueta);
        return 0;
    }
    if (m_g1 && (hoja == 2 || (hoja == 3 && modo == 1)))
        m_g1->PageForward();
    if (hoja == 2)
        for (int r = 0; r < kFilasG1Ord008; ++r)
            BindRowG1(r);
    if (SectionRowCursor* c = m_g2.cursor())
        HojasTransmision::Avanza(*c, hoja, modo);
    for (int r = 0; r < 3; ++r)
        m_g2.Enlaza(*this, r);
    // Drops only the addresses, not the figures: totals appear on the first sheet alone, and the
    // G1 cells are empty from the third sheet on.
    auto suelta = [this](int desde, int hasta) {
        for (int n = desde; n <= hasta; ++n)
            if (ControlDescriptor* d = Campo(n))
                d->valor = nullptr;
    };
    suelta(44, 52);
    suelta(105, 107);
    if (hoja > 2)
        suelta(4, 43);
    HojasTransmision::PonEtiqueta(*this, kCampoEtiquetaOrd008, m_etiqueta);
    marcas();
    return 1;
}
