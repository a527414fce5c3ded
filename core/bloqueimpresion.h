#pragma once

#include <cstddef>

/// Block offsets of the income-tax fields that the documents and the family data use.
/// Person p: 1 family unit, 2 declarant, 3 spouse, 4 child 1, 5 child 2.
namespace bloque100 {

// DatosPersonales (block offset 0).
constexpr std::size_t kDpDerivado = 0;       ///< 1 byte: 1, or a copy of the spouse code
constexpr std::size_t kDpCopiaHijos = 1;     ///< 1 byte: copy of byte 3
constexpr std::size_t kDpCodigoConyuge = 2;  ///< 1 byte
constexpr std::size_t kDpHijos = 3;          ///< 1 byte: above 0 brings in both child views
constexpr std::size_t kDpMarcaA = 5;
constexpr std::size_t kDpIndicadorConyuge = 7;  ///< 1 byte tested by DameCodigoConyuge
constexpr std::size_t kDpMarcaB = 8;
constexpr std::size_t kDpAnioDeclaranteFallecido = 13;   ///< 4 characters
constexpr std::size_t kDpFechaDefuncionDeclarante = 17;  ///< DDMMYYYY
constexpr std::size_t kDpAnioConyugeFallecido = 29;      ///< 4 characters
constexpr std::size_t kDpFechaDefuncionConyuge = 33;     ///< DDMMYYYY
constexpr std::size_t kDpAnioNacimientoDeclarante = 41;  ///< 4 characters
constexpr std::size_t kDpAnioNacimientoConyuge = 45;     ///< 4 characters
constexpr std::size_t kDpMinusvalia1 = 56;               ///< doubles, members 1 to 4
constexpr std::size_t kDpMinusvalia2 = 64;
constexpr std::size_t kDpMinusvalia3 = 72;
constexpr std::size_t kDpMinusvalia4 = 80;
/// Two-character region code of member-vector slot s (0 family unit ... 4 child 2).
constexpr std::size_t dpComunidad(int s) { return 88 + 32 * static_cast<std::size_t>(s); }

// Printing fields of DatosFamiliares.
constexpr std::size_t impreso(int p) { return 591 + static_cast<std::size_t>(p); }
constexpr std::size_t justificante(int p) { return 597 + 20 * static_cast<std::size_t>(p - 1); }
constexpr std::size_t kAnchoJustificante = 20;
constexpr std::size_t referencia(int p) { return 697 + 60 * static_cast<std::size_t>(p - 1); }
constexpr std::size_t kAnchoReferencia = 60;

// Identification fields of DatosFamiliares.
constexpr std::size_t nif(int p) { return 1098 + 9 * static_cast<std::size_t>(p - 1); }
constexpr std::size_t kAnchoNif = 9;
constexpr std::size_t nombre(int p) { return 1143 + 15 * static_cast<std::size_t>(p - 1); }
constexpr std::size_t apellido1(int p) { return 1218 + 15 * static_cast<std::size_t>(p - 1); }
constexpr std::size_t apellido2(int p) { return 1293 + 15 * static_cast<std::size_t>(p - 1); }
constexpr std::size_t kAnchoNombre = 15;
/// The other spouse as shown with person view p (p = 1 to 3).
constexpr std::size_t nifOtroConyuge(int p) { return 1847 + 9 * static_cast<std::size_t>(p - 1); }
constexpr std::size_t nombreOtroConyuge(int p) { return 1892 + 15 * static_cast<std::size_t>(p - 1); }
constexpr std::size_t apellido1OtroConyuge(int p) { return 1967 + 15 * static_cast<std::size_t>(p - 1); }
constexpr std::size_t apellido2OtroConyuge(int p) { return 2042 + 15 * static_cast<std::size_t>(p - 1); }

// Dates of death copied from DatosPersonales.
constexpr std::size_t kDfDefuncionDeclarante = 1005;
constexpr std::size_t kDfDefuncionConyuge = 1013;

/// Family-situation mark m (1 to 4) of group g (0 to 2).
constexpr std::size_t marcaSituacion(int g, int m) { return 1670 + 5 * static_cast<std::size_t>(m - 1) + g; }

// Descendant and ascendant rows.
constexpr std::size_t kDescendientes = 3088;
constexpr int kNumDescendientes = 12;
constexpr std::size_t kAscendientes = 4048;
constexpr int kNumAscendientes = 4;
constexpr std::size_t kAnchoFilaFamiliar = 80;
constexpr std::size_t kFilaNif = 0;
constexpr std::size_t kFilaAnioNacimiento = 42;  ///< descendant rows: 4 characters
constexpr std::size_t kFilaMarca = 42;           ///< ascendant rows: filled-in marker byte

}  // namespace bloque100
