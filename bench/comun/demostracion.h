// What the benchmarks over the income-tax demonstration share: an offscreen Qt application, the
// build's reference database and the demonstration declaration, computed.
#pragma once

#include <tools/liquida/descripcionbloque.h>

#include <core/ccontexto.h>
#include <core/crentadoc.h>

#include <QApplication>

#include <fstream>
#include <string>

/// Starts the Qt application of program `nombre` on the offscreen platform, once.
inline void ArrancaQtSinPantalla(const char* nombre)
{
    static int argc = 1;
    static std::string programa;
    static char* argv[] = {nullptr, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (QApplication::instance())
        return;
    programa = nombre;
    argv[0] = programa.data();
    new QApplication(argc, argv);
}

/// Qt's application object started before the members that follow it: the windows context and
/// its services need it.
struct QtSinPantalla {
    explicit QtSinPantalla(const char* nombre) { ArrancaQtSinPantalla(nombre); }
};

/// Opens the build's reference database in `contexto`, its folder as the page images' folder.
inline void AbreReferencia(CContexto& contexto)
{
    const std::string datos = std::string(NV_BINARY_DIR) + "/data/";
    contexto.baseDatosLocal().Abre(datos + "DatLocal.mdb", 0, 1, "", "");
    contexto.DirBase = datos;
}

/// The demonstration declaration of data/demo in `documento`, computed; false when it cannot be read.
inline bool CargaDemostracion(CRentaDoc& documento)
{
    std::ifstream demo(std::string(NV_SOURCE_DIR) + "/data/demo/declaracion-demo.txt");
    std::string error;
    const bool leida = DescripcionBloque::lee(demo, documento.bloque(), error);
    documento.PonMoneda('P');
    documento.DeterminaSujetos();
    documento.Calcula(1);
    return leida;
}
