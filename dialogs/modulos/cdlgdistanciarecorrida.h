#pragma once

#include <dialogs/modulos/cdlgmodulo.h>

/// Dialog 321: the kilometres driven give the module's thousands of kilometres.
class CDlgDistanciaRecorrida : public CDlgModulo {
public:
    explicit CDlgDistanciaRecorrida(QWidget* padre = nullptr);
    static PlantillaDialogo Plantilla();

protected:
    void AlIniciar() override;
    void Calcula(int id) override;
};
