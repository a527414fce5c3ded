/*
 * Gives each control of a page a value buffer that this list owns and fills from text. LeeValores
 * turns a tab-separated file into the name-to-text map passed to the constructor. BindControls
 * then picks the file text, a sample or an empty string for each control, and pon converts it to
 * the binary layout of the control's type and points d.valor at it. Those pointers stay good only
 * until the next BindControls or the end of the list.
 */
#include "listavalores.h"

#include <platform/base/cp1252.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace {

// The result has at least one element: "" gives one empty part, and "1;;3" gives "1", "" and "3",
// so an empty part keeps its place.
std::vector<std::string> parte(const std::string& texto, char separador)
{
    std::vector<std::string> r(1);
    for (char c : texto) {
        if (c == separador)
            r.emplace_back();
        else
            r.back() += c;
    }
    return r;
}

// Bytes taken by one person's value. These widths must match what pon copies for the same type, or
// neighbouring values would overlap.
std::size_t tamanoElemento(const ControlDescriptor& d)
{
    switch (d.Tipo()) {
        case 'F':
        case 'M':
        case 'R':
            return sizeof(double);
        case 'C':
        case 'I':
            return sizeof(std::int32_t);
        case 'B':
        case 'T':
            return 1;
        default:
            return static_cast<std::size_t>(std::max(d.digitos, 1));
    }
}

std::string muestra(const ControlDescriptor& d, int i)
{
    switch (d.Tipo()) {
        case 'F':
        case 'M':
        case 'R':
            return std::to_string(1234.56 * (i + 1));
        case 'C':
        case 'I':
            return std::to_string(i + 1);
        case 'B':
            return "X";
        case 'T':
            return "2";
        case 'D':
            return "31122000";
        default:
            return d.Identifica;
    }
}

}  // namespace

std::map<std::string, std::string> ListaValores::LeeValores(const std::string& fichero)
{
    std::ifstream in(fichero, std::ios::binary);
    if (!in)
        throw std::runtime_error("no se puede leer " + fichero);
    std::map<std::string, std::string> r;
    std::string linea;
    int n = 0;
    while (std::getline(in, linea)) {
        ++n;
        // Binary mode keeps the carriage return of CRLF files, which would otherwise end up in the
        // value.
        if (!linea.empty() && linea.back() == '\r')
            linea.pop_back();
        if (linea.empty() || linea[0] == '#')
            continue;
        const auto tab = linea.find('\t');
        if (tab == std::string::npos)
            throw std::runtime_error(fichero + ":" + std::to_string(n) + ": falta el tabulador");
        // Only the first tab separates, so later ones stay in the value; a repeated name keeps its
        // last line.
        r[linea.substr(0, tab)] = linea.substr(tab + 1);
    }
    return r;
}

void ListaValores::pon(ControlDescriptor& d, const std::string& texto)
{
    const std::size_t elemento = tamanoElemento(d);
    const std::size_t cuenta = static_cast<std::size_t>(std::max(d.valoresPersona, 1));
    // Zeroed, one slot per person, plus a final zero byte: three doubles take 25 bytes and the
    // third starts at offset 16. Persons without a part keep zero bytes.
    std::vector<char>& almacen = m_almacen.emplace_back(elemento * cuenta + 1, '\0');
    const auto partes = parte(texto, ';');
    for (std::size_t i = 0; i < partes.size() && i < cuenta; ++i) {
        char* destino = almacen.data() + i * elemento;
        const std::string& p = partes[i];
        switch (d.Tipo()) {
            case 'F':
            case 'M':
            case 'R': {
                const double v = p.empty() ? 0 : std::stod(p);
                std::memcpy(destino, &v, sizeof v);
                break;
            }
            case 'C':
            case 'I': {
                const std::int32_t v = p.empty() ? 0 : std::stoi(p);
                std::memcpy(destino, &v, sizeof v);
                break;
            }
            case 'B':
                *destino = p == "X" || p == "x" || p == "1" ? 1 : 0;
                break;
            case 'T':
                *destino = static_cast<char>(p.empty() ? 0 : std::stoi(p));
                break;
            default: {
                // Convert before sizing: the slot is measured in single-byte characters, and
                // cutting UTF-8 could split one. Short text is padded with spaces.
                std::string t = cp1252::desdeUtf8(p);
                t.resize(elemento, ' ');
                std::memcpy(destino, t.data(), elemento);
                break;
            }
        }
    }
    d.valor = almacen.data();
}

void ListaValores::BindControls(int)
{
    // This frees the buffers of an earlier binding, so the loop has to give every control a new
    // pointer.
    m_almacen.clear();
    m_almacen.reserve(static_cast<std::size_t>(GetSize()));
    for (int i = 0; i < GetSize(); ++i) {
        ControlDescriptor& d = *GetAt(i);
        const auto it = m_valores.find(d.Identifica);
        try {
            pon(d, it != m_valores.end() ? it->second : m_muestra ? muestra(d, i) : std::string());
        } catch (const std::exception&) {
            throw std::runtime_error(std::string("valor no válido para ") + d.Identifica);
        }
    }
}
