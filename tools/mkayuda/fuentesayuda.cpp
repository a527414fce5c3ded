/*
 * Loads the help sources of one folder, checks them and renders them as one HTML document per
 * language. Lee reads the groups first and then the topic files, and only afterwards checks what
 * spans files: topic 1, known groups and link targets. Archivo relies on those checks, since it
 * fetches each text with at(), which throws when a language is absent. A failed check throws
 * Error, so the caller gets a complete Fuentes or none.
 */
#include "fuentesayuda.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string_view>
#include <utility>

namespace ayuda {

namespace {

namespace fs = std::filesystem;

std::vector<std::string> lineas(const fs::path& ruta)
{
    std::ifstream f(ruta, std::ios::binary);
    if (!f)
        throw Error(ruta.string() + ": no se puede leer");
    std::vector<std::string> resultado;
    std::string linea;
    while (std::getline(f, linea)) {
        // The stream is binary, so a CR LF ending leaves the CR on the line; dropping it makes
        // both kinds of ending read alike.
        if (!linea.empty() && linea.back() == '\r')
            linea.pop_back();
        resultado.push_back(linea);
    }
    return resultado;
}

// Empty fields in the middle are kept, but a tab at the very end adds none: "a\t\tb" gives three
// fields and "a\tb\t" gives two.
std::vector<std::string> campos(const std::string& linea)
{
    std::vector<std::string> resultado;
    std::string campo;
    std::istringstream in(linea);
    while (std::getline(in, campo, '\t'))
        resultado.push_back(campo);
    return resultado;
}

std::string recorta(const std::string& s)
{
    const auto inicio = s.find_first_not_of(" \t");
    // A blank string has to leave here, because substr(npos) would throw out_of_range.
    if (inicio == std::string::npos)
        return {};
    return s.substr(inicio, s.find_last_not_of(" \t") - inicio + 1);
}

int numero(const std::string& texto, const std::string& donde)
{
    const std::string t = recorta(texto);
    // One to four ASCII digits, so signs are refused and stoi cannot overflow. 0 passes here;
    // leeTema refuses it as a topic number but accepts it as orden.
    if (t.empty() || t.size() > 4 || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }))
        throw Error(donde + ": número no válido \"" + texto + "\"");
    return std::stoi(t);
}

// strchr also finds the closing null of kIdiomas, so without the first test a null character would
// count as a language.
bool esIdioma(char c) { return c && std::strchr(kIdiomas, c); }

void leeGrupos(const fs::path& ruta, Fuentes& f)
{
    const std::vector<std::string> ls = lineas(ruta);
    for (std::size_t i = 0; i < ls.size(); ++i) {
        if (ls[i].empty() || ls[i][0] == '#')
            continue;
        const std::string donde = ruta.string() + ":" + std::to_string(i + 1);
        const std::vector<std::string> c = campos(ls[i]);
        // A row whose last text is empty ends in a tab and gives only four fields, so it fails
        // here and not at the check of each text.
        if (c.size() != 5)
            throw Error(donde + ": se esperan una clave y los textos en los cuatro idiomas");
        Textos textos;
        for (std::size_t l = 0; l < 4; ++l) {
            if (recorta(c[l + 1]).empty())
                throw Error(donde + ": falta el texto en el idioma " + std::string(1, kIdiomas[l]));
            textos[kIdiomas[l]] = c[l + 1];
        }
        // A second titulo or indice row replaces the first, while each grupo: row is appended,
        // which fixes the order of the index sections. The prefix has 6 characters, so "grupo:"
        // without a key ends as an unknown key.
        if (c[0] == "titulo")
            f.titulo = textos;
        else if (c[0] == "indice")
            f.indice = textos;
        else if (c[0].rfind("grupo:", 0) == 0 && c[0].size() > 6)
            f.grupos.emplace_back(c[0].substr(6), textos);
        else
            throw Error(donde + ": clave desconocida \"" + c[0] + "\"");
    }
    if (f.titulo.empty() || f.indice.empty() || f.grupos.empty())
        throw Error(ruta.string() + ": faltan el título, el texto del índice o los grupos");
}

Tema leeTema(const fs::path& ruta)
{
    Tema t;
    t.origen = ruta.string();
    const std::vector<std::string> ls = lineas(ruta);
    // While this is 0 the lines are read as settings; from the first language line on, everything
    // belongs to the text of the language it holds.
    char idioma = 0;
    bool hayOrden = false;
    for (std::size_t i = 0; i < ls.size(); ++i) {
        const std::string& l = ls[i];
        const std::string donde = t.origen + ":" + std::to_string(i + 1);
        // Only the four language letters open a block, so a line that starts with "[x]" inside a
        // body stays part of that body.
        if (l.size() >= 3 && l[0] == '[' && l[2] == ']' && esIdioma(l[1])) {
            idioma = l[1];
            // Must come before operator[] creates the entry below, or every block would look
            // repeated.
            if (t.textos.count(idioma))
                throw Error(donde + ": el idioma " + std::string(1, idioma) + " está repetido");
            t.textos[idioma].titulo = recorta(l.substr(3));
            continue;
        }
        // Nothing is skipped inside a body: empty lines and lines starting with '#' are kept as
        // text.
        if (idioma) {
            t.textos[idioma].cuerpo += l + "\n";
            continue;
        }
        if (recorta(l).empty() || l[0] == '#')
            continue;
        const auto espacio = l.find_first_of(" \t");
        const std::string clave = l.substr(0, espacio);
        // The value is all that follows the first blank, trimmed: "grupo   ab cd" gives "ab cd". A
        // key alone gives an empty value, which numero refuses.
        const std::string valor = espacio == std::string::npos ? std::string() : recorta(l.substr(espacio));
        if (clave == "tema")
            t.numero = numero(valor, donde);
        else if (clave == "grupo")
            t.grupo = valor;
        else if (clave == "orden") {
            t.orden = numero(valor, donde);
            hayOrden = true;
        } else
            throw Error(donde + ": línea no válida \"" + l + "\"");
    }
    // The number starts at 0, so a file without a tema line and one with "tema 0" both end here.
    if (t.numero < 1)
        throw Error(t.origen + ": falta el número del tema (tema <n>)");
    // The flag is needed because 0 is a valid orden and cannot stand for "not given".
    if (!hayOrden)
        t.orden = t.numero;
    for (const char* l = kIdiomas; *l; ++l) {
        auto i = t.textos.find(*l);
        if (i == t.textos.end())
            throw Error(t.origen + ": falta el texto en el idioma " + std::string(1, *l));
        // Each body line was stored with its line feed, so a body of empty lines is not an empty
        // string; one that holds only line feeds counts as having no body.
        if (i->second.titulo.empty() || recorta(i->second.cuerpo).find_first_not_of("\n") == std::string::npos)
            throw Error(t.origen + ": el texto en el idioma " + std::string(1, *l) + " no tiene título o cuerpo");
    }
    return t;
}

// Each link to a topic in a text, href="#c<number>": the whole link and its number.
std::vector<std::pair<std::string, std::string>> enlaces(const std::string& texto)
{
    static constexpr std::string_view inicio = "href=\"#c";
    std::vector<std::pair<std::string, std::string>> r;
    for (std::size_t p = texto.find(inicio); p != std::string::npos; p = texto.find(inicio, p + 1)) {
        const std::size_t numero = p + inicio.size();
        std::size_t fin = numero;
        while (fin < texto.size() && texto[fin] >= '0' && texto[fin] <= '9')
            ++fin;
        // The digits must be there and the quote must follow them at once: href="#c12" yields
        // "12", while href="#c" and href="#c12x" are not taken as topic links.
        if (fin > numero && fin < texto.size() && texto[fin] == '"')
            r.emplace_back(texto.substr(p, fin + 1 - p), texto.substr(numero, fin - numero));
    }
    return r;
}

}  // namespace

Fuentes Lee(const std::string& carpeta)
{
    Fuentes f;
    leeGrupos(fs::path(carpeta) / "grupos.txt", f);
    const fs::path temas = fs::path(carpeta) / "temas";
    if (!fs::is_directory(temas))
        throw Error(temas.string() + ": no existe la carpeta de los temas");
    std::vector<fs::path> rutas;
    for (const fs::directory_entry& e : fs::directory_iterator(temas))
        if (e.is_regular_file() && e.path().extension() == ".txt")
            rutas.push_back(e.path());
    // A directory is listed in no fixed order; sorting makes the file named in a duplicate error
    // the same on each run.
    std::sort(rutas.begin(), rutas.end());
    std::map<int, std::string> numeros;
    for (const fs::path& r : rutas) {
        Tema t = leeTema(r);
        // emplace leaves an existing entry alone, so i->second still names the file that took the
        // number first.
        if (auto [i, nuevo] = numeros.emplace(t.numero, t.origen); !nuevo)
            throw Error(t.origen + ": el tema " + std::to_string(t.numero) + " ya está en " + i->second);
        f.temas.push_back(std::move(t));
    }
    // Numbers are at least 1, so after sorting topic 1 can only be at the front. Archivo keeps
    // this order, which puts the index at the top of the document.
    std::sort(f.temas.begin(), f.temas.end(), [](const Tema& a, const Tema& b) { return a.numero < b.numero; });
    if (f.temas.empty() || f.temas.front().numero != 1)
        throw Error(temas.string() + ": falta el tema 1, el índice");
    for (const Tema& t : f.temas) {
        if (t.numero == 1)
            continue;
        const bool conocido =
            std::any_of(f.grupos.begin(), f.grupos.end(), [&t](const auto& g) { return g.first == t.grupo; });
        if (!conocido)
            throw Error(t.origen + ": grupo desconocido \"" + t.grupo + "\"");
    }
    // Waits until all topics are loaded, as a link may point to a topic from a later file.
    for (const Tema& t : f.temas)
        for (const auto& [idioma, texto] : t.textos)
            for (const auto& [enlace, numero] : enlaces(texto.cuerpo))
                if (!numeros.count(std::stoi(numero)))
                    throw Error(t.origen + ": [" + std::string(1, idioma) +
                                "] enlace a un tema que no existe: " + enlace);
    return f;
}

std::string NombreArchivo(char idioma) { return std::string("Nvr2000") + idioma + ".HLP"; }

std::string Archivo(const Fuentes& f, char idioma)
{
    auto texto = [idioma](const Textos& t) { return t.at(idioma); };
    auto ancla = [](int n) { return "<a name=\"c" + std::to_string(n) + "\"></a>"; };
    std::string html = "<html><head><meta charset=\"utf-8\"><title>" + texto(f.titulo) + "</title></head><body>\n";
    for (const Tema& t : f.temas) {
        const Texto& x = t.textos.at(idioma);
        // Title and body go in without escaping, so the sources must already be valid HTML,
        // entities included.
        html += ancla(t.numero) + "<h2>" + x.titulo + "</h2>\n" + x.cuerpo;
        if (t.numero == 1) {
            for (const auto& [clave, titulo] : f.grupos) {
                std::vector<const Tema*> del;
                for (const Tema& o : f.temas)
                    if (o.numero != 1 && o.grupo == clave)
                        del.push_back(&o);
                // A group without topics gets neither a heading nor an empty list.
                if (del.empty())
                    continue;
                // f.temas is sorted by number and the sort is stable, so topics with equal orden
                // stay in number order: 5 and 8, both with orden 3, are listed as 5, 8.
                std::stable_sort(del.begin(), del.end(),
                                 [](const Tema* a, const Tema* b) { return a->orden < b->orden; });
                html += "<h3>" + texto(titulo) + "</h3>\n<ul>\n";
                for (const Tema* o : del)
                    html += "<li><a href=\"#c" + std::to_string(o->numero) + "\">" + o->textos.at(idioma).titulo +
                            "</a></li>\n";
                html += "</ul>\n";
            }
        } else {
            html += "<p><a href=\"#c1\">" + texto(f.indice) + "</a></p>\n";
        }
        html += "<hr/>\n";
    }
    return html + "</body></html>\n";
}

}  // namespace ayuda
