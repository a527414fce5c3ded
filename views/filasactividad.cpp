/*
 * Describes the activity rows of one record as two cursor definitions over the same row layout:
 * the main one maps the whole row, the other only its entity columns. The column tables are built
 * and checked at compile time, so a layout that does not fit stops the build. Two helpers read raw
 * row bytes for the listings and the forward test.
 */
#include "filasactividad.h"

#include <calc/bloquedatos100.h>
#include <calc/camposregistro.h>

#include <core/textos.h>

#include <array>
#include <cstring>
#include <string_view>

namespace {

namespace E4 = DatosApartadoE4;

// Counts table entries, not columns: six single ones, eight per module, three series, six entity
// columns, then 93 and the series from 94.
constexpr std::size_t NumColumnasPrincipal = 6 + 8 * E4::NumModulos + 3 + 6 + 2;

constexpr std::array<ColumnaCursor, NumColumnasPrincipal> columnasPrincipal()
{
    std::array<ColumnaCursor, NumColumnasPrincipal> c{};
    std::size_t n = 0;
    c[n++] = columna(0, E4::IdActividad);
    c[n++] = columna(1, E4::Epigrafe);
    c[n++] = columna(2, E4::Denominacion);
    c[n++] = columna(3, E4::Codigo);
    c[n++] = columna(4, E4::Porcentaje);
    c[n++] = columna(5, E4::modulo(0) + E4::ModuloTipo);
    const std::size_t campos[] = {E4::ModuloTipo,           E4::ModuloTexto,    E4::ModuloDescripcion,
                                  E4::ModuloCantidad,       E4::ModuloHoras1,   E4::ModuloRendimientoUnidad,
                                  E4::ModuloSegundoImporte, E4::ModuloResultado};
    // Module g starts at column 6 + 8 * g, so g = 1 and k = 3 give column 17, the second module's
    // ModuloCantidad.
    for (int g = 0; g < E4::NumModulos; ++g)
        for (int k = 0; k < 8; ++k)
            c[n++] = columna(6 + 8 * g + k, E4::modulo(g) + campos[k]);
    c[n++] = serie(62, 12, E4::SumaModulos);
    c[n++] = serie(77, 4, E4::Minoracion);
    c[n++] = serie(84, 3, E4::RendimientoPropio);
    c[n++] = columna(87, E4::EntidadNif);
    c[n++] = columna(88, E4::EntidadActividad);
    c[n++] = columna(89, E4::EntidadCodigo);
    c[n++] = columna(90, E4::EntidadPorcentaje);
    c[n++] = columna(91, E4::EntidadRendimiento);
    c[n++] = columna(92, E4::EntidadResultado);
    c[n++] = columna(93, E4::Codigo);
    c[n++] = serie(94, E4::NumModulos, E4::Modulos, E4::TamanoModulo);
    return c;
}

constexpr auto ColumnasPrincipal = columnasPrincipal();
// An unfilled last entry would hold column 0 and fail here; one entry too many would already break
// the constant evaluation.
static_assert(ColumnasPrincipal.back().columna == 94, "every column of the main part is listed");

constexpr ColumnaCursor ColumnasCola[] = {columna(87, E4::EntidadNif),         columna(88, E4::EntidadActividad),
                                          columna(89, E4::EntidadCodigo),      columna(90, E4::EntidadPorcentaje),
                                          columna(91, E4::EntidadRendimiento), columna(92, E4::EntidadResultado)};

// The command numbers keep their SinOrden default, so these cursors have no store, delete or
// reload command.
constexpr DefinicionCursor filas(const char* nombre, std::span<const ColumnaCursor> columnas, std::size_t titular)
{
    DefinicionCursor d{nombre, DatosApartadoE4::Posicion, E4::fila(0), E4::TamanoFila, E4::NumFilas, 2, columnas, {}};
    d.byteTitular = titular;
    return d;
}

}  // namespace

constexpr DefinicionCursor FilasActividadPrincipal = filas("RowCursorORD005A", ColumnasPrincipal, E4::Codigo);
constexpr DefinicionCursor FilasActividadCola = filas("RowCursorORD005B", ColumnasCola, E4::EntidadCodigo);
// Checking one definition covers both, as they share the row geometry. The end of the last row
// must not pass Resultados.
static_assert(FilasActividadPrincipal.cabeEnRegistro() && E4::fila(E4::NumFilas) <= E4::Resultados);

double ImporteActividad(const unsigned char* fila) { return fila ? leeDouble(fila, E4::Porcentaje) : 0.0; }

// A holder settles the answer before the next row is looked at. The row's own activity text is not
// consulted: without a holder, it counts only if the next row has text.
bool ActividadEnUso(const unsigned char* fila, const unsigned char* siguiente, unsigned char titular)
{
    if (!fila)
        return false;
    if (titular != 0)
        return true;
    if (!siguiente)
        return false;
    const std::string_view actividad(reinterpret_cast<const char*>(siguiente) + E4::IdActividad,
                                     E4::Epigrafe - E4::IdActividad);
    return HayAlfanumerico(actividad, static_cast<int>(E4::AnchoIdActividad)) == 1;
}
