/*
 * Loads an income-tax page's control list, keeps its fields in step with the document and paints
 * them. CargaPagina lets the base class load first, then fills the list and, only if that worked,
 * flags the identification fields and registers the check-mark groups. Painting rereads each value
 * just before it is drawn, except for the field under edit. ActualizaDatos joins these parts: it
 * calculates, stores the editor's text, resets the rows, settles which field is current and
 * repaints, in that order. The static helpers work on the list and view passed to them.
 */
#include <views/crentavista.h>

#include <controls/controldescriptor.h>
#include <views/c714vista.h>
#include <views/pagecontrollist.h>

#include <controls/ceditex.h>
#include <core/ccontexto.h>
#include <core/crentadoc.h>

#include <cstring>

namespace {

// Identification, address, family and bank-account boxes of the income-tax form: they stay
// editable while one household member's values are shown (three names occur twice). The refund's
// account (ENT3 ... CC3, last) is one of them, as the two payment accounts are.
const char* const kIdentificacion[] = {
    "ZDELEG",   "ZADMON",     "ZDNID",   "ZAPED1",    "ZAPED2",    "ZNOMD",     "ZNOMC",     "ZDNIC",    "ZAPEC1",
    "ZAPEC2",   "ZTELED",     "ZDNIH1",  "ZAPENH1",   "ZDNIH2",    "CALLED",    "ZVIAPD",    "ZNUMD",    "ZESD",
    "ZPID",     "ZPRTD",      "ZMUNID",  "ZPROVD",    "ZCODPD",    "ZVIAPC",    "ZNUMC",     "ZESC",     "ZPIC",
    "ZPRTC",    "ZMUNIC",     "ZPROVC",  "ZCODPC",    "ZAPENH2",   "ZVIAP",     "ZNUME",     "ZMUNI",    "ZPROV",
    "ZCODP",    "ZDNIR",      "ZAPENR",  "ZVIAPR",    "ZNUMR",     "ZMUNIR",    "ZPROVR",    "ZCODPR",   "P00",
    "Z8",       "Z9",         "ZDNIU1",  "ZAPENU1",   "ZPARU1",    "ZANOU1",    "ZDNIU2",    "ZAPENU2",  "ZPARU2",
    "ZANOU2",   "ZDNIU3",     "ZAPENU3", "ZPARU3",    "ZANOU3",    "ZDNIU4",    "ZAPENU4",   "ZPARU4",   "ZANOU4",
    "ZDNIO1",   "ZAPENO1",    "ZPARO1",  "ZANOO1",    "ZDNIO2",    "ZAPENO2",   "ZPARO2",    "ZANOO2",   "ZDNIO3",
    "ZAPENO3",  "ZPARO3",     "ZANOO3",  "ZDNIO4",    "ZAPENO4",   "ZPARO4",    "ZANOO4",    "ZCOMPLE1", "ZCOMPLE2",
    "ZSOST1",   "ZSOST2",     "VRI",     "VDA",       "Y01",       "Y02",       "Y40",       "Y41",      "Y11",
    "Y21",      "Y61",        "Y71",     "Y31E",      "Y31S",      "Y31C",      "Y31N",      "Y51E",     "Y51S",
    "Y51C",     "Y51N",       "Y81E",    "Y81S",      "Y81C",      "Y81N",      "Z61",       "Z71",      "Z81",
    "Z91",      "MUNIDECLAR", "RCMD",    "RCMC",      "RCM1",      "RCM2",      "RCM3",      "RCM4",     "RCM5",
    "DNID",     "APED1",      "APED2",   "NOMD",      "VIAPD",     "NUMD",      "ESD",       "PID",      "PRTD",
    "MUNID",    "PROVD",      "CODPD",   "ESTCIVIL1", "ESTCIVIL2", "ESTCIVIL3", "ESTCIVIL4", "ZANOD",    "TELED1",
    "TELED2",   "DNIC",       "APEC1",   "APEC2",     "NOMC",      "VIAPC",     "NUMC",      "ESC",      "PIC",
    "PRTC",     "MUNIC",      "PROVC",   "CODPC",     "ANOC",      "DNIAS1",    "APENAS1",   "ANOAS1",   "PCTMINAS1",
    "VINAS1",   "CONVAS1",    "DNIAS2",  "APENAS2",   "ANOAS2",    "PCTMINAS2", "VINAS2",    "CONVAS22", "CIN",
    "CCON",     "TIN",        "IG1",     "OF1",       "IG22",      "OF2",       "IG",        "OF",       "ENT1",
    "SUC1",     "DC1",        "CC1",     "ENT2",      "SUC2",      "DC2",       "CC2",       "DDDECLAR", "MMDECLAR",
    "AADECLAR", "XDNID",      "XAPED1",  "XAPED2",    "XXNOMD",    "XVIAPD",    "XNUMD",     "XESD",     "XPID",
    "XPRTD",    "XMUNID",     "XPROVD",  "XCODPD",    "XNIF",      "X002",      "X003",      "X004",     "X005",
    "X006",     "X007",       "X008",    "X009",      "X010",      "X011",      "X012",      "X013",     "X014",
    "X015",     "X016",       "X017",    "X018",      "X019",      "X020",      "X021",      "X022",     "X023",
    "X024",     "X025",       "X026",    "X027",      "X028",      "X029",      "X030",      "X031",     "X032",
    "X033",     "X034",       "X035",    "X036",      "X037",      "X038",      "DDDECLAR",  "MMDECLAR", "AADECLAR",
    "ANOD",     "ENT3",       "SUC3",    "DC3",       "CC3",
};

}  // namespace

CRentaVista::CRentaVista(QWidget* padre) : CKodalView(padre) {}

CRentaVista::~CRentaVista() = default;

// Compares with strcmp from the start of the table and stops at the first match, so repeated names
// do no harm. The match is exact and case-sensitive: "ZDNID" gives 1, "zdnid" gives 0. `nombre`
// must not be null.
int CRentaVista::IsIdentificationField(const char* nombre)
{
    for (const char* n : kIdentificacion)
        if (std::strcmp(n, nombre) == 0)
            return 1;
    return 0;
}

// Returns 0 without touching the list when there is no list or the view has no document; otherwise
// the result is that of LoadControls. `vista` must not be null when a list is given.
int CRentaVista::CargaLista(PageControlList* lista, CKodalView* vista)
{
    if (!lista || !vista->Documento())
        return 0;
    // The list gets its view and document before LoadControls runs, so the load can already rely
    // on both.
    lista->m_pVista = vista;
    lista->m_pDocumento = vista->Documento();
    return lista->LoadControls(vista->DameNumeroPagina(), vista->escalaCoordenadas(),
                               &vista->Documento()->contexto().baseDatosLocal());
}

int CRentaVista::CargaPagina()
{
    const int r = CKodalView::CargaPagina();
    // A page whose control list cannot be loaded is not created.
    if (!r || !CargaLista(m_pListaControles.get(), this))
        return 0;
    // Both steps walk the loaded controls, so they must come after CargaLista; run earlier, they
    // would find no rows of this page to mark or register.
    MarcaIdentificacion();
    RegistraCasillasB(m_pListaControles.get(), this);
    return r;
}

void CRentaVista::MarcaIdentificacion()
{
    for (int i = 0; i < DameNumControles(); ++i) {
        ControlDescriptor* d = DameControl(i);
        // Each control is written, with 1 or 0, so running this again leaves no stale mark behind.
        d->vistaPersona = IsIdentificationField(d->Identifica);
    }
}

void CRentaVista::RegistraCasillasB(PageControlList* lista, CKodalView* vista)
{
    if (!lista)
        return;
    // Without a view, or when the view has no groups, the cells below still get their group
    // number; only the registration is left out.
    GruposMarcas* grupos = vista ? vista->GruposMarcasDocumento() : nullptr;
    for (int i = 0; i < lista->GetSize(); ++i) {
        ControlDescriptor* d = lista->GetAt(i);
        // In a 'B' cell `digitos` holds the group number, and 0 means that it belongs to no group.
        // A cell with 3 gets grupoMarca 3 and its IndNumero is registered under group 3; a cell
        // with 0 is passed over.
        if (d->Tipo() == 'B' && d->digitos != 0) {
            d->grupoMarca = d->digitos;
            if (grupos)
                grupos->Registra(d->grupoMarca, d->IndNumero, vista);
        }
    }
}

// Fills every descriptor with its current value; the result is 1 even for a page with no controls.
int CRentaVista::CreaControlesPagina()
{
    for (int i = 0; i < DameNumControles(); ++i)
        DameControl(i)->ReadValue();
    return 1;
}

void CRentaVista::ControlesListos()
{
    if (m_pListaControles)
        m_pListaControles->ControlsReady(1);
}

// Returns the number of fields in the list, the one under edit included, or 0 for a null list.
// `actual` is a zero-based index; a value outside the list simply means that no field is treated
// as being edited.
int CRentaVista::PintaCampos(PageControlList* lista, CDC* dc, int scrollX, int scrollY, int actual,
                             bool valorSiSoloLectura)
{
    if (!lista)
        return 0;
    // Every value first, then every frame: a fill, mapped through the page's logical units, can
    // reach a pixel into its own frame or into the frame of the cell beside it.
    const auto editando = [&](int i) { return i == actual && !(valorSiSoloLectura && lista->GetAt(i)->SoloLectur); };
    for (int i = 0; i < lista->GetSize(); ++i) {
        // With `actual` 2 and `valorSiSoloLectura` true, an editable cell 2 is skipped here and
        // gets frame mode 2 below, while a read-only cell 2 is drawn like the rest with mode 1.
        // With the flag false, cell 2 is skipped in both cases.
        if (editando(i))
            continue;
        ControlDescriptor* d = lista->GetAt(i);
        d->ReadValue();
        d->Draw(dc, scrollX, scrollY, 0);
    }
    for (int i = 0; i < lista->GetSize(); ++i)
        lista->GetAt(i)->DrawFrame(editando(i) ? 2 : 1, dc, scrollX, scrollY);
    return lista->GetSize();
}

int CRentaVista::PintaValores(CDC* dc, int scrollX, int scrollY)
{
    // Passing true keeps the value of a read-only current field visible.
    return PintaCampos(m_pListaControles.get(), dc, scrollX, scrollY, m_campoActual, true);
}

void CRentaVista::ActualizaDatos()
{
    // The cast gives null for a missing document or one of another class, and the calculation is
    // then skipped.
    if (auto* renta = dynamic_cast<CRentaDoc*>(m_pDocumento))
        renta->Calcula(1);
    // The field being edited is stored and offered to the page, whatever it answers; the editor
    // then shows the stored value.
    int f = 0;
    if (m_pEditor) {
        // The id is kept in `f` because the steps after the exchange need it even if the editor
        // changes meanwhile; 0 stands for no editor.
        f = m_pEditor->IdControl();
        if (m_pEditor->GetModify()) {
            // The text has to be stored before OnCellChanged, which is told only the field's id
            // and not its new value.
            m_pEditor->DoDataExchange(1);
            OnCellChanged(f);
            if (m_pDocumento)
                m_pDocumento->SetModifiedFlag(true);
            // The pointer is tested again because the page's answer to the change may have closed
            // the editor.
            if (m_pEditor)
                m_pEditor->SetModify(0);
        }
        OlvidaRechazo();
    }
    if (m_pListaControles)
        m_pListaControles->ResetRows();
    if (f > 0) {
        // Ids count from 1 and indexes from 0: id 5 is index 4. If the search from 4 gives 4, the
        // field stays current; if it gives 6, that field becomes the current one.
        const int k = CampoEditableDesde(f - 1, 0);
        if (m_pEditor)
            m_pEditor->DoDataExchange(0);
        if (k != f - 1)
            IrACampo(k);
    }
    // Comes last so that the repaint sees the stored value, the reset rows and the final current
    // field.
    RepintaValores();
}
