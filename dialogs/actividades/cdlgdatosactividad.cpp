/*
 * Lays out and fills the dialogs that display the activity loaded by the selection dialog. The
 * functions of the namespace append groups of controls to a template before any window exists, and
 * each derived class stacks the groups it wants. OnInitDialog then turns the list placeholders
 * into real lists and copies the figures of the activity into the edits. MuestraIrpf and
 * MuestraIva choose the halves to fill, so they must agree with the groups put in the template,
 * because controls are looked up by id.
 */
#include <dialogs/actividades/cdlgdatosactividad.h>

#include <dialogs/actividades/cdlgselactividad.h>
#include <dialogs/actividades/clistamodulos.h>
#include <dialogs/actividades/formatoimporte.h>

#include <controls/choverbutton.h>
#include <core/cdatosmod.h>
#include <core/temasayuda.h>
#include <platform/base/cp1252.h>
#include <platform/ui/texto.h>

#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <cstdio>

namespace datosactividad {
namespace {

constexpr int kAncho = 292;
using T = TipoControl;

// The four ids run on from `primera` (2001 to 2004 for the income-tax list), and preparaLista
// finds the headings by that sequence. Positions given here are provisional, since preparaLista
// moves each heading over its column.
void anadeCabeceras(PlantillaDialogo& p, int primera, int y, const std::string& importe)
{
    p.controles.push_back({T::Estatico, primera, "N\xC2\xBA", 8, y, 12, 18});
    p.controles.push_back({T::Estatico, primera + 1, "Definici\xC3\xB3n", 24, y, 120, 18});
    p.controles.push_back({T::Estatico, primera + 2, "Unidad", 150, y, 60, 18});
    p.controles.push_back({T::Estatico, primera + 3, importe, 210, y, 80, 18});
}

}  // namespace

void AnadeEpigrafe(PlantillaDialogo& p, int y)
{
    p.controles.push_back({T::Estatico, -1, "Ep\xC3\xADgrafe:", 8, y + 2, 40, 9});
    p.controles.push_back({T::Edicion, EDIT_EPIGRAFE, "", 50, y, 40, 12, false, true});
}

void AnadeParteIrpf(PlantillaDialogo& p, int y)
{
    anadeCabeceras(p, CABECERAS_IRPF, y, "Rendimiento neto anual por unidad");
    // Only a placeholder: preparaLista replaces this static with a CListaModulos under the same
    // id.
    p.controles.push_back({T::Estatico, LISTA_IRPF, "", 8, y + 20, kAncho - 8, 70});
    // The literal is split because a hex escape takes in every hex digit that follows: joined up,
    // the "a" would become part of \xAD.
    p.controles.push_back({T::Estatico, -1,
                           "Cuant\xC3\xAD"
                           "a para aplicaci\xC3\xB3n del \xC3\xADndice corrector de exceso:",
                           8, y + 96, 200, 9});
    p.controles.push_back({T::Edicion, EDIT_MAXIMO, "", 210, y + 94, 74, 12, false, true});
}

void AnadeParteIva(PlantillaDialogo& p, int y, const std::string& textoCuota)
{
    anadeCabeceras(p, CABECERAS_IVA, y, "Cuota devengada anual por unidad");
    p.controles.push_back({T::Estatico, LISTA_IVA, "", 8, y + 20, kAncho - 8, 70});
    p.controles.push_back({T::Estatico, -1, textoCuota, 8, y + 96, 200, 9});
    p.controles.push_back({T::Edicion, EDIT_CUOTA, "", 210, y + 94, 74, 12, false, true});
}

void AnadeAceptar(PlantillaDialogo& p, int y)
{
    // Id 1 is also the one OnInitDialog uses to give the button its icons.
    p.controles.push_back({T::BotonDefecto, 1, "&Aceptar", 222, y, 70, 24});
}

}  // namespace datosactividad

using namespace datosactividad;

CDlgDatosActividad::CDlgDatosActividad(PlantillaDialogo plantilla, CDlgSelActividad* seleccion)
    : CDialog(std::move(plantilla), seleccion), m_seleccion(seleccion)
{}

// The format rounds to a whole number and pads on the right to ten characters, so 1234.6 becomes
// "1235" and six spaces before AgrupaMiles regroups it in place.
std::string CDlgDatosActividad::TextoEntero(double valor)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%-10.0f", valor);
    std::string texto(buffer);
    AgrupaMiles(texto, 3);
    return texto;
}

// A null quota means that the activity has none, and gives an empty text instead of a zero.
std::string CDlgDatosActividad::TextoCuota(const CDatosMod& datos) const
{
    const double* cuota = datos.DameCuotaMinima();
    return cuota ? TextoEntero(*cuota) : std::string();
}

CListaModulos* CDlgDatosActividad::preparaLista(int id, int primeraCabecera)
{
    auto* lista = Subclasifica<CListaModulos>(id);
    lista->PonContexto(m_seleccion ? m_seleccion->contexto() : nullptr);
    // The headings stand over the columns of the fixed-pitch rows: 0, 3-27, 29-38 and 40-54.
    const int ancho = QFontMetrics(lista->font()).horizontalAdvance(QLatin1Char('0'));
    // Pixel where character 0 of a row begins: inside the frame, plus a margin of two.
    const int x0 = lista->x() + lista->frameWidth() + 2;
    // Each pair is the first character and the width in characters, so {29, 10} covers 29 to 38.
    static constexpr int kColumnas[4][2] = {{0, 2}, {3, 25}, {29, 10}, {40, 15}};
    for (int i = 0; i < 4; ++i) {
        if (auto* c = item<QLabel>(primeraCabecera + i)) {
            // A heading wider than its column breaks into lines over it (only a word wider than the
            // column widens it, centred), growing upwards, so it never reaches the next heading.
            const int columna = kColumnas[i][1] * ancho;
            int w = columna;
            for (const QString& palabra : c->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
                w = std::max(w, c->fontMetrics().horizontalAdvance(palabra) + 4);
            // Centres the heading on its column, but not beyond the left edge of the dialog. With
            // digits 8 pixels wide, the first column measures 16; a heading of 20 starts at x0 + 8
            // - 10, two pixels to its left.
            const int x = std::max(0, x0 + kColumnas[i][0] * ancho + columna / 2 - w / 2);
            c->setWordWrap(true);
            c->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
            // Word wrap has to be on by now, as the height for a width depends on it. The heading
            // may grow but does not shrink.
            const int alto = std::max(c->height(), c->heightForWidth(w));
            // The bottom edge is taken before the geometry changes, so that extra lines push the
            // top up and do not cover the list.
            const int abajo = c->y() + c->height();
            c->setGeometry(x, abajo - alto, w, alto);
        }
    }
    return lista;
}

int CDlgDatosActividad::TemaAyuda() const { return TemaAyudaDialogo(plantilla().id); }

// Without a selection dialog the lists are still prepared, but they and the edits stay empty.
bool CDlgDatosActividad::OnInitDialog()
{
    Subclasifica<CHoverButton>(1)->PonIconos(124, 0, 32, 32);
    const CDatosMod* datos = m_seleccion ? &m_seleccion->datos() : nullptr;
    // Record texts are in code page 1252 and the controls take UTF-8.
    if (datos && datos->DameEpigrafe())
        SetDlgItemText(EDIT_EPIGRAFE, cp1252::aUtf8(datos->DameEpigrafe()));
    if (MuestraIrpf()) {
        m_listaIrpf = preparaLista(LISTA_IRPF, CABECERAS_IRPF);
        if (datos && datos->DameMaxImporte())
            SetDlgItemText(EDIT_MAXIMO, TextoEntero(*datos->DameMaxImporte()));
        if (datos)
            m_listaIrpf->LlenaModulos(*datos, MODULOS_IRPF);
    }
    if (MuestraIva()) {
        m_listaIva = preparaLista(LISTA_IVA, CABECERAS_IVA);
        // TextoCuota is virtual, so a derived dialog can replace the text. An activity without VAT
        // data leaves the edit blank.
        if (datos && datos->iva)
            SetDlgItemText(EDIT_CUOTA, TextoCuota(*datos));
        if (datos)
            m_listaIva->LlenaModulos(*datos, MODULOS_IVA);
    }
    return true;
}
