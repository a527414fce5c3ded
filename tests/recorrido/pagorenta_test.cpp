// An income-tax return with a quota to pay and no account typed: every Ctrl+P finds the same error
// until the account is given, and then the return prints.
#include "mecanografo.h"

#include <tests/app/programaprueba.h>

#include <platform/ui/cgridctrl.h>
#include <platform/ui/constantes.h>
#include <shell/cdlgavisoserrores.h>

#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace {

using M = Mecanografo;

struct ListaAlImprimir {
    bool vista = false;
    int severidadPago = -1;  // of "100I002"; -1 when not listed
    bool imprimir = false;   // button Imprimir enabled
};

// Ctrl+P when the check finds an error: what the errors dialog lists, then Cancelar. Any other
// dialog (the print's own, when nothing is found) fails the step and is closed.
ListaAlImprimir imprimeConErrores(ProgramaPrueba& programa)
{
    ListaAlImprimir r;
    {
        M::Atiende atiende([&r](QWidget& w) {
            auto* d = dynamic_cast<CDlgAvisosErrores*>(&w);
            if (!d)
                return false;
            r.vista = true;
            for (int fila = 1; fila < d->rejilla()->GetRowCount(); ++fila)
                if (d->rejilla()->GetItemText(fila, 0) == "100I002")
                    r.severidadPago = d->rejilla()->GetItemImage(fila, 0);
            r.imprimir = d->GetDlgItem(332)->isEnabled();
            M::clic(d->GetDlgItem(IDCANCEL));
            return true;
        });
        programa.Ejecuta(ID_FILE_PRINT);
    }
    return r;
}

TEST(PagoRenta, APaymentWithoutAccountIsTheSameErrorAtEveryPrintUntilTheAccountIsTyped)
{
    ProgramaPrueba programa;
    Mecanografo usuario(programa);
    ASSERT_NO_FATAL_FAILURE(M::altaSoltero(programa, "Renta sin cuenta"));
    usuario.abreDialogo(202, "RTDIN", [](QWidget& d) {
        M::rellenaDialogo(d, {{1135, "d"}, {463, "4200000"}, {1918, "100000"}, {909, "265000"}});
    });
    usuario.mensajesNuevos();

    // The first print binds page 215, whose rules charge the payment to the first account: the
    // second finds the same.
    for (int vez = 1; vez <= 2; ++vez) {
        const ListaAlImprimir lista = imprimeConErrores(programa);
        ASSERT_TRUE(lista.vista) << "Ctrl+P " << vez << " printed a payment charged to no account";
        EXPECT_EQ(lista.severidadPago, 1) << "Ctrl+P " << vez;
        EXPECT_FALSE(lista.imprimir) << "Ctrl+P " << vez;
    }

    usuario.rellena(215, {{"ENT1", "2100"}, {"SUC1", "0418"}, {"DC1", "45"}, {"CC1", "0200051332"}});
    EXPECT_NE(usuario.valor("UNPAGO"), "") << "paid in one amount";
    EXPECT_NE(usuario.valor("P1CTA1"), "") << "charged to the account";

    const auto hallazgos = usuario.revisa();
    for (const auto& h : hallazgos)
        EXPECT_NE(h.clave, "100I002") << M::describe(hallazgos);
    programa.servicios.respuestasCaja = {IDNO};
}

}  // namespace
