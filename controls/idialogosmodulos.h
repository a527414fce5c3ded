#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CEditEx;

/// The yield dialog of a product class.
enum class DialogoProducto {
    PorcinoAvicultura,      ///< 98, group 1
    RestoProductos,         ///< 1829, three rows and a total
    RestoProductosTierras,  ///< 105, own and leased land
    RestoProductos2,        ///< 1829 over the land block, leased land only
};

/// Where the dialog opens: person view and household, as the edit sees them.
struct VistaDialogoModulo {
    int valoresPersona = 0;
    int vistaPersona = 1;
    int otrosTitulares = 0;
};

/// A product dialog's run: the block copy (fixed indices already set), the class and the activity's
/// type code; after IDOK `bloque` holds what the dialog stored.
struct PeticionProducto {
    DialogoProducto dialogo = DialogoProducto::RestoProductos;
    int clase = 0;
    std::int32_t tipoActividad = 0;
    std::string titulo;
    VistaDialogoModulo vista;
    std::vector<unsigned char> bloque;
};

/// A module quantity dialog's run (201, 204, 207, 210, 213, 216, 321): a copy of the module's
/// record, the activity row's values the dialog uses and the column texts; after IDOK `registro`
/// holds what the dialog stored.
struct PeticionModulo {
    int dialogo = 0;
    std::string titulo;
    VistaDialogoModulo vista;
    std::array<unsigned char, 176> registro{};
    int titular = 0;  ///< 2 declarant, 3 spouse, 4 and 5 the children
    double porcentaje = 0;
    double empleados = 0;
    /// The dates of death of the declarant and the spouse (DDMMYYYY, blank when none).
    std::string muerteDeclarante, muerteConyuge;
    std::vector<std::string> columnas;
};

/// What the module edits ask of the program's dialogs. The program gives it to the edits it creates.
class IDialogosModulos {
public:
    virtual ~IDialogosModulos() = default;
    /// Runs the product dialog modally: its end (1 IDOK).
    virtual int AbreProducto(CEditEx& edit, PeticionProducto& peticion) = 0;
    /// Runs the module dialog `peticion.dialogo` modally: its end (1 IDOK), 2 when none goes by it.
    virtual int AbreModulo(CEditEx& edit, PeticionModulo& peticion) = 0;
};
