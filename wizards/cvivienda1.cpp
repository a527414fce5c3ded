/*
 * Edits the housing investment as a grid in which each 80-byte row of the block is one holder and
 * appears as a vertical column on screen. The constructor makes the cells in the same order as
 * their ids; OnInitDialog loads the block and only then binds the cells to addresses inside the
 * working copy. The field handlers change that copy and refresh the edits from it, and keep the
 * financing cells consistent with the holder and the amounts. ValidaPagina finally hands the
 * working copy over as the result.
 */
#include <wizards/cvivienda1.h>

#include <calc/camposregistro.h>
#include <controls/cdetalleedit.h>
#include <controls/cdoubleedit.h>
#include <controls/controldescriptor.h>
#include <controls/ctitularedit.h>
#include <core/ccontexto.h>
#include <core/ckodaldoc.h>
#include <dialogs/base/financiacionvivienda.h>
#include <dialogs/base/ladodetalleregistro.h>
#include <platform/ui/constantes.h>
#include <platform/ui/crecursos.h>
#include <platform/ui/cwinapp.h>
#include <platform/ui/texto.h>
#include <wizards/construccionpagina.h>
#include <wizards/cvivienda.h>

#include <QLabel>

#include <cstring>

namespace {

// Holder column, then the five amount columns (three acquisition columns, construction, housing
// accounts); one id per holder.
constexpr int kIds[6][CVivienda1::kFilas] = {{1303, 1322, 1342}, {1280, 1282, 1284}, {1286, 1287, 1289},
                                             {1291, 1293, 1275}, {1295, 1262, 1276}, {1265, 1268, 1347}};
// Byte offsets of the five doubles within a row. Column 0 is the holder byte, so column c uses
// entry c - 1: the housing accounts, column 5, lie at byte 40.
constexpr std::size_t kImporte[5] = {8, 16, 24, 32, 40};
constexpr std::size_t kPrimerImporte = 8;
// End of the span that is cleared and copied: bytes 8 to 75, which hold the five amounts (8 to 47)
// and 28 bytes after them. The last four bytes of the row stay outside.
constexpr std::size_t kFinFila = 76;
// Horizontal position by holder; kFilaY gives the vertical one by field. Each cell sits 2 units
// above its label in the template, such as 52 against 54.
constexpr int kColumnaX[CVivienda1::kFilas] = {244, 310, 376};
constexpr int kFilaY[6] = {10, 52, 66, 94, 112, 130};

PlantillaDialogo plantilla()
{
    using T = TipoControl;
    // Accented letters are written as UTF-8 bytes. The empty label 1294 is the line where
    // OnEntradaCampo puts the holder hint; the other labels carry -1 because the page does not
    // look them up.
    return {
        1789,
        "INVERSI\xC3\x93N EN VIVIENDA HABITUAL (1)",
        468,
        196,
        "MS Sans Serif",
        8,
        {
            {T::Estatico, -1, "Titular", 10, 12, 170, 10},
            {T::Estatico, -1, "Adquisici\xC3\xB3n o rehabilitaci\xC3\xB3n de vivienda habitual", 10, 28, 180, 10},
            {T::Estatico, -1, "Con financiaci\xC3\xB3n ajena:", 16, 40, 170, 10},
            {T::Estatico, -1, "- En los dos a\xC3\xB1os siguientes a la adquisici\xC3\xB3n ..........................",
             22, 54, 218, 10},
            {T::Estatico, -1, "- Despu\xC3\xA9s de los dos a\xC3\xB1os siguientes a la adquisici\xC3\xB3n ...........",
             22, 68, 218, 10},
            {T::Estatico, -1, "Sin financiaci\xC3\xB3n ajena:", 16, 82, 170, 10},
            {T::Estatico, -1,
             "- Inversi\xC3\xB3n realizada en el ejercicio ........................................................",
             22, 96, 218, 10},
            {T::Estatico, -1, "Construcci\xC3\xB3n o ampliaci\xC3\xB3n de vivienda habitual", 10, 114, 180, 10},
            {T::Estatico, -1, "Cantidades depositadas en cuentas vivienda", 10, 132, 180, 10},
            {T::Estatico, 1294, "", 10, 150, 428, 16},
            {T::Estatico, -1,
             "(1) Importe satisfecho en 2000, incluidos los intereses y los gastos de la adquisici\xC3\xB3n", 10, 174,
             428, 16},
        }};
}

}  // namespace

CVivienda1::CVivienda1(CVivienda& hoja, QWidget* padre)
    : CPaginaVivienda(1789, hoja, kFilas * kTamanoFila, 6 * kFilas, padre)
{
    const PlantillaDialogo p = plantilla();
    setWindowTitle(aQt(Recursos().Texto("dlg:1789", p.titulo)));
    CreaControlesFijos(this, p);
    FilasDialogo = kFilas;
    ColumnasDialogo = 6;
    // Ids go in column by column, three per column, so a position in this table is c * kFilas + r,
    // the same as in m_celdas.
    for (const auto& columna : kIds)
        for (int id : columna)
            TablaIdsControles.push_back(id);
    CKodalDoc* documento = hoja.documento();
    // Without a document there is no message dialog either, and the edits receive null.
    CMensajeDlg* mensajes = documento ? &documento->contexto().mensajes() : nullptr;
    for (int c = 0; c < 6; ++c)
        for (int r = 0; r < kFilas; ++r) {
            CEditEx* e = nullptr;
            if (c == 0) {
                auto* titular = new CTitularEdit(m_conjuntoTitulares, nullptr, this);
                titular->PonHogar([this] { return HogarTitulares(); });
                e = titular;
            } else if (c == 5) {
                auto* d = new CDetalleEdit(10, 0, "IDD_CUENVIVI*1*3", this);
                d->descriptor()->documento = documento;
                e = d;
            } else {
                e = new CDoubleEdit(10, 0, this);
            }
            e->setProperty("idControl", kIds[c][r]);
            e->setGeometry(RectanguloDialogo(this, kColumnaX[r], kFilaY[c], 62, 12));
            e->PonMensajes(mensajes);
            // Column 4, row 1 lands at 4 * 3 + 1 = 13, the cell with id 1262.
            m_celdas[static_cast<std::size_t>(c * kFilas + r)] = e;
        }
}

CVivienda1::~CVivienda1() = default;

bool CVivienda1::OnInitDialog()
{
    CTemplatePropPg::OnInitDialog();
    // Has to precede the binding below: it fills the copies and sets the flags that editable()
    // reads.
    IniciaPagina(m_hoja.m_parte1.data());
    // The first kFilas cells were created as holder edits, which is what makes this cast valid.
    for (int r = 0; r < kFilas; ++r)
        static_cast<CTitularEdit*>(m_celdas[static_cast<std::size_t>(r)])->CreaBoton();
    for (int c = 0; c < 6; ++c)
        for (int r = 0; r < kFilas; ++r) {
            CEditEx* e = m_celdas[static_cast<std::size_t>(c * kFilas + r)];
            // Row 2, column 3 is bound to byte 2 * 80 + 24 = 184 of the working copy.
            e->AsignaDato(fila(r) + (c == 0 ? 0 : kImporte[c - 1]));
            if (auto* d = dynamic_cast<CDetalleEdit*>(e)) {
                // In a read-only view the detail works from the result copy, which compaction of
                // the working rows does not alter.
                d->descriptor()->DatosEnlace = editable() ? m_trabajo.data() : m_resultado.data();
                d->PonLadoDialogo(std::make_unique<LadoDetalleRegistro>(m_hoja.m_aperturaCuentas));
                d->AlCrear();
            }
        }
    TerminaInicio();
    // After TerminaInicio, so that the financing rule has the last word over the general enabling
    // of rows.
    HabilitaFinanciacion();
    return true;
}

int CVivienda1::OnSalidaCampo(int id)
{
    if (CTemplateTitularRowsPropPg::OnSalidaCampo(id) == 0)
        return 0;
    // The housing-account amount is shown again from the working copy once the base has accepted
    // the exit.
    if (DameColumnaControl(id) == 5)
        ActualizaDatosHijos(this, 0);
    return 1;
}

int CVivienda1::OnValorCambiado(int id)
{
    const int r = DameFilaControl(id);
    // Drops the amounts of the row but keeps its holder byte; a negative row means the control is
    // not in the grid.
    if (r >= 0)
        BorraValoresFila(r);
    ActualizaDatosHijos(this, 0);
    return 1;
}

int CVivienda1::OnEntradaCampo(int id)
{
    if (DameColumnaControl(id) == 0)
        if (auto* pista = qobject_cast<QLabel*>(ControlFila(1294)))
            pista->setText(aQt(DameTextoTitulares()));
    return 1;
}

int CVivienda1::OnCambioTexto(int id)
{
    const int c = DameColumnaControl(id);
    // Only the holder and the three acquisition columns take part in the rule; construction and
    // housing accounts do not affect it.
    if (c >= 0 && c <= 3)
        HabilitaFinanciacion();
    return 1;
}

int CVivienda1::OnDetalleCambiado(int)
{
    ActualizaDatosHijos(this, 0);
    return 1;
}

int CVivienda1::OnSeleccionCampo(int id)
{
    // The base goes first, because the rule below depends on the holder that the row has after the
    // selection.
    const int r = CTemplateTitularRowsPropPg::OnSeleccionCampo(id);
    HabilitaFinanciacion();
    return r;
}

void CVivienda1::HabilitaFinanciacion()
{
    // A read-only page must not have cells enabled again by the rule.
    if (!editable())
        return;
    // The leading :: picks the free function, which this method's own name would otherwise hide.
    // It gets the three acquisition cells of a holder and whether the row has a holder at all.
    for (int r = 0; r < kFilas; ++r)
        ::HabilitaFinanciacion(Celda(kIds[1][r]), Celda(kIds[2][r]), Celda(kIds[3][r]), DameTitularFila(r) != 0);
}

int CVivienda1::ValidaPagina()
{
    AceptaTrabajo();
    return 1;
}

// Zeroes 76 - 8 = 68 bytes from byte 8 on; all-zero bytes read back as 0.0 in the amounts.
void CVivienda1::BorraValoresFila(int f) { std::memset(fila(f) + kPrimerImporte, 0, kFinFila - kPrimerImporte); }

void CVivienda1::CopiaFila(int destino, int origen)
{
    // Source and destination would overlap completely, which memcpy does not allow.
    if (destino == origen)
        return;
    // Bytes 1 to 7 and 76 to 79 of the destination keep their values.
    fila(destino)[0] = fila(origen)[0];
    std::memcpy(fila(destino) + kPrimerImporte, fila(origen) + kPrimerImporte, kFinFila - kPrimerImporte);
}

void CVivienda1::BorraTitularFila(int f) { fila(f)[0] = 0; }

int CVivienda1::DameTitularFila(int f) const { return m_trabajo[static_cast<std::size_t>(f) * kTamanoFila]; }

void CVivienda1::ReparteFilaComun(int f)
{
    // Halves the five amounts in place, 1000 becoming 500, and leaves the holder byte for the
    // caller to set.
    for (std::size_t o : kImporte)
        escribeDouble(fila(f), o, leeDouble(fila(f), o) / 2);
}

// 2 is the declarant's code, the one CVivienda2::DiasMaximos pairs with the declarant's date of
// death.
void CVivienda1::AsignaDeclaranteFila(int f) { fila(f)[0] = 2; }
