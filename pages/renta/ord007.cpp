/*
 * Applies the rules of page 207 when the user edits, chooses or empties a cell. The list turns a
 * field number into a section, a row and a cell k, and the handler acts on k. The usual path is
 * that guarda stores the listed row in the declaration block, escribeFila corrects the block,
 * order 190 brings the correction back to the listed row, and borra removes a row left without a
 * holder. Calculation and repaint follow. m_tipoAnterior keeps the type an F1 row had when its
 * cell was entered, so a refused change can be undone.
 */
#include <pages/renta/ord007.h>

#include <pages/botoncelda.h>
#include <pages/dialogospagina.h>
#include <pages/iconospagina.h>
#include <pages/renta/ord007controllist.h>

#include <calc/bloquedatos100.h>
#include <calc/camposregistro.h>
#include <controls/ceditex.h>
#include <controls/choverbutton.h>
#include <core/ccontexto.h>
#include <core/cmensajedlg.h>
#include <core/crentadoc.h>
#include <core/cvalidador.h>
#include <core/identificacion.h>
#include <platform/ui/constantes.h>
#include <platform/ui/crecursos.h>
#include <views/controldescriptor.h>

#include <QString>

#include <cstring>

namespace {

namespace F1 = DatosApartadoF1;
namespace F2 = DatosApartadoF2;
using LOrd007 = ORD007ControlList;

constexpr int kBotonSocios = 1001;
constexpr int kDialogoSocios = 1844;
constexpr int kSecciones[] = {LOrd007::kF1, LOrd007::kF2, LOrd007::kF3, LOrd007::kF4};

// The store orders of F1 to F4 are 19, 7, 3 and 5. The delete order is the next number, so F1
// deletes with 20.
int ordenGuarda(int s) { return s == LOrd007::kF1 ? 19 : s == LOrd007::kF2 ? 7 : s == LOrd007::kF3 ? 3 : 5; }
int ordenBorra(int s) { return ordenGuarda(s) + 1; }

// Zero and blank both count as unmarked.
bool marcado(unsigned char c) { return c != 0 && c != ' '; }

// The offset of the section's first row inside the declaration block. Row f starts at registro(s)
// + f * tamanoFila(s).
std::size_t registro(int s)
{
    switch (s) {
        case LOrd007::kF1:
            return DatosApartadoF1::Posicion.en(F1::fila(0));
        case LOrd007::kF2:
            return DatosApartadoF2::Posicion.en(F2::fila(0));
        case LOrd007::kF3:
            return DatosApartadoF3::Posicion.en(DatosApartadoF3::Fila);
        default:
            return DatosApartadoF4::Posicion.en(DatosApartadoF4::fila(0));
    }
}

std::size_t tamanoFila(int s)
{
    return s == LOrd007::kF1   ? F1::TamanoFila
           : s == LOrd007::kF2 ? F2::TamanoFila
           : s == LOrd007::kF3 ? DatosApartadoF3::TamanoFila
                               : DatosApartadoF4::TamanoFila;
}

}  // namespace

ORD007::ORD007(ServiciosPagina servicios)
    : CPaginaRenta(207, "ORD007", std::make_unique<ORD007ControlList>()), m_servicios(std::move(servicios))
{
    // `i` is captured by value, so commands 1001, 1002 and 1003 each keep their own F1 row.
    for (int i = 0; i < 3; ++i)
        ManejaComando(kBotonSocios + i, [this, i] { OnSocios(i); });
}

ORD007::~ORD007() = default;

ORD007ControlList* ORD007::ListaPagina() const { return static_cast<ORD007ControlList*>(Lista()); }

void ORD007::ActualizaDatos()
{
    CRentaVista::ActualizaDatos();
    RepintaValores();
}

// Points into the declaration block, not at the listed row, so an edit shows here once guarda has
// run. `f` must be below the section's row count.
unsigned char* ORD007::filaSeccion(int s, int f) const
{
    unsigned char* b = Bloque();
    return b ? b + registro(s) + tamanoFila(s) * static_cast<std::size_t>(f) : nullptr;
}

// Changes the block alone. The listed row keeps the old bytes until order 190 reloads it, and a
// guarda before that reload would store them again.
void ORD007::escribeFila(int s, int f, std::size_t byte, const void* datos, std::size_t n)
{
    Escribe(registro(s) + tamanoFila(s) * static_cast<std::size_t>(f) + byte, datos, n);
}

void ORD007::guarda(int s, int f) { ListaPagina()->RowCommand(s, f, ordenGuarda(s)); }
// Can follow any edit, since the list ignores the order while the row's first byte is not zero.
void ORD007::borra(int s, int f) { ListaPagina()->RowCommand(s, f, ordenBorra(s)); }

void ORD007::recalcula()
{
    // The calculation goes first, so order 502 reaches the rows when the block already has the new
    // results.
    Calcula();
    ORD007ControlList* l = ListaPagina();
    for (int s : kSecciones)
        for (int f = 0; f < LOrd007::Filas(s); ++f)
            l->RowCommand(s, f, 502);
}

int ORD007::CreaControlesPagina()
{
    const QString ayuda = QString::fromStdString(Recursos().Texto("2137", "Socios que realicen la actividad"));
    for (int i = 0; i < 3; ++i) {
        m_socios[static_cast<std::size_t>(i)] = CreaBotonCelda(*this, kBotonSocios + i, IDI_INFORMACION, ayuda);
    }
    // ColocaBotones reads m_socios, so the three buttons have to be created before this call.
    ColocaBotones();
    return CRentaVista::CreaControlesPagina();
}

void ORD007::ColocaBotones()
{
    const QPoint scroll = posicionScroll();
    for (int i = 0; i < 3; ++i)
        ColocaBotonCelda(m_socios[static_cast<std::size_t>(i)], Campo(LOrd007::PrimerCampo(LOrd007::kF1, i)), scroll);
}

// Works on the listed row, so a caller that gets 1 still has to store it with guarda. The dialog
// receives a copy of the four bytes, and its result goes back to the row just when it ends in OK
// and `propia` holds.
int ORD007::DialogoSocios(int i)
{
    ORD007ControlList* l = ListaPagina();
    unsigned char* fila = l ? l->FilaListada(LOrd007::kF1, i) : nullptr;
    CRentaDoc* doc = Renta();
    if (!fila || !doc || fila[F1::Codigo] == 0)
        return 0;
    const int vista = DameModalidadDeclaracion(doc);
    // View 1 can store the partners, and so can view 2 while there are no other holders. Otherwise
    // the dialog is just for looking.
    const bool propia = vista == 1 || (vista == 2 && !HayOtrosTitulares(doc));
    // Byte 13 is the working copy of the holder's mark. For holder 3 it is filled from
    // MarcaConyuge, for another holder from MarcaDeclarante, and after OK it returns to the same
    // mark.
    const std::size_t marcaTitular = fila[F1::Codigo] == 3 ? F1::MarcaConyuge : F1::MarcaDeclarante;
    if (propia)
        fila[13] = fila[marcaTitular];
    unsigned char grupo[4];
    std::memcpy(grupo, fila + 12, sizeof grupo);
    // The dialog is the first operand, so it opens even when `propia` is false; the second operand
    // then discards its result.
    if (EjecutaDialogoPagina(m_servicios.dialogos, kDialogoSocios, doc, grupo, sizeof grupo) != IDOK || !propia)
        return 0;
    std::memcpy(fila + 12, grupo, sizeof grupo);
    fila[F1::DetalleDeducible] = fila[15];
    fila[marcaTitular] = fila[13];
    return 1;
}

void ORD007::OnSocios(int i)
{
    ORD007ControlList* l = ListaPagina();
    const ControlDescriptor* titular = Campo(LOrd007::PrimerCampo(LOrd007::kF1, i));
    const unsigned char* fila = l ? l->FilaListada(LOrd007::kF1, i) : nullptr;
    // A read-only holder cell means that the row is not open yet, so its button does nothing.
    if (!fila || !titular || titular->SoloLectur)
        return;
    const unsigned char t = fila[F1::Clase];
    // A row whose type is zero, 1 or 4 has no partners to ask for.
    if (t == 0 || t == '1' || t == '4')
        return;
    if (DialogoSocios(i) == 1) {
        guarda(LOrd007::kF1, i);
        MarcaModificado();
    }
    IrACampo(LOrd007::PrimerCampo(LOrd007::kF1, i) - 1);
}

// The type is remembered on the way into the type cell. Entering the same cell twice in a row
// leaves it alone; otherwise a type already being changed would replace the one to go back to.
int ORD007::OnEntradaCampo(int n)
{
    int s = 0, f = 0;
    if (LOrd007::FilaDe(n, &s, &f) && s == LOrd007::kF1 && n == LOrd007::PrimerCampo(s, f) + 2 && m_ultimoCampo != n)
        if (const unsigned char* r = filaSeccion(s, f))
            m_tipoAnterior = r[F1::Clase];
    m_ultimoCampo = n;
    return 1;
}

int ORD007::OnCellChanged(int n)
{
    ORD007ControlList* l = ListaPagina();
    int s = 0, f = 0;
    int resultado = 1;
    if (l && LOrd007::FilaDe(n, &s, &f)) {
        const int k = n - LOrd007::PrimerCampo(s, f);
        if (s == LOrd007::kF1) {
            if (k == 1) {
                guarda(s, f);
                unsigned char* r = filaSeccion(s, f);
                if (r && r[F1::Texto] != 0 && r[F1::Texto] != ' ') {
                    // Stored as the editor stores a text: padded with blanks.
                    char nif[AnchoNif];
                    std::memcpy(nif, r + F1::Texto, AnchoNif);
                    // An invalid NIF warns but is not refused: the buffer is written back whatever
                    // the check answers, and the result stays 1.
                    if (!NifEntidadEnCampo(nif, AnchoNif))
                        Muestra("CIFE001", ICONO_AVISO);
                    escribeFila(s, f, F1::Texto, nif, AnchoNif);
                    l->RowCommand(s, f, 190);
                    // The editor may still be on this cell with the text as typed, so it takes the
                    // stored value again.
                    if (m_pEditor && m_pEditor->IdControl() == n)
                        m_pEditor->DoDataExchange(0);
                    guarda(s, f);
                }
                borra(s, f);
            } else if (k == 2) {
                // While conservaFila is 1 the list doesn't delete F1 rows, so a type typed before
                // the holder is chosen is not lost. It returns to 0 before eligeTipo, which may
                // have to delete the row.
                l->conservaFila = 1;
                guarda(s, f);
                borra(s, f);
                l->conservaFila = 0;
                MarcaModificado();
                // The type is typed: a new one is chosen as the list would choose it (no type is a
                // zero byte or, once stored from the cell, a blank).
                const auto tipo = [](unsigned char c) { return c == 0 ? ' ' : c; };
                const unsigned char* r = filaSeccion(s, f);
                if (r && tipo(r[F1::Clase]) != tipo(m_tipoAnterior)) {
                    eligeTipo(f, m_tipoAnterior);
                    // The row is read again because eligeTipo may have restored the old type or
                    // removed the row.
                    if (const unsigned char* ahora = filaSeccion(s, f))
                        m_tipoAnterior = ahora[F1::Clase];
                }
            } else if (k == 5) {
                guarda(s, f);
                const unsigned char* r = filaSeccion(s, f);
                // A zero Renta also clears the seven consecutive doubles that start at
                // ImporteAdicional. AplicaReglasSeccion locks cells 6 to 10 under the same
                // condition, so no amount stays behind in a cell that can't be edited.
                if (r && leeDouble(r, F1::Renta) == 0.0) {
                    const double ceros[7] = {};
                    escribeFila(s, f, F1::ImporteAdicional, ceros, sizeof ceros);
                    l->RowCommand(s, f, 190);
                }
                Calcula();
                guarda(s, f);
            } else if (k < 13) {
                guarda(s, f);
                borra(s, f);
            }
        } else if (s == LOrd007::kF2) {
            if (k == 1) {
                guarda(s, f);
            } else if (k < 6) {
                guarda(s, f);
                borra(s, f);
                const unsigned char* r = filaSeccion(s, f);
                // Importe2 may equal Importe1 but not exceed it. With 100 and 150 the second
                // becomes 0 and the method returns 0; 100 and 100 pass.
                if (r && leeDouble(r, F2::Importe2) > leeDouble(r, F2::Importe1)) {
                    Muestra("100R170", ICONO_INFORMACION);
                    const double cero = 0;
                    escribeFila(s, f, F2::Importe2, &cero, sizeof cero);
                    l->RowCommand(s, f, 190);
                    resultado = 0;
                }
            }
        } else if (s == LOrd007::kF3) {
            guarda(s, f);
            if (k < 3)
                borra(s, f);
        } else if (k == 1) {
            guarda(s, f);
        } else if (k < 4) {
            guarda(s, f);
            borra(s, f);
        }
    }
    // This part runs for any field, also for one outside the rows of the four sections.
    recalcula();
    RepintaValores();
    ActualizaVistas(HINT_VALORES);
    MarcaModificado();
    return resultado;
}

int ORD007::OnDetalleCambiado(int n)
{
    int s = 0, f = 0;
    if (!LOrd007::FilaDe(n, &s, &f))
        return 0;
    guarda(s, f);
    // F4 gets order 502 before the calculation too, so the calculation finds its effect; recalcula
    // sends it once more afterwards.
    if (s == LOrd007::kF4)
        ListaPagina()->RowCommand(s, f, 502);
    recalcula();
    ActualizaVistas(HINT_VALORES);
    RepintaValores();
    MarcaModificado();
    return 1;
}

int ORD007::OnValorCambiado(int n)
{
    int s = 0, f = 0;
    // Just the first cell of a row, the holder, leads to a deletion, and any answer but accept
    // returns 0 and leaves the row in place.
    if (LOrd007::FilaDe(n, &s, &f) && n == LOrd007::PrimerCampo(s, f)) {
        if (Muestra("100V170", ICONO_INFORMACION) != BOTON_ACEPTAR)
            return 0;
        // With conservaFila at 1 the list would ignore the deletion.
        if (s == LOrd007::kF1)
            ListaPagina()->conservaFila = 0;
        borra(s, f);
    }
    RepintaValores();
    ActualizaVistas(HINT_VALORES);
    return 1;
}

void ORD007::borraSocios(int f)
{
    const unsigned char cero = 0;
    for (std::size_t b : {std::size_t{13}, F1::Marca, F1::MarcaDeclarante, F1::MarcaConyuge})
        escribeFila(LOrd007::kF1, f, b, &cero, 1);
    ListaPagina()->RowCommand(LOrd007::kF1, f, 190);
}

void ORD007::tipoCambiado(int f, bool sinSocios)
{
    ORD007ControlList* l = ListaPagina();
    unsigned char* r = filaSeccion(LOrd007::kF1, f);
    if (!r)
        return;
    const unsigned char t = r[F1::Clase];
    // Holder code 1 is kept under type 1 alone; with another type it becomes 2.
    if (t != '1' && r[F1::Codigo] == 1) {
        const unsigned char dos = 2;
        escribeFila(LOrd007::kF1, f, F1::Codigo, &dos, 1);
        l->RowCommand(LOrd007::kF1, f, 190);
    }
    if (ControlDescriptor* d = Campo(LOrd007::PrimerCampo(LOrd007::kF1, f) + 5))
        d->AdmitNega = t == '4' ? 1 : 0;
    // Type 4 is the one that admits a negative Renta: a -300 entered under it becomes 0 when the
    // type changes to 2.
    if (t != '4' && leeDouble(r, F1::Renta) < 0) {
        const double cero = 0;
        escribeFila(LOrd007::kF1, f, F1::Renta, &cero, sizeof cero);
        l->RowCommand(LOrd007::kF1, f, 190);
    }
    // A blank type asks to empty the row. If the user refuses, m_tipoAnterior goes back to the
    // block and to the listed row, and the rest of the row stays as it was.
    if (t == ' ') {
        if (Muestra("100V170", ICONO_INFORMACION) != BOTON_ACEPTAR) {
            escribeFila(LOrd007::kF1, f, F1::Clase, &m_tipoAnterior, 1);
            l->RowCommand(LOrd007::kF1, f, 190);
            guarda(LOrd007::kF1, f);
            return;
        }
        // The row is emptied: its partners with it, before it leaves its place.
        if (sinSocios)
            borraSocios(f);
        const double cero = 0;
        const unsigned char ninguno = 0;
        escribeFila(LOrd007::kF1, f, F1::Renta, &cero, sizeof cero);
        escribeFila(LOrd007::kF1, f, F1::Codigo, &ninguno, 1);
        // The zeros must reach the listed row before guarda, which would otherwise store the old
        // values again. Codigo has to be zero before borra, which skips a row that still has a
        // holder.
        l->RowCommand(LOrd007::kF1, f, 190);
        guarda(LOrd007::kF1, f);
        borra(LOrd007::kF1, f);
    }
}

void ORD007::eligeTipo(int f, unsigned char antes)
{
    const unsigned char* r = filaSeccion(LOrd007::kF1, f);
    if (!r)
        return;
    // The type is copied because tipoCambiado can empty the row, and the tests below need the type
    // that was chosen.
    const unsigned char t = r[F1::Clase];
    // A type emptied keeps its partners until the user lets the row go: answered Cancelar, the old
    // type comes back with them.
    const bool sinSocios = (antes == '2' || antes == '3') && t != antes;
    // Changing 2 for 3 clears the partners as well, and the dialog below asks for them again.
    // Choosing 2 over 2 keeps them and still opens the dialog.
    if (sinSocios && t != ' ')
        borraSocios(f);
    tipoCambiado(f, sinSocios);
    MarcaModificado();
    if ((t == '2' || t == '3') && DialogoSocios(f) == 1)
        guarda(LOrd007::kF1, f);
}

int ORD007::OnSeleccionCampo(int n)
{
    ORD007ControlList* l = ListaPagina();
    int s = 0, f = 0;
    if (!l || !LOrd007::FilaDe(n, &s, &f))
        return 0;
    const int k = n - LOrd007::PrimerCampo(s, f);
    unsigned char* r = filaSeccion(s, f);
    if (!r)
        return 0;
    if (s == LOrd007::kF1) {
        if (k == 0) {
            // Read before guarda, while the block still has the former holder.
            const unsigned char antes = r[F1::Codigo];
            guarda(s, f);
            if (r[F1::Codigo] == 0) {
                borra(s, f);
            } else {
                const unsigned char t = r[F1::Clase];
                // The dialog opens by itself when the row receives its first holder, not when one
                // holder replaces another.
                if ((t == '2' || t == '3') && antes == 0 && DialogoSocios(f) == 1)
                    guarda(s, f);
                // The mark follows the holder: changing from holder 2 to 3 with byte 13 at 1
                // leaves MarcaConyuge at 1 and MarcaDeclarante at 0.
                const unsigned char marca = r[13];
                const unsigned char cero = 0;
                const bool conyuge = r[F1::Codigo] == 3;
                escribeFila(s, f, conyuge ? F1::MarcaConyuge : F1::MarcaDeclarante, &marca, 1);
                escribeFila(s, f, conyuge ? F1::MarcaDeclarante : F1::MarcaConyuge, &cero, 1);
                l->RowCommand(s, f, 190);
            }
        } else if (k == 1) {
            guarda(s, f);
            tipoCambiado(f);
        } else if (k == 2) {
            const unsigned char antes = r[F1::Clase];
            guarda(s, f);
            eligeTipo(f, antes);
        } else if (k == 3 || k == 4) {
            guarda(s, f);
            // The two marks exclude each other and the last one chosen wins: marking cell 3 while
            // cell 4 is marked clears MarcaExcluyente2.
            if (marcado(r[F1::MarcaExcluyente1]) && marcado(r[F1::MarcaExcluyente2])) {
                const unsigned char cero = 0;
                escribeFila(s, f, k == 3 ? F1::MarcaExcluyente2 : F1::MarcaExcluyente1, &cero, 1);
            }
            l->RowCommand(s, f, 190);
            guarda(s, f);
        } else {
            guarda(s, f);
        }
    } else if (s == LOrd007::kF2) {
        guarda(s, f);
        if (k == 0) {
            borra(s, f);
        } else if (k == 2 || k == 3) {
            // The same rule for the F2 pair: choosing cell 2 clears MarcaB and choosing cell 3
            // clears MarcaA.
            if (marcado(r[F2::MarcaA]) && marcado(r[F2::MarcaB])) {
                const unsigned char cero = 0;
                escribeFila(s, f, k == 2 ? F2::MarcaB : F2::MarcaA, &cero, 1);
            }
            l->RowCommand(s, f, 190);
        }
    } else {
        guarda(s, f);
        if (k == 0)
            borra(s, f);
    }
    Calcula();
    RepintaValores();
    return 1;
}
