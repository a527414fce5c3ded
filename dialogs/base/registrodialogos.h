#pragma once

#include <array>
#include <cstddef>
#include <string>

/// What sets an opener apart from the ordinary one (copy the block in, prepare, run, copy back on OK).
enum ParticularApertura : unsigned {
    PA_VARIANTE = 1u << 0,            ///< the edit's variant goes to the dialog
    PA_TITULARES = 1u << 1,           ///< the constructor gets the edit's holder-set selector
    PA_SIN_ABRIDOR = 1u << 2,         ///< registered name without dialog: the button does nothing
    PA_SIN_AVISO = 1u << 3,           ///< no "WINR007" notice; other holders stay 1
    PA_SIN_PADRE = 1u << 4,           ///< built without a parent window
    PA_PUNTEROS = 1u << 5,            ///< the link is a list of pointers: block, then values copied in only
    PA_FILA_SECCION = 1u << 6,        ///< the link is a capital-gains row and its index in the section
    PA_VIVIENDA = 1u << 7,            ///< the housing wizard: a second block of the declaration
    PA_DESHABILITA_PADRE = 1u << 8,   ///< the window holding the edit is disabled during the run
    PA_BLOQUE_DECLARACION = 1u << 9,  ///< the dialog also reads the declaration's data block
    PA_REFERENCIA = 1u << 10,         ///< a changed disability key of a payer rebuilds the reference
    PA_SIN_CONYUGE = 1u << 11,        ///< no spouse in the household: family-unit view, holder set 7
    PA_SIN_PLANTILLA = 1u << 12,      ///< no dialog template among the program's resources
};

/// One entry of the registry of detail dialogs.
struct EntradaRegistro {
    const char* nombre;  ///< dialog name of the cell, compared byte for byte
    int numero;          ///< dialog number
    int bytes;           ///< bytes of the cell's block copied in and, on OK, back
    unsigned particulares = 0;
    /// Bytes the opener copies besides: values copied in only (pointer lists) or, for the housing
    /// wizard, the second block (in and back).
    int bytesExtra = 0;
    /// Housing wizard: block offset of the second block.
    std::size_t desplazamientoExtra = 0;
    /// Housing wizard: true when the cell's block is the second of the wizard's two blocks.
    bool celdaEsSegundo = false;
};

inline constexpr std::size_t kEntradasRegistro = 83;

/// The registry in search order.
const std::array<EntradaRegistro, kEntradasRegistro>& RegistroDialogos();

/// Number of the first entry named exactly `nombre` (case-sensitive); -1 when none is.
int DameNumeroDialogo(const std::string& nombre);
/// The entry of dialog `numero`, or null.
const EntradaRegistro* EntradaDialogo(int numero);
