/*
 * Turns the field events of page 208 into row commands. A field number is first resolved to a row
 * and cell, of section G1 through celdaG1 or of the transfer rows through Transmisiones(). The G1
 * rows are then stored and removed by commands 5 and 6 of the list, while the transfer rows go to
 * helpers inherited from PaginaTransmisiones. When an event sends both commands, 5 goes before 6.
 * An edited cell ends in a recalculation.
 */
#include <pages/renta/ord008.h>

#include <pages/renta/ord008controllist.h>

#include <calc/bloquedatos100.h>
#include <controls/ceditex.h>
#include <core/cmensajedlg.h>
#include <core/crentadoc.h>
#include <core/identificacion.h>
#include <views/controldescriptor.h>

#include <algorithm>
#include <cstring>

namespace {

using LOrd008 = ORD008ControlList;

constexpr int kBotonG1Siguiente = 1002;
constexpr int kBotonG1Anterior = 1003;
constexpr int kBotonG2Siguiente = 1004;
constexpr int kBotonG2Anterior = 1005;
constexpr int kFilasG1 = 8;
constexpr std::size_t kAnchoIdentificacion = 15;

// Visible G1 row and cell of a field of the G1 rows.
bool celdaG1(int campo, int* fila, int* celda)
{
    // Fields 4 to 43 are the eight rows of five cells. Field 17 gives 13 / 5 = row 2 and 13 % 5 =
    // cell 3; outside the range the outputs keep their earlier values.
    if (campo < 4 || campo >= 4 + 5 * kFilasG1)
        return false;
    *fila = (campo - 4) / 5;
    *celda = (campo - 4) % 5;
    return true;
}

}  // namespace

ORD008::ORD008() : PaginaTransmisiones(208, "ORD008", std::make_unique<ORD008ControlList>())
{
    ManejaComando(kBotonG1Siguiente, [this] { OnRowButtonG1(0); });
    ManejaComando(kBotonG1Anterior, [this] { OnRowButtonG1(1); });
    ManejaComando(kBotonG2Siguiente, [this] { OnRowButtonG2(0); });
    ManejaComando(kBotonG2Anterior, [this] { OnRowButtonG2(1); });
}

ORD008::~ORD008() = default;

// The cast holds because the constructor hands the base an ORD008ControlList; another list type
// there would break it.
ORD008ControlList* ORD008::ListaPagina() const { return static_cast<ORD008ControlList*>(Lista()); }

FilasTransmision* ORD008::Transmisiones() const
{
    ORD008ControlList* l = ListaPagina();
    return l ? &l->Transmisiones() : nullptr;
}

int ORD008::CreaControlesPagina()
{
    if (!CKodalView::CreaControlesPagina())
        return 0;
    // The G1 pair is anchored to the first cell of the last visible row: 4 + 5 * 7 = field 39.
    const BotonesFilas::Par pares[] = {
        {LOrd008::kSeccionG1, kBotonG1Siguiente, kBotonG1Anterior, 4 + 5 * (kFilasG1 - 1),
         BotonesFilas::kSeparacionMargen},
        {LOrd008::kSeccionG2, kBotonG2Siguiente, kBotonG2Anterior, 88, BotonesFilas::kSeparacionMargen}};
    return m_botones.Crea(pares, false) ? 1 : 0;
}

void ORD008::ColocaBotones() { m_botones.Coloca(); }

void ORD008::OnRowButtonG1(int direccion) { m_botones.Ejecuta(direccion == 0 ? kBotonG1Siguiente : kBotonG1Anterior); }

void ORD008::OnRowButtonG2(int direccion)
{
    if (!m_botones.Ejecuta(direccion == 0 ? kBotonG2Siguiente : kBotonG2Anterior))
        return;
    // A field shut by the move is left by the Up posted above, from where it stands.
    const int actual = campoActual();
    // A negative current field means there is none to look up. Focus goes back to the holder only
    // from a field that is still editable.
    const ControlDescriptor* d = actual >= 0 ? DameControl(actual) : nullptr;
    if (d && !d->SoloLectur)
        vuelveAlTitular();
}

void ORD008::ActualizaDatos() { actualizaDatos(55, 93, 54); }

// Takes a row of the section, not a visible one, so the caller converts with FilaSeccion first. It
// only informs: the row is left as it is.
void ORD008::CheckReinvestment(int filaSeccion)
{
    const unsigned char* b = Bloque();
    if (!b || filaSeccion < 0 || filaSeccion >= DatosApartadoG2::FilasGrupo)
        return;
    namespace F1 = DatosApartadoG2::Fila1;
    const unsigned char* f = b + kTransmisiones208.cursor->filaEnBloque(filaSeccion);
    double reinvertido = 0;
    // Copied out because a double inside the byte block may lie at an unaligned address.
    std::memcpy(&reinvertido, f + F1::Reinvertido, sizeof reinvertido);
    if (f[0] == 1 && f[F1::Clase] == 1 && reinvertido > 0)
        Muestra("100V151", ICONO_INFORMACION);
}

int ORD008::OnDetalleCambiado(int campo)
{
    int fila = 0;
    if (celdaValor(campo, &fila))
        return detalleGuardado(fila);
    if (campo >= 48 && campo <= 52) {
        // The calculation comes before the three transfer rows are reloaded, so that they and the
        // repaint show its results.
        Calcula();
        for (int k = 0; k < 3; ++k)
            recarga(k);
        ActualizaVistas(HINT_VALORES);
        RepintaValores();
        MarcaModificado();
        return 1;
    }
    MarcaModificado();
    return 0;
}

int ORD008::OnValorCambiado(int campo)
{
    ORD008ControlList* l = ListaPagina();
    int fila = 0, celda = 0;
    // Only the holder cell stops here; the other G1 cells fall through to the tests below, which
    // reuse fila and celda.
    if (celdaG1(campo, &fila, &celda) && celda == 0) {
        if (Muestra("100V170", ICONO_INFORMACION) != BOTON_ACEPTAR)
            return 0;
        // Command 6 looks at the holder byte itself and leaves the row alone unless it is 0.
        l->RowCommand(LOrd008::kSeccionG1, fila, 6);
        Refresca();
        return 1;
    }
    if (Transmisiones()->Celda(campo, &fila, &celda) && celda == CeldaTitular) {
        if (Muestra("100V174", ICONO_INFORMACION) != BOTON_ACEPTAR)
            return 0;
        // The description goes with the holder; the row is then removed.
        const std::size_t enBloque = kTransmisiones208.cursor->filaEnBloque(Transmisiones()->FilaSeccion(fila));
        // The write starts one byte into the row, so byte 0 is not touched here.
        const unsigned char cero = 0;
        Escribe(enBloque + 1, &cero, 1);
        recarga(fila);
        borraVacia(fila);
        Refresca();
        return 1;
    }
    if (Transmisiones()->Celda(campo, &fila, &celda) && celda == CeldaMarca) {
        marcaCambiada(fila);
        Refresca();
        return 1;
    }
    Refresca();
    return 1;
}

int ORD008::OnSeleccionCampo(int campo)
{
    ORD008ControlList* l = ListaPagina();
    int fila = 0, celda = 0;
    if (celdaG1(campo, &fila, &celda)) {
        l->RowCommand(LOrd008::kSeccionG1, fila, 5);
        // Cells 0 and 1 can leave a row without holder, so the removal is tried after the store
        // and the buttons follow the new row count.
        if (celda <= 1) {
            l->RowCommand(LOrd008::kSeccionG1, fila, 6);
            EnableRowButtons();
        }
    } else if (Transmisiones()->Celda(campo, &fila, &celda) && celda == CeldaTitular) {
        // The row as it now stands: a common row that keeps its reinvestment is told again.
        titularElegido(fila);
        CheckReinvestment(Transmisiones()->FilaSeccion(fila));
    } else if (Transmisiones()->Celda(campo, &fila, &celda) && celda == CeldaMarca) {
        marcaCambiada(fila);
    }
    finCambio();
    return 0;
}

int ORD008::OnEntradaCampo(int campo)
{
    int fila = 0, celda = 0;
    if (Transmisiones() && Transmisiones()->Celda(campo, &fila, &celda))
        Transmisiones()->PonDialogos(*Lista(), fila);
    return 1;
}

int ORD008::OnCellChanged(int campo)
{
    ORD008ControlList* l = ListaPagina();
    int fila = 0, celda = 0;
    if (celdaG1(campo, &fila, &celda)) {
        l->RowCommand(LOrd008::kSeccionG1, fila, 5);
        if (celda == 1) {
            ControlDescriptor* d = Campo(campo);
            auto* nif = d ? static_cast<char*>(d->valor) : nullptr;
            // An empty or blank identification is not checked, so clearing the cell gives no
            // warning.
            if (nif && nif[0] != 0 && nif[0] != ' ') {
                // Stored as the editor stores a text: padded with blanks.
                if (!NifEntidadEnCampo(nif, kAnchoIdentificacion))
                    Muestra("CIFE001", ICONO_AVISO);
                // The open editor still shows the text as typed; it is refreshed from the field's
                // buffer.
                if (m_pEditor && m_pEditor->IdControl() == campo)
                    m_pEditor->MuestraDato(0);
                // The check works on the buffer after the first store, so the row is stored again,
                // even when the warning was shown.
                l->RowCommand(LOrd008::kSeccionG1, fila, 5);
            }
        }
        if (celda <= 1) {
            l->RowCommand(LOrd008::kSeccionG1, fila, 6);
            EnableRowButtons();
        }
    } else if (Transmisiones()->Celda(campo, &fila, &celda)) {
        transmisionCambiada(fila, celda);
    }
    Recalcula();
    MarcaModificado();
    return 1;
}
