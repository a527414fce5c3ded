#pragma once

#include <dialogs/modulos/cdlgdiasmodulo.h>

/// Dialog 204: three rows of units and days give the units of the year.
class CDlgUnidadesDias : public CDlgDiasModulo {
public:
    explicit CDlgUnidadesDias(QWidget* padre = nullptr);
    static PlantillaDialogo Plantilla();
    static std::vector<FilaDias> Filas();
};
