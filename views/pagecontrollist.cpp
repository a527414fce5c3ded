/*
 * Loads the controls of a form page from the reference tables into descriptors, places them at a
 * given scale and answers questions about them. A load passes through carga, which takes its rows
 * from filasControles; the database object keeps those rows by language table and page, and
 * leeFilasControles builds them by joining ControlX with the texts of the language. Each load
 * makes new descriptors from the shared read-only rows, so changing a descriptor leaves the kept
 * rows alone. Binding runs after the last descriptor is added. ReloadCoordinates matches rows to
 * descriptors by position, so the list has to stay in row order.
 */
#include <views/pagecontrollist.h>

#include <views/ckodalview.h>

#include <core/cbasedatos.h>
#include <core/ccontexto.h>
#include <core/ckodaldoc.h>
#include <core/ctabla.h>
#include <platform/db/basedatos.h>
#include <platform/ui/constantes.h>
#include <platform/ui/crecursos.h>
#include <platform/ui/servicios.h>

#include <platform/base/cp1252.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <map>
#include <memory>

namespace {

void avisoCadena(int id, const char* defecto, unsigned tipo = MB_OK)
{
    servicios::MessageBox(Recursos().Texto(std::to_string(id), defecto), {}, tipo);
}

void noSeCarga() { avisoCadena(78, "Imposible inicializar la página"); }

void ficheroDeteriorado() { avisoCadena(74, "Fichero de controles deteriorado", MB_OK | MB_ICONSTOP); }

// The user is told the page cannot be loaded; the cause goes to the log.
void anota(CBaseDatos* bd, const std::string& origen, const char* texto)
{
    // A temporary CRegistro takes the note when there is no database object, so `bd` may be null
    // here.
    if (bd)
        bd->Anota(origen, texto);
    else
        CRegistro().Anota(origen, texto);
}

void recortaLista(char* texto, int n) { CopiaSinBlancosIniciales(CopiaSinBlancosFinales(texto, n), n); }

// One row of a page read in one go: the values of the columns asked, by name.
struct FilaPagina {
    std::map<std::string, db::Valor> valores;

    // Null stands for a column that was not read; the typed readers below turn it into an empty
    // text or zero.
    const db::Valor* valor(const char* columna) const
    {
        const auto it = valores.find(columna);
        return it == valores.end() ? nullptr : &it->second;
    }
    // Text columns come cut to `n` characters in Windows-1252; a missing column reads empty.
    std::string texto(const char* columna, std::size_t n) const
    {
        const db::Valor* v = valor(columna);
        std::string t;
        // Integers become their digits, so a column holding the number 12 reads "12"; reals and
        // nulls read empty.
        if (v && std::holds_alternative<std::string>(*v))
            t = cp1252::desdeUtf8(std::get<std::string>(*v));
        else if (v && std::holds_alternative<std::int64_t>(*v))
            t = std::to_string(std::get<std::int64_t>(*v));
        // The cut follows the conversion because a Windows-1252 character is one byte: `n` then
        // counts characters and no UTF-8 sequence is split.
        return t.substr(0, n);
    }
    std::int64_t entero(const char* columna) const
    {
        const db::Valor* v = valor(columna);
        if (v && std::holds_alternative<std::int64_t>(*v))
            return std::get<std::int64_t>(*v);
        // A real loses its fraction: 2.9 gives 2.
        if (v && std::holds_alternative<double>(*v))
            return static_cast<std::int64_t>(std::get<double>(*v));
        // Text is not parsed: a text column gives 0 here, just as a null or missing one does.
        return 0;
    }
    double doble(const char* columna) const
    {
        const db::Valor* v = valor(columna);
        if (v && std::holds_alternative<double>(*v))
            return std::get<double>(*v);
        if (v && std::holds_alternative<std::int64_t>(*v))
            return static_cast<double>(std::get<std::int64_t>(*v));
        return 0;
    }
};

// The rows of page `clave` of `tabla` in the order of its CLAVE index, with those of `columnas`
// that the table has. The table name is one of the program's own.
std::vector<FilaPagina> filasPagina(CBaseDatos* bd, const std::string& tabla, const std::vector<const char*>& columnas,
                                    const std::string& clave)
{
    // Throws instead of returning no rows, because an empty result means a page without rows of
    // its own; carga and ReloadCoordinates catch the error.
    if (!bd || !bd->conexion())
        throw db::Error("la base de datos no está abierta");
    const db::DefTabla& def = bd->conexion()->definicion(tabla);
    std::vector<std::string> leidas;
    // A column the table lacks is skipped without error, and two spellings of one column are read
    // once. The list holds the table's own spelling, which the SQL uses.
    for (const char* c : columnas)
        if (const db::Columna* col = def.columna(c))
            if (std::find(leidas.begin(), leidas.end(), col->nombre) == leidas.end())
                leidas.push_back(col->nombre);
    const db::Indice* indice = def.indice("CLAVE");
    const db::Columna* indiceFich = def.columna("IndiceFich");
    // The CLAVE index supplies the ORDER BY; without it the rows would have no fixed order, and a
    // descriptor's position depends on that order.
    if (!indice || !indiceFich || leidas.empty())
        throw db::Error(tabla + ": sin índice CLAVE");
    // Names cannot be bound as parameters, so they are quoted into the text as the table
    // definition spells them; only the page key is bound.
    std::string sql = "SELECT ";
    for (std::size_t i = 0; i < leidas.size(); ++i)
        sql += (i ? ", \"" : "\"") + leidas[i] + "\"";
    sql += " FROM \"" + def.nombre + "\" WHERE \"" + indiceFich->nombre + "\" = ? ORDER BY ";
    for (std::size_t i = 0; i < indice->columnas.size(); ++i)
        sql += (i ? ", \"" : "\"") + indice->columnas[i] + "\"";
    db::Sentencia st(*bd->conexion(), sql);
    st.liga(1, cp1252::aUtf8(clave));
    std::vector<FilaPagina> filas;
    while (st.paso()) {
        FilaPagina f;
        // Result columns count from 0 in the order of `leidas`, while the bound parameter above
        // counts from 1.
        for (std::size_t i = 0; i < leidas.size(); ++i)
            f.valores.emplace(leidas[i], st.columna(static_cast<int>(i)));
        // Columns asked under another spelling find their value too.
        for (const char* c : columnas)
            if (const db::Columna* col = def.columna(c); col && !f.valores.count(c))
                f.valores.emplace(c, f.valores.at(col->nombre));
        filas.push_back(std::move(f));
    }
    return filas;
}

// `destino` needs room for `n` + 1 bytes: at most `n` are copied and the terminator lands at
// position `n` at the latest. The blanks are trimmed afterwards.
void copia(char* destino, const std::string& texto, int n)
{
    std::memcpy(destino, texto.data(), std::min(texto.size(), static_cast<std::size_t>(n)));
    destino[std::min(texto.size(), static_cast<std::size_t>(n))] = '\0';
    recortaLista(destino, n);
}

// The number is right-aligned in four places: page 7 gives three blanks and "7". The equality test
// in filasPagina and the seek in leeFilasControles compare this text, so the padding is part of
// the key.
std::string clavePagina(int pagina)
{
    char clave[16];
    std::snprintf(clave, sizeof clave, "%4d", pagina);
    return clave;
}

bool estaEn(const char* nombre, std::initializer_list<const char*> lista)
{
    for (const char* n : lista)
        if (std::strcmp(nombre, n) == 0)
            return true;
    return false;
}

// Length and digits are checked before atoi, so it sees exactly three digits: "X011" gives 11 and
// passes, "X012" falls in the gap between the ranges, and "X11" fails on length.
bool esNombreX(const char* nombre)
{
    // X002 to X011 and X017 to X038.
    if (std::strlen(nombre) != 4 || nombre[0] != 'X')
        return false;
    for (int i = 1; i < 4; ++i)
        if (nombre[i] < '0' || nombre[i] > '9')
            return false;
    const int n = std::atoi(nombre + 1);
    return (n >= 2 && n <= 11) || (n >= 17 && n <= 38);
}

// One row of a page's controls as the reference tables give it, with its texts in the language.
struct FilaControl {
    // Carries both the telematic columns and AdmitNega, although a load uses only one of the two
    // sets, because the same kept rows serve both kinds of load.
    int IndiceFich = 0, IndNumero = 0, NumeroDeCo = 0, PintarEn = 0, IdInternet = 0;
    bool SoloLectur = false, AdmitNega = false;
    std::string Identifica, StrValidac, FicheroTab, NombreVent, FmInternet, TituloVent, TextoDibuj;
    // Left, top, right and bottom before scaling, so one kept list serves every scale.
    double coor[4] = {};
};

// The rows of page `pagina` read from the reference tables; empty when the page has no rows of
// its own; null (with `tablas` false) when the tables are missing, null with `tablas` true when
// no page is at or after it.
std::shared_ptr<const std::vector<FilaControl>> leeFilasControles(CBaseDatos* bd, const std::string& nombreIdioma,
                                                                  int pagina)
{
    const std::string clave = clavePagina(pagina);
    // The page's rows, in the order of the CLAVE index, and their texts, each in one read.
    std::map<std::string, FilaPagina> porNumero;
    // Texts are keyed by the first four characters of IndNumero as text. When a number is repeated
    // the first row stays, since emplace does not replace.
    for (FilaPagina& t : filasPagina(bd, nombreIdioma, {"IndNumero", "TituloVent", "TextoDibuj"}, clave))
        porNumero.emplace(t.texto("IndNumero", 4), std::move(t));
    auto filas = std::make_shared<std::vector<FilaControl>>();
    for (const FilaPagina& f : filasPagina(
             bd, "ControlX",
             {"IndiceFich", "IndNumero", "Coor_1", "Coor_2", "Coor_3", "Coor_4", "NumeroDeCo", "SoloLectur", "PintarEn",
              "Identifica", "StrValidac", "FicheroTab", "NombreVent", "FmInternet", "IdInternet", "AdmitNega"},
             clave)) {
        FilaControl r;
        // The lookup in `porNumero` needs the number as text, blanks included; atoi skips leading
        // blanks when the same text is turned into IndNumero.
        const std::string numero = f.texto("IndNumero", 4);
        r.IndiceFich = std::atoi(f.texto("IndiceFich", 4).c_str());
        r.IndNumero = std::atoi(numero.c_str());
        r.NumeroDeCo = static_cast<int>(f.entero("NumeroDeCo"));
        r.SoloLectur = f.entero("SoloLectur") != 0;
        r.PintarEn = static_cast<int>(f.entero("PintarEn"));
        r.Identifica = f.texto("Identifica", 10);
        r.StrValidac = f.texto("StrValidac", 15);
        r.FicheroTab = f.texto("FicheroTab", 50);
        r.NombreVent = f.texto("NombreVent", 25);
        r.FmInternet = f.texto("FmInternet", 4);
        r.IdInternet = static_cast<int>(f.entero("IdInternet"));
        r.AdmitNega = f.entero("AdmitNega") != 0;
        // A control without a row in the language table is still loaded, with empty title and
        // text.
        if (const auto t = porNumero.find(numero); t != porNumero.end()) {
            r.TituloVent = t->second.texto("TituloVent", 50);
            r.TextoDibuj = t->second.texto("TextoDibuj", 79);
        }
        r.coor[0] = f.doble("Coor_1");
        r.coor[1] = f.doble("Coor_2");
        r.coor[2] = f.doble("Coor_3");
        r.coor[3] = f.doble("Coor_4");
        filas->push_back(std::move(r));
    }
    if (filas->empty()) {
        // A page without rows of its own loads empty when the seek lands on a later page; with
        // no page at or after it the file is damaged.
        CTabla controles(bd);
        if (!controles.Abre(1, "CLAVE", "ControlX") || !controles.Busca(clave, 1, "CLAVE"))
            return nullptr;
    }
    return filas;
}

// The rows of page `pagina` as leeFilasControles gives them, kept by the database object while
// its file stays as it was read: every page is loaded again and again (screen, file, print) from
// tables that do not change. `tablas` tells whether the tables are there.
std::shared_ptr<const std::vector<FilaControl>> filasControles(CBaseDatos* bd, char idioma, int pagina, bool& tablas)
{
    // Stays false until both tables are found, which lets the caller tell missing tables from a
    // damaged page when the result is null.
    tablas = false;
    if (!bd || !bd->conexion())
        return nullptr;
    const db::Conexion& c = *bd->conexion();
    std::string nombreIdioma = "ControlX";
    // Position 7 is the final X, so letter 'e' turns "ControlX" into "Controle".
    nombreIdioma[7] = idioma;
    if (!c.existeTabla("ControlX") || !c.existeTabla(nombreIdioma))
        return nullptr;
    tablas = true;
    // The key joins table and page, as in "Controle 12", so languages and pages are kept apart.
    // The scale is not in it because the rows are unscaled.
    return bd->Guardado<std::vector<FilaControl>>(nombreIdioma + " " + std::to_string(pagina),
                                                  [&] { return leeFilasControles(bd, nombreIdioma, pagina); });
}

}  // namespace

Rectangulo EscalaRectangulo(double x1, double y1, double x2, double y2, double escala)
{
    // Rounding outwards keeps the result from being smaller than the exact rectangle: at scale
    // 1.5, corners (1, 1) and (3, 3) become 1.5 and 4.5, giving (1, 1) and (5, 5).
    return Rectangulo{static_cast<int>(std::floor(x1 * escala)), static_cast<int>(std::floor(y1 * escala)),
                      static_cast<int>(std::ceil(x2 * escala)), static_cast<int>(std::ceil(y2 * escala))};
}

// Frees the descriptors only. FreeRowLists is not called, and from here it would reach the empty
// base version, so row lists have to be released through DeleteControls or by the derived class.
PageControlList::~PageControlList() = default;

int PageControlList::Add(std::unique_ptr<ControlDescriptor> d)
{
    m_controles.push_back(std::move(d));
    return GetSize() - 1;
}

// Exact, case-sensitive search from the front: the first of several equal names wins. The list
// still owns the result, which is gone after DeleteControls.
ControlDescriptor* PageControlList::Busca(const char* identifica) const
{
    for (const auto& d : m_controles)
        if (std::strcmp(d->Identifica, identifica) == 0)
            return d.get();
    return nullptr;
}

void PageControlList::DrawControls(CDC* dc, int scrollX, int scrollY, int modo)
{
    for (const auto& d : m_controles) {
        // Only mode 1 refreshes the values before drawing; other modes draw what the descriptors
        // already hold.
        if (modo == 1)
            d->ReadValue();
        d->Draw(dc, scrollX, scrollY, modo);
    }
}

int PageControlList::LoadControls(int pagina, double escala, CBaseDatos* bd)
{
    return carga(pagina, escala, bd, false);
}

int PageControlList::LoadControlsScaled(int pagina, double escala, CBaseDatos* bd)
{
    return carga(pagina, escala, bd, true);
}

// Returns 1 when loaded and 0 after telling the user. The rows are fetched before the first Add,
// so a failed read leaves the list as it was. New descriptors are appended: a filled list needs
// DeleteControls first, or the old ones stay in front and positions no longer match the rows.
int PageControlList::carga(int pagina, double escala, CBaseDatos* bd, bool conInternet)
{
    std::shared_ptr<const std::vector<FilaControl>> filas;
    bool tablas = false;
    try {
        const char idioma = m_pDocumento ? m_pDocumento->contexto().LetraIdioma() : 'e';
        filas = filasControles(bd, idioma, pagina, tablas);
    } catch (const db::Error& e) {
        anota(bd, "cargar los controles de la página " + std::to_string(pagina), e.what());
        noSeCarga();
        return 0;
    }
    if (!filas) {
        // With the tables present, null rows mean a damaged file and the user gets both messages;
        // with the tables missing, only the second.
        if (tablas)
            ficheroDeteriorado();
        noSeCarga();
        return 0;
    }
    for (const FilaControl& f : *filas) {
        auto d = std::make_unique<ControlDescriptor>();
        d->documento = m_pDocumento;
        d->vista = m_pVista;
        d->IndiceFich = f.IndiceFich;
        d->IndNumero = f.IndNumero;
        d->NumeroDeCo = f.NumeroDeCo;
        d->SoloLectur = f.SoloLectur;
        d->PintarEn = f.PintarEn;
        copia(d->Identifica, f.Identifica, 10);
        copia(d->StrValidac, f.StrValidac, 15);
        copia(d->FicheroTab, f.FicheroTab, 50);
        copia(d->NombreVent, f.NombreVent, 25);
        if (conInternet) {
            // Copied without trimming, unlike the other texts, so blanks stay in place. The row
            // holds at most four characters, and nothing is written after them.
            std::memcpy(d->FmInternet, f.FmInternet.data(), f.FmInternet.size());
            // Numbers above 1000 move down by 1002: 1005 becomes 3, while 1000 stays 1000.
            d->IdInternet = f.IdInternet > 1000 ? f.IdInternet - 1002 : f.IdInternet;
        } else {
            d->AdmitNega = f.AdmitNega;
        }
        copia(d->TituloVent, f.TituloVent, 50);
        copia(d->TextoDibuj, f.TextoDibuj, 79);
        d->rect = EscalaRectangulo(f.coor[0], f.coor[1], f.coor[2], f.coor[3], escala);
        d->ParseFormat();
        // Records the flag as ParseFormat leaves it; later changes to SoloLectur do not reach this
        // copy.
        d->soloLecturaCargado = d->SoloLectur;
        Add(std::move(d));
    }
    // Binding waits for the whole list, so that a derived page can reach any descriptor by
    // position or name; ControlsReady then follows with the cells already bound.
    BindControls(0);
    ControlsReady(1);
    return 1;
}

// Only the rectangles change; values and bindings stay. When the rows cannot be had, the old
// rectangles remain, and descriptors beyond the last row keep theirs too.
void PageControlList::ReloadCoordinates(double escala, int pagina, CBaseDatos* bd)
{
    try {
        const char idioma = m_pDocumento ? m_pDocumento->contexto().LetraIdioma() : 'e';
        bool tablas = false;
        const auto filas = filasControles(bd, idioma, pagina, tablas);
        if (!filas) {
            ficheroDeteriorado();
            return;
        }
        // A table with more rows than the list never writes past it.
        for (std::size_t i = 0; i < filas->size() && i < m_controles.size(); ++i) {
            const double* c = (*filas)[i].coor;
            m_controles[i]->rect = EscalaRectangulo(c[0], c[1], c[2], c[3], escala);
        }
    } catch (const db::Error& e) {
        anota(bd, "releer las coordenadas de la página " + std::to_string(pagina), e.what());
        ficheroDeteriorado();
    }
}

void PageControlList::DeleteControls()
{
    // The row lists go first, while the descriptors still exist for the derived class to consult.
    FreeRowLists();
    m_controles.clear();
}

int PageControlList::PrepareSheet(int hoja, int)
{
    // In the base a page has a single sheet: sheet 1 is made ready and gives 1, any other number
    // gives 0.
    if (hoja != 1)
        return 0;
    ControlsReady(0);
    return 1;
}

// Looks for the first filled field that counts as data. With `tipo` 1, a page with only ZDNID and
// ZAPEND filled gives 0, and one more filled field outside that list gives 1. A `tipo` outside 0
// to 5 gives 0 without looking at the fields.
int PageControlList::PageHasData(int tipo) const
{
    if (tipo < 0 || tipo > 5)
        return 0;
    for (const auto& d : m_controles) {
        // Fields with another PintarEn are passed over even when they hold a value.
        if (d->PintarEn != 0 || !d->HasValue())
            continue;
        const char* n = d->Identifica;
        bool identificacion = false;
        switch (tipo) {
            case 0:
                identificacion = estaEn(n, {"ZDNID", "ZAPEND", "REFERENCIA", "EJEMPLAR", "ET_PRUEBAS"});
                break;
            case 1:
                identificacion = estaEn(n, {"T035", "T038", "T040", "ZDNID", "ZAPEND"});
                break;
            case 2:
                identificacion = estaEn(n, {"T035", "T038", "T040", "T047", "ZDNID", "ZAPEND"});
                break;
            case 3:
                identificacion = estaEn(n, {"NIF1", "APELL1", "REFERENCIA", "EJEMPLAR", "ET_PRUEBAS"});
                break;
            case 4:
                identificacion =
                    estaEn(n, {"SPNIF",  "SPAPE",  "REFERENCIA", "DVEJER", "JUSTIF311", "LDELEG",  "LADMON",
                               "CDELEG", "CADMON", "SPCA",       "SPVP",   "SPNU",      "SPES",    "SPPI",
                               "SPPU",   "SPCP",   "SPMU",       "SPPR",   "SPTE",      "EJEMPLAR"});
                break;
            case 5:
                // Type 5 works the other way round: a listed name counts as data, and the
                // `continue` passes over the rest before the test after the switch.
                if (esNombreX(n))
                    return 1;
                continue;
        }
        if (!identificacion)
            return 1;
    }
    return 0;
}
