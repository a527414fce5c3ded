#include <platform/ui/traduccionqt.h>

#include <platform/ui/texto.h>

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <vector>

std::unique_ptr<QTranslator> InstalaTraduccionQt(char letra)
{
    if (!QCoreApplication::instance())
        return nullptr;
    std::vector<QString> nombres;
    switch (letra) {
        case 'c':
        case 'v':
            nombres = {QStringLiteral("qtbase_ca")};
            break;
        case 'g':
            nombres = {QStringLiteral("qtbase_gl")};
            break;
        default:
            break;
    }
    nombres.push_back(QStringLiteral("qtbase_es"));
    auto traduccion = std::make_unique<QTranslator>();
    for (const QString& nombre : nombres)
        if (traduccion->load(nombre, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            QCoreApplication::installTranslator(traduccion.get());
            return traduccion;
        }
    return nullptr;
}

std::string CarpetaTraduccionesQt() { return deQt(QLibraryInfo::path(QLibraryInfo::TranslationsPath)); }
