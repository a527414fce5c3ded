#include <dialogs/base/cdlgnombreapellidos.h>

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
                       {T::BotonDefecto, 1, "&Aceptar", 56, 58, 60, 30},
                       {T::Boton, 2, "&Cancelar", 122, 58, 60, 30},
                   }};
    d.tamano = 47;
    d.campos = {
        CampoDeclarado::Alfa(kApellidos, 0, 30).EnVistaPersona(),
        CampoDeclarado::Alfa(kNombre, 31, 15).EnVistaPersona(),
    };
    return d;
}

CDlgNombreApellidos::CDlgNombreApellidos(QWidget* padre) : CDialogoDeclarado(Definicion(), padre) {}
