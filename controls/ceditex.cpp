#include <controls/ceditex.h>

#include <controls/avisocp1252.h>
#include <controls/controldescriptor.h>
#include <controls/icalculadora.h>
#include <controls/imensajesedicion.h>

#include <core/ccontexto.h>
#include <core/ckodaldoc.h>
#include <core/cmensajedlg.h>
#include <platform/base/cp1252.h>
#include <platform/ui/ayudacontextual.h>
#include <platform/ui/ccontextoventanas.h>
#include <platform/ui/cdialog.h>
#include <platform/ui/cframewnd.h>
#include <platform/ui/constantes.h>
#include <platform/ui/cwinapp.h>
#include <platform/ui/servicios.h>
#include <platform/ui/teclado.h>
#include <platform/ui/texto.h>
#include <platform/ui/validadorcp1252.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWizardPage>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace {

// Banderas of a key press handed to the filters: the modifiers held.
constexpr unsigned kConMayusculas = 0x1;
constexpr unsigned kConControl = 0x2;

bool esTeclaNavegacion(int tecla, bool control, bool mayusculas)
{
    switch (tecla) {
        case VK_PRIOR:
        case VK_NEXT:
        case VK_UP:
        case VK_DOWN:
        case VK_F2:
        case VK_F7:
        case VK_F9:
            return true;
        case VK_LEFT:
        case VK_RIGHT:
            return control && mayusculas;
        default:
            return false;
    }
}

}  // namespace

// ---- Construction ----

CEditEx::CEditEx(ControlDescriptor* descriptor, QWidget* padre) : CEdit(padre), m_pDescriptor(descriptor)
{
    if (m_pDescriptor) {
        m_limiteTexto = m_pDescriptor->digitos;
        if (m_pDescriptor->NumeroDeCo == 0)
            m_pDescriptor->NumeroDeCo = 1;
    }
    inicia();
}

CEditEx::CEditEx(QWidget* padre) : CEdit(padre) { inicia(); }

CEditEx::CEditEx(int ancho, QWidget* padre) : CEdit(padre)
{
    auto d = std::make_unique<ControlDescriptor>();
    std::snprintf(d->StrValidac, sizeof d->StrValidac, "%s%d", "S", ancho);
    d->digitos = ancho;
    d->NumeroDeCo = 1;
    PoseeDescriptor(std::move(d));
    m_limiteTexto = ancho;
    // The edits of dialogs and wizard pages write in capitals, as the page's own edits do: what
    // they keep reaches the printed form and the submission file.
    m_estilo = ES_UPPERCASE;
    inicia();
}

CEditEx::~CEditEx() = default;

void CEditEx::inicia()
{
    QObject::connect(this, &QLineEdit::textChanged, this, [this] { alCambiarTexto(); });
}

void CEditEx::PoseeDescriptor(std::unique_ptr<ControlDescriptor> descriptor)
{
    m_descriptorPropio = std::move(descriptor);
    m_pDescriptor = m_descriptorPropio.get();
    m_poseeDescriptor = 1;
}

int CEditEx::IdControl() const
{
    const QVariant id = property("idControl");
    if (id.isValid())
        return id.toInt();
    return m_pDescriptor ? m_pDescriptor->IndNumero : 0;
}

// ---- Virtual operations ----

int CEditEx::AsignaDato(void* valor)
{
    if (m_pDescriptor)
        m_pDescriptor->valor = valor;
    setTextMargins(1, 0, 1, 0);
    return m_pDescriptor ? m_pDescriptor->digitos : 0;
}

void CEditEx::MuestraErrorValor() { MuestraMensaje("WIN070", ICONO_AVISO); }

unsigned CEditEx::DameEstilo()
{
    unsigned estilo =
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | ES_UPPERCASE | ES_WANTRETURN;
    const char tipo = m_pDescriptor ? m_pDescriptor->Tipo() : 0;
    if (tipo == 'S' && m_pDescriptor->decimales == 1)
        estilo |= ES_MULTILINE;
    else if (tipo == 'A' || tipo == 'S')
        estilo |= ES_MULTILINE | ES_AUTOHSCROLL;
    else
        estilo |= ES_AUTOHSCROLL;
    return estilo;
}

void CEditEx::Pega() { PegaPortapapeles(); }

void CEditEx::PonEnlace(void* enlace)
{
    if (m_pDescriptor)
        m_pDescriptor->DatosEnlace = enlace;
}

int CEditEx::FiltraCaracter(int caracter, int, unsigned, int) { return EsCaracterValido(caracter) ? 0 : 1; }

int CEditEx::FiltraTecla(int tecla, int, unsigned)
{
    // A single-line edit: Delete under the person rule.
    if (tecla == VK_DELETE && RehusaEnVistaPersona())
        return 1;
    return 0;
}

int CEditEx::GuardaDato()
{
    if (!m_pDescriptor || !m_pDescriptor->valor)
        return 0;
    if (isReadOnly())
        return 1;
    const int ancho = std::max(m_pDescriptor->digitos, 0);
    char* destino = static_cast<char*>(m_pDescriptor->valor);
    const int n = m_pDescriptor->valoresPersona;
    const int m = DameModalidadDeclaracion();
    if (n > 1 && m <= n)
        destino += static_cast<std::size_t>(m > 0 ? m - 1 : 0) * static_cast<std::size_t>(ancho);
    const std::string texto = Texto();
    std::string campo(static_cast<std::size_t>(ancho), ' ');
    for (std::size_t i = 0; i < campo.size() && i < texto.size() && texto[i] != '\0'; ++i)
        campo[i] = texto[i];
    Escribe(destino, campo.data(), campo.size());
    return 1;
}

void CEditEx::MuestraDato(int)
{
    if (!m_pDescriptor || !m_pDescriptor->valor)
        return;
    const int modificado = m_modificado;
    m_pDescriptor->ReadText();
    PonTexto(m_pDescriptor->texto);
    m_limiteTexto = m_pDescriptor->digitos;
    m_modificado = modificado;
}

int CEditEx::TeclaPortapapeles(int tecla)
{
    const bool control = ConControl(), mayusculas = ConMayusculas();
    if ((control && tecla == 'C') || (control && tecla == VK_INSERT)) {
        copy();
        return 1;
    }
    if ((control && tecla == 'V') || (mayusculas && tecla == VK_INSERT)) {
        if (PegaPortapapeles())
            m_modificado = 1;
        return 1;
    }
    if ((control && tecla == 'X') || (mayusculas && tecla == VK_DELETE)) {
        if (Corta())
            m_modificado = 1;
        return 1;
    }
    if (control && tecla == 'Z') {
        if (!isUndoAvailable())
            return 0;
        undo();
        return 1;
    }
    return 0;
}

int CEditEx::TeclaPortapapelesSoloCopia(int tecla)
{
    if (ConControl()) {
        if (tecla == 'C' || tecla == VK_INSERT) {
            copy();
            return 1;
        }
        if (tecla == 'V' || tecla == 'X' || tecla == 'Z') {
            Pita();
            return 1;
        }
    } else if (ConMayusculas() && (tecla == VK_DELETE || tecla == VK_INSERT)) {
        Pita();
        return 1;
    }
    return 0;
}

int CEditEx::PermitidoEnVistaPersona() { return m_pDescriptor ? m_pDescriptor->vistaPersona : 0; }

// ---- Operations ----

int CEditEx::CreaEnVista(QWidget* vista, int scrollX, int scrollY, const QFont& fuente)
{
    if (!vista || !m_pDescriptor)
        return 0;
    setParent(vista);
    aplicaEstilo(DameEstilo());
    setFrame(false);
    ColocaEnVista(scrollX, scrollY);
    setFont(fuente);
    AlCrear();
    setTextMargins(1, 0, 1, 0);
    show();
    return 1;
}

void CEditEx::ColocaEnVista(int scrollX, int scrollY)
{
    if (!m_pDescriptor)
        return;
    const Rectangulo& r = m_pDescriptor->rect;
    // Inside the cell's frame, and 2 pixels further in on the left.
    const int izquierda = r.left - scrollX + 2 + 2, arriba = r.top - scrollY + 2;
    const int derecha = r.right - scrollX - 2, abajo = r.bottom - scrollY - 2;
    const int alto = std::max(1, abajo - arriba);
    const int lado = m_botonLateral ? alto : 0;
    setGeometry(izquierda, arriba, std::max(1, derecha - izquierda - lado), alto);
    if (m_botonLateral)
        m_botonLateral->setGeometry(x() + width(), arriba, lado, lado);
}

void CEditEx::aplicaEstilo(unsigned estilo)
{
    m_estilo = estilo;
    setAlignment(((estilo & ES_RIGHT) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    if (estilo & ES_READONLY)
        setReadOnly(true);
}

void CEditEx::PermiteEnVistaPersona(int permite)
{
    if (m_pDescriptor)
        m_pDescriptor->vistaPersona = permite;
}

int CEditEx::PonDecimalesFijos(int decimales)
{
    if (!m_pDescriptor)
        return 0;
    const int anterior = m_pDescriptor->decimalesMinimos;
    m_pDescriptor->decimalesMinimos = decimales;
    return anterior;
}

void CEditEx::DoDataExchange(int guardar)
{
    if (guardar) {
        GuardaDato();
        if (m_pDescriptor)
            m_pDescriptor->ReadValue();
    } else {
        MuestraDato(1);
    }
}

int CEditEx::EjecutaCalculadora(std::string* resultado)
{
    // The window above that runs the calculator: the main frame, also above a dialog.
    IServicioCalculadora* servicio = nullptr;
    for (QWidget* w = this; w && !servicio; w = w->parentWidget())
        servicio = dynamic_cast<IServicioCalculadora*>(w);
    if (!servicio)
        servicio = dynamic_cast<IServicioCalculadora*>(CContextoVentanas::Actual().ventanaPrincipal());
    return servicio ? servicio->EjecutaCalculadora(this, EsNumerico(), resultado) : 0;
}

void CEditEx::OpenCalculator()
{
    // The key F5 only beeps under the person rule; the command that opens the calculator says why.
    if (RehusaEnVistaPersona())
        return;
    std::string resultado;
    if (!EjecutaCalculadora(&resultado))
        return;
    std::replace(resultado.begin(), resultado.end(), ',', '.');
    char impreso[400];
    std::snprintf(impreso, sizeof impreso, "%.2f", std::strtod(resultado.c_str(), nullptr));
    std::string texto = impreso;
    std::replace(texto.begin(), texto.end(), '.', ',');
    if (texto.size() >= 13) {
        MuestraMensaje("WIN059", ICONO_AVISO);
        return;
    }
    PonTexto(texto);
    GuardaDato();
    MuestraDato(0);
    m_modificado = 1;
}

std::string CEditEx::Texto() const { return cp1252::desdeUtf8(deQt(text())); }

void CEditEx::PonTexto(const std::string& texto1252)
{
    // As a window's text is set: the caret goes back to the start.
    setText(aQt(cp1252::aUtf8(texto1252)));
    setCursorPosition(0);
}

int CEditEx::DameModalidadDeclaracion() const
{
    return ::DameModalidadDeclaracion(m_pDescriptor ? m_pDescriptor->documento : nullptr);
}

int CEditEx::HayOtrosTitulares() const
{
    return ::HayOtrosTitulares(m_pDescriptor ? m_pDescriptor->documento : nullptr);
}

bool CEditEx::ReglaPersona()
{
    return DameModalidadDeclaracion() != 1 && HayOtrosTitulares() && PermitidoEnVistaPersona() == 0;
}

bool CEditEx::RehusaSi(bool rehusado)
{
    if (rehusado) {
        Pita();
        MuestraMensaje("WINR007", ICONO_AVISO);
    }
    return rehusado;
}

// ---- Helpers of the family ----

int CEditEx::EsCaracterValido(int c)
{
    if (c == 8 || c == 27)
        return 1;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
        return 1;
    // Ç Ñ ç ñ in Windows-1252.
    if (c == 0xC7 || c == 0xD1 || c == 0xE7 || c == 0xF1)
        return 1;
    return std::strchr(":; &-_,.", c) != nullptr && c != 0 ? 1 : 0;
}

double CEditEx::TextoADouble(const std::string& texto)
{
    std::string numero;
    for (char c : texto) {
        if (c == '.')
            continue;
        numero += c == ',' ? '.' : c;
    }
    if (numero.empty())
        return 0;
    return std::strtod(numero.c_str(), nullptr);
}

std::string CEditEx::QuitaCerosDecimales(const std::string& texto)
{
    const auto coma = texto.find(',');
    if (coma == std::string::npos)
        return texto;
    std::string r = texto;
    while (r.size() > coma + 1 && r.back() == '0')
        r.pop_back();
    if (r.size() == coma + 1)
        r.pop_back();
    return r;
}

// ---- Notifications, messages, writes ----

int CEditEx::Notifica(int codigo)
{
    CPropietarioEdiciones* propietario = m_propietario;
    for (QWidget* w = parentWidget(); !propietario && w; w = w->parentWidget())
        propietario = dynamic_cast<CPropietarioEdiciones*>(w);
    return propietario ? propietario->notify(IdControl(), codigo) : 0;
}

CMensajeDlg* CEditEx::mensajes() const
{
    if (m_mensajes)
        return m_mensajes;
    if (m_pDescriptor && m_pDescriptor->documento)
        return &m_pDescriptor->documento->contexto().mensajes();
    // An edit of a dialog: the messages of the window that holds it.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* ventana = dynamic_cast<const IMensajesEdicion*>(w))
            return ventana->MensajesEdicion();
    return nullptr;
}

int CEditEx::MuestraMensaje(const char* clave, int icono)
{
    CMensajeDlg* m = mensajes();
    return m ? m->Muestra(clave, icono) : -1;
}

void CEditEx::Pita() { servicios::MessageBeep(0xFFFFFFFF); }

void CEditEx::Escribe(void* destino, const void* origen, std::size_t n)
{
    CKodalDoc* documento = m_pDescriptor ? m_pDescriptor->documento : nullptr;
    if (documento) {
        const auto* bloque = documento->Bloque();
        const auto* d = static_cast<const unsigned char*>(destino);
        if (d >= bloque && d + n <= bloque + documento->TamanioBloque()) {
            documento->EscribeBloque(static_cast<std::size_t>(d - bloque), origen, n);
            return;
        }
    }
    std::memmove(destino, origen, n);
}

void CEditEx::Seleccion(int* inicio, int* fin) const
{
    if (hasSelectedText()) {
        *inicio = selectionStart();
        *fin = selectionEnd();
    } else {
        *inicio = *fin = cursorPosition();
    }
}

void CEditEx::PonSeleccion(int inicio, int fin)
{
    if (inicio == fin)
        setCursorPosition(inicio);
    else
        setSelection(inicio, fin - inicio);
}

bool CEditEx::ConMayusculas() const
{
    return m_evento ? (m_evento->modifiers() & Qt::ShiftModifier) != 0
                    : (QApplication::keyboardModifiers() & Qt::ShiftModifier) != 0;
}

bool CEditEx::ConControl() const
{
    return m_evento ? (m_evento->modifiers() & Qt::ControlModifier) != 0
                    : (QApplication::keyboardModifiers() & Qt::ControlModifier) != 0;
}

bool CEditEx::EnDialogo() const
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (qobject_cast<QDialog*>(w) || qobject_cast<QWizardPage*>(w))
            return true;
    return false;
}

void CEditEx::alCambiarTexto()
{
    ajustaFuente();
    Notifica(EN_UPDATE);
    Notifica(EN_CHANGE);
}

void CEditEx::ajustaFuente()
{
    if (m_ajustandoFuente)
        return;
    if (!m_hayFuenteBase) {
        m_fuenteBase = font();
        m_hayFuenteBase = true;
    }
    // The room of the text: the contents less the text margins, the line edit's own margin of 2 on
    // each side and the caret.
    QStyleOptionFrame opcion;
    initStyleOption(&opcion);
    const QRect contenido =
        style()->subElementRect(QStyle::SE_LineEditContents, &opcion, this).marginsRemoved(textMargins());
    const int sitio = contenido.width() - 2 * 2 - 1;
    const QString texto = displayText();
    QFont f = m_fuenteBase;
    // A text wider than the edit shows whole in a smaller font, as the page draws it.
    const bool pixeles = f.pixelSize() > 0;
    while (!texto.isEmpty() && sitio > 0 && QFontMetrics(f).horizontalAdvance(texto) > sitio) {
        if (pixeles ? f.pixelSize() <= 5 : f.pointSizeF() <= 4)
            break;
        if (pixeles)
            f.setPixelSize(f.pixelSize() - 1);
        else
            f.setPointSizeF(f.pointSizeF() - 0.5);
    }
    if (f != font()) {
        m_ajustandoFuente = true;
        setFont(f);
        m_ajustandoFuente = false;
    }
}

// ---- Keyboard ----

bool CEditEx::event(QEvent* e)
{
    if (e->type() == QEvent::FontChange && !m_ajustandoFuente) {
        // A font given from outside is the one the text is shown in when it fits.
        const bool r = QLineEdit::event(e);
        m_fuenteBase = font();
        m_hayFuenteBase = true;
        ajustaFuente();
        return r;
    }
    if (e->type() == QEvent::Resize) {
        const bool r = QLineEdit::event(e);
        ajustaFuente();
        return r;
    }
    // The keys the edit handles itself come to it before the program's accelerators.
    if (e->type() == QEvent::ShortcutOverride) {
        auto* k = static_cast<QKeyEvent*>(e);
        const teclado::Pulsacion p = teclado::Traduce(*k);
        const bool propia = p.tecla == VK_F1 || p.tecla == VK_F5 ||
                            (p.control && (p.tecla == 'C' || p.tecla == 'V' || p.tecla == 'X' || p.tecla == 'Z' ||
                                           p.tecla == VK_INSERT)) ||
                            (p.mayusculas && (p.tecla == VK_INSERT || p.tecla == VK_DELETE));
        if (propia) {
            e->accept();
            return true;
        }
        // Every other key with Ctrl or Alt is offered to the accelerators first (Ctrl+A opens a
        // declaration, it selects nothing); one that no accelerator takes still comes to the edit.
        if (p.control || p.alt) {
            e->ignore();
            return true;
        }
    }
    return QLineEdit::event(e);
}

bool CEditEx::focusNextPrevChild(bool) { return false; }

void CEditEx::paintEvent(QPaintEvent* e)
{
    QLineEdit::paintEvent(e);
    // A read-only box draws no caret of its own: it still shows where the focus is, as the edits of
    // the window system do.
    if (hasFocus() && isReadOnly()) {
        QPainter p(this);
        const QRect caret = cursorRect();
        p.fillRect(QRect(caret.center().x(), caret.top(), 1, caret.height()), palette().color(QPalette::Text));
    }
}

void CEditEx::keyPressEvent(QKeyEvent* e)
{
    // One key press becomes the key that went down and then the character it types.
    QKeyEvent* anterior = m_evento;
    m_evento = e;
    e->accept();
    const teclado::Pulsacion p = teclado::Traduce(*e);
    // A character the declaration cannot store is never typed: a beep now, and the message naming it
    // once the typing pauses, so that the keys typed after it come here and not to the message.
    if (p.sinCp1252 && !p.control && !p.alt && !isReadOnly()) {
        Pita();
        if (!m_avisoCp1252)
            m_avisoCp1252 =
                new AvisoDiferidoCp1252(this, [this](const std::string& c) { AvisaSinCp1252(mensajes(), c); });
        m_avisoCp1252->Anota(QString::fromUcs4(&p.sinCp1252, 1));
        m_evento = anterior;
        return;
    }
    const unsigned banderas = (p.mayusculas ? kConMayusculas : 0) | (p.control ? kConControl : 0);
    if (p.alt) {
        OnSysKeyDown(p.tecla, p.repeticiones, banderas);
    } else if (!PreTranslateMessage(p.tecla)) {
        if (p.tecla == VK_INSERT && !p.control && !p.mayusculas)
            teclado::CambiaSobrescritura();
        if (p.tecla)
            OnKeyDown(p.tecla, p.repeticiones, banderas);
        // With Ctrl held only Tab, Enter, Backspace and Escape type their character: Ctrl and a
        // letter types none (a list edit does not search for it).
        if (p.caracter >= 0 && (!p.control || (p.caracter < 0x20 && p.caracter == p.tecla)))
            OnChar(p.caracter, p.repeticiones, banderas);
    }
    m_evento = anterior;
}

void CEditEx::AbreAyuda()
{
    // An edit without a help context of its own (1 is the index) takes its window's topic.
    int contexto = m_pDescriptor ? m_pDescriptor->NumeroDeCo : 1;
    if (contexto <= 1)
        contexto = std::max(ayudacontextual::ContextoDe(this), 1);
    CContextoVentanas::Actual().AyudaAplicacion(static_cast<unsigned>(contexto), HELP_CONTEXT);
}

bool CEditEx::PreTranslateMessage(int tecla)
{
    if (tecla == VK_F1) {
        AbreAyuda();
        return true;
    }
    return tecla && TeclaPortapapeles(tecla) != 0;
}

void CEditEx::OnChar(int c, int repeticiones, unsigned banderas)
{
    if (c == VK_TAB || c == VK_RETURN) {
        const std::string texto = Texto();
        Notifica(EN_TABULADOR);
        switch (ValidaTexto(texto.c_str())) {
            case 0:
                m_validado = 1;
                EnviaAlPadre();
                break;
            case 1:
                MuestraErrorValor();
                break;
            default:
                m_validado = 1;
                break;
        }
        return;
    }
    if (c == VK_ESCAPE) {
        FiltraCaracter(27, repeticiones, banderas, 1);
        EnviaAlPadre();
        return;
    }
    if (RehusaEnVistaPersona())
        return;
    switch (FiltraCaracter(c, repeticiones, banderas, 1)) {
        case 1:
            Pita();
            return;
        case 2:
            return;
        default:
            break;
    }
    m_validado = 0;
    if (isReadOnly())
        return;
    EscribeCaracter(c);
    m_modificado = 1;
}

void CEditEx::EscribeCaracter(int c)
{
    if (c == VK_BACK) {
        backspace();
        return;
    }
    if (c < 0x20)
        return;
    // Overwrite: the character after the caret is replaced ('-' always goes in).
    if (teclado::Sobrescritura() && !hasSelectedText() && c != '-' && cursorPosition() < text().size())
        setSelection(cursorPosition(), 1);
    QString ch = aQt(cp1252::aUtf8(std::string(1, static_cast<char>(c))));
    if (m_estilo & ES_UPPERCASE)
        ch = ch.toUpper();
    // The text limit stops typing, as it stops the keyboard (a text set whole may be longer).
    if (m_limiteTexto > 0 && text().size() - selectedText().size() + ch.size() > m_limiteTexto)
        return;
    insert(ch);
}

bool CEditEx::Corta()
{
    if (RehusaEnVistaPersona())
        return false;
    if (!isReadOnly())
        cut();
    return true;
}

bool CEditEx::PegaPortapapeles()
{
    if (isReadOnly()) {
        Pita();
        return false;
    }
    if (RehusaEnVistaPersona())
        return false;
    QString t = QApplication::clipboard()->text();
    // A multi-line cell takes every line (each line break a blank, as when the cell is left); any
    // other cell takes the first line.
    if (!(m_estilo & ES_MULTILINE))
        t = t.left(t.indexOf(QRegularExpression(QStringLiteral("[\\r\\n]"))));
    if (t.isEmpty())
        return false;
    // A text with characters the declaration cannot store is not pasted: the user is told which.
    if (const std::string fuera = CaracteresSinCp1252(t); !fuera.empty()) {
        AvisaSinCp1252(mensajes(), fuera);
        return false;
    }
    std::string pegado = cp1252::desdeUtf8(deQt(t));
    int inicio = 0, fin = 0;
    Seleccion(&inicio, &fin);
    const std::string antes = Texto();
    bool admitido = AdaptaPegado(pegado) && !pegado.empty();
    std::replace_if(
        pegado.begin(), pegado.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    const std::string despues = antes.substr(0, static_cast<std::size_t>(inicio)) + pegado +
                                antes.substr(std::min(static_cast<std::size_t>(fin), antes.size()));
    if (admitido && m_limiteTexto > 0 && static_cast<int>(despues.size()) > m_limiteTexto)
        admitido = false;
    if (!admitido || !AdmiteTextoPegado(despues)) {
        RechazaPegado();
        return false;
    }
    insert(aQt(cp1252::aUtf8(pegado)));
    return true;
}

bool CEditEx::AdaptaPegado(std::string& texto)
{
    if (m_estilo & ES_UPPERCASE)
        texto = cp1252::desdeUtf8(deQt(aQt(cp1252::aUtf8(texto)).toUpper()));
    return std::all_of(texto.begin(), texto.end(), [this](char c) {
        const int caracter = static_cast<unsigned char>(c);
        return (caracter >= 0x20 || caracter == '\r' || caracter == '\n') && AdmiteCaracterPegado(caracter);
    });
}

void CEditEx::RechazaPegado() { Pita(); }

void CEditEx::OnKeyDown(int tecla, int repeticiones, unsigned banderas)
{
    const bool control = banderas & kConControl, mayusculas = banderas & kConMayusculas;
    const bool navegacion = esTeclaNavegacion(tecla, control, mayusculas);
    if (!navegacion && tecla != VK_DELETE && tecla != VK_F5 && tecla != VK_F1) {
        // Keys that type a character are typed by the character's handler.
        if (!m_evento || teclado::Traduce(*m_evento).caracter < 0) {
            if (tecla == VK_LEFT || tecla == VK_RIGHT) {
                const int modificado = m_modificado;
                ProcesoPorDefecto();
                m_modificado = modificado;
            } else {
                ProcesoPorDefecto();
            }
        }
        return;
    }
    const int filtro = FiltraTecla(tecla, repeticiones, banderas);
    if (tecla == VK_F1) {
        AbreAyuda();
        return;
    }
    if (tecla == VK_F5) {
        if (ReglaPersona())
            Pita();
        else
            OpenCalculator();
        return;
    }
    if (tecla == VK_DELETE) {
        if (filtro == 1) {
            Pita();
            return;
        }
        if (ReglaPersona()) {
            if (EnDialogo()) {
                ProcesoPorDefecto();
                m_modificado = 1;
            } else {
                Pita();
            }
            return;
        }
        m_modificado = 1;
        if (filtro == 2)
            return;
        ProcesoPorDefecto();
        return;
    }
    if (filtro == 1) {
        Pita();
        return;
    }
    if (filtro == 2)
        return;
    if ((tecla == VK_UP || tecla == VK_DOWN) && m_validado == 0) {
        switch (ValidaTexto(nullptr)) {
            case 0:
                m_validado = 1;
                break;
            case 1:
                MuestraErrorValor();
                return;
            default:
                m_validado = 1;
                return;
        }
    }
    EnviaAlPadre();
}

void CEditEx::OnSysKeyDown(int tecla, int repeticiones, unsigned banderas)
{
    // Alt+Down opens a list edit's list; no system key gets the default processing.
    if (tecla == VK_DOWN)
        FiltraCaracter(VK_DOWN, repeticiones, banderas, 1);
}

void CEditEx::ProcesoPorDefecto()
{
    // The edit's own processing; a key it does not use goes no further.
    if (m_evento) {
        QLineEdit::keyPressEvent(m_evento);
        m_evento->accept();
    }
}

void CEditEx::EnviaAlPadre()
{
    QWidget* padre = parentWidget();
    if (!padre || !m_evento)
        return;
    QKeyEvent copia(m_evento->type(), m_evento->key(), m_evento->modifiers(), m_evento->text(),
                    m_evento->isAutoRepeat(), static_cast<quint16>(m_evento->count()));
    QApplication::sendEvent(padre, &copia);
}

void CEditEx::EnviaTeclaAlPadre(int tecla)
{
    QWidget* padre = parentWidget();
    if (!padre)
        return;
    const int clave = tecla == VK_UP ? Qt::Key_Up : tecla == VK_DOWN ? Qt::Key_Down : 0;
    if (!clave)
        return;
    const Qt::KeyboardModifiers modificadores = m_evento ? m_evento->modifiers() : Qt::NoModifier;
    QKeyEvent copia(QEvent::KeyPress, clave, modificadores);
    QApplication::sendEvent(padre, &copia);
}

// ---- Focus and menu ----

void CEditEx::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    // Back from a menu or a pop-up list, or the window made active with the focus already here (a
    // dialog shown, then activated): the field was never left, and what was typed stays.
    if (e->reason() == Qt::PopupFocusReason || m_enCampo)
        return;
    m_enCampo = true;
    Notifica(EN_SETFOCUS);
    MuestraDato(0);
    // Entered with Tab, Shift+Tab or an access letter, the value is selected: what is typed replaces it.
    if (e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason ||
        e->reason() == Qt::ShortcutFocusReason)
        SeleccionaValor(e->reason() == Qt::BacktabFocusReason);
}

void CEditEx::SeleccionaValor(bool haciaAtras)
{
    const auto n = text().size();
    if (haciaAtras)
        setSelection(static_cast<int>(n), -static_cast<int>(n));
    else
        selectAll();
}

void CEditEx::focusOutEvent(QFocusEvent* e)
{
    // A menu or a pop-up list opening does not leave the field: its text and selection stay for
    // the command that follows.
    if (e->reason() == Qt::PopupFocusReason) {
        QLineEdit::focusOutEvent(e);
        return;
    }
    m_enCampo = false;
    // 1. Line breaks become blanks.
    std::string texto = Texto();
    if (texto.find_first_of("\r\n") != std::string::npos) {
        std::replace(texto.begin(), texto.end(), '\r', ' ');
        std::replace(texto.begin(), texto.end(), '\n', ' ');
        PonTexto(texto);
        m_modificado = 1;
    }
    // 2. A text that does not validate is neither stored nor shown again.
    if (m_validado == 0) {
        if (ValidaTexto(texto.c_str()) == 1) {
            Pita();
            // The focus is gone all the same: the caret goes with it.
            QLineEdit::focusOutEvent(e);
            return;
        }
        m_validado = 1;
    }
    // 3-4.
    if (m_modificado)
        GuardaDato();
    const int modificado = m_modificado;
    MuestraDato(1);
    if (modificado)
        m_modificado = 1;
    QLineEdit::focusOutEvent(e);
    Notifica(EN_KILLFOCUS);
}

void CEditEx::contextMenuEvent(QContextMenuEvent* e)
{
    if (EnDialogo()) {
        QLineEdit::contextMenuEvent(e);
        return;
    }
    // Elsewhere the page's floating menu, whose commands reach the frame and the active view.
    QWidget* vista = parentWidget();
    if (!vista) {
        QLineEdit::contextMenuEvent(e);
        return;
    }
    const QPoint punto = e->reason() == QContextMenuEvent::Keyboard ? QPoint(5, 5) : e->pos();
    QContextMenuEvent reenviado(e->reason(), mapTo(vista, punto), mapToGlobal(punto), e->modifiers());
    QApplication::sendEvent(vista, &reenviado);
}
