// The reference data a taxpayer types into, as the build ships it: every cell of every page takes
// what its box asks for, typed through the program's own editor; every code list a page, a dialog
// or a wizard names has its rows in the four languages; the region codes that the communities'
// list, page 213, the calculation and the demonstration use are one numbering.
#include "paginaabierta.h"

#include <pages/clasespagina.h>
#include <pages/renta/ord005.h>
#include <pages/renta/paginascuota.h>
#include <pages/serviciospagina.h>
#include <platform/ui/cdc.h>
#include <tests/common/agrupado.h>
#include <tests/views/dispositivograbador.h>
#include <tools/mkpaginas/disenopagina.h>
#include <views/ckodalview.h>
#include <views/pagecontrollist.h>

#include <calc/bloquedatos100.h>
#include <controls/ceditex.h>
#include <controls/clistaedit.h>
#include <controls/controldescriptor.h>
#include <controls/definicionlista.h>
#include <core/fechas.h>
#include <dialogs/base/registrodialogos.h>
#include <dialogs/celdas/dialogosceldas.h>
#include <dialogs/especiales/dialogosespeciales.h>
#include <platform/base/cp1252.h>
#include <platform/db/basedatos.h>

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QPainter>
#include <QString>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

std::string FuenteDatos()
{
    const char* s = std::getenv("NV_SOURCE_DIR");
    return std::string(s ? s : NV_SOURCE_DIR) + "/data/";
}

std::unique_ptr<db::Conexion> DatLocal() { return db::Conexion::abre(CarpetaDatos() + "DatLocal.mdb", false); }

// Code -> description of a code table of the shipped DatLocal.mdb (blank codes left out).
std::map<std::string, std::string> Codigos(const db::Conexion& c, const std::string& tabla, const std::string& clave,
                                           const std::string& descripcion)
{
    std::map<std::string, std::string> r;
    db::Sentencia s(c, "SELECT \"" + clave + "\", \"" + descripcion + "\" FROM \"" + tabla + "\"");
    while (s.paso()) {
        const std::string codigo = s.texto(0);
        if (codigo.find_first_not_of(' ') != std::string::npos)
            r[codigo] = s.texto(1);
    }
    return r;
}

// The code lists that the program names outside the page designs and the declared dialogs.
const char* const kListasDelPrograma[] = {
    "COMAUTOE.TAB",  // the family-data wizard's communities
    "VINCESPE.TAB",  // the descendants' link
    "OTRSITUE.TAB",  // the descendants' other situations
    "VINESASE.TAB",  // the ascendants' link
    "EPIGRAFE.TAB",  // the activity-heading dialog
    "EJERCICE.TAB",  // the late-payment interest calculator's tax years
    "INGDEVUE.TAB",  // and its line kinds
};

std::string Mayusculas(const std::string& t) { return QString::fromStdString(t).toUpper().toStdString(); }

std::string Dos(int codigo) { return (codigo < 10 ? "0" : "") + std::to_string(codigo); }

}  // namespace

TEST(DatosReferencia, TheRegionCodesOfTheListPage213AndTheCalculationAreOneNumbering)
{
    const auto c = DatLocal();
    const auto lista = Codigos(*c, "COMAUTOE", "CODIGO", "DESCRIP");

    // Page 213 heads each community's deductions with its name and code.
    const diseno::Pagina pagina = diseno::lee(FuenteDatos() + "pages/213.pag");
    const std::regex cabecera(R"(^(.+) \((\d\d)\)$)");
    std::map<std::string, std::pair<std::string, int>> cabeceras;  // code -> name, height on the page
    for (const diseno::Dibujo& d : pagina.dibujo) {
        std::smatch m;
        if (d.orden == "texto" && d.idioma == 'e' && std::regex_match(d.texto, m, cabecera))
            cabeceras[m[2]] = {m[1], d.numeros.at(1)};
    }

    std::vector<std::string> calculo;
    for (const auto& comunidad : DatosApartadoN::Comunidades)
        calculo.push_back(Dos(comunidad.codigo));
    ASSERT_EQ(calculo.size(), cabeceras.size()) << "page 213 heads exactly the communities the calculation knows";
    for (const std::string& codigo : calculo) {
        ASSERT_EQ(cabeceras.count(codigo), 1u) << "no heading on page 213 for community " << codigo;
        ASSERT_EQ(lista.count(codigo), 1u) << "community " << codigo << " is not in COMAUTOE";
        EXPECT_EQ(Mayusculas(cabeceras[codigo].first), lista.at(codigo)) << codigo;
    }

    // The cells that a community opens lie under its own heading, before the next one.
    for (const auto& grupo : ComunidadesPagina213()) {
        ASSERT_EQ(cabeceras.count(grupo.codigo), 1u) << grupo.codigo;
        const int desde = cabeceras[grupo.codigo].second;
        int hasta = 1 << 30;
        for (const auto& [codigo, cabecera] : cabeceras)
            if (cabecera.second > desde)
                hasta = std::min(hasta, cabecera.second);
        for (int i = 0; i < grupo.cuantos; ++i) {
            const diseno::Campo& campo = pagina.campos.at(static_cast<std::size_t>(grupo.campos[i] - 1));
            EXPECT_GT(campo.y1, desde) << "field " << grupo.campos[i] << " of community " << grupo.codigo;
            EXPECT_LT(campo.y1, hasta) << "field " << grupo.campos[i] << " of community " << grupo.codigo;
        }
    }

    // The demonstration lives in a community of the list, under that community's name.
    EntornoPaginas e;
    e.CargaDeclaracion();
    namespace DP = DatosPersonales;
    for (int s : {0, 1}) {
        const std::string codigo = Texto(e.bloque(), DP::Posicion.en(DP::comunidad(s)), DP::AnchoComunidad);
        ASSERT_EQ(lista.count(codigo), 1u) << codigo;
        std::string nombre =
            Texto(e.bloque(), DP::Posicion.en(DP::comunidad(s)) + DP::NombreComunidad, DP::AnchoNombreComunidad);
        nombre.erase(nombre.find_last_not_of(std::string(" \0", 2)) + 1);
        EXPECT_EQ(cp1252::aUtf8(nombre), lista.at(codigo));
    }
}

TEST(DatosReferencia, EveryCodeListThatAPageDialogOrWizardNamesHasItsRowsInTheFourLanguages)
{
    AseguraAplicacionPaginas();
    const auto c = DatLocal();
    std::map<std::string, std::string> nombradas;  // list -> who names it
    {
        db::Sentencia s(*c, "SELECT DISTINCT IndiceFich, FicheroTab FROM ControlX WHERE FicheroTab <> ''");
        while (s.paso())
            nombradas.emplace(s.texto(1), "page" + s.texto(0));
    }
    for (const auto& tabla : {DialogosCeldas(), DialogosEspeciales()})
        for (const CreadorDialogo& creador : tabla) {
            const DefinicionDialogo definicion = creador.definicion(0);
            std::vector<std::string> listas;
            for (const CampoDeclarado& campo : definicion.campos)
                listas.push_back(campo.tabla);
            for (const ColumnaFilas& columna : definicion.filas.columnas)
                listas.push_back(columna.tabla);
            for (const std::string& lista : listas)
                if (!lista.empty())
                    nombradas.emplace(lista, "dialog " + std::to_string(creador.numero));
        }
    for (const char* lista : kListasDelPrograma)
        nombradas.emplace(lista, "the program");

    struct Definicion {
        std::string clave, descripcion, descripcion2, devuelta, filtro;
    };
    std::map<std::string, Definicion> tablas;
    {
        db::Sentencia s(*c, "SELECT NomTabla, CamClave, CamDescr, CamDescr2, CamDevol, CamFiltro FROM Tablas");
        while (s.paso()) {
            std::string clave = s.texto(1);
            clave = clave.substr(clave.find('+') + 1);
            tablas.emplace(AntesDelPunto(s.texto(0)),
                           Definicion{clave, s.texto(2), s.texto(3), s.texto(4), s.texto(5)});
        }
    }

    for (const auto& [lista, quien] : nombradas) {
        SCOPED_TRACE(lista + " named by " + quien);
        const auto definicion = tablas.find(AntesDelPunto(lista));
        ASSERT_NE(definicion, tablas.end()) << "no Tablas row";
        const Definicion& d = definicion->second;
        std::set<std::string> codigosCastellano;
        for (char idioma : std::string("ECGV")) {
            std::string nombre = AntesDelPunto(lista);
            nombre[7] = idioma;
            ASSERT_TRUE(c->existeTabla(nombre)) << nombre;
            for (const std::string& columna : {d.clave, d.descripcion, d.descripcion2, d.devuelta, d.filtro}) {
                if (!columna.empty()) {
                    EXPECT_NO_THROW(db::Sentencia(*c, "SELECT \"" + columna + "\" FROM \"" + nombre + "\""))
                        << nombre << " has no column " << columna;
                }
            }
            const auto codigos = Codigos(*c, nombre, d.clave, d.descripcion);
            EXPECT_FALSE(codigos.empty()) << nombre << " has no rows";
            std::set<std::string> claves;
            for (const auto& [codigo, descripcion] : codigos) {
                claves.insert(codigo);
                EXPECT_FALSE(descripcion.empty()) << nombre << ": code " << codigo << " has no text";
            }
            if (idioma == 'E') {
                codigosCastellano = claves;
            } else {
                EXPECT_EQ(claves, codigosCastellano) << nombre << " offers other codes than Castellano";
            }
        }
    }
}

TEST(DatosReferencia, TheListsOfferTheCodesThatTheChecksAndTheCalculationRead)
{
    const auto c = DatLocal();
    auto claves = [&](const std::string& tabla) {
        std::set<std::string> r;
        for (const auto& [codigo, descripcion] : Codigos(*c, tabla, "CODIGO", "DESCRIP"))
            r.insert(codigo);
        return r;
    };
    using Claves = std::set<std::string>;
    // The family-data check gives the descendants' and the ascendants' links and situations their
    // meaning; the interest calculator its line kinds and tax years; the payers' check its keys.
    EXPECT_EQ(claves("VINCESPE"), (Claves{"C", "D", "O"}));
    EXPECT_EQ(claves("VINESASE"), (Claves{"C", "D"}));
    EXPECT_EQ(claves("OTRSITUE"), (Claves{"1", "2", "3", "4"}));
    EXPECT_EQ(claves("INGDEVUE"), (Claves{"D", "I", "T"}));
    EXPECT_EQ(claves("TRACMINE"), (Claves{"1", "2", "3"}));
    Claves anios;
    for (int a = 1989; a <= 1999; ++a)
        anios.insert(std::to_string(a));
    EXPECT_EQ(claves("EJERCICE"), anios);

    // A one-character field of the family wizard or a dialog holds the code, not the text: typing
    // the first letter of any entry's text gives a code of the list, or opens the list.
    EntornoPaginas e;
    for (const char* lista :
         {"VINCESPE.TAB", "VINESASE.TAB", "OTRSITUE.TAB", "INGDEVUE.TAB", "INVCANAE.DBF", "TRACMINE.TAB"}) {
        for (char idioma : std::string("ecgv")) {
            std::string tabla = AntesDelPunto(lista);
            tabla[7] = static_cast<char>(std::toupper(idioma));
            const auto entradas = Codigos(*c, tabla, "CODIGO", "DESCRIP");
            for (const auto& [codigo, texto] : entradas) {
                char campo[2] = {' ', '\0'};
                CListaEdit edit(1, &e.contexto.baseDatosLocal(), idioma);
                edit.PonFicheroTabla(lista);
                edit.AsignaDato(campo);
                edit.LoadListDefinition();
                const char letra = static_cast<char>(std::toupper(static_cast<unsigned char>(texto[0])));
                if (edit.BuscaTexto(letra) == 0) {
                    EXPECT_EQ(entradas.count(std::string(1, campo[0])), 1u)
                        << tabla << ": typing " << letra << " stored " << campo[0];
                }
            }
        }
    }

    // The month of the signing date is stored as its name, which the date check reads back by the
    // interface language's month table.
    const struct {
        const char* tabla;
        std::string (*numero)(const std::string&);
    } meses[] = {{"MESESDEE", NumeroDeMes},
                 {"MESESDEC", NumeroDeMesCatalan},
                 {"MESESDEG", NumeroDeMesGallego},
                 {"MESESDEV", NumeroDeMesCatalan}};
    for (const auto& m : meses) {
        const auto codigos = Codigos(*c, m.tabla, "CODIGO", "DESCRIP");
        ASSERT_EQ(codigos.size(), 12u) << m.tabla;
        for (const auto& [codigo, nombre] : codigos) {
            EXPECT_EQ(m.numero(cp1252::desdeUtf8(nombre)), codigo) << m.tabla << " " << nombre;
            EXPECT_LE(cp1252::desdeUtf8(nombre).size(), 10u) << "the month cell holds 10 characters: " << nombre;
        }
    }

    // Every administration belongs to a delegation of the list, and every delegation is a province.
    const auto delegaciones = Codigos(*c, "DELEGACE", "CODIGO", "DESCRIP");
    const auto provincias = Codigos(*c, "Province", "clave", "descripc");
    std::set<std::string> clavesProvincia;
    for (const auto& [nombre, clave] : provincias)
        clavesProvincia.insert(nombre);
    for (const auto& [codigo, nombre] : delegaciones)
        EXPECT_EQ(clavesProvincia.count(codigo), 1u) << codigo << " " << nombre;
    std::set<std::string> conAdministracion;
    db::Sentencia s(*c, "SELECT DELEGA, CODIGO, DESCRIP FROM ADMINISE");
    while (s.paso()) {
        EXPECT_EQ(delegaciones.count(s.texto(0)), 1u) << s.texto(0) << s.texto(1) << " " << s.texto(2);
        EXPECT_EQ(s.texto(1).size(), 3u) << s.texto(0) << s.texto(1);
        conAdministracion.insert(s.texto(0));
    }
    EXPECT_EQ(conAdministracion.size(), delegaciones.size()) << "every delegation has an administration";
}

// The headings list of dialog 294 (pages 203 and 204): each section's codes in the form the dialog
// looks them up (419.1 as "4191", a group as its three characters), the same headings in the four
// languages, texts within the dialog's 47 characters, and every heading that an activity of the
// modules names is a business heading of the list.
TEST(DatosReferencia, TheHeadingsListHoldsEveryModuleHeadingInTheFormTheDialogLooksUp)
{
    const auto c = DatLocal();
    const std::regex negocio(R"(\d{3}|\d{4})"), grupo(R"(\d{3})");
    std::set<std::pair<std::string, std::string>> castellano;  // section, code
    for (char idioma : std::string("ECGV")) {
        const std::string tabla = std::string("EPIGRAF") + idioma;
        std::set<std::pair<std::string, std::string>> vistos;
        db::Sentencia s(*c, "SELECT CODIGO, DESCRIP, SECCION FROM \"" + tabla + "\"");
        while (s.paso()) {
            const std::string codigo = s.texto(0), texto = s.texto(1), seccion = s.texto(2);
            SCOPED_TRACE(tabla + " section " + seccion + " code " + codigo);
            ASSERT_TRUE(seccion == "1" || seccion == "2" || seccion == "3");
            EXPECT_TRUE(std::regex_match(codigo, seccion == "1" ? negocio : grupo));
            EXPECT_TRUE(vistos.emplace(seccion, codigo).second) << "repeated";
            const std::string bytes = cp1252::desdeUtf8(texto);
            EXPECT_FALSE(bytes.empty());
            EXPECT_LE(bytes.size(), 47u) << texto;
        }
        if (idioma == 'E')
            castellano = vistos;
        else
            EXPECT_EQ(vistos, castellano) << tabla << " offers other headings than Castellano";
    }

    db::Sentencia m(*c, "SELECT DISTINCT epigrafe FROM LISTAMOD");
    while (m.paso()) {
        const std::string epigrafe = m.texto(0);  // as the activity row keeps it: "419.1", "641"
        ASSERT_TRUE(std::regex_match(epigrafe, std::regex(R"(\d{3}(\.\d)?)"))) << epigrafe;
        std::string codigo = epigrafe;
        codigo.erase(std::remove(codigo.begin(), codigo.end(), '.'), codigo.end());
        EXPECT_EQ(castellano.count({"1", codigo}), 1u) << "module heading " << epigrafe << " is not in the list";
    }
}

// The check sends the user to page 12 field 35 for missing withholdings of activities ("100V168")
// and to field 36 for missing instalments ("100I008"): each cell is named as its message speaks.
TEST(DatosReferencia, TheActivityPaymentCellsOfPage212AreNamedAsTheChecksThatSendTheUserThere)
{
    const auto c = DatLocal();
    auto descripcion = [&](int campo) {
        db::Sentencia s(*c,
                        "SELECT TextoDibuj FROM Controle WHERE IndiceFich = ' 212' AND CAST(IndNumero AS INTEGER) = ?");
        s.liga(1, std::int64_t(campo));
        return s.paso() ? s.texto(0) : std::string("<none>");
    };
    auto mensaje = [&](const char* clave) {
        db::Sentencia s(*c, "SELECT TextError FROM ERRORESE WHERE Coderror = ?");
        s.liga(1, std::string(clave));
        return s.paso() ? s.texto(0) : std::string("<none>");
    };
    EXPECT_NE(descripcion(35).find("Retenciones"), std::string::npos) << descripcion(35);
    EXPECT_NE(mensaje("100V168").find("retenciones"), std::string::npos);
    EXPECT_NE(descripcion(36).find("Pagos fraccionados"), std::string::npos) << descripcion(36);
    EXPECT_NE(mensaje("100I008").find("pago fraccionado"), std::string::npos);
}

// The transfers of page 209 (held more than two years) give results of the special part only, for
// elements affected to an activity or not: no text of the page sends them to the general part.
TEST(DatosReferencia, Page209NamesItsResultsByTheElementsKindNotByAPartOfTheBase)
{
    const diseno::Pagina pagina = diseno::lee(FuenteDatos() + "pages/209.pag");
    std::vector<std::string> textos;
    for (const diseno::Dibujo& d : pagina.dibujo)
        if (d.orden == "texto")
            textos.push_back(d.texto);
    for (const diseno::Campo& c : pagina.campos)
        for (const auto& [idioma, texto] : c.descripcion)
            textos.push_back(texto);
    for (const std::string& t : textos)
        EXPECT_EQ(Mayusculas(t).find("PARTE GENERAL"), std::string::npos) << t;
    EXPECT_NE(std::find(textos.begin(), textos.end(), "Suma de los resultados de elementos no afectos"), textos.end());
}

namespace {

// What a box asks for, by the names of its cells. A cell that no row names is an amount when its
// submission format is numeric ("120N") or, on the screen alone, when it is an amount cell.
enum class Clase { Nif, Referencia, Nombre, Texto, Corto, Digitos, Anio, Fecha, Importe, Codigo };

struct ClaseCelda {
    Clase clase;
    const char* nombres;  // a regular expression over Identifica
};

const ClaseCelda kClases[] = {
    {Clase::Referencia, R"(VIVH2|INMA\d\d3|INMB\d\d2|ACT[DE]\d\d3|OTRM\d\d2)"},  // cadastral references
    {Clase::Nif, R"(ZDNI[DCR]|XDNI[DC]|DNIDES\d+|DNIAS\d+|T[DEF]CIF|F1NIF\d|G1N\d|NIFOTR\d|NIFLIM\d|NIF1|E[45]ENI\d)"},
    {Clase::Nombre,
     R"(ZAPE[DC][12]|ZNOM[DC]|ZAPEN[RC]|XAPE[DC][12]|XX?NOM[DC]|APEDES\d+|APENAS\d+|ZMUNI[DCR]|ZPROV[DCR]|)"
     R"(LUGARDECLA)"},
    {Clase::Texto,
     R"(ZVIAP[DCR]|TIPVIA|F[234]TXT\d?|G2C?DE\d|ZCONTROL|Z[DR](VIA|MUNI|PROV)|VIVH[23]|INM[AB]\d\d[2-4]|)"
     R"(ACT[CDE]\d\d[1-4]|DEPE\d\d[12]|(VAL[FG]|ACC[ABC]|PAR[DEF]|SEGI|DER[OPQ]|DEUD)\d\d1|RENJ\d\d[1-3]|)"
     R"(OTR[KLMN]\d\d[1-4])"},
    {Clase::Corto, R"(ZNUM[DCR]|ZES[DC]|ZPI[DC]|ZPRT[DC]|Z[DR](TVIA|NUM|ESC|PISO|PTA)|VIVH1|INMA\d\d[12]|INMB\d\d1)"},
    {Clase::Digitos,
     R"(ZCODP[DCR]|ZTELED|Z[DR]TEL|Z[DR]CP|ZCOMUNI|ATRDES\d+|RELDES\d+|VINAS\d+|TCLA\d0|TEPI20|F1TIP\d|)"
     R"(E5TIP\d|ENT\d?|SUC\d?|DC\d?|CC\d?|DDDECLAR)"},
    {Clase::Anio, R"(ZANOD|ANOC|ANODES\d+|ANOAS\d+|AADECLAR)"},
    {Clase::Fecha, R"(G2L?F[AT]\d)"},
};

struct Celda {
    std::string nombre, validacion, ventana, formato;
    int soloLectura = 0, pintarEn = 0;
};

// The page's rows of the shipped ControlX, in field order.
std::vector<Celda> CeldasDePagina(const db::Conexion& c, int pagina)
{
    db::Sentencia s(c,
                    "SELECT Identifica, StrValidac, NombreVent, FmInternet, SoloLectur, PintarEn FROM ControlX "
                    "WHERE IndiceFich = ? ORDER BY IndNumero + 0");
    char clave[8];
    std::snprintf(clave, sizeof clave, "%4d", pagina);
    s.liga(1, std::string(clave));
    std::vector<Celda> r;
    while (s.paso())
        r.push_back({s.texto(0), s.texto(1), s.texto(2), s.texto(3), int(s.entero(4)), int(s.entero(5))});
    return r;
}

// An address as long as the longest text box: what a location or an address cell shows whole.
constexpr const char* kTextoLargo = "CALLE MAYOR 25 ESCALERA B PISO 3 PUERTA D DE MADRID 28013 MADRID";

// The code cells: the letter or code typed and what the cell then shows.
const std::map<std::string, std::pair<std::string, std::string>> kCodigos = {
    {"ZDELEG", {"B", "BADAJOZ"}}, {"ZADMON", {"B", "BADAJOZ"}}, {"ZCDELEG", {"28", "28"}},
    {"ZCADMON", {"601", "601"}},  {"MMDECLAR", {"E", "ENERO"}},
};

// What the cell shows of a typed text: at most its width, trailing marks dropped.
std::string Visible(std::string t, int ancho)
{
    t = t.substr(0, static_cast<std::size_t>(ancho));
    while (t.size() > 1 && !std::isalnum(static_cast<unsigned char>(t.back())))
        t.pop_back();
    return t;
}

// The keys typed into a cell of class `clase` and the text it must show afterwards; empty keys
// when the cell is not for typing.
std::pair<std::string, std::string> Tecleo(Clase clase, const ControlDescriptor& d, const Celda& celda)
{
    const int ancho = d.digitos > 0 ? d.digitos : 1;
    switch (clase) {
        case Clase::Nif:
            return {"12345678Z", "12345678Z"};
        case Clase::Referencia:
            return {"9872023VH5797S0001WX", "9872023VH5797S0001WX"};
        case Clase::Nombre:
            return {"PEREZ", Visible("PEREZ", ancho)};
        case Clase::Texto:
            return {"AB 12", Visible("AB 12", ancho)};
        case Clase::Corto:
            return {"1B", Visible("1B", ancho)};
        case Clase::Digitos:
            return {"1234567890", Visible("1234567890", ancho)};
        case Clase::Anio:
            return {"1960", "1960"};
        case Clase::Fecha:
            return {"31122000", "31/12/2000"};
        case Clase::Importe: {
            const std::string cifras = Visible("1234", ancho);
            return {cifras, Agrupado(cifras)};
        }
        case Clase::Codigo:
            return kCodigos.at(celda.nombre);
    }
    return {};
}

// The class of a cell the user types into, or none for a cell the program fills or a dialog edits.
std::optional<Clase> ClaseDe(const Celda& celda)
{
    if (celda.soloLectura || celda.pintarEn == 2 || !celda.ventana.empty())
        return std::nullopt;  // computed, printed only, or filled by its dialog
    const char tipo = celda.validacion.empty() ? ' ' : celda.validacion[0];
    // A mark or a holder is its letter: those edits have tests of their own, and the page's rules
    // may take a choice back. A module quantity needs its activity (below).
    if (tipo == 'M' || tipo == 'B' || tipo == 'T')
        return std::nullopt;
    if (kCodigos.count(celda.nombre))
        return Clase::Codigo;
    for (const ClaseCelda& c : kClases)
        if (std::regex_match(celda.nombre, std::regex(c.nombres)))
            return c.clase;
    if ((!celda.formato.empty() && celda.formato.back() == 'N') ||
        (celda.formato.empty() && (tipo == 'F' || tipo == 'R')))
        return Clase::Importe;
    return std::nullopt;
}

}  // namespace

TEST(DatosReferencia, EveryCellTakesWhatItsBoxAsksForTypedThroughTheProgramsEditor)
{
    AseguraAplicacionPaginas();
    // A page answers some choices with a dialog of its own (the activity's information, which the
    // row needs): it is given up, and the page takes the choice back.
    int abandonados = 0;
    QTimer cierraDialogos;
    QObject::connect(&cierraDialogos, &QTimer::timeout, [&abandonados] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            d->reject();
            ++abandonados;
        }
    });
    cierraDialogos.start(20);
    const auto c = DatLocal();
    for (const ClasePagina& clase : ClasesPagina()) {
        SCOPED_TRACE("page " + std::to_string(clase.pagina));
        const std::vector<Celda> celdas = CeldasDePagina(*c, clase.pagina);
        ASSERT_FALSE(celdas.empty());
        PaginaAbierta pagina(clase, true);
        CKodalView* vista = pagina.vista.get();
        PageControlList* lista = vista->ListaControles();
        ASSERT_EQ(lista->GetSize(), static_cast<int>(celdas.size()));

        for (int i = 0; i < lista->GetSize(); ++i) {
            const Celda& celda = celdas[static_cast<std::size_t>(i)];
            const std::optional<Clase> clase = ClaseDe(celda);
            if (!clase) {
                // Every cell the user types into has a class: a new kind of box needs its row.
                EXPECT_TRUE(celda.soloLectura || celda.pintarEn == 2 || !celda.ventana.empty() ||
                            celda.validacion.find_first_of("MBT") == 0)
                    << "no class for field " << i + 1 << " " << celda.nombre << " " << celda.validacion;
                continue;
            }
            ControlDescriptor* d = lista->GetAt(i);
            SCOPED_TRACE("field " + std::to_string(i + 1) + " " + celda.nombre + " " + celda.validacion);
            ASSERT_NE(d->valor, nullptr) << "the page binds no value to a cell the user types into";
            const auto [teclas, esperado] = Tecleo(*clase, *d, celda);
            // Cells of an empty row open once the row has its holder: the road is the same.
            d->SoloLectur = 0;
            vista->ActivaCampo(i);
            CEditEx* editor = vista->editor();
            ASSERT_NE(editor, nullptr);
            ASSERT_EQ(editor->descriptor(), d);
            // Over what the cell held.
            editor->selectAll();
            const int antes = abandonados;
            QTest::keyClicks(editor, QString::fromStdString(teclas));
            if (abandonados != antes)
                continue;
            editor->DoDataExchange(1);
            editor->SetModify(0);
            d->ReadValue();
            EXPECT_EQ(cp1252::aUtf8(d->texto), esperado) << "typed " << teclas;
            // A number or a reference is read whole: it fits its cell, less the margins of its text.
            const QFontMetrics medida(CDC::FuenteQt(vista->fuenteCampos()));
            if (*clase == Clase::Nif || *clase == Clase::Referencia) {
                EXPECT_LE(medida.horizontalAdvance(QString::fromStdString(esperado)), d->rect.right - d->rect.left - 8)
                    << "clipped";
            }
            // A long text (an address, a location) is taken whole at the cell's width and shown
            // whole: an address of as many characters as the box holds fits the cell.
            if (*clase == Clase::Texto && d->digitos >= 30) {
                const std::string largo = std::string(kTextoLargo).substr(0, static_cast<std::size_t>(d->digitos));
                editor->selectAll();
                QTest::keyClicks(editor, QString::fromStdString(largo));
                editor->DoDataExchange(1);
                editor->SetModify(0);
                d->ReadValue();
                EXPECT_EQ(cp1252::aUtf8(d->texto), Visible(largo, d->digitos)) << "typed " << largo;
                EXPECT_LE(medida.horizontalAdvance(QString::fromStdString(Visible(largo, d->digitos))),
                          d->rect.right - d->rect.left - 8)
                    << "clipped: " << largo;
            }
        }
    }
}

namespace {

// The widest text a date or a number cell shows for a value its format admits: every digit a 9,
// the thousands marked, the decimals after a comma, the sign where the cell takes negatives; empty
// for any other cell.
std::string ValorMasAncho(const ControlDescriptor& d)
{
    if (d.Tipo() == 'D')
        return "99/99/9999";
    if (std::strchr("CFIMR", d.Tipo()) == nullptr || d.digitos <= 0)
        return {};
    std::string r = Agrupado(std::string(static_cast<std::size_t>(d.digitos), '9'));
    const int decimales = std::max(d.decimales, d.decimalesMinimos);
    if (decimales > 0)
        r += ',' + std::string(static_cast<std::size_t>(decimales), '9');
    if (d.AdmitNega)
        r.insert(r.begin(), '-');
    return r;
}

}  // namespace

// Every holder cell of every page (the activities' holders of pages 203 and 204, the lists of pages
// 205 to 211, the transfer rows of page 209 beside their element-type button among them) shows each
// holder's name whole in each language: the name fits the cell, less the margins of its text.
TEST(DatosReferencia, EveryHolderCellShowsEachHoldersNameWholeInEachLanguage)
{
    AseguraAplicacionPaginas();
    for (const ClasePagina& clase : ClasesPagina()) {
        SCOPED_TRACE("page " + std::to_string(clase.pagina));
        PaginaAbierta pagina(clase);
        const QFontMetrics medida(CDC::FuenteQt(pagina.vista->fuenteCampos()));
        PageControlList* lista = pagina.vista->ListaControles();
        for (int i = 0; i < lista->GetSize(); ++i) {
            ControlDescriptor* d = lista->GetAt(i);
            if (d->Tipo() != 'T' || d->PintarEn == 2)
                continue;
            void* enlazado = d->valor;
            for (const char* idioma : {"e", "c", "g", "v"}) {
                pagina.contexto->IdiomaI = idioma;
                for (unsigned char titular = 1; titular <= 5; ++titular) {
                    d->valor = &titular;
                    d->ReadValue();
                    const QString texto = QString::fromStdString(cp1252::aUtf8(d->texto));
                    EXPECT_LE(medida.horizontalAdvance(texto), d->rect.right - d->rect.left - 8)
                        << "field " << i + 1 << " " << d->Identifica << " cuts \"" << texto.toStdString() << "\" ("
                        << medida.horizontalAdvance(texto) << " wide, the cell shows "
                        << d->rect.right - d->rect.left - 8 << ")";
                }
            }
            d->valor = enlazado;
            d->ReadValue();
        }
    }
}

// Every date and number cell of every page shown on screen, the ones the program computes too,
// shows the widest value its format admits whole, in the page's own cell font: a twelve-digit
// amount as 999.999.999.999, a percentage of two decimals as 99,99, a date as 99/99/9999.
TEST(DatosReferencia, EveryDateAndNumberCellShowsTheWidestValueItsFormatAdmitsWhole)
{
    AseguraAplicacionPaginas();
    for (const ClasePagina& clase : ClasesPagina()) {
        SCOPED_TRACE("page " + std::to_string(clase.pagina));
        PaginaAbierta pagina(clase);
        const QFontMetrics medida(CDC::FuenteQt(pagina.vista->fuenteCampos()));
        PageControlList* lista = pagina.vista->ListaControles();
        for (int i = 0; i < lista->GetSize(); ++i) {
            const ControlDescriptor* d = lista->GetAt(i);
            const QString mayor = QString::fromStdString(ValorMasAncho(*d));
            if (d->PintarEn == 2 || mayor.isEmpty())
                continue;
            EXPECT_LE(medida.horizontalAdvance(mayor), d->rect.right - d->rect.left - 8)
                << "field " << i + 1 << " " << d->Identifica << " " << d->StrValidac << " cuts " << mayor.toStdString()
                << " (" << medida.horizontalAdvance(mayor) << " wide, the cell shows "
                << d->rect.right - d->rect.left - 8 << ")";
        }
    }
}

// Every number of the submission records of both forms, in euros and in pesetas, laid out from the
// text its cell shows: zero, the widest value the cell's format admits and, where the cell takes
// negatives, that value negative, each fill exactly the width and decimals of the field's telematic
// format, with no "100P006".
TEST(DatosReferencia, EveryNumberOfTheSubmissionRecordsFillsItsFieldExactly)
{
    AseguraAplicacionPaginas();
    for (const char moneda : {'E', 'P'})
        for (const ClasePagina& clase : ClasesPagina()) {
            SCOPED_TRACE(testing::Message() << "page " << clase.pagina << " currency " << moneda);
            PaginaAbierta pagina(clase);
            MensajesGuion& mensajes = pagina.renta ? pagina.renta->mensajes : pagina.patrimonio->mensajes;
            pagina.vista->Documento()->PonMoneda(moneda);
            // The list as the submission writer loads it, with the telematic columns.
            std::unique_ptr<PageControlList> lista(clase.creaLista());
            lista->m_pDocumento = pagina.vista->Documento();
            ASSERT_TRUE(lista->LoadControlsScaled(clase.pagina, 0, 1.0, &pagina.contexto->baseDatosLocal()));
            lista->ResetRows();
            for (int i = 0; i < lista->GetSize(); ++i) {
                ControlDescriptor* d = lista->GetAt(i);
                const char tipoInternet = d->FmInternet[3];
                if (d->IdInternet == 999 || !tipoInternet || !std::strchr("19GMNP", tipoInternet))
                    continue;
                SCOPED_TRACE(testing::Message() << "field " << i + 1 << " " << d->Identifica << " " << d->StrValidac
                                                << " " << d->FmInternet);
                const int ancho = (d->FmInternet[0] - '0') * 10 + (d->FmInternet[1] - '0');
                const int decimales = d->FmInternet[2] - '0';
                const char tipo = d->Tipo();
                const bool entero = tipo == 'C' || tipo == 'I';
                ASSERT_TRUE(entero || tipo == 'F' || tipo == 'M' || tipo == 'R')
                    << "a number in the record from a text cell";
                const double mayor = std::pow(10.0, d->digitos) - std::pow(10.0, -std::max(d->decimales, 0));
                std::vector<double> valores = {0, mayor};
                if (d->AdmitNega)
                    valores.push_back(-mayor);
                void* enlazado = d->valor;
                for (const double v : valores) {
                    double dobles[5];
                    std::int32_t enteros[5];
                    std::fill(std::begin(dobles), std::end(dobles), v);
                    std::fill(std::begin(enteros), std::end(enteros), static_cast<std::int32_t>(v));
                    d->valor = entero ? static_cast<void*>(enteros) : static_cast<void*>(dobles);
                    char cifras[40];
                    std::snprintf(cifras, sizeof cifras, "%0*.0f", ancho + decimales - (v < 0 ? 1 : 0),
                                  std::fabs(v) * std::pow(10.0, decimales));
                    const std::string esperado = (v < 0 ? "N" : "") + std::string(cifras);
                    char formato[sizeof d->FmInternet];
                    std::memcpy(formato, d->FmInternet, sizeof formato);
                    EXPECT_EQ(d->FormatForInternet(formato), esperado) << v;
                    EXPECT_EQ(esperado.size(), static_cast<std::size_t>(ancho + decimales)) << v << " does not fit";
                }
                d->valor = enlazado;
            }
            EXPECT_EQ(mensajes.claves(), std::vector<std::string>{});
        }
}

TEST(DatosReferencia, AModuleQuantityIsTypedOrOpensTheDialogThatItsUnitAsksFor)
{
    // The quantity edit picks its dialog by the module's number: the staff modules (1, 15, 16 and
    // 2) are only counted through their hours; the others by units, tables, kilometres, or typed.
    const std::map<int, std::set<std::string>> kUnidades = {
        {1, {"Persona"}},      {2, {"Persona"}},      {15, {"Persona"}},     {16, {"Persona"}},
        {4, {"Mesa"}},         {8, {"kW"}},           {12, {"1.000 km"}},    {13, {"kg"}},
        {14, {"100 dm2"}},     {20, {"Plaza"}},       {21, {"Asiento"}},     {23, {"Tonelada"}},
        {24, {"CVF"}},         {5, {"m2", "Metro"}},  {9, {"m2", "Metro"}},  {10, {"m2", "Metro"}},
        {11, {"m2", "Metro"}}, {17, {"m2", "Metro"}}, {18, {"m2", "Metro"}}, {19, {"m2", "Metro"}},
    };
    const auto c = DatLocal();
    for (const auto& [numero, unidad] : Codigos(*c, "MOD____E", "id_modulo", "uni_corta")) {
        const auto k = kUnidades.find(std::stoi(numero));
        if (k != kUnidades.end()) {
            EXPECT_EQ(k->second.count(unidad), 1u) << "module " << numero << " counts in " << unidad;
        }
    }

    // The vehicle's fiscal power of a building trade is typed as it is.
    EntornoPaginas e;
    e.CargaDeclaracion();
    namespace E4 = DatosApartadoE4;
    unsigned char* fila = e.bloque() + E4::Posicion.en(E4::fila(0));
    const std::int32_t albanileria = 103;
    fila[E4::Codigo] = 2;
    std::memcpy(fila + E4::Epigrafe, &albanileria, sizeof albanileria);
    PonTexto(fila, E4::IdActividad, "501.3");
    db::Sentencia s(*c, "SELECT id_modulo FROM IRPFMOD WHERE id_iae = 103 ORDER BY rowid");
    int potencia = -1;
    for (int m = 0; s.paso(); ++m) {
        fila[E4::modulo(m) + E4::ModuloTipo] = static_cast<unsigned char>(s.entero(0));
        const std::string unidad = Codigos(*c, "MOD____E", "id_modulo", "uni_corta").at(std::to_string(s.entero(0)));
        if (unidad == "CVF")
            potencia = m;
    }
    ASSERT_GE(potencia, 0) << "the building trade has its vehicle module";
    auto pagina = e.Abre<ORD005>();
    const int campo = 9 + 3 * potencia;  // the quantity cells of the first activity: 9, 12, 15 ...
    ControlDescriptor* d = pagina->ListaControles()->GetAt(campo - 1);
    d->SoloLectur = 0;  // as the activity's information leaves it
    pagina->ActivaCampo(campo - 1);
    ASSERT_NE(pagina->editor(), nullptr);
    ASSERT_EQ(pagina->editor()->descriptor(), d);
    QTest::keyClicks(pagina->editor(), QStringLiteral("95"));
    EXPECT_EQ(pagina->editor()->Texto(), "95") << "no dialog takes the digits";
    EXPECT_EQ(pagina->ConfirmaEditor(), 1);
    d->ReadValue();
    EXPECT_EQ(d->texto, "95");
}

namespace {

// The dialog name of a cell's NombreVent: what comes before its variant and its title.
std::string NombreDialogo(const std::string& ventana) { return ventana.substr(0, ventana.find_first_of("*;")); }

// Names that the selection edits, the assignment marks and the family rows open themselves.
const std::set<std::string> kNombresDeSeleccion = {
    "IDD_NOMAPE", "IDD_PERIMPO", "IDD_IGLESIAS", "IDD_IGLESIASNO",    "IDD_EPIGRAFE",
    "IDD_CLAVE",  "IDD_IAE",     "IDD_CC104",    "IDD_DESCENDIENTES", "IDD_ASCENDIENTES",
};

// Registered dialogs that no cell names: the page or dialog that sets the name in its code.
const std::map<std::string, std::string> kAbiertosPorCodigo = {
    {"IDD_VALADQUIA", "page 208: acquisition value of a row whose asset is used in an activity"},
    {"IDD_VALTRANSEA", "page 208: transfer value of such a row"},
    {"IDD_VALADQUIA2", "page 209: acquisition value of a row whose asset is used in an activity"},
    {"IDD_VALTRANSEA2", "page 209: transfer value of such a row"},
    {"IDD_VALADQUIABA", "dialog 319: the amortisation of 1994 and 1995"},
    {"IDD_VALADQUIABA2", "dialog 319: the amortisation up to 1993"},
    {"IDD_CUENVIVI", "the housing wizard's accounts (dialogs 1789 and 1795)"},
};

// Registered dialogs for which the declaration holds no block: no cell can hand them one.
const std::map<std::string, std::string> kSinBloque = {
    {"IDD_INGRET6", "six rows of 32 bytes: every group of the capital income has rows of 40 or 48"},
    {"IDD_TIT0DAT1", "24 bytes of university costs: no regional box keeps them"},
    {"IDD_GESTUDUNIV", "five rows of 16 bytes of study costs: no regional box keeps them"},
    {"IDD_AUTOLIQ", "72 bytes of refunds of 1999: no box of the payment pages keeps them"},
    {"IDD_TIT1DAT1", "16 bytes of one holder: every 16-byte block has its own dialog"},
    {"IDD_SALPEN95PLUS", "the 1994 balances: the dialog keeps nothing"},
    {"IDD_VALTRANSEAG4", "no dialog template"},
    {"IDD_VALADQUIG4", "no dialog template"},
};

}  // namespace

// Every dialog of the registry that opens is reached: a shipped page cell names it, or the code of
// a page or dialog opens it (the table above), and the few the declaration keeps no block for are
// named with the reason. And no cell names a dialog that nothing opens.
TEST(DatosReferencia, EveryRegisteredDialogIsReachedFromTheShippedPages)
{
    const auto c = DatLocal();
    std::map<std::string, std::string> nombradoPor;  // dialog name -> first cell naming it
    db::Sentencia s(*c, "SELECT IndiceFich, IndNumero, Identifica, NombreVent FROM ControlX");
    while (s.paso()) {
        const std::string nombre = NombreDialogo(s.texto(3));
        if (nombre.empty())
            continue;
        const std::string celda = "page" + s.texto(0) + " field " + s.texto(1) + " " + s.texto(2);
        EXPECT_TRUE(DameNumeroDialogo(nombre) != -1 || kNombresDeSeleccion.count(nombre))
            << celda << " names " << nombre << ", which nothing opens";
        nombradoPor.emplace(nombre, celda);
    }

    for (const EntradaRegistro& e : RegistroDialogos()) {
        if (e.particulares & PA_SIN_ABRIDOR)
            continue;
        const int formas = int(nombradoPor.count(e.nombre)) + int(kAbiertosPorCodigo.count(e.nombre)) +
                           int(kSinBloque.count(e.nombre));
        EXPECT_EQ(formas, 1) << "dialog " << e.numero << " " << e.nombre
                             << (formas == 0 ? ": no page cell opens it" : ": listed here and named by a cell");
    }
}

// A cell printed on paper only (the copy label, the continuation-sheet marks) is not drawn on
// screen, so the keyboard never lands in it: on the pages a user visits it is read-only.
TEST(DatosReferencia, ACellPrintedOnPaperOnlyIsNeverReachedFromTheKeyboard)
{
    const auto c = DatLocal();
    db::Sentencia s(*c, "SELECT IndiceFich, IndNumero, Identifica, SoloLectur FROM ControlX WHERE PintarEn = 2");
    int vistas = 0;
    while (s.paso()) {
        const int pagina = std::stoi(s.texto(0));
        if (pagina == 220 || pagina == 222)
            continue;  // print pages, never shown
        ++vistas;
        EXPECT_NE(s.entero(3), 0) << "page " << pagina << " field " << s.texto(1) << " " << s.texto(2);
    }
    EXPECT_GT(vistas, 0);
}

namespace {

// The widest text a text cell admits: as many of the widest character it takes as it holds, a 'W'
// in a cell of letters or of any text, a '0' in a cell of digits; empty for any other cell.
QString TextoMasAncho(const ControlDescriptor& d)
{
    if (d.digitos <= 0)
        return {};
    switch (d.Tipo()) {
        case 'A':
        case 'S':
            return QString(d.digitos, QChar(u'W'));
        case 'Z':
            return QString(d.digitos, QChar(u'0'));
        default:
            return {};
    }
}

// The texts a cell is checked with: the widest it admits, every holder's name in each language for a
// holder cell, the widest date or number its format admits.
std::vector<QString> TextosMasAnchos(ControlDescriptor& d, CContexto& contexto)
{
    std::vector<QString> r;
    if (d.Tipo() == 'T') {
        void* enlazado = d.valor;
        for (const char* idioma : {"e", "c", "g", "v"}) {
            contexto.IdiomaI = idioma;
            for (unsigned char titular = 1; titular <= 5; ++titular) {
                d.valor = &titular;
                d.ReadValue();
                r.push_back(QString::fromStdString(cp1252::aUtf8(d.texto)));
            }
        }
        contexto.IdiomaI = "e";
        d.valor = enlazado;
        d.ReadValue();
        return r;
    }
    if (const QString t = TextoMasAncho(d); !t.isEmpty())
        r.push_back(t);
    if (const std::string t = ValorMasAncho(d); !t.empty())
        r.push_back(QString::fromStdString(t));
    return r;
}

// How wide the cell draws `texto` on the page, through its own drawing in the page's cell font.
double AnchoDibujado(ControlDescriptor& d, const LOGFONT& fuente, const QString& texto)
{
    DispositivoGrabador grabador(QSize(2200, 4000));
    const std::string antes = d.texto;
    d.texto = cp1252::desdeUtf8(texto.toStdString());
    {
        QPainter pintor(&grabador);
        CDC dc(pintor);
        dc.SelectFont(fuente);
        d.Draw(&dc, 0, 0, 0);
    }
    d.texto = antes;
    const DispositivoGrabador::Texto* t = grabador.busca(texto);
    return t ? t->caja.width() : -1;
}

// How much of its text the edit shows: the caret's way from the text's start to its end, which is
// shorter than the text when part of it is scrolled out of the edit.
int AnchoMostrado(QLineEdit& e)
{
    e.setCursorPosition(0);
    e.grab();
    const int inicio = e.inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    e.setCursorPosition(static_cast<int>(e.text().size()));
    e.grab();
    return std::abs(e.inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x() - inicio);
}

}  // namespace

// Nothing is cut on screen: every cell of every page, a text cell of any length with the widest text it
// admits, a holder cell with each holder's name in each language, a date or number cell with its
// widest value, shows the whole text drawn on the page (in a smaller font where the text is wider than
// the cell) and, in an editable cell, in its editor while it is edited.
TEST(DatosReferencia, EveryCellShowsTheWidestTextItAdmitsWholeOnThePageAndWhileEdited)
{
    AseguraAplicacionPaginas();
    for (const ClasePagina& clase : ClasesPagina()) {
        SCOPED_TRACE("page " + std::to_string(clase.pagina));
        PaginaAbierta pagina(clase);
        CKodalView* vista = pagina.vista.get();
        vista->resize(1100, 900);
        vista->show();
        PageControlList* lista = vista->ListaControles();
        for (int i = 0; i < lista->GetSize(); ++i) {
            ControlDescriptor* d = lista->GetAt(i);
            if (d->PintarEn == 2)
                continue;
            const std::vector<QString> textos = TextosMasAnchos(*d, *pagina.contexto);
            if (textos.empty())
                continue;
            SCOPED_TRACE(testing::Message() << "field " << i + 1 << " " << d->Identifica << " " << d->StrValidac);
            const int caja = d->rect.right - d->rect.left - 8;
            for (const QString& t : textos)
                EXPECT_LE(AnchoDibujado(*d, vista->fuenteCampos(), t), caja) << "the page cuts " << t.toStdString();

            if (d->SoloLectur)
                continue;
            vista->ActivaCampo(i);
            CEditEx* editor = vista->editor();
            if (!editor || editor->descriptor() != d)
                continue;
            for (const QString& t : textos) {
                editor->setText(t);
                const int ancho = QFontMetrics(editor->font()).horizontalAdvance(editor->displayText());
                EXPECT_GE(AnchoMostrado(*editor), ancho - 1)
                    << "the editor cuts " << t.toStdString() << " (" << ancho << " wide, "
                    << editor->contentsRect().width() << " of room)";
            }
            editor->SetModify(0);
            editor->setText({});
        }
    }
}
