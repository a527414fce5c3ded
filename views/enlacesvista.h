#pragma once

#include <functional>
#include <memory>

class IDetalleCelda;
class IDialogosModulos;
class ISeleccionCelda;

/// What the program gives its page views for the edits that open dialogs: the dialog side of the
/// detail cells (the "..." button and the dialog registry), the dialogs of the selection edits and
/// the assignment marks, and those of the module quantity and product class edits. Empty by
/// default: a detail cell is then a plain amount.
struct EnlacesVista {
    std::function<std::unique_ptr<IDetalleCelda>()> fabricaLadoDetalle;
    std::shared_ptr<ISeleccionCelda> seleccion;
    std::shared_ptr<IDialogosModulos> dialogosModulos;
};
