/*
 * Builds the definition of a dialog with one box for surnames and one for the first name, and
 * hands it to CDialogoDeclarado; the class adds no behaviour of its own.
 */
#include <dialogs/base/cdlgnombreapellidos.h>

#include <dialogs/base/bloquesdialogos.h>

namespace {

constexpr int kApellidos = 996;
constexpr int kNombre = 987;

}  // namespace

DefinicionDialogo CDlgNombreApellidos::Definicion()
{
    using T = TipoControl;
    DefinicionDialogo d;
    d.plantilla = {315,
                   "Nombre y apellidos",
                   236,
                   96,
                   "MS Sans Serif",
                   8,
                   {
                       {T::Estatico, -1, "&Apellidos....", 10, 14, 52, 10},
                       {T::Edicion, kApellidos, "", 66, 12, 160, 13},
                       {T::Estatico, -1, "&Nombre......", 10, 36, 52, 10},
                       {T::Edicion, kNombre, "", 66, 34, 90, 13},
                       {T::BotonDefecto, 1, "Aceptar", 56, 58, 60, 30},
                       {T::Boton, 2, "Cancelar", 122, 58, 60, 30},
                   }};
    namespace B = BloqueNombreApellidos;
    d.tamano = B::Tamano;
    // A control number here must match the one in the template above, as it is what ties a box to
    // its offset and width in the record.
    d.campos = {
        CampoDeclarado::Alfa(kApellidos, B::Apellidos, B::AnchoApellidos).EnVistaPersona(),
        CampoDeclarado::Alfa(kNombre, B::Nombre, B::AnchoNombre).EnVistaPersona(),
    };
    return d;
}

CDlgNombreApellidos::CDlgNombreApellidos(QWidget* padre) : CDialogoDeclarado(Definicion(), padre) {}
