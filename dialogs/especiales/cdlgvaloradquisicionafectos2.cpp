/*
 * Edits the acquisition value of a long row and lets two amortisation totals open their yearly
 * detail. The base class runs the plain fields, while OnInitDialog replaces the two totals with
 * detail edits linked to m_intercambio. Opening a detail copies the current row into that buffer,
 * and OnDetalleCambiado brings the whole row back, recomputes it and refreshes the boxes. The year
 * of acquisition decides which totals can be opened.
 */
#include <dialogs/especiales/cdlgvaloradquisicionafectos2.h>

#include <dialogs/especiales/dialogosespeciales.h>
#include <dialogs/especiales/valoradquisicion.h>

#include <dialogs/base/ladodetalleregistro.h>

#include <calc/bloquedatos100.h>
#include <controls/cdetalleedit.h>
#include <controls/controldescriptor.h>

#include <cstring>

namespace {

namespace G2 = DatosApartadoG2;
namespace F5 = DatosApartadoG2::Fila5;

constexpr int kTotal93 = 1982, kTotal9495 = 1991;

int anioAdquisicion(const CDialogoDeclarado& dlg)
{
    int v = 0;
    for (int k = 0; k < static_cast<int>(AnchoAnio); ++k) {
        // One character that is not a digit makes the whole year 0. As 0 lies below both limits in
        // OnInitDialog, a row without a date keeps both details available.
        const unsigned char c = dlg.Byte(static_cast<int>(F5::FechaAdquisicion + AnioEnFecha) + k);
        if (c < '0' || c > '9')
            return 0;
        v = v * 10 + (c - '0');
    }
    return v;
}

bool deferimientoExcesivo(const CDialogoDeclarado& dlg)
{
    // Adds the two updated totals and the five updated yearly amounts; the check fails when the
    // deduction is greater than that sum. An equal deduction passes.
    double actualizadas = dlg.Doble(static_cast<int>(F5::AmortizacionActualizada)) +
                          dlg.Doble(static_cast<int>(F5::Amortizacion2Actualizada));
    for (int k = 0; k < 5; ++k)
        actualizadas += dlg.Doble(static_cast<int>(F5::amortizacionPorAnio(k) + F5::ImporteAmortizacionActualizado));
    return actualizadas < dlg.Doble(static_cast<int>(F5::DeduccionAntesExencion));
}

}  // namespace

DefinicionDialogo CDlgValorAdquisicionAfectos2::Definicion(int)
{
    DefinicionDialogo def;
    def.plantilla = PlantillaValorAdquisicion2(true);
    def.tamano = static_cast<int>(G2::TamanoFila5);
    def.campos = CamposValorAdquisicion2(true, false);
    def.ganchos.alIniciar = [](CDialogoDeclarado& dlg) { HabilitaFilaLarga(dlg, false); };
    def.ganchos.alSalir = SalidaFilaLarga;
    def.salidaHaciaCancelar = true;
    def.comprobaciones.push_back({deferimientoExcesivo, "100R191", ICONO_ERROR, 1998});
    def.comprobaciones.push_back({AmortizacionExcesiva, "100R179", ICONO_ERROR, kTotal93});
    return def;
}

CDlgValorAdquisicionAfectos2::CDlgValorAdquisicionAfectos2(int conjuntoTitulares, QWidget* padre)
    : CDialogoDeclarado(Definicion(conjuntoTitulares), padre)
{
    ConjuntoTitulares = conjuntoTitulares;
}

CDetalleEdit* CDlgValorAdquisicionAfectos2::detalle(int id) const { return item<CDetalleEdit>(id); }

void CDlgValorAdquisicionAfectos2::llenaIntercambio()
{
    // The way out copies the size of the buffer and the way back G2::TamanoFila5, so the two must
    // stay equal.
    std::memcpy(m_intercambio.data(), Visible(0), m_intercambio.size());
    m_enlace = {m_intercambio.data(), FilaSeccion};
}

bool CDlgValorAdquisicionAfectos2::OnInitDialog()
{
    // The two totals are detail edits over the exchange copy; the base makes the other edits.
    m_enlace = {m_intercambio.data(), FilaSeccion};
    const int y = anioAdquisicion(*this);
    // Works on a copy, so the member keeps what the caller set. The original factory is captured
    // separately, because the new lambda replaces it in apertura and would otherwise call itself.
    AperturaDetalle apertura = AperturaAnidada;
    FabricaDialogos fabrica = apertura.fabrica ? apertura.fabrica : FabricaDialogos(CreaDialogoEspecial);
    // The detail starts from what this dialog shows.
    // The detail is a window of its own: this dialog is disabled while it runs.
    apertura.fabrica = [this, fabrica](const EntradaRegistro& e, QWidget*, int conjunto) {
        // Typed values go to the working copy first and from there to the buffer; in the other
        // order the detail would open with old figures.
        ActualizaDatosHijos(1);
        llenaIntercambio();
        return fabrica(e, parentWidget(), conjunto);
    };
    const struct {
        int id;
        const char* nombre;
        std::size_t campo;
        int ultimo;
    } totales[2] = {{kTotal93, "IDD_VALADQUIABA2", F5::Amortizacion, 1993},
                    {kTotal9495, "IDD_VALADQUIABA", F5::Amortizacion2, 1995}};
    const bool ok = CDialogoDeclarado::OnInitDialog();
    llenaIntercambio();
    for (const auto& t : totales) {
        auto* e = new CDetalleEdit(10, 0, t.nombre, this);
        ReemplazaControl(t.id, e);
        e->AsignaDato(Visible(static_cast<int>(t.campo)));
        // For 1994 the total up to 1993 gets no link, no detail and stays disabled, while the one
        // up to 1995 works. For 1996 both are closed.
        if (ControlDescriptor* c = e->descriptor()) {
            c->documento = const_cast<CKodalDoc*>(Documento());
            c->DatosEnlace = y <= t.ultimo ? &m_enlace : nullptr;
        }
        if (y <= t.ultimo)
            e->PonLadoDialogo(std::make_unique<LadoDetalleRegistro>(apertura));
        e->AlCrear();
        // These edits are created after the base class has set up the dialog, so they borrow the
        // font of an existing control.
        e->setFont(GetDlgItem(1976)->font());
        e->DoDataExchange(0);
        e->setEnabled(Editable() && y <= t.ultimo);
    }
    return ok;
}

int CDlgValorAdquisicionAfectos2::OnDetalleCambiado(int id)
{
    if (id != kTotal93 && id != kTotal9495)
        return 1;
    // The whole row returns, not just the total, because the detail works on the yearly amounts
    // too. The recalculation has to precede the refresh, or the boxes would show the earlier
    // results.
    std::memcpy(Visible(0), m_intercambio.data(), G2::TamanoFila5);
    RecalculaFilaLarga(Visible(0), FilaSeccion);
    ActualizaDatosHijos(0);
    return 1;
}
