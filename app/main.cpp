#include <core/ui/cgestordeclaraciones.h>
#include <core/ui/crentaapp.h>
#include <core/ui/imarconelvar.h>
#include <core/ui/transferenciaui.h>
#include <views/ventanasnelvar.h>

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
