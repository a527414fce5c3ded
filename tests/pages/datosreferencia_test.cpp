// The reference data a taxpayer types into, as the build ships it: every code list a page, a
// dialog or a wizard names has its rows in the four languages; the region codes that the
// communities' list, page 213, the calculation and the demonstration use are one numbering.
#include "entornopaginas.h"

#include <pages/renta/ord013controllist.h>
#include <tools/mkpaginas/disenopagina.h>

#include <calc/bloquedatos100.h>
#include <core/fechas.h>
#include <dialogs/celdas/dialogosceldas.h>
#include <dialogs/especiales/dialogosespeciales.h>
#include <platform/base/cp1252.h>
#include <platform/db/basedatos.h>

#include <QString>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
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

std::string AntesDelPunto(const std::string& t) { return t.substr(0, t.find('.')); }

// The code lists that the program names outside the page designs and the declared dialogs.
const char* const kListasDelPrograma[] = {
    "COMAUTOE.TAB",  // the family-data wizard's communities
    "VINCESPE.TAB",  // the descendants' link
    "OTRSITUE.TAB",  // the descendants' other situations
    "VINESASE.TAB",  // the ascendants' link
    "EPIGRAFE.TAB",  // the activity-heading dialog
    "EJERCICE.TAB",  // the late-payment interest calculator's tax years
    "INGDEVUE.TAB",  // and its line kinds
    "TRACMINE.TAB",  // the work-income payers' disability key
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
    for (const auto& grupo : ORD013ControlList::Comunidades()) {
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
        for (const CreadorDialogo& creador : tabla)
            for (const CampoDeclarado& campo : creador.definicion(0).campos)
                if (!campo.tabla.empty())
                    nombradas.emplace(campo.tabla, "dialog " + std::to_string(creador.numero));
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
