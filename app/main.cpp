/*
 * Starts Qt, installs the program on the application, passes on the arguments after argv[0] and
 * returns what Run yields.
 */
#include <app/instalacion.h>
#include <shell/crentaapp.h>

#include <QApplication>

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    QApplication qt(argc, argv);
    CRentaApp app;
    InstalaNelvar(app);
    std::vector<std::string> argumentos;
    for (int i = 1; i < argc; ++i)
        argumentos.emplace_back(argv[i]);
    app.PonArgumentos(std::move(argumentos));
    return app.Run();
}
