/*
 * Turns the hours of the holder, spouse and children into persons of 1800 hours. The participation
 * and the employee count handed over by the opener decide whether the hours are capped and whether
 * the family's count in full or by half. Calcula refuses excess hours first, then stores the
 * result of CalculaPersonas.
 */
#include <dialogs/modulos/cdlgpersonalnoasalariado.h>

#include <calc/bloquedatos100.h>
#include <calc/liquidor.h>
#include <controls/cdoubleedit.h>
#include <core/cmensajedlg.h>

#include <algorithm>

namespace {

namespace RM = RegistroModulo;
constexpr std::size_t kTitular = RM::dato(0), kConyuge = RM::dato(1), kHijos = RM::dato(2);
constexpr int kNota = 1296;
constexpr double kMaximo = 1800;

}  // namespace

PlantillaDialogo CDlgPersonalNoAsalariado::Plantilla()
{
    PlantillaDialogo p{216, "PERSONAL NO ASALARIADO", 300, 0, "MS Sans Serif", 8, {}};
    plantillamodulo::AnadeLinea(p, 10, "Horas de trabajo del titular de la actividad:", 1711);
    plantillamodulo::AnadeLinea(p, 34, "Horas de trabajo del c\xC3\xB3nyuge:", 1712);
    plantillamodulo::AnadeLinea(p, 58, "Horas de trabajo de los hijos menores de 18 a\xC3\xB1os:", 1714);
    p.controles.push_back(
        {TipoControl::Estatico, kNota, "Compute como m\xC3\xA1ximo 1.800 horas por persona", 8, 82, 284, 10});
    p.cy = plantillamodulo::AnadeBotones(p, 98);
    return p;
}

CDlgPersonalNoAsalariado::CDlgPersonalNoAsalariado(QWidget* padre)
    : CDlgModulo(Plantilla(), {{1711, kTitular, 7, 0}, {1712, kConyuge, 7, 0}, {1714, kHijos, 7, 0}}, padre)
{}

double CDlgPersonalNoAsalariado::CalculaPersonas(double h, double s, double c, double a, double b)
{
    if (a == 0) {
        h = std::min(h, kMaximo);
        s = std::min(s, kMaximo);
    }
    // Family hours are halved only when the holder reaches 1800 with no participation and at most
    // one employee. With 1000 spouse hours, a holder at 1800 gives 2300 / 1800, cut to 1.27, while
    // one at 1750 gives 2750 / 1800, cut to 1.52.
    const double otros = b > 1.0 || a != 0 || h < kMaximo ? s + c : (s + c) * 0.5;
    return Trunc((otros + h) * 0.0005555555555555556, 2);
}

void CDlgPersonalNoAsalariado::AlIniciar()
{
    // A child's own activity has no spouse or children hours.
    const bool hijo = (Titular == 4 || Titular == 5) && Porcentaje == 0;
    // The stored hours are cleared as well as locked, since the calculation would otherwise still
    // add them.
    if (hijo) {
        PonDato(kConyuge, 0);
        PonDato(kHijos, 0);
    }
    for (int id : {1712, 1714})
        if (CDoubleEdit* e = Edicion(id))
            e->setEnabled(!hijo && Editable());
}

int CDlgPersonalNoAsalariado::OnEntradaCampo(int)
{
    // The note goes at the first field entered and is not put back.
    if (GetDlgItem(kNota))
        SetDlgItemText(kNota, "");
    return 0;
}

void CDlgPersonalNoAsalariado::Calcula(int id)
{
    if ((id == 1711 || id == 1712) && Porcentaje == 0) {
        const std::size_t o = id == 1711 ? kTitular : kConyuge;
        if (Dato(o) > kMaximo) {
            Muestra("WIN041", ICONO_AVISO);
            PonDato(o, 0);
            Refresca(id);
            VuelveA(id);
            // The quantity is left for the next exit, as the field is now 0 and has the focus
            // again.
            return;
        }
    }
    PonDato(RM::Cantidad, CalculaPersonas(Dato(kTitular), Dato(kConyuge), Dato(kHijos), Porcentaje, Empleados));
}
