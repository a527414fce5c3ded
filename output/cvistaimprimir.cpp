/*
 * Loads one page record into its design and draws it over the page's image. The calls have an
 * order: PonPagina fixes the page number from the job's model, CargaPagina loads the image and
 * cuts the record into CamposDatos, TomaIdentificacion fills CamposImpresion from the job,
 * PintaEjemplar sets the copy label, and PintaPagina draws the sheet. The last two repeat for each
 * copy. Texts travel between pages through the CTrabajoImpresion the view refers to, which
 * TomaIdentificacion both updates and reads. Field values are Windows-1252 bytes until they are
 * drawn, when they become UTF-8.
 */
#include <output/cvistaimprimir.h>

#include <output/ccodigodatos.h>
#include <output/cmarcaspagina.h>
#include <output/ctrabajoimpresion.h>
#include <output/lectordiseno.h>

#include <core/ccontexto.h>
#include <platform/base/cp1252.h>
#include <platform/db/basedatos.h>
#include <platform/ui/cdc.h>
#include <platform/ui/crecursos.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <vector>

namespace {

// The logical grid of the code and the page marks: (1024 - scroll thumb) by 768 over the printable area.
constexpr int ANCHO_LOGICO = 1008, ALTO_LOGICO = 768;

// Fields of page 15 that page 16, printed on page 15's design, leaves out.
const std::initializer_list<std::string_view> kFueraPagina16 = {"T103", "T106", "Y02"};

// The key is the page number padded to four characters, so 216 is looked up as " 216". Without a
// connection, or on a database error (which is logged), the answer is false and the caller falls
// back on another design.
bool tieneDiseno(CContexto& contexto, int pagina)
{
    db::Conexion* c = contexto.baseDatosLocal().conexion();
    if (!c)
        return false;
    try {
        db::Sentencia s(*c, "SELECT 1 FROM ControlX WHERE IndiceFich = ? AND IdInternet <> 999 LIMIT 1");
        char clave[8];
        std::snprintf(clave, sizeof clave, "%4d", pagina);
        s.liga(1, std::string(clave));
        return s.paso();
    } catch (const db::Error& e) {
        contexto.Anota("CVistaImprimir", e.what());
        return false;
    }
}

// Resource texts are UTF-8, while field values are Windows-1252 and are converted back by
// PintaCampos; an unconverted accent would print wrong.
std::string textoImprimir(const char* id, const char* defecto)
{
    return cp1252::desdeUtf8(Recursos().Texto(id, defecto));
}

// Marks whose record holds the digit of the box chosen: the field, a value and the field of the page
// whose box that value's "X" goes in; the other values take the field's own box.
struct CasillaAlternativa {
    int modelo;
    const char* campo;
    char valor;
    const char* casilla;
};
// Example: model 100 with ZESTCIVIL1 = '3' puts the "X" in the box of ZESTCIVIL3, while '1' has no
// row and stays in the box of ZESTCIVIL1.
constexpr CasillaAlternativa kCasillas[] = {
    {100, "ZESTCIVIL1", '2', "ZESTCIVIL2"},
    {100, "ZESTCIVIL1", '3', "ZESTCIVIL3"},
    {100, "ZESTCIVIL1", '4', "ZESTCIVIL4"},
    {100, "Y01", '2', "Y02"},
    {100, "TACT21", '2', "TACT22"},
    {100, "TACT51", '2', "TACT52"},
    {100, "F1MA1", '2', "F1MB1"},
    {100, "F1MA2", '2', "F1MB2"},
    {100, "F1MA3", '2', "F1MB3"},
    {100, "F2MA1", '2', "F2MB1"},
    {100, "F2MA2", '2', "F2MB2"},
    {100, "F2MA3", '2', "F2MB3"},
    {100, "G2CM0", '2', "G2CN0"},
    {100, "G2CM1", '2', "G2CN1"},
    {100, "G2CM2", '2', "G2CN2"},
    {714, "Z1", '4', "Z2"},
    {714, "Z1", '5', "Z3"},
};

// Looks at the field's name only, whatever its value, so that PintaCampos treats it as a check
// mark even when its digit has no row of its own.
bool conCasillas(int modelo, const std::string& campo)
{
    return std::any_of(std::begin(kCasillas), std::end(kCasillas),
                       [&](const CasillaAlternativa& c) { return c.modelo == modelo && campo == c.campo; });
}

// The field whose box takes the mark of `campo` with `valor`; null for the field's own box.
const char* casillaDe(int modelo, const std::string& campo, const std::string& valor)
{
    // The value must be exactly one character; a longer one, even if only padded with a blank,
    // leaves the mark in the field's own box.
    for (const CasillaAlternativa& c : kCasillas)
        if (c.modelo == modelo && campo == c.campo && valor.size() == 1 && valor[0] == c.valor)
            return c.casilla;
    return nullptr;
}

}  // namespace

CVistaImprimir::CVistaImprimir(CContexto& contexto, CTrabajoImpresion& trabajo)
    : m_contexto(contexto), m_trabajo(trabajo)
{}

// Gives the number that designs and images go by: model 100 page 0 is 222, page 1 is 220 and page
// 15 is 215; model 714 page 11 is 311. Models 104 and 105 have a single number whatever the page,
// and other models keep the number they are given.
int CVistaImprimir::DamePagina(int modelo, int numero)
{
    if (modelo == 100 || modelo == 200)
        return numero == 0 ? 222 : numero == 1 ? 220 : 200 + numero;
    if (modelo == 714)
        return 300 + numero;
    if (modelo == 104 || modelo == 105)
        return modelo;
    return numero;
}

// Reads the job's Modelo at the moment of the call, so the job must have set it for this record
// beforehand.
int CVistaImprimir::PonPagina(int numero, int continuacion)
{
    Pagina = DamePagina(m_trabajo.Modelo, numero);
    Complementaria = continuacion;
    return Pagina;
}

// Page 16 (216) borrows the design of page 15 when the database holds none for it; other pages go
// unchanged. Pagina itself stays 216, so labels and the bar-code strip still tell the two apart.
int CVistaImprimir::PaginaDiseno(int pagina, CContexto& contexto)
{
    if (pagina == 216 && !tieneDiseno(contexto, 216))
        return 215;
    return pagina;
}

// Returns 1 with the fields of the page and their places in its record, or 0 when the design
// cannot be read. DerivaRegistro and CargaPagina both use these places, which keeps the writing
// and the reading of a derived record in step.
int CVistaImprimir::LeeDiseno(CContexto& contexto, int pagina, CListaCamposImpresos& lista)
{
    const int diseno = PaginaDiseno(pagina, contexto);
    if (!LectorDiseno(contexto).LeeDisenoPagina(diseno, lista))
        return 0;
    const auto& fuera = pagina == 216 && diseno == 215 ? kFueraPagina16 : std::initializer_list<std::string_view>{};
    // Must come before the positions are worked out: a field that is left out takes no room in the
    // page 16 record.
    std::erase_if(lista, [&](const CCampoImpreso& c) {
        return std::find(fuera.begin(), fuera.end(), c.Identifica) != fuera.end();
    });
    // Fields start after the six characters of model, page and sheet mark. Each range runs from
    // Inicio up to but not including Fin: lengths 9 and 12 give 6 to 15 and 15 to 27, for a record
    // 27 long.
    int p = 6;
    for (CCampoImpreso& c : lista) {
        c.Pagina = pagina;
        c.Inicio = p;
        c.Fin = p = p + c.longitudRegistro();
    }
    return 1;
}

// Page 205 with letter 'e' gives "Dv10005e.wmf", 311 gives "Dv71411e.wmf" and 104 gives
// "Dv10401e.wmf". A number outside these ranges gives an empty name, which CargaPagina reports as
// a failed image. 201 is among them, as page 1 is drawn as 220.
std::string CVistaImprimir::NombreImagen(int pagina, char letra)
{
    char nombre[32] = "";
    if (pagina == 104 || pagina == 105)
        std::snprintf(nombre, sizeof nombre, "Dv%d01%c.wmf", pagina, letra);
    else if (pagina == 222)
        std::snprintf(nombre, sizeof nombre, "DI10000%c.wmf", letra);
    else if (pagina == 220)
        std::snprintf(nombre, sizeof nombre, "DI10001%c.wmf", letra);
    else if (pagina >= 202 && pagina <= 216)
        std::snprintf(nombre, sizeof nombre, "Dv100%2.2d%c.wmf", pagina - 200, letra);
    else if (pagina >= 301 && pagina <= 312)
        std::snprintf(nombre, sizeof nombre, "Dv714%2.2d%c.wmf", pagina - 300, letra);
    return nombre;
}

// Returns 0 or the job's failure code. It does not touch CamposImpresion; TomaIdentificacion loads
// those and relies on the values cut here.
int CVistaImprimir::CargaPagina(std::string_view registro)
{
    const int diseno = PaginaDiseno(Pagina, m_contexto);
    // When page 16 borrows the design of page 15 it must take its image too, or the fields would
    // not fall on their boxes.
    const std::string nombre = NombreImagen(diseno == 215 && Pagina == 216 ? 215 : Pagina, m_trabajo.LetraIdioma);
    if (nombre.empty() || !m_imagen.LoadFile((std::filesystem::path(m_contexto.DirBase) / nombre).string())) {
        m_contexto.Anota("CVistaImprimir", "no se puede leer la imagen de la página " + std::to_string(Pagina) + ": " +
                                               (nombre.empty() ? std::string("sin nombre") : nombre));
        return CTrabajoImpresion::FALLO_IMAGEN;
    }
    const QSize e = m_imagen.extension();
    // The page is 1004 units wide and its height follows the image's proportions, rounded: an
    // image of 210 by 297 gives 1420. An image without a width leaves the height as it was.
    if (e.width() > 0)
        m_altoPagina = int(1004.0 * e.height() / e.width() + 0.5);
    if (!LeeDiseno(m_contexto, Pagina, CamposDatos))
        return CTrabajoImpresion::FALLO_DISENO;
    for (CCampoImpreso& c : CamposDatos) {
        // Only a record that is too short fails here; one longer than its layout is accepted and
        // the rest ignored, whereas CortaRegistro wants the exact length.
        if (c.Fin > int(registro.size()))
            return CTrabajoImpresion::FALLO_CORTE;
        c.Valor = std::string(registro.substr(std::size_t(c.Inicio), std::size_t(c.Fin - c.Inicio)));
        c.FormateaImpresion();
    }
    return 0;
}

// Returns 1 on success. Values pass from the record to the job in the first loop and from the job
// to the print fields in the last, so a text found on this page already shows on it.
int CVistaImprimir::TomaIdentificacion()
{
    if (!LectorDiseno(m_contexto).LeeCamposImpresion(PaginaDiseno(Pagina, m_contexto), CamposImpresion))
        return CTrabajoImpresion::FALLO_DISENO;
    // Groups the first 20 characters as 4, 8, 2, 5 and 1: "12345678901234567890" becomes "Ref.:
    // 1234.56789012.34.56789.0". A shorter text comes back unchanged.
    auto conPuntos = [](const std::string& r) {
        if (r.size() < 20)
            return r;
        return "Ref.: " + r.substr(0, 4) + "." + r.substr(4, 8) + "." + r.substr(12, 2) + "." + r.substr(14, 5) + "." +
               r.substr(19, 1);
    };
    CTrabajoImpresion& t = m_trabajo;
    for (CCampoImpreso& c : CamposDatos) {
        const std::string& n = c.Identifica;
        if (n == "REFERENCIA") {
            // A dot marks a reference that is already formatted, so it is not formatted twice. A
            // plain one becomes the job's reference for the pages that follow; a blank or dotted
            // one takes the job's, if there is one.
            if (c.Valor.find('.') == std::string::npos && c.Valor.find_first_not_of(' ') != std::string::npos) {
                c.Valor = conPuntos(c.Valor);
                t.Referencia = c.Valor;
            } else if (!t.Referencia.empty()) {
                // A record that holds the reference as its page shows it, cut to the field's width,
                // prints the whole one.
                c.Valor = t.Referencia.find('.') == std::string::npos ? conPuntos(t.Referencia) : t.Referencia;
            }
        } else if ((n == "Z61" || n == "Z71") && c.Valor == "R") {
            c.Valor.clear();
        } else if (n == "APELL1") {
            // The job's name replaces whatever the record holds, even when the job's is empty.
            c.Valor = t.NombreDeclarante;
        } else if (n == "T103") {
            // Kept in the job because the page 16 record goes without T103 and T106; its view can
            // still print them where the design has print fields of those names.
            t.TextoT103 = c.Valor;
        } else if (n == "T106") {
            t.TextoT106 = c.Valor;
        } else if (n == "LUGARDECLA") {
            t.LugarDeclaracion = c.Valor;
        } else if (n == "DDDECLAR") {
            t.DiaDeclaracion = c.Valor;
        } else if (n == "MMDECLAR") {
            t.MesDeclaracion = c.Valor;
        } else if (n == "AADECLAR") {
            t.AnoDeclaracion = c.Valor;
        }
    }
    // Print fields by name and the job text each one shows. Pointers to members are read only when
    // a field is filled, after the loop above has updated the job. Several names may share a text,
    // as ZDNID and NIF1 do.
    const struct {
        const char* nombre;
        std::string CTrabajoImpresion::*texto;
    } kTextos[] = {{"JUSTIFICAN", &CTrabajoImpresion::Justificante},
                   {"ZCDELEG", &CTrabajoImpresion::CodigoDelegacion},
                   {"ZCADMON", &CTrabajoImpresion::CodigoAdministracion},
                   {"ZDELEG", &CTrabajoImpresion::Delegacion},
                   {"ZADMON", &CTrabajoImpresion::Administracion},
                   {"ZDNIC", &CTrabajoImpresion::NifConyuge},
                   {"ZAPENC", &CTrabajoImpresion::NombreConyuge},
                   {"T103", &CTrabajoImpresion::TextoT103},
                   {"T106", &CTrabajoImpresion::TextoT106},
                   {"NOOPTA", &CTrabajoImpresion::NoOpta},
                   {"ET_PRUEBAS", &CTrabajoImpresion::EtiquetaPruebas},
                   {"ZDNID", &CTrabajoImpresion::NifDeclarante},
                   {"NIF1", &CTrabajoImpresion::NifDeclarante},
                   {"ZAPEND", &CTrabajoImpresion::NombreDeclarante},
                   {"APELL1", &CTrabajoImpresion::NombreDeclarante},
                   {"LUGARDECLA", &CTrabajoImpresion::LugarDeclaracion},
                   {"DDDECLAR", &CTrabajoImpresion::DiaDeclaracion},
                   {"MMDECLAR", &CTrabajoImpresion::MesDeclaracion},
                   {"ADECLAR", &CTrabajoImpresion::AnoDeclaracion},
                   {"AADECLAR", &CTrabajoImpresion::AnoDeclaracion}};
    // A field whose name matches nothing here keeps the value it was loaded with; EJEMPLAR is one
    // of them and is set later by PintaEjemplar.
    for (CCampoImpreso& c : CamposImpresion) {
        if (c.Identifica == "HOJACOM" && Complementaria)
            c.Valor = textoImprimir("140", "HOJA COMPLEMENTARIA");
        if (c.Identifica == "REFERENCIA")
            c.Valor = t.Referencia.find('.') == std::string::npos ? conPuntos(t.Referencia) : t.Referencia;
        for (const auto& k : kTextos)
            if (c.Identifica == k.nombre)
                c.Valor = t.*k.texto;
    }
    return 1;
}

// The page test comes first, so pages 216 and 312 have the same label whatever the copy. Otherwise
// the copy number decides, 4 being the Internet copy: page 205 of model 100 with 4 gives "Ejemplar
// para el interesado (INTERNET)". A combination with no label stays empty and gets no suffix.
std::string CVistaImprimir::TextoEjemplar(int pagina, int modelo, int tipoCopia)
{
    std::string r;
    if (pagina == 216 || pagina == 312)
        r = textoImprimir("92", "Ejemplar para la Entidad colaboradora");
    else if (modelo == 100 && tipoCopia == 0)
        r = pagina == 215 ? textoImprimir("164", "Ejemplar para el sobre anual")
                          : textoImprimir("51", "Ejemplar para la Administración");
    else if (modelo == 100 && (tipoCopia == 1 || tipoCopia == 2 || tipoCopia == 4))
        r = textoImprimir("49", "Ejemplar para el interesado");
    else if (modelo == 714 && (tipoCopia == 0 || tipoCopia == 1))
        r = pagina == 311 ? textoImprimir("164", "Ejemplar para el sobre anual")
                          : textoImprimir("51", "Ejemplar para la Administración");
    else if (modelo == 714 && tipoCopia >= 2 && tipoCopia <= 4)
        r = textoImprimir("45", "Ejemplar para el sujeto pasivo");
    if (tipoCopia == 4 && !r.empty())
        r += " (INTERNET)";
    return r;
}

// Call it after TomaIdentificacion, which loads CamposImpresion, and before each PintaPagina, as
// the label changes with the copy.
void CVistaImprimir::PintaEjemplar(int tipoCopia)
{
    // A page whose design has no place for the label prints none.
    const auto e = std::find_if(CamposImpresion.begin(), CamposImpresion.end(),
                                [](const CCampoImpreso& c) { return c.Identifica == "EJEMPLAR"; });
    if (e != CamposImpresion.end())
        e->Valor = TextoEjemplar(Pagina, m_trabajo.Modelo, tipoCopia);
}

// PintaCampos asks this for continuation sheets and leaves the listed fields blank there.
bool CVistaImprimir::CampoSoloHojaPrincipal(int modelo, int pagina, const std::string& nombre)
{
    static const struct {
        int modelo, pagina;
        const char* lista;
    } kListas[] = {
        {100, 203, "NUMHOJASAD T018"},
        {100, 204, "NUMHOJASAD T019 T460 T461  T462  T020"},
        {100, 205, "NUMHOJASAD T021"},
        {100, 206, "NUMHOJASAD T022 T023"},
        {100, 207, "NUMHOJASAD T024 T098 T099 T025 F3ET F3PC F3PL T026 T027"},
        {100, 208, "NUMHOJASA1 T800 T801 T802 T803 T804 G1PEVA G1PEIA G1PEIR T805 T806 T807 T808"},
        {100, 209, "NUMHOJASAD T809 T810 T900 T901 T902 T903 T904 T905"},
        {714, 302, "PG2 T01 T02"},
        {714, 303, "PG3 T03 T04"},
        {714, 304, "PG4 T05 T06 T07"},
        {714, 305, "PG5 T08 T09 T10"},
        {714, 306, "PG6 T11 T12 T13 T14 T15"},
        {714, 307, "PG7 T16 T17 T18 T19"},
        {714, 308, "PG8 T20 T21 T22 T24"},
    };
    for (const auto& l : kListas) {
        if (l.modelo != modelo || l.pagina != pagina)
            continue;
        std::istringstream palabras(l.lista);
        std::string p;
        // Compares whole words, so "T02" does not match "T020", and a double blank in a list does
        // no harm.
        while (palabras >> p)
            if (p == nombre)
                return true;
    }
    return false;
}

// QRect's corner points are inclusive, hence the extra -1. A box from (100, 50) to (200, 70) gives
// 104 to 195 across and 52 to 67 down, that is 92 by 16.
QRect CVistaImprimir::RectanguloTexto(const CCampoImpreso& c)
{
    // The box less a margin of 2 units, and 2 more on the left and right.
    return QRect(QPoint(c.Coor_1 + 4, c.Coor_2 + 2), QPoint(c.Coor_3 - 4 - 1, c.Coor_4 - 2 - 1));
}

// Draws the image first, then code and marks, then the fields on top. k is the copy's turn and
// only affects the fields. The result is always 0.
int CVistaImprimir::PintaPagina(CDC& dc, QSize area, int k)
{
    // This mode scales each axis on its own, so 1004 by m_altoPagina units fill the printable area
    // whatever its proportions.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowOrg(0, 0);
    dc.SetViewportOrg(0, 0);
    dc.SetWindowExt(1004, m_altoPagina);
    dc.SetViewportExt(area.width(), area.height());
    if (!m_imagen.IsEmpty())
        m_imagen.DrawPageImage(&dc, Rectangulo{0, 0, 1004, m_altoPagina}, 0);

    const bool renta = m_trabajo.Modelo == 100;
    if (LlevaCodigo) {
        // The code and the marks are placed on the 1008 by 768 grid over the same area. The
        // matching RestoreDC brings back the page's units, without which the fields would land in
        // the wrong places.
        dc.SaveDC();
        dc.SetWindowExt(ANCHO_LOGICO, ALTO_LOGICO);
        CCodigoDatos codigo(m_contexto, m_trabajo);
        // A code that cannot be made or drawn is left off the page; the page still prints.
        int r = 0;
        // The data text is built for the first page that needs it and then reused from the job, so
        // all the sheets carry the same data.
        if (m_trabajo.SimbolosCodigo < 0 && m_trabajo.DatosCodigo.empty())
            r = codigo.ConstruyeDatosCodigo(m_trabajo.Registros);
        if (r == 0) {
            codigo.TextoCodigo = m_trabajo.DatosCodigo;
            codigo.PintaCodigoDatos(dc);
        }
        // Every income-tax sheet that carries the code carries its mark: the identification sheet,
        // and pages 15 and 16 when the code took fewer than three symbols.
        if (renta) {
            CMarcasPagina marcas(m_contexto);
            // Read after the code is drawn, because the job's count stays at -1 until there is a
            // complete code.
            const bool asterisco = m_trabajo.SimbolosCodigo > 2;
            const auto& b = m_trabajo.CodigosBarrita;
            const bool barra = !asterisco && ((b[0] == ' ' && b[1] == ' ') || (b[0] == 0 && b[1] == 0));
            // The two factors take a grid of 1004 by 1914 to the logical one: a height of 957
            // becomes 384.
            marcas.PintaMarcaBarrita(dc, asterisco, barra, double(ANCHO_LOGICO) / 1004, double(ALTO_LOGICO) / 1914);
        }
        dc.RestoreDC(-1);
    }
    if ((renta && (Pagina == 215 || Pagina == 216)) || (!renta && (Pagina == 311 || Pagina == 312))) {
        dc.SaveDC();
        dc.SetWindowExt(ANCHO_LOGICO, ALTO_LOGICO);
        CMarcasPagina(m_contexto).PintaBarrita(dc, m_trabajo.Justificante, LlevaCodigo != 0);
        dc.RestoreDC(-1);
    }
    PintaCampos(dc, k);
    return 0;
}

void CVistaImprimir::PintaCampos(CDC& dc, int k)
{
    LOGFONT fuente;
    // Scales a height of 8 on the 768 grid to the page's units: for a page 1420 high, 8 * 1420 /
    // 768 gives 14. The negative sign asks for character height rather than cell height.
    fuente.lfHeight = -(8 * m_altoPagina / ALTO_LOGICO);
    fuente.lfWeight = 700;
    fuente.lfFaceName = "Arial";
    dc.SetBkMode(TRANSPARENT);
    const LOGFONT anterior = dc.SelectFont(fuente);
    static const char* const kVariasLineas[] = {"F2ED10", "F2ED11", "F2ED12", "F4ED10", "F4ED11", "F4ED12",
                                                "G2DE0",  "G2DE1",  "G2DE2",  "G2CDE0", "G2CDE1", "G2CDE2"};
    // Data fields are searched before print fields, so a name present in both gives the data
    // field's box.
    const auto buscaCampo = [this](const char* nombre) -> const CCampoImpreso* {
        for (const CListaCamposImpresos* lista : {&CamposDatos, &CamposImpresion})
            for (const CCampoImpreso& c : *lista)
                if (c.Identifica == nombre)
                    return &c;
        return nullptr;
    };
    // A value wider than its rectangle, or wrapped higher than it, prints in a smaller font that fits:
    // nothing printed is cut.
    const auto dibuja = [&](const std::string& valor, QRect r, unsigned formato) {
        const std::string texto = cp1252::aUtf8(valor + " ");
        const auto cabe = [&] {
            // DT_CALCRECT changes the rectangle it is given, so each try measures on a fresh copy.
            QRect medida = r;
            dc.DrawText(texto, medida, formato | DT_CALCRECT);
            return medida.width() <= r.width() && ((formato & DT_SINGLELINE) || medida.height() <= r.height());
        };
        LOGFONT menor = fuente;
        // Shrinks one unit at a time and stops at 4: from -14 there are at most ten steps. At -4
        // the text is drawn whether it fits or not.
        while (!cabe() && menor.lfHeight < -4) {
            ++menor.lfHeight;
            dc.SelectFont(menor);
        }
        dc.DrawText(texto, r, formato);
        dc.SelectFont(fuente);
    };
    std::vector<const CCampoImpreso*> marcadas;  // boxes that hold their "X" already
    for (const CCampoImpreso& c : CamposDatos) {
        std::string v = c.Valor;
        // Check marks print "X" in their box, or in the box their digit chooses; a blank prints nothing.
        const bool casillas = conCasillas(m_trabajo.Modelo, c.Identifica);
        // The explicit length keeps the NUL in the set, so a mark holding only blanks or NULs
        // counts as empty.
        if (c.tipo() == 'B' || casillas)
            v = v.find_first_not_of(std::string(" \0", 2)) == std::string::npos ? std::string() : "X";
        const CCampoImpreso* caja = &c;
        // Uses c.Valor, since v is already "X". If the page lacks the chosen box, the mark stays
        // in the field's own.
        if (casillas && !v.empty())
            if (const char* otra = casillaDe(m_trabajo.Modelo, c.Identifica, c.Valor))
                if (const CCampoImpreso* o = buscaCampo(otra))
                    caja = o;
        // These two marks print on the first copy only.
        if (k > 0 && (c.Identifica == "Z61" || c.Identifica == "Z71"))
            v.clear();
        if (Complementaria && CampoSoloHojaPrincipal(m_trabajo.Modelo, Pagina, c.Identifica))
            continue;
        if (!c.Pintar || v.empty())
            continue;
        if (c.tipo() == 'B' || casillas) {
            // Two fields can lead to one box, as Y01 with '2' and Y02 do; the second is skipped so
            // that the "X" is not drawn twice. Hidden and empty fields have left the loop by now
            // and so do not claim a box.
            if (std::find(marcadas.begin(), marcadas.end(), caja) != marcadas.end())
                continue;
            marcadas.push_back(caja);
        }
        unsigned formato = c.Alineacion | DT_SINGLELINE | DT_NOPREFIX;
        if (std::find_if(std::begin(kVariasLineas), std::end(kVariasLineas),
                         [&](const char* n) { return c.Identifica == n; }) != std::end(kVariasLineas))
            formato = (c.Alineacion | DT_WORDBREAK | DT_VCENTER | DT_NOPREFIX) & ~DT_SINGLELINE;
        dibuja(v, RectanguloTexto(*caja), formato);
    }
    for (const CCampoImpreso& c : CamposImpresion) {
        if (!c.Pintar || c.Valor.empty())
            continue;
        if (k > 0 && c.Identifica == "NOOPTA")
            continue;
        // T103 and T106 align right; the rest take the default left. DT_BOTTOM needs DT_SINGLELINE
        // to take effect.
        const unsigned formato = (c.Identifica == "T103" || c.Identifica == "T106" ? DT_RIGHT | DT_BOTTOM : DT_BOTTOM) |
                                 DT_SINGLELINE | DT_NOPREFIX;
        dibuja(c.Valor, RectanguloTexto(c), formato);
    }
    dc.SelectFont(anterior);
}
