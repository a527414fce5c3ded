#pragma once

#include <functional>
#include <string>
#include <vector>

class CDlgIndiceDeclaraciones;

/// A declaration as a former run left it in the declarations database.
struct DeclaracionGuardada {
    std::string clave;
    int tipo = 2;  ///< 2 income tax, 3 wealth tax
    std::vector<unsigned char> bloque;
};

/// The demonstration block of data/demo: income tax (tipo 2) or wealth tax (tipo 3).
std::vector<unsigned char> BloqueDemostracion(int tipo = 2);

/// The income-tax demonstration block with a taxi activity of the declarant (epigraph 174, heading
/// "721.2") in the first row of page 205.
std::vector<unsigned char> BloqueConTaxi();

/// Creates the declarations database of `carpeta` with `filas` in it, before the program starts.
void GuardaDeclaraciones(const std::string& carpeta, const std::vector<DeclaracionGuardada>& filas);

/// The two demonstration declarations, "DEMOSTRACION" (income tax) and "PATRIMONIO DEMO".
void GuardaDemostraciones(const std::string& carpeta);

/// Opens the index row whose name is `nombre`.
std::function<void(CDlgIndiceDeclaraciones&)> AbreEnIndice(const std::string& nombre);

/// The income-tax demonstration declaration under the name `clave`.
void GuardaDemostracion(const std::string& carpeta, const std::string& clave);

/// The whole content of file `ruta` (empty when it cannot be read).
std::string LeeFichero(const std::string& ruta);

/// The clock fixed while the program runs (10-05-2001 09:14:29): the saved reference and document
/// number come out the same on every run.
struct RelojFijo {
    RelojFijo();
    ~RelojFijo();
};
