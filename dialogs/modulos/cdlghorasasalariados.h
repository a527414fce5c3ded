#pragma once

#include <dialogs/modulos/cdlgmodulo.h>

/// Dialog 201: the hours of salaried staff over and under 19 against the yearly hours of the
/// collective agreement give the module's persons.
class CDlgHorasAsalariados : public CDlgModulo {
public:
    explicit CDlgHorasAsalariados(QWidget* padre = nullptr);
    static PlantillaDialogo Plantilla();

    /// Persons of `mayores` hours over 19 and `menores` under 19 (counted at 0.6) over `convenio`
    /// yearly hours, not rounded.
    static double Personas(double mayores, double menores, double convenio);

protected:
    void AlIniciar() override;
    void Calcula(int id) override;
};
