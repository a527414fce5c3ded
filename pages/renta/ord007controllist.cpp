/*
 * Connects the cells of page 207 to the rows of sections F1 to F4, each served by its own cursor.
 * EnlazaFila gives the cell descriptors the addresses of their columns, and AplicaReglasSeccion
 * opens or locks cells by what the rows hold, so that the rows of F1, F2 and F4 are filled from
 * the top down. The page sends its store, delete and reload orders to RowCommand, which passes
 * them to the section's cursor and renews the bindings or rules that the order affects.
 * EnlazaPagina replaces the cursors, so it also binds the cells again.
 */
#include <pages/renta/ord007controllist.h>

#include <calc/bloquedatos100.h>
#include <calc/camposregistro.h>
#include <core/crentadoc.h>
#include <views/controldescriptor.h>
#include <views/cursoressecciones.h>

#include <cstdio>

namespace {

namespace F1 = DatosApartadoF1;
namespace F2 = DatosApartadoF2;
namespace F4 = DatosApartadoF4;
namespace LQ = DatosLiquidacion;

constexpr EnlaceCampos kTablaOrd007[] = {
    {1, 1, OrigenValor::NifPersona},
    {2, 2, OrigenValor::NombrePersona},
    {49, 49, OrigenValor::Bloque, F1::Posicion.en(F1::Rentas)},
    {50, 50, OrigenValor::Bloque, LQ::Posicion.en(LQ::ImputacionF2a)},
    {51, 51, OrigenValor::Bloque, LQ::Posicion.en(LQ::ImputacionF2b)},
    {73, 73, OrigenValor::Bloque, F2::Posicion.en(F2::Rentas)},
    {93, 93, OrigenValor::Bloque, F4::Posicion.en(F4::Rentas)},
};

constexpr int kSeccionesOrd007[] = {ORD007ControlList::kF1, ORD007ControlList::kF2, ORD007ControlList::kF3,
                                    ORD007ControlList::kF4};

// The cursor column of each cell of a row.
constexpr int kColumnasF1[] = {0, 1, 2, 4, 5, 3, 8, 9, 11, 12, 13, 14, 15, 17, 18};
constexpr int kColumnasF2[] = {0, 1, 2, 3, 4, 5, 6};
constexpr int kColumnasF3[] = {0, 1, 2, 3};
// Columns 1 and 0 are swapped so that the first cell of an F4 row is the row's first byte, the
// holder, as in the other sections.
constexpr int kColumnasF4[] = {1, 0, 2, 3, 4};

std::span<const int> columnas(int seccion)
{
    switch (seccion) {
        case ORD007ControlList::kF1:
            return kColumnasF1;
        case ORD007ControlList::kF2:
            return kColumnasF2;
        case ORD007ControlList::kF3:
            return kColumnasF3;
        default:
            return kColumnasF4;
    }
}

// Relies on the four section numbers being consecutive from kF1. The result indexes both the
// cursor definitions and m_cursores, in the order F1 to F4.
int indice(int seccion) { return seccion - ORD007ControlList::kF1; }

const DefinicionCursor& definicion(int seccion)
{
    static const DefinicionCursor* const d[] = {&RowCursorORD007A, &RowCursorORD007B, &RowCursorORD007C,
                                                &RowCursorORD007D};
    return *d[indice(seccion)];
}

void ponFormatoOrd007(ControlDescriptor* d, const char* formato, const char* internet)
{
    // The format is copied before ParseFormat, which works on the descriptor's own text. A text
    // longer than the field is cut, and snprintf still ends it with a zero.
    std::snprintf(d->StrValidac, sizeof d->StrValidac, "%s", formato);
    d->ParseFormat();
    std::snprintf(d->FmInternet, sizeof d->FmInternet, "%s", internet);
}

// The marks that print are the byte 1 and the letters x and X; the character '1' is not one of
// them.
bool marcadoOrd007(unsigned char c) { return c == 1 || c == 'x' || c == 'X'; }

}  // namespace

ORD007ControlList::ORD007ControlList() = default;
ORD007ControlList::~ORD007ControlList() = default;

std::span<const EnlaceCampos> ORD007ControlList::TablaEnlaces() const { return kTablaOrd007; }

// A section outside F1 to F4 gives null, and so does a section whose cursor has not been created.
SectionRowCursor* ORD007ControlList::Cursor(int seccion) const
{
    const int k = indice(seccion);
    return k >= 0 && k < 4 ? m_cursores[static_cast<std::size_t>(k)].get() : nullptr;
}

unsigned char* ORD007ControlList::FilaListada(int seccion, int fila) const
{
    SectionRowCursor* c = Cursor(seccion);
    // Column 0 of every section but F4 is the row's first byte; F4's is column 1.
    return c ? static_cast<unsigned char*>(c->ColumnAddress(fila, seccion == kF4 ? 1 : 0)) : nullptr;
}

// The range of a row includes its first cell and ends before PrimerCampo + CeldasFila. When no row
// has the field, `seccion` and `fila` are left untouched, so callers set them beforehand.
bool ORD007ControlList::FilaDe(int campo, int* seccion, int* fila)
{
    for (int s : kSeccionesOrd007)
        for (int f = 0; f < Filas(s); ++f)
            if (campo >= PrimerCampo(s, f) && campo < PrimerCampo(s, f) + CeldasFila(s)) {
                *seccion = s;
                *fila = f;
                return true;
            }
    return false;
}

void ORD007ControlList::EnlazaPagina(int)
{
    for (int s : kSeccionesOrd007) {
        // The new cursor goes in before its rows are bound, since the cells take their addresses
        // from it. With no document the cursor is null and the cells are bound to null.
        m_cursores[static_cast<std::size_t>(indice(s))] =
            m_pDocumento ? std::make_unique<SectionRowCursor>(*m_pDocumento, definicion(s)) : nullptr;
        for (int f = 0; f < Filas(s); ++f)
            EnlazaFila(s, f);
    }
    for (int s : kSeccionesOrd007)
        AplicaReglasSeccion(s);
}

void ORD007ControlList::FreeRowLists()
{
    // Cells 11 and 12 link to m_enlacesF1, which belongs to this object, so those links are
    // removed before the base class frees its lists.
    for (int f = 0; f < 3; ++f)
        for (int k : {11, 12})
            if (ControlDescriptor* d = Campo(PrimerCampo(kF1, f) + k))
                d->DatosEnlace = nullptr;
    ListaRenta::FreeRowLists();
    for (auto& c : m_cursores)
        c.reset();
}

void ORD007ControlList::EnlazaFila(int s, int f)
{
    SectionRowCursor* c = Cursor(s);
    const std::span<const int> cols = columnas(s);
    const int primero = PrimerCampo(s, f);
    for (std::size_t k = 0; k < cols.size(); ++k) {
        ControlDescriptor* d = Campo(primero + static_cast<int>(k));
        if (!d)
            continue;
        // Without a cursor the cell is set to null, so it doesn't keep an address from an earlier
        // binding.
        d->valor = c ? c->ColumnAddress(f, cols[k]) : nullptr;
        if (s == kF1 && k == 7) {
            d->DatosEnlace = c ? c->ColumnAddress(f, 10) : nullptr;
        } else if (s == kF1 && (k == 11 || k == 12)) {
            // Cells 11 and 12 have a link each with the same three addresses. The slot is 2f for
            // cell 11 and 2f + 1 for cell 12, so row 2 uses 4 and 5. The descriptor points at the
            // slot itself.
            EnlaceTres& e = m_enlacesF1[static_cast<std::size_t>(2 * f + (k == 12 ? 1 : 0))];
            e.direcciones[0] = c ? c->ColumnAddress(f, 16) : nullptr;
            e.direcciones[1] = c ? c->ColumnAddress(f, 2) : nullptr;
            e.direcciones[2] = c ? c->ColumnAddress(f, 3) : nullptr;
            d->DatosEnlace = e.direcciones[0] ? &e : nullptr;
        } else if (s == kF3 && k == 3) {
            d->DatosEnlace = c ? c->ColumnAddress(f, 502) : nullptr;
        } else if (s == kF4 && (k == 2 || k == 3)) {
            d->DatosEnlace = c ? c->ColumnAddress(f, 5) : nullptr;
        }
    }
}

void ORD007ControlList::AplicaReglasSeccion(int s)
{
    auto ro = [this](int campo, bool si) {
        if (ControlDescriptor* d = Campo(campo))
            d->SoloLectur = si ? 1 : 0;
    };
    // FilaListada returns the row's first byte in each section, so r[0] is the holder in F4 too.
    auto titular = [this, s](int f) {
        const unsigned char* r = FilaListada(s, f);
        return r && r[0] != 0;
    };
    for (int f = 0; f < Filas(s); ++f) {
        const int b = PrimerCampo(s, f);
        const unsigned char* r = FilaListada(s, f);
        if (s == kF1) {
            // A row of F1 counts as filled when it has both a holder and a type; one of them alone
            // doesn't open the next row.
            auto lleno = [this](int i) {
                const unsigned char* x = FilaListada(kF1, i);
                return x && x[F1::Codigo] != 0 && x[F1::Clase] != 0;
            };
            // With row 0 filled and row 1 empty, cells 0 to 2 of row 1 are open and its cells 3 to
            // 12 locked, while row 2 is locked because row 1 is not filled.
            const bool bloqueada = f != 0 && !lleno(f - 1);
            for (int k : {0, 1, 2})
                ro(b + k, bloqueada);
            if (!lleno(f)) {
                for (int k = 3; k <= 12; ++k)
                    ro(b + k, true);
            } else {
                ro(b + 3, bloqueada);
                ro(b + 4, bloqueada);
                ro(b + 5, false);
                // Cells 6 to 10 wait for a Renta other than zero; a negative one opens them as
                // well.
                const bool sinRenta = r && leeDouble(r, F1::Renta) == 0.0;
                for (int k = 6; k <= 10; ++k)
                    ro(b + k, sinRenta);
                ro(b + 11, false);
                ro(b + 12, false);
            }
            ro(b + 13, true);
            ro(b + 14, true);
            // Only a type 4 entity imputes a negative base.
            if (ControlDescriptor* d = Campo(b + 5))
                d->AdmitNega = r && r[F1::Clase] == '4' ? 1 : 0;
        } else if (s == kF3) {
            // In F3 the cells 1 to 3 depend on the holder of row 0. The first cell is not touched
            // here, so the holder can be chosen.
            for (int k = 1; k <= 3; ++k)
                ro(b + k, !titular(0));
        } else {
            // F2 and F4 need just a holder in the row above, not a type as F1 does.
            const bool bloqueada = f != 0 && !titular(f - 1);
            const bool vacia = !titular(f);
            ro(b, bloqueada);
            ro(b + 1, bloqueada);
            // The last cell that the rule reaches is 5 in F2 and 3 in F4; the cell after it keeps
            // its own setting.
            const int hasta = s == kF2 ? 5 : 3;
            for (int k = 2; k <= hasta; ++k)
                ro(b + k, vacia);
        }
    }
}

void ORD007ControlList::ResetRows()
{
    ListaRenta::ResetRows();
    const int p = DameModalidadDeclaracion(m_pDocumento);
    for (int s : kSeccionesOrd007) {
        // Each cursor takes the person filter before its rows are bound, so the addresses belong
        // to the rows of that person.
        if (SectionRowCursor* c = Cursor(s))
            c->SetPersonFilter(p);
        for (int f = 0; f < Filas(s); ++f)
            EnlazaFila(s, f);
    }
    for (int s : kSeccionesOrd007)
        AplicaReglasSeccion(s);
}

int ORD007ControlList::RowCommand(int s, int f, int orden)
{
    SectionRowCursor* c = Cursor(s);
    if (!c)
        return 0;
    const DefinicionCursor& d = c->definicion();
    int r = 0;
    switch (orden) {
        // The section chooses the cursor, and the cursor's definition gives the real store order;
        // the four numbers are equivalent here. The rules follow because a stored holder or type
        // can open the next row.
        case 3:
        case 5:
        case 7:
        case 19:
            c->RowCommand(f, d.ordenGuarda, 0);
            AplicaReglasSeccion(s);
            break;
        case 4:
        case 6:
        case 8:
        case 20: {
            const unsigned char* fila = FilaListada(s, f);
            // Just a row with a zero holder is deleted. In F1 conservaFila also has to be 0: a row
            // with type 2 and no holder yet stays while the page has it at 1.
            if (fila && fila[0] == 0 && (s != kF1 || conservaFila == 0)) {
                c->RowCommand(f, d.ordenBorra, 1);
                // The deletion can move the rows below into the gap, so the whole section is bound
                // again and not just row f.
                for (int k = 0; k < Filas(s); ++k)
                    EnlazaFila(s, k);
                AplicaReglasSeccion(s);
            }
            break;
        }
        case -1:
            r = c->Scroll(f);
            for (int k = 0; k < Filas(s); ++k)
                EnlazaFila(s, k);
            AplicaReglasSeccion(s);
            break;
        // Reloads the listed row after the page has written to the block. The same row is both
        // start and end, so the others keep what they have.
        case 190:
            c->CopySectionRow(c->primeraVisible() + f, c->primeraVisible() + f);
            break;
        case 502:
            c->RowCommand(f, 502, 0);
            break;
        default:
            break;
    }
    // Scrolling is the one order that changes the result; the others return 0, whether they acted
    // or not.
    return r;
}

// On paper each exclusive pair shares one cell, which prints '1', '2' or a blank. The characters
// live in m_marcas, 0 to 2 for F1 and 3 to 5 for F2, because the descriptors still point at them
// after this method ends.
void ORD007ControlList::SetPrintMarks(int)
{
    for (int f = 0; f < 3; ++f) {
        const unsigned char* r1 = FilaListada(kF1, f);
        char& m1 = m_marcas[static_cast<std::size_t>(f)];
        // The first mark is looked at first, so it wins if both are set.
        m1 = r1 && marcadoOrd007(r1[F1::MarcaExcluyente1])   ? '1'
             : r1 && marcadoOrd007(r1[F1::MarcaExcluyente2]) ? '2'
                                                             : ' ';
        if (ControlDescriptor* d = Campo(PrimerCampo(kF1, f) + 3)) {
            // The cell now shows the character instead of the row's own mark, until EnlazaFila
            // binds it to its column again.
            d->valor = &m1;
            ponFormatoOrd007(d, "S1.0", "010X");
        }
        const unsigned char* r2 = FilaListada(kF2, f);
        char& m2 = m_marcas[static_cast<std::size_t>(3 + f)];
        m2 = r2 && marcadoOrd007(r2[F2::MarcaA]) ? '1' : r2 && marcadoOrd007(r2[F2::MarcaB]) ? '2' : ' ';
        if (ControlDescriptor* d = Campo(PrimerCampo(kF2, f) + 2)) {
            d->valor = &m2;
            ponFormatoOrd007(d, "S1.0", "010X");
        }
    }
}
