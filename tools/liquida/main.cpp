// liquida: runs the whole income-tax calculation on a declaration described in a text file
// and prints the main results per member.
//
//     liquida DESCRIPTION [--bloque OUT]
//
// DESCRIPTION holds one field a line (see descripcionbloque.h); "-" reads standard input.
// --bloque writes the computed 67,280-byte block to OUT.

#include "descripcionbloque.h"

#include <core/calcularenta.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

namespace {

using B = BloqueDatos100;

struct Resultado {
    const char* titulo;
    std::size_t offset;  // block offset of a member vector
};

constexpr Resultado kResultados[] = {
    {"Rendimiento neto del trabajo", B::kDatosApartadoA + 1224},
    {"Minimo personal y familiar", B::kDatosApartadoH + 120},
    {"Base liquidable general", B::kDatosApartadoI + 1184},
    {"Base liquidable especial", B::kDatosApartadoJ + 264},
    {"Cuota integra estatal", B::kDatosApartadoL + 440},
    {"Cuota integra autonomica", B::kDatosApartadoL + 480},
    {"Deducciones de la cuota", B::kDatosApartadoM + 2464},
    {"Deducciones autonomicas", B::kDatosApartadoN + 2680},
    {"Cuota liquida", B::kDatosLiquidacion + 80},
    {"Cuota resultante", B::kDatosLiquidacion + 5568},
    {"Retenciones y pagos a cuenta", B::kDatosLiquidacion + 6304},
    {"Cuota diferencial", B::kDatosLiquidacion + 6344},
    {"Resultado", B::kDatosLiquidacion + 6608},
};

// Whole pesetas with thousands points; two decimals after a comma only when present.
std::string importe(double v)
{
    const bool entero = v == static_cast<double>(static_cast<long long>(v));
    char texto[64];
    std::snprintf(texto, sizeof texto, entero ? "%.0f" : "%.2f", v);
    std::string parteEntera = texto;
    std::string decimales;
    const std::size_t punto = parteEntera.find('.');
    if (punto != std::string::npos) {
        decimales = "," + parteEntera.substr(punto + 1);
        parteEntera.erase(punto);
    }
    const bool negativo = !parteEntera.empty() && parteEntera[0] == '-';
    if (negativo)
        parteEntera.erase(0, 1);
    for (int i = static_cast<int>(parteEntera.size()) - 3; i > 0; i -= 3)
        parteEntera.insert(static_cast<std::size_t>(i), ".");
    return (negativo ? "-" : "") + parteEntera + decimales;
}

int uso()
{
    std::cerr << "uso: liquida DESCRIPCION [--bloque SALIDA]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 4)
        return uso();
    const std::string entrada = argv[1];
    std::string salida;
    if (argc == 4) {
        if (std::strcmp(argv[2], "--bloque") != 0)
            return uso();
        salida = argv[3];
    }

    BloqueDatos100 bloque;
    std::string error;
    bool leido = false;
    if (entrada == "-") {
        leido = DescripcionBloque::lee(std::cin, bloque, error);
    } else {
        std::ifstream fichero(entrada);
        if (!fichero) {
            std::cerr << "liquida: no se puede abrir " << entrada << "\n";
            return 2;
        }
        leido = DescripcionBloque::lee(fichero, bloque, error);
    }
    if (!leido) {
        std::cerr << "liquida: " << entrada << ", " << error << "\n";
        return 2;
    }

    double resultadoM4[5] = {};
    calculaRenta(bloque, resultadoM4);

    std::printf("%-30s %15s %15s %15s %15s %15s\n", "", "Conjunta", "Declarante", "Conyuge", "Hijo 1", "Hijo 2");
    for (const Resultado& r : kResultados) {
        std::printf("%-30s", r.titulo);
        for (int s = 0; s < 5; ++s) {
            double v;
            std::memcpy(&v, bloque.datos.data() + r.offset + 8 * static_cast<std::size_t>(s), sizeof v);
            std::printf(" %15s", importe(v).c_str());
        }
        std::printf("\n");
    }

    if (!salida.empty()) {
        std::ofstream fichero(salida, std::ios::binary | std::ios::trunc);
        fichero.write(reinterpret_cast<const char*>(bloque.datos.data()),
                      static_cast<std::streamsize>(bloque.datos.size()));
        if (!fichero) {
            std::cerr << "liquida: no se puede escribir " << salida << "\n";
            return 1;
        }
    }
    return 0;
}
