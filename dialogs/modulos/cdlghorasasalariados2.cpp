/*
 * Shows staff hours for two years side by side and derives the persons from the first column with
 * the formula of CDlgHorasAsalariados. The second column is edited and kept in the record but does
 * not enter the quantity. Both yearly hours start at 1800 when they hold nothing positive.
 */
#include <dialogs/modulos/cdlghorasasalariados2.h>

#include <dialogs/modulos/cdlghorasasalariados.h>

#include <calc/bloquedatos100.h>
#include <calc/liquidor.h>

namespace {

namespace RM = RegistroModulo;
constexpr std::size_t kMayoresHoras2 = RM::dato(0), kMenoresHoras2 = RM::dato(1), kConvenioHoras2 = RM::dato(2);
constexpr std::size_t kConvenioAnterior = RM::dato(5);

}  // namespace

PlantillaDialogo CDlgHorasAsalariados2::Plantilla()
{
    using T = TipoControl;
    PlantillaDialogo p{213, "Vent. Modulos 05", 330, 0, "MS Sans Serif", 8, {}};
    p.controles.push_back({T::Estatico, -1, "2000", 214, 8, 50, 10});
    p.controles.push_back({T::Estatico, -1, "1999", 270, 8, 50, 10});
    const char* const textos[] = {
        "Horas de personal asalariado mayor de 19 a\xC3\xB1os:",
        "Horas de personal asalariado menor de 19 a\xC3\xB1os, con contrato de formaci\xC3\xB3n o aprendizaje o "
        "con discapacidad:",
        "Horas anuales del convenio colectivo:"};
    // Each pair is one line of the dialog, first column then second. The ids must match those
    // bound in the constructor, where the first column uses doubles 0 to 2 of the breakdown and
    // the second 3 to 5.
    const int ids[3][2] = {{1711, 1715}, {1712, 1717}, {1714, 1718}};
    int y = 22;
    for (int i = 0; i < 3; ++i, y += 24) {
        p.controles.push_back({T::Estatico, -1, textos[i], 8, y + 2, 200, 18});
        p.controles.push_back({T::Edicion, ids[i][0], "", 214, y, 50, 13});
        p.controles.push_back({T::Edicion, ids[i][1], "", 270, y, 50, 13});
    }
    p.cy = plantillamodulo::AnadeBotones(p, y + 4);
    return p;
}

CDlgHorasAsalariados2::CDlgHorasAsalariados2(QWidget* padre)
    : CDlgModulo(Plantilla(),
                 {{1711, kMayoresHoras2, 7, 0},
                  {1712, kMenoresHoras2, 7, 0},
                  {1714, kConvenioHoras2, 7, 0},
                  {1715, RM::dato(3), 7, 0},
                  {1717, RM::dato(4), 7, 0},
                  {1718, kConvenioAnterior, 7, 0}},
                 padre)
{}

void CDlgHorasAsalariados2::AlIniciar()
{
    for (std::size_t o : {kConvenioHoras2, kConvenioAnterior})
        if (Dato(o) <= 0)
            PonDato(o, 1800);
}

void CDlgHorasAsalariados2::Calcula(int)
{
    // A cleared divisor is filled in again before the division. The other year's is left alone, as
    // nothing here divides by it.
    if (Dato(kConvenioHoras2) == 0) {
        PonDato(kConvenioHoras2, 1800);
        // The hours it works with are the hours it shows.
        Refresca(1714);
    }
    // Unlike dialog 201, the result is cut to two decimals: 2000 hours over 1800 give 1.11.
    PonDato(
        RM::Cantidad,
        Trunc(CDlgHorasAsalariados::Personas(Dato(kMayoresHoras2), Dato(kMenoresHoras2), Dato(kConvenioHoras2)), 2));
}
