#include <app/pradel/instalapradel.h>

#include <portfolio/ui/ccarteraapp.h>

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char** argv)
{
    QApplication qt(argc, argv);
    // The system's dialogs (printing, saving a file) in Castellano, when Qt's translation is there.
    QTranslator dialogos;
    if (dialogos.load(QLocale(QLocale::Spanish, QLocale::Spain), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        qt.installTranslator(&dialogos);
    pradel::CCarteraApp app;
    InstalaPradel(app);
    std::vector<std::string> argumentos;
    for (int i = 1; i < argc; ++i)
        argumentos.emplace_back(argv[i]);
    app.PonArgumentos(std::move(argumentos));
    return app.Run();
}
