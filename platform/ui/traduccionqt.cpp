/*
 * Builds one translator out of several layers and installs it in the application, so that Qt's own
 * texts come from the first layer that knows them. Each candidate file is tried in priority order
 * and joins the layers only if it loads, so a missing file just leaves its place to the next one.
 */
#include <platform/ui/traduccionqt.h>

#include <platform/ui/ctraduccionpropia.h>
#include <platform/ui/texto.h>

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <vector>

namespace {

/// Several translations answered as one: the first that has a text gives it.
class TraduccionEnCapas : public QTranslator {
public:
    std::vector<std::unique_ptr<QTranslator>> capas;

    // The base class looks at data loaded into itself, and this translator holds none: it has only
    // its layers.
    bool isEmpty() const override { return capas.empty(); }
    QString translate(const char* contexto, const char* fuente, const char* desambiguacion, int n) const override
    {
        for (const std::unique_ptr<QTranslator>& t : capas) {
            QString r = t->translate(contexto, fuente, desambiguacion, n);
            // An empty answer means the layer lacks the text, so the search goes on.
            if (!r.isEmpty())
                return r;
        }
        return {};
    }
};

}  // namespace

std::unique_ptr<QTranslator> InstalaTraduccionQt(char letra, const std::string& propias)
{
    if (!QCoreApplication::instance())
        return nullptr;
    auto capas = std::make_unique<TraduccionEnCapas>();
    const auto propia = [&](char l) {
        auto t = std::make_unique<CTraduccionPropia>();
        // The folder is joined as it stands, so `propias` has to end with its separator.
        if (!propias.empty() && t->Carga(propias + "qt_" + std::string(1, l) + ".tsv"))
            capas->capas.push_back(std::move(t));
    };
    const auto deQt = [&](const QString& nombre) {
        auto t = std::make_unique<QTranslator>();
        if (t->load(nombre, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            capas->capas.push_back(std::move(t));
    };
    // Asked in this order: the language's own texts, Qt's translation of the language, then
    // Castellano, the program's before Qt's.
    if (letra != 'e')
        propia(letra);
    // For 'c' the layers end up as qt_c.tsv, qtbase_ca, qt_e.tsv, qtbase_es; for 'e' just the last
    // two.
    if (letra == 'c' || letra == 'v')
        deQt(QStringLiteral("qtbase_ca"));
    else if (letra == 'g')
        deQt(QStringLiteral("qt_gl"));
    propia('e');
    deQt(QStringLiteral("qtbase_es"));
    if (capas->isEmpty())
        return nullptr;
    // Qt keeps a plain pointer and takes no ownership, so the caller must hold the result for as
    // long as the texts are wanted.
    QCoreApplication::installTranslator(capas.get());
    return capas;
}

std::string CarpetaTraduccionesQt() { return ::deQt(QLibraryInfo::path(QLibraryInfo::TranslationsPath)); }
