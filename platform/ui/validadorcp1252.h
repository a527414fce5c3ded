#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <QValidator>

#include <functional>
#include <string>

class QLineEdit;
class QWidget;

/// The characters of `texto` that Windows-1252 cannot store, each once (at most five), named by the
/// character itself and its code, "Ł U+0141, Ω U+03A9" (a character that shows nothing by its code
/// alone), in UTF-8, with no brackets of its own (the message puts it in its own); empty when there
/// are none.
std::string CaracteresSinCp1252(const QString& texto);

/// Accepts only texts that Windows-1252 can store: a character without a Windows-1252 form is
/// refused as it is typed or pasted, never stored as a substitute.
class ValidadorCp1252 : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& texto, int& posicion) const override;
    /// The characters of the last text refused that Windows-1252 cannot store.
    const QString& rechazados() const { return m_rechazados; }

private:
    mutable QString m_rechazados;
};

/// The notice of typed characters that Windows-1252 cannot store, for a box being typed into: each
/// is refused as it comes (the caller beeps) and noted here, and the notice naming them all comes
/// once, when the typing pauses or the box is left or hidden. The keys typed after such a character
/// reach the box, not the message.
class AvisoDiferidoCp1252 : public QObject {
public:
    /// `avisa` gets the characters as CaracteresSinCp1252 names them.
    AvisoDiferidoCp1252(QWidget* caja, std::function<void(const std::string& caracteres)> avisa);
    /// Notes the characters of `texto` that Windows-1252 cannot store.
    void Anota(const QString& texto);
    /// Whether characters wait for their notice.
    bool Pendiente() const { return !m_pendientes.isEmpty(); }

    /// The pause in the typing after which the notice comes.
    static constexpr int kPausaMs = 700;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void muestra();

    std::function<void(const std::string&)> m_avisa;
    QString m_pendientes;
    QTimer m_reloj;
};

/// Gives `caja` the Windows-1252 validator; refused characters are told through `avisa` with the
/// characters refused, once the typing pauses (AvisoDiferidoCp1252); the beep without `avisa`.
void LimitaACp1252(QLineEdit* caja, std::function<void(const std::string& caracteres)> avisa = {});
