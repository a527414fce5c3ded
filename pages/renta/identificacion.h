#pragma once

#include <pages/listarenta.h>

#include <calc/bloquedatos100.h>

#include <array>
#include <cstddef>
#include <string>

/// The identification cells that pages 201, 215, 220 and 222 share, written once: runs of items of
/// DatosFamiliares (block offsets, the declarant's entry) that a page binds to consecutive fields
/// from the one it chooses (tablaenlaces::seguidos).
namespace identificacion {

constexpr std::size_t df(std::size_t item) { return DatosFamiliares::Posicion.en(item); }

namespace DF = DatosFamiliares;

/// The delegation and the administration: names, then codes.
inline constexpr std::array<std::size_t, 4> kOficina{df(DF::Delegacion), df(DF::Administracion),
                                                     df(DF::CodigoDelegacion), df(DF::CodigoAdministracion)};
/// The declarant's NIF, surnames and name.
inline constexpr std::array<std::size_t, 4> kDeclarante{df(DF::nif(1)), df(DF::apellido1(1)), df(DF::apellido2(1)),
                                                        df(DF::nombre(1))};
/// The declarant's address: street, number, stair, floor, door, town, province, postal code.
inline constexpr std::array<std::size_t, 8> kDomicilio{df(DF::campo8(1)),  df(DF::numeroVia(1)), df(DF::escalera(1)),
                                                       df(DF::piso(1)),    df(DF::puerta(1)),    df(DF::campo13(1)),
                                                       df(DF::campo14(1)), df(DF::campo15(1))};
/// The declarant's year of birth, disability degree and the item after it.
inline constexpr std::array<std::size_t, 3> kNacimiento{df(DF::anioNacimiento(1)), df(DF::minusvalia(1)),
                                                        df(DF::campo22(1))};
/// The other spouse's NIF, surnames and name.
inline constexpr std::array<std::size_t, 4> kConyuge{df(DF::nifOtroConyuge(1)), df(DF::apellido1OtroConyuge(1)),
                                                     df(DF::apellido2OtroConyuge(1)), df(DF::nombreOtroConyuge(1))};
/// The other spouse's address and year of birth.
inline constexpr std::array<std::size_t, 9> kDomicilioConyuge{
    df(DF::viaOtroConyuge(1)),       df(DF::numeroViaOtroConyuge(1)),    df(DF::escaleraOtroConyuge(1)),
    df(DF::pisoOtroConyuge(1)),      df(DF::puertaOtroConyuge(1)),       df(DF::municipioOtroConyuge(1)),
    df(DF::provinciaOtroConyuge(1)), df(DF::codigoPostalOtroConyuge(1)), df(DF::anioOtroConyuge(1))};
/// The individual and joint declaration marks.
inline constexpr std::array<std::size_t, 2> kModalidad{df(DF::marcaIndividual(1)), df(DF::marcaConjunta(1))};
/// The community copy, then the representative's NIF, name, street, number, town, province and
/// postal code.
inline constexpr std::array<std::size_t, 8> kRepresentante{
    df(DF::copiaComunidad(0)),         df(DF::nifRepresentante(1)),         df(DF::nombreRepresentante(1)),
    df(DF::viaRepresentante(1)),       df(DF::numeroRepresentante(1)),      df(DF::municipioRepresentante(1)),
    df(DF::provinciaRepresentante(1)), df(DF::codigoPostalRepresentante(1))};
/// The two marks of the family data that open the amounts of page 212.
inline constexpr std::array<std::size_t, 2> kMarcas146{df(DF::marca146(1)), df(DF::marca147(1))};
/// The two tax-assignment marks.
inline constexpr std::array<std::size_t, 2> kAsignacion{df(DF::marcaAsignacion1(1)), df(DF::marcaAsignacion2(1))};
/// The place and the date of the declaration: place, day, month name, year.
inline constexpr std::array<std::size_t, 4> kFirma{df(DF::LugarDeclaracion), df(DF::DiaDeclaracion),
                                                   df(DF::MesDeclaracion), df(DF::AnioDeclaracion)};
/// The civil-status marks: the first of four, each the next 5 bytes on.
inline constexpr std::size_t kEstadoCivil = df(DF::marcaEstadoCivil(1, 1));
inline constexpr std::size_t kPasoEstadoCivil = 5;
/// The declaration's reference.
inline constexpr std::size_t kReferencia = df(DF::referencia(1));

/// The links of the office cells 1 to 4 (the code each list writes, and the delegation that filters
/// the administrations) and, when `campoMes` is not 0, of the month cell of the date (the month
/// name its list writes). Nothing without a block.
void EnlazaOficinaYMes(ListaRenta& lista, int campoMes);

/// The name item of DatosFamiliares at block offset `offset` (AnchoNombre bytes), up to its first
/// NUL, without trailing blanks.
std::string TextoNombre(const unsigned char* bloque, std::size_t offset);

/// "Surname1 Surname2, Name" of the texts of DatosFamiliares at the three block offsets (without
/// trailing blanks; a blank after a first surname, the comma after any surname), cut to 47
/// characters, as the identification area holds it.
std::string NombreVisible(const unsigned char* bloque, std::size_t apellido1, std::size_t apellido2,
                          std::size_t nombre);

/// The mark that page 222 prints when person `p` assigned no part of the tax: 166 when neither of
/// the two assignment marks is set, a blank otherwise or without a block.
char MarcaAsignacion(const unsigned char* bloque, int p);

/// Writes `texto` into the `tamano` bytes at `destino` (an item of the identification area), cut to
/// leave its NUL, the rest NULs.
void PonTexto(char* destino, std::size_t tamano, const std::string& texto);

}  // namespace identificacion

/// Page 222, the identification page of the printed declaration, a table entry of the page
/// catalogue: the office, the declarant and the other spouse, the assignment marks and the mark of
/// no assignment (field 21), the place and date, the reference and the copy.
extern const DefinicionPaginaRenta kPagina222;
