#pragma once

#include <dialogs/modulos/cdlgmodulo.h>

/// Dialog 213: the salaried staff's hours of 2000 and of 1999 (an activity whose staff rose); the
/// persons come from the figures of 2000.
class CDlgHorasAsalariados2 : public CDlgModulo {
public:
    explicit CDlgHorasAsalariados2(QWidget* padre = nullptr);
    static PlantillaDialogo Plantilla();

protected:
    void AlIniciar() override;
    void Calcula(int id) override;
};
