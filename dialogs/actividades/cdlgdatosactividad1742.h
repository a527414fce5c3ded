#pragma once

#include <dialogs/actividades/cdlgdatosactividad.h>

/// Dialog 1742: both module lists of the activity (mode 2), the amount for the excess corrector
/// and the minimum quota.
class CDlgDatosActividad1742 : public CDlgDatosActividad {
public:
    explicit CDlgDatosActividad1742(CDlgSelActividad* seleccion);
    static PlantillaDialogo Plantilla();

protected:
    bool MuestraIrpf() const override { return true; }
    bool MuestraIva() const override { return true; }
};
