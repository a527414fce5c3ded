/*
 * Reads a page design from a tab-separated text file and writes the table rows and WMF images of
 * that page. lee turns each line into a setting, a drawing order or a field of a Pagina, and has
 * ordenTelematico settle the order of the transmitted fields once all are known. escribe then
 * writes the row files, with filasCodigo for pages that carry the code, and calls imagen for each
 * language. The position of a field in the source gives its number in the rows, and the same
 * coordinates feed both the rows and the boxes in the images.
 */
#include "disenopagina.h"

#include "escritorwmf.h"

#include <platform/base/cp1252.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace diseno {
namespace {

// There is no closing null, so this array suits range loops but not string functions.
const char kIdiomas[] = {'e', 'c', 'g', 'v'};

// Empty fields are kept and an empty line still gives one, so the order name c[0] exists for every
// line.
std::vector<std::string> parte(const std::string& linea)
{
    std::vector<std::string> r;
    std::string actual;
    for (char c : linea) {
        if (c == '\t') {
            r.push_back(actual);
            actual.clear();
        } else {
            actual += c;
        }
    }
    r.push_back(actual);
    return r;
}

Error numeroNoValido(const std::string& t, const std::string& donde)
{
    return Error(donde + ": número no válido '" + t + "'");
}

// The whole text must be used: for "12a" stoi reads 2 of 3 characters, and the last throw refuses
// it. Text that is no number or does not fit an int arrives as a standard exception and becomes
// the same Error. Leading blanks pass, since stoi skips them and counts them as used.
int entero(const std::string& t, const std::string& donde)
{
    try {
        std::size_t usado = 0;
        const int v = std::stoi(t, &usado);
        if (usado == t.size())
            return v;
    } catch (const std::exception&) {
        throw numeroNoValido(t, donde);
    }
    throw numeroNoValido(t, donde);
}

// Follows the same rule as entero, for fractions. The overload that takes a double does the
// opposite and formats a number.
double real(const std::string& t, const std::string& donde)
{
    try {
        std::size_t usado = 0;
        const double v = std::stod(t, &usado);
        if (usado == t.size())
            return v;
    } catch (const std::exception&) {
        throw numeroNoValido(t, donde);
    }
    throw numeroNoValido(t, donde);
}

std::uint32_t rgb(const std::string& t, const std::string& donde)
{
    // Checked by hand because stoul alone would also accept a sign, a 0x prefix or fewer digits.
    if (t.size() != 6 || t.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        throw Error(donde + ": color no válido '" + t + "'");
    return static_cast<std::uint32_t>(std::stoul(t, nullptr, 16));
}

// The wildcard is accepted only where conComodin allows it, which is for the drawn texts; titles
// and descriptions need a real language.
char idioma(const std::string& t, const std::string& donde, bool conComodin)
{
    if (t.size() == 1 && (t[0] == 'e' || t[0] == 'c' || t[0] == 'g' || t[0] == 'v' || (conComodin && t[0] == '*')))
        return t[0];
    throw Error(donde + ": idioma no válido '" + t + "'");
}

void cabe(const std::string& texto, std::size_t maximo, const std::string& que, const std::string& donde)
{
    // The limit counts characters as stored in cp1252, one byte each: "año" counts 3, although it
    // takes 4 bytes in UTF-8.
    if (cp1252::desdeUtf8(texto).size() > maximo)
        throw Error(donde + ": " + que + " de más de " + std::to_string(maximo) + " caracteres");
}

// Pads with blanks on the left to four places: 7 gives "   7" and 1234 gives "1234". The row files
// share keys written this way, so all of them must go through here to match.
std::string numero4(int n)
{
    char t[16];
    std::snprintf(t, sizeof t, "%4d", n);
    return t;
}

std::string real(double v)
{
    char t[32];
    // %g keeps six significant digits and drops trailing zeros: 12.50 is written as 12.5 and 100.0
    // as 100.
    std::snprintf(t, sizeof t, "%g", v);
    return t;
}

void escribeFichero(const fs::path& ruta, const std::string& contenido)
{
    fs::create_directories(ruta.parent_path());
    {
        std::ofstream out(ruta, std::ios::binary);
        out << contenido;
        if (!out)
            throw Error("no se puede escribir " + ruta.string());
    }
    // Reference data: readable by every user of the installation.
    std::error_code ec;
    // The overload with an error code does not throw, so a file whose permissions cannot be
    // changed is still kept.
    fs::permissions(
        ruta, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read, ec);
}

void campoOpcion(Campo& c, const std::string& opcion, const std::string& donde)
{
    // Splits at the first '=', so the value may hold more of them.
    const auto igual = opcion.find('=');
    if (igual == std::string::npos)
        throw Error(donde + ": opción sin valor '" + opcion + "'");
    const std::string clave = opcion.substr(0, igual), valor = opcion.substr(igual + 1);
    if (clave == "ayuda")
        c.ayuda = entero(valor, donde);
    else if (clave == "sololectura")
        c.soloLectura = entero(valor, donde);
    else if (clave == "pintaren")
        c.pintarEn = entero(valor, donde);
    else if (clave == "tabla")
        c.tabla = valor;
    else if (clave == "ventana")
        c.ventana = valor;
    else if (clave == "negativos")
        c.negativos = entero(valor, donde);
    else if (clave == "internet")
        c.internet = valor;
    else if (clave == "id") {
        c.idInternet = entero(valor, donde);
        // Records that the source gave an order, which ordenTelematico cannot tell from the number
        // alone.
        c.conId = true;
    } else if (clave == "pintacero")
        c.pintaCero = entero(valor, donde);
    else if (clave == "marco")
        c.marco = entero(valor, donde) != 0;
    else
        throw Error(donde + ": opción desconocida '" + clave + "'");
    if (c.pintarEn < 0 || c.pintarEn > 2)
        throw Error(donde + ": pintaren va de 0 a 2");
}

// The orders of the transmitted fields: numbered in field order when the page gives none, else
// 1 to n once each.
void ordenTelematico(Pagina& p)
{
    // A single id= anywhere switches the whole page to explicit orders.
    const bool conIds = std::any_of(p.campos.begin(), p.campos.end(), [](const Campo& c) { return c.conId; });
    int n = 0;
    // Without explicit orders the fields with a telematic format get 1, 2, 3 and so on in source
    // order. With them, a field that has a format but no id= is an error, as no number could be
    // chosen for it without risking a clash.
    for (Campo& c : p.campos) {
        if (!conIds && !c.internet.empty())
            c.idInternet = ++n;
        else if (!c.conId && !c.internet.empty())
            throw Error(c.donde + ": el campo " + c.identifica +
                        " tiene formato telemático sin id=; en una página con órdenes cada campo transmitido "
                        "lleva el suyo");
    }
    if (!conIds)
        return;
    // Fields with 999 take no part: they are neither counted here nor checked below.
    n = static_cast<int>(
        std::count_if(p.campos.begin(), p.campos.end(), [](const Campo& c) { return c.idInternet != 999; }));
    std::map<int, const Campo*> vistos;
    for (const Campo& c : p.campos) {
        if (c.idInternet == 999)
            continue;
        // Values above 1000 stand for an order shifted by 1002: 1003 is order 1 and 1005 is order
        // 3, while 1001 and 1002 fall below 1 and are refused. filasCodigo undoes the same shift,
        // so both must change together.
        const int orden = c.idInternet > 1000 ? c.idInternet - 1002 : c.idInternet;
        if (orden < 1 || orden > n)
            throw Error(c.donde + ": el orden telemático " + std::to_string(orden) + " del campo " + c.identifica +
                        " queda fuera de 1 a " + std::to_string(n) + " (los campos transmitidos de la página)");
        // There are n fields, all within 1 to n; once none repeats, every order is taken exactly
        // once and no gap can remain.
        const auto [otro, nuevo] = vistos.emplace(orden, &c);
        if (!nuevo)
            throw Error(c.donde + ": el campo " + c.identifica + " repite el orden telemático " +
                        std::to_string(orden) + " del campo " + otro->second->identifica);
    }
}

// The page image for the screen or, with `impresion`, for print: the drawing lines of that image and
// the boxes of the fields drawn there (a page with its own print image keeps the boxes of print-only
// fields off the screen).
std::vector<std::uint8_t> imagen(const Pagina& p, char l, bool impresion)
{
    const int anchoCaja = 790;
    // Scales the height by the same 790/1004 as the width. Adding 502, half the divisor, rounds to
    // the nearest whole number: a height of 1400 gives 1106502 / 1004 = 1102, where the exact
    // value is 1101.6.
    const int altoCaja = (790 * p.alto + 502) / 1004;
    EscritorWmf w(1004, p.alto, anchoCaja, altoCaja, 254);
    // Starting pen, brush and font, for pages that draw before they set their own.
    w.pluma(0, 1, 0x000000);
    w.brocha(true, 0xFFFFFF);
    w.fuente(11, false);
    // Source order matters, because pluma, relleno, fuente and color stay in force for what
    // follows. An order meant for the other image is skipped whole, so a pen set under "solo
    // impresion" does not change the one used on screen.
    for (const Dibujo& d : p.dibujo) {
        if (d.destino != 't' && d.destino != (impresion ? 'i' : 'p'))
            continue;
        const auto& n = d.numeros;
        if (d.orden == "pluma") {
            w.pluma(0, n[0], static_cast<std::uint32_t>(n[1]));
        } else if (d.orden == "relleno") {
            // "relleno no" is stored without numbers, hence the test before n[0].
            w.brocha(d.opcion == "no", static_cast<std::uint32_t>(n.empty() ? 0 : n[0]));
        } else if (d.orden == "fuente") {
            w.fuente(n[0], d.opcion == "negrita");
        } else if (d.orden == "color") {
            w.colorTexto(static_cast<std::uint32_t>(n[0]));
        } else if (d.orden == "caja") {
            w.rectangulo(n[0], n[1], n[2], n[3]);
        } else if (d.orden == "linea") {
            w.linea(n[0], n[1], n[2], n[3]);
        } else if (d.orden == "polilinea") {
            w.polilinea(n);
        } else if (d.orden == "poligono") {
            w.poligono(n);
        } else if (d.orden == "texto") {
            bool dibuja = d.idioma == '*' || d.idioma == l;
            // A text in 'e' also fills in for a language without its own text at that place. If a
            // 'v' text has the same coordinates and the same destination, the 'e' text is left out
            // of the v image; otherwise it is drawn there. Coordinates must match exactly, so
            // moving one translation alone makes both appear.
            if (d.idioma == 'e' && l != 'e') {
                dibuja = true;
                for (const Dibujo& otro : p.dibujo)
                    if (otro.orden == "texto" && otro.idioma == l && otro.numeros == d.numeros &&
                        otro.destino == d.destino)
                        dibuja = false;
            }
            if (!dibuja)
                continue;
            // Centre, right and left in the alignment values of Windows metafiles.
            w.alineacion(d.opcion == "c" ? 6u : d.opcion == "d" ? 2u : 0u);
            w.texto(n[0], n[1], cp1252::desdeUtf8(d.texto));
        }
    }
    // Every field's box, so that image and controls never drift apart.
    w.pluma(0, 1, 0x000000);
    w.brocha(true, 0xFFFFFF);
    // The boxes come last, after pen and brush are set anew, since the drawing may have left
    // others in force. With pintarEn 1 a field has no box in either image; with 2 it is missing
    // only from the screen image of a page that has its own print image. Fractions of the
    // coordinates are cut off, so 10.7 is drawn at 10.
    for (const Campo& c : p.campos)
        if (c.marco && c.pintarEn != 1 && (impresion || p.impresion.empty() || c.pintarEn != 2))
            w.rectangulo(static_cast<int>(c.x1), static_cast<int>(c.y1), static_cast<int>(c.x2),
                         static_cast<int>(c.y2));
    return w.fichero();
}

}  // namespace

// Falls back to 'e' and then to an empty string, so a page written only in 'e' still fills the
// rows of all languages. A text that is present but empty is returned as it is, without falling
// back.
std::string textoEn(const std::map<char, std::string>& textos, char l)
{
    auto it = textos.find(l);
    if (it == textos.end())
        it = textos.find('e');
    return it == textos.end() ? std::string() : it->second;
}

Pagina lee(const std::string& fichero)
{
    std::ifstream in(fichero, std::ios::binary);
    if (!in)
        throw Error("no se puede leer " + fichero);
    Pagina p;
    std::string linea;
    int n = 0;
    // Image for which the drawing orders that follow are meant; it holds until the next 'solo'
    // line.
    char destino = 't';
    while (std::getline(in, linea)) {
        ++n;
        if (!linea.empty() && linea.back() == '\r')
            linea.pop_back();
        if (linea.empty() || linea[0] == '#')
            continue;
        const std::string donde = fichero + ":" + std::to_string(n);
        const auto c = parte(linea);
        // Compared again at the end of the loop to see whether this line added a drawing, so that
        // the branches need not set the destination themselves.
        const std::size_t dibujos = p.dibujo.size();
        const std::string& orden = c[0];
        // Asks for k fields after the order name, which makes c[1] to c[k] valid. Each branch must
        // call it before it reads them.
        auto pide = [&](std::size_t k) {
            if (c.size() < k + 1)
                throw Error(donde + ": '" + orden + "' necesita " + std::to_string(k) + " valores");
        };
        // Joins the remaining fields with tabs again, so a text that itself holds tabs comes back
        // whole.
        auto resto = [&](std::size_t desde) {
            std::string r;
            for (std::size_t i = desde; i < c.size(); ++i)
                r += (i > desde ? "\t" : "") + c[i];
            return r;
        };
        if (orden == "pagina") {
            pide(1);
            p.numero = entero(c[1], donde);
        } else if (orden == "tipodec") {
            pide(1);
            p.tipoDec = entero(c[1], donde);
        } else if (orden == "cuadros") {
            pide(1);
            p.cuadros = entero(c[1], donde);
        } else if (orden == "imagen") {
            pide(1);
            p.imagen = c[1];
            // At least 8 characters are needed because escribe puts the language letter at index
            // 7. The same holds for the names in copia and impresion.
            if (p.imagen.size() < 8 || p.imagen.size() > 61)
                throw Error(donde + ": el nombre de la imagen lleva de 8 a 61 caracteres");
        } else if (orden == "copia") {
            pide(1);
            if (c[1].size() < 8 || c[1].size() > 61)
                throw Error(donde + ": el nombre de la imagen lleva de 8 a 61 caracteres");
            p.copias.push_back(c[1]);
        } else if (orden == "impresion") {
            pide(1);
            if (c[1].size() < 8 || c[1].size() > 61)
                throw Error(donde + ": el nombre de la imagen lleva de 8 a 61 caracteres");
            p.impresion = c[1];
        } else if (orden == "solo") {
            pide(1);
            if (c[1] != "todas" && c[1] != "pantalla" && c[1] != "impresion")
                throw Error(donde + ": 'solo' va seguido de todas, pantalla o impresion");
            // The first letters t, p and i are the values that imagen compares, so another word
            // here would need an initial of its own.
            destino = c[1][0];
        } else if (orden == "codigo") {
            pide(1);
            p.hojasCodigo = entero(c[1], donde);
            // filasCodigo gives the sheet a single digit of its row number, so a 10 would run into
            // the page number. 0 still means one sheet, the main one.
            if (p.hojasCodigo < 0 || p.hojasCodigo > 9)
                throw Error(donde + ": las hojas de continuación del código van de 0 a 9");
        } else if (orden == "ayuda") {
            pide(1);
            p.ayuda = entero(c[1], donde);
        } else if (orden == "alto") {
            pide(1);
            p.alto = entero(c[1], donde);
            if (p.alto < 100 || p.alto > 30000)
                throw Error(donde + ": alto fuera de límites");
        } else if (orden == "titulo") {
            pide(2);
            p.titulo[idioma(c[1], donde, false)] = resto(2);
            cabe(resto(2), 50, "título", donde);
        } else if (orden == "pluma") {
            pide(2);
            // Width first, then colour. Six hex digits reach at most 0xFFFFFF, so the colour fits
            // an int and converts back unchanged in imagen.
            p.dibujo.push_back({orden, {entero(c[1], donde), static_cast<int>(rgb(c[2], donde))}, {}, '*', {}});
        } else if (orden == "relleno") {
            pide(1);
            if (c[1] == "no")
                p.dibujo.push_back({orden, {}, "no", '*', {}});
            else
                p.dibujo.push_back({orden, {static_cast<int>(rgb(c[1], donde))}, {}, '*', {}});
        } else if (orden == "fuente") {
            pide(2);
            if (c[2] != "normal" && c[2] != "negrita")
                throw Error(donde + ": la fuente es normal o negrita");
            p.dibujo.push_back({orden, {entero(c[1], donde)}, c[2], '*', {}});
        } else if (orden == "color") {
            pide(1);
            p.dibujo.push_back({orden, {static_cast<int>(rgb(c[1], donde))}, {}, '*', {}});
        } else if (orden == "caja" || orden == "linea") {
            pide(4);
            p.dibujo.push_back({orden,
                                {entero(c[1], donde), entero(c[2], donde), entero(c[3], donde), entero(c[4], donde)},
                                {},
                                '*',
                                {}});
        } else if (orden == "polilinea" || orden == "poligono") {
            // The name and two points make the minimum of 5 fields, and the coordinates must come
            // in pairs: 7 fields are three points, 6 are refused.
            if (c.size() < 5 || (c.size() - 1) % 2)
                throw Error(donde + ": '" + orden + "' necesita pares de coordenadas");
            Dibujo d{orden, {}, {}, '*', {}};
            for (std::size_t i = 1; i < c.size(); ++i)
                d.numeros.push_back(entero(c[i], donde));
            p.dibujo.push_back(d);
        } else if (orden == "texto") {
            pide(5);
            if (c[3] != "i" && c[3] != "c" && c[3] != "d")
                throw Error(donde + ": alineación i, c o d");
            p.dibujo.push_back(
                {orden, {entero(c[1], donde), entero(c[2], donde)}, c[3], idioma(c[4], donde, true), resto(5)});
        } else if (orden == "campo") {
            pide(6);
            Campo f;
            f.identifica = c[1];
            f.donde = donde;
            f.validacion = c[2];
            f.x1 = real(c[3], donde);
            f.y1 = real(c[4], donde);
            f.x2 = real(c[5], donde);
            f.y2 = real(c[6], donde);
            // Options start after the six fixed values. Empty fields are skipped, so extra tabs
            // between options or at the end do no harm.
            for (std::size_t i = 7; i < c.size(); ++i)
                if (!c[i].empty())
                    campoOpcion(f, c[i], donde);
            if (f.identifica.empty() || f.identifica.size() > 10)
                throw Error(donde + ": el nombre del campo lleva de 1 a 10 caracteres");
            if (f.validacion.empty() || f.validacion.size() > 15)
                throw Error(donde + ": la validación lleva de 1 a 15 caracteres");
            cabe(f.tabla, 50, "tabla", donde);
            cabe(f.ventana, 25, "ventana", donde);
            cabe(f.internet, 4, "formato telemático", donde);
            // The corners must be given in ascending order; a box without width or height is
            // refused too.
            if (f.x2 <= f.x1 || f.y2 <= f.y1)
                throw Error(donde + ": rectángulo vacío");
            for (const Campo& otro : p.campos)
                if (otro.identifica == f.identifica)
                    throw Error(donde + ": campo repetido " + f.identifica);
            p.campos.push_back(f);
        } else if (orden == "titulocampo" || orden == "descripcion") {
            pide(2);
            // These lines describe the last field read, so they must come after its campo line.
            if (p.campos.empty())
                throw Error(donde + ": '" + orden + "' sin campo");
            const std::string t = resto(2);
            cabe(t, orden == "titulocampo" ? 50 : 79, orden, donde);
            (orden == "titulocampo" ? p.campos.back().titulo
                                    : p.campos.back().descripcion)[idioma(c[1], donde, false)] = t;
        } else {
            throw Error(donde + ": orden desconocida '" + orden + "'");
        }
        if (p.dibujo.size() > dibujos)
            p.dibujo.back().destino = destino;
    }
    // Checked only now, because the impresion line may come after the drawings it allows.
    if (p.impresion.empty())
        for (const Dibujo& d : p.dibujo)
            if (d.destino != 't')
                throw Error(fichero + ": 'solo' pantalla o impresion sin una imagen de impresión");
    if (p.numero <= 0 || p.numero > 9999)
        throw Error(fichero + ": falta el número de página");
    // Needs the complete list of fields, as the highest order allowed is the number of those that
    // take part.
    ordenTelematico(p);
    if (p.imagen.empty())
        throw Error(fichero + ": falta la imagen");
    return p;
}

// Width that a format takes in the record: the first two digits, plus the third unless the fourth
// character is B, C or X. "082N" takes 8 + 2 = 10 and "082X" takes 8. A format that is shorter or
// does not begin with three digits gives 0 and so takes no room.
int anchoRegistro(const std::string& f)
{
    if (f.size() < 4 || !std::isdigit(static_cast<unsigned char>(f[0])) ||
        !std::isdigit(static_cast<unsigned char>(f[1])) || !std::isdigit(static_cast<unsigned char>(f[2])))
        return 0;
    const int w = (f[0] - '0') * 10 + (f[1] - '0'), d = f[2] - '0';
    return w + (f[3] == 'B' || f[3] == 'C' || f[3] == 'X' ? 0 : d);
}

namespace {

// The page's rows of the data code: every transmitted field of each sheet the code carries, at its
// place in the page record, in telematic order; one sheet's fields lie together in code order.
std::string filasCodigo(const Pagina& p)
{
    std::vector<const Campo*> campos;
    for (const Campo& c : p.campos)
        if (c.idInternet != 999 && !c.internet.empty())
            campos.push_back(&c);
    auto orden = [](const Campo* c) { return c->idInternet > 1000 ? c->idInternet - 1002 : c->idInternet; };
    // Puts the fields in the order in which they lie in the record; the positions below are added
    // up along it.
    std::stable_sort(campos.begin(), campos.end(), [&](const Campo* a, const Campo* b) { return orden(a) < orden(b); });
    std::ostringstream r;
    r << "INDICEFICH\tIdentifica\tFmtPDF\tPOSINI\tNUMPDF\tCOMPLEMENT\tORDENPDF\n";
    // The limit is included, so hojasCodigo 0 gives one sheet and 2 gives three.
    for (int hoja = 0; hoja <= p.hojasCodigo; ++hoja) {
        // Each sheet starts again at 6, and every field begins where the one before ends: widths
        // 10 and 8 put the first three fields at 6, 16 and 24.
        int posicion = 6;
        for (const Campo* c : campos) {
            // Page, sheet and order in one number: page 12, sheet 3, order 5 gives 120000 + 3000 +
            // 5 = 123005.
            const long ordenPdf = p.numero * 10000L + hoja * 1000L + orden(c);
            r << numero4(p.numero) << '\t' << c->identifica << '\t' << c->internet << '\t' << posicion << '\t'
              << ordenPdf << '\t' << hoja << '\t' << ordenPdf << '\n';
            posicion += anchoRegistro(c->internet);
        }
    }
    return r.str();
}

}  // namespace

void escribe(const Pagina& p, const std::string& filas, const std::string& imagenes)
{
    const std::string clave = numero4(p.numero);
    const fs::path raiz(filas);
    // The file name carries the plain number and the rows inside the padded key: page 7 is written
    // to 7.tsv with "   7" in its rows.
    const std::string nombre = std::to_string(p.numero) + ".tsv";
    std::ostringstream controles;
    controles << "IndiceFich\tIndNumero\tCoor_1\tCoor_2\tCoor_3\tCoor_4\tNumeroDeCo\tSoloLectur\tPintarEn\t"
                 "Identifica\tStrValidac\tFicheroTab\tNombreVent\tAdmitNega\tFmInternet\tIdInternet\tPintaCero\n";
    for (std::size_t i = 0; i < p.campos.size(); ++i) {
        const Campo& c = p.campos[i];
        // The number i + 1 ties this row to the row of the same field in the texts written below,
        // so both loops must go through the fields in the same order. A field whose own help
        // number is 0 takes that of the page.
        controles << clave << '\t' << numero4(static_cast<int>(i + 1)) << '\t' << real(c.x1) << '\t' << real(c.y1)
                  << '\t' << real(c.x2) << '\t' << real(c.y2) << '\t' << (c.ayuda ? c.ayuda : p.ayuda) << '\t'
                  << c.soloLectura << '\t' << c.pintarEn << '\t' << c.identifica << '\t' << c.validacion << '\t'
                  << c.tabla << '\t' << c.ventana << '\t' << c.negativos << '\t' << c.internet << '\t' << c.idInternet
                  << '\t' << c.pintaCero << '\n';
    }
    escribeFichero(raiz / "ControlX" / nombre, controles.str());
    // A negative value means that the page has no data code, whereas 0 still writes its main
    // sheet.
    if (p.hojasCodigo >= 0)
        escribeFichero(raiz / "CONTPDF" / nombre, filasCodigo(p));
    escribeFichero(raiz / "Paginasx" / nombre, "IndiceFich\tTipoDec\tNumCuadros\tFicheroWMF\n" + clave + '\t' +
                                                   std::to_string(p.tipoDec) + '\t' + std::to_string(p.cuadros) + '\t' +
                                                   p.imagen + '\n');
    for (char l : kIdiomas) {
        std::ostringstream textos;
        textos << "IndiceFich\tIndNumero\tTituloVent\tTextoDibuj\n";
        for (std::size_t i = 0; i < p.campos.size(); ++i)
            textos << clave << '\t' << numero4(static_cast<int>(i + 1)) << '\t' << textoEn(p.campos[i].titulo, l)
                   << '\t' << textoEn(p.campos[i].descripcion, l) << '\n';
        // The '%' in the folder name with one subfolder per language is the layout that
        // fuentes::anadeFilas expands into four tables.
        escribeFichero(raiz / "Control%" / std::string(1, l) / nombre, textos.str());
        escribeFichero(raiz / "Paginas%" / std::string(1, l) / nombre,
                       "IndiceFich\tTituloPagi\n" + clave + '\t' + textoEn(p.titulo, l) + '\n');
        // Drawn once per language; the copies receive the same bytes under their own names.
        const auto bytes = imagen(p, l, false);
        std::vector<std::string> nombres = {p.imagen};
        nombres.insert(nombres.end(), p.copias.begin(), p.copias.end());
        for (std::string fichero : nombres) {
            // Replaces the eighth character with the language: "PAGINA1x.WMF" becomes
            // "PAGINA1e.WMF" for 'e'. lee has made sure that the name is long enough, and the loop
            // works on a copy, so p keeps the name as written.
            fichero[7] = l;
            escribeFichero(fs::path(imagenes) / fichero, std::string(bytes.begin(), bytes.end()));
        }
        // The print image is drawn separately because its drawings and boxes may differ from those
        // on screen; without a name for it the page has only the screen image.
        if (!p.impresion.empty()) {
            const auto impresa = imagen(p, l, true);
            std::string fichero = p.impresion;
            fichero[7] = l;
            escribeFichero(fs::path(imagenes) / fichero, std::string(impresa.begin(), impresa.end()));
        }
    }
}

}  // namespace diseno
