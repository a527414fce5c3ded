#pragma once

#include <pages/listaconenlaces.h>

#include <calc/bloquedatos714.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

class C714Doc;
class ListaPatrimonio;

/// Where the value of a wealth-tax page cell lives.
enum class OrigenPatrimonio {
    Bloque,            ///< the data block, at `offset`
    NombreDeclarante,  ///< the declarant's display name that the document keeps
};

/// One row of a page's binding table: cell `campo` (field number) and where its value lives.
struct CeldaPatrimonio {
    int campo = 0;
    OrigenPatrimonio origen = OrigenPatrimonio::Bloque;
    std::size_t offset = 0;
};

namespace tabla714 {

constexpr CeldaPatrimonio bloque(int campo, std::size_t offset) { return {campo, OrigenPatrimonio::Bloque, offset}; }

/// The cells of `numFilas` rows of `columnas.size()` cells from field `primerCampo`, row by row and
/// column by column: row k starts at block offset `inicio` + k x `tamano`, its cells at `columnas`.
template <int numFilas, std::size_t numColumnas>
constexpr std::array<CeldaPatrimonio, numFilas * numColumnas> filas(
    int primerCampo, std::size_t inicio, std::size_t tamano, const std::array<std::size_t, numColumnas>& columnas)
{
    std::array<CeldaPatrimonio, numFilas * numColumnas> r{};
    for (int k = 0; k < numFilas; ++k)
        for (std::size_t c = 0; c < numColumnas; ++c) {
            const std::size_t i = static_cast<std::size_t>(k) * numColumnas + c;
            r[i] =
                bloque(primerCampo + static_cast<int>(i), inicio + static_cast<std::size_t>(k) * tamano + columnas[c]);
        }
    return r;
}

using ::une;

/// The cells of `numFilas` rows (as `filas`) of record `apartado` from its byte `primeraFila`, then
/// the record's total at its byte `total`.
template <int numFilas, std::size_t numColumnas>
constexpr std::array<CeldaPatrimonio, numFilas * numColumnas + 1> registro(
    int primerCampo, const Registro& apartado, std::size_t primeraFila, std::size_t tamano,
    const std::array<std::size_t, numColumnas>& columnas, std::size_t total)
{
    const auto f = filas<numFilas>(primerCampo, apartado.en(primeraFila), tamano, columnas);
    std::array<CeldaPatrimonio, numFilas * numColumnas + 1> r{};
    std::copy(f.begin(), f.end(), r.begin());
    r.back() = bloque(primerCampo + numFilas * static_cast<int>(numColumnas), apartado.en(total));
    return r;
}

/// The cells of `campos.size()` fields from `primerCampo`, one at each block offset of `campos`.
template <std::size_t N>
constexpr std::array<CeldaPatrimonio, N> seguidas(int primerCampo, const std::array<std::size_t, N>& campos)
{
    std::array<CeldaPatrimonio, N> r{};
    for (std::size_t i = 0; i < N; ++i)
        r[i] = bloque(primerCampo + static_cast<int>(i), campos[i]);
    return r;
}

namespace identificacion714 {

namespace P1 = DatosPaginaUnoPatrimonio;
namespace RI = ResultadoIngresoPatrimonio;

constexpr std::size_t p1(std::size_t item) { return P1::Posicion.en(item); }

/// The delegation and the administration: names, then codes.
inline constexpr std::array<std::size_t, 4> kOficina{p1(P1::Delegacion), p1(P1::Administracion),
                                                     p1(P1::CodigoDelegacion), p1(P1::CodigoAdministracion)};
/// An address of page 301: street type, street, number, stair, floor, door, telephone, town,
/// province, postal code.
constexpr std::array<std::size_t, 10> domicilio(const P1::Domicilio& d)
{
    return {p1(d.tipoVia), p1(d.via),      p1(d.numero),    p1(d.escalera),  p1(d.piso),
            p1(d.puerta),  p1(d.telefono), p1(d.municipio), p1(d.provincia), p1(d.codigoPostal)};
}
/// The place and the date of signing: place, day, month name, year.
inline constexpr std::array<std::size_t, 4> kFirma{p1(P1::LugarFirma), p1(P1::DiaFirma), p1(P1::MesFirma),
                                                   p1(P1::AnioFirma)};
/// The payment of the payment document: the two options, the amount and the account's four parts.
inline constexpr std::array<std::size_t, 7> kPago{RI::Posicion.en(RI::MarcaPago1),      RI::Posicion.en(RI::MarcaPago2),
                                                  RI::Posicion.en(RI::ImporteIngresar), RI::Posicion.en(RI::Entidad),
                                                  RI::Posicion.en(RI::Sucursal),        RI::Posicion.en(RI::Control),
                                                  RI::Posicion.en(RI::Numero)};

}  // namespace identificacion714

/// Field 1, the declarant's NIF, and field 2, the declarant's name, that every page from 302 to 310
/// shows at its head (field 3 stays unbound).
inline constexpr std::array<CeldaPatrimonio, 2> kIdentificacion{
    {bloque(1, identificacion714::p1(identificacion714::P1::Nif)),
     CeldaPatrimonio{2, OrigenPatrimonio::NombreDeclarante, 0}}};
/// The declarant's NIF and name, address and first flag from field `primerCampo` (13 cells), as the
/// payment pages 311 and 312 show them.
constexpr auto declarante(int primerCampo)
{
    namespace I = identificacion714;
    return une(std::array{bloque(primerCampo, I::p1(I::P1::Nif)),
                          CeldaPatrimonio{primerCampo + 1, OrigenPatrimonio::NombreDeclarante, 0}},
               seguidas(primerCampo + 2, I::domicilio(I::P1::DomicilioDeclarante)),
               std::array{bloque(primerCampo + 12, I::p1(I::P1::PrimeraMarca))});
}

/// Whether every field from 1 to the table's size appears once, in order.
template <std::size_t N>
constexpr bool numerada(const std::array<CeldaPatrimonio, N>& t, int primero = 1)
{
    for (std::size_t i = 0; i < N; ++i)
        if (t[i].campo != primero + static_cast<int>(i))
            return false;
    return true;
}

}  // namespace tabla714

/// A record of an asset or debt page and the cells that re-total it: its library step, the block
/// offset the step receives, and its value fields (`primerValor`, then every `salto` fields up to
/// `ultimoValor`, plus `otroCampo` when not 0).
struct SeccionPatrimonio {
    int (*paso)(void* registro, int modo, void* resultados);
    std::size_t registro;
    int primerValor;
    int ultimoValor;
    int salto;
    int otroCampo = 0;

    constexpr bool disparaCon(int campo) const
    {
        if (campo == otroCampo && otroCampo != 0)
            return true;
        return campo >= primerValor && campo <= ultimoValor && (campo - primerValor) % salto == 0;
    }
};

/// A page of the wealth-tax form that has no class of its own: a table entry of the page catalogue
/// with its name and number, its binding table, the records its cells re-total, its help and hooks
/// for what a table cannot say.
struct DefinicionPaginaPatrimonio {
    int numero;
    const char* nombre;
    std::span<const CeldaPatrimonio> celdas;
    std::span<const SeccionPatrimonio> secciones = {};
    /// The help context of the page whatever the field (0: the edited field's, 1 without editor).
    int ayuda = 0;
    /// What field `campo` does before its record is re-totalled; answers the field that re-totals.
    int (*alCambiar)(ListaPatrimonio& lista, int campo) = nullptr;
    /// The page's own binding, after the table (link objects, flags, derived values).
    void (*enlaza)(ListaPatrimonio& lista) = nullptr;
};

/// The companion list of the wealth-tax pages: a page is its binding table (`TablaEnlaces`) plus
/// what a table cannot say (`EnlazaPagina`: link objects, flags, derived values); a page without a
/// list class of its own gives both in its definition. It works with or without a view: the
/// data-file writers build it on a document alone.
class ListaPatrimonio : public ListaConEnlaces {
public:
    /// The list of page `definicion` (null: a list class of its own gives the table).
    explicit ListaPatrimonio(const DefinicionPaginaPatrimonio* definicion = nullptr) : m_definicion(definicion) {}
    ~ListaPatrimonio() override;

    virtual std::span<const CeldaPatrimonio> TablaEnlaces() const;
    virtual void EnlazaPagina(int reinicia);

    /// Frees the link objects with `reinicia`, binds the table, then the page's own binding.
    void BindControls(int reinicia) override;

    /// The wealth-tax document of the list, or null.
    C714Doc* Patrimonio() const;
    /// The document's data block, or null without a wealth-tax document.
    unsigned char* Bloque() const;

private:
    const DefinicionPaginaPatrimonio* m_definicion;
};
