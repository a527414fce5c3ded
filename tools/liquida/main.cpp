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

struct Resultado {
    const char* titulo;
    std::size_t offset;  // block offset of a member vector
};

constexpr Resultado kResultados[] = {
    {"Rendimiento neto del trabajo", DatosApartadoA::Posicion.en(DatosApartadoA::RendimientoNetoReducido)},
    {"Minimo personal y familiar", DatosApartadoH::Posicion.en(DatosApartadoH::MinimoTotal)},
    {"Base liquidable general", DatosApartadoI::Posicion.en(DatosApartadoI::BaseLiquidableGeneral)},
    {"Base liquidable especial", DatosApartadoJ::Posicion.en(DatosApartadoJ::BaseLiquidableEspecial)},
    {"Cuota integra estatal", DatosApartadoL::Posicion.en(DatosApartadoL::CuotaIntegraEstatal)},
    {"Cuota integra autonomica", DatosApartadoL::Posicion.en(DatosApartadoL::CuotaIntegraAutonomica)},
    {"Deducciones de la cuota", DatosApartadoM::Posicion.en(DatosApartadoM::TotalDeduccionesCuota)},
    {"Deducciones autonomicas", DatosApartadoN::Posicion.en(DatosApartadoN::TotalA)},
    {"Cuota liquida", DatosLiquidacion::Posicion.en(DatosLiquidacion::CuotaLiquida)},
    {"Cuota resultante", DatosLiquidacion::Posicion.en(DatosLiquidacion::CuotaResultante)},
    {"Retenciones y pagos a cuenta", DatosLiquidacion::Posicion.en(DatosLiquidacion::TotalRetencionesPagos)},
    {"Cuota diferencial", DatosLiquidacion::Posicion.en(DatosLiquidacion::CuotaDiferencial)},
    {"Resultado", DatosLiquidacion::Posicion.en(DatosLiquidacion::ResultadoFinal)},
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
            std::memcpy(&v, bloque.datos.data() + slotVector(r.offset, s), sizeof v);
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
