#pragma once

#include <pages/patrimonio/paginapatrimonio.h>

class PAT001ControlList;

/// Page 301: the identification of the wealth-tax declaration. Its checks (NIF, postal codes,
/// date), the look-up of the province code by the province's name, the marks that exclude one
/// another and the declarant's display name, which every wealth-tax page shows.
class PAT001 : public CPaginaPatrimonio {
public:
    PAT001();

    int OnCellChanged(int campo) override;
    int OnSeleccionCampo(int campo) override;
    /// The name dialog stored new surnames or name: the display name is composed again.
    int OnDetalleCambiado(int campo) override;
    void ActualizaDatos() override;

    PAT001ControlList* ListaPagina() const;

    /// The code of province `nombre` (its first 15 characters, in capitals) in table "Province" of
    /// the reference database: two characters, empty when the table lacks it or cannot be read.
    std::string CodigoProvincia(const std::string& nombre);

private:
    /// The Calculos714DP step, the closing calculation and the redraw.
    void recalculaMarcas();
    /// The closing calculation, the redraw and the update of all views.
    void cierre();
    void componeNombre();
    /// Field 17 or 29: the province's code into the postal code of the same address.
    void buscaProvincia(std::size_t provincia, std::size_t codigoPostal, int posicionCodigo);
};
