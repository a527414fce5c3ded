#pragma once

#include <QTranslator>

#include <map>
#include <string>
#include <tuple>

/// The toolkit's own texts (print and file dialogs, standard buttons) that its shipped translation
/// of a language lacks, supplied by the program from a data file of "context<TAB>source<TAB>
/// disambiguation<TAB>translation" lines ("\n" and "\t" escaped). Installed after the toolkit's
/// translation, so that it is asked first; a text it does not hold goes on to the toolkit's.
class CTraduccionPropia : public QTranslator {
public:
    /// False (and nothing held) when the file cannot be read or holds no line.
    bool Carga(const std::string& ruta);

    bool isEmpty() const override { return m_textos.empty(); }
    QString translate(const char* contexto, const char* fuente, const char* desambiguacion = nullptr,
                      int n = -1) const override;

private:
    std::map<std::tuple<std::string, std::string, std::string>, QString> m_textos;
};
