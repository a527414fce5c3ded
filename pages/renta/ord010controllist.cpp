/*
 * Links the page's fields to the declaration and keeps four sections of rows in step with it: A
 * with one visible row, and B, C and D with two. EnlazaPagina creates a cursor per section, and
 * the fields of a row then point straight into the record the cursor shows. Storing a row runs the
 * reductions step over the whole block and reads the row back, so what is seen includes the
 * results. AplicaReglas then decides again which cells can be edited, from the keys of the rows
 * and from the block. Repainting is left to the page.
 */
#include <pages/renta/ord010controllist.h>

#include <calc/bloquedatos100.h>
#include <calc/camposregistro.h>
#include <core/crentadoc.h>
#include <core/datosfamiliares.h>
#include <views/controldescriptor.h>
#include <views/cursoressecciones.h>

namespace {

namespace DP = DatosPersonales;
namespace G3 = DatosApartadoG3;
namespace H = DatosApartadoH;
namespace IOrd010 = DatosApartadoI;
namespace J = DatosApartadoJ;
constexpr std::size_t VOrd010 = TamanoVectorMiembros;

constexpr std::size_t g3(std::size_t c) { return G3::Posicion.en(c); }
constexpr std::size_t h(std::size_t c) { return H::Posicion.en(c); }
constexpr std::size_t i(std::size_t c) { return IOrd010::Posicion.en(c); }

// The gaps in the numbering are the row fields, which the cursors bind: 3 to 6 for A, 28 to 33 for
// B, 37 to 44 for C and 47 to 52 for D.
constexpr EnlaceCampos kTablaOrd010[] = {
    {1, 1, OrigenValor::NifPersona},
    {2, 2, OrigenValor::NombrePersona},
    {7, 7, OrigenValor::Bloque, g3(G3::GananciasGenerales)},
    {8, 8, OrigenValor::Bloque, g3(G3::PerdidasGenerales)},
    {9, 9, OrigenValor::Bloque, i(IOrd010::SaldoGananciasGeneral)},
    {10, 12, OrigenValor::Bloque, g3(G3::SaldoNegativoGeneral), VOrd010},
    {13, 13, OrigenValor::Bloque, J::Posicion.en(J::SaldoEspecial)},
    {14, 14, OrigenValor::Bloque, g3(G3::SaldoNegativoEspecial)},
    {15, 18, OrigenValor::Bloque, h(H::MinimoPersonal), VOrd010},
    {19, 19, OrigenValor::Bloque, i(IOrd010::SaldoGananciasGeneral)},
    {20, 20, OrigenValor::Bloque, i(IOrd010::PerdidasCompensadas), 0, i(IOrd010::FilasPerdidas[0])},
    {21, 21, OrigenValor::Bloque, i(IOrd010::SaldoRendimientos)},
    {22, 22, OrigenValor::Bloque, i(IOrd010::NegativosCompensados), 0, i(IOrd010::FilasNegativos[0])},
    {23, 23, OrigenValor::Bloque, i(IOrd010::PerdidasSobreRendimientos), 0, i(IOrd010::FilasPerdidas[0])},
    {24, 27, OrigenValor::Bloque, i(IOrd010::SaldoNegativoCompensado), VOrd010},
    {34, 35, OrigenValor::Bloque, i(IOrd010::ReduccionAportaciones), VOrd010},
    {36, 36, OrigenValor::Bloque, i(IOrd010::ReduccionFila640), 0, i(IOrd010::Fila640)},
    {45, 45, OrigenValor::Bloque, i(IOrd010::AportacionesLimitadas)},
    {46, 46, OrigenValor::Bloque, i(IOrd010::AportacionesLimitadas2)},
    {53, 54, OrigenValor::Bloque, i(IOrd010::OtrasReducciones), VOrd010},
    {55, 55, OrigenValor::Bloque, i(IOrd010::PrimeraReduccion), 0, i(IOrd010::FilasPrimera[0])},
    {56, 56, OrigenValor::Bloque, i(IOrd010::SegundaReduccion), 0, i(IOrd010::FilasSegunda[0])},
    {57, 57, OrigenValor::Bloque, i(IOrd010::BaseLiquidableGeneral)},
};

const DefinicionCursor* const kDefiniciones[4] = {&RowCursorORD010A, &RowCursorORD010B, &RowCursorORD010C,
                                                  &RowCursorORD010D};

// A cell of a visible row: its cursor column, and the columns of the two places of its link (-1 none).
struct CeldaFila {
    int columna;
    int enlace1;
    int enlace2;
};
// The position in the array is the offset from the first field of the row. Field 29 is thus the
// second cell of B: column 1, linked to columns 2 and 0. The first entry is the key, and Clave and
// PonClave depend on that.
constexpr CeldaFila kCeldasBOrd010[] = {{0, -1, -1}, {1, 2, 0}, {3, 2, 0}};
constexpr CeldaFila kCeldasCOrd010[] = {{6, -1, -1}, {7, -1, -1}, {8, 9, 6}, {10, 9, 6}};
constexpr CeldaFila kCeldasD[] = {{11, -1, -1}, {13, -1, -1}, {14, -1, -1}};

// A has no cells here and gives an empty span; enlazaA binds its fields instead.
std::span<const CeldaFila> celdas(int seccion)
{
    switch (seccion) {
        case ORD010ControlList::kSeccionB:
            return kCeldasBOrd010;
        case ORD010ControlList::kSeccionC:
            return kCeldasCOrd010;
        case ORD010ControlList::kSeccionD:
            return kCeldasD;
        default:
            return {};
    }
}

}  // namespace

ORD010ControlList::ORD010ControlList() = default;
ORD010ControlList::~ORD010ControlList() = default;

std::span<const EnlaceCampos> ORD010ControlList::TablaEnlaces() const { return kTablaOrd010; }

SectionRowCursor* ORD010ControlList::Cursor(int seccion) const
{
    const int k = seccion - kSeccionA;
    return k >= 0 && k < 4 ? m_cursores[static_cast<std::size_t>(k)].get() : nullptr;
}

// Row 1 of C starts at 37 + 4 = 41. The result 0 means no such row, and is also what A gets, so
// callers can use it as a test.
int ORD010ControlList::PrimerCampo(int seccion, int fila)
{
    if (fila < 0 || fila > 1)
        return 0;
    switch (seccion) {
        case kSeccionB:
            return 28 + 3 * fila;
        case kSeccionC:
            return 37 + 4 * fila;
        case kSeccionD:
            return 47 + 3 * fila;
        default:
            return 0;
    }
}

// Reads the key from the record under the visible row, not from the field. In A the key is column
// 4, the one enlazaA links to field 3. 0 stands for an empty key as well as for a missing cursor
// or record.
unsigned char ORD010ControlList::Clave(int seccion, int fila) const
{
    SectionRowCursor* c = Cursor(seccion);
    const int columna = seccion == kSeccionA ? 4 : celdas(seccion).empty() ? 0 : celdas(seccion)[0].columna;
    const auto* clave = c ? static_cast<const unsigned char*>(c->ColumnAddress(fila, columna)) : nullptr;
    return clave ? *clave : 0;
}

// Changes only the byte in the visible record; storing or reloading the row is up to the caller.
// Nothing happens for A.
void ORD010ControlList::PonClave(int seccion, int fila, unsigned char clave)
{
    SectionRowCursor* c = Cursor(seccion);
    if (auto* p = c && !celdas(seccion).empty()
                      ? static_cast<unsigned char*>(c->ColumnAddress(fila, celdas(seccion)[0].columna))
                      : nullptr)
        *p = clave;
}

void ORD010ControlList::EnlazaPagina(int)
{
    // The cursors must exist before the rows are bound, and the rules come last because they read
    // the keys through those cursors.
    for (int k = 0; k < 4; ++k)
        m_cursores[static_cast<std::size_t>(k)] =
            m_pDocumento ? std::make_unique<SectionRowCursor>(*m_pDocumento, *kDefiniciones[k]) : nullptr;
    for (int s : {kSeccionB, kSeccionC, kSeccionD})
        for (int fila = 0; fila < 2; ++fila)
            EnlazaFila(s, fila);
    enlazaA();
    AplicaReglas(0);
}

void ORD010ControlList::FreeRowLists()
{
    ListaRenta::FreeRowLists();
    for (auto& c : m_cursores)
        c.reset();
}

void ORD010ControlList::enlazaA()
{
    SectionRowCursor* c = Cursor(kSeccionA);
    for (int k = 0; k < 4; ++k)
        if (ControlDescriptor* d = Campo(3 + k))
            d->valor = c ? c->ColumnAddress(0, k) : nullptr;
    if (ControlDescriptor* d = Campo(3))
        d->DatosEnlace = c ? c->ColumnAddress(0, 4) : nullptr;
}

void ORD010ControlList::EnlazaFila(int seccion, int fila)
{
    SectionRowCursor* c = Cursor(seccion);
    const int primero = PrimerCampo(seccion, fila);
    if (primero == 0)
        return;
    const std::span<const CeldaFila> cs = celdas(seccion);
    for (std::size_t k = 0; k < cs.size(); ++k) {
        const int campo = primero + static_cast<int>(k);
        ControlDescriptor* d = Campo(campo);
        if (!d)
            continue;
        d->valor = c ? c->ColumnAddress(fila, cs[k].columna) : nullptr;
        if (cs[k].enlace1 >= 0) {
            // A link is made only when the cell has a record behind it. Otherwise it is released,
            // so that it does not keep the addresses of a record shown before.
            if (c && d->valor)
                EnlaceDoble(campo, c->ColumnAddress(fila, cs[k].enlace1), c->ColumnAddress(fila, cs[k].enlace2));
            else
                SueltaEnlace(campo);
        }
    }
}

void ORD010ControlList::ResetRows()
{
    ListaRenta::ResetRows();
    // The filter goes on before the binding, since it decides which records the visible rows stand
    // for.
    const int p = DameModalidadDeclaracion(m_pDocumento);
    for (int s : {kSeccionB, kSeccionC, kSeccionD, kSeccionA})
        if (SectionRowCursor* c = Cursor(s))
            c->SetPersonFilter(p);
    for (int s : {kSeccionB, kSeccionC, kSeccionD})
        for (int fila = 0; fila < 2; ++fila)
            EnlazaFila(s, fila);
    // AplicaReglas does not touch fields 3 to 6, so the locks set here for row A stay in force.
    const bool sinFilaA = Clave(kSeccionA, 0) == 0;
    for (int n = 4; n <= 6; ++n)
        if (ControlDescriptor* d = Campo(n))
            d->SoloLectur = sinFilaA ? 1 : 0;
    if (ControlDescriptor* d = Campo(3))
        d->SoloLectur = p == 4 || p == 5 ? 1 : 0;
    enlazaA();
    AplicaReglas(0);
}

// Runs the reductions calculation on the records in place: each argument is an address inside the
// same block. They are all untyped pointers, so the compiler does not notice two in the wrong
// order. The last argument is 1 for a row of B and 2 for the other sections.
void ORD010ControlList::pasoReducciones(int seccion)
{
    CRentaDoc* doc = Renta();
    unsigned char* b = Bloque();
    if (!doc || !b)
        return;
    auto r = [b](const Registro& registro) -> void* { return b + registro.offset; };
    doc->funciones().calculos100I(
        r(DatosApartadoI::Posicion), r(DatosApartadoA::Posicion), r(DatosApartadoB::Posicion),
        r(DatosApartadoC::Posicion), r(DatosApartadoD::Posicion), r(DatosApartadoH::Posicion),
        r(DatosApartadoE1::Posicion), r(DatosApartadoE2::Posicion), r(DatosApartadoE3::Posicion),
        r(DatosApartadoE4::Posicion), r(DatosApartadoE5::Posicion), r(DatosApartadoF1::Posicion),
        r(DatosApartadoF2::Posicion), r(DatosApartadoF3::Posicion), r(DatosApartadoF4::Posicion),
        r(DatosApartadoG3::Posicion), r(DatosApartadoK::Posicion), b, seccion == kSeccionB ? 1 : 2);
}

int ORD010ControlList::RowCommand(int seccion, int fila, int orden)
{
    SectionRowCursor* c = Cursor(seccion);
    if (!c)
        return 0;
    // Each cursor definition names its own reload command, so the cases below need no number per
    // section.
    const int recarga = c->definicion().ordenRecarga;
    int r = 0;
    switch (orden) {
        case 4:
            if (seccion == kSeccionA)
                break;
            // The order matters: the step reads what the store wrote, the reload brings its
            // results into the row, and the rules then look at the final keys.
            c->RowCommand(fila, 4, 0);
            pasoReducciones(seccion);
            c->RowCommand(fila, recarga, 0);
            AplicaReglas(0);
            break;
        case 5:
            // A row with a key is never removed. Both visible rows are bound again afterwards,
            // because the other one may have changed place.
            if (seccion == kSeccionA || Clave(seccion, fila) != 0)
                break;
            c->RowCommand(fila, 5, 0);
            EnlazaFila(seccion, 0);
            EnlazaFila(seccion, 1);
            AplicaReglas(0);
            break;
        case 14:
        case 502:
            // A has a single visible row, so `fila` is ignored.
            if (seccion == kSeccionA)
                c->RowCommand(0, orden, 0);
            break;
        case 25:
            // The row is shown again as the declaration holds it, with what the whole calculation
            // derived from it (the sums of its amounts).
            if (seccion == kSeccionB || seccion == kSeccionC)
                c->RowCommand(fila, recarga, 0);
            break;
        case -3:
            if (seccion == kSeccionC || seccion == kSeccionD)
                c->RowCommand(fila, recarga, 1);
            break;
        case -1:
            // Here `fila` is the argument of the scroll, not a row. The fields have to be bound
            // again because they still point at the records shown before.
            r = c->Scroll(fila);
            if (seccion != kSeccionA) {
                EnlazaFila(seccion, 0);
                EnlazaFila(seccion, 1);
            }
            AplicaReglas(0);
            break;
        case -2:
            r = c->CanScroll(fila);
            break;
        default:
            break;
    }
    return r;
}

// Works in two passes, and the later calls override the earlier ones, so their order is part of
// the rule. The first pass goes by the keys of the visible rows, the second by the records in the
// block. Without a block only the first pass applies.
void ORD010ControlList::AplicaReglas(int)
{
    auto ro = [this](int desde, int hasta, bool si) {
        for (int n = desde; n <= hasta; ++n)
            if (ControlDescriptor* d = Campo(n))
                d->SoloLectur = si ? 1 : 0;
    };
    ro(46, 46, true);

    const bool b0 = Clave(kSeccionB, 0) != 0, b1 = Clave(kSeccionB, 1) != 0;
    ro(28, 28, false);
    // A second row opens only after the first has a key. With a key in row 0 alone, 29 to 31 can
    // be edited, 31 being the key of row 1, while 32 and 33 stay locked.
    if (b0) {
        ro(29, 31, false);
        ro(32, 33, !b1);
    } else {
        ro(29, 33, true);
    }

    const bool c0 = Clave(kSeccionC, 0) != 0, c1 = Clave(kSeccionC, 1) != 0;
    if (c0) {
        ro(38, 41, false);
        ro(42, 44, !c1);
    } else {
        ro(38, 44, true);
    }

    // D gets no correction from the block, so these locks are final. Field 47, its first key, is
    // left as it is.
    const bool d0 = Clave(kSeccionD, 0) != 0, d1 = Clave(kSeccionD, 1) != 0;
    if (d0) {
        ro(48, 50, false);
        ro(51, 52, !d1);
    } else {
        ro(48, 52, true);
    }

    // From the data of the reductions record.
    const unsigned char* b = Bloque();
    if (!b)
        return;
    const bool bloqueB0 = b[i(IOrd010::FilasAportaciones[0])] != 0, bloqueB1 = b[i(IOrd010::FilasAportaciones[1])] != 0;
    const bool bloqueC0 = b[i(IOrd010::FilasLimitadas[0])] != 0, bloqueC1 = b[i(IOrd010::FilasLimitadas[1])] != 0;
    const double empresa0 = leeDouble(b, i(IOrd010::FilasLimitadas[0] + IOrd010::LimitadaImporte1));
    const double empresa1 = leeDouble(b, i(IOrd010::FilasLimitadas[1] + IOrd010::LimitadaImporte1));
    ro(31, 31, !bloqueB0);
    // Amounts to an editable row only when both records of B have a key. It replaces what the
    // first pass set for 32 and 33.
    ro(32, 33, (bloqueB0 && !bloqueB1) || !bloqueB0);
    // A first amount other than zero locks the key of its row. With 500 in record 0 and record 1
    // empty, 37 is locked, 41 is open for a second key, and 43 and 44 are locked.
    ro(37, 37, empresa0 != 0);
    if (empresa0 == 0 && !bloqueC0)
        ro(39, 40, true);
    ro(41, 41, empresa1 != 0 || !bloqueC0);
    if (empresa1 == 0 && (!bloqueC0 || !bloqueC1))
        ro(43, 44, true);
    // These two cells are read-only in every case, which undoes the opening of 38 and 42 in the
    // first pass.
    ro(38, 38, true);
    ro(42, 42, true);
    const unsigned char* dp = b + DP::Posicion.offset;
    // Field 36 can be edited when either condition holds: the code is 1 or the byte is not zero.
    ro(36, 36, !(DameCodigoConyuge(dp) == 1 || dp[DP::SinFallecido] != 0));
}
