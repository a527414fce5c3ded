#pragma once

#include <wizards/cpaginavivienda.h>

#include <array>

class CEditEx;
class CVivienda;

/// Page 1795 "COMPENSACIÓN POR DEDUCCIÓN VIVIENDA HABITUAL (2)" of the housing sheet: for up to two
/// holders the interest, investment, cadastral value, revised mark, days of ownership and property
/// tax, and the compensation the calculation derives from them (three columns of five lines, read
/// only). Before the sheet finishes its amounts are checked against those of page 1789.
class CVivienda2 : public CPaginaVivienda {
public:
    static constexpr int kFilas = 2;
    static constexpr int kColumnas = 7;

    explicit CVivienda2(CVivienda& hoja, QWidget* padre = nullptr);
    ~CVivienda2() override;

    bool OnInitDialog() override;
    int OnSalidaCampo(int id) override;
    int OnValorCambiado(int id) override;
    int OnEntradaCampo(int id) override;
    int OnSeleccionCampo(int id) override;

    void BorraValoresFila(int fila) override;
    void CopiaFila(int destino, int origen) override;
    void BorraTitularFila(int fila) override;
    int DameTitularFila(int fila) const override;
    void ReparteFilaComun(int fila) override;
    void AsignaDeclaranteFila(int fila) override;

    /// 1 lets the sheet finish (the working copy becomes the result when editable), 0 keeps it open.
    int ValidaPagina();
    /// The compensation of the working copy, computed on scratch copies of the declaration.
    void CalculaCompensacion();
    int ValidaCompensacion();
    /// The days from 31-12-1999 to the end of 2000, or to the death of the row's holder in 2000.
    double DiasMaximos(int fila) const;

private:
    unsigned char* fila(int f);
    void borraCalculados();
};
