/*
 * Turns rows of the reference database into field lists and cuts field values out of the page
 * records. LeeDisenoImpresion lists the fields of the data code, and LlenaValoresPdf then fills
 * that list, using BuscaRegistro to find the record of each page. LeeDisenoPagina and
 * LeeCamposImpresion split the ControlX rows of one page between them: those with a place in the
 * record and those that are only printed. The readers clear the list first, and a database error
 * is logged and leaves it empty with result 0.
 */
#include <output/lectordiseno.h>

#include <core/ccontexto.h>
#include <platform/base/cp1252.h>
#include <platform/db/basedatos.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Start of the records of a page: model and two-digit page, then the sheet flag.
bool empiezaPor(std::string_view linea, std::string_view prefijo)
{
    return linea.size() >= prefijo.size() && linea.substr(0, prefijo.size()) == prefijo;
}

}  // namespace

int LectorDiseno::LeeDisenoImpresion(int modelo, CListaCamposPdf& lista, std::string* error)
{
    // The list starts empty, so a failed read cannot leave fields of an earlier model in it.
    lista.clear();
    db::Conexion* c = m_contexto.baseDatosLocal().conexion();
    try {
        if (!c)
            throw db::Error("la base de datos de referencia no está abierta");
        // Any model other than 714 is read as form 100.
        const bool renta = modelo != 714;
        // Page keys are text of four characters with a leading blank. Since they have equal width,
        // comparing them as text gives the same order as comparing the numbers.
        const std::string desde = renta ? " 201" : " 300", hasta = renta ? " 216" : " 312";
        const std::string cabecera = renta ? "9200" : "9300";
        // AND binds tighter than OR, so the query takes the page range plus the header rows, and
        // ORDER BY sorts both together.
        db::Sentencia pdf(*c,
                          "SELECT INDICEFICH, Identifica, FmtPDF, POSINI, NUMPDF, COMPLEMENT FROM CONTPDF "
                          "WHERE INDICEFICH >= ? AND INDICEFICH <= ? OR INDICEFICH = ? ORDER BY ORDENPDF");
        pdf.liga(1, desde);
        pdf.liga(2, hasta);
        pdf.liga(3, cabecera);
        db::Sentencia control(*c, "SELECT FmInternet FROM ControlX WHERE IndiceFich = ? AND Identifica = ?");
        while (pdf.paso()) {
            CCampoPdf campo;
            const std::string indice = pdf.texto(0);
            campo.Pagina = std::atoi(indice.c_str());
            campo.Identifica = cp1252::desdeUtf8(pdf.texto(1));
            campo.FmtPDF = pdf.texto(2);
            // Rebuilds the four-character key from the number: 201 gives " 201" and 9200 gives
            // "9200".
            char clave[8];
            std::snprintf(clave, sizeof clave, "%4d", campo.Pagina);
            // One prepared statement serves the whole loop, so it has to be reset before new
            // values are bound.
            control.reinicia();
            control.liga(1, std::string(clave));
            // The search uses the database's own text, not the cp1252 copy kept in the field.
            control.liga(2, pdf.texto(1));
            CCampoPdf formato;
            // Only the width comes from this format; the field keeps its own FmtPDF for the code.
            formato.FmtPDF = control.paso() ? control.texto(0) : campo.FmtPDF;
            campo.Inicio = int(pdf.entero(3));
            // Fin is one past the last character. With Inicio 6, width 8, 2 decimals and type R it
            // is 6 + 8 + 2 + 1 = 17.
            campo.Fin = campo.Inicio + formato.ancho() + formato.decimales() + (formato.tipo() == 'R' ? 1 : 0);
            campo.NumPdf = int(pdf.entero(4));
            campo.Complemento = int(pdf.entero(5));
            lista.push_back(std::move(campo));
        }
    } catch (const db::Error& e) {
        m_contexto.Anota("LeeDisenoImpresion", e.what());
        if (error)
            *error = e.what();
        lista.clear();
        return 0;
    }
    return 1;
}

// Consecutive fields of the same page and sheet share one search. The list follows code order, so
// a page that comes back later is searched for again.
int LectorDiseno::LlenaValoresPdf(CListaCamposPdf& lista, std::string_view registros)
{
    std::string registro;
    int pagina = -1, complemento = -1;
    for (CCampoPdf& campo : lista) {
        if (campo.Pagina != pagina || campo.Complemento != complemento) {
            pagina = campo.Pagina;
            complemento = campo.Complemento;
            registro = BuscaRegistro(pagina, complemento, registros);
        }
        const int n = std::max(0, campo.Fin - campo.Inicio);
        if (!registro.empty()) {
            // A record that ends inside the field gives a shorter value, and one that ends before
            // it gives an empty value. The test is needed because substr throws when the start
            // lies past the end.
            campo.Valor = campo.Inicio < int(registro.size()) ? registro.substr(campo.Inicio, n) : std::string();
        } else {
            const char t = campo.tipo();
            const bool cero = t == 'I' || t == 'N' || t == 'P' || t == 'T' || t == 'Z';
            campo.Valor.assign(n, cero ? '0' : ' ');
        }
    }
    return 1;
}

// Codes outside both ranges, such as the header's 9200, give an empty record, which
// LlenaValoresPdf turns into zeros or blanks.
std::string LectorDiseno::BuscaRegistro(int pagina, int continuacion, std::string_view registros)
{
    int modelo = 0, numero = 0;
    if (pagina >= 201 && pagina <= 215) {
        modelo = 100;
        numero = pagina - 200;
    } else if (pagina >= 301 && pagina <= 312) {
        modelo = 714;
        numero = pagina - 300;
    } else {
        return {};
    }
    char clave[8], simplificada[8];
    const char marca = continuacion == 0 ? ' ' : 'C';
    // Page 203 gives "10003 " for the main sheet and "10003C" for a continuation, with "20003 "
    // and "20003C" as the simplified forms. The six characters are the start of the record.
    std::snprintf(clave, sizeof clave, "%3.3d%2.2d%c", modelo, numero, marca);
    std::snprintf(simplificada, sizeof simplificada, "%3.3d%2.2d%c", 200, numero, marca);
    int vistos = 0;
    std::size_t desde = 0;
    while (desde < registros.size()) {
        std::size_t fin = registros.find('\n', desde);
        if (fin == std::string_view::npos)
            fin = registros.size();
        std::string_view linea = registros.substr(desde, fin - desde);
        if (!linea.empty() && linea.back() == '\r')
            linea.remove_suffix(1);
        desde = fin + 1;
        if (!empiezaPor(linea, clave) && !(modelo == 100 && empiezaPor(linea, simplificada)))
            continue;
        // Continuation records are counted in file order under both model prefixes together; the
        // count does not restart for each prefix.
        if (continuacion == 0 || ++vistos == continuacion)
            return std::string(linea);
    }
    return {};
}

namespace {

CCampoImpreso campoDeFila(db::Sentencia& s, int pagina)
{
    CCampoImpreso c;
    c.Pagina = pagina;
    c.Identifica = cp1252::desdeUtf8(s.texto(0));
    c.FmInternet = s.texto(1);
    c.IdInternet = int(s.entero(2));
    c.Coor_1 = int(s.real(3));
    c.Coor_2 = int(s.real(4));
    c.Coor_3 = int(s.real(5));
    c.Coor_4 = int(s.real(6));
    c.PintaCero = s.entero(7) != 0 ? 1 : 0;
    return c;
}

// campoDeFila reads these columns by position, so both must change together. The text ends in AND
// because each reader adds its own condition.
constexpr const char* kColumnas =
    "SELECT Identifica, FmInternet, IdInternet, Coor_1, Coor_2, Coor_3, Coor_4, PintaCero FROM ControlX "
    "WHERE IndiceFich = ? AND ";

std::string clavePagina(int pagina)
{
    char clave[8];
    std::snprintf(clave, sizeof clave, "%4d", pagina);
    return clave;
}

}  // namespace

int LectorDiseno::LeeDisenoPagina(int pagina, CListaCamposImpresos& lista, std::string* error)
{
    lista.clear();
    db::Conexion* c = m_contexto.baseDatosLocal().conexion();
    try {
        if (!c)
            throw db::Error("la base de datos de referencia no está abierta");
        db::Sentencia s(*c, std::string(kColumnas) + "IdInternet <> 999 AND IdInternet IS NOT NULL");
        s.liga(1, clavePagina(pagina));
        while (s.paso()) {
            CCampoImpreso campo = campoDeFila(s, pagina);
            // An order above 1000 counts as the order less 1002.
            if (campo.IdInternet > 1000)
                campo.IdInternet -= 1002;
            campo.AjustaFormatos();
            lista.push_back(std::move(campo));
        }
        // An empty page is thrown into the handler below, so it is logged and reported like a
        // database failure.
        if (lista.empty())
            throw db::Error("la página " + std::to_string(pagina) + " no tiene campos impresos");
    } catch (const db::Error& e) {
        m_contexto.Anota("LeeDisenoPagina", e.what());
        if (error)
            *error = e.what();
        lista.clear();
        return 0;
    }
    // Sorting waits until the orders above 1000 have been reduced, so 1005 sorts as 3. Equal
    // orders keep the sequence in which the rows were read.
    std::stable_sort(lista.begin(), lista.end(),
                     [](const CCampoImpreso& a, const CCampoImpreso& b) { return a.IdInternet < b.IdInternet; });
    // Positions follow from the sorted order, each field starting where the previous one ends.
    // With lengths 9 and 13, the first takes 6 to 15 and the second 15 to 28.
    int p = 6;
    for (CCampoImpreso& campo : lista) {
        campo.Inicio = p;
        campo.Fin = p + campo.longitudRegistro();
        p = campo.Fin;
    }
    return 1;
}

// These fields get no Inicio or Fin, and a page without them is a normal result, unlike in
// LeeDisenoPagina.
int LectorDiseno::LeeCamposImpresion(int pagina, CListaCamposImpresos& lista, std::string* error)
{
    lista.clear();
    db::Conexion* c = m_contexto.baseDatosLocal().conexion();
    try {
        if (!c)
            throw db::Error("la base de datos de referencia no está abierta");
        db::Sentencia s(*c, std::string(kColumnas) + "(IdInternet = 999 OR IdInternet IS NULL) ORDER BY rowid");
        s.liga(1, clavePagina(pagina));
        while (s.paso()) {
            CCampoImpreso campo = campoDeFila(s, pagina);
            const char t = campo.tipo();
            campo.Alineacion = t == 'P' || t == 'N' ? 10u : 8u;
            lista.push_back(std::move(campo));
        }
    } catch (const db::Error& e) {
        m_contexto.Anota("LeeCamposImpresion", e.what());
        if (error)
            *error = e.what();
        lista.clear();
        return 0;
    }
    return 1;
}
