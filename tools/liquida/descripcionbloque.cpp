#include "descripcionbloque.h"

#include <cctype>
#include <charconv>
#include <cstring>
#include <sstream>

namespace {

struct Registro {
    const char* nombre;
    std::size_t offset;
    std::size_t tamanio;
};

using B = BloqueDatos100;

constexpr Registro kRegistros[] = {
    {"DatosPersonales", B::kDatosPersonales, B::kTamDatosPersonales},
    {"DatosFamiliares", B::kDatosFamiliares, B::kTamDatosFamiliares},
    {"DatosApartadoA", B::kDatosApartadoA, B::kTamDatosApartadoA},
    {"DatosApartadoB", B::kDatosApartadoB, B::kTamDatosApartadoB},
    {"DatosApartadoC", B::kDatosApartadoC, B::kTamDatosApartadoC},
    {"DatosApartadoD", B::kDatosApartadoD, B::kTamDatosApartadoD},
    {"DatosApartadoE1", B::kDatosApartadoE1, B::kTamDatosApartadoE1},
    {"DatosApartadoE2", B::kDatosApartadoE2, B::kTamDatosApartadoE2},
    {"DatosApartadoE3", B::kDatosApartadoE3, B::kTamDatosApartadoE3},
    {"DatosApartadoE4", B::kDatosApartadoE4, B::kTamDatosApartadoE4},
    {"DatosApartadoE5", B::kDatosApartadoE5, B::kTamDatosApartadoE5},
    {"DatosApartadoF1", B::kDatosApartadoF1, B::kTamDatosApartadoF1},
    {"DatosApartadoF2", B::kDatosApartadoF2, B::kTamDatosApartadoF2},
    {"DatosApartadoF3", B::kDatosApartadoF3, B::kTamDatosApartadoF3},
    {"DatosApartadoF4", B::kDatosApartadoF4, B::kTamDatosApartadoF4},
    {"DatosApartadoG1", B::kDatosApartadoG1, B::kTamDatosApartadoG1},
    {"DatosApartadoG2", B::kDatosApartadoG2, B::kTamDatosApartadoG2},
    {"DatosApartadoG3", B::kDatosApartadoG3, B::kTamDatosApartadoG3},
    {"DatosApartadoH", B::kDatosApartadoH, B::kTamDatosApartadoH},
    {"DatosApartadoI", B::kDatosApartadoI, B::kTamDatosApartadoI},
    {"DatosApartadoJ", B::kDatosApartadoJ, B::kTamDatosApartadoJ},
    {"DatosApartadoK", B::kDatosApartadoK, B::kTamDatosApartadoK},
    {"DatosApartadoL", B::kDatosApartadoL, B::kTamDatosApartadoL},
    {"DatosApartadoM", B::kDatosApartadoM, B::kTamDatosApartadoM},
    {"DatosApartadoM4", B::kDatosApartadoM4, B::kTamDatosApartadoM4},
    {"DatosApartadoN", B::kDatosApartadoN, B::kTamDatosApartadoN},
    {"DatosLiquidacion", B::kDatosLiquidacion, B::kTamDatosLiquidacion},
};

std::string recorta(const std::string& s)
{
    std::size_t a = 0;
    std::size_t b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a])))
        ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1])))
        --b;
    return s.substr(a, b - a);
}

bool leeEntero(const std::string& texto, long long& valor)
{
    const char* fin = texto.data() + texto.size();
    const auto r = std::from_chars(texto.data(), fin, valor);
    return r.ec == std::errc() && r.ptr == fin;
}

// Removes a comment that starts outside quotes.
std::string sinComentario(const std::string& linea)
{
    bool comillas = false;
    for (std::size_t i = 0; i < linea.size(); ++i) {
        if (linea[i] == '"')
            comillas = !comillas;
        else if (linea[i] == '#' && !comillas)
            return linea.substr(0, i);
    }
    return linea;
}

bool aplica(const std::string& linea, BloqueDatos100& bloque, std::string& motivo)
{
    const std::size_t igual = linea.find('=');
    if (igual == std::string::npos) {
        motivo = "falta '='";
        return false;
    }
    std::string campo = recorta(linea.substr(0, igual));
    const std::string valor = recorta(linea.substr(igual + 1));

    long long slot = 0;
    const std::size_t corchete = campo.find('[');
    if (corchete != std::string::npos) {
        if (campo.back() != ']' || !leeEntero(campo.substr(corchete + 1, campo.size() - corchete - 2), slot) ||
            slot < 0 || slot > 4) {
            motivo = "posición de miembro no válida (0 a 4)";
            return false;
        }
        campo = recorta(campo.substr(0, corchete));
    }
    const std::size_t mas = campo.find('+');
    long long desplazamiento = 0;
    if (mas == std::string::npos || !leeEntero(recorta(campo.substr(mas + 1)), desplazamiento) || desplazamiento < 0) {
        motivo = "se espera Registro+desplazamiento";
        return false;
    }
    const std::string nombre = recorta(campo.substr(0, mas));
    std::size_t offset = 0;
    std::size_t tamanio = 0;
    if (!DescripcionBloque::registro(nombre, offset, tamanio)) {
        motivo = "registro desconocido: " + nombre;
        return false;
    }
    const std::size_t dentro = static_cast<std::size_t>(desplazamiento) + 8 * static_cast<std::size_t>(slot);

    std::string bytes;
    if (valor.size() >= 2 && valor.front() == '"' && valor.back() == '"') {
        bytes = valor.substr(1, valor.size() - 2);
    } else if (valor.rfind("byte", 0) == 0) {
        long long b = 0;
        if (!leeEntero(recorta(valor.substr(4)), b) || b < 0 || b > 255) {
            motivo = "byte no válido (0 a 255)";
            return false;
        }
        bytes.assign(1, static_cast<char>(b));
    } else {
        std::istringstream numero(valor);
        double d = 0.0;
        numero >> d;
        if (numero.fail() || !(numero >> std::ws).eof()) {
            motivo = "importe no válido: " + valor;
            return false;
        }
        bytes.assign(sizeof d, '\0');
        std::memcpy(bytes.data(), &d, sizeof d);
    }
    if (bytes.empty() || dentro + bytes.size() > tamanio) {
        motivo = "el campo no cabe en " + nombre;
        return false;
    }
    std::memcpy(bloque.registro(offset + dentro), bytes.data(), bytes.size());
    return true;
}

}  // namespace

bool DescripcionBloque::registro(const std::string& nombre, std::size_t& offset, std::size_t& tamanio)
{
    for (const Registro& r : kRegistros)
        if (nombre == r.nombre) {
            offset = r.offset;
            tamanio = r.tamanio;
            return true;
        }
    return false;
}

bool DescripcionBloque::lee(std::istream& entrada, BloqueDatos100& bloque, std::string& error)
{
    std::string linea;
    int numero = 0;
    while (std::getline(entrada, linea)) {
        ++numero;
        const std::string texto = recorta(sinComentario(linea));
        if (texto.empty())
            continue;
        std::string motivo;
        if (!aplica(texto, bloque, motivo)) {
            error = "línea " + std::to_string(numero) + ": " + motivo;
            return false;
        }
    }
    return true;
}
