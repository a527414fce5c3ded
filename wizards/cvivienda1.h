#pragma once

#include <wizards/cpaginavivienda.h>

/// Page 1789 "INVERSIÓN EN VIVIENDA HABITUAL (1)" of the housing sheet: for up to three holders
/// (each a row of the base, shown as a column) the acquisitions with and without outside
/// financing, construction, and the amounts in housing accounts (dialog 231 behind each).
/// The edits are bound to a working copy; the result copy is what the sheet reads back.
class CVivienda1 : public CPaginaVivienda {
public:
    static constexpr int kFilas = 3;
    static constexpr std::size_t kTamanoFila = 80;

    explicit CVivienda1(CVivienda& hoja, QWidget* padre = nullptr);
    ~CVivienda1() override;

    bool OnInitDialog() override;
    int OnSalidaCampo(int id) override;
    int OnValorCambiado(int id) override;
    int OnEntradaCampo(int id) override;
    int OnCambioTexto(int id) override;
    int OnDetalleCambiado(int id) override;
    int OnSeleccionCampo(int id) override;

    /// The sheet accepts: the working copy becomes the result when the page is editable; 1.
    int ValidaPagina();
    /// Outside financing and own funds of one holder exclude each other.
    void HabilitaFinanciacion();

    void BorraValoresFila(int fila) override;
    void CopiaFila(int destino, int origen) override;
    void BorraTitularFila(int fila) override;
    int DameTitularFila(int fila) const override;
    void ReparteFilaComun(int fila) override;
    void AsignaDeclaranteFila(int fila) override;

private:
    unsigned char* fila(int f) { return m_trabajo.data() + static_cast<std::size_t>(f) * kTamanoFila; }
};
