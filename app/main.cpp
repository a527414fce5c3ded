#include <shell/cgestordeclaraciones.h>
#include <shell/crentaapp.h>
#include <views/imarconelvar.h>
#include <shell/transferenciaui.h>
#include <app/ventanasnelvar.h>

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication qt(argc, argv);
    CRentaApp app;
    InstalaVentanasNelvar(app);
    InstalaComandosTransferencia(app);
    CGestorDeclaraciones& gestor = InstalaGestorDeclaraciones(app);
    gestor.m_muestraBarraApartados = [&app](int base) {
        if (IMarcoNelvar* m = app.marco())
            m->MuestraBarraApartados(base);
    };
    gestor.m_ocultaBarraApartados = [&app] {
        if (IMarcoNelvar* m = app.marco())
            m->OcultaBarraApartados();
    };
    std::vector<std::string> argumentos;
    for (int i = 1; i < argc; ++i)
        argumentos.emplace_back(argv[i]);
    app.PonArgumentos(std::move(argumentos));
    return app.Run();
}
