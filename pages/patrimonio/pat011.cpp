#include <pages/patrimonio/pat011.h>

#include <pages/patrimonio/pat011controllist.h>

#include <calc/bloquedatos714.h>
#include <calc/camposregistro.h>
#include <core/c714doc.h>
#include <core/calcula714.h>
#include <core/cvalidador.h>
#include <views/controldescriptor.h>

#include <cstring>

namespace {

namespace RI = ResultadoIngresoPatrimonio;

constexpr std::size_t ri(std::size_t c) { return RI::Posicion.en(c); }
constexpr int kAyudaPagina = 581;

// The account's parts: field, offset, width.
struct ParteCuenta {
    int campo;
    std::size_t offset;
    std::size_t ancho;
};
constexpr ParteCuenta kPartes[] = {
    {26, RI::Entidad, 4}, {27, RI::Sucursal, 4}, {28, RI::Control, 2}, {29, RI::Numero, 10}};

}  // namespace

PAT011::PAT011() : CPaginaPatrimonio(311, "PAT011", std::make_unique<PAT011ControlList>()) {}

PAT011ControlList* PAT011::ListaPagina() const { return static_cast<PAT011ControlList*>(Lista()); }

void PAT011::RepintaValores()
{
    if (PAT011ControlList* l = ListaPagina())
        l->ReglasPago();
    CPaginaPatrimonio::RepintaValores();
}

int PAT011::OnSeleccionCampo(int campo)
{
    unsigned char* b = Bloque();
    PAT011ControlList* l = ListaPagina();
    if (!b || (campo != 23 && campo != 24))
        return 0;
    const std::size_t propia = campo == 23 ? RI::MarcaPago1 : RI::MarcaPago2;
    const std::size_t otra = campo == 23 ? RI::MarcaPago2 : RI::MarcaPago1;
    // Option 2 pays by account: the account is open exactly while it is the one chosen.
    const bool porCuenta = campo == 23 ? b[ri(propia)] == 0 : b[ri(propia)] != 0;
    Rellena(ri(otra), b[ri(propia)] != 0 ? 0 : 1, 1);
    l->PonCuentaAbierta(porCuenta);
    if (!porCuenta)
        l->BorraCuenta();
    RepintaValores();
    return 1;
}

int PAT011::OnValorCambiado(int campo)
{
    unsigned char* b = Bloque();
    if (!b || (campo != 23 && campo != 24))
        return 0;
    Rellena(ri(campo == 23 ? RI::MarcaPago2 : RI::MarcaPago1), 1, 1);
    OnSeleccionCampo(campo == 23 ? 24 : 23);
    return 1;
}

int PAT011::OnCellChanged(int campo)
{
    unsigned char* b = Bloque();
    PAT011ControlList* l = ListaPagina();
    if (!b)
        return 1;
    if (campo == 20) {
        MarcaIdentificacionCambiada();
        if (PendienteIngreso714(b) > 0) {
            l->PonSoloLectura(23, false);
            l->PonSoloLectura(24, false);
        } else {
            Rellena(ri(RI::MarcaPago1), 0, 2);
            l->PonSoloLectura(23, true);
            l->PonSoloLectura(24, true);
            l->PonCuentaAbierta(false);
            l->BorraCuenta();
        }
    }
    for (const ParteCuenta& p : kPartes) {
        if (p.campo != campo)
            continue;
        char cuenta[RI::AnchoCuenta + 1] = {};
        std::memcpy(cuenta, b + ri(RI::Cuenta), RI::AnchoCuenta);
        if (Validador().Valida(10, cuenta) == 0) {
            // The part just typed is cleared and the editor goes on to the field after it.
            Rellena(ri(p.offset), 0, p.ancho);
            IrACampo(campo);
        }
    }
    if (C714Doc* d = Patrimonio())
        d->Calcula(1);
    RepintaValores();
    return 1;
}

int PAT011::OnHelpHitTest(QPoint punto)
{
    const int i = CampoEn(punto);
    if (i >= 0)
        ActivaCampo(i);
    const int actual = campoActual();
    const ControlDescriptor* d = editor() && actual >= 0 ? DameControl(actual) : nullptr;
    return d ? d->NumeroDeCo : kAyudaPagina;
}
