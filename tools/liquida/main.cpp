// liquida: runs the whole calculation of a declaration described in a text file and prints its main
// results: per member for the income tax (columns of members who do not take part show "-"), in one
// column for the wealth tax.
//
//     liquida DESCRIPTION [--bloque OUT]
//
// DESCRIPTION holds one field a line (see descripcionbloque.h); "-" reads standard input.
// --bloque writes the computed 67,280-byte block to OUT.

#include "descripcionbloque.h"

#include <core/calcula714.h>
#include <core/calcularenta.h>
#include <core/ccontexto.h>
#include <core/cmensajedlg.h>
#include <core/crentadoc.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

struct Resultado {
    const char* titulo;
    std::size_t offset;  // block offset of a member vector
};

// Printed in this order. Plain ASCII titles keep the columns straight: printf pads by bytes, and
// an accented letter takes two in UTF-8, which would shift its row by one column.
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
    {"Resultado con importes pag. 212", DatosLiquidacion::Posicion.en(DatosLiquidacion::ResultadoFinal)},
};

// Unlike the table above, these offsets count from the start of ResultadosPatrimonio; patrimonio
// adds the record's own offset before reading.
constexpr Resultado kResultados714[] = {
    {"Bienes y derechos", ResultadosPatrimonio::SumaBienes},
    {"Deudas deducibles", ResultadosPatrimonio::TotalDeudas},
    {"Patrimonio neto", ResultadosPatrimonio::PatrimonioNeto},
    {"Minimo exento", ResultadosPatrimonio::MinimoExento},
    {"Base liquidable", ResultadosPatrimonio::BaseLiquidable},
    {"Cuota integra", ResultadosPatrimonio::CuotaIntegra},
    {"Cuota tras el limite conjunto", ResultadosPatrimonio::CuotaTrasLimite},
    {"Deduccion impuestos extranjero", ResultadosPatrimonio::DeduccionExtranjero},
    {"Bonificacion", ResultadosPatrimonio::Bonificacion},
    {"Cuota a ingresar", ResultadosPatrimonio::CuotaFinal},
};

// The titles' column of a table: as wide as its longest title.
template <std::size_t N>
constexpr int anchoTitulos(const Resultado (&tabla)[N])
{
    // char_traits can measure a text at compile time, which std::strlen does not promise, and
    // printf's '*' width takes an int. For kResultados the result is 31, the length of "Resultado
    // con importes pag. 212".
    std::size_t ancho = 0;
    for (const Resultado& r : tabla)
        ancho = std::max(ancho, std::char_traits<char>::length(r.titulo));
    return static_cast<int>(ancho);
}

const char* const kLeyenda =
    "\nConjunta: la declaracion conjunta de la unidad familiar; solo cuenta cuando participan el conyuge o\n"
    "los hijos. Declarante, Conyuge, Hijo 1, Hijo 2: las declaraciones individuales de cada miembro.\n"
    "\"-\": ese miembro no participa en la declaracion (o no hay declaracion conjunta).\n"
    "Resultado con importes pag. 212: la cuota diferencial tras los dos importes que se anotan en la\n"
    "pagina 212; es 0 mientras ninguno de los dos tenga valor.\n";

// Whole pesetas with thousands points; two decimals after a comma only when present.
std::string importe(double v)
{
    // A whole amount survives the round trip through long long and prints without decimals;
    // 1234567.5 does not and becomes "1234567.50".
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
    // The sign is set aside while grouping: left in, -123456 would come out as "-.123.456".
    const bool negativo = !parteEntera.empty() && parteEntera[0] == '-';
    if (negativo)
        parteEntera.erase(0, 1);
    // Goes from right to left, so a point put in does not move the places still to come: 1234567
    // gets one at 4, then one at 1, giving 1.234.567.
    for (int i = static_cast<int>(parteEntera.size()) - 3; i > 0; i -= 3)
        parteEntera.insert(static_cast<std::size_t>(i), ".");
    return (negativo ? "-" : "") + parteEntera + decimales;
}

const char* const kUso = "uso: liquida DESCRIPCION [--bloque SALIDA]\n";

const char* const kAyuda =
    "Calcula entera una declaración de la Renta o del Patrimonio descrita en un fichero de texto y\n"
    "muestra sus resultados principales (los de la Renta por columnas, una por miembro).\n"
    "\n"
    "  DESCRIPCION       fichero con un campo por línea (tools/liquida/descripcionbloque.h);\n"
    "                    \"-\" lee la entrada estándar\n"
    "  --bloque SALIDA   escribe además el bloque calculado (67.280 bytes; 21.960 el del Patrimonio)\n"
    "                    en SALIDA\n"
    "  --help            muestra esta ayuda\n";

// Exit code 2 covers arguments and descriptions that cannot be used; 1 is kept for a block that
// cannot be written.
int uso(const std::string& motivo)
{
    std::cerr << "liquida: " << motivo << "\n" << kUso;
    return 2;
}

// Writes the computed block to `salida` when one was asked for: 0, or 1 when it cannot be written.
template <std::size_t N>
int escribeBloque(const std::string& salida, const std::array<unsigned char, N>& datos)
{
    if (salida.empty())
        return 0;
    std::ofstream fichero(salida, std::ios::binary | std::ios::trunc);
    fichero.write(reinterpret_cast<const char*>(datos.data()), static_cast<std::streamsize>(datos.size()));
    // One test covers both steps: writing to a stream that failed to open does nothing and leaves
    // it failed.
    if (!fichero) {
        std::cerr << "liquida: no se puede escribir " << salida << "\n";
        return 1;
    }
    return 0;
}

// Reads the description into the block; false after naming the file and the bad line.
template <class Bloque>
bool leeDescripcion(const std::string& entrada, const std::string& descripcion, Bloque& bloque)
{
    std::string error;
    std::istringstream lineas(descripcion);
    if (DescripcionBloque::lee(lineas, bloque, error))
        return true;
    // error already starts with the line number, so the message reads like "liquida: datos.txt,
    // línea 3: falta '='".
    std::cerr << "liquida: " << entrada << ", " << error << "\n";
    return false;
}

// The wealth-tax declaration: the whole run, then its results in one column.
int patrimonio(const std::string& entrada, const std::string& descripcion, const std::string& salida)
{
    BloqueDatos714 bloque;
    if (!leeDescripcion(entrada, descripcion, bloque))
        return 2;
    CContexto contexto;
    CMensajeDlg mensajes(contexto);
    // Works on the block in place: the description's fields go in, and the results read below come
    // out of the same bytes.
    Calcula714(bloque, 1, mensajes);
    std::printf("%-*s %15s\n", anchoTitulos(kResultados714), "", "Patrimonio");
    for (const Resultado& r : kResultados714) {
        double v;
        // Copied with memcpy because the byte array promises no alignment for a double.
        std::memcpy(&v, bloque.datos.data() + ResultadosPatrimonio::Posicion.offset + r.offset, sizeof v);
        std::printf("%-*s %15s\n", anchoTitulos(kResultados714), r.titulo, importe(v).c_str());
    }
    return escribeBloque(salida, bloque.datos);
}

}  // namespace

int main(int argc, char** argv)
{
    std::string entrada, salida;
    // A first pass of its own, so --help wins wherever it stands, even after an argument that the
    // second pass would refuse.
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::cout << kUso << "\n" << kAyuda;
            return 0;
        }
    }
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--bloque") {
            if (i + 1 >= argc)
                return uso("falta el fichero de --bloque");
            salida = argv[++i];
        } else if (a.size() > 1 && a[0] == '-') {
            // A lone "-" does not get here, being one character long, and becomes the input,
            // meaning standard input.
            return uso("opción desconocida: " + a);
        } else if (entrada.empty()) {
            entrada = a;
        } else {
            return uso("sobra " + a + ": se calcula una sola declaración");
        }
    }
    if (entrada.empty())
        return uso("falta el fichero con la descripción de la declaración");

    std::string descripcion, error;
    // The text is kept whole because it is gone through more than once, to find the form and then
    // to read the fields, while standard input can be read only once.
    if (!DescripcionBloque::leeFichero(entrada, descripcion, error)) {
        std::cerr << "liquida: " << error << "\n";
        return 2;
    }
    // A stream just for this look: formulario reads up to the first field, and leeDescripcion
    // starts again from its own.
    std::istringstream formulario(descripcion);
    if (DescripcionBloque::formulario(formulario) == 714)
        return patrimonio(entrada, descripcion, salida);

    BloqueDatos100 bloque;
    if (!leeDescripcion(entrada, descripcion, bloque))
        return 2;

    // The calculation asks for this array, but the table below is read from the block alone.
    double resultadoM4[5] = {};
    calculaRenta(bloque, resultadoM4);

    // Who takes part, as the open declaration would say: a column of someone who does not is left out.
    CContexto contexto;
    CRentaDoc documento(contexto);
    // A copy of the calculated block, used just to find out who takes part; DeterminaSujetos has
    // to run before the subjects are read. The amounts printed still come from bloque.
    documento.bloque() = bloque;
    documento.DeterminaSujetos();
    const std::int32_t* sujetos = documento.sujetos();
    // Entries are in column order. Columns 1 to 4 follow their own subject, and the joint one
    // shows when subject 2 or 3 takes part: with only 1 and 2 set to 1, the joint, declarant and
    // spouse columns have amounts and both children show "-".
    const bool participa[5] = {sujetos[2] == 1 || sujetos[3] == 1, sujetos[1] == 1, sujetos[2] == 1, sujetos[3] == 1,
                               sujetos[4] == 1};

    std::printf("%-*s %15s %15s %15s %15s %15s\n", anchoTitulos(kResultados), "", "Conjunta", "Declarante", "Conyuge",
                "Hijo 1", "Hijo 2");
    for (const Resultado& r : kResultados) {
        std::printf("%-*s", anchoTitulos(kResultados), r.titulo);
        for (int s = 0; s < 5; ++s) {
            double v;
            // s is both the column and the slot of the member vector, so slot 0 holds the joint
            // declaration.
            std::memcpy(&v, bloque.datos.data() + slotVector(r.offset, s), sizeof v);
            // The string that importe returns lives until the end of the printf call, so the
            // pointer stays valid.
            std::printf(" %15s", participa[s] ? importe(v).c_str() : "-");
        }
        std::printf("\n");
    }
    std::printf("%s", kLeyenda);

    // The table is already out, so a failed write only adds a message and changes the exit code.
    // The block goes out whole, including the values of members shown as "-".
    return escribeBloque(salida, bloque.datos);
}
