/*
 * Converts two kinds of staff hours into a number of persons by dividing them by the agreement's
 * yearly hours. Opening the dialog and leaving a field both put 1800 in place of a missing
 * divisor, so Calcula can divide.
 */
#include <dialogs/modulos/cdlghorasasalariados.h>

#include <calc/bloquedatos100.h>

#include <algorithm>

namespace {

namespace RM = RegistroModulo;
constexpr std::size_t kMayores = RM::dato(0), kMenores = RM::dato(1), kConvenio = RM::dato(2);

}  // namespace

PlantillaDialogo CDlgHorasAsalariados::Plantilla()
{
    PlantillaDialogo p{201, "Vent. Modulos 01", 300, 0, "MS Sans Serif", 8, {}};
    plantillamodulo::AnadeLinea(p, 10, "Horas de personal asalariado mayor de 19 a\xC3\xB1os:", 1711);
    plantillamodulo::AnadeLinea(
        p, 34,
        "Horas de personal asalariado menor de 19 a\xC3\xB1os, con contrato de formaci\xC3\xB3n "
        "o aprendizaje o con discapacidad:",
        1712);
    plantillamodulo::AnadeLinea(p, 58, "Horas anuales del convenio colectivo:", 1714);
    p.cy = plantillamodulo::AnadeBotones(p, 84);
    return p;
}

CDlgHorasAsalariados::CDlgHorasAsalariados(QWidget* padre)
    : CDlgModulo(Plantilla(), {{1711, kMayores, 7, 0}, {1712, kMenores, 7, 0}, {1714, kConvenio, 7, 0}}, padre)
{}

double CDlgHorasAsalariados::Personas(double mayores, double menores, double convenio)
{
    // The divisor must not be 0, which Calcula ensures beforehand. For example, 3600 hours over
    // 19, 900 under and 1800 yearly hours give (540 + 3600) / 1800 = 2.3.
    return (menores * 0.6 + mayores) / convenio;
}

void CDlgHorasAsalariados::AlIniciar()
{
    if (Dato(kConvenio) <= 0)
        PonDato(kConvenio, 1800);
    // Leaves just the three inputs in the breakdown, clearing it through the activity days.
    std::fill(Registro.begin() + RM::dato(3), Registro.begin() + RM::DiasActividad + sizeof(double), 0);
}

void CDlgHorasAsalariados::Calcula(int)
{
    if (Dato(kConvenio) == 0) {
        PonDato(kConvenio, 1800);
        Refresca(1714);
    }
    PonDato(RM::Cantidad, Personas(Dato(kMayores), Dato(kMenores), Dato(kConvenio)));
}
