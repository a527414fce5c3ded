#pragma once

#include <dialogs/actividades/cdlgdatosactividad.h>

/// Dialog 69: the VAT modules of the activity (mode 1) and its minimum quota, left blank for the
/// epigraphs whose quota does not apply.
class CDlgDatosActividad69 : public CDlgDatosActividad {
public:
    explicit CDlgDatosActividad69(CDlgSelActividad* seleccion);
    static PlantillaDialogo Plantilla();

protected:
    bool MuestraIrpf() const override { return false; }
    bool MuestraIva() const override { return true; }
    std::string TextoCuota(const CDatosMod& datos) const override;
};
