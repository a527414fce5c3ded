#pragma once

#include <dialogs/base/cdialogodeclarado.h>

/// Income imputed for urban property other than the habitual home: six rows of holder, cadastral
/// values with their days and the gross income the dialog computes.
class CDlgRentasImputadas : public CDialogoDeclarado {
public:
    explicit CDlgRentasImputadas(int conjuntoTitulares, QWidget* padre = nullptr);

    static DefinicionDialogo Definicion(int conjuntoTitulares);

    /// Days of the period of `titular` in the year 2000: up to the date of death of the declarant
    /// (2) or the spouse (3) when the declaration `bloque` holds one, else 366. An unusable date
    /// gives -1.
    static int DiasPeriodo(const unsigned char* bloque, int titular);

    /// The period days of the holder of `fila`; an unusable date of death counts the whole year,
    /// with "FECHAM" the first time only.
    int DiasPeriodoFila(int fila);

    /// A common row in a one-person view: half of each value and income, the days stay whole.
    void ReparteFilaComun(int fila) override;
    int OnEntradaCampo(int id) override;
    int OnCambioTexto(int id) override;

private:
    bool m_avisoFecha = false;
};
