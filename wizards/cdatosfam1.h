#pragma once

#include <controls/clistaedit.h>
#include <views/ctemplateproppg.h>

#include <array>

class CANumEdit;
class CDatosFam;
class CDoubleEdit;
class CEditEx;
class CHoverButton;
class CMarcaEdit;
class QLabel;
class QRadioButton;

/// Page 108 "Datos Personales": marital status, children in the family unit, a death in the year,
/// birth years, disability degrees and the communities of residence, edited in the sheet's copy of
/// the personal record. On an existing declaration a change of a basic answer asks "100W002" first.
class CDatosFam1 : public CTemplatePropPg {
public:
    explicit CDatosFam1(CDatosFam& hoja, QWidget* padre = nullptr);
    ~CDatosFam1() override;

    bool OnInitDialog() override;
    bool OnSetActive() override;
    int OnEntradaCampo(int id) override;
    int OnSalidaCampo(int id) override;
    int OnSeleccionCampo(int id) override;

    void OnHijosNoSi();
    void OnFallecimiento();
    void GuardaEstadoCivil();
    void BorraDatosFallecimiento();
    void ActualizaControles();
    void CopiaComunidadConjunta();
    /// 0 when the user keeps the previous status.
    int ConfirmaEstadoCivil(int nuevo);

    /// Control `id` of the page (edits, radio buttons, button 2167, hint line 1296).
    QWidget* Control(int id) const;
    /// The marital-status flags: single, married, widowed, separated.
    std::array<unsigned char, 4> m_estados{};
    int m_hijos = 0;

private:
    unsigned char* P();
    void muestraValores();
    void pista(int id);
    /// Clears the birth years and dates of every descendant and ascendant row of the sheet.
    void borraNacimientosFilas();
    /// Sets the birth years from the birth dates of the deceased.
    void aniosDeFechas();
    /// "100W002" on an existing declaration: true when the user goes on.
    bool confirmaCambioBasico();

    CDatosFam& m_hoja;
    CMarcaEdit* m_marcasEstado[4] = {};
    QRadioButton* m_no = nullptr;
    QRadioButton* m_si = nullptr;
    CListaEdit* m_listas[5] = {};
    CEditEx* m_codigos[5] = {};
    EnlaceLista m_enlaces[5];
    CMarcaEdit* m_fallecimiento = nullptr;
    CHoverButton* m_boton2167 = nullptr;
    CANumEdit* m_anios[2] = {};
    CDoubleEdit* m_grados[4] = {};
    QLabel* m_pista = nullptr;
};
