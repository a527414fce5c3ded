#include <platform/ui/validadorcp1252.h>

#include <platform/base/cp1252.h>
#include <platform/ui/servicios.h>

#include <QLineEdit>

#include <algorithm>
#include <cstdio>
#include <vector>

std::string CaracteresSinCp1252(const QString& texto)
{
    std::vector<char32_t> vistos;
    std::string r;
    for (const char32_t c : texto.toUcs4()) {
        if (cp1252::byteDe(c) >= 0 || std::find(vistos.begin(), vistos.end(), c) != vistos.end())
            continue;
        vistos.push_back(c);
        if (vistos.size() > 5)
            break;
        char codigo[16];
        std::snprintf(codigo, sizeof codigo, "U+%04X", static_cast<unsigned>(c));
        r += (r.empty() ? "" : " ") + std::string(codigo);
    }
    return r;
}

QValidator::State ValidadorCp1252::validate(QString& texto, int&) const
{
    m_rechazados = CaracteresSinCp1252(texto);
    return m_rechazados.empty() ? Acceptable : Invalid;
}

void LimitaACp1252(QLineEdit* caja, std::function<void(const std::string&)> avisa)
{
    if (!caja)
        return;
    auto* validador = new ValidadorCp1252(caja);
    caja->setValidator(validador);
    QObject::connect(caja, &QLineEdit::inputRejected, caja, [validador, avisa] {
        if (avisa && !validador->rechazados().empty())
            avisa(validador->rechazados());
        else
            servicios::MessageBeep(0);
    });
}
