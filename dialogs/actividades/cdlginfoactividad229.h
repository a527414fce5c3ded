#pragma once

#include <dialogs/actividades/cdlginfoactividad221.h>

/// Dialog 229, for the newspaper kiosks: the general form with five municipality classes.
class CDlgInfoActividad229 : public CDlgInfoActividad221 {
public:
    CDlgInfoActividad229(CContexto& contexto, QWidget* padre = nullptr);
    static PlantillaDialogo Plantilla();

protected:
    static Diferencias Diferencias229();
};
