// The print job on stand-in printers: printer checks, copies and labels, the derived records, Cancel.
#include "entornocodigo.h"

#include <output/cvistaimprimir.h>
#include <output/lectordiseno.h>

#include <platform/ui/cimpresora.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Owns a uniquely named folder for one test and deletes it with its contents at the end of the
// scope. The tests declare it before the printer, so the printer is destroyed first.
struct CarpetaTemporal {
    CarpetaTemporal()
    {
        // mkdtemp writes the generated letters over the six X's in place, which is why the string
        // is not const and ruta is only set afterwards.
        std::string plantilla = (fs::temp_directory_path() / "nv-trabajo-XXXXXX").string();
        EXPECT_NE(::mkdtemp(plantilla.data()), nullptr);
        ruta = plantilla;
    }
    ~CarpetaTemporal() { fs::remove_all(ruta); }
    // Gives names without their path, in whatever order the directory yields them; the tests
    // expect at most one file, so they need no sorting.
    std::vector<std::string> ficheros() const
    {
        std::vector<std::string> r;
        for (const auto& e : fs::directory_iterator(ruta))
            r.push_back(e.path().filename().string());
        return r;
    }
    fs::path ruta;
};

// A record of page `numero` of `modelo` that fits its page design: every field zeros.
std::string registro(CContexto& contexto, int modelo, int numero, char hoja = ' ')
{
    // Design codes are 200 + page for form 100 and 300 + page for 714, so page 3 of form 100 reads
    // design 203. The prefix is always six characters, "10003 " here, and zeros fill the rest up
    // to the last field's Fin, which is an exclusive end: a Fin of 21 gives 15 zeros.
    CListaCamposImpresos campos;
    const int pagina = modelo == 714 ? 300 + numero : 200 + numero;
    EXPECT_EQ(LectorDiseno(contexto).LeeDisenoPagina(pagina, campos), 1) << pagina;
    char prefijo[8];
    std::snprintf(prefijo, sizeof prefijo, "%03d%02d%c", modelo, numero, hoja);
    return prefijo + std::string(std::size_t(campos.empty() ? 0 : campos.back().Fin - 6), '0');
}

std::string registros(CContexto& contexto, int modelo, int paginas)
{
    std::string r;
    // Counts down so that the records arrive in reverse page order, "10015 " first and "10001 "
    // last, and the job has to sort them itself.
    for (int n = paginas; n >= 1; --n)
        r += registro(contexto, modelo, n) + "\r\n";
    return r;
}

// Keeps the texts the job reports and can play a user who presses Cancel. The argument is the
// number of page texts after which it cancels; 0 means it does not.
class ProgresoGuion : public IProgresoImpresion {
public:
    explicit ProgresoGuion(int cancelaEnPagina = 0) : m_cancela(cancelaEnPagina) {}
    void PonDocumento(const std::string& t) override { documento = t; }
    void PonPagina(const std::string& t) override
    {
        paginas.push_back(t);
        // The text is stored before the count is compared, so with 3 the flag goes up during the
        // third call. It is not lowered again, whenever the job asks.
        if (m_cancela && int(paginas.size()) >= m_cancela)
            m_cancelado = true;
    }
    bool Cancelado() const override { return m_cancelado; }
    std::string documento;
    std::vector<std::string> paginas;

private:
    int m_cancela;
    bool m_cancelado = false;
};

}  // namespace

TEST(CompruebaImpresora, StandInPrintersGiveTheirMessagesAndPrintNothing)
{
    CarpetaTemporal carpeta;
    const std::vector<std::string> esperado = {"", "WIN026", "WIN038", "WIN039", "WIN027", ""};
    const auto impresoras = ImpresorasSustitutas(carpeta.ruta.string());
    // Fatal, because the loop below indexes esperado by the number of printers.
    ASSERT_EQ(impresoras.size(), esperado.size());
    for (std::size_t i = 0; i < impresoras.size(); ++i)
        EXPECT_EQ(CTrabajoImpresion::CompruebaImpresora(impresoras[i]), esperado[i]) << impresoras[i].nombre;

    // Only the four refused printers, indices 1 to 4, are given a job. Each gets a new environment
    // so that its message list starts empty and must end with one entry.
    for (std::size_t i = 1; i <= 4; ++i) {
        EntornoCodigo e;
        CImpresora impresora(impresoras[i]);
        // The record is far shorter than the design of page 1, yet the result is the printer's
        // refusal and not a record failure. The null progress shows that a job can be asked for
        // without one.
        EXPECT_EQ(e.trabajo.ImprimeRegistros(e.contexto, "10001 x\r\n", impresora, "DEMO", nullptr),
                  CTrabajoImpresion::SIN_IMPRESORA);
        ASSERT_EQ(e.guion.claves().size(), 1u);
        EXPECT_EQ(e.guion.claves()[0], esperado[i]);
    }
    EXPECT_TRUE(carpeta.ficheros().empty());
}

TEST(ImprimeRegistros, CopiesPerPageFollowTheFormAndTheAdditionalCopy)
{
    // The page count is that of the records handed in; the job adds the others. Form 100 gets 15
    // records, but pages 0 and 16 are derived, so without the additional copy the sheets are 16 *
    // 2 + 1 = 33. Form 714 gets 11 and page 12 is added: 10 * 3 + 2 + 1 = 33, or 10 * 4 + 3 + 1 =
    // 44 with the additional copy.
    struct Caso {
        int modelo, paginas, copiaAdicional, copiaInternet, hojas;
    } casos[] = {
        // Pages 0-15 three times each, page 16 once.
        {100, 15, 1, 0, 16 * 3 + 1},
        {100, 15, 0, 0, 16 * 2 + 1},
        // Pages 1-10 three times, page 11 copies 0 and 2, page 12 once.
        {714, 11, 0, 0, 10 * 3 + 2 + 1},
        {714, 11, 1, 0, 10 * 4 + 3 + 1},
        // Beside a telematic submission: one copy, without the bank's page.
        {100, 15, 0, 1, 16},
        {714, 11, 0, 1, 11},
    };
    for (const Caso& c : casos) {
        CarpetaTemporal carpeta;
        EntornoCodigo e;
        e.trabajo.Modelo = c.modelo;
        e.trabajo.CopiaAdicional = c.copiaAdicional;
        e.trabajo.CopiaInternet = c.copiaInternet;
        e.trabajo.Justificante = "1000000012345";
        // The whole declaration, as the documents give it.
        if (c.modelo == 714)
            e.trabajo.PonRangoPaginas(1, 12);
        else
            e.trabajo.PonRangoPaginas(0, 16);
        const std::string pdf = (carpeta.ruta / "salida.pdf").string();
        CImpresora impresora(ImpresoraPdf(pdf));
        ProgresoGuion progreso;
        const int r = e.trabajo.ImprimeRegistros(e.contexto, registros(e.contexto, c.modelo, c.paginas), impresora,
                                                 "DEMO", &progreso);
        // Fatal, since the sheet count and the file checks mean nothing for a job that did not
        // print; it also ends the remaining cases.
        ASSERT_EQ(r, CTrabajoImpresion::IMPRESO) << c.modelo << " " << e.trabajo.Error;
        EXPECT_EQ(impresora.paginasImpresas(), c.hojas) << c.modelo << " adicional " << c.copiaAdicional;
        EXPECT_TRUE(fs::exists(pdf));
        EXPECT_EQ(carpeta.ficheros(), std::vector<std::string>{"salida.pdf"}) << "no work file left beside it";
        EXPECT_NE(progreso.documento.find("DEMO"), std::string::npos);
        // The progress counts to the number of pages it announced.
        const std::string n = std::to_string(progreso.paginas.size());
        // Guards the call to back() below, which is undefined on an empty vector.
        ASSERT_FALSE(progreso.paginas.empty());
        // The total is taken from the texts received, so the last one must read "n de n": after 16
        // texts, "16 de 16". The two escapes are the UTF-8 bytes of the accented a, and the g
        // after them is no hexadecimal digit, so it ends the escape.
        EXPECT_EQ(progreso.paginas.back(), "Imprimiendo p\xC3\xA1g: " + n + " de " + n)
            << c.modelo << " internet " << c.copiaInternet;
    }
}

TEST(ImprimeRegistros, CancelGives25AndLeavesNoFile)
{
    CarpetaTemporal carpeta;
    EntornoCodigo e;
    const std::string pdf = (carpeta.ruta / "salida.pdf").string();
    CImpresora impresora(ImpresoraPdf(pdf));
    ProgresoGuion progreso(3);
    EXPECT_EQ(e.trabajo.ImprimeRegistros(e.contexto, registros(e.contexto, 100, 15), impresora, "DEMO", &progreso),
              CTrabajoImpresion::CANCELADO);
    EXPECT_EQ(progreso.paginas.size(), 3u) << "the page that was printing finished, no further one started";
    // The PDF had been started when Cancel came, so an empty folder means that the partial output
    // was removed too.
    EXPECT_TRUE(carpeta.ficheros().empty());
}

TEST(PreparaRegistros, SortsByPageAndAddsThePrintRecords)
{
    EntornoCodigo e;
    const std::string r1 = registro(e.contexto, 100, 1), r3 = registro(e.contexto, 100, 3),
                      r15 = registro(e.contexto, 100, 15);
    // The sixth character of a record is its sheet mark. Changing it in a copy of page 3 gives a
    // continuation sheet of the same length, which still fits the design.
    std::string c3 = r3;
    c3[5] = 'C';
    ASSERT_EQ(e.trabajo.PreparaRegistros(e.contexto, c3 + "\r\n" + r15 + "\r\n" + r3 + "\r\n" + r1 + "\r\n"), 0);
    std::vector<std::string> claves;
    // Steps from line to line and keeps each six-character prefix. It relies on every line of
    // Buffer ending in a newline: without one, find gives npos, and npos + 1 is 0, the start
    // again.
    for (std::size_t p = 0; p < e.trabajo.Buffer.size(); p = e.trabajo.Buffer.find('\n', p) + 1)
        claves.push_back(e.trabajo.Buffer.substr(p, 6));
    // Four records become six: page 0 is derived ahead of page 1 and page 16 after page 15. Within
    // page 3 the main sheet precedes the one marked C.
    EXPECT_EQ(claves, (std::vector<std::string>{"10000 ", "10001 ", "10003 ", "10003C", "10015 ", "10016 "}));
    // Of the six records, 0, 1, 3, 3C and 15 count, which gives 5.
    EXPECT_EQ(e.trabajo.PaginaHasta, 5) << "page 16 counts with page 15";

    // A page-1 record one character short of its design.
    EntornoCodigo corto;
    EXPECT_EQ(corto.trabajo.PreparaRegistros(corto.contexto, r1.substr(0, r1.size() - 1) + "\r\n"),
              CTrabajoImpresion::FALLO_REGISTROS);
}

TEST(PreparaRegistros, IdentificationSheetTakesTheFieldsOfPageOne)
{
    // Positions are offsets from the start of the record, prefix included, with Fin exclusive: 6
    // to 15 holds the nine characters of "12345678Z".
    const auto campo = [](int pagina, const char* nombre, int inicio, int fin) {
        CCampoImpreso c;
        c.Pagina = pagina;
        c.Identifica = nombre;
        c.Inicio = inicio;
        c.Fin = fin;
        return c;
    };
    CListaCamposImpresos origen{campo(201, "ZDNID", 6, 15), campo(201, "Z61", 15, 16), campo(201, "ZNOMD", 16, 21)};
    CListaCamposImpresos destino{campo(222, "XDNID", 6, 15), campo(222, "X61", 15, 16), campo(222, "XMARCA", 16, 17)};
    // Here the paired names differ only in their first letter, so XDNID takes ZDNID and X61 takes
    // Z61. XMARCA has no partner and stays blank, and the result ends at its Fin, 17 characters
    // long.
    EXPECT_EQ(CTrabajoImpresion::DerivaRegistro("10001 12345678ZXJUAN ", origen, destino, "10000 "),
              "10000 12345678ZX ");
    // With the same layout on both sides, the names in the last argument are the ones left blank:
    // only the X at offset 15 goes.
    EXPECT_EQ(CTrabajoImpresion::DerivaRegistro("10001 12345678ZXJUAN ", origen, origen, "10001 ", {"Z61"}),
              "10001 12345678Z JUAN ");
    // This record has 20 characters and the layout ends at 21, so the result is empty rather than
    // a partial record.
    EXPECT_EQ(CTrabajoImpresion::DerivaRegistro("10001 12345678ZXJUAN", origen, destino, "10000 "), "")
        << "a record short of its layout";
}

// Page 1 prints on its own design (page 220) and image: every field of page 201's record, the place and
// date of signing and the tax assignment among them, has its box there in the same format, and the
// identification sheet and page 1 have their print images in the four languages.
TEST(PreparaRegistros, PageOnePrintsEveryFieldOfItsRecordOnItsOwnDesign)
{
    EntornoCodigo e;
    CListaCamposImpresos pagina1, impreso;
    ASSERT_EQ(CVistaImprimir::LeeDiseno(e.contexto, 201, pagina1), 1);
    ASSERT_EQ(CVistaImprimir::LeeDiseno(e.contexto, 220, impreso), 1);
    for (const CCampoImpreso& c : pagina1) {
        const auto i = std::find_if(impreso.begin(), impreso.end(),
                                    [&](const CCampoImpreso& d) { return d.Identifica == c.Identifica; });
        if (i == impreso.end()) {
            // Not fatal, so one run lists every missing field; the continue keeps the end iterator
            // from being dereferenced.
            ADD_FAILURE() << c.Identifica << " of page 1 has no box on its printed page";
            continue;
        }
        EXPECT_EQ(i->FmInternet, c.FmInternet) << c.Identifica;
    }
    for (const char letra : {'e', 'c', 'g', 'v'})
        for (const int pagina : {220, 222})
            EXPECT_TRUE(std::filesystem::exists(e.contexto.DirBase + CVistaImprimir::NombreImagen(pagina, letra)))
                << pagina << " " << letra;

    // The printed page 1 record holds page 1's values where page 220 puts its fields.
    std::string r1(std::size_t(pagina1.back().Fin), ' ');
    r1.replace(0, 6, "10001 ");
    for (const auto& [nombre, valor] : std::initializer_list<std::pair<const char*, const char*>>{
             {"LUGARDECLA", "MADRID"}, {"Z61", "X"}, {"ZESTCIVIL1", "2"}, {"DNIDES12", "12345678Z"}}) {
        const auto c = std::find_if(pagina1.begin(), pagina1.end(),
                                    [&](const CCampoImpreso& d) { return d.Identifica == nombre; });
        ASSERT_NE(c, pagina1.end()) << nombre;
        // Replaces as many characters as the value has, so the record keeps the length its design
        // demands.
        r1.replace(std::size_t(c->Inicio), std::strlen(valor), valor);
    }
    ASSERT_EQ(e.trabajo.PreparaRegistros(e.contexto, r1 + "\r\n"), 0);
    // Page 0's record comes first, so page 1's follows a newline. Searching with that newline
    // avoids matching the same digits inside a record's data, and the + 1 skips it.
    const std::string derivado = e.trabajo.Buffer.substr(e.trabajo.Buffer.find("\n10001 ") + 1);
    // Cuts the line by page 220's layout and leaves each piece in the Valor of impreso, which the
    // loop below reads.
    ASSERT_TRUE(CTrabajoImpresion::CortaRegistro(derivado.substr(0, derivado.find('\n')), impreso));
    for (const auto& [nombre, valor] : std::initializer_list<std::pair<const char*, const char*>>{
             {"LUGARDECLA", "MADRID"}, {"Z61", "X"}, {"ZESTCIVIL1", "2"}, {"DNIDES12", "12345678Z"}}) {
        const auto c = std::find_if(impreso.begin(), impreso.end(),
                                    [&](const CCampoImpreso& d) { return d.Identifica == nombre; });
        ASSERT_NE(c, impreso.end()) << nombre;
        // Compares only the length of the value, as the field may be wider and padded.
        EXPECT_EQ(c->Valor.substr(0, std::strlen(valor)), valor) << nombre;
    }
}

TEST(FormateaImpresion, PrintTextsByType)
{
    // A leading N is the minus sign, and the third digit of the format gives the decimals: "082N"
    // turns 0000123456 into 1.234,56. A zero amount is left unprinted unless pintaCero is set,
    // while a date with a blank inside passes unchanged.
    struct Caso {
        const char* formato;
        const char* valor;
        int pintaCero;
        const char* texto;
        int pintar;
    } casos[] = {
        {"100N", "N000012345", 0, "-12.345", 1},
        {"100N", "0001234567", 0, "1.234.567", 1},
        {"100N", "0000000000", 0, "", 0},
        {"082N", "0000000000", 1, "0,0", 1},
        {"082N", "0000123456", 0, "1.234,56", 1},
        {"080D", "25122000", 0, "25/12/2000", 1},
        {"080D", "0 122000", 0, "0 122000", 1},
        {"040E", "1234", 0, "123.4", 1},
        {"010T", "3", 0, "CONYUGE", 1},
        {"040I", "0000", 0, "    ", 1},
        {"450C", "GARCIA LOPEZ                  JUAN           ", 0, "GARCIA LOPEZ, JUAN           ", 1},
    };
    for (const Caso& c : casos) {
        CCampoImpreso campo;
        campo.FmInternet = c.formato;
        campo.Valor = c.valor;
        campo.PintaCero = c.pintaCero;
        // Rewrites Valor in place and sets Pintar, so the format, value and zero flag must be set
        // before it.
        campo.FormateaImpresion();
        EXPECT_EQ(campo.Valor, c.texto) << c.formato << " " << c.valor;
        EXPECT_EQ(campo.Pintar, c.pintar) << c.formato << " " << c.valor;
    }
}

TEST(CVistaImprimir, PageCodesImagesLabelsAndFirstSheetFields)
{
    // Pages 0 and 1 of form 100 have print designs of their own, 222 and 220; the others shown add
    // the page to 200 or 300.
    EXPECT_EQ(CVistaImprimir::DamePagina(100, 0), 222);
    EXPECT_EQ(CVistaImprimir::DamePagina(100, 1), 220);
    EXPECT_EQ(CVistaImprimir::DamePagina(200, 7), 207);
    EXPECT_EQ(CVistaImprimir::DamePagina(714, 11), 311);
    // Image names carry the form's page number, not the design code: 222 becomes 10000 and 220
    // becomes 10001. The last letter is the language.
    EXPECT_EQ(CVistaImprimir::NombreImagen(222, 'e'), "DI10000e.wmf");
    EXPECT_EQ(CVistaImprimir::NombreImagen(220, 'e'), "DI10001e.wmf");
    EXPECT_EQ(CVistaImprimir::NombreImagen(207, 'c'), "Dv10007c.wmf");
    EXPECT_EQ(CVistaImprimir::NombreImagen(301, 'e'), "Dv71401e.wmf");

    // The arguments are design code, form and copy number. The same copy can read differently by
    // page and form, and copy 3 of page 203 has no label.
    EXPECT_EQ(CVistaImprimir::TextoEjemplar(215, 100, 0), "Ejemplar para el sobre anual");
    EXPECT_EQ(CVistaImprimir::TextoEjemplar(215, 100, 1), "Ejemplar para el interesado");
    EXPECT_EQ(CVistaImprimir::TextoEjemplar(216, 100, 2), "Ejemplar para la Entidad colaboradora");
    EXPECT_EQ(CVistaImprimir::TextoEjemplar(203, 100, 3), "");
    EXPECT_EQ(CVistaImprimir::TextoEjemplar(305, 714, 2), "Ejemplar para el sujeto pasivo");
    EXPECT_EQ(CVistaImprimir::TextoEjemplar(203, 100, 4), "Ejemplar para el interesado (INTERNET)");

    EXPECT_TRUE(CVistaImprimir::CampoSoloHojaPrincipal(100, 204, "T460"));
    // T46 is the beginning of T460, so a search by substring would wrongly accept it.
    EXPECT_FALSE(CVistaImprimir::CampoSoloHojaPrincipal(100, 204, "T46")) << "whole names only";
    EXPECT_FALSE(CVistaImprimir::CampoSoloHojaPrincipal(100, 210, "NUMHOJASAD"));
    EXPECT_TRUE(CVistaImprimir::CampoSoloHojaPrincipal(714, 306, "T13"));
}
