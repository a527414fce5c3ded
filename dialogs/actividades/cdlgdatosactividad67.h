#pragma once

#include <dialogs/actividades/cdlgdatosactividad.h>

/// Dialog 67: the income-tax modules of the activity (mode 3) and the amount for the excess corrector.
class CDlgDatosActividad67 : public CDlgDatosActividad {
public:
    explicit CDlgDatosActividad67(CDlgSelActividad* seleccion);
    static PlantillaDialogo Plantilla();

protected:
    bool MuestraIrpf() const override { return true; }
    bool MuestraIva() const override { return false; }
};
