#pragma once

#include <controls/enlacesmodulos.h>
#include <pages/renta/listamodulos.h>

#include <array>
#include <functional>
#include <memory>

class RowCursorORD006;

/// Companion list of page 206, the farming activities under the modules method: one list of the
/// four farming rows shown two at a time (section 997), the product lines that the activity's
/// key opens, and the continuation sheet that prints rows 2 and 3 on the same cells.
class ORD006ControlList : public ListaModulos {
public:
    static constexpr int kSeccion = 997;

    ORD006ControlList();
    ~ORD006ControlList() override;

    std::span<const EnlaceCampos> TablaEnlaces() const override;
    void EnlazaPagina(int reinicia) override;
    void FreeRowLists() override;
    void ResetRows() override;
    /// -1 scroll, -2 can scroll, 84 store, 85 delete, 86 the activity data dialog, 87 reload, 88
    /// holder changed; every command counts the sheets again.
    int RowCommand(int seccion, int fila, int orden) override;
    int PrepareSheet(int hoja, int modo) override;
    void SetPrintMarks(int hoja) override;

    /// The first field of row position `r` (0 to 3) and of its tail.
    static constexpr int PrimerCampo(int r) { return (r % 2 == 0 ? 3 : 65) + 1; }
    static constexpr int PrimerCampoCola(int r) { return (r % 2 == 0 ? 127 : 132) + 1; }

    /// Binds row position `r` (0 to 3).
    void EnlazaFila(int r);
    /// The read-only rules of the visible rows from `desde` to 1.
    void AplicaReglasFilas(int desde);
    void CuentaHojas();
    double AmountAt(int fila, int columna) const;
    unsigned char* FilaListada(int fila) const;
    /// The whole number that the activity key of visible row `fila` starts with (0 none).
    int CodigoFila(int fila) const;

    RowCursorORD006* Filas() const { return m_filas.get(); }

    /// The activity data dialog of a visible row; what the page answers.
    std::function<int(int fila)> abreDatos;

private:
    std::unique_ptr<RowCursorORD006> m_filas;
    std::array<EnlaceProducto, 52> m_enlaces{};
    MarcaDeHoja m_primeraHoja{'1'};
};
