#include <platform/ui/validadorcp1252.h>

#include <platform/base/cp1252.h>
#include <platform/ui/servicios.h>

#include <QLineEdit>

QValidator::State ValidadorCp1252::validate(QString& texto, int&) const
{
    for (const char32_t c : texto.toUcs4())
        if (cp1252::byteDe(c) < 0)
            return Invalid;
    return Acceptable;
}

void LimitaACp1252(QLineEdit* caja)
{
    if (!caja)
        return;
    caja->setValidator(new ValidadorCp1252(caja));
    QObject::connect(caja, &QLineEdit::inputRejected, caja, [] { servicios::MessageBeep(0); });
}
