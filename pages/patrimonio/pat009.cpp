/*
 * Connects page 309 to its companion list and gives the whole page one help context.
 */
#include <pages/patrimonio/pat009.h>

#include <pages/patrimonio/pat009controllist.h>

namespace {

constexpr int kAyudaPagina = 437;

}  // namespace

PAT009::PAT009() : CPaginaPatrimonio(309, "PAT009", std::make_unique<PAT009ControlList>()) {}

int PAT009::OnHelpHitTest(QPoint punto)
{
    // Called for its effect on the active field; the number it returns is dropped.
    CPaginaPatrimonio::OnHelpHitTest(punto);
    return kAyudaPagina;
}
