#pragma once

#include <dialogs/modulos/cdlgdiasmodulo.h>

/// Dialog 207: four rows of units (seats, places) and days give the units of the year.
class CDlgUnidadesDias4 : public CDlgDiasModulo {
public:
    explicit CDlgUnidadesDias4(QWidget* padre = nullptr);
    static PlantillaDialogo Plantilla();
    static std::vector<FilaDias> Filas();
};
