/*
 * Keeps a working copy of the activity rows and carries out the page's commands on it. Edits land
 * in the listed rows first; StoreRow or escribeFilaSeccion takes them to the document's section,
 * and CopySectionRow brings the stored values back. A changed activity code is found by comparing
 * a listed row with the section row of the same index, and the figures that hang on the code are
 * then emptied after a question. The two print filters pack chosen rows from the top and set
 * m_listaCompleta to false, after which rows can no longer be stored by index.
 */
#include "rowcursorord005a.h"

#include <views/filasactividad.h>

#include <calc/bloquedatos100.h>

#include <core/ccontexto.h>
#include <core/ckodaldoc.h>
#include <core/cmensajedlg.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

namespace E4 = DatosApartadoE4;

// The row is a plain byte buffer, so the code is copied out; reading it through a cast pointer
// could hit a misaligned address.
std::int32_t codigoActividad(const unsigned char* fila)
{
    std::int32_t v = 0;
    std::memcpy(&v, fila + E4::Epigrafe, sizeof v);
    return v;
}

// The byte at hasta is not cleared. hasta must not lie before desde, or the unsigned length wraps
// to a huge count.
void ceros(unsigned char* fila, std::size_t desde, std::size_t hasta) { std::memset(fila + desde, 0, hasta - desde); }

/// The figures that depend on the activity: per module group all but its type, texts and unit
/// yields, and the totals from the sum of the modules to the own result but the excess threshold.
void vaciaModulos(unsigned char* fila)
{
    for (int g = 0; g < E4::NumModulos; ++g) {
        const std::size_t m = E4::modulo(g);
        ceros(fila, m + E4::ModuloCantidad, m + E4::ModuloRendimientoUnidad);
        ceros(fila, m + E4::ModuloResultado, m + E4::TamanoModulo);
    }
}

void vaciaTotales(unsigned char* fila)
{
    ceros(fila, E4::SumaModulos, E4::UmbralExceso);
    ceros(fila, E4::RendimientoIndices, E4::EntidadCodigo);
}

constexpr std::size_t BytesSiNo[] = {E4::ComparaPersonal, E4::Reduccion12, E4::PuedePequena, E4::Bloqueo80};

}  // namespace

RowCursorORD005A::RowCursorORD005A(CKodalDoc& documento) : SectionRowCursor(documento, FilasActividadPrincipal) {}

void RowCursorORD005A::CopyCommonRowHalved(int, int) {}

void RowCursorORD005A::MarkAsDeclarant()
{
    for (int k = 0; k < m_capacidad; ++k) {
        unsigned char* f = filaListada(k);
        if (f[E4::Codigo] == 0 || codigoActividad(f) <= 0)
            continue;
        f[E4::Codigo] = 2;
        const unsigned char entidad = f[E4::EntidadActividad];
        if (entidad != ' ' && entidad != 0)
            f[E4::EntidadCodigo] = 2;
    }
}

// For the last row filaListada(fila + 1) is null, so ActividadEnUso is told of no following row
// there.
bool RowCursorORD005A::filaEnUso(int fila) const
{
    return ActividadEnUso(filaListada(fila), filaListada(fila + 1), ListedHolder(fila));
}

double RowCursorORD005A::SectionAmount(int fila) const { return ImporteActividad(filaSeccion(fila)); }

int RowCursorORD005A::FilterByAmount()
{
    m_filasListadas = 0;
    ClearAll();
    m_listaCompleta = false;
    for (int j = 0; j < m_capacidad; ++j)
        if (SectionAmount(j) == 0.0 && CopySectionRow(m_filasListadas, j) == 1)
            ++m_filasListadas;
    return 1;
}

int RowCursorORD005A::FilterByHolder(int vista)
{
    m_filtroPersona = vista;
    if (!vistaFiltra(vista))
        return FilterByAmount();
    m_filasListadas = 0;
    ClearAll();
    m_listaCompleta = false;
    // A common row is counted without a look at its amount. With vista 2, holders 1, 2, 3, 2 and
    // amounts of 0.0, listed row 0 stays empty, section rows 1 and 3 go to listed rows 1 and 2,
    // and the count ends at 3.
    for (int j = 0; j < m_capacidad; ++j) {
        const unsigned char titular = SectionHolder(j);
        if (titular == vista && SectionAmount(j) == 0.0) {
            CopySectionRow(m_filasListadas++, j);
        } else if (titular == 1 && vista != 4 && vista != 5) {
            ++m_filasListadas;  // the common row's place stays empty
        }
    }
    for (int k = 0; k < m_capacidad; ++k)
        if (filaListada(k)[E4::Codigo] != 0)
            filaListada(k)[E4::Codigo] = 2;
    return 1;
}

void RowCursorORD005A::RestoreRow(int fila) { CopySectionRow(fila, fila); }

int RowCursorORD005A::ResetActivityDetail(int fila, int preguntar)
{
    unsigned char* f = filaListada(fila);
    if (!f)
        return 0;
    // This branch changes the listed row alone; storing it is left to the caller.
    if (preguntar == 1) {
        if (m_documento.contexto().mensajes().Muestra("390E013", ICONO_PREGUNTA) != BOTON_ACEPTAR) {
            RestoreRow(fila);
            return 0;
        }
        vaciaModulos(f);
        vaciaTotales(f);
        ceros(f, E4::Porcentaje, E4::Modulos);
        // Set after the zeroing, so a yes/no byte that lies inside a cleared range still ends as
        // 255.
        for (std::size_t b : BytesSiNo)
            f[b] = 255;
        return 1;
    }
    const unsigned char* seccion = filaSeccion(fila);
    if (!seccion)
        return 0;
    if (!m_listaCompleta) {
        anotaRechazo(m_definicion.nombre);
        return 0;
    }
    // The section can only be read through its pointer, so the emptied row is built in a copy,
    // written in one go and then listed again.
    std::vector<unsigned char> nueva(seccion, seccion + m_tamanoFila);
    vaciaModulos(nueva.data());
    for (int g = 0; g < E4::NumModulos; ++g)
        std::memcpy(nueva.data() + E4::modulo(g) + E4::ModuloDias, nueva.data() + E4::Dias, sizeof(double));
    vaciaTotales(nueva.data());
    escribeFilaSeccion(fila, nueva.data());
    CopySectionRow(fila, fila);
    return 1;
}

int RowCursorORD005A::RowCommand(int filaVisible, int orden, int indicador)
{
    const int a = m_primeraVisible + filaVisible;
    unsigned char* f = filaListada(a);
    const unsigned char* seccion = filaSeccion(a);
    if (!f || !seccion)
        return 0;
    const bool otroCodigo = codigoActividad(f) != codigoActividad(seccion);
    switch (orden) {
        case 101:
            // A stored code of 0 means there is no earlier activity to lose: a first code of 5 is
            // stored without a question, while a change from 5 to 7 asks.
            if (otroCodigo && codigoActividad(seccion) != 0) {
                // The user who keeps the row gets it back as stored, and nothing is written.
                if (ResetActivityDetail(a, 1) != 1)
                    break;
                f[E4::Codigo] = 0;
            }
            StoreRow(a);
            break;
        case 102:
            if (f[E4::IdActividad] == ' ' || f[E4::IdActividad] == 0) {
                EliminaFila(a);
                break;
            }
            if (otroCodigo)
                ResetActivityDetail(a, 1);
            RebindVisibleRows();
            break;
        case 104:
            ResetActivityDetail(a, indicador);
            break;
        case 106:
            CopySectionRow(a, a);
            break;
        default:
            break;
    }
    return 0;
}
