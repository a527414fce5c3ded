#pragma once

#include <controls/enlacesmodulos.h>
#include <pages/renta/listamodulos.h>

#include <array>
#include <functional>
#include <memory>

class RowCursorORD005A;
class RowCursorORD005B;

/// Companion list of page 205, the activities under the modules method: one list of the four
/// activity rows shown two at a time (section 997), the tails of the rows that the print listings
/// separate, the read-only rules of the visible rows and the count of continuation sheets.
class ORD005ControlList : public ListaModulos {
public:
    static constexpr int kSeccion = 997;
    /// The cells of visible row r: place k (0 to 40) is field kPrimerCampo + 41 r + k.
    static constexpr int kPrimerCampo = 5;
    static constexpr int kCeldasFila = 41;

    ORD005ControlList();
    ~ORD005ControlList() override;

    std::span<const EnlaceCampos> TablaEnlaces() const override;
    void EnlazaPagina(int reinicia) override;
    void FreeRowLists() override;
    void ResetRows() override;
    /// Section 997: -1 scrolls (row 0 forward, 1 back), -2 asks whether it can, 101 store, 102
    /// delete, 103 information dialog, 104 reset the module figures, 105 holder changed, 106
    /// reload; every command counts the sheets again.
    int RowCommand(int seccion, int fila, int orden) override;
    int PrepareSheet(int hoja, int modo) override;
    void SetPrintMarks(int hoja) override;

    /// A row command with its value (the information dialog's origin, the reset's question).
    int Orden(int fila, int orden, int valor);
    /// The double at `columna` of visible row `fila` of the activity list; 0 unbound.
    double AmountAt(int fila, int columna) const;
    /// Binds the cells of visible row `fila` (0 or 1).
    void EnlazaFila(int fila);
    /// The read-only rules of the visible rows from `desde` to 1.
    void AplicaReglasFilas(int desde);
    /// Counts the continuation sheets (as the print marks and the sheets need them).
    void CuentaHojas();

    RowCursorORD005A* Actividades() const { return m_actividades.get(); }
    RowCursorORD005B* Colas() const { return m_colas.get(); }
    /// The listed row shown in visible row `fila`, or null.
    unsigned char* FilaListada(int fila) const;
    char MarcaHoja() const { return m_marcaHoja.Valor(); }

    /// The information dialog of a visible row, with the command's value; what the page answers.
    std::function<int(int fila, int valor)> abreInformacion;
    /// Set when a duplicate left a row without holder: the next holder choice goes back to the activity.
    int reenfoca = 0;

private:
    void enlazaCola(int fila, bool conCola);

    std::unique_ptr<RowCursorORD005A> m_actividades;
    std::unique_ptr<RowCursorORD005B> m_colas;
    std::array<EnlaceModulo, 14> m_enlaces{};
};
