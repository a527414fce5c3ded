/*
 * Links the office and month cells, composes names and the no-assignment mark from the data block,
 * and defines page 222 on top of these. The page's table binds fields to block offsets; its
 * binding hook then adds the links and works out the one value that the block does not hold.
 */
#include <pages/renta/identificacion.h>

#include <core/crentadoc.h>

#include <algorithm>
#include <cstring>

namespace identificacion {

void EnlazaOficinaYMes(ListaRenta& lista, int campoMes)
{
    unsigned char* b = lista.Bloque();
    if (!b)
        return;
    // The links cross over: the name cells 1 and 2 point to the codes, and the code cells 3 and 4
    // to the names. Both administration cells also take the delegation code as their filter.
    unsigned char* codigoDelegacion = b + df(DF::CodigoDelegacion);
    lista.EnlaceDoble(1, codigoDelegacion, nullptr);
    lista.EnlaceDoble(2, b + df(DF::CodigoAdministracion), codigoDelegacion);
    lista.EnlaceDoble(3, b + df(DF::Delegacion), nullptr);
    lista.EnlaceDoble(4, b + df(DF::Administracion), codigoDelegacion);
    if (campoMes != 0)
        lista.EnlaceDoble(campoMes, b + df(DF::MesDeclaracion), nullptr);
}

std::string TextoNombre(const unsigned char* b, std::size_t offset)
{
    const char* t = reinterpret_cast<const char*>(b + offset);
    // The length is bounded because an item that fills its whole width may have no NUL.
    std::string s(t, strnlen(t, DF::AnchoNombre));
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

std::string NombreVisible(const unsigned char* bloque, std::size_t apellido1, std::size_t apellido2, std::size_t nombre)
{
    // Texts A, B and C give "A B, C". An empty second surname keeps the blank, "A , C", and
    // without surnames only "C" is left.
    std::string r = TextoNombre(bloque, apellido1);
    if (!r.empty())
        r += ' ';
    r += TextoNombre(bloque, apellido2);
    if (!r.empty())
        r += ", ";
    r += TextoNombre(bloque, nombre);
    return r.substr(0, 47);
}

char MarcaAsignacion(const unsigned char* b, int p)
{
    // An out-of-range person gives a blank too, the same as one with an assignment.
    if (!b || p < 1 || p > 5)
        return ' ';
    return b[df(DF::marcaAsignacion1(p))] != 0 || b[df(DF::marcaAsignacion2(p))] != 0 ? ' ' : static_cast<char>(166);
}

void PonTexto(char* destino, std::size_t tamano, const std::string& texto)
{
    std::memset(destino, 0, tamano);
    // Needs a tamano of at least 1, since tamano - 1 is unsigned. With 5 bytes, "ABCDEF" is stored
    // as "ABCD" and a NUL.
    std::memcpy(destino, texto.data(), std::min(texto.size(), tamano - 1));
}

}  // namespace identificacion

namespace {

namespace I = identificacion;
using tablaenlaces::seguidos;

// The runs must not overlap: 1 to 4, 5 to 8, 9 and 10, 11 to 14, 15 to 18, then three single
// fields.
constexpr auto kTabla222 = tablaenlaces::une(
    seguidos(1, I::kOficina), seguidos(5, I::kDeclarante), seguidos(9, I::kAsignacion), seguidos(11, I::kConyuge),
    seguidos(15, I::kFirma),
    std::array{EnlaceCampos{19, 19, OrigenValor::Bloque, I::kReferencia}, EnlaceCampos{20, 20, OrigenValor::Ejemplar},
               EnlaceCampos{21, 21, OrigenValor::Propio, 0}});

}  // namespace

// The extern declaration in the header gives this constexpr object external linkage.
constexpr DefinicionPaginaRenta kPagina222{
    .numero = 222,
    .nombre = "PAGPDF",
    .enlaces = kTabla222,
    .modoAyuda = AyudaPagina::Ninguna,
    .bytesPropios = 2,
    .enlaza =
        [](ListaRenta& lista) {
            // Field 17 is the third item of the run that starts at 15, the month; moving that run
            // means changing this number.
            I::EnlazaOficinaYMes(lista, 17);
            // Own byte 0 backs field 21. It is worked out when this hook runs, so a later change
            // to the assignment marks shows only after the next run.
            lista.Propios()[0] = static_cast<unsigned char>(
                I::MarcaAsignacion(lista.Bloque(), DameModalidadDeclaracion(lista.m_pDocumento)));
        },
    // Every binding again, then the identification of the person shown.
    .reinicia =
        [](ListaRenta& lista) {
            lista.BindControls(1);
            if (CRentaDoc* d = lista.Renta())
                d->PreparaIdentificacion();
        },
};
