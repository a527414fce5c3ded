/*
 * Handles the events of page 209, whose fields belong either to the plain rows that FilaDe
 * recognises or to the transfer rows. Plain rows are driven by row commands to the list and get
 * two checks: one on an amount as it is entered, another when the user moves to a different row.
 * Transfer rows use the helpers of PaginaTransmisiones, plus a choice of element type that can
 * clear the detail already entered. An edit of a cell ends in a recalculation, even when the
 * amount was refused.
 */
#include <pages/renta/ord009.h>

#include <pages/botoncelda.h>
#include <pages/iconospagina.h>
#include <pages/renta/ord009controllist.h>

#include <calc/bloquedatos100.h>
#include <calc/camposregistro.h>
#include <controls/ceditex.h>
#include <controls/choverbutton.h>
#include <core/cmensajedlg.h>
#include <core/crentadoc.h>
#include <views/controldescriptor.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using LOrd009 = ORD009ControlList;
namespace G2 = DatosApartadoG2;
namespace F5 = DatosApartadoG2::Fila5;

constexpr int kSeccionB = 1000;
constexpr int kSeccionC = 1001;
constexpr int kSeccionE = 1003;
// Six pairs use ids 1006 to 1017, the even id first in each pair; the three element buttons use
// 1020 to 1022.
constexpr int kPrimerBoton = 1006;
constexpr int kPrimerBotonElemento = 1020;
// The anchor of each list's buttons: the holder of its last visible row.
constexpr int kAnclas[] = {10, 20, 34, 78, 106, 116};

// The tracker and tracked row of a field; false for a field no tracker follows.
bool rastroDe(int campo, int* rastro, int* fila)
{
    // A run of three visible rows: its first field, the cells in each row, the tracker that
    // follows it and the number its first row has there.
    struct Tramo {
        int desde, celdas, rastro, base;
    };
    // Two lists can share one tracker, the second counting its rows from 3, so that passing from
    // one list to the other also counts as leaving a row.
    static constexpr Tramo tramos[] = {
        {4, 3, 0, 0}, {14, 3, 0, 3}, {24, 5, 1, 0}, {100, 3, 2, 0}, {110, 3, 2, 3},
    };
    for (const Tramo& t : tramos) {
        // Field 115 falls in the run from 110: k = 5, so tracker 2 and row 3 + 5 / 3 = 4. Field 32
        // in the run from 24 gives 8 % 5 = 3, a cell past the first three, and is not followed.
        const int k = campo - t.desde;
        if (k >= 0 && k < 3 * t.celdas && k % t.celdas < 3) {
            *rastro = t.rastro;
            *fila = t.base + k / t.celdas;
            return true;
        }
    }
    return false;
}

}  // namespace

ORD009::ORD009(ServiciosPagina servicios)
    : PaginaTransmisiones(209, "ORD009", std::make_unique<ORD009ControlList>()), m_servicios(std::move(servicios))
{
    // The id is captured by value, since the loop variable is gone by the time a button is
    // pressed.
    for (int id = kPrimerBoton; id < kPrimerBoton + 12; ++id)
        ManejaComando(id, [this, id] { OnRowButton(id); });
    for (int r = 0; r < 3; ++r)
        ManejaComando(kPrimerBotonElemento + r, [this, r] { OnElementTypeButton(r); });
}

ORD009::~ORD009() = default;

ORD009ControlList* ORD009::ListaPagina() const { return static_cast<ORD009ControlList*>(Lista()); }

FilasTransmision* ORD009::Transmisiones() const
{
    ORD009ControlList* l = ListaPagina();
    return l ? &l->Transmisiones() : nullptr;
}

int ORD009::CreaControlesPagina()
{
    if (!CKodalView::CreaControlesPagina())
        return 0;
    BotonesFilas::Par pares[6];
    // Section codes must be consecutive from kSeccionA and in the order of kAnclas, because
    // section, ids and anchor all come from k.
    for (int k = 0; k < 6; ++k)
        pares[k] = {LOrd009::kSeccionA + k, kPrimerBoton + 2 * k, kPrimerBoton + 2 * k + 1, kAnclas[k],
                    BotonesFilas::kSeparacionMargen};
    if (!m_botones.Crea(pares, false))
        return 0;
    for (int r = 0; r < 3; ++r)
        m_elementos[static_cast<std::size_t>(r)] = CreaBotonCelda(*this, kPrimerBotonElemento + r, IDI_INFORMACION, {});
    ColocaBotones();
    EnableRowButtons();
    return 1;
}

// Each element button sits on the field just before the holder of its transfer row, corrected by
// the scroll position, so it must be placed again when the page moves.
void ORD009::ColocaBotones()
{
    m_botones.Coloca();
    for (int r = 0; r < 3; ++r)
        ColocaBotonCelda(m_elementos[static_cast<std::size_t>(r)],
                         DameControl(Transmisiones()->Campo(r, CeldaTitular) - 1), posicionScroll());
}

void ORD009::OnRowButton(int id)
{
    if (!m_botones.Ejecuta(id))
        return;
    const BotonesFilas::Par* par = m_botones.ParDe(id);
    // Only a move in section D sends the focus back to the holder; the other five lists need
    // nothing more.
    if (!par || par->seccion != LOrd009::kSeccionD)
        return;
    vuelveAlTitular();
}

void ORD009::OnElementTypeButton(int fila)
{
    // With a declaration mode other than 1 and other holders present, the choice is refused with a
    // warning before the row is looked at.
    if (DameModalidadDeclaracion(m_pDocumento) != 1 && HayOtrosTitulares(m_pDocumento)) {
        Muestra("WINR007", ICONO_AVISO);
        return;
    }
    ChooseElementType(Transmisiones()->FilaSeccion(fila));
    IrACampo(Transmisiones()->Campo(fila, CeldaTitular) - 1);
}

// Asks for the element type of a section row and applies the answer to a private copy, which
// reaches the block in a single write once the questions are settled. A cancelled choice leaves
// the block as it was.
void ORD009::ChooseElementType(int filaSeccion)
{
    FilasTransmision* t = Transmisiones();
    unsigned char* b = Bloque();
    if (!t || !b || filaSeccion < 0 || filaSeccion >= G2::FilasGrupo || !m_pDocumento)
        return;
    const std::size_t enBloque = kTransmisiones209.cursor->filaEnBloque(filaSeccion);
    const unsigned char* f = b + enBloque;
    // A first byte of 0 is a row without holder, which has no element to choose.
    if (f[0] == 0)
        return;
    std::int32_t tipo = 0;
    std::memcpy(&tipo, f + F5::TipoBien, sizeof tipo);
    EleccionElemento e;
    e.tipo = tipo;
    std::memcpy(&e.valor, f + F5::DatosElemento, sizeof e.valor);
    // A service that was not supplied counts as a cancelled choice.
    const bool ok = m_servicios.eligeElemento && m_servicios.eligeElemento(*m_pDocumento, this, e);
    if (ok) {
        // What the choice replaces, to put back when the user keeps the detail.
        unsigned char antes[F5::Tamano];
        std::memcpy(antes, f, F5::Tamano);
        const bool cambia = e.tipo != tipo;
        std::vector<unsigned char> fila(f, f + F5::Tamano);
        unsigned char* p = fila.data();
        const std::int32_t nuevo = e.tipo;
        std::memcpy(p + F5::TipoBien, &nuevo, sizeof nuevo);
        std::memcpy(p + F5::DatosElemento, &e.valor, sizeof e.valor);
        // Types 1 and 2 lose the coefficient reduction but keep the annual one; type 3 loses both.
        if (nuevo == 1 || nuevo == 2)
            p[F5::ReduccionCoeficiente] = 0;
        if (nuevo == 3)
            p[F5::ReduccionCoeficiente] = p[F5::ReduccionAnual] = 0;
        const bool valores = leeDouble(p, F5::TransmisionNeta) != 0 || leeDouble(p, F5::AdquisicionNeta) != 0;
        // The question comes only when the type changes and either net value is not zero. New
        // element data under the same type keeps the detail without asking.
        if (cambia && valores) {
            if (Muestra("100V174", ICONO_INFORMACION) == BOTON_ACEPTAR) {
                // Each detail is cleared as one block of bytes, from its start up to but not
                // including its end mark, so fields placed between the two are cleared as well.
                std::memset(p + F5::DetalleAdquisicion, 0, F5::FinDetalleAdquisicion - F5::DetalleAdquisicion);
                std::memset(p + F5::DetalleTransmision, 0, F5::FinDetalleTransmision - F5::DetalleTransmision);
                if (nuevo == 3)
                    p[F5::Clase] = 0;
            } else {
                // The previous choice comes back whole, with the marks it had.
                std::memcpy(p + F5::TipoBien, antes + F5::TipoBien, sizeof nuevo);
                std::memcpy(p + F5::DatosElemento, antes + F5::DatosElemento, F5::TamanoDatosElemento);
                p[F5::ReduccionCoeficiente] = antes[F5::ReduccionCoeficiente];
                p[F5::ReduccionAnual] = antes[F5::ReduccionAnual];
            }
        }
        // The type is read again because a refusal may have restored it. Going from 1 to 3 with
        // class 1 ends in class 0 if accepted, while a refusal brings back type 1 and the class
        // stays 1.
        std::int32_t final = 0;
        std::memcpy(&final, p + F5::TipoBien, sizeof final);
        if (p[F5::Clase] == 1 && final == 3)
            p[F5::Clase] = 0;
        // f still points at the untouched row in the block, so an unchanged row is not written.
        // The calculation and reload below run in either case, after the write they depend on.
        if (std::memcmp(p, f, F5::Tamano) != 0)
            Escribe(enBloque, p, F5::Tamano);
        Calcula();
        for (int r = 0; r < 3; ++r)
            recarga(r);
        MarcaModificado();
    }
    RepintaValores();
    ActualizaVistas(HINT_VALORES);
}

// Here fila is a row of the section, so the caller adds the first visible row. Equal amounts pass:
// with a limit of 1000, 1000 is accepted and 1001 gives the message and 0. With no cursor or block
// there is nothing to check and the result is 1.
int ORD009::CheckAmounts(int seccion, int fila)
{
    SectionRowCursor* c = ListaPagina()->Cursor(seccion);
    const unsigned char* b = Bloque();
    if (!c || !b)
        return 1;
    const unsigned char* f = b + c->SectionRowOffset(fila);
    if (leeDouble(f, G2::Importe) > leeDouble(f, G2::Tope)) {
        Muestra("100R174", ICONO_INFORMACION);
        return 0;
    }
    return 1;
}

// Here fila is the tracker's number, 0 to 5. Tracker 2 with row 4 means section F, visible row 4 %
// 3 = 1.
void ORD009::CheckLeaveRow(int rastro, int fila)
{
    const int seccion = rastro == 0   ? (fila < 3 ? LOrd009::kSeccionA : kSeccionB)
                        : rastro == 1 ? kSeccionC
                                      : (fila < 3 ? kSeccionE : LOrd009::kSeccionF);
    SectionRowCursor* c = ListaPagina()->Cursor(seccion);
    const int primero = LOrd009::PrimerCampo(seccion, fila % 3);
    const ControlDescriptor* d = Campo(primero);
    // The address of the first cell serves as the start of the whole row, so that cell must stay
    // at offset 0 for the offsets below to hold.
    const auto* w = c ? static_cast<const unsigned char*>(d ? d->valor : nullptr) : nullptr;
    if (!w)
        return;
    const bool tope = leeDouble(w, G2::Tope) == 0, importe = leeDouble(w, G2::Importe) == 0;
    // Reported when just one of the two amounts is filled in; both empty or both filled pass. It
    // does not hold the user in the row.
    if (tope != importe)
        Muestra("100R177", ICONO_INFORMACION);
}

void ORD009::ActualizaDatos() { actualizaDatos(41, 83, 40); }

int ORD009::OnDetalleCambiado(int campo)
{
    int fila = 0;
    if (celdaValor(campo, &fila))
        return detalleGuardado(fila);
    MarcaModificado();
    return 0;
}

// For a holder the result is the user's answer, 1 to go on and 0 to keep it. Nothing is removed
// here; command 12 for the row is sent from OnSeleccionCampo.
int ORD009::OnValorCambiado(int campo)
{
    int seccion = 0, fila = 0, celda = 0;
    if (LOrd009::FilaDe(campo, &seccion, &fila) && campo == LOrd009::PrimerCampo(seccion, fila))
        return Muestra("100V170", ICONO_INFORMACION) == BOTON_ACEPTAR ? 1 : 0;
    if (Transmisiones()->Celda(campo, &fila, &celda) && celda == CeldaTitular)
        return Muestra("100V174", ICONO_INFORMACION) == BOTON_ACEPTAR ? 1 : 0;
    if (Transmisiones()->Celda(campo, &fila, &celda) && celda == CeldaMarca)
        marcaCambiada(fila);
    finCambio();
    return 1;
}

int ORD009::OnSeleccionCampo(int campo)
{
    ORD009ControlList* l = ListaPagina();
    int seccion = 0, fila = 0, celda = 0;
    if (LOrd009::FilaDe(campo, &seccion, &fila)) {
        const int primero = LOrd009::PrimerCampo(seccion, fila);
        l->RowCommand(seccion, fila, 11);
        if (campo == primero) {
            l->RowCommand(seccion, fila, 12);
            EnableRowButtons();
        } else if (seccion == kSeccionC && (campo == primero + 3 || campo == primero + 4)) {
            // At most one of the two marks.
            SectionRowCursor* c = l->Cursor(seccion);
            // SectionRowOffset expects a section row, so the first visible row is added; without
            // it, a scrolled list would have the wrong row changed.
            const std::size_t enBloque = c->SectionRowOffset(c->primeraVisible() + fila);
            const unsigned char* b = Bloque();
            const std::size_t esta = campo == primero + 3 ? G2::MarcaFila4 : G2::SegundaMarcaFila4;
            const std::size_t otra = campo == primero + 3 ? G2::SegundaMarcaFila4 : G2::MarcaFila4;
            // The other mark is cleared only if the chosen one is now set, so unticking a mark
            // leaves the other alone.
            if (b && b[enBloque + esta] == 1) {
                const unsigned char cero = 0;
                Escribe(enBloque + otra, &cero, 1);
                l->RowCommand(seccion, fila, 13);
            }
        }
    } else if (Transmisiones()->Celda(campo, &fila, &celda) && celda == CeldaTitular) {
        // The element choice follows only when titularElegido returns 1.
        if (titularElegido(fila) == 1)
            ChooseElementType(Transmisiones()->FilaSeccion(fila));
    } else if (Transmisiones()->Celda(campo, &fila, &celda) && celda == CeldaMarca) {
        marcaCambiada(fila);
    }
    finCambio();
    return 0;
}

int ORD009::OnEntradaCampo(int campo)
{
    int rastro = 0, fila = 0, celda = 0;
    if (rastroDe(campo, &rastro, &fila)) {
        // A reference into the list, so the row last entered is remembered between calls; -1 means
        // none yet. Going from field 4 to 7 checks row 0 and stores 1, while moving within a row
        // checks nothing. An untracked field leaves the number as it is, which delays the check
        // until a field of that tracker is entered again.
        int& r = ListaPagina()->rastro(rastro);
        if (r != -1 && r != fila)
            CheckLeaveRow(rastro, r);
        r = fila;
    }
    if (Transmisiones() && Transmisiones()->Celda(campo, &fila, &celda) && celda != CeldaFechaAdquisicion &&
        celda != CeldaFechaTransmision)
        Transmisiones()->PonDialogos(*Lista(), fila);
    return 1;
}

int ORD009::OnCellChanged(int campo)
{
    ORD009ControlList* l = ListaPagina();
    int seccion = 0, fila = 0, celda = 0;
    int resultado = 1;
    if (LOrd009::FilaDe(campo, &seccion, &fila)) {
        const int k = campo - LOrd009::PrimerCampo(seccion, fila);
        l->RowCommand(seccion, fila, 11);
        // The limit is checked in sections A and B, and only for cells after the holder.
        // CheckAmounts reads the block, so the check comes after command 11.
        if ((seccion == LOrd009::kSeccionA || seccion == kSeccionB) && k >= 1) {
            SectionRowCursor* c = l->Cursor(seccion);
            if (CheckAmounts(seccion, c->primeraVisible() + fila) == 0) {
                // The amount just entered goes, in the row and in the cell.
                ControlDescriptor* d = Campo(campo);
                if (d && d->valor) {
                    const double cero = 0;
                    std::memcpy(d->valor, &cero, sizeof cero);
                    // The zero was written straight to the cell's address, so command 11 is sent
                    // again for the row.
                    l->RowCommand(seccion, fila, 11);
                }
                // An editor open on this field would go on showing the refused amount.
                if (m_pEditor && m_pEditor->IdControl() == campo)
                    m_pEditor->MuestraDato(0);
                resultado = 0;
            }
        } else if (seccion == kSeccionC && k == 1) {
            EnableRowButtons();
        }
    } else if (Transmisiones()->Celda(campo, &fila, &celda)) {
        transmisionCambiada(fila, celda);
    }
    Recalcula();
    MarcaModificado();
    return resultado;
}
