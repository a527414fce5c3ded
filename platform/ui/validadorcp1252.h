#pragma once

#include <QValidator>

class QLineEdit;

/// Accepts only texts that Windows-1252 can store: a character without a Windows-1252 form is
/// refused as it is typed or pasted, never stored as a substitute.
class ValidadorCp1252 : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& texto, int& posicion) const override;
};

/// Gives `caja` the Windows-1252 validator; a refused character sounds the beep.
void LimitaACp1252(QLineEdit* caja);
