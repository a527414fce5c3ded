/*
 * Binds the cells of page 201 to the record block and to filtered copies of the family rows, so
 * what a cell shows depends on the person view as well as on the data. EnlazaPagina completes the
 * links of the table and calls FiltraFamiliares, which fills the two row copies and points the
 * family cells into them. FieldChanged carries edits of those copies back to the block when they
 * match it row for row. SetPrintMarks redirects some cells to print buffers and needs the copies
 * to be filled already.
 */
#include <pages/renta/ord001controllist.h>

#include <pages/renta/identificacion.h>

#include <core/crentadoc.h>
#include <core/textos.h>
#include <views/controldescriptor.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

namespace DF = DatosFamiliares;
namespace DP = DatosPersonales;

// Turns an offset inside the family record into an offset from the start of the whole block.
constexpr std::size_t dfOrd001(std::size_t campo) { return DF::Posicion.en(campo); }

namespace I = identificacion;
using tablaenlaces::seguidos;

// Every cell of the page but the family rows; fields 1 to 4, 151 get their links in EnlazaPagina.
constexpr auto kTablaOrd001 =
    tablaenlaces::une(seguidos(1, I::kOficina), seguidos(5, I::kDeclarante), seguidos(9, I::kDomicilio),
                      std::array{EnlaceCampos{17, 20, OrigenValor::Bloque, I::kEstadoCivil, I::kPasoEstadoCivil}},
                      seguidos(21, I::kNacimiento), seguidos(24, I::kConyuge), seguidos(28, I::kDomicilioConyuge),
                      seguidos(37, std::array{dfOrd001(DF::minusvaliaOtroConyuge(1)), dfOrd001(DF::TextoSoloLectura)}),
                      seguidos(39, I::kModalidad), seguidos(137, I::kRepresentante),
                      // The tax-assignment marks hand the marks themselves to their dialog.
                      std::array{EnlaceCampos{145, 145, OrigenValor::Bloque, I::kAsignacion[0], 0, I::kAsignacion[0]},
                                 EnlaceCampos{146, 146, OrigenValor::Bloque, I::kAsignacion[1], 0, I::kAsignacion[1]}},
                      seguidos(147, I::kMarcas146), seguidos(149, I::kFirma),
                      std::array{EnlaceCampos{153, 153, OrigenValor::Bloque, I::kReferencia},
                                 EnlaceCampos{154, 154, OrigenValor::Ejemplar}});

// Field numbers of the six cells of a family row: NIF, surnames and name, birth, disability,
// attribution byte of the person view, code (descendants) or the sixth cell (ascendants).
constexpr int kPrimerDescendiente = 41;
constexpr int kPrimerAscendiente = 113;
// Cell c of row k is field first + 6 * k + c: the birth cell of the second descendant is 41 + 6 +
// 2 = 49, that of the second ascendant 113 + 6 + 2 = 121.
constexpr int kCeldasFila = 6;

// Year of birth of a family row as a number: the four characters at +42, or at +50 with dates.
int anioFila(const unsigned char* fila, bool fechas)
{
    // With full dates the year sits inside the date, so the same flag that picks the cell format
    // must pick the offset here.
    const unsigned char* t = fila + (fechas ? DF::AnioFechaNacimiento : DF::Anio);
    int anio = 0;
    for (int i = 0; i < 4; ++i) {
        // Stops at the first character that is not a digit and keeps what was read: "1985" gives
        // 1985, "19 5" gives 19 and an empty year gives 0, which counts as before 1982 in the
        // filter.
        if (t[i] < '0' || t[i] > '9')
            return anio;
        anio = anio * 10 + (t[i] - '0');
    }
    return anio;
}

// A row whose attribution was never filled in (zero or blank) counts as belonging to the person,
// like an explicit '1'; any other character excludes it.
bool atribuida(unsigned char c) { return c == 0 || c == ' ' || c == '1'; }

}  // namespace

std::span<const EnlaceCampos> ORD001ControlList::TablaEnlaces() const { return kTablaOrd001; }

int ORD001ControlList::vista() const { return DameModalidadDeclaracion(m_pDocumento); }

bool ORD001ControlList::fechasCompletas() const
{
    // Without a block the answer is false, so callers fall back to the four-character year.
    const unsigned char* b = Bloque();
    return b && b[DP::Posicion.en(DP::MarcaFallecimiento)] != 0;
}

bool ORD001ControlList::SinFiltro() const
{
    // View 1 lists everything, and so does view 2 when there are no other holders. Copy k is then
    // block row k, which is what FieldChanged relies on to write back.
    const int v = vista();
    return v == 1 || (v == 2 && !HayOtrosTitulares(m_pDocumento));
}

void ORD001ControlList::ponFormato(int campo, const char* formato)
{
    ControlDescriptor* d = Campo(campo);
    if (!d)
        return;
    // The copy is cut to the size of StrValidac and stays terminated; ParseFormat must follow so
    // that the descriptor takes up the new text.
    std::snprintf(d->StrValidac, sizeof d->StrValidac, "%s", formato);
    d->ParseFormat();
}

void ORD001ControlList::EnlazaPagina(int)
{
    unsigned char* b = Bloque();
    if (!b)
        return;
    identificacion::EnlazaOficinaYMes(*this, 151);
    if (ControlDescriptor* d = Campo(38))
        d->SoloLectur = 1;
    // The family cells have no entry in kTablaOrd001; this call is what gives them their values.
    FiltraFamiliares();
}

void ORD001ControlList::FiltraFamiliares()
{
    const unsigned char* b = Bloque();
    if (!b)
        return;
    const bool fechas = fechasCompletas();
    const int v = vista();
    const bool todas = SinFiltro();
    // A view outside 1 to 5 uses the attribution column of person 1, which keeps the column offset
    // inside the row.
    const int persona = v >= 1 && v <= 5 ? v : 1;

    for (int k = 0; k < kDescendientes; ++k)
        ponFormato(kPrimerDescendiente + kCeldasFila * k + 2, fechas ? "D8" : "Z4");
    for (int k = 0; k < kAscendientes; ++k)
        ponFormato(kPrimerAscendiente + kCeldasFila * k + 2, fechas ? "D8" : "Z4");

    // Clearing first leaves the unused rows at the end empty instead of showing members of the
    // view shown before.
    m_descendientes.fill(0);
    int n = 0;
    for (int k = 0; k < kDescendientes; ++k) {
        const unsigned char* fila = b + dfOrd001(DF::descendiente(k));
        bool copia = todas;
        // Views 4 and 5 never enter this test, so their lists stay empty.
        if (!todas && (v == 2 || v == 3)) {
            const bool sinMinimo = fila[DF::SinMinimo] != 0 || fila[DF::SinMinimoMiembros] != 0;
            const bool excluible = fila[DF::Relacion] == '2' || anioFila(fila, fechas) >= 1982;
            // A descendant is dropped when it is both excludable and without minimum. Born in 1985
            // with SinMinimo set, it goes; born in 1980 with the same mark and a Relacion other
            // than '2', it stays if attributed to the view.
            copia = !(excluible && sinMinimo) && atribuida(fila[DF::ClaveUnidad + static_cast<std::size_t>(v - 1)]);
        }
        // Kept rows are packed from the top: if block rows 0 and 2 pass, they land in copies 0 and
        // 1, so a filtered copy no longer tells its block row.
        if (copia)
            std::memcpy(m_descendientes.data() + kFila * static_cast<std::size_t>(n++), fila, kFila);
    }
    m_ascendientes.fill(0);
    n = 0;
    for (int k = 0; k < kAscendientes; ++k) {
        const unsigned char* fila = b + dfOrd001(DF::ascendiente(k));
        // Unlike descendants, an ascendant needs an explicit '1'; a blank attribution does not
        // list it.
        const bool copia =
            todas || ((v == 2 || v == 3) && fila[DF::ClaveUnidad + static_cast<std::size_t>(v - 1)] == '1');
        if (copia)
            std::memcpy(m_ascendientes.data() + kFila * static_cast<std::size_t>(n++), fila, kFila);
    }

    const std::size_t atribucion = DF::ClaveUnidad + static_cast<std::size_t>(persona - 1);
    const std::size_t nacimiento = fechas ? DF::FechaNacimiento : DF::Anio;
    auto enlazaFila = [this](int primero, unsigned char* fila, const std::size_t(&columnas)[kCeldasFila]) {
        for (int c = 0; c < kCeldasFila; ++c)
            if (ControlDescriptor* d = Campo(primero + c)) {
                // The cells point into the member arrays, so this list must outlive their use, and
                // a later filter changes what they show without a new binding.
                d->valor = fila + columnas[c];
                d->DatosEnlace = nullptr;
            }
    };
    const std::size_t columnasDescendiente[kCeldasFila] = {DF::Nif,        DF::NombreFila, nacimiento,
                                                           DF::Minusvalia, atribucion,     DF::Relacion};
    const std::size_t columnasAscendiente[kCeldasFila] = {DF::Nif,        DF::NombreFila, nacimiento,
                                                          DF::Minusvalia, atribucion,     DF::Convivientes};
    for (int k = 0; k < kDescendientes; ++k)
        enlazaFila(kPrimerDescendiente + kCeldasFila * k, m_descendientes.data() + kFila * static_cast<std::size_t>(k),
                   columnasDescendiente);
    for (int k = 0; k < kAscendientes; ++k)
        enlazaFila(kPrimerAscendiente + kCeldasFila * k, m_ascendientes.data() + kFila * static_cast<std::size_t>(k),
                   columnasAscendiente);
    // The first cell of each list opens the list's dialog over the whole copy.
    for (auto [campo, copia] : {std::pair<int, unsigned char*>{kPrimerDescendiente, m_descendientes.data()},
                                {kPrimerAscendiente, m_ascendientes.data()}})
        if (ControlDescriptor* d = Campo(campo)) {
            // Must come after the rows are bound, because enlazaFila sets DatosEnlace to null for
            // this cell too.
            d->valor = copia;
            d->DatosEnlace = copia;
            d->decimales = -1;
        }
}

void ORD001ControlList::ResetRows()
{
    // Binding refills the copies from the block. Field 0 is no family cell, so the call after it
    // writes nothing back.
    BindControls(1);
    FieldChanged(0);
}

void ORD001ControlList::FieldChanged(int campo)
{
    const bool familiar = campo >= kPrimerDescendiente && campo < kPrimerAscendiente + kCeldasFila * kAscendientes;
    if (!familiar || !SinFiltro() || !m_pDocumento)
        return;
    // Both lists are written whole, whichever one was edited. In a filtered view this would put
    // packed rows over other members, hence the SinFiltro test above.
    m_pDocumento->EscribeBloque(dfOrd001(DF::descendiente(0)), m_descendientes.data(), m_descendientes.size());
    m_pDocumento->EscribeBloque(dfOrd001(DF::ascendiente(0)), m_ascendientes.data(), m_ascendientes.size());
}

void ORD001ControlList::SetPrintMarks(int)
{
    const unsigned char* b = Bloque();
    const int v = vista();
    if (!b || v < 1 || v > 5)
        return;
    // Item of the current view in the print arrays: view 3 uses item 2. The items of other views
    // keep what earlier calls left.
    const std::size_t p = static_cast<std::size_t>(v - 1);

    // The reference without its first six characters and its points, then the system letter.
    const char* ref = reinterpret_cast<const char*>(b + dfOrd001(DF::referencia(v)));
    std::string limpia;
    for (std::size_t i = 6; i < DF::AnchoReferencia && ref[i] != '\0'; ++i)
        if (ref[i] != '.')
            limpia += ref[i];
    char item[kAnchoReferencia + 1];
    // Right-aligned in 20 characters and cut there, plus one letter: "ABC" becomes 17 blanks, ABC
    // and the letter. The 21 characters are then copied without the terminator, since the items
    // lie side by side.
    std::snprintf(item, sizeof item, "%20.20s%c", limpia.c_str(), DameVersionWindows());
    std::memcpy(m_referencia.data() + kAnchoReferencia * p, item, kAnchoReferencia);
    if (ControlDescriptor* d = Campo(153)) {
        d->valor = m_referencia.data();
        ponFormato(153, "S21*5");
    }

    // The civil status as one digit: the first of the four marks that is set.
    m_marcas[0][p] = 0;
    // The mark was zeroed first, so a view with no status set prints none; with the third mark set
    // it becomes '3'.
    for (int m = 1; m <= 4; ++m)
        if (b[dfOrd001(DF::marcaEstadoCivil(m, v))] == 1) {
            m_marcas[0][p] = static_cast<char>('0' + m);
            break;
        }
    if (ControlDescriptor* d = Campo(17)) {
        d->valor = &m_marcas[0][p];
        ponFormato(17, "S1.0");
        std::memcpy(d->FmInternet, "010X", 5);
    }

    // The answer "no assignment" prints R in both assignment marks.
    if (b[dfOrd001(DF::respuestaAsignacion(v))] == 1) {
        m_marcas[1][p] = 'R';
        m_marcas[2][p] = 'R';
        for (int campo : {145, 146})
            if (ControlDescriptor* d = Campo(campo)) {
                // These cells take the whole five-item array, whereas field 17 takes the single
                // item of the current view.
                d->valor = m_marcas[campo == 145 ? 1 : 2].data();
                ponFormato(campo, "S1*5.0");
            }
    }

    // The birth cells print the year of the rows shown.
    const bool fechas = fechasCompletas();
    const std::size_t anio = fechas ? DF::AnioFechaNacimiento : DF::Anio;
    for (int k = 0; k < kDescendientes; ++k)
        if (ControlDescriptor* d = Campo(kPrimerDescendiente + kCeldasFila * k + 2)) {
            // Replaces the date binding made by FiltraFamiliares, so full dates print as their
            // year alone. Binding the page again restores the screen form.
            d->valor = m_descendientes.data() + kFila * static_cast<std::size_t>(k) + anio;
            ponFormato(kPrimerDescendiente + kCeldasFila * k + 2, "Z4");
        }
    for (int k = 0; k < kAscendientes; ++k)
        if (ControlDescriptor* d = Campo(kPrimerAscendiente + kCeldasFila * k + 2)) {
            d->valor = m_ascendientes.data() + kFila * static_cast<std::size_t>(k) + anio;
            ponFormato(kPrimerAscendiente + kCeldasFila * k + 2, "Z4");
        }

    // Individual (1) or joint (2) declaration.
    const unsigned char individual = b[dfOrd001(DF::marcaIndividual(v))];
    // The mark may be the number 1 or a typed x in either case; anything else, an empty mark
    // included, prints as joint.
    m_marcas[3][p] = individual == 1 || individual == 'x' || individual == 'X' ? '1' : '2';
    if (ControlDescriptor* d = Campo(39)) {
        d->valor = m_marcas[3].data();
        ponFormato(39, "S1*5.0");
        std::memcpy(d->FmInternet, "010X", 5);
    }
}
