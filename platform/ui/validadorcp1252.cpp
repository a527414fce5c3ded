/*
 * Keeps characters that Windows-1252 lacks out of a line edit and tells the user about them
 * without interrupting the typing. The validator refuses the text and remembers the culprits, the
 * box's inputRejected signal hands them to the deferred notice, and the notice gathers them until
 * its timer fires or the box loses focus or is hidden. The validator, the notice and the
 * connection all live as long as the box.
 */
#include <platform/ui/validadorcp1252.h>

#include <platform/base/cp1252.h>
#include <platform/ui/servicios.h>

#include <QFocusEvent>
#include <QLineEdit>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The characters of `texto` without a Windows-1252 form, each once, at most five.
std::vector<char32_t> sinCp1252(const QString& texto)
{
    std::vector<char32_t> r;
    for (const char32_t c : texto.toUcs4()) {
        // Duplicates are skipped before counting, so the limit of five is on different characters,
        // in order of appearance.
        if (cp1252::byteDe(c) >= 0 || std::find(r.begin(), r.end(), c) != r.end())
            continue;
        r.push_back(c);
        if (r.size() == 5)
            break;
    }
    return r;
}

}  // namespace

std::string CaracteresSinCp1252(const QString& texto)
{
    std::string r;
    for (const char32_t c : sinCp1252(texto)) {
        char codigo[16];
        // Four digits are a minimum: Ł gives U+0141, while a character beyond U+FFFF takes the
        // five or six it needs.
        std::snprintf(codigo, sizeof codigo, "U+%04X", static_cast<unsigned>(c));
        // A mark that combines with the one before it, or a character that prints nothing, goes by
        // its code alone.
        const QString caracter = QString::fromUcs4(&c, 1);
        const bool visible = QChar::isPrint(c) && !QChar::isMark(c) && !QChar::isSpace(c);
        r += (r.empty() ? "" : ", ") + (visible ? caracter.toStdString() + " " + codigo : std::string(codigo));
    }
    return r;
}

QValidator::State ValidadorCp1252::validate(QString& texto, int&) const
{
    m_rechazados.clear();
    for (const char32_t c : sinCp1252(texto))
        m_rechazados += QString::fromUcs4(&c, 1);
    // With Invalid, QLineEdit undoes the edit and emits inputRejected; m_rechazados is already
    // filled by then for the slot to read.
    return m_rechazados.isEmpty() ? Acceptable : Invalid;
}

AvisoDiferidoCp1252::AvisoDiferidoCp1252(QWidget* caja, std::function<void(const std::string&)> avisa)
    : QObject(caja), m_avisa(std::move(avisa))
{
    m_reloj.setSingleShot(true);
    m_reloj.setInterval(kPausaMs);
    connect(&m_reloj, &QTimer::timeout, this, [this] { muestra(); });
    caja->installEventFilter(this);
}

void AvisoDiferidoCp1252::Anota(const QString& texto)
{
    for (const char32_t c : sinCp1252(texto))
        if (!m_pendientes.contains(QString::fromUcs4(&c, 1)))
            m_pendientes += QString::fromUcs4(&c, 1);
    // Starting a running timer restarts it, so a new refusal also puts the notice off.
    if (Pendiente())
        m_reloj.start();
}

bool AvisoDiferidoCp1252::eventFilter(QObject* objeto, QEvent* evento)
{
    if (Pendiente()) {
        // Each key typed puts the notice off; leaving the box (a list opening is not leaving it) or
        // closing its window brings it at once.
        if (evento->type() == QEvent::KeyPress)
            m_reloj.start();
        else if ((evento->type() == QEvent::FocusOut &&
                  static_cast<QFocusEvent*>(evento)->reason() != Qt::PopupFocusReason) ||
                 evento->type() == QEvent::Hide)
            muestra();
    }
    // The event is only watched, never consumed, so the key still reaches the box.
    return QObject::eventFilter(objeto, evento);
}

void AvisoDiferidoCp1252::muestra()
{
    m_reloj.stop();
    if (!Pendiente())
        return;
    const std::string caracteres = CaracteresSinCp1252(m_pendientes);
    // Emptied before the call: a message box opened by m_avisa takes the focus from the box, and
    // the FocusOut that follows must find nothing pending or the notice would come twice.
    m_pendientes.clear();
    if (m_avisa)
        m_avisa(caracteres);
    else
        servicios::MessageBeep(0);
}

void LimitaACp1252(QLineEdit* caja, std::function<void(const std::string&)> avisa)
{
    if (!caja)
        return;
    // setValidator takes no ownership; the box owns both objects as their parent, which keeps the
    // pointers captured below valid while the connection exists.
    auto* validador = new ValidadorCp1252(caja);
    caja->setValidator(validador);
    auto* aviso = new AvisoDiferidoCp1252(caja, std::move(avisa));
    QObject::connect(caja, &QLineEdit::inputRejected, caja, [validador, aviso] {
        servicios::MessageBeep(0);
        aviso->Anota(validador->rechazados());
    });
}
