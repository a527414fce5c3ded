/*
 * Links the cells of the personal and family data page, and builds private copies of the
 * descendant and ascendant rows that the current person view may see. The fixed cells come from
 * the table; the row cells point into m_copias, which CopiaFilas refills each time EnlazaPagina
 * runs. Since descriptors hold pointers into that array, the list object has to outlive their use.
 */
#include <pages/renta/ord020controllist.h>

#include <pages/renta/identificacion.h>

#include <core/crentadoc.h>
#include <views/controldescriptor.h>

#include <cstring>

namespace {

namespace DF = DatosFamiliares;

constexpr std::size_t dfOrd020(std::size_t c) { return DF::Posicion.en(c); }

namespace I = identificacion;
using tablaenlaces::seguidos;

// Every cell but the family rows; fields 1 to 4 get their links in EnlazaPagina.
constexpr auto kTablaOrd020 =
    tablaenlaces::une(seguidos(1, I::kOficina), seguidos(5, I::kDeclarante), seguidos(9, I::kDomicilio),
                      std::array{EnlaceCampos{17, 17, OrigenValor::Bloque, dfOrd020(DF::textoSoloLectura(1))},
                                 EnlaceCampos{18, 21, OrigenValor::Bloque, I::kEstadoCivil, I::kPasoEstadoCivil}},
                      seguidos(22, I::kNacimiento), seguidos(25, I::kConyuge), seguidos(29, I::kDomicilioConyuge),
                      seguidos(38, std::array{dfOrd020(DF::DatoOtroConyuge)}), seguidos(39, I::kModalidad),
                      seguidos(125, I::kRepresentante), seguidos(133, I::kMarcas146));

// The number that the year text of a family row begins with.
int anioFilaOrd020(const unsigned char* fila)
{
    int anio = 0;
    for (std::size_t i = 0; i < 14; ++i) {
        const unsigned char c = fila[DF::Anio + i];
        // Reading stops at the first character that is not a digit: "1985" followed by a blank
        // gives 1985, and a blank text gives 0.
        if (c < '0' || c > '9')
            break;
        anio = anio * 10 + (c - '0');
    }
    return anio;
}

// For descendants a mark never filled in, zero or blank, counts as belonging to the person.
// Ascendants are stricter and need an explicit '1'.
bool atribuidaOrd020(unsigned char c) { return c == 0 || c == ' ' || c == '1'; }

}  // namespace

std::span<const EnlaceCampos> ORD020ControlList::TablaEnlaces() const { return kTablaOrd020; }

void ORD020ControlList::EnlazaPagina(int)
{
    identificacion::EnlazaOficinaYMes(*this, 0);
    CopiaFilas(DameModalidadDeclaracion(m_pDocumento));
}

void ORD020ControlList::ResetRows()
{
    BindControls(1);
    AplicaReglas(0);
}

void ORD020ControlList::CopiaFilas(int p)
{
    const unsigned char* b = Bloque();
    // Cleared first, so that rows of the previous view do not remain after the last row copied
    // now.
    m_copias.fill(0);
    // The family unit, and the declarant when there are no other holders, see every row at its
    // original position.
    const bool todas = p == 1 || (p == 2 && !HayOtrosTitulares(m_pDocumento));
    unsigned char* descendientes = m_copias.data();
    unsigned char* ascendientes = m_copias.data() + kDescendientes * kFila;
    if (b) {
        int n = 0;
        for (int i = 0; i < kDescendientes; ++i) {
            const unsigned char* f = b + dfOrd020(DF::descendiente(i));
            if (todas) {
                std::memcpy(descendientes + kFila * static_cast<std::size_t>(i), f, kFila);
                continue;
            }
            // For example, a row with year 1985 and SinMinimo set is left out, while one with year
            // 1975 and a relation other than '2' goes on to the next test.
            if ((f[DF::Relacion] == '2' || anioFilaOrd020(f) > 1981) &&
                (f[DF::SinMinimo] != 0 || f[DF::SinMinimoMiembros] != 0))
                continue;
            // Filtered rows are packed: if rows 0 and 2 qualify, they fill copies 0 and 1. Views 4
            // and 5 get no rows.
            if ((p == 2 || p == 3) && atribuidaOrd020(f[DF::ClaveUnidad + static_cast<std::size_t>(p - 1)]))
                std::memcpy(descendientes + kFila * static_cast<std::size_t>(n++), f, kFila);
        }
        // Ascendants are packed from the start of their own part of the array.
        n = 0;
        for (int i = 0; i < kAscendientes; ++i) {
            const unsigned char* f = b + dfOrd020(DF::ascendiente(i));
            if (todas)
                std::memcpy(ascendientes + kFila * static_cast<std::size_t>(i), f, kFila);
            else if ((p == 2 || p == 3) && f[DF::ClaveUnidad + static_cast<std::size_t>(p - 1)] == '1')
                std::memcpy(ascendientes + kFila * static_cast<std::size_t>(n++), f, kFila);
        }
    }
    // Six cells a row: NIF, name, year, disability, the mark of the person view, the last byte.
    const std::size_t marca = DF::ClaveUnidad + static_cast<std::size_t>((p >= 1 && p <= 5 ? p : 1) - 1);
    auto enlazaFilas = [&](int primero, unsigned char* copias, int filas, std::size_t ultimo) {
        const std::size_t celdas[kCeldasFila] = {DF::Nif, DF::NombreFila, DF::Anio, DF::Minusvalia, marca, ultimo};
        // The field is the first one plus six per row plus the cell: descendant row 2, cell 3 is
        // 41 + 12 + 3 = 56. Ten rows fill 41 to 100 and four ascendant rows 101 to 124, just
        // before the table goes on at 125.
        for (int r = 0; r < filas; ++r)
            for (int c = 0; c < kCeldasFila; ++c)
                if (ControlDescriptor* d = Campo(primero + kCeldasFila * r + c))
                    d->valor = copias + kFila * static_cast<std::size_t>(r) + celdas[c];
        if (ControlDescriptor* d = Campo(primero)) {
            d->DatosEnlace = copias;
            // The lists' dialogs open for the family unit, and for the declarant or the spouse of a
            // declaration without other holders.
            d->SoloLectur = p == 1 ? 0 : (p == 2 || p == 3) ? (HayOtrosTitulares(m_pDocumento) ? 1 : 0) : 1;
        }
    };
    enlazaFilas(kPrimerDescendiente, descendientes, kDescendientes, DF::Relacion);
    enlazaFilas(kPrimerAscendiente, ascendientes, kAscendientes, DF::Convivientes);
}
