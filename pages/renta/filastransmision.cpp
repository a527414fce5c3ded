/*
 * Shows three transfer rows by pointing the list's field descriptors straight into the working
 * copy of a row cursor, so cells read and write that copy and not a value of their own. Crea makes
 * the cursor, then EnlazaTodas binds the cells, sets what is read-only and picks the value
 * dialogs. The descriptors keep plain addresses, so the rows must be bound again whenever the
 * cursor is replaced or its window moves. The functions of HojasTransmision count rows, advance a
 * cursor and label the continuation sheets.
 */
#include <pages/renta/filastransmision.h>

#include <pages/listarenta.h>

#include <calc/bloquedatos100.h>
#include <platform/base/cp1252.h>
#include <platform/ui/crecursos.h>
#include <views/controldescriptor.h>
#include <views/cursoressecciones.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

namespace F1Transmision = DatosApartadoG2::Fila1;
namespace F5 = DatosApartadoG2::Fila5;

constexpr std::size_t kAnchoEtiqueta = 40;

void ponSoloLectura(ListaRenta& lista, int campo, bool si)
{
    if (ControlDescriptor* d = lista.Campo(campo))
        d->SoloLectur = si ? 1 : 0;
}

}  // namespace

// Visible rows start at fields 54, 71 and 88, 17 fields apart, and end at 104. The two zeros mark
// items this row lacks; zero can serve for that because byte 0 of a row is its holder.
const DisenoTransmisiones kTransmisiones208 = {
    &RowCursorORD008B,
    998,
    5,
    6,
    7,
    9,
    54,
    17,
    F1Transmision::NumResultados,
    F1Transmision::Tamano,
    F1Transmision::Clase,
    F1Transmision::FechaAdquisicion,
    F1Transmision::FechaTransmision,
    F1Transmision::TransmisionNeta,
    F1Transmision::AdquisicionNeta,
    F1Transmision::DetalleTransmision,
    F1Transmision::FinDetalleTransmision,
    F1Transmision::DetalleAdquisicion,
    F1Transmision::FinDetalleAdquisicion,
    F1Transmision::FechaTransmisionRetenida,
    0,
    F1Transmision::Reinvertido,
    0,
    {"IDD_VALTRANSEA", "IDD_VALTRANSENA", "IDD_VALADQUIA", "IDD_VALADQUINA"},
    false,
};

// Here the rows are 19 fields apart, at 40, 59 and 78. The row has an element type, which Reglas
// reads.
const DisenoTransmisiones kTransmisiones209 = {
    &RowCursorORD009D,
    1002,
    11,
    12,
    13,
    15,
    40,
    19,
    F5::NumResultados,
    F5::Tamano,
    F5::Clase,
    F5::FechaAdquisicion,
    F5::FechaTransmision,
    F5::TransmisionNeta,
    F5::AdquisicionNeta,
    F5::DetalleTransmision,
    F5::FinDetalleTransmision,
    F5::DetalleAdquisicion,
    F5::FinDetalleAdquisicion,
    F5::FechaTransmisionRetenida,
    F5::FechaAdquisicionRetenida,
    F5::Reinvertido,
    F5::TipoBien,
    {"IDD_VALTRANSEA2", "IDD_VALTRANSENA2", "IDD_VALADQUIA2", "IDD_VALADQUINA2"},
    true,
};

// Only the first byte counts, so a partly filled date is present too; a null pointer is an absent
// date.
bool FechaPresente(const unsigned char* fecha) { return fecha && fecha[0] != 0 && fecha[0] != ' '; }

// The design is kept by reference and must outlive this object.
FilasTransmision::FilasTransmision(const DisenoTransmisiones& diseno) : m_diseno(diseno) {}

void FilasTransmision::Crea(CKodalDoc* documento)
{
    // The link records hold row addresses of the previous cursor's working copy, so they are
    // cleared along with it.
    m_enlaces = {};
    m_cursor = documento ? std::make_unique<SectionRowCursor>(*documento, *m_diseno.cursor) : nullptr;
}

void FilasTransmision::Suelta()
{
    m_cursor.reset();
    m_enlaces = {};
}

bool FilasTransmision::Celda(int campo, int* fila, int* celda) const
{
    // The inverse of Campo. On page 208 field 75 gives k = 21, hence row 1, cell 4, the transfer
    // date. The outputs stay untouched when the result is false.
    const int k = campo - m_diseno.primerCampo;
    if (k < 0 || k >= 3 * m_diseno.camposFila)
        return false;
    *fila = k / m_diseno.camposFila;
    *celda = k % m_diseno.camposFila;
    return true;
}

unsigned char* FilasTransmision::Fila(int fila) const
{
    return m_cursor ? static_cast<unsigned char*>(m_cursor->ColumnAddress(fila, m_diseno.columnaFila)) : nullptr;
}

void FilasTransmision::Enlaza(ListaRenta& lista, int fila)
{
    unsigned char* f = Fila(fila);
    // One offset per cell, in the order of CeldaTransmision up to CeldaResultados. Without a row
    // the cells are bound to null, which drops any earlier address.
    const std::size_t offsets[] = {0,
                                   1,
                                   m_diseno.marca,
                                   m_diseno.fechaAdquisicion,
                                   m_diseno.fechaTransmision,
                                   m_diseno.valorTransmision,
                                   m_diseno.valorAdquisicion};
    for (int c = 0; c < CeldaResultados; ++c)
        if (ControlDescriptor* d = lista.Campo(Campo(fila, c)))
            d->valor = f ? f + offsets[c] : nullptr;
    // The results are the last doubles of the row: the first at tamano - 8 * resultados, the last
    // at tamano - 8.
    const std::size_t resultados = m_diseno.tamano - 8 * static_cast<std::size_t>(m_diseno.resultados);
    for (int k = 0; k < m_diseno.resultados; ++k)
        if (ControlDescriptor* d = lista.Campo(Campo(fila, CeldaResultados + k)))
            d->valor = f ? f + resultados + 8 * static_cast<std::size_t>(k) : nullptr;
    // One record per visible row and value cell: the row and its index in the section.
    for (int v = 0; v < 2; ++v) {
        // Slots 0 to 2 serve the transfer values and 3 to 5 the acquisition values, so the
        // acquisition cell of row 1 uses slot 4. The descriptor keeps the slot's address, so this
        // object must stay in place while it is bound.
        EnlaceFilaSeccion& e = m_enlaces[static_cast<std::size_t>(fila + 3 * v)];
        e.fila = f;
        e.indice = FilaSeccion(fila);
        if (ControlDescriptor* d = lista.Campo(Campo(fila, CeldaValorTransmision + v)))
            d->DatosEnlace = f ? &e : nullptr;
    }
}

void FilasTransmision::Reglas(ListaRenta& lista, int fila) const
{
    const unsigned char* f = Fila(fila);
    const bool conTitular = f && f[0] != 0;
    bool marcaCerrada = !conTitular;
    // Where the row has an element type, type 3 closes the activity mark even with a holder. The
    // copy avoids relying on the alignment of the offset.
    if (conTitular && m_diseno.tipoElemento) {
        std::int32_t tipo = 0;
        std::memcpy(&tipo, f + m_diseno.tipoElemento, sizeof tipo);
        marcaCerrada = tipo == 3;
    }
    ponSoloLectura(lista, Campo(fila, CeldaMarca), marcaCerrada);
    ponSoloLectura(lista, Campo(fila, CeldaFechaAdquisicion), !conTitular);
    ponSoloLectura(lista, Campo(fila, CeldaFechaTransmision), !conTitular);
    // The holder test comes first because it also rules out a null row.
    const bool fechas =
        conTitular && FechaPresente(f + m_diseno.fechaAdquisicion) && FechaPresente(f + m_diseno.fechaTransmision);
    ponSoloLectura(lista, Campo(fila, CeldaValorTransmision), !fechas);
    ponSoloLectura(lista, Campo(fila, CeldaValorAdquisicion), !fechas);
    // Rows open from the top down: row 1 takes a holder only once row 0 has one. The holder and
    // description of row 0 are not touched here.
    if (fila < 2) {
        ponSoloLectura(lista, Campo(fila + 1, CeldaTitular), !conTitular);
        ponSoloLectura(lista, Campo(fila + 1, CeldaDescripcion), !conTitular);
    }
}

void FilasTransmision::PonDialogos(ListaRenta& lista, int fila) const
{
    const unsigned char* f = Fila(fila);
    const bool afecto = f && f[m_diseno.marca] == 1;
    for (int v = 0; v < 2; ++v)
        if (ControlDescriptor* d = lista.Campo(Campo(fila, CeldaValorTransmision + v))) {
            std::memset(d->NombreVent, 0, sizeof d->NombreVent);
            // Index 2 * v picks the value and the added 1 the asset outside an activity, so an
            // unmarked row's acquisition value takes name 3. A missing row counts as unmarked.
            // Clearing first and copying one byte less keeps the closing NUL.
            std::strncpy(d->NombreVent, m_diseno.dialogos[2 * v + (afecto ? 0 : 1)], sizeof d->NombreVent - 1);
        }
}

void FilasTransmision::EnlazaTodas(ListaRenta& lista)
{
    for (int fila = 0; fila < 3; ++fila)
        Enlaza(lista, fila);
    for (int fila = 0; fila < 3; ++fila)
        Reglas(lista, fila);
    for (int fila = 0; fila < 3; ++fila)
        PonDialogos(lista, fila);
}

int HojasTransmision::Filas(const unsigned char* bloque, const DefinicionCursor& lista, int vista)
{
    int n = 0;
    for (int k = 0; k < lista.capacidad; ++k) {
        const unsigned char t = bloque[lista.filaEnBloque(k)];
        // With holders 1, 2, 3 and 0, view 1 counts three rows, and views 2 and 3 two each, their
        // own and the common one. The count reads the block, not a cursor's working copy.
        if ((vista == 1 && t != 0) || (t != 0 && t == vista) || (t == 1 && (vista == 2 || vista == 3)))
            ++n;
    }
    return n;
}

void HojasTransmision::Avanza(SectionRowCursor& cursor, int hoja, int modo)
{
    cursor.PageForward();
    // In mode 1 sheet 2 moves one page, sheet 3 two, sheet 4 three and sheet 5 four. Other modes
    // move one page whatever the sheet.
    if (modo == 1)
        for (bool mas : {hoja > 2, hoja > 3, hoja == 5})
            if (mas)
                cursor.PageForward();
}

void HojasTransmision::PonEtiqueta(ListaRenta& lista, int campo, std::unique_ptr<char[]>& etiqueta)
{
    etiqueta = std::make_unique<char[]>(kAnchoEtiqueta);
    std::memset(etiqueta.get(), 0, kAnchoEtiqueta);
    const std::string texto = cp1252::desdeUtf8(Recursos().Texto("140", "HOJA COMPLEMENTARIA"));
    // At most 39 bytes are copied, so the zeroed buffer always ends in a NUL. The field then
    // points into the caller's buffer, which has to last as long as the binding.
    std::memcpy(etiqueta.get(), texto.data(), std::min(texto.size(), kAnchoEtiqueta - 1));
    if (ControlDescriptor* d = lista.Campo(campo))
        d->valor = etiqueta.get();
}

void HojasTransmision::QuitaEtiqueta(ListaRenta& lista, int campo, std::unique_ptr<char[]>& etiqueta)
{
    // The field lets go of the buffer before it is freed, so it never holds a dead address.
    if (ControlDescriptor* d = lista.Campo(campo))
        d->valor = nullptr;
    etiqueta.reset();
}
