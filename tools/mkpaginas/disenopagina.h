#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

/// A form page's design source (data/pages/<page>.pag): the page row, its fields with every
/// ControlX column and their texts per language, and the drawing of its image.
///
/// Lines are TAB-separated; '#' starts a comment line. Coordinates are in 1/1004 of the page width.
///   pagina <n> | tipodec <n> | cuadros <n> | imagen <name, character 7 = language letter>
///   alto <page height in units, default 1420 (A4)> | titulo <lang> <text>
///   ayuda <n>   (the page's help topic: the help context of every field without ayuda= of its own)
///   copia <another image name>   (the same images written under a second name too)
///   impresion <name>   a second image, for print, where it differs from the screen's (see solo)
///   solo <todas|pantalla|impresion>   the drawing lines that follow go to both images, to the screen
///                one only or to the print one only (with an `impresion` image; default todas)
///   codigo <n>   the page's record goes into the two-dimensional data code (CONTPDF rows): its
///                first sheet and n continuation sheets, each transmitted field in telematic order
///   pluma <width> <RRGGBB> | relleno <RRGGBB or no> | fuente <height> <normal|negrita> | color <RRGGBB>
///   caja x1 y1 x2 y2 | linea x1 y1 x2 y2 | polilinea x y x y ... | poligono x y x y ...
///   texto x y <i|c|d> <lang or *> <text>
///   campo <Identifica> <StrValidac> x1 y1 x2 y2 [ayuda=n sololectura=n pintaren=n tabla=s ventana=s
///         negativos=n internet=WWDT id=n pintacero=n marco=0]
///   titulocampo <lang> <text> | descripcion <lang> <text>      (of the last field)
/// Telematic order: the fields with id= other than 999 carry the orders 1 to n once each (an id
/// above 1000 counts as id - 1002); a page that gives no id= at all has its fields with internet=
/// numbered in field order. A field with internet= but without id= on a page with ids is refused.
/// Texts are UTF-8; a language without its own text takes the Castellano one.
namespace diseno {

struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Campo {
    std::string identifica, validacion, tabla, ventana, internet;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int ayuda = 0, soloLectura = 0, pintarEn = 0, negativos = 0, idInternet = 999, pintaCero = 0;
    bool conId = false;  ///< the line gave id=
    std::string donde;   ///< file:line of the field, for messages
    bool marco = true;
    std::map<char, std::string> titulo, descripcion;
};

struct Dibujo {
    std::string orden;  ///< caja, linea, polilinea, poligono, texto, pluma, relleno, fuente, color
    std::vector<int> numeros;
    std::string opcion;  ///< alignment, colour, weight
    char idioma = '*';
    std::string texto;
    char destino = 't';  ///< 't' both images, 'p' the screen one, 'i' the print one
};

struct Pagina {
    int numero = 0, tipoDec = 0, cuadros = 0, alto = 1420, ayuda = 0;
    int hojasCodigo = -1;  ///< continuation sheets in the data code; -1: the page is not in it
    std::string imagen;
    std::vector<std::string> copias;
    std::string impresion;  ///< the print image's name; empty: print uses the screen image
    std::map<char, std::string> titulo;
    std::vector<Campo> campos;
    std::vector<Dibujo> dibujo;
};

/// Reads one design source. Throws Error with the file and line on bad input.
Pagina lee(const std::string& fichero);

/// The text of `idioma`, else the Castellano one.
std::string textoEn(const std::map<char, std::string>& textos, char idioma);

/// Characters a field of format `internet` (WWDT) takes in its page record: WW + D, D counted 0 for
/// the types B, C and X; 0 without a format.
int anchoRegistro(const std::string& internet);

/// Writes the page's rows under `filas` (ControlX/, Control%/<l>/, Paginasx/, Paginas%/<l>/, and
/// CONTPDF/ for a page in the data code) and its four images (one per language) under `imagenes`.
void escribe(const Pagina& p, const std::string& filas, const std::string& imagenes);

}  // namespace diseno
