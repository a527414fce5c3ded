#pragma once

#include <dialogs/modulos/cdlgmodulo.h>

/// Dialog 216: the hours of the holder, the spouse and the children under 18 give the non-salaried
/// persons, each counting at most 1,800 hours when the activity is the holder's alone.
class CDlgPersonalNoAsalariado : public CDlgModulo {
public:
    explicit CDlgPersonalNoAsalariado(QWidget* padre = nullptr);
    static PlantillaDialogo Plantilla();

    /// Persons of holder hours `h`, spouse hours `s` and children's hours `c` for participation `a`
    /// and greatest number of employees `b`, cut to two decimals.
    static double CalculaPersonas(double h, double s, double c, double a, double b);

    int OnEntradaCampo(int id) override;

protected:
    void AlIniciar() override;
    void Calcula(int id) override;
};
