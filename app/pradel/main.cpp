/*
 * Starts Qt, wires the portfolio application, gives it the arguments after argv[0] and returns the
 * result of Run.
 */
#include <app/pradel/instalapradel.h>

#include <portfolio/ui/ccarteraapp.h>

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication qt(argc, argv);
    pradel::CCarteraApp app;
    InstalaPradel(app);
    std::vector<std::string> argumentos;
    for (int i = 1; i < argc; ++i)
        argumentos.emplace_back(argv[i]);
    app.PonArgumentos(std::move(argumentos));
    return app.Run();
}
