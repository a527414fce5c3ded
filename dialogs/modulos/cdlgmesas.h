#pragma once

#include <dialogs/modulos/cdlgdiasmodulo.h>

/// Dialog 210: four rows of table capacity, tables and days give the table units of the year.
class CDlgMesas : public CDlgDiasModulo {
public:
    explicit CDlgMesas(QWidget* padre = nullptr);
    static PlantillaDialogo Plantilla();
    static std::vector<FilaDias> Filas();

    double UnidadesAnio() const override;
};
