/*
 * Lets the user choose a catalogue activity from two parallel lists, codes and descriptions, whose
 * rows match by number and carry the activity id. Tables, mode and opening choice must be set
 * before OnInitDialog, which turns the template's placeholders into live controls, wires the
 * signals and fills the lists. A user's choice then goes to cambioSeleccion, which re-sorts when
 * due, mirrors the row in the other list and refreshes headings and long text. m_pendiente names
 * the list whose sort is due; m_ocupado mutes the handlers while code moves the selection. OnOK
 * and OnConsultar load the chosen activity into m_datos.
 */
#include <dialogs/actividades/cdlgselactividad.h>

#include <dialogs/actividades/cdlgdatosactividad1742.h>
#include <dialogs/actividades/cdlgdatosactividad67.h>
#include <dialogs/actividades/cdlgdatosactividad69.h>

#include <controls/choverbutton.h>
#include <core/ccontexto.h>
#include <platform/base/cp1252.h>
#include <platform/ui/constantes.h>
#include <platform/ui/crecursos.h>
#include <platform/ui/cwinapp.h>
#include <platform/ui/texto.h>

#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>

#include <algorithm>

namespace {

constexpr int kCodigos = 337;
constexpr int kActividades = 341;
constexpr int kEpigrafes = 344;
constexpr int kEtiquetaCodigos = 349;
constexpr int kEtiquetaActividades = 352;
constexpr int kEtiquetaEpigrafes = 506;
constexpr int kDescripcion = 494;
constexpr int kConsultar = 357;
constexpr int kAyuda = 372;
constexpr int kBarraMedio = 648;
constexpr int kBarraDerecha = 664;
// Item data slot that holds the activity id; it ties a row to its activity whatever the sort
// order.
constexpr int kRolId = Qt::UserRole;

QString aPantalla(const std::string& texto1252) { return aQt(cp1252::aUtf8(texto1252)); }

// Keeps the row order, so an index found in the result is a row of the list. The texts go back to
// code page 1252, the encoding of the catalogue's own texts, so that searches compare like with
// like.
std::vector<std::string> textos(QListWidget* lista)
{
    std::vector<std::string> r;
    for (int i = 0; i < lista->count(); ++i)
        r.push_back(cp1252::desdeUtf8(deQt(lista->item(i)->text())));
    return r;
}

}  // namespace

PlantillaDialogo CDlgSelActividad::Plantilla()
{
    using T = TipoControl;
    // The lists and the scroll bars are static placeholders here, replaced in OnInitDialog. Both
    // lists have the same top (18) and height (120) so that they show the same rows, which the
    // shared scroll range depends on.
    return {63,
            "Seleccionar Actividad",
            404,
            252,
            "MS Sans Serif",
            8,
            {
                {T::Estatico, kEtiquetaCodigos, "&Sector:", 7, 7, 50, 9},
                {T::Estatico, kCodigos, "", 7, 18, 50, 120},
                {T::Estatico, kBarraMedio, "", 58, 18, 10, 120},
                {T::Estatico, kEtiquetaActividades, "A&ctividad:", 72, 7, 100, 9},
                {T::Estatico, kActividades, "", 72, 18, 308, 120},
                {T::Estatico, kBarraDerecha, "", 381, 18, 10, 120},
                {T::Estatico, kEtiquetaEpigrafes, "&Ep\xC3\xADgrafe:", 7, 144, 50, 9},
                {T::Estatico, kEpigrafes, "", 7, 155, 50, 62},
                {T::Grupo, -1, "Descripci\xC3\xB3n", 72, 142, 319, 75},
                {T::Estatico, kDescripcion, "", 79, 154, 305, 58},
                {T::BotonDefecto, IDOK, "&Aceptar", 72, 222, 74, 24},
                {T::Boton, IDCANCEL, "&Cancelar", 154, 222, 74, 24},
                {T::Boton, kConsultar, "C&onsultar", 236, 222, 74, 24},
                {T::Boton, kAyuda, "Ay&uda", 318, 222, 74, 24},
            }};
}

// The context is held by reference and must outlive the dialog.
CDlgSelActividad::CDlgSelActividad(CContexto& contexto, QWidget* padre)
    : CDialog(Plantilla(), padre), m_contexto(contexto), m_catalogo(&contexto.baseDatosLocal())
{}

void CDlgSelActividad::PonTablas(const std::string& actividades, const std::string& descripciones,
                                 const std::string& epigrafes, const std::string& limites,
                                 const std::string& porcentaje, const std::string& modulosIva,
                                 const std::string& modulosIrpf, const std::string& textosModulos,
                                 const std::string& cuotaMinima)
{
    // The nine names go by position: two swapped ones would still compile and read the wrong
    // tables.
    m_catalogo.PonTablas({actividades, descripciones, epigrafes, limites, porcentaje, modulosIva, modulosIrpf,
                          textosModulos, cuotaMinima});
}

int CDlgSelActividad::CargaModulos(std::int32_t id, const std::string& epigrafe)
{
    return m_catalogo.CargaModulos(id, epigrafe, m_datos);
}

int CDlgSelActividad::filaElegida(const QListWidget* lista) const
{
    const QListWidgetItem* it = lista ? lista->currentItem() : nullptr;
    return it && it->isSelected() ? lista->currentRow() : -1;
}

bool CDlgSelActividad::cargaElegida()
{
    const int fila = filaElegida(m_codigos);
    if (fila < 0)
        return false;
    // The codes' list can answer for both lists because cambioSeleccion mirrors the choice. The
    // heading is taken from the current row, highlighted or not; without one an empty text is
    // passed.
    const QListWidgetItem* epigrafe = m_epigrafes->currentItem();
    CargaModulos(idFila(m_codigos, fila), epigrafe ? cp1252::desdeUtf8(deQt(epigrafe->text())) : std::string());
    return true;
}

std::int32_t CDlgSelActividad::idFila(QListWidget* lista, int fila) const
{
    // A row outside the list, -1 included, has no item and gives id 0.
    const QListWidgetItem* it = lista ? lista->item(fila) : nullptr;
    return it ? it->data(kRolId).toInt() : 0;
}

// The order matters: controls are replaced first, then signals connected, then the lists filled,
// and the opening row is chosen last, since it is looked up in the filled lists.
bool CDlgSelActividad::OnInitDialog()
{
    Subclasifica<CHoverButton>(IDOK)->PonIconos(124, 0, 32, 32);
    Subclasifica<CHoverButton>(IDCANCEL)->PonIconos(128, 0, 32, 32);
    Subclasifica<CHoverButton>(kConsultar)->PonIconos(148, 0, 32, 32);
    Subclasifica<CHoverButton>(kAyuda)->PonIconos(161, 0, 32, 32);

    m_codigos = Subclasifica<QListWidget>(kCodigos);
    m_actividades = Subclasifica<QListWidget>(kActividades);
    m_epigrafes = Subclasifica<QListWidget>(kEpigrafes);
    // The labels' mnemonics move to their lists.
    for (auto [etiqueta, lista] : {std::pair<int, QWidget*>{kEtiquetaCodigos, m_codigos},
                                   std::pair<int, QWidget*>{kEtiquetaActividades, m_actividades},
                                   std::pair<int, QWidget*>{kEtiquetaEpigrafes, m_epigrafes}})
        if (auto* l = item<QLabel>(etiqueta))
            l->setBuddy(lista);
    m_barraMedio = static_cast<QScrollBar*>(ReemplazaControl(kBarraMedio, new QScrollBar(Qt::Vertical, this)));
    m_barraDerecha = static_cast<QScrollBar*>(ReemplazaControl(kBarraDerecha, new QScrollBar(Qt::Vertical, this)));
    // The two lists move together through the bars between and beside them.
    for (QListWidget* l : {m_codigos, m_actividades}) {
        // The lists' own bars are hidden but still work: their value and range signals drive the
        // two visible bars. Scrolling per item makes a bar's unit one row.
        l->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        l->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
        // Two filters are needed: focus events arrive at the list itself, mouse events at its
        // viewport.
        l->installEventFilter(this);
        l->viewport()->installEventFilter(this);
        connect(l->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) { sincronizaBarras(v); });
        // A refill can change the range while the value stays put, so the range has its own
        // connection.
        connect(l->verticalScrollBar(), &QScrollBar::rangeChanged, this,
                [this, l] { sincronizaBarras(l->verticalScrollBar()->value()); });
        connect(l, &QListWidget::itemDoubleClicked, this, [this] { OnOK(); });
    }
    connect(m_epigrafes, &QListWidget::itemDoubleClicked, this, [this] { OnOK(); });
    for (QListWidget* l : {m_codigos, m_actividades}) {
        connect(l, &QListWidget::currentRowChanged, this, [this, l] {
            if (!m_ocupado && filaElegida(l) >= 0)
                cambioSeleccion(l);
        });
        // The current row highlighted where it stands (a click on it, the space bar): a selection
        // change all the same, taken once the list has finished with the event.
        connect(l, &QListWidget::itemSelectionChanged, this, [this, l] {
            if (m_ocupado || filaElegida(l) < 0)
                return;
            const int fila = l->currentRow();
            QMetaObject::invokeMethod(
                this,
                [this, l, fila] {
                    // The row is checked again because the selection may have moved on before the
                    // queued call runs; a stale call is dropped.
                    if (!m_ocupado && filaElegida(l) == fila)
                        cambioSeleccion(l);
                },
                Qt::QueuedConnection);
        });
    }
    for (QScrollBar* b : {m_barraMedio, m_barraDerecha}) {
        connect(b, &QScrollBar::actionTriggered, this, [this, b](int accion) {
            static const std::pair<int, int> kAcciones[] = {
                {QAbstractSlider::SliderSingleStepSub, SB_LINEUP}, {QAbstractSlider::SliderSingleStepAdd, SB_LINEDOWN},
                {QAbstractSlider::SliderPageStepSub, SB_PAGEUP},   {QAbstractSlider::SliderPageStepAdd, SB_PAGEDOWN},
                {QAbstractSlider::SliderToMinimum, SB_TOP},        {QAbstractSlider::SliderToMaximum, SB_BOTTOM},
                {QAbstractSlider::SliderMove, SB_THUMBTRACK}};
            for (const auto& [qt, codigo] : kAcciones)
                if (qt == accion) {
                    // When this signal arrives Qt has already moved the slider position but not
                    // the value. The position must be read before the reset below, or the target
                    // of a drag would be lost.
                    const int posicion = b->sliderPosition();
                    // The bar's own step is replaced by ours.
                    b->setSliderPosition(b->value());
                    OnVScroll(codigo, posicion);
                    return;
                }
        });
    }

    // The module data dialogs exist for modes 1 to 3, so the button is disabled in the others;
    // mode 5 also renames the first list and hides the headings.
    const int modo = m_catalogo.modo();
    if (modo < 1 || modo > 3)
        GetDlgItem(kConsultar)->setEnabled(false);
    if (modo == 5) {
        SetDlgItemText(kEtiquetaCodigos, Recursos().Texto("142", "Clave:"));
        SetDlgItemText(kEtiquetaEpigrafes, "");
        m_epigrafes->hide();
    }

    // With the sort marked as due and the lists still empty, the call below finds no chosen row,
    // takes id 0 and serves to fill both lists by code.
    m_pendiente = kCodigos;
    m_resaltada = kCodigos;
    ponResaltada(kCodigos);
    OnSelChangeCodigo();

    const bool hayClave = !m_claveInicial.empty() && m_claveInicial[0] != '\0';
    // An opening id wins over a key, and with neither the first row is taken. The description list
    // is searched first and its row copied to the codes' list; a row of -1 clears the highlight
    // there too.
    if (m_idInicial >= 1) {
        seleccionaPorDescripcion(m_idInicial);
        seleccionaFila(m_codigos, m_actividades->currentRow());
    } else if (hayClave) {
        // A key that finds no activity highlights nothing.
        llenaListas("cod_sector");
        const std::int32_t porClave =
            CCatalogoActividades::BuscaPorClave(m_catalogo.LeeActividades("cod_sector"), m_claveInicial);
        if (porClave > 0) {
            seleccionaPorDescripcion(porClave);
            llenaEpigrafes(porClave);
        }
        seleccionaFila(m_codigos, m_actividades->currentRow());
    } else {
        seleccionaFila(m_codigos, 0);
        seleccionaFila(m_actividades, 0);
    }
    // The rows above were set with m_ocupado on, so cambioSeleccion did not run, and the long text
    // and the headings have to be filled here.
    if (m_codigos->currentRow() >= 0) {
        const std::int32_t id = idFila(m_codigos, m_codigos->currentRow());
        muestraDescripcion(id);
        llenaEpigrafes(id);
    }
    sincronizaBarras(m_codigos->verticalScrollBar()->value());
    return true;
}

// Refills both lists in the order of `indice`. One pass adds a row to each, which keeps row n of
// both on the same activity. The old items are deleted, so callers must save the chosen id
// beforehand and select again afterwards.
void CDlgSelActividad::llenaListas(const std::string& indice)
{
    m_ocupado = true;
    m_codigos->clear();
    m_actividades->clear();
    for (const FilaActividad& f : m_catalogo.LeeActividades(indice)) {
        auto* codigo = new QListWidgetItem(aPantalla(f.codSector), m_codigos);
        codigo->setData(kRolId, f.id);
        auto* actividad = new QListWidgetItem(aPantalla(f.descripcion), m_actividades);
        actividad->setData(kRolId, f.id);
    }
    m_ocupado = false;
}

void CDlgSelActividad::seleccionaFila(QListWidget* lista, int fila)
{
    // The flag is cleared at the end, not restored to its earlier value, so this must not be
    // called from inside another stretch that relies on it.
    m_ocupado = true;
    lista->setCurrentRow(fila);
    if (fila < 0)
        lista->clearSelection();
    m_ocupado = false;
}

void CDlgSelActividad::seleccionaPorDescripcion(std::int32_t id)
{
    const auto fila = m_catalogo.BuscaActividad(id);
    // An id unknown to the catalogue leaves the selection as it was.
    if (!fila)
        return;
    seleccionaFila(m_actividades, CCatalogoActividades::BuscaPrefijo(textos(m_actividades), fila->descripcion));
}

// Handles a choice made in `lista`. If its sort is due, the id is saved, both lists are refilled
// and the id is found again: activity 12 picked at row 7 may end up at row 3, and row 3 is then
// highlighted in both. With no sort due, the row is simply mirrored.
void CDlgSelActividad::cambioSeleccion(QListWidget* lista)
{
    const int propia = lista == m_codigos ? kCodigos : kActividades;
    QListWidget* otra = lista == m_codigos ? m_actividades : m_codigos;
    if (m_pendiente == propia && m_pulsada == lista) {
        // A click picks the row under the pointer while the list still tracks the button: sorted
        // now, another activity would come under the pointer and be picked. The sort waits for
        // the release.
        m_ordenPendiente = true;
    } else if (m_pendiente == propia) {
        const std::int32_t id = idFila(lista, filaElegida(lista));
        llenaListas(propia == kCodigos ? "cod_sector" : "descripcio");
        // The activity the user picked stays picked in the new order, even when another one
        // shares its code or its description.
        int nueva = -1;
        for (int r = 0; r < lista->count() && nueva < 0; ++r)
            if (idFila(lista, r) == id)
                nueva = r;
        // Reached when the refilled list lacks the id; the catalogue's text for it then decides
        // the row.
        if (nueva < 0)
            if (const auto fila = m_catalogo.BuscaActividad(id)) {
                const std::string& texto = propia == kCodigos ? fila->codSector : fila->descripcion;
                nueva = CCatalogoActividades::BuscaPrefijo(textos(lista), texto);
            }
        seleccionaFila(lista, nueva);
        // The sort is done once per entry into the list: later choices keep the order until focus
        // arrives again.
        m_pendiente = 0;
    }
    // Read again, because the refill may have moved the chosen activity to another row.
    const int elegida = filaElegida(lista);
    seleccionaFila(otra, elegida);
    if (elegida >= 0) {
        const std::int32_t id = idFila(lista, elegida);
        muestraDescripcion(id);
        llenaEpigrafes(id);
    }
    sincronizaBarras(lista->verticalScrollBar()->value());
}

void CDlgSelActividad::OnSelChangeCodigo() { cambioSeleccion(m_codigos); }

void CDlgSelActividad::OnSetFocusCodigo()
{
    // Entering the list only marks its sort as due; the rows stay where they are until a choice is
    // made, when cambioSeleccion does the sorting.
    m_pendiente = kCodigos;
    ponResaltada(kCodigos);
}

void CDlgSelActividad::OnSetFocusActividad()
{
    m_pendiente = kActividades;
    ponResaltada(kActividades);
}

void CDlgSelActividad::ponResaltada(int lista)
{
    m_resaltada = lista;
    for (auto [etiqueta, suya] :
         {std::pair{kEtiquetaCodigos, kCodigos}, std::pair{kEtiquetaActividades, kActividades}}) {
        if (auto* l = item<QLabel>(etiqueta)) {
            QPalette p = l->palette();
            // The other list's label is only painted grey; it stays enabled, so its mnemonic still
            // works.
            p.setColor(QPalette::WindowText, suya == lista ? QColor(0, 0, 0) : QColor(126, 126, 126));
            l->setPalette(p);
        }
    }
    update();
}

// Watches without consuming: each event goes on to the base class. The lists are null until
// OnInitDialog has created them, hence the check in the loop.
bool CDlgSelActividad::eventFilter(QObject* objeto, QEvent* evento)
{
    for (QListWidget* lista : {m_codigos, m_actividades}) {
        if (!lista || objeto != lista->viewport())
            continue;
        if (evento->type() == QEvent::MouseButtonPress || evento->type() == QEvent::MouseButtonDblClick) {
            m_pulsada = lista;
        } else if (evento->type() == QEvent::MouseButtonRelease && m_pulsada == lista) {
            // Cleared before the call is queued; otherwise cambioSeleccion would take the button
            // as still held and put the sort off again.
            m_pulsada = nullptr;
            if (m_ordenPendiente) {
                m_ordenPendiente = false;
                // After the list has finished with the release.
                QMetaObject::invokeMethod(
                    this, [this, lista] { cambioSeleccion(lista); }, Qt::QueuedConnection);
            }
        }
    }
    if (evento->type() == QEvent::FocusIn) {
        if (objeto == m_codigos)
            OnSetFocusCodigo();
        else if (objeto == m_actividades)
            OnSetFocusActividad();
    }
    return CDialog::eventFilter(objeto, evento);
}

void CDlgSelActividad::muestraDescripcion(std::int32_t id)
{
    if (const auto texto = m_catalogo.LeeDescripcionLarga(id))
        SetDlgItemText(kDescripcion, cp1252::aUtf8(*texto));
}

void CDlgSelActividad::llenaEpigrafes(std::int32_t id)
{
    m_epigrafes->clear();
    const auto epigrafes = m_catalogo.LeeEpigrafes(id);
    for (const auto& e : epigrafes) {
        auto* it = new QListWidgetItem(aPantalla(e), m_epigrafes);
        it->setData(kRolId, id);
    }
    // The opening key is consulted at each refill, not just the first. A negative answer leaves
    // the headings without a current row.
    const int elegido = CCatalogoActividades::EpigrafePreseleccionado(epigrafes, m_claveInicial);
    if (elegido >= 0)
        m_epigrafes->setCurrentRow(elegido);
}

// Counted in rows: 30 activities with 12 in view give 18. Before OnInitDialog it is 0.
int CDlgSelActividad::rangoDesplazamiento() const { return m_codigos ? m_codigos->verticalScrollBar()->maximum() : 0; }

void CDlgSelActividad::sincronizaBarras(int posicion)
{
    const int rango = rangoDesplazamiento();
    for (QScrollBar* b : {m_barraMedio, m_barraDerecha}) {
        const QSignalBlocker bloqueo(b);
        b->setRange(0, rango);
        // A fifth of the range, as in OnVScroll: 18 gives 3, and a range under 5 would give 0, so
        // 1 is the least.
        b->setPageStep(std::max(1, rango / 5));
        b->setValue(posicion);
    }
    for (QListWidget* l : {m_codigos, m_actividades})
        if (l->verticalScrollBar()->value() != posicion) {
            const QSignalBlocker bloqueo(l->verticalScrollBar());
            l->verticalScrollBar()->setValue(posicion);
        }
}

void CDlgSelActividad::OnVScroll(int codigo, int posicion)
{
    const int rango = rangoDesplazamiento();
    // Either bar would do, as sincronizaBarras gives both the same value.
    const int actual = m_barraMedio->value();
    const int paso = std::max(1, rango / 5);
    int nueva = actual;
    switch (codigo) {
        case SB_LINEUP:
            nueva = actual - 1;
            break;
        case SB_LINEDOWN:
            nueva = actual + 1;
            break;
        case SB_PAGEUP:
            nueva = actual - paso;
            break;
        case SB_PAGEDOWN:
            nueva = actual + paso;
            break;
        case SB_THUMBTRACK:
            // The one request that uses `posicion`; the others work from the current value or the
            // range.
            nueva = posicion;
            break;
        case SB_TOP:
            nueva = 0;
            break;
        case SB_BOTTOM:
            nueva = rango;
            break;
        default:
            return;
    }
    // The limits are applied here once for the whole switch: with a range of 18, a page down from
    // 17 asks for 20 and stops at 18.
    sincronizaBarras(std::clamp(nueva, 0, rango));
}

void CDlgSelActividad::OnOK()
{
    // The answer is ignored and the dialog closes with IDOK even when nothing is chosen, so a
    // caller has to look at datos() to tell.
    cargaElegida();
    EndDialog(IDOK);
}

bool CDlgSelActividad::OnCommand(int id)
{
    if (id == kConsultar) {
        OnConsultar();
        return true;
    }
    if (id == kAyuda) {
        OnAyuda();
        return true;
    }
    return CDialog::OnCommand(id);
}

void CDlgSelActividad::EjecutaDatosActividad(CDialog& dialogo) { dialogo.DoModal(); }

void CDlgSelActividad::OnConsultar()
{
    // The activity is loaded first because the module data dialogs receive this dialog as their
    // source. Modes without such a dialog fall through to the default and show nothing.
    if (cargaElegida()) {
        switch (m_catalogo.modo()) {
            case 3: {
                CDlgDatosActividad67 d(this);
                EjecutaDatosActividad(d);
                break;
            }
            case 1: {
                CDlgDatosActividad69 d(this);
                EjecutaDatosActividad(d);
                break;
            }
            case 2: {
                CDlgDatosActividad1742 d(this);
                EjecutaDatosActividad(d);
                break;
            }
            default:
                break;
        }
    }
    // The load served the consultation alone. It is cleared so that a later Cancel does not leave
    // an activity in datos() that looks chosen; OnOK loads it afresh.
    m_datos.Vacia();
}

void CDlgSelActividad::OnAyuda() { MuestraAyuda(); }

int CDlgSelActividad::TemaAyuda() const
{
    const int modo = m_catalogo.modo();
    return modo == 3 ? 244 : modo == 5 ? 281 : 2;
}
