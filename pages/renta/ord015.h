#pragma once

#include <pages/paginarenta.h>

class ORD015ControlList;

/// Page 215: the payment or refund document of the person shown. It does not recalculate the
/// declaration: it reads the result, and after every change its payment rules decide what is paid,
/// in one amount or two, or refunded, and to which account.
class ORD015 : public CPaginaRenta {
public:
    ORD015();

    void ActualizaDatos() override;
    /// Checks a bank account as a whole when one of its parts changed: the part of an invalid
    /// account is blanked and the editor moves on; then the payment rules.
    int OnCellChanged(int campo) override;
    int OnSeleccionCampo(int campo) override;
    int OnDetalleCambiado(int campo) override;
    /// Help hit test: the page has no help entries of its own.
    int OnHelpHitTest(QPoint) override { return 0; }

    ORD015ControlList* ListaPagina() const;

private:
    int seleccion(int campo);
    void marcaIdentificacion();
    /// Account 1 copied into account 2 when all of account 2's parts are empty.
    void copiaCuenta1();
    unsigned char marca(std::size_t base) const;
    void ponMarca(std::size_t base, unsigned char valor);
};
