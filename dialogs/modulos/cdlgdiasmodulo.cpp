/*
 * Turns rows of units and days into units of a year for dialogs that share one layout. The
 * constructor maps the rows to edits over the record, and the free function at the end draws the
 * matching controls, so both need the same rows and result id. Leaving a field runs Calcula, which
 * proposes or checks days and then stores what UnidadesAnio returns, a step that a derived dialog
 * can replace.
 */
#include <dialogs/modulos/cdlgdiasmodulo.h>

#include <calc/bloquedatos100.h>
#include <calc/liquidor.h>
#include <controls/cdoubleedit.h>
#include <core/cmensajedlg.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kDiaDelAnio = 0.00273224043715847;  // 1/366

}  // namespace

// The base is built before m_filas, so the lambda reads filas while it still holds the rows; the
// move comes after. Units take 4 digits and no decimals in a row with a capacity id, otherwise 7
// digits and 2 decimals.
CDlgDiasModulo::CDlgDiasModulo(PlantillaDialogo plantilla, std::vector<FilaDias> filas, int idResultado, QWidget* padre)
    : CDlgModulo(
          std::move(plantilla),
          [&filas, idResultado] {
              std::vector<CampoModulo> campos;
              for (const FilaDias& f : filas) {
                  if (f.idCapacidad)
                      campos.push_back({f.idCapacidad, f.capacidad, 2, 0});
                  campos.push_back({f.idUnidades, f.unidades, f.idCapacidad ? 4 : 7, f.idCapacidad ? 0 : 2});
                  campos.push_back({f.idDias, f.dias, 3, 0});
              }
              campos.push_back({idResultado, RegistroModulo::Cantidad, 12, 2, true});
              return campos;
          }(),
          padre),
      m_filas(std::move(filas)),
      m_idResultado(idResultado)
{}

void CDlgDiasModulo::AlIniciar()
{
    // The unit kind's column texts in the headings.
    const int cabeceras[] = {m_filas.empty() || !m_filas[0].idCapacidad ? 1924 : 2016, 2018};
    for (std::size_t i = 0; i < Columnas.size() && i < 2; ++i)
        if (GetDlgItem(cabeceras[i]))
            SetDlgItemText(cabeceras[i], Columnas[i]);
}

double CDlgDiasModulo::UnidadesAnio() const
{
    double suma = 0;
    for (const FilaDias& f : m_filas)
        suma += Dato(f.unidades) * Dato(f.dias);
    // The sum is cut once, not row by row: 3 units for 100 days and 2 for 366 give 1032 / 366 =
    // 2.8196, kept as 2.81.
    return Trunc(suma * kDiaDelAnio, 2);
}

void CDlgDiasModulo::CompruebaDias(const FilaDias& fila, double diasDefecto)
{
    // The whole days are stored before the check: with 90 activity days, 120.7 becomes 120 and is
    // refused. Zero activity days set no limit of their own.
    const double dias = std::trunc(Dato(fila.dias));
    PonDato(fila.dias, dias);
    const double actividad = Dato(RegistroModulo::DiasActividad);
    if ((actividad != 0 && dias > actividad) || dias > diasDefecto) {
        Muestra("100M004", ICONO_ERROR);
        VuelveA(fila.idDias);
    }
}

void CDlgDiasModulo::Calcula(int id)
{
    const double diasDefecto = DiasPorDefecto();
    const double actividad = Dato(RegistroModulo::DiasActividad);
    for (const FilaDias& f : m_filas) {
        if (id == f.idUnidades && Dato(f.unidades) != 0 && Dato(f.dias) == 0) {
            // Proposes the smaller limit, so a default of 366 and 200 activity days give 200. Days
            // already typed are kept, as this branch needs them to be 0.
            PonDato(f.dias, actividad == 0 ? diasDefecto : std::min(diasDefecto, actividad));
            Refresca(f.idDias);
        } else if (id == f.idDias) {
            CompruebaDias(f, diasDefecto);
            Refresca(f.idDias);
        }
    }
    PonDato(RegistroModulo::Cantidad, UnidadesAnio());
    Refresca(m_idResultado);
}

namespace plantillamodulo {

// Needs p.cx set beforehand, since the result edit and the buttons are placed from it. Four rows
// put the result line at 100 and the buttons at 124, for a height of 156.
int AnadeFilasDias(PlantillaDialogo& p, const std::vector<FilaDias>& filas, bool conCapacidad, int idResultado,
                   const std::string& resultado)
{
    using T = TipoControl;
    int x = 40;
    if (conCapacidad) {
        p.controles.push_back({T::Estatico, 2016, "CAPACIDAD", x, 8, 60, 10});
        x += 66;
        p.controles.push_back({T::Estatico, 2018, "MESAS", x, 8, 60, 10});
    } else {
        p.controles.push_back({T::Estatico, 1924, "UNIDADES", x, 8, 60, 10});
    }
    // The literal is split because a hex escape swallows the hex digits after it, and the A would
    // join it.
    p.controles.push_back({T::Estatico, -1,
                           "D\xC3\x8D"
                           "AS",
                           x + 66, 8, 40, 10});
    int y = 22;
    int n = 1;
    for (const FilaDias& f : filas) {
        p.controles.push_back({T::Estatico, -1, std::to_string(n++) + ".", 16, y + 2, 16, 10});
        int xe = 40;
        if (f.idCapacidad) {
            p.controles.push_back({T::Edicion, f.idCapacidad, "", xe, y, 60, 13});
            xe += 66;
        }
        p.controles.push_back({T::Edicion, f.idUnidades, "", xe, y, 60, 13});
        p.controles.push_back({T::Edicion, f.idDias, "", xe + 66, y, 40, 13});
        y += 18;
    }
    y += 6;
    p.controles.push_back({T::Estatico, -1, resultado, 8, y + 2, 150, 10});
    p.controles.push_back({T::Edicion, idResultado, "", p.cx - 88, y, 80, 13});
    return AnadeBotones(p, y + 24);
}

}  // namespace plantillamodulo
