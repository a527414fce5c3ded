// Golden declarations: each folder of cases/ holds a declaration as text (declaracion.txt) and what the
// program makes of it: the results of liquida (resultados.txt), the findings its checks show before it
// is filed and printed (avisos.txt, empty when none), the submission file (presentacion.100
// or .714), the data code of the printed PDF read back and inflated (codigo.txt, one line per record it
// carries) and the text of every printed sheet (impreso.txt, pdftotext -layout). The declaration is
// filed and printed through the running program. scripts/regenera-declaraciones writes the files anew;
// on a difference, and when regenerating, the actual ones and the printed PDF are left in
// $NV_BINARY_DIR/declaraciones-actual/<case>/.
#include "impresodeclaracion.h"

#include <tests/app/declaracionesguardadas.h>
#include <tests/app/programaprueba.h>

#include <dialogs/base/cdlgasignacionsinmarcar.h>
#include <dialogs/base/cdlgavisoimpresion.h>
#include <dialogs/base/cdlgimprimir.h>
#include <dialogs/base/cdlginternet.h>
#include <platform/ui/cgridctrl.h>
#include <shell/cdlgavisoserrores.h>
#include <shell/cdlgindicedeclaraciones.h>
#include <tools/liquida/descripcionbloque.h>
#include <views/comandos.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <tests/common/citashell.h>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;
using namespace impreso;

namespace {

const std::string kFuentes = std::string(NV_SOURCE_DIR) + "/tests/declaraciones/cases/";
const std::string kDatLocal = std::string(NV_BINARY_DIR) + "/data/DatLocal.mdb";

std::vector<std::string> Casos()
{
    std::vector<std::string> r;
    for (const auto& e : fs::directory_iterator(kFuentes))
        if (e.is_directory())
            r.push_back(e.path().filename().string());
    std::sort(r.begin(), r.end());
    return r;
}

// The print button of the findings dialog (136); the answer "no assignment wanted" of dialog 249.
constexpr int kBotonImprimir = 332;
constexpr int kNingunaAsignacion = 2180;

// What the program made of one declaration.
struct Resultado {
    int modelo = 100;
    std::string resultados, presentacion, codigo, impreso;
    std::string avisos;  // the findings the checks before filing and printing showed, one a line
    std::string pdf;
    std::vector<std::string> codigos;  // the decoded text of each sheet's code
    std::string errorCodigo;
};

// Files the declaration, then prints it to a PDF, both through the program's own commands.
void FiltraEImprime(ProgramaPrueba& programa, const std::string& clave, Resultado& r)
{
    ASSERT_TRUE(programa.Arranca(AbreEnIndice(clave))) << clave;
    const std::string fichero = programa.carpetaDatos() + "presentada." + std::to_string(r.modelo);
    const auto responde = [&] {
        programa.CuandoModal<CDlgAvisosErrores>([&](CDlgAvisosErrores& d) {
            std::string lista;
            for (int f = 1; f < d.rejilla()->GetRowCount(); ++f) {
                for (int c = 0; c < d.rejilla()->GetColumnCount(); ++c)
                    lista += (c ? "\t" : "") + d.rejilla()->GetItemText(f, c);
                lista += "\n";
            }
            r.avisos += (d.m_presentacion ? "Al presentar:\n" : "Al imprimir:\n") + lista;
            // Before a print the dialog's own button prints; it is off while the list has errors.
            auto* imprimir = qobject_cast<QAbstractButton*>(d.GetDlgItem(kBotonImprimir));
            // (clicked from the dialog's own loop, so that the print dialog it opens gets its answer)
            if (!d.m_presentacion && imprimir && imprimir->isEnabled())
                QTimer::singleShot(0, imprimir, &QAbstractButton::click);
            else
                d.EndDialog(6);
        });
        // Neither assignment box marked: the answer "no assignment wanted".
        programa.CuandoModal<CDlgAsignacionSinMarcar>([](CDlgAsignacionSinMarcar& d) {
            QTest::mouseClick(d.GetDlgItem(kNingunaAsignacion), Qt::LeftButton);
            d.OnOK();
        });
    };
    responde();
    programa.CuandoModal<CDlgInternet>([&](CDlgInternet& d) {
        d.item<QLineEdit>(CDlgInternet::kNombre)->setText(QString::fromStdString(fichero));
        d.OnOK();
    });
    EXPECT_TRUE(programa.Ejecuta(ID_PRESENTACION_TELEMATICA));
    r.presentacion = LeeFichero(fichero);
    ASSERT_FALSE(r.presentacion.empty()) << clave << " no se ha presentado\n" << programa.registro();

    r.pdf = programa.carpetaDatos() + "impresa.pdf";
    responde();
    programa.CuandoModal<CDlgImprimir>([&](CDlgImprimir& d) {
        d.item<QLineEdit>(CDlgImprimir::kFichero)->setText(QString::fromStdString(r.pdf));
        d.CheckDlgButton(CDlgImprimir::kCopia, 0);
        d.OnOK();
    });
    programa.CuandoModal<CDlgAvisoImpresion>([](CDlgAvisoImpresion& d) { d.OnOK(); });
    EXPECT_TRUE(programa.Ejecuta(ID_FILE_PRINT));
    std::string mensajes;
    for (const std::string& m : programa.mensajes())
        mensajes += m + " ";
    for (const auto& c : programa.servicios.cajas)
        mensajes += "\n" + c.texto;
    ASSERT_TRUE(fs::exists(r.pdf)) << clave << " no se ha impreso; mensajes: " << mensajes << "\n"
                                   << r.avisos << "\n"
                                   << programa.registro();
}

std::string Mayusculas(std::string s)
{
    for (char& c : s)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The item of the code that carries a field of a record (page, continuation sheet, name).
const ItemCodigo* Item(const std::vector<ItemCodigo>& items, int pagina, int complemento, const std::string& nombre)
{
    for (const ItemCodigo& i : items)
        if (i.pagina == pagina && i.complemento == complemento && i.nombre == nombre)
            return &i;
    return nullptr;
}

// What the code carries for a record text: the text itself, a check mark as 1 or 0 (a digit as it is),
// and the few blank answers that the code spells out.
bool CodigoLleva(const CampoRegistro& c, const std::string& registro, const std::string& codigo)
{
    if (codigo == registro)
        return true;
    if (c.tipo() == 'B')
        return codigo == (registro == "X"                                         ? "1"
                          : std::isdigit(static_cast<unsigned char>(registro[0])) ? registro
                                                                                  : "0");
    if (registro == " ")
        return codigo == "0" || codigo == "1";
    return c.nombre == "ZFALLECI" || ((c.nombre == "E5ADE0" || c.nombre == "E5ADE1") && codigo == " ");
}

// Check marks whose value picks one of several boxes: the field, its value and the field whose box
// the mark goes in.
struct Casilla {
    int modelo;
    const char* campo;
    char valor;
    const char* casilla;
};
constexpr Casilla kCasillas[] = {
    {100, "ZESTCIVIL1", '1', "ZESTCIVIL1"},
    {100, "ZESTCIVIL1", '2', "ZESTCIVIL2"},
    {100, "ZESTCIVIL1", '3', "ZESTCIVIL3"},
    {100, "ZESTCIVIL1", '4', "ZESTCIVIL4"},
    {100, "Y01", '1', "Y01"},
    {100, "Y01", '2', "Y02"},
    {100, "TACT21", '1', "TACT21"},
    {100, "TACT21", '2', "TACT22"},
    {100, "TACT51", '1', "TACT51"},
    {100, "TACT51", '2', "TACT52"},
    {100, "F1MA1", '1', "F1MA1"},
    {100, "F1MA1", '2', "F1MB1"},
    {100, "F1MA2", '1', "F1MA2"},
    {100, "F1MA2", '2', "F1MB2"},
    {100, "F1MA3", '1', "F1MA3"},
    {100, "F1MA3", '2', "F1MB3"},
    {100, "F2MA1", '1', "F2MA1"},
    {100, "F2MA1", '2', "F2MB1"},
    {100, "F2MA2", '1', "F2MA2"},
    {100, "F2MA2", '2', "F2MB2"},
    {100, "F2MA3", '1', "F2MA3"},
    {100, "F2MA3", '2', "F2MB3"},
    {100, "G2CM0", '1', "G2CM0"},
    {100, "G2CM0", '2', "G2CN0"},
    {100, "G2CM1", '1', "G2CM1"},
    {100, "G2CM1", '2', "G2CN1"},
    {100, "G2CM2", '1', "G2CM2"},
    {100, "G2CM2", '2', "G2CN2"},
    {714, "Z1", '3', "Z1"},
    {714, "Z1", '4', "Z2"},
    {714, "Z1", '5', "Z3"},
};

// Whether an "X" of the sheet lies in `caja` (points), give or take the width of a stroke.
bool HayX(const std::vector<Palabra>& palabras, int hoja, const QRectF& caja)
{
    const QRectF amplia = caja.adjusted(-2, -4, 2, 4);
    return std::any_of(palabras.begin(), palabras.end(), [&](const Palabra& p) {
        return p.hoja == hoja && p.texto == "X" && amplia.contains(p.caja.center());
    });
}

// Where two texts part: the first line that differs, as expected and as obtained; empty when equal.
std::string PrimeraDiferencia(const std::string& esperado, const std::string& obtenido)
{
    if (esperado == obtenido)
        return {};
    std::istringstream a(esperado), b(obtenido);
    std::string x, y;
    for (int n = 1;; ++n) {
        const bool hayX = bool(std::getline(a, x)), hayY = bool(std::getline(b, y));
        if (!hayX && !hayY)
            return "the line ends differ";
        if (!hayX || !hayY || x != y)
            return "line " + std::to_string(n) + "\n  expected: " + (hayX ? x : "(end)") +
                   "\n  obtained: " + (hayY ? y : "(end)");
    }
}

// The value of a field of a record, its trailing blanks removed; empty when the record has no such field.
std::string ValorCampo(const std::string& registro, int pagina, const std::string& nombre)
{
    for (const CampoRegistro& c : DisenoRegistro(kDatLocal, pagina))
        if (c.nombre == nombre && std::size_t(c.fin) <= registro.size()) {
            std::string v = registro.substr(std::size_t(c.inicio), std::size_t(c.fin - c.inicio));
            while (!v.empty() && v.back() == ' ')
                v.pop_back();
            return v;
        }
    return {};
}

// What every printed sheet must show whatever the declaration: the whole reference; the identification
// sheet as such, not as a page; page 1 with its place, date and tax assignment; the declarant's whole
// name on the wealth-tax sheets.
void ComprueboHojas(const std::string& nombre714, const std::vector<std::string>& registros,
                    const std::vector<Hoja>& hojas, const std::vector<std::string>& textos,
                    const std::vector<Palabra>& palabras)
{
    static const std::regex referencia(R"(Ref\.: \S*)");
    static const std::regex entera(R"(Ref\.: [0-9]{4}\.[0-9A-Z]{8}\.[0-9]{2}\.[0-9]{5}\.[0-9])");
    for (std::size_t h = 0; h < textos.size() && h < hojas.size(); ++h) {
        const std::string& t = textos[h];
        for (auto m = std::sregex_iterator(t.begin(), t.end(), referencia); m != std::sregex_iterator(); ++m)
            EXPECT_TRUE(std::regex_match(m->str(), entera)) << m->str() << " on sheet " << h + 1;
        const std::string& registro = registros[std::size_t(hojas[h].registro)];
        if (hojas[h].pagina == 222) {
            EXPECT_NE(t.find("Hoja de"), std::string::npos) << "sheet " << h + 1;
            EXPECT_EQ(t.find("P\xC3\xA1gina"), std::string::npos) << "sheet " << h + 1;
        }
        if (hojas[h].pagina == 220) {
            for (const char* campo : {"LUGARDECLA", "DDDECLAR", "MMDECLAR", "AADECLAR"}) {
                const std::string v = ValorCampo(registro, 201, campo);
                if (!v.empty() && v.find_first_not_of('0') != std::string::npos) {
                    EXPECT_NE(t.find(v), std::string::npos) << campo << " " << v << " on page 1, sheet " << h + 1;
                }
            }
            const std::string iglesia = ValorCampo(registro, 201, "Z61");
            const QRectF caja = EnHoja(RectanguloCampo(kDatLocal, 220, "Z61"), AltoPagina(220));
            EXPECT_EQ(HayX(palabras, int(h), caja), hojas[h].copia == 0 && iglesia == "X")
                << "the assignment to the Church on page 1, sheet " << h + 1;
        }
        if (!nombre714.empty()) {
            const std::string nif = ValorCampo(registros.front(), 301, "NIF1");
            if (t.find(nif) != std::string::npos) {
                EXPECT_NE(t.find(nombre714), std::string::npos) << nombre714 << " on sheet " << h + 1;
            }
        }
    }
}

class DeclaracionDorada : public ::testing::TestWithParam<std::string> {};

TEST_P(DeclaracionDorada, FiledAndPrintedAsItsFilesSay)
{
    const fs::path carpeta = kFuentes + GetParam();
    const std::string texto = LeeFichero((carpeta / "declaracion.txt").string());
    ASSERT_FALSE(texto.empty()) << carpeta;
    Resultado r;
    std::istringstream t(texto);
    r.modelo = DescripcionBloque::formulario(t);
    std::vector<unsigned char> bloque;
    std::string error;
    std::istringstream lineas(texto);
    if (r.modelo == 714) {
        BloqueDatos714 b;
        ASSERT_TRUE(DescripcionBloque::lee(lineas, b, error)) << error;
        bloque.assign(b.datos.begin(), b.datos.end());
    } else {
        BloqueDatos100 b;
        ASSERT_TRUE(DescripcionBloque::lee(lineas, b, error)) << error;
        bloque.assign(b.datos.begin(), b.datos.end());
    }
    r.resultados = Salida(citaShell(std::string(NV_BINARY_DIR) + "/bin/liquida") + " " +
                          citaShell((carpeta / "declaracion.txt").string()));

    const std::string clave = Mayusculas(GetParam());
    const fs::path actual = fs::path(NV_BINARY_DIR) / "declaraciones-actual" / GetParam();
    fs::remove_all(actual);
    fs::create_directories(actual);
    {
        RelojFijo reloj;
        ProgramaPrueba programa;
        GuardaDeclaraciones(programa.carpetaDatos(), {{clave, r.modelo == 714 ? 3 : 2, bloque}});
        FiltraEImprime(programa, clave, r);
        if (HasFatalFailure())
            return;
        fs::copy_file(r.pdf, actual / "impresa.pdf");
        r.impreso = Salida("pdftotext -layout " + citaShell(r.pdf) + " -");
        r.codigos = CodigosImpresos(r.pdf, programa.carpetaDatos(), r.errorCodigo);
        const auto items = DisenoCodigo(kDatLocal, r.modelo);
        for (const std::string& c : r.codigos)
            if (!c.empty() && r.codigo.empty())
                r.codigo = CodigoPorRegistros(c, items);

        const std::vector<std::string> registros = Registros(r.presentacion);
        const std::vector<Hoja> hojas = HojasImpresas(registros);
        const std::vector<Palabra> palabras = Palabras(r.pdf);
        const std::vector<std::string> textos = TextoHojas(r.pdf);
        EXPECT_EQ(textos.size(), hojas.size()) << "sheets printed for the records of the submission file";
        std::string nombre714;
        if (r.modelo == 714) {
            // The declarant's surnames and name as the page-1 record carries them, and as the sheets print them.
            const auto texto = [&](std::size_t desde, std::size_t ancho) {
                std::string v(reinterpret_cast<const char*>(bloque.data()) + desde, ancho);
                v = v.substr(0, v.find('\0'));
                while (!v.empty() && v.back() == ' ')
                    v.pop_back();
                return v;
            };
            const std::size_t p1 = DatosPaginaUnoPatrimonio::Posicion.offset;
            const std::string apellidos = texto(p1 + DatosPaginaUnoPatrimonio::Apellidos, 31);
            const std::string nombre = texto(p1 + DatosPaginaUnoPatrimonio::Nombre, 15);
            std::string enRegistro = apellidos;
            enRegistro.resize(31, ' ');
            enRegistro = (enRegistro + nombre).substr(0, 45);
            while (!enRegistro.empty() && enRegistro.back() == ' ')
                enRegistro.pop_back();
            EXPECT_EQ(ValorCampo(registros.front(), 301, "APELL1"), enRegistro);
            nombre714 = apellidos.empty() || nombre.empty() ? apellidos + nombre : apellidos + ", " + nombre;
        }
        ComprueboHojas(nombre714, registros, hojas, textos, palabras);

        // Every printed code carries the same text: the whole declaration.
        EXPECT_EQ(r.errorCodigo, "");
        std::string leido;
        int conCodigo = 0;
        for (std::size_t h = 0; h < r.codigos.size(); ++h) {
            if (r.codigos[h].empty())
                continue;
            ++conCodigo;
            if (leido.empty())
                leido = r.codigos[h];
            EXPECT_EQ(r.codigos[h], leido) << "sheet " << h + 1;
            if (h < hojas.size()) {
                EXPECT_TRUE(hojas[h].pagina == 222 || hojas[h].pagina == 301 || hojas[h].pagina == 215 ||
                            hojas[h].pagina == 216)
                    << "a code on page " << hojas[h].pagina;
            }
        }
        EXPECT_GE(conCodigo, 2) << "the identification sheet of every copy carries the code";

        // Each field of each record is in the code, at its item; every amount exactly as filed.
        std::map<int, int> continuaciones;
        for (const std::string& l : registros) {
            const int pagina = (r.modelo == 714 ? 300 : 200) + std::atoi(l.substr(3, 2).c_str());
            const int complemento = l[5] == 'C' ? ++continuaciones[pagina] : 0;
            const auto diseno = DisenoRegistro(kDatLocal, pagina);
            ASSERT_FALSE(diseno.empty()) << pagina;
            EXPECT_EQ(int(l.size()), diseno.back().fin) << "record " << l.substr(0, 6);
            for (const CampoRegistro& c : diseno) {
                if (c.fin == c.inicio)
                    continue;  // a field without a format takes no place
                const std::string valor = l.substr(std::size_t(c.inicio), std::size_t(c.fin - c.inicio));
                const ItemCodigo* i = Item(items, pagina, complemento, c.nombre);
                if (!i) {
                    ADD_FAILURE() << "the code has no place for " << c.nombre << " of " << l.substr(0, 6);
                    continue;
                }
                const std::string enCodigo = leido.substr(std::size_t(i->inicio), std::size_t(i->fin - i->inicio));
                const bool importe = c.tipo() == 'N' || c.tipo() == 'I';
                if (importe)
                    EXPECT_EQ(enCodigo, valor) << c.nombre << " of " << l.substr(0, 6);
                else
                    EXPECT_TRUE(CodigoLleva(c, valor, enCodigo))
                        << c.nombre << " of " << l.substr(0, 6) << ": \"" << valor << "\" filed, \"" << enCodigo
                        << "\" in the code";
            }
        }

        // Each mark that picks a box is printed in that box, and in none of the others.
        for (std::size_t h = 0; h < hojas.size(); ++h) {
            const std::string& l = registros[std::size_t(hojas[h].registro)];
            const int paginaRegistro = (r.modelo == 714 ? 300 : 200) + std::atoi(l.substr(3, 2).c_str());
            for (const CampoRegistro& c : DisenoRegistro(kDatLocal, paginaRegistro)) {
                std::vector<const Casilla*> grupo;
                for (const Casilla& k : kCasillas)
                    if (k.modelo == r.modelo && c.nombre == k.campo)
                        grupo.push_back(&k);
                const std::string valor = l.substr(std::size_t(c.inicio), 1);
                if (grupo.empty() || valor == " " || valor[0] == '\0')
                    continue;
                const int alto = AltoPagina(hojas[h].pagina);
                for (const Casilla* k : grupo) {
                    const QRectF rect = RectanguloCampo(kDatLocal, hojas[h].pagina, k->casilla);
                    if (rect.isEmpty())
                        continue;
                    EXPECT_EQ(HayX(palabras, int(h), EnHoja(rect, alto)), k->valor == valor[0])
                        << c.nombre << " = " << valor << " on sheet " << h + 1 << " (page " << hojas[h].pagina
                        << "), box " << k->casilla;
                }
            }
        }
    }

    const std::string ext = std::to_string(r.modelo);
    const std::map<std::string, std::string> ficheros = {{"resultados.txt", r.resultados},
                                                         {"avisos.txt", r.avisos},
                                                         {"presentacion." + ext, r.presentacion},
                                                         {"codigo.txt", r.codigo},
                                                         {"impreso.txt", r.impreso}};
    const bool regenera = std::getenv("NV_REGENERA") != nullptr;
    bool diferente = false;
    for (const auto& [nombre, obtenido] : ficheros) {
        if (regenera)
            std::ofstream(carpeta / nombre, std::ios::binary) << obtenido;
        const std::string esperado = LeeFichero((carpeta / nombre).string());
        EXPECT_EQ(PrimeraDiferencia(esperado, obtenido), "") << GetParam() << "/" << nombre;
        if (obtenido != esperado) {
            diferente = true;
            std::ofstream(actual / nombre, std::ios::binary) << obtenido;
        }
    }
    if (diferente)
        std::cerr << "actual files left in " << actual << "\n";
    else if (!regenera)
        fs::remove_all(actual);
}

INSTANTIATE_TEST_SUITE_P(Carpetas, DeclaracionDorada, ::testing::ValuesIn(Casos()),
                         [](const auto& info) { return info.param; });

}  // namespace
