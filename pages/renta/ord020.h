#pragma once

#include <pages/paginarenta.h>

class ORD020ControlList;

/// Page 220: the personal and family data of the person shown. Each refresh composes the
/// identification (NIF and name of the person shown, and of the spouse where there is one) that the
/// other income-tax pages show in their first cells. It does not recalculate the declaration.
class ORD020 : public CPaginaRenta {
public:
    ORD020();

    void ActualizaDatos() override;
    int OnCellChanged(int) override { return 1; }
    int OnHelpHitTest(QPoint) override { return 0; }

    ORD020ControlList* ListaPagina() const;

private:
    void componeIdentificacion(int p);
    void soloLectura(int desde, int hasta, bool si);
};
