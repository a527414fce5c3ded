/*
 * Edits four exempt-income amounts, one per person, directly in the sheet's copy of the personal
 * record. The boxes are created once, bound to the record when the page is initialised, and
 * enabled afresh on every activation, because answers on other pages may have changed in between.
 * Leaving a field makes no check.
 */
#include <wizards/cdatosfam4.h>

#include <calc/bloquedatos100.h>
#include <controls/cdoubleedit.h>
#include <controls/controldescriptor.h>
#include <core/ccontexto.h>
#include <core/ckodaldoc.h>
#include <core/datosfamiliares.h>
#include <platform/ui/crecursos.h>
#include <platform/ui/texto.h>
#include <wizards/cdatosfam.h>
#include <wizards/construccionpagina.h>

namespace DP = DatosPersonales;

namespace {

// The order is declarant, spouse, child 1, child 2; index i goes with otrasRentas(i + 1) in the
// record.
constexpr int kIds[4] = {1169, 1182, 1192, 1207};

}  // namespace

CDatosFam4::CDatosFam4(CDatosFam& hoja, QWidget* padre) : CTemplatePropPg(1821, padre), m_hoja(hoja)
{
    using T = TipoControl;
    const PlantillaDialogo p{
        1821,
        "Percepci\xC3\xB3n de Rentas Exentas",
        300,
        140,
        "MS Sans Serif",
        8,
        {
            {T::Estatico, -1,
             "Si alg\xC3\xBAn declarante percibe rentas, distintas de las del trabajo,\nque est\xC3\xA9n "
             "exentas del impuesto, indique su importe",
             12, 12, 280, 24},
            {T::Estatico, -1, "Declarante.........", 30, 48, 90, 10},
            {T::Estatico, -1, "C\xC3\xB3nyuge.............", 30, 66, 90, 10},
            {T::Estatico, -1, "Hijo 1...................", 30, 84, 90, 10},
            {T::Estatico, -1, "Hijo 2..................", 30, 102, 90, 10},
        }};
    setWindowTitle(aQt(Recursos().Texto("dlg:1821", p.titulo)));
    CreaControlesFijos(this, p);
    // Boxes are 18 units apart, at y = 46, 64, 82 and 100, two above their labels. Without a
    // document they get no message box.
    for (int i = 0; i < 4; ++i) {
        auto* e = new CDoubleEdit(10, 0, this);
        e->setProperty("idControl", kIds[i]);
        e->setGeometry(RectanguloDialogo(this, 124, 46 + 18 * i, 64, 12));
        if (CKodalDoc* d = m_hoja.documento()) {
            e->descriptor()->documento = d;
            e->PonMensajes(&d->contexto().mensajes());
        }
        e->PermiteEnVistaPersona(1);
        m_importes[i] = e;
    }
}

// Returns nullptr for an id that is not one of the four, so callers must check it.
CDoubleEdit* CDatosFam4::Importe(int id) const
{
    for (int i = 0; i < 4; ++i)
        if (kIds[i] == id)
            return m_importes[i];
    return nullptr;
}

bool CDatosFam4::OnInitDialog()
{
    CTemplatePropPg::OnInitDialog();
    for (int i = 0; i < 4; ++i)
        m_importes[i]->AsignaDato(m_hoja.personales() + DP::otrasRentas(i + 1));
    return true;
}

// Switches the boxes on or off without clearing them, so a disabled amount keeps its value here.
// The spouse's box needs a code of 1, while the declarant's is open in every case.
bool CDatosFam4::OnSetActive()
{
    const unsigned char* p = m_hoja.personales();
    m_importes[0]->setEnabled(true);
    m_importes[1]->setEnabled(DameCodigoConyuge(p) == 1);
    // The children's amounts follow the children of the declaration as they were when the sheet
    // opened: the answer given in the sheet counts once Aceptar has stored it.
    const bool hijos = p[DP::CopiaHijos] == 1;
    m_importes[2]->setEnabled(hijos);
    m_importes[3]->setEnabled(hijos);
    ActualizaDatosHijos(this, 0);
    return true;
}
