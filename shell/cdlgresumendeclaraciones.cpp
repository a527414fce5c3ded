/*
 * Lays out a grid of result boxes, one column for the joint declaration and the rest for
 * individual ones, and fills it from a computed summary. Template and initialisation walk the same
 * id table, ResumenDeclaraciones::kEdit, so a box created at one row and column is the one later
 * replaced and filled there. The boxes are handed addresses inside m_resumen, and which ones get
 * data depends on its conjunta flag, so CalculaTotales has to run before they are filled.
 */
#include <shell/cdlgresumendeclaraciones.h>

#include <controls/cdoubleedit.h>
#include <controls/controldescriptor.h>
#include <core/crentadoc.h>
#include <shell/ckodalapp.h>

#include <platform/ui/ccontextoventanas.h>
#include <platform/ui/crecursos.h>

PlantillaDialogo CDlgResumenDeclaraciones::Plantilla()
{
    PlantillaDialogo p{191, "RESUMEN DE DECLARACIONES", 353, 259, "MS Sans Serif", 8, {}};
    auto& c = p.controles;
    c.push_back({TipoControl::Estatico, 0, "CONJUNTA", 84, 8, 50, 10});
    c.push_back({TipoControl::Estatico, 0, "INDIVIDUALES", 140, 2, 200, 8});
    const char* columnas[] = {"Declarante", "C\xC3\xB3nyuge", "Hijo 1\xC2\xBA", "Hijo 2\xC2\xBA"};
    for (int i = 0; i < 4; ++i)
        c.push_back({TipoControl::Estatico, 0, columnas[i], 140 + 52 * i, 12, 50, 8});
    // The labels follow the row order of kEdit. There are eight of them, so kFilas cannot grow
    // beyond eight without adding a label here.
    const char* filas[] = {
        "BASE LIQUIDABLE\nGENERAL", "BASE LIQUIDABLE\nESPECIAL",    "CUOTA",          "DEDUCCIONES\nGENERALES",
        "DED.AUTONOMIC.",           "CUOTA AUTOLIQUIDACI\xC3\x93N", "PAGOS A CUENTA", "CUOTA DIFERENCIAL"};
    for (int f = 0; f < ResumenDeclaraciones::kFilas; ++f) {
        const int y = 24 + 20 * f;
        c.push_back({TipoControl::Estatico, 0, filas[f], 6, y, 74, 18});
        for (int col = 0; col < ResumenDeclaraciones::kColumnas; ++col) {
            // Column 0 stands apart under CONJUNTA; the others line up with the headings above.
            // Column 2 gives 140 + 52 * 1 = 192, the x of the second heading.
            const int x = col == 0 ? 84 : 140 + 52 * (col - 1);
            c.push_back({TipoControl::Edicion, ResumenDeclaraciones::kEdit[f][col], "", x, y, 50, 14, false, true});
        }
    }
    c.push_back({TipoControl::Grupo, 1403, "", 6, 188, 340, 40, true});
    c.push_back({TipoControl::Estatico, 1404, "", 8, 190, 1, 1, true});
    c.push_back({TipoControl::Estatico, 1405, "", 8, 190, 1, 1, true});
    c.push_back({TipoControl::Estatico, 1406, "", 8, 190, 1, 1, true});
    c.push_back({TipoControl::Estatico, 1407, "Declaraci\xC3\xB3n favorable", 12, 200, 80, 10, true});
    c.push_back({TipoControl::Edicion, ResumenDeclaraciones::kEditFavorable, "", 94, 198, 60, 14, true, true});
    c.push_back({TipoControl::Estatico, 1409, ", por una diferencia de ", 158, 200, 84, 10, true});
    c.push_back({TipoControl::Edicion, ResumenDeclaraciones::kEditDiferencia, "", 244, 198, 60, 14, true, true});
    c.push_back({TipoControl::Estatico, 1410, "pesetas", 308, 200, 34, 10, true});
    c.push_back({TipoControl::BotonDefecto, 1, "&Aceptar", 146, 234, 60, 20});
    return p;
}

CDlgResumenDeclaraciones::CDlgResumenDeclaraciones(CRentaDoc* documento, QWidget* padre)
    : CTemplateDlg(Plantilla(), padre), m_renta(documento)
{}

void CDlgResumenDeclaraciones::CalculaTotales(const CRentaDoc& documento)
{
    m_resumen = ResumenDeclaraciones::Calcula(documento.Bloque(), documento.sujetos());
    // A non-zero cadenaFavorable is the key of a resource string, and the text already computed
    // serves as its default; zero keeps that text.
    if (m_resumen.cadenaFavorable)
        m_resumen.favorable = Recursos().Texto(std::to_string(m_resumen.cadenaFavorable), m_resumen.favorable);
    SetDlgItemText(ResumenDeclaraciones::kEditFavorable, m_resumen.favorable);
}

bool CDlgResumenDeclaraciones::OnInitDialog()
{
    auto* app = dynamic_cast<CKodalApp*>(CContextoVentanas::Actual().aplicacion());
    // The document passed in wins. Otherwise the open one is used, and the cast leaves null when
    // there is no application or the open declaration is not a CRentaDoc.
    CRentaDoc* doc = m_renta ? m_renta : dynamic_cast<CRentaDoc*>(app ? app->DameDocumento() : nullptr);
    // Amount boxes of 10 digits: a value that does not fit shows the overflow marks, warned of once
    // per declaration. Read-only as they are, the base shows them black on light yellow.
    auto importe = [this, doc](int id) {
        auto* e = static_cast<CDoubleEdit*>(ReemplazaControl(id, new CDoubleEdit(10, 0, this)));
        e->descriptor()->documento = doc;
        return e;
    };
    CDoubleEdit* edits[ResumenDeclaraciones::kFilas][ResumenDeclaraciones::kColumnas];
    for (int f = 0; f < ResumenDeclaraciones::kFilas; ++f)
        for (int col = 0; col < ResumenDeclaraciones::kColumnas; ++col)
            edits[f][col] = importe(ResumenDeclaraciones::kEdit[f][col]);
    CDoubleEdit* diferencia = importe(ResumenDeclaraciones::kEditDiferencia);
    // The base initialises after the swaps, so it works on the amount boxes and not on the
    // template's plain edits.
    CTemplateDlg::OnInitDialog();
    if (!doc)
        return true;
    CalculaTotales(*doc);
    // Without a joint declaration the first column is skipped and its boxes get no data; the
    // individual columns are filled either way.
    const int primera = m_resumen.conjunta ? 0 : 1;
    for (int f = 0; f < ResumenDeclaraciones::kFilas; ++f)
        for (int col = primera; col < ResumenDeclaraciones::kColumnas; ++col)
            edits[f][col]->AsignaDato(&m_resumen.valor[f][col]);
    // The difference is given to its box only when there is a joint declaration to compare.
    if (m_resumen.conjunta)
        diferencia->AsignaDato(&m_resumen.diferencia);
    for (auto& fila : edits)
        for (CDoubleEdit* e : fila)
            e->MuestraDato(1);
    diferencia->MuestraDato(1);
    return true;
}
