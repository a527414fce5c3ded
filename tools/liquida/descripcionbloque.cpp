/*
 * Turns a text of field assignments into bytes inside a tax block. leeBloque goes line by line,
 * drops comments and blanks, and passes the rest to aplica, which finds the record in a name
 * table, works out the position, encodes the value and copies it in. The income-tax and wealth-tax
 * overloads of lee differ only in the table and the block they pass. leeFichero loads the text
 * beforehand and uses formulario to make sure that it holds at least one field.
 */
#include "descripcionbloque.h"

#include <platform/base/cp1252.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <span>
#include <sstream>

namespace {

// The casts matter: isspace is undefined for negative values, which the bytes of an accented UTF-8
// letter give where char is signed. A carriage return at the end of a line goes too.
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

// The whole text has to be the number: "12x", " 12", "+12", an empty text or a value out of range
// all give false.
bool leeEntero(const std::string& texto, long long& valor)
{
    const char* fin = texto.data() + texto.size();
    const auto r = std::from_chars(texto.data(), fin, valor);
    return r.ec == std::errc() && r.ptr == fin;
}

// Removes a comment that starts outside quotes.
std::string sinComentario(const std::string& linea)
{
    // Quotes just toggle, without escapes: in "n#1" # nota the first '#' stays and the second
    // cuts.
    bool comillas = false;
    for (std::size_t i = 0; i < linea.size(); ++i) {
        if (linea[i] == '"')
            comillas = !comillas;
        else if (linea[i] == '#' && !comillas)
            return linea.substr(0, i);
    }
    return linea;
}

// On a miss, offset and tamanio keep their former values. Names have to match exactly, case
// included.
bool buscaRegistro(std::span<const RegistroNombrado> registros, const std::string& nombre, std::size_t& offset,
                   std::size_t& tamanio)
{
    for (const RegistroNombrado& r : registros)
        if (nombre == r.nombre) {
            offset = r.posicion.offset;
            tamanio = r.posicion.tamano;
            return true;
        }
    return false;
}

bool aplica(const std::string& linea, std::span<unsigned char> bloque, std::span<const RegistroNombrado> registros,
            std::string& motivo)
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
        // For X+16[2] the bracket is at 4 and the length is 7, so one character, "2", is read.
        // Having found '[', campo is not empty, which back() needs.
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
    if (!buscaRegistro(registros, nombre, offset, tamanio)) {
        motivo = "registro desconocido: " + nombre;
        return false;
    }
    // Bytes from the record's start: offset 16 with slot 2 gives 16 + 8 x 2 = 32.
    const std::size_t dentro = static_cast<std::size_t>(desplazamiento) + 8 * static_cast<std::size_t>(slot);

    std::string bytes;
    if (valor.size() >= 2 && valor.front() == '"' && valor.back() == '"') {
        // Converted first, so the size check below counts Windows-1252 bytes: "Ñ" takes two in
        // UTF-8 and one here.
        bytes = cp1252::desdeUtf8(valor.substr(1, valor.size() - 2));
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
    // In a record of 40 bytes a double at 32 just fits, 32 + 8 = 40, and one at 40 does not. An
    // empty quoted text is refused here too. Nothing has been written yet, so a refused line
    // leaves the block as it was.
    if (bytes.empty() || dentro + bytes.size() > tamanio) {
        motivo = "el campo no cabe en " + nombre;
        return false;
    }
    std::memcpy(bloque.data() + offset + dentro, bytes.data(), bytes.size());
    return true;
}

bool leeBloque(std::istream& entrada, std::span<unsigned char> bloque, std::span<const RegistroNombrado> registros,
               std::string& error)
{
    std::string linea;
    int numero = 0;
    while (std::getline(entrada, linea)) {
        // Blank and comment lines count too, so the number is the one an editor shows.
        ++numero;
        const std::string texto = recorta(sinComentario(linea));
        if (texto.empty())
            continue;
        std::string motivo;
        if (!aplica(texto, bloque, registros, motivo)) {
            error = "línea " + std::to_string(numero) + ": " + motivo;
            return false;
        }
    }
    return true;
}

}  // namespace

int DescripcionBloque::formulario(std::istream& entrada)
{
    std::string linea;
    while (std::getline(entrada, linea)) {
        const std::string texto = recorta(sinComentario(linea));
        if (texto.empty())
            continue;
        // Cuts at the first '+', '[' or '=': ApartadoPatrimonioA+8[1] = 5 leaves
        // ApartadoPatrimonioA. An unknown name gives 100, and lee then reports it.
        const std::string nombre = recorta(texto.substr(0, texto.find_first_of("+[=")));
        std::size_t offset = 0, tamanio = 0;
        return buscaRegistro(Registros714, nombre, offset, tamanio) ? 714 : 100;
    }
    return 0;
}

bool DescripcionBloque::leeFichero(const std::string& fichero, std::string& texto, std::string& error)
{
    std::ostringstream leido;
    if (fichero == "-") {
        leido << std::cin.rdbuf();
    } else {
        std::error_code ec;
        // An ifstream on a folder opens without complaint on Linux, so folders are told apart
        // first. A missing file gives false here and is reported by the open below.
        if (std::filesystem::is_directory(fichero, ec)) {
            error = fichero + " es una carpeta; indique el fichero con la descripción de la declaración";
            return false;
        }
        std::ifstream entrada(fichero, std::ios::binary);
        if (!entrada) {
            // errno is still that of the failed open; another library call in between could change
            // it.
            error = errno == ENOENT   ? "no existe el fichero " + fichero
                    : errno == EACCES ? "no tiene permiso para leer " + fichero
                                      : "no se puede leer " + fichero;
            return false;
        }
        leido << entrada.rdbuf();
    }
    texto = leido.str();
    std::istringstream campos(texto);
    if (formulario(campos) == 0) {
        error = (fichero == "-" ? std::string("la entrada estándar") : fichero) +
                " no describe ningún campo de una declaración: está vacío o solo tiene comentarios";
        return false;
    }
    return true;
}

bool DescripcionBloque::registro(const std::string& nombre, std::size_t& offset, std::size_t& tamanio)
{
    return buscaRegistro(Registros100, nombre, offset, tamanio);
}

bool DescripcionBloque::lee(std::istream& entrada, BloqueDatos100& bloque, std::string& error)
{
    return leeBloque(entrada, bloque.datos, Registros100, error);
}

bool DescripcionBloque::lee(std::istream& entrada, BloqueDatos714& bloque, std::string& error)
{
    return leeBloque(entrada, bloque.datos, Registros714, error);
}
