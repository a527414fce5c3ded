#pragma once

#include <QValidator>

#include <functional>
#include <string>

class QLineEdit;
class QString;

/// The characters of `texto` that Windows-1252 cannot store, as "U+03A9" codes separated by blanks
/// (each once, at most five); empty when there are none.
std::string CaracteresSinCp1252(const QString& texto);

/// Accepts only texts that Windows-1252 can store: a character without a Windows-1252 form is
/// refused as it is typed or pasted, never stored as a substitute.
class ValidadorCp1252 : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& texto, int& posicion) const override;
    /// The characters of the last text refused (see CaracteresSinCp1252).
    const std::string& rechazados() const { return m_rechazados; }

private:
    mutable std::string m_rechazados;
};

/// Gives `caja` the Windows-1252 validator; a refused text is told through `avisa` with the
/// characters refused (the beep without it).
void LimitaACp1252(QLineEdit* caja, std::function<void(const std::string& caracteres)> avisa = {});
