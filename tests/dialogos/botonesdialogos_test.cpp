// The buttons of the dialogs that the cells open by the registry, as the program builds them,
// against the lists their descriptions give: "&Aceptar" (1) and "&Cancelar" (2) in every one, and
// "Ay&uda" (372) in those described with a Help button or a Help command, never in those described
// without one (their F1 still opens the topic).
#include "entornodialogos.h"

#include <app/instalacion.h>
#include <dialogs/base/aperturadetalle.h>
#include <dialogs/base/cdialogodeclarado.h>
#include <dialogs/base/registrodialogos.h>
#include <platform/ui/plantilladialogo.h>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

// Dialog -> whether its description gives it Help (372), family by family.
const std::map<int, bool> kAyuda = {
    // Dividends; large families (neither has Help); studies (command 372) and custody.
    {1752, true},
    {277, false},
    {297, false},
    {275, true},
    {1818, false},
    // Training, foundations, protected land.
    {316, true},
    {179, true},
    {1800, true},
    // Imputed and real-estate income; movable capital income (no Help button in the resource).
    {167, true},
    {1762, true},
    {1754, false},
    {1755, false},
    {232, false},
    // Other concepts; late interest; technological innovation (OK and Cancel only).
    {1831, true},
    {266, true},
    {301, false},
    // Investment and research deductions.
    {1842, true},
    {89, true},
    {1810, true},
    {302, true},
    {1744, true},
    // Births and disabled persons (no help button, no entries of their own).
    {282, false},
    {286, false},
    {299, false},
    {1797, false},
    // Adaptation works; payments on account; foreign tax.
    {1786, true},
    {1832, true},
    {1840, true},
    // Work-income payers.
    {1748, true},
    // Pension plans.
    {181, true},
    {1780, true},
    {237, true},
    // Canary Islands reserve.
    {260, true},
    {236, true},
    {1846, true},
    {257, true},
    // Prizes (neither has a Help button).
    {1774, false},
    {1777, false},
    // Foreign income; fund imputation.
    {1793, true},
    {1849, false},
    // 1994 balances: OK and Cancel and no Help button.
    {87, false},
    // Acquisition values, each with its topic and Help; the amortisations they open have no topic.
    {1773, true},
    {319, true},
    {304, true},
    {306, true},
    {1839, false},
    {1837, false},
    // Transfer values.
    {250, true},
    {254, true},
    {303, true},
    {305, true},
    // Pending balances: OK and Cancel and no Help button.
    {85, false},
    {309, false},
    {314, false},
    // Holder-amount dialogs: no template has a Help button.
    {129, false},
    {170, false},
    {172, false},
    {255, false},
    {1814, false},
    {1833, false},
    // Image rights and university costs: no Help button.
    {238, false},
    {1812, false},
    // Elderly taken in, housing subsidy, refunds (only the last with Help).
    {1803, false},
    {248, false},
    {1834, true},
    // Agricultural amortisation.
    {289, false},
    // Canary and Ceuta/Melilla income.
    {233, true},
    {1790, true},
    // Dividend double taxation, both with Help.
    {1785, true},
    {1830, true},
    // Housing accounts.
    {231, false},
    // Collaboration agreements, disabled over 65.
    {313, false},
    {1805, false},
    // Wealth-tax quota limit.
    {1764, true},
};

}  // namespace

TEST(BotonesDialogos, EveryRegisteredDialogHasTheButtonsItsDescriptionLists)
{
    EntornoDialogos entorno;
    const AperturaDetalle apertura = AperturaDialogosNelvar();
    std::set<int> vistos;
    for (const EntradaRegistro& e : RegistroDialogos()) {
        // The housing sheet has the sheet's own buttons; two names have no template at all.
        if (e.particulares & (PA_SIN_ABRIDOR | PA_SIN_PLANTILLA | PA_VIVIENDA))
            continue;
        SCOPED_TRACE(e.nombre);
        const auto esperado = kAyuda.find(e.numero);
        ASSERT_NE(esperado, kAyuda.end()) << "no list of buttons for dialog " << e.numero;
        std::unique_ptr<CDialogoDeclarado> d = apertura.fabrica(e, nullptr, 0);
        ASSERT_NE(d, nullptr);
        std::map<int, std::string> botones;
        for (const ControlDialogo& c : d->plantilla().controles)
            if ((c.tipo == TipoControl::Boton || c.tipo == TipoControl::BotonDefecto) && !c.oculto &&
                (c.id == 1 || c.id == 2 || c.id == 372))
                botones[c.id] = c.texto;
        std::map<int, std::string> lista = {{1, "&Aceptar"}, {2, "&Cancelar"}};
        if (esperado->second)
            lista[372] = "Ay&uda";
        EXPECT_EQ(botones, lista) << "dialog " << e.numero;
        vistos.insert(e.numero);
    }
    for (const auto& [dialogo, ayuda] : kAyuda)
        EXPECT_TRUE(vistos.count(dialogo)) << dialogo << " is not a registered dialog";
}
