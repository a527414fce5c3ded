#pragma once

#include <dialogs/modulos/cdlgmodulo.h>

/// A row of a days dialog: units (tables in 210) and days, and in 210 the tables' capacity.
struct FilaDias {
    int idUnidades;
    std::size_t unidades;
    int idDias;
    std::size_t dias;
    int idCapacidad = 0;
    std::size_t capacidad = 0;
};

/// Base of the dialogs that count units over days of the year (204, 207, 210): leaving a units
/// field proposes the days, leaving a days field checks them against the activity's days and the
/// year's, and every field exit computes the units of the year into the result field.
class CDlgDiasModulo : public CDlgModulo {
public:
    CDlgDiasModulo(PlantillaDialogo plantilla, std::vector<FilaDias> filas, int idResultado, QWidget* padre);

    /// Units of the year of the rows as they stand, cut to two decimals.
    virtual double UnidadesAnio() const;

protected:
    void AlIniciar() override;
    void Calcula(int id) override;
    /// Cuts the row's days to whole days and refuses them with "100M004" beyond the activity's days
    /// or the year's.
    void CompruebaDias(const FilaDias& fila, double diasDefecto);
    const std::vector<FilaDias>& filas() const { return m_filas; }

private:
    std::vector<FilaDias> m_filas;
    int m_idResultado;
};

namespace plantillamodulo {
/// Headings, the rows of units and days (with capacity first when `conCapacidad`) and the result
/// line of a days dialog; the dialog's height.
int AnadeFilasDias(PlantillaDialogo& p, const std::vector<FilaDias>& filas, bool conCapacidad, int idResultado,
                   const std::string& resultado);
}  // namespace plantillamodulo
