#pragma once

#include <dialogs/actividades/cdlginfoactividad221.h>

/// Dialog 226, for the taxi activity: five municipality classes by population, which is required;
/// no premises or vehicles.
class CDlgInfoActividad226 : public CDlgInfoActividad221 {
public:
    CDlgInfoActividad226(CContexto& contexto, QWidget* padre = nullptr);
    static PlantillaDialogo Plantilla();

protected:
    static Diferencias Diferencias226();
    bool CompruebaPropios(const Registro88& r, const char** clave, int* campo) const override;
};
