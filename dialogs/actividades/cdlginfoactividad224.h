#pragma once

#include <dialogs/actividades/cdlginfoactividad221.h>

/// Dialog 224, for the transport activities: no premises, load or municipality; the number of
/// vehicles is required.
class CDlgInfoActividad224 : public CDlgInfoActividad221 {
public:
    CDlgInfoActividad224(CContexto& contexto, QWidget* padre = nullptr);
    static PlantillaDialogo Plantilla();

protected:
    static Diferencias Diferencias224();
    bool CompruebaPropios(const Registro88& r, const char** clave, int* campo) const override;
};
