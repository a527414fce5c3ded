#pragma once

// The sources of the help files Nvr2000<l>.HLP, one per interface language.
//
// <carpeta>/grupos.txt, tab-separated, one row per text with its four languages (e c g v):
//   titulo        <title of the help file>
//   indice        <the words of the link back to the index>
//   grupo:<key>   <heading of a section of the index>   (the sections in this order)
// Lines starting with '#' and empty lines are skipped.
//
// <carpeta>/temas/*.txt, one file per help topic:
//   # comments, only before the first text
//   tema <n>            help context number (1-999); topic 1 is the index
//   grupo <key>         the index section that lists it (not for topic 1)
//   orden <n>           place within its section (default: the topic number)
//   [e] <title>         then the topic's HTML body in that language, up to the next [x] line;
//   [c] ... [g] ... [v] one block per language, all four.
// A link to another topic is written <a href="#c<n>">.
//
// Each language's file holds every topic as <a name="c<n>"></a><h2>title</h2>body; topic 1 is
// followed by the list of all other topics, section by section, and every other topic ends with a
// link back to it.

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace ayuda {

inline constexpr char kIdiomas[] = "ecgv";

struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Texto {
    std::string titulo;
    std::string cuerpo;
};

struct Tema {
    int numero = 0;
    int orden = 0;
    std::string grupo;
    std::map<char, Texto> textos;  ///< by language letter
    std::string origen;            ///< the source file
};

/// A row of grupos.txt: the text in each language.
using Textos = std::map<char, std::string>;

struct Fuentes {
    Textos titulo;
    Textos indice;
    std::vector<std::pair<std::string, Textos>> grupos;  ///< in index order
    std::vector<Tema> temas;                             ///< by topic number
};

/// Reads and checks the sources in `carpeta`: every topic in four languages with a title and a
/// body, numbers unique, sections known, every link to a topic that exists. Throws Error naming
/// the file (and line) at fault.
Fuentes Lee(const std::string& carpeta);

/// The help file of language `idioma` (UTF-8 HTML).
std::string Archivo(const Fuentes& fuentes, char idioma);

/// The help file's name for `idioma`: "Nvr2000<l>.HLP".
std::string NombreArchivo(char idioma);

}  // namespace ayuda
