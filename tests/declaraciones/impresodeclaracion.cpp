/*
 * Reads a printed PDF back through poppler's commands and works out, from the reference database,
 * which characters of a submission record or of the code text belong to which field.
 * DisenoRegistro and DisenoCodigo turn table rows into running character ranges, so a caller can
 * cut the same field out of both texts and compare. HojasImpresas predicts the sheets in print
 * order, and its index lines up with those of TextoHojas, CodigosImpresos and Palabra::hoja.
 * RectanguloCampo answers in layout units, which must go through EnHoja, with the height from
 * AltoPagina, before they compare with word boxes.
 */
#include "impresodeclaracion.h"

#include <tests/output/lectorcodigos.h>

#include <platform/db/basedatos.h>

#include <QImage>
#include <QString>

#include <tests/common/citashell.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace impreso {
namespace {

// Characters a field takes in its record: WW + D, D counted 0 for the types B, C and X.
int anchoRegistro(const std::string& f)
{
    // A format too short to hold a type gives width 0, so the field ends where it starts and moves
    // nothing after it.
    if (f.size() < 4)
        return 0;
    // "112N" gives 11 + 2 = 13 characters, while "112X" gives 11.
    const int w = std::atoi(f.substr(0, 2).c_str()), d = f[2] - '0';
    return w + (f[3] == 'B' || f[3] == 'C' || f[3] == 'X' ? 0 : d);
}

std::string clavePagina(int pagina)
{
    // Page keys are text padded on the left to four characters: 201 becomes " 201" and 9200 stays
    // "9200".
    char t[8];
    std::snprintf(t, sizeof t, "%4d", pagina);
    return t;
}

}  // namespace

std::string Salida(const std::string& orden)
{
    std::string r;
    // The exit status is not looked at: a command that cannot start or fails yields whatever
    // reached standard output, perhaps nothing.
    if (FILE* p = ::popen(orden.c_str(), "r")) {
        char b[4096];
        std::size_t n;
        while ((n = std::fread(b, 1, sizeof b, p)) > 0)
            r.append(b, n);
        ::pclose(p);
    }
    return r;
}

std::vector<std::string> TextoHojas(const std::string& pdf)
{
    std::vector<std::string> r;
    const std::string todo = Salida("pdftotext -layout " + citaShell(pdf) + " -");
    std::size_t desde = 0;
    // pdftotext ends each page with a form feed, so a blank sheet still gets its entry and the
    // indexes stay those of the sheets.
    for (std::size_t fin; (fin = todo.find('\f', desde)) != std::string::npos; desde = fin + 1)
        r.push_back(todo.substr(desde, fin - desde));
    return r;
}

std::vector<Palabra> Palabras(const std::string& pdf)
{
    std::vector<Palabra> r;
    std::istringstream html(Salida("pdftotext -bbox " + citaShell(pdf) + " -"));
    // The word's text is taken as the markup has it, with escaped characters left escaped.
    static const std::regex palabra(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">(.*)</word>)re");
    // The first page tag raises this to 0, the number of the first sheet.
    int hoja = -1;
    std::string linea;
    while (std::getline(html, linea)) {
        if (linea.find("<page ") != std::string::npos) {
            ++hoja;
            continue;
        }
        std::smatch m;
        if (!std::regex_search(linea, m, palabra))
            continue;
        const double x0 = std::stod(m[1]), y0 = std::stod(m[2]), x1 = std::stod(m[3]), y1 = std::stod(m[4]);
        r.push_back({hoja, QRectF(QPointF(x0, y0), QPointF(x1, y1)), m[5]});
    }
    return r;
}

std::vector<std::string> CodigosImpresos(const std::string& pdf, const std::string& carpeta, std::string& error)
{
    error.clear();
    const fs::path dir = fs::path(carpeta) / "hojas";
    // Images left by an earlier call would be counted as sheets, so the folder starts empty.
    fs::remove_all(dir);
    fs::create_directories(dir);
    if (std::system(("pdftoppm -r 300 -gray " + citaShell(pdf) + " " + citaShell((dir / "hoja").string())).c_str()) !=
        0) {
        error = "pdftoppm no ha podido rasterizar " + pdf;
        return {};
    }
    std::vector<fs::path> ficheros;
    for (const auto& e : fs::directory_iterator(dir))
        ficheros.push_back(e.path());
    // Directory order is unspecified; pdftoppm pads page numbers with zeros to one width, so
    // sorting by name gives sheet order.
    std::sort(ficheros.begin(), ficheros.end());
    std::vector<std::string> r;
    for (std::size_t i = 0; i < ficheros.size(); ++i) {
        std::string flujo;
        // One stream may be spread over several symbols, so their bytes are joined before
        // inflating, in the order the reader returns them.
        for (const SimboloLeido& s : leeCodigos(QImage(QString::fromStdString(ficheros[i].string()))))
            if (s.formato == "PDF417")
                flujo += s.bytes;
        std::string texto;
        if (!flujo.empty()) {
            std::string e;
            texto = textoDelFlujo(flujo, e);
            if (!e.empty() && error.empty())
                error = "hoja " + std::to_string(i + 1) + ": " + e;
        }
        // Added even when empty, so that position i remains sheet i + 1.
        r.push_back(texto);
    }
    fs::remove_all(dir);
    return r;
}

std::vector<CampoRegistro> DisenoRegistro(const std::string& datlocal, int pagina)
{
    auto c = db::Conexion::abre(datlocal, false);
    db::Sentencia s(*c,
                    "SELECT Identifica, FmInternet, IdInternet FROM ControlX WHERE IndiceFich = ? AND "
                    "IdInternet <> 999 AND IdInternet IS NOT NULL");
    s.liga(1, clavePagina(pagina));
    std::vector<std::pair<int, CampoRegistro>> campos;
    while (s.paso()) {
        const int id = int(s.entero(2));
        // Numbers above 1000 are brought back among the low ones: 1005 sorts as 3.
        campos.push_back({id > 1000 ? id - 1002 : id, CampoRegistro{s.texto(0), s.texto(1)}});
    }
    // Stable, so fields with equal order numbers stay as the query returned them.
    std::stable_sort(campos.begin(), campos.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<CampoRegistro> r;
    // Fields start after the six-character heading: form (3), page (2) and the mark that is 'C' on
    // a continuation.
    int p = 6;
    for (auto& [orden, campo] : campos) {
        campo.inicio = p;
        // The end of one field is the start of the next: a "112N" first field takes [6, 19).
        campo.fin = p = p + anchoRegistro(campo.formato);
        r.push_back(campo);
    }
    return r;
}

QRectF RectanguloCampo(const std::string& datlocal, int pagina, const std::string& nombre)
{
    auto c = db::Conexion::abre(datlocal, false);
    db::Sentencia s(*c, "SELECT Coor_1, Coor_2, Coor_3, Coor_4 FROM ControlX WHERE IndiceFich = ? AND Identifica = ?");
    s.liga(1, clavePagina(pagina));
    s.liga(2, nombre);
    if (!s.paso())
        return {};
    return QRectF(QPointF(s.real(0), s.real(1)), QPointF(s.real(2), s.real(3)));
}

std::vector<ItemCodigo> DisenoCodigo(const std::string& datlocal, int modelo)
{
    auto c = db::Conexion::abre(datlocal, false);
    const bool renta = modelo == 100;
    db::Sentencia s(*c,
                    "SELECT INDICEFICH, Identifica, FmtPDF, COMPLEMENT FROM CONTPDF WHERE (INDICEFICH >= ? AND "
                    "INDICEFICH <= ?) OR INDICEFICH = ? ORDER BY ORDENPDF");
    // The bounds compare as text, so they need the same leading blank as the stored keys; the
    // header's key starts with a digit and is asked for apart.
    s.liga(1, std::string(renta ? " 201" : " 300"));
    s.liga(2, std::string(renta ? " 216" : " 312"));
    s.liga(3, std::string(renta ? "9200" : "9300"));
    std::vector<ItemCodigo> r;
    int p = 0;
    while (s.paso()) {
        ItemCodigo i;
        i.pagina = std::atoi(s.texto(0).c_str());
        i.nombre = s.texto(1);
        i.formato = s.texto(2);
        i.complemento = int(s.entero(3));
        i.inicio = p;
        // Here the third digit counts for every type, unlike in anchoRegistro, so a field can be
        // wider in the code than in its record.
        i.fin = p = p + std::atoi(i.formato.substr(0, 2).c_str()) + (i.formato[2] - '0');
        r.push_back(i);
    }
    return r;
}

std::string CodigoPorRegistros(const std::string& texto, const std::vector<ItemCodigo>& items)
{
    std::string r;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const ItemCodigo& a = items[i];
        // Only the first item of a run with the same page and continuation writes a line; the rest
        // are already in it.
        if (i > 0 && items[i - 1].pagina == a.pagina && items[i - 1].complemento == a.complemento)
            continue;
        std::size_t j = i;
        while (j + 1 < items.size() && items[j + 1].pagina == a.pagina && items[j + 1].complemento == a.complemento)
            ++j;
        char cabeza[16];
        if (a.complemento)
            std::snprintf(cabeza, sizeof cabeza, "%d C%d", a.pagina, a.complemento);
        else
            std::snprintf(cabeza, sizeof cabeza, "%d", a.pagina);
        const std::size_t desde = std::size_t(a.inicio), hasta = std::size_t(items[j].fin);
        // The heading is padded to 8 columns so the data lines up. A text that ends early gives a
        // short or blank line instead of an out-of-range substr.
        r += std::string(cabeza) + std::string(8 - std::strlen(cabeza), ' ') +
             (desde < texto.size() ? texto.substr(desde, hasta - desde) : std::string()) + "\n";
    }
    // A length other than the layout's adds a last line, so the mismatch shows up in the compared
    // text.
    if (!items.empty() && texto.size() != std::size_t(items.back().fin))
        r += "sobran o faltan caracteres: " + std::to_string(texto.size()) + "\n";
    return r;
}

std::vector<std::string> Registros(const std::string& fichero)
{
    std::vector<std::string> r;
    std::istringstream s(fichero);
    std::string l;
    while (std::getline(s, l)) {
        // Accepts both CRLF and LF line ends.
        if (!l.empty() && l.back() == '\r')
            l.pop_back();
        if (!l.empty())
            r.push_back(l);
    }
    return r;
}

std::vector<Hoja> HojasImpresas(const std::vector<std::string>& registros)
{
    std::vector<int> orden(registros.size());
    for (std::size_t i = 0; i < orden.size(); ++i)
        orden[i] = int(i);
    // Sorts by page, each page's main record before its continuations, which keep their file
    // order. Indexes are sorted, not records, so Hoja::registro still points into `registros`.
    // Every record needs its six-character heading.
    std::stable_sort(orden.begin(), orden.end(), [&](int a, int b) {
        const std::string &x = registros[std::size_t(a)], &y = registros[std::size_t(b)];
        if (x.substr(3, 2) != y.substr(3, 2))
            return x.substr(3, 2) < y.substr(3, 2);
        return x[5] != 'C' && y[5] == 'C';
    });
    std::vector<Hoja> r;
    auto copias = [&](int pagina, int registro, int n, int salta = -1) {
        for (int k = 0; k < n; ++k)
            if (k != salta)
                r.push_back({pagina, registro, k});
    };
    for (int i : orden) {
        const std::string& l = registros[std::size_t(i)];
        const int n = std::atoi(l.substr(3, 2).c_str());
        const bool primera = l[5] != 'C';
        if (l.compare(0, 3, "714") == 0) {
            // Page 11 leaves out copy 1, giving copies 0 and 2, and its main record then adds one
            // sheet of page 312.
            copias(300 + n, i, 3, n == 11 ? 1 : -1);
            if (n == 11 && primera)
                copias(312, i, 1);
        } else if (n == 1 && primera) {
            // The main record of page 1 prints as two sheets of 222 and then two of 220, never as
            // 201.
            copias(222, i, 2);
            copias(220, i, 2);
        } else {
            copias(200 + n, i, 2);
            if (n == 15 && primera)
                copias(216, i, 1);
        }
    }
    return r;
}

QRectF EnHoja(const QRectF& rectangulo, int alto)
{
    // A4 in points, the printable area 5 mm short of every edge.
    const double margen = 5 / 25.4 * 72, ancho = 595.276 - 2 * margen, largo = 841.89 - 2 * margen;
    // Across, 0 falls on the left margin (14.17 points) and 502, half the layout, on 14.17 +
    // 283.46 = 297.64, the middle of the sheet. `alto` must not be 0.
    return QRectF(QPointF(margen + rectangulo.left() / 1004 * ancho, margen + rectangulo.top() / alto * largo),
                  QPointF(margen + rectangulo.right() / 1004 * ancho, margen + rectangulo.bottom() / alto * largo));
}

int AltoPagina(int pagina)
{
    // Page 216 has its height read from the design of 215. A file that cannot be opened yields no
    // lines and so ends in the default.
    std::ifstream f(std::string(NV_SOURCE_DIR) + "/data/pages/" + std::to_string(pagina == 216 ? 215 : pagina) +
                    ".pag");
    std::string l;
    while (std::getline(f, l))
        if (l.rfind("alto\t", 0) == 0)
            return std::atoi(l.c_str() + 5);
    return 1420;
}

}  // namespace impreso
