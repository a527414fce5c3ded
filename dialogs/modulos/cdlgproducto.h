#pragma once

#include <dialogs/base/ctemplatedlg.h>

#include <cstddef>
#include <cstdint>
#include <vector>

class CDoubleEdit;

/// A row of a product dialog: income, index and net yield edits over the row's three doubles.
struct FilaProducto {
    int idIngreso, idIndice, idRendimiento;
    std::size_t inicio;
    bool fija = false;  ///< the index is the class's fixed one
};

/// A total of a product dialog: the sum of some rows' net yields or of other totals.
struct TotalProducto {
    int id;
    std::size_t desplazamiento;
    std::vector<std::size_t> sumandos;  ///< offsets of the doubles it adds up
};

/// Base of the farm product yield dialogs: over a copy of a product block, each row's net yield is
/// its income by its index rounded to whole units, and the totals add them up; it computes on every
/// field exit; its OK clears the index of every row of the block without yield and stores.
class CDlgProducto : public CTemplateDlg {
public:
    CDlgProducto(PlantillaDialogo plantilla, std::vector<FilaProducto> filas, std::vector<TotalProducto> totales,
                 std::vector<std::size_t> filasBloque, std::size_t tamano, QWidget* padre = nullptr);
    ~CDlgProducto() override;

    bool OnInitDialog() override;
    int OnSalidaCampo(int id) override;
    void OnOK() override;

    CDoubleEdit* Edicion(int id) const;
    double Dato(std::size_t desplazamiento) const;
    void PonDato(std::size_t desplazamiento, double valor);
    /// Net yields and totals from the incomes and indices as they stand.
    void Recalcula();

    // Handed over by the opener.
    std::vector<unsigned char> Bloque;
    int Clase = 0;
    std::int32_t TipoActividad = 0;

protected:
    /// The note and headings of the dialog.
    virtual void PonNota() {}

private:
    std::vector<FilaProducto> m_filas;
    std::vector<TotalProducto> m_totales;
    std::vector<std::size_t> m_filasBloque;
};

namespace plantillaproducto {
/// The column headings at height `y` ("INGRESOS", "INDICE", "RDTO. NETO").
void AnadeCabeceras(PlantillaDialogo& p, int y, int idIndice = -1);
/// A row's three edits at height `y`.
void AnadeFila(PlantillaDialogo& p, int y, const FilaProducto& f);
/// A total's label and edit at height `y`.
void AnadeTotal(PlantillaDialogo& p, int y, const std::string& texto, int id);
/// The rows of dialog 1829 with a row number each and their total, the note and the buttons; the
/// dialog's height.
int AnadeResto(PlantillaDialogo& p, const std::vector<FilaProducto>& filas);
}  // namespace plantillaproducto
