#include <pages/renta/ord002.h>

#include <pages/renta/ord002controllist.h>

#include <calc/bloquedatos100.h>
#include <core/crentadoc.h>
#include <core/cvalidador.h>

namespace {

// Step of the movable-capital calculation after the dialog of a field of section B stored its
// rows (0: the field does not run one).
int pasoApartadoB(int campo)
{
    switch (campo) {
        case 18:
            return 2;
        case 19:
            return 1;
        case 20:
            return 7;
        case 21:
            return 3;
        case 22:
            return 4;
        case 23:
            return 5;
        case 29:
        case 30:
            return -1;
        case 32:
        case 33:
            return 6;
        default:
            return 0;
    }
}

}  // namespace

ORD002::ORD002() : CPaginaRenta(202, "ORD002", std::make_unique<ORD002ControlList>()) {}

void ORD002::ActualizaDatos()
{
    CRentaVista::ActualizaDatos();
    RepintaValores();
}

int ORD002::OnDetalleCambiado(int campo)
{
    CRentaDoc* doc = Renta();
    unsigned char* b = Bloque();
    if (!doc || !b)
        return 0;
    auto r = [b](const Registro& registro) -> void* { return b + registro.offset; };
    const FuncionesRenta& f = doc->funciones();
    const int paso = pasoApartadoB(campo);
    if (campo >= 3 && campo <= 13) {
        f.calculos100A(r(DatosApartadoA::Posicion), r(DatosApartadoD::Posicion), r(DatosApartadoB::Posicion),
                       r(DatosApartadoE1::Posicion), r(DatosApartadoE2::Posicion), r(DatosApartadoE4::Posicion),
                       r(DatosApartadoE5::Posicion), r(DatosApartadoG3::Posicion), r(DatosLiquidacion::Posicion),
                       r(DatosPersonales::Posicion), r(DatosApartadoE3::Posicion), r(DatosApartadoC::Posicion),
                       r(DatosApartadoF1::Posicion), r(DatosApartadoF2::Posicion), r(DatosApartadoF3::Posicion),
                       r(DatosApartadoF4::Posicion), -1);
        void* pagadores = b + DatosApartadoA::Posicion.en(DatosApartadoA::Pagadores);
        Validador().Valida(203, pagadores);
        Validador().Valida(204, pagadores);
    } else if (paso != 0) {
        f.calculos100B(r(DatosApartadoB::Posicion), r(DatosLiquidacion::Posicion), paso);
        if (paso == 6)
            f.calculos100G3(r(DatosApartadoG3::Posicion), r(DatosApartadoG1::Posicion), r(DatosApartadoG2::Posicion),
                            r(DatosApartadoL::Posicion), r(DatosApartadoK::Posicion), r(DatosApartadoB::Posicion),
                            r(DatosApartadoJ::Posicion), r(DatosApartadoI::Posicion), -1);
    } else if (campo == 35 || campo == 36 || (campo >= 38 && campo <= 41)) {
        Validador().Valida(205, b + DatosApartadoD::Posicion.en(DatosApartadoD::Filas));
        f.calculos100D(r(DatosApartadoD::Posicion), r(DatosLiquidacion::Posicion), -1);
    } else if (campo != 34) {
        MarcaModificado();
        return 0;
    }
    Recalcula();
    MarcaModificado();
    return 1;
}

int ORD002::OnValorCambiado(int)
{
    RepintaValores();
    ActualizaVistas(HINT_VALORES);
    return 1;
}

int ORD002::OnCellChanged(int)
{
    Refresca();
    return 1;
}
