/*
 * Holds translations keyed by context, source and disambiguation, and answers Qt's lookups from
 * them.
 */
#include <platform/ui/ctraduccionpropia.h>

#include <platform/ui/ficherotabulado.h>

bool CTraduccionPropia::Carga(const std::string& ruta)
{
    m_textos.clear();
    LeeFicheroTabulado(ruta, [this](const std::vector<std::string>& campos) {
        // Lines without a translation are skipped, so those texts stay unheld.
        if (campos.size() == 4 && !campos[3].empty())
            m_textos[{campos[0], campos[1], campos[2]}] = QString::fromStdString(campos[3]);
    });
    return !m_textos.empty();
}

QString CTraduccionPropia::translate(const char* contexto, const char* fuente, const char* desambiguacion, int) const
{
    if (!contexto || !fuente)
        return {};
    // A null disambiguation is looked up as an empty one, as the key needs all three parts.
    const auto i = m_textos.find({contexto, fuente, desambiguacion ? desambiguacion : ""});
    return i != m_textos.end() ? i->second : QString();
}
