/*
 * Runs a page of activity lists in six sections, the first three with long rows and the last three
 * with short ones. Edits, choices and row buttons are turned into row commands for the companion
 * list, followed where needed by a recalculation and a repaint. The page keeps two counters with
 * the row that the choice marks of sections 1 and 4 refer to; they move with the row buttons and
 * return to 0 on a refresh. On entering another group of fields it also looks for short rows with
 * only one of their two amounts and sends the user back.
 */
#include <pages/renta/paginaactividades.h>

#include <calc/bloquedatos100.h>
#include <core/cmensajedlg.h>
#include <core/crentadoc.h>
#include <core/cvalidador.h>
#include <views/controldescriptor.h>

#include <cstring>

namespace {

namespace E = DatosApartadoE12;

// Positions in the design's list of sections, counted from 0. Sections below kPrimeraCorta have
// long rows, the others short ones.
constexpr int kSeccionBActividades = 1;
constexpr int kSeccionEActividades = 4;
constexpr int kPrimeraCorta = 3;  // D
// Result and its reduction on the long rows; income and result on the short rows.
constexpr int kByteU = static_cast<int>(E::RendimientoNeto);
constexpr int kByteY = static_cast<int>(E::Minoracion);
constexpr int kByteUCorta = static_cast<int>(E::CortaIngresos);
constexpr int kByteNCorta = static_cast<int>(E::CortaResultado);

// "100V173": the reduction Y of a long row does not fit its result U.
bool reduccionFuera(double u, double y)
{
    // For a result of 1000 the limit is 0.3 * 1000 + 100 = 400, so 401 or a negative reduction
    // does not fit. For -1000 the limit is -400, and a positive reduction does not fit either. A
    // result of 0 raises no objection.
    return (u > 0 && y > 0.3 * u + 100) || (u < 0 && (y > 0 || y < 0.3 * u - 100)) || (u > 0 && y < 0);
}

// "100V172": the result N of a short row does not fit its income U.
bool resultadoFuera(double u, double n)
{
    // For an income of 1000 the result has to lie between 0.7 * 1000 - 100 = 600 and 1000. A
    // result of 0 passes here; destinoIncompleto deals with it. For a negative income only a
    // result below the income is out.
    return n != 0 && ((u > 0 && n > u) || (u < 0 && n < u) || (u > 0 && n < 0.7 * u - 100));
}

}  // namespace

PaginaActividades::PaginaActividades(const DisenoActividades& diseno)
    : CPaginaRenta(diseno.pagina, diseno.nombre, std::make_unique<ListaActividades>(diseno)),
      m_diseno(diseno),
      m_botones(*this)
{
    for (const SeccionActividades& s : m_diseno.secciones)
        for (int id : {s.botonSiguiente, s.botonAnterior})
            ManejaComando(id, [this, id] { OnRowButton(id); });
}

PaginaActividades::~PaginaActividades() = default;

ListaActividades* PaginaActividades::ListaPagina() const { return static_cast<ListaActividades*>(Lista()); }

int PaginaActividades::CreaControlesPagina()
{
    // The values are read as they are drawn; the page adds its row buttons.
    if (!CKodalView::CreaControlesPagina())
        return 0;
    std::vector<BotonesFilas::Par> pares;
    for (const SeccionActividades& s : m_diseno.secciones)
        pares.push_back({s.id, s.botonSiguiente, s.botonAnterior, s.primero});
    return m_botones.Crea(pares, m_diseno.ayudasBotones) ? 1 : 0;
}

void PaginaActividades::ColocaBotones() { m_botones.Coloca(); }

void PaginaActividades::OnRowButton(int id)
{
    const BotonesFilas::Par* par = m_botones.ParDe(id);
    ListaActividades* lista = ListaPagina();
    if (!par || !lista)
        return;
    int s = 0;
    // The search ends at 6 when no section has the button's id; the cursor is then null and the
    // counters stay as they are.
    while (s < 6 && seccion(s).id != par->seccion)
        ++s;
    SectionRowCursor* cursor = s < 6 ? lista->Cursor(s) : nullptr;
    const int antes = cursor ? cursor->primeraVisible() : 0;
    if (!m_botones.Ejecuta(id) || !cursor)
        return;
    // The counter follows the distance really moved, not the button pressed: from row 3 to row 4
    // adds 1, and a press that does not move the cursor adds 0.
    const int movido = cursor->primeraVisible() - antes;
    if (s == kSeccionBActividades)
        m_contadorB += movido;
    else if (s == kSeccionEActividades)
        m_contadorE += movido;
}

void PaginaActividades::ActualizaDatos()
{
    CRentaVista::ActualizaDatos();
    // The counters restart at the first row.
    m_contadorB = 0;
    m_contadorE = 0;
    RepintaValores();
    m_botones.Habilita();
}

// Command 501 comes before 500, so the second one works on the row as 501 left it. Callers pass
// false to hold back 500.
void PaginaActividades::guardaFila(int s, bool borraVacia)
{
    ListaActividades* lista = ListaPagina();
    lista->RowCommand(seccion(s).id, 0, 501);
    if (borraVacia)
        lista->RowCommand(seccion(s).id, 0, 500);
    m_botones.Habilita(seccion(s).id);
}

// Writes the choice into the block row given by the section's counter; a code of 0 clears it.
// filaCorta(2) is the list of section 4, in line with the 2 * (s - kPrimeraCorta) used in
// OnCellChanged.
void PaginaActividades::ponEleccion(int s, int codigo)
{
    const SeccionActividades& sec = seccion(s);
    const int contador = s == kSeccionBActividades ? m_contadorB : m_contadorE;
    const std::size_t inicio = s == kSeccionBActividades ? E::actividadLista(1, 0) : E::filaCorta(2);
    const std::size_t tamano = s == kSeccionBActividades ? E::TamanoActividad : E::TamanoFilaCorta;
    const std::size_t byte = s == kSeccionBActividades ? E::MarcaActividad : E::CortaMarca;
    const unsigned char valor = static_cast<unsigned char>(codigo);
    // A counter outside the list writes nothing, but command 502 is still sent.
    if (contador >= 0 && contador < E::FilasLista)
        Escribe(m_diseno.registro + inicio + tamano * static_cast<std::size_t>(contador) + byte, &valor, 1);
    ListaPagina()->RowCommand(sec.id, 0, 502);
}

int PaginaActividades::OnSeleccionCampo(int campo)
{
    ListaActividades* lista = ListaPagina();
    const int s = lista ? lista->SeccionDe(campo) : -1;
    if (s >= 0) {
        const SeccionActividades& sec = seccion(s);
        const int b = sec.byteDe(campo);
        const bool eleccion = b == kEleccion1 || b == kEleccion2;
        // In section 4 a choice only writes its mark. In section 1 it writes the mark and then
        // also goes through guardaFila.
        if (s == kSeccionEActividades && eleccion) {
            ponEleccion(s, b == kEleccion1 ? 1 : 2);
        } else if (s < kPrimeraCorta || s == kSeccionEActividades) {
            if (s == kSeccionBActividades && eleccion)
                ponEleccion(s, b == kEleccion1 ? 1 : 2);
            guardaFila(s, true);
        } else {
            // D and F: the CIF and the detail cell never delete the row.
            const bool conserva = campo == sec.primero + 1 || b == static_cast<int>(E::CortaMarca);
            guardaFila(s, !conserva);
        }
    }
    // Runs for fields outside the sections too.
    Calcula();
    Refresca();
    return 0;
}

int PaginaActividades::OnValorCambiado(int campo)
{
    ListaActividades* lista = ListaPagina();
    const int s = lista ? lista->SeccionDe(campo) : -1;
    // The first cell of a section only shows a message, and the button pressed decides the return
    // value; nothing is marked as modified.
    if (s >= 0 && campo == seccion(s).primero)
        return Muestra("100V170", ICONO_INFORMACION) == BOTON_ACEPTAR ? 1 : 0;
    if (s == kSeccionBActividades || s == kSeccionEActividades) {
        const int b = seccion(s).byteDe(campo);
        if (b == kEleccion1 || b == kEleccion2) {
            const int codigo = b == kEleccion1 ? 1 : 2;
            const int contador = s == kSeccionBActividades ? m_contadorB : m_contadorE;
            const std::size_t inicio = s == kSeccionBActividades ? E::actividadLista(1, 0) : E::filaCorta(2);
            const std::size_t tamano = s == kSeccionBActividades ? E::TamanoActividad : E::TamanoFilaCorta;
            const std::size_t byte = s == kSeccionBActividades ? E::MarcaActividad : E::CortaMarca;
            const unsigned char* bloque = Bloque();
            // Picking the choice that the row already holds takes it back: with 1 stored, picking
            // the first choice again writes 0. Another code leaves the stored mark as it is here.
            if (bloque && contador >= 0 && contador < E::FilasLista &&
                bloque[m_diseno.registro + inicio + tamano * static_cast<std::size_t>(contador) + byte] == codigo)
                ponEleccion(s, 0);
        }
    }
    MarcaModificado();
    return 1;
}

int PaginaActividades::OnDetalleCambiado(int campo)
{
    ListaActividades* lista = ListaPagina();
    const int s = lista ? lista->SeccionDe(campo) : -1;
    const bool detalleCorto =
        (s == kPrimeraCorta || s == 5) && seccion(s).byteDe(campo) == static_cast<int>(E::CortaMarca);
    // The range includes primerE3 and stops before campoTotalE3; a primerE3 of 0 means that the
    // design has no such cells.
    const bool e3 = m_diseno.primerE3 != 0 && campo >= m_diseno.primerE3 && campo < m_diseno.campoTotalE3;
    if (!detalleCorto && !e3) {
        MarcaModificado();
        return 0;
    }
    if (detalleCorto) {
        // The row command comes before the recalculation, so that the detail is included in it.
        lista->RowCommand(seccion(s).id, 0, 501);
        m_botones.Habilita(seccion(s).id);
    }
    Recalcula();
    MarcaModificado();
    return 1;
}

bool PaginaActividades::avisa(const char* clave) { return Muestra(clave, ICONO_INFORMACION) == BOTON_CORREGIR; }

// Works in a fixed order: row command, validation, calculation, refresh of the rows, and only then
// the checks, which therefore see the recalculated amounts. Returns 0 only when the user chooses
// to correct; in that case the second calculation is skipped.
int PaginaActividades::OnCellChanged(int campo)
{
    ListaActividades* lista = ListaPagina();
    CRentaDoc* doc = Renta();
    unsigned char* b = Bloque();
    if (!lista || !doc || !b)
        return 1;
    const int s = lista->SeccionDe(campo);
    if (s >= 0) {
        const SeccionActividades& sec = seccion(s);
        lista->RowCommand(sec.id, 0, 501);
        if (s >= kPrimeraCorta) {
            // Sections 3, 4 and 5 give 0, 2 and 4 as argument of filaCorta.
            const std::size_t inicio = m_diseno.registro + E::filaCorta(2 * (s - kPrimeraCorta));
            // Validation covers the whole list in the block, not just the row on screen.
            for (int fila = 0; fila < E::FilasLista; ++fila) {
                unsigned char* f = b + inicio + E::TamanoFilaCorta * static_cast<std::size_t>(fila);
                if (campo == sec.primero + 1)
                    Validador().Valida(23, f + E::CortaTexto);
                else if (campo == sec.primero + 2)
                    Validador().Valida(102, f + E::CortaImporte);
            }
        }
        m_botones.Habilita(sec.id);
    }
    doc->Calcula(1);
    // Every section gets command 502, because the calculation may change amounts outside the
    // section edited.
    for (const SeccionActividades& sec : m_diseno.secciones)
        lista->RowCommand(sec.id, 0, 502);
    ActualizaVistas(HINT_VALORES);
    RepintaValores();

    if (s >= 0) {
        const int byte = seccion(s).byteDe(campo);
        if (s < kPrimeraCorta && byte >= 8 && byte <= kByteY) {
            if (reduccionFuera(lista->ImporteVisible(s, kByteU), lista->ImporteVisible(s, kByteY)) && avisa("100V173"))
                return 0;
        } else if (s >= kPrimeraCorta && (byte == kByteUCorta || byte == kByteNCorta)) {
            if (resultadoFuera(lista->ImporteVisible(s, kByteUCorta), lista->ImporteVisible(s, kByteNCorta)) &&
                avisa("100V172"))
                return 0;
        }
    }
    if (m_diseno.recalculaAlAceptar)
        doc->Calcula(1);
    return 1;
}

// Groups 0, 1 and 2 are the cells of the three short sections without their first field; 3 is
// whatever follows them, and 4 whatever comes up to the first field of section 3.
int PaginaActividades::grupoDe(int campo) const
{
    const SeccionActividades& d = seccion(3);
    const SeccionActividades& e = seccion(4);
    const SeccionActividades& f = seccion(5);
    if (campo > d.primero && campo <= d.ultimo())
        return 0;
    if (campo > e.primero && campo <= e.ultimo())
        return 1;
    if (campo > f.primero && campo <= f.ultimo())
        return 2;
    if (campo > f.ultimo())
        return 3;
    if (campo <= d.primero)
        return 4;
    return -1;  // the anchors of E and F
}

// Looks at the visible row of each short section and returns the field of the missing amount:
// income 500 with result 0 gives the result's field. A later section overrides an earlier one, and
// 0 means that nothing is missing.
int PaginaActividades::destinoIncompleto() const
{
    ListaActividades* lista = ListaPagina();
    int destino = 0;
    for (int s = kPrimeraCorta; s < 6; ++s) {
        const double u = lista->ImporteVisible(s, kByteUCorta);
        const double n = lista->ImporteVisible(s, kByteNCorta);
        if (u != 0 && n == 0)
            destino = seccion(s).campoDe(kByteNCorta);
        else if (u == 0 && n != 0)
            destino = seccion(s).campoDe(kByteUCorta);
    }
    return destino;
}

int PaginaActividades::OnEntradaCampo(int campo)
{
    // The target is remembered as a list position (field less 1), as the return message carries it.
    if (campo == m_ultimoCampo || campo == m_ultimoDestino) {
        m_ultimoCampo = campo;
        return 0;
    }
    const int grupo = grupoDe(campo);
    // The test runs only when the group changes, so the user can move freely between the two
    // amounts of one row while filling them in.
    if (grupo >= 0 && grupo != m_grupo && ListaPagina()) {
        m_grupo = grupo;
        if (const int destino = destinoIncompleto(); destino != 0) {
            m_ultimoDestino = destino - 1;
            // No message is sent when the user has just entered the very field that is missing.
            // Otherwise WindowProc shows the error and makes the jump.
            if (campo != destino)
                PostaMensaje(m_diseno.mensajeVuelta, static_cast<uintptr_t>(m_diseno.indice), destino - 1);
        }
    }
    m_ultimoCampo = campo;
    return 0;
}

intptr_t PaginaActividades::WindowProc(unsigned mensaje, uintptr_t wParam, intptr_t lParam)
{
    // wParam carries the page index and lParam the list position, as OnEntradaCampo sent them. The
    // error is shown even without a document, but the jump needs one.
    if (mensaje == m_diseno.mensajeVuelta) {
        Muestra("100R192", ICONO_ERROR);
        if (m_pDocumento)
            m_pDocumento->entorno().IrAPagina(static_cast<int>(wParam), static_cast<int>(lParam));
        return 0;
    }
    return CPaginaRenta::WindowProc(mensaje, wParam, lParam);
}
