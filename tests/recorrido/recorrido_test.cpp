// A declaration of each form made as a new user makes it, with the keyboard and the mouse alone on
// the shipped data: Alta in the declarations index (and for the income tax the family-data wizard),
// then the pages and the dialogs of their cells until the check finds no error; printed to a PDF
// file through dialog 1538 and written as a submission file through dialog 274, whose amounts, like
// the saved block's results, are those of the calculation run again on the saved block.
#include "mecanografo.h"

#include <tests/app/declaracionesguardadas.h>
#include <tests/app/programaprueba.h>
#include <tests/common/ventanaactiva.h>
#include <tests/declaraciones/impresodeclaracion.h>

#include <calc/bloquedatos100.h>
#include <calc/bloquedatos714.h>
#include <controls/choverbutton.h>
#include <core/calcula714.h>
#include <core/calcularenta.h>
#include <core/ccontexto.h>
#include <core/ckodaldoc.h>
#include <dialogs/base/cdlgavisoimpresion.h>
#include <dialogs/base/cdlgelementopatrimonial.h>
#include <dialogs/base/cdlgimprimiendo.h>
#include <dialogs/base/cdlgimprimir.h>
#include <dialogs/base/cdlginternet.h>
#include <dialogs/base/cdlgprogresointernet.h>
#include <platform/base/campos.h>
#include <platform/db/basedatos.h>
#include <platform/ui/cdialog.h>
#include <platform/ui/cgridctrl.h>
#include <platform/ui/constantes.h>
#include <shell/cdlgavisoserrores.h>
#include <shell/cdlgindicedeclaraciones.h>
#include <shell/crentaapp.h>
#include <views/ckodalview.h>
#include <views/comandos.h>
#include <wizards/casistente.h>
#include <wizards/cdatosfam.h>
#include <wizards/cdatosfam1.h>
#include <wizards/cfilasfamiliares.h>
#include <wizards/cpaginavivienda.h>
#include <wizards/cvivienda.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using M = Mecanografo;
namespace fs = std::filesystem;

void pestana(CAsistente& hoja, int indice)
{
    auto* barra = hoja.findChild<QTabWidget*>()->tabBar();
    M::clic(barra, barra->tabRect(indice).center());
    ASSERT_EQ(hoja.GetActiveIndex(), indice);
}

// The family of the declaration as the wizard takes it: married, two children of both, the
// declarant's mother, everyone living in Madrid.
void datosFamiliares(CAsistente& sheet, const ProgramaPrueba& programa)
{
    auto& hoja = dynamic_cast<CDatosFam&>(sheet);
    ASSERT_TRUE(ActivaVentana(hoja));
    CDatosFam1* p = hoja.paginaPersonales();
    M::clic(p->Control(413));   // Casado/a
    M::clic(p->Control(1647));  // children in the unit: Sí
    M::escribeEn(p->Control(1077), "1962");
    M::escribeEn(p->Control(1082), "1964");
    M::escribeEn(p->Control(716), "m");  // joint community: MADRID, copied to every member

    ASSERT_NO_FATAL_FAILURE(pestana(hoja, 2));
    auto* hijos = dynamic_cast<CFilasFamiliares*>(hoja.GetActivePage());
    ASSERT_NE(hijos, nullptr);
    const struct {
        const char* nombre;
        const char* anio;
    } descendientes[] = {{"MARTINEZ RUIZ PABLO", "1991"}, {"MARTINEZ RUIZ LUCIA", "1995"}};
    for (int f = 0; f < 2; ++f) {
        M::escribeEn(hijos->Celda(1, f), descendientes[f].nombre);
        M::escribeEn(hijos->Celda(2, f), descendientes[f].anio);
        M::escribeEn(hijos->Celda(4, f), "o");  // O - COMÚN DEL DECLARANTE Y DEL CÓNYUGE
    }

    ASSERT_NO_FATAL_FAILURE(pestana(hoja, 3));
    auto* ascendientes = dynamic_cast<CFilasFamiliares*>(hoja.GetActivePage());
    ASSERT_NE(ascendientes, nullptr);
    M::escribeEn(ascendientes->Celda(0, 0), "02345678T");
    M::escribeEn(ascendientes->Celda(1, 0), "SANCHEZ PEREZ CARMEN");
    M::escribeEn(ascendientes->Celda(2, 0), "1928");
    M::escribeEn(ascendientes->Celda(4, 0), "d");  // D - ASCENDIENTE DEL DECLARANTE

    M::aceptaAsistente(hoja, programa);
}

// Page 1: delegation and administration from their lists, both spouses, the place and date.
void pagina201(Mecanografo& usuario)
{
    usuario.rellena(201, {
                             {"ZDELEG", "m"},  // MADRID
                             {"ZADMON", "m"},  // MADRID-CENTRO
                             {"ZESTCIVIL2", "x"},      {"ZDNID", "50123456Q"}, {"ZAPED1", "MARTINEZ"},
                             {"ZAPED2", "SANCHEZ"},    {"ZNOMD", "ANTONIO"},   {"ZVIAPD", "CALLE DE ALCALA"},
                             {"ZNUMD", "120"},         {"ZPID", "3"},          {"ZPRTD", "B"},
                             {"ZTELED", "914350000"},  {"ZMUNID", "MADRID"},   {"ZPROVD", "MADRID"},
                             {"ZCODPD", "28009"},      {"ZDNIC", "50987654N"}, {"ZAPEC1", "RUIZ"},
                             {"ZAPEC2", "GOMEZ"},      {"ZNOMC", "ELENA"},     {"ZVIAPC", "CALLE DE ALCALA"},
                             {"ZNUMC", "120"},         {"ZPIC", "3"},          {"ZPRTC", "B"},
                             {"ZMUNIC", "MADRID"},     {"ZPROVC", "MADRID"},   {"ZCODPC", "28009"},
                             {"LUGARDECLA", "MADRID"}, {"DDDECLAR", "15"},     {"MMDECLAR", "j"},  // JUNIO
                             {"AADECLAR", "2001"},
                         });
    EXPECT_EQ(usuario.valor("ZDELEG"), "MADRID");
    EXPECT_EQ(usuario.valor("ZCDELEG"), "28");
    EXPECT_EQ(usuario.valor("ZADMON"), "MADRID-CENTRO");
    EXPECT_EQ(usuario.valor("ZCADMON"), "601");
    EXPECT_EQ(usuario.valor("MMDECLAR"), "JUNIO");
    // The tax assignment: other social purposes, for the joint declaration.
    usuario.abreDialogo(201, "Z71", [](QWidget& d) { M::rellenaDialogo(d, {{1501, "x"}}); });
    EXPECT_EQ(usuario.valor("Z71"), "X");
    EXPECT_EQ(usuario.valor("APEDES01"), "MARTINEZ RUIZ PABLO") << "the wizard's rows";
}

// Page 2: the declarant's pay, the shares' dividends (common to both) and his let flat.
void pagina202(Mecanografo& usuario)
{
    usuario.abreDialogo(202, "RTDIN", [](QWidget& d) {
        M::rellenaDialogo(d, {{1135, "d"}, {463, "4200000"}, {1918, "630000"}, {909, "265000"}});
    });
    usuario.abreDialogo(202, "RCDIVID", [](QWidget& d) {
        M::rellenaDialogo(d, {{1303, "o"}, {1525, "100000"}, {1543, "140000"}, {1432, "18000"}, {1553, "40000"}});
    });
    usuario.abreDialogo(202, "RKARREN", [](QWidget& d) {
        M::rellenaDialogo(d, {{1135, "d"}, {1148, "960000"}, {531, "150000"}, {547, "120000"}});
    });
    EXPECT_EQ(usuario.valor("RTDIN"), "4.200.000");
    EXPECT_EQ(usuario.valor("RCDIVID"), "140.000");
    EXPECT_EQ(usuario.valor("RKARREN"), "960.000");
}

// Page 5: the spouse's hairdresser's shop under the modules method.
void pagina205(ProgramaPrueba& programa, Mecanografo& usuario)
{
    usuario.abreDialogo(205, "E4EPI1", [](QWidget& ventana) {
        auto& d = dynamic_cast<CDialog&>(ventana);
        M::clic(d.GetDlgItem(337));  // the codes' list
        M::teclea("972.1");
        M::clic(d.GetDlgItem(IDOK));
    });
    EXPECT_EQ(usuario.valor("E4EPI1"), "972.1");
    // The holder given, the activity's information comes up: one premises, a town of more than
    // 5.000 people, one employee at most.
    bool informacion = false;
    programa.CuandoModal<QDialog>([&informacion](QDialog& d) {
        informacion = d.windowTitle() == QStringLiteral("INFORMACION RELATIVA A LA ACTIVIDAD");
        M::rellenaDialogo(d, {{1768, "n"}, {1769, "n"}, {1775, "s"}, {1784, "3"}, {1760, "1"}});
    });
    usuario.escribe(205, "E4TIT1", "c");
    EXPECT_TRUE(informacion);
    EXPECT_EQ(usuario.valor("E4MOD11"), "Personal asalariado");
    EXPECT_EQ(usuario.valor("E4MOD12"), "Personal no asalariado");
    EXPECT_EQ(usuario.valor("E4MOD13"), "Superficie del local");
    EXPECT_EQ(usuario.valor("E4MOD14"), "Potencia eléctrica");
    // One employee all year, the holder herself full time, 45 m2 and 10 kW.
    usuario.abreDialogo(205, "E4CAN11", [](QWidget& d) { M::rellenaDialogo(d, {{1711, "1800"}}); });
    usuario.abreDialogo(205, "E4CAN12", [](QWidget& d) { M::rellenaDialogo(d, {{1711, "1800"}}); });
    usuario.rellena(205, {{"E4CAN13", "45"}, {"E4CAN14", "10"}});
    EXPECT_EQ(usuario.valor("E4CAN11"), "1");
    EXPECT_EQ(usuario.valor("E4CAN12"), "1");
    EXPECT_NE(usuario.valor("E4TOTAL"), "") << "the shop's net yield";
}

// Page 9: the declarant sold listed shares bought in 1994.
void pagina209(ProgramaPrueba& programa, Mecanografo& usuario)
{
    bool elemento = false;
    programa.CuandoModal<CDlgElementoPatrimonial>([&elemento](CDlgElementoPatrimonial& d) {
        CGridCtrl* rejilla = d.rejilla();
        for (int f = 0; f < rejilla->GetRowCount(); ++f)
            if (rejilla->GetItemText(f, 1).rfind("Acciones admitidas", 0) == 0) {
                elemento = true;
                M::clic(rejilla->viewport(), rejilla->visualRect(rejilla->model()->index(f, 1)).center());
            }
        M::clic(d.GetDlgItem(IDOK));
    });
    usuario.escribe(209, "G2LT0", "d");
    EXPECT_TRUE(elemento) << "the element type is chosen in its dialog";
    usuario.rellena(209, {{"G2CDE0", "ACCIONES TELEFONICA"}, {"G2LFA0", "15031994"}, {"G2LFT0", "20092000"}});
    usuario.abreDialogo(209, "G2LVT0", [](QWidget& d) { M::rellenaDialogo(d, {{1117, "1850000"}, {1125, "9000"}}); });
    usuario.abreDialogo(209, "G2LVA0", [](QWidget& d) { M::rellenaDialogo(d, {{1976, "1200000"}}); });
    EXPECT_EQ(usuario.valor("G2LR002"), "641.000") << "the gain";
}

// Page 10: the declarant's contributions to his pension plan.
void pagina210(Mecanografo& usuario)
{
    usuario.escribe(210, "TITPP1", "d");
    usuario.abreDialogo(210, "APORPP1", [](QWidget& d) { M::rellenaDialogo(d, {{1566, "300000"}}); });
    EXPECT_EQ(usuario.valor("TITPP1"), "DECLARANTE");
    // The row shows what its dialog stored, and the reduction follows it.
    EXPECT_EQ(usuario.valor("TOTPP1"), "300.000");
    EXPECT_EQ(usuario.valor("REDPP"), "300.000");
}

// The couple's housing account, opened in 1997: the first chosen for the deduction.
const struct {
    const char *entidad, *oficina, *control, *numero, *apertura;
} kCuentaVivienda = {"2100", "0418", "45", "0200051332", "15031997"};

// Page 11: the couple's home, bought in 1997 with a mortgage: this year's payments; and what they
// deposited in their housing account, whose entity and office the page then shows among the
// accounts chosen for the deduction.
void pagina211(ProgramaPrueba& programa, Mecanografo& usuario)
{
    bool cuentas = false;
    usuario.abreDialogo(211, "DEDVIV", [&](QWidget& ventana) {
        auto& hoja = dynamic_cast<CVivienda&>(ventana);
        auto* p = dynamic_cast<CPaginaVivienda*>(hoja.GetPage(0));
        ASSERT_NE(p, nullptr);
        M::escribeEn(p->Celda(1303), "o");
        M::escribeEn(p->Celda(1286), "900000");
        programa.CuandoModal<QDialog>([&cuentas](QDialog& d) {
            cuentas = d.windowTitle() == QStringLiteral("CUENTAS VIVIENDA");
            const auto& c = kCuentaVivienda;
            M::rellenaDialogo(d, {{1556, "500000"},
                                  {1792, c.apertura},
                                  {1813, c.entidad},
                                  {1817, c.oficina},
                                  {1822, c.control},
                                  {1847, c.numero}});
        });
        QAbstractButton* boton = M::botonPuntos(*p, p->Celda(1265));
        ASSERT_NE(boton, nullptr) << "the housing-account cell has no \"...\" button";
        M::clic(boton);
        EXPECT_EQ(p->Celda(1265)->text(), QStringLiteral("500.000")) << "the account's amount";
        M::clic(hoja.BotonEstandar(IDOK));
    });
    EXPECT_TRUE(cuentas) << "dialog 231 came up from the housing-account cell";
    EXPECT_NE(usuario.valor("DEDVIV"), "");
    EXPECT_NE(usuario.valor("DEDV3E"), "") << "the housing-account deduction";
    const auto& c = kCuentaVivienda;
    EXPECT_EQ(usuario.valor("VIVA1"), c.entidad);
    EXPECT_EQ(usuario.valor("VIVB1"), c.oficina);
    EXPECT_EQ(usuario.valor("VIVC1"), c.control);
    EXPECT_EQ(usuario.valor("VIVREF1"), c.numero);
    EXPECT_NE(usuario.valor("VIVTIT1"), "");
    EXPECT_EQ(usuario.valor("VIVVAL1"), "15/03/1997");
    EXPECT_EQ(usuario.valor("VIVA2"), "") << "one account only";
}

// Page 12: the shop's four instalments of the year, given to the spouse in the cell's dialog; without
// them the check warns that no instalment was declared ("100I008").
void pagina212(Mecanografo& usuario)
{
    usuario.abreDialogo(212, "PAGAC2", [](QWidget& d) { M::rellenaDialogo(d, {{1394, "c"}, {1318, "68000"}}); });
    EXPECT_EQ(usuario.valor("PAGAC2"), "68.000");
}

// Page 15: one payment charged to the couple's account.
void pagina215(Mecanografo& usuario)
{
    usuario.rellena(
        215,
        {{"UNPAGO", "x"}, {"P1CTA1", "x"}, {"ENT1", "2100"}, {"SUC1", "0418"}, {"DC1", "45"}, {"CC1", "0200051332"}});
}

// The saved declaration's block, as table DatosDec keeps it.
std::vector<unsigned char> bloqueGuardado(ProgramaPrueba& programa, const std::string& clave)
{
    auto red = db::Conexion::abre(programa.carpetaDatos() + "DatRed.mdb", false);
    db::Sentencia s(*red, "SELECT datos FROM DatosDec WHERE clave = ?");
    s.liga(1, campos::ajusta(clave, 50));
    if (!s.paso())
        return {};
    const db::Valor v = s.columna(0);
    const auto* datos = std::get_if<std::vector<unsigned char>>(&v);
    return datos ? *datos : std::vector<unsigned char>{};
}

double doble(const unsigned char* p)
{
    double v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The amounts of one page record of the submission file, by field name, laid out as the ControlX
// rows of `local` give them (telematic order and format); empty when the record's length is not
// the sum of its fields' widths.
std::map<std::string, std::string> camposRegistro(const db::Conexion& local, const std::string& linea, int pagina)
{
    db::Sentencia s(local, "SELECT Identifica, IdInternet, FmInternet FROM ControlX WHERE IndiceFich = ?");
    char indice[8];
    std::snprintf(indice, sizeof indice, "%4d", pagina);
    s.liga(1, std::string(indice));
    std::vector<std::tuple<int, std::string, std::string>> campos;
    while (s.paso()) {
        int orden = int(s.entero(1));
        if (orden == 999)
            continue;
        if (orden > 1000)
            orden -= 1002;
        campos.emplace_back(orden, campos::recorta(s.texto(0)), s.texto(2));
    }
    std::sort(campos.begin(), campos.end());
    std::map<std::string, std::string> r;
    std::size_t p = 6;  // model, page and sheet flag
    for (const auto& [orden, nombre, formato] : campos) {
        if (formato.size() < 4)
            continue;  // a field without a telematic format writes nothing
        const int ancho = std::atoi(formato.substr(0, 2).c_str()), decimales = formato[2] - '0';
        const char tipo = formato[3];
        std::size_t n = std::string("19GMNP").find(tipo) != std::string::npos ? std::size_t(ancho + decimales)
                        : std::string("DFR").find(tipo) != std::string::npos  ? 8
                        : tipo == 'T' || tipo == 'B' || tipo == 'Y'           ? 1
                        : tipo == 'W'                                         ? 45
                        : tipo == 'E'                                         ? 4
                                                                              : std::size_t(ancho);
        r[nombre] = linea.substr(std::min(p, linea.size()), n);
        p += n;
    }
    if (p != linea.size())
        return {};
    return r;
}

// A telematic amount: digits, the first one an 'N' when negative.
double importe(std::string texto)
{
    const bool negativo = !texto.empty() && texto[0] == 'N';
    if (negativo)
        texto[0] = '0';
    return (negativo ? -1 : 1) * std::atof(texto.c_str());
}

// Imprimir to the PDF file `pdf`: the declarant's NIF is on the printed pages.
void imprime(Mecanografo& usuario, const std::string& pdf)
{
    const std::string texto = usuario.imprime(pdf);
    EXPECT_NE(texto.find("50123456Q"), std::string::npos) << "the declarant's NIF on the printed pages";
}

// Presentación Telemática: dialog 274 takes the name `envio` typed over the one it proposes.
void presenta(ProgramaPrueba& programa, Mecanografo& usuario, const std::string& envio)
{
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(fs::path(envio).parent_path().string())));
    EXPECT_EQ(usuario.presenta(envio), 1) << "dialog 274";
    ASSERT_TRUE(fs::exists(envio)) << programa.registro();
}

// The page records of the submission file `envio` of model `modelo`, by page number, laid out by the
// reference database the program installed.
std::map<int, std::map<std::string, std::string>> registros(ProgramaPrueba& programa, const std::string& envio,
                                                            const std::string& modelo, int base)
{
    auto local = db::Conexion::abre(programa.carpetaDatos() + "DatLocal.mdb", false);
    std::map<int, std::map<std::string, std::string>> paginas;
    std::istringstream lineas(LeeFichero(envio));
    for (std::string linea; std::getline(lineas, linea);) {
        if (!linea.empty() && linea.back() == '\r')
            linea.pop_back();
        if (linea.size() > 6 && linea.compare(0, 3, modelo) == 0 && linea[5] == ' ') {
            const int pagina = base + std::atoi(linea.substr(3, 2).c_str());
            paginas[pagina] = camposRegistro(*local, linea, pagina);
        }
    }
    return paginas;
}

// A result of the calculation: where the submission file carries it (page, field) and where the
// block keeps it.
struct Casilla {
    int pagina;
    const char* campo;
    std::size_t offset;
};

// The saved block holds what the calculation run again on it gives (`miembros` values of 8 bytes
// from each offset), and the submission file `envio` (model `modelo`) the first of them.
void comparaConCalculo(ProgramaPrueba& programa, const std::vector<unsigned char>& guardado,
                       const unsigned char* calculado, const std::vector<Casilla>& resultados, int miembros,
                       const std::string& envio, const std::string& modelo)
{
    for (const Casilla& r : resultados)
        for (int m = 0; m < miembros; ++m)
            EXPECT_EQ(doble(guardado.data() + r.offset + 8 * m), doble(calculado + r.offset + 8 * m))
                << r.campo << " member " << m;
    auto paginas = registros(programa, envio, modelo, modelo == "714" ? 300 : 200);
    for (const Casilla& r : resultados) {
        SCOPED_TRACE(r.campo);
        ASSERT_EQ(paginas.count(r.pagina), 1u) << "no record of page " << r.pagina;
        ASSERT_EQ(paginas[r.pagina].count(r.campo), 1u) << "the record of page " << r.pagina << " does not lay out";
        EXPECT_EQ(importe(paginas[r.pagina][r.campo]), doble(calculado + r.offset));
    }
}

}  // namespace

TEST(Recorrido, AJointIncomeTaxDeclarationIsTypedCheckedPrintedAndSubmitted)
{
    ProgramaPrueba programa;
    Mecanografo usuario(programa);
    bool asistente = false;
    programa.CuandoModal<CAsistente>([&asistente, &programa](CAsistente& hoja) {
        asistente = true;
        datosFamiliares(hoja, programa);
    });
    ASSERT_TRUE(programa.Arranca(M::alta("Familia Martinez", 767)));
    ASSERT_TRUE(asistente);
    usuario.sinMensajes("the family-data wizard");
    CKodalDoc* doc = programa.app().DameDocumento();
    ASSERT_NE(doc, nullptr) << "the declaration opens after Aceptar";
    ASSERT_EQ(usuario.pagina(), 201);

    ASSERT_NO_FATAL_FAILURE(pagina201(usuario));
    ASSERT_NO_FATAL_FAILURE(pagina202(usuario));
    ASSERT_NO_FATAL_FAILURE(pagina205(programa, usuario));
    ASSERT_NO_FATAL_FAILURE(pagina209(programa, usuario));
    ASSERT_NO_FATAL_FAILURE(pagina210(usuario));
    ASSERT_NO_FATAL_FAILURE(pagina211(programa, usuario));
    ASSERT_NO_FATAL_FAILURE(pagina212(usuario));
    ASSERT_NO_FATAL_FAILURE(pagina215(usuario));

    // The check finds no error; warnings may stay.
    const auto hallazgos = usuario.revisa();
    for (const auto& h : hallazgos)
        EXPECT_EQ(h.severidad, 0) << Mecanografo::describe(hallazgos);

    // Imprimir to a PDF file, then Presentación Telemática under a name of the user's.
    const std::string pdf = programa.carpetaDatos() + "impresa/familia martinez.pdf";
    ASSERT_NO_FATAL_FAILURE(imprime(usuario, pdf));
    const auto& c = kCuentaVivienda;
    ASSERT_NO_FATAL_FAILURE(
        M::impresoEnSusCajas(pdf, 211, {{"VIVA1", c.entidad}, {"VIVB1", c.oficina}, {"VIVREF1", c.numero}}));
    const std::string envio = programa.carpetaDatos() + "envio/50123456Q.100";
    ASSERT_NO_FATAL_FAILURE(presenta(programa, usuario, envio));

    // The saved block is what the calculation makes of it.
    const std::vector<unsigned char> guardado = bloqueGuardado(programa, "Familia Martinez");
    ASSERT_EQ(guardado.size(), BloqueDatos100::kTamanio);
    BloqueDatos100 calculado;
    std::memcpy(calculado.datos.data(), guardado.data(), guardado.size());
    double resultadoM4[5] = {};
    calculaRenta(calculado, resultadoM4);
    const std::vector<Casilla> resultados = {
        {202, "RTNETOR", DatosApartadoA::Posicion.en(DatosApartadoA::RendimientoNetoReducido)},
        {210, "BLGEN", DatosApartadoI::Posicion.en(DatosApartadoI::BaseLiquidableGeneral)},
        {211, "BLESP", DatosApartadoJ::Posicion.en(DatosApartadoJ::BaseLiquidableEspecial)},
        {211, "CITOT", DatosApartadoL::Posicion.en(DatosApartadoL::CuotaIntegra)},
        {212, "CLTOT", DatosLiquidacion::Posicion.en(DatosLiquidacion::CuotaLiquida)},
        {212, "TOTRET", DatosLiquidacion::Posicion.en(DatosLiquidacion::TotalRetencionesPagos)},
        {212, "CUODIF", DatosLiquidacion::Posicion.en(DatosLiquidacion::CuotaDiferencial)},
    };
    // Every member's results, and in the file's page records the joint declaration's.
    comparaConCalculo(programa, guardado, calculado.datos.data(), resultados, 5, envio, "100");
    EXPECT_NE(doble(calculado.datos.data() + resultados[6].offset), 0) << "a joint result to pay or to refund";
    EXPECT_EQ(registros(programa, envio, "100", 200)[201]["ZDNID"], "50123456Q");

    programa.servicios.respuestasCaja = {IDNO};
}

// The declarant's own wealth-tax declaration: his half of the home, the flat he lets, a deposit,
// listed shares and a personal loan, with the quota charged to his account.
TEST(Recorrido, AWealthTaxDeclarationIsTypedCheckedPrintedAndSubmitted)
{
    ProgramaPrueba programa;
    Mecanografo usuario(programa);
    ASSERT_TRUE(programa.Arranca(M::alta("Patrimonio Antonio", 772)));
    CKodalDoc* doc = programa.app().DameDocumento();
    ASSERT_NE(doc, nullptr) << "Alta opens the new declaration";
    ASSERT_EQ(usuario.pagina(), 301);

    usuario.rellena(301, {{"ZDELEG", "m"}, {"ZADMON", "m"}, {"NIF1", "50123456Q"}});
    usuario.abreDialogo(301, "APELL1", [](QWidget& d) {
        M::rellenaDialogo(d, {{996, "MARTINEZ SANCHEZ"}, {987, "ANTONIO"}});
    });
    EXPECT_EQ(usuario.valor("APELL1"), "MARTINEZ SANCHEZ, ANTONIO");
    usuario.rellena(301, {
                             {"ZDTVIA", "CL"},
                             {"ZDVIA", "ALCALA"},
                             {"ZDNUM", "120"},
                             {"ZDPISO", "3"},
                             {"ZDPTA", "B"},
                             {"ZDTEL", "914350000"},
                             {"ZDMUNI", "MADRID"},
                             {"ZDPROV", "MADRID"},
                         });
    // The province gives the postal code its two digits, and the editor waits after them.
    usuario.sigue("ZDCP", "009");
    usuario.rellena(301, {
                             {"ZCOMUNI", "12"},
                             {"DDDECLAR", "15"},
                             {"MMDECLAR", "j"},
                             {"AADECLAR", "2001"},
                         });
    EXPECT_EQ(usuario.valor("ZDELEG"), "MADRID");
    EXPECT_EQ(usuario.valor("ZADMON"), "MADRID-CENTRO");
    EXPECT_EQ(usuario.valor("ZDCP"), "28009");
    EXPECT_EQ(usuario.valor("MMDECLAR"), "JUNIO");
    // The place of signing comes from the municipality; typing it again would add to it.
    EXPECT_EQ(usuario.valor("LUGARDECLA"), "MADRID");

    usuario.rellena(302, {
                             {"VIVH1", "U"},
                             {"VIVH2", "9872023VK4797A0001WX"},
                             {"VIVH3", "CL ALCALA 120 MADRID"},
                             {"VIVVALOR", "9000000"},
                             {"VIVEXENTA", "9000000"},
                             {"INMA011", "U"},
                             {"INMA012", "A"},
                             {"INMA013", "0847106VK4704F0012KP"},
                             {"INMA014", "CL PRINCESA 25 MADRID"},
                             {"INMA01V", "18000000"},
                         });
    EXPECT_EQ(usuario.valor("INMA013"), "0847106VK4704F0012KP") << "the whole cadastral reference";
    EXPECT_EQ(usuario.valor("INMA01V"), "18.000.000");
    usuario.rellena(
        304,
        {{"DEPE011", "CAJA DE AHORROS DE MADRID"}, {"DEPE012", "2038 1000 00 1234567890"}, {"DEPE01V", "2500000"}});
    usuario.rellena(305, {{"ACCA011", "TELEFONICA SA, 1.000 ACCIONES"}, {"ACCA01V", "5000000"}});
    usuario.rellena(308, {{"DEUD011", "PRESTAMO PERSONAL CAJA MADRID"}, {"DEUD01V", "1000000"}});
    EXPECT_EQ(usuario.valor("DEUDTOTAL"), "1.000.000");
    usuario.rellena(311, {{"PAGOCTA", "x"}, {"ENT", "2100"}, {"SUC", "0418"}, {"DC", "45"}, {"CC", "0200051332"}});

    EXPECT_EQ(usuario.valor("IMPINGR"), usuario.valor("CUOTFI")) << "the whole quota is paid";
    const auto hallazgos = usuario.revisa();
    EXPECT_TRUE(hallazgos.empty()) << Mecanografo::describe(hallazgos);

    ASSERT_NO_FATAL_FAILURE(imprime(usuario, programa.carpetaDatos() + "impresa/patrimonio.pdf"));
    const std::string envio = programa.carpetaDatos() + "envio/0123456QI.714";
    ASSERT_NO_FATAL_FAILURE(presenta(programa, usuario, envio));

    // The saved block is what the calculation makes of it, and so is the file.
    const std::vector<unsigned char> guardado = bloqueGuardado(programa, "Patrimonio Antonio");
    ASSERT_EQ(guardado.size(), BloqueDatos714::kTamanio);
    BloqueDatos714 calculado;
    std::memcpy(calculado.datos.data(), guardado.data(), guardado.size());
    CContexto contexto;
    Calcula714(calculado, 1, contexto.mensajes());
    namespace RP = ResultadosPatrimonio;
    const std::vector<Casilla> resultados = {
        {309, "PATNETO", RP::Posicion.en(RP::PatrimonioNeto)},
        {309, "BASELIQ", RP::Posicion.en(RP::BaseLiquidable)},
        {310, "CUOTIN", RP::Posicion.en(RP::CuotaIntegra)},
        {310, "CUOTFI", RP::Posicion.en(RP::CuotaFinal)},
    };
    comparaConCalculo(programa, guardado, calculado.datos.data(), resultados, 1, envio, "714");
    EXPECT_GT(doble(calculado.datos.data() + RP::Posicion.en(RP::CuotaFinal)), 0) << "a quota to pay";

    programa.servicios.respuestasCaja = {IDNO};
}
