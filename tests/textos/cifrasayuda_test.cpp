// Every amount a help topic quotes, in each of its four languages, is the figure the program uses:
// the calculation's own value (measured by running the calculation), the limit a page applies, or a
// figure a window of the program states too. An amount the table does not know fails, so a new figure
// cannot reach the help unchecked.
#include <tests/calc/declaracionprueba.h>
#include <tests/pages/entornopatrimonio.h>

#include <tools/mkayuda/fuentesayuda.h>

#include <calc/bloquedatos714.h>
#include <calc/camposregistro.h>
#include <calc/comun.h>
#include <calc/liquidor.h>
#include <pages/patrimonio/paginapatrimonio.h>
#include <pages/patrimonio/tablaspatrimonio.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

using prueba::Declaracion;
namespace P = DatosPersonales;
namespace F = DatosFamiliares;
namespace H = DatosApartadoH;
namespace I = DatosApartadoI;
namespace M = DatosApartadoM;
namespace N = DatosApartadoN;
namespace E4 = DatosApartadoE4;
namespace RP = ResultadosPatrimonio;

// ---- The calculation's figures, measured.

/// Personal allowance of a declarant born in `anio` with a disability of `grado` %.
double minimoPersonal(const char* anio, double grado)
{
    Declaracion d;
    d.ponTexto(P::Posicion, P::AnioNacimientoDeclarante, anio);
    d.ponDouble(P::Posicion, P::minusvalia(1), grado);
    Calculos100H(d.reg(H::Posicion), d.reg(P::Posicion), d.reg(F::Posicion), 1);
    return d.slot(H::Posicion, H::MinimoPersonal, 1);
}

struct Pariente {
    const char* anio;
    double grado;
};

/// The declarant's allowance for descendants (his children) or for ascendants (living with him
/// alone), all of them wholly his.
double minimoFamiliar(std::vector<Pariente> descendientes, std::vector<Pariente> ascendientes = {})
{
    Declaracion d;
    const auto pon = [&d](std::size_t fila, const Pariente& p) {
        unsigned char* f = d.reg(F::Posicion) + fila;
        std::memcpy(f + F::Anio, p.anio, 4);
        std::memcpy(f + F::DiaMes, "0101", 4);
        std::memcpy(f + F::Minusvalia, &p.grado, sizeof p.grado);
        f[F::ClaveDeclarante] = '1';
        return f;
    };
    for (std::size_t i = 0; i < descendientes.size(); ++i) {
        unsigned char* f = pon(F::descendiente(static_cast<int>(i)), descendientes[i]);
        f[F::ClaveConyuge] = '2';
        f[F::Relacion] = '1';
    }
    for (std::size_t i = 0; i < ascendientes.size(); ++i) {
        const double solo = 1;
        std::memcpy(pon(F::ascendiente(static_cast<int>(i)), ascendientes[i]) + F::Convivientes, &solo, sizeof solo);
    }
    Calculos100H(d.reg(H::Posicion), d.reg(P::Posicion), d.reg(F::Posicion), 1);
    Calculos100H(d.reg(H::Posicion), d.reg(P::Posicion), d.reg(F::Posicion), 2);
    return d.slot(H::Posicion, descendientes.empty() ? H::MinimoAscendientes : H::MinimoDescendientes, 1);
}

/// Smallest whole `x` of [desde, hasta] for which `cumple` holds (it holds from some point on).
double primero(double desde, double hasta, const std::function<bool(double)>& cumple)
{
    while (desde < hasta) {
        const double medio = std::floor((desde + hasta) / 2);
        if (cumple(medio))
            hasta = medio;
        else
            desde = medio + 1;
    }
    return desde;
}

/// The spouse's net work income from which the contributions to the spouse's plan reduce nothing.
double rentaMaximaConyuge()
{
    return primero(0, 10000000, [](double renta) {
        Declaracion d;
        d.ponVector(DatosApartadoA::Posicion, DatosApartadoA::RendimientoNeto, {1000000 + renta, 1000000, renta, 0, 0});
        d.ponFila(I::Posicion, I::Fila640, 2, FilaMiembro::Importe, 100000);
        d.calculaI(2);
        return d.slot(I::Posicion, I::ReduccionFila640, 1) == 0;
    });
}

/// The most that counts of the contributions in favour of a disabled person: the person's own and
/// the promoter's, or (`pariente`) a relative's.
double topeMinusvalido(bool pariente)
{
    Declaracion d;
    d.ponTexto(P::Posicion, P::AnioNacimientoDeclarante, "1960");
    d.ponFila(I::Posicion, I::FilasLimitadas[0], 2, pariente ? I::LimitadaEmpresa : I::LimitadaImporte1, 9000000);
    d.calculaI(2);
    return d.slot(I::Posicion, I::AportacionesLimitadas, 1);
}

/// The housing deduction of a declarant with `importe` in amount `k` of a dwelling row (0 and 1
/// with outside financing, 2 without, 3 building, 4 housing accounts): the base it counts for and
/// the deduction of the financed amounts.
struct Vivienda {
    double base;
    double deduccion;
};
Vivienda vivienda(int k, double importe)
{
    Declaracion d;
    d.ponFila(M::Posicion, M::FilasPaso3[0], 2, M::importePaso3(k), importe);
    d.calculaM(3);
    return {d.slot(M::Posicion, M::basePaso3(k), 1), d.slot(M::Posicion, M::DeduccionPaso3, 1)};
}

/// The largest base of the deduction for adapting the dwelling of a disabled person.
double topeAdecuacion()
{
    Declaracion d;
    d.ponFila(M::Posicion, M::FilasPaso4, 2, M::importePaso4(0), 9000000);
    d.calculaM(4);
    return d.slot(M::Posicion, M::basePaso4(0), 1);
}

/// The regional deduction of community 04 for a protected estate of one hectare, no property tax and
/// large expenses: the per-hectare limit.
double limitePorHectarea()
{
    Declaracion d;
    for (int s = 0; s < 5; ++s)
        d.ponTexto(P::Posicion, P::comunidad(s), "04");
    d.ponFila(N::Posicion, N::C4FilasGastos[0], 2, N::C4GastoImporte, 9000000);
    d.ponDouble(N::Posicion, N::C4FilasGastos[0] + N::C4GastoHectareas, 1);
    d.calculaN();
    return d.slot(N::Posicion, N::C4Gastos, 1);
}

/// The quantity of staff module `m` of a declarant's activity row with the given hours.
double cantidadModulo(unsigned char tipo, double horas1, double noAsalariados = 0)
{
    Declaracion d;
    unsigned char* f = d.reg(E4::Posicion);
    f[E4::Codigo] = 2;
    escribeInt(f, E4::Epigrafe, 500);
    std::memcpy(f + E4::NoAsalariados96, &noAsalariados, sizeof noAsalariados);
    f[E4::modulo(0) + E4::ModuloTipo] = tipo;
    std::memcpy(f + E4::modulo(0) + E4::ModuloHoras1, &horas1, sizeof horas1);
    Calculos100E(d.reg(DatosApartadoE1::Posicion), d.reg(DatosApartadoE2::Posicion), d.reg(DatosApartadoE3::Posicion),
                 f, d.reg(DatosApartadoE5::Posicion), 4);
    double cantidad = 0;
    std::memcpy(&cantidad, f + E4::modulo(0) + E4::ModuloCantidad, sizeof cantidad);
    return cantidad;
}

/// The exempt minimum of the wealth tax of a resident.
double minimoExentoPatrimonio()
{
    std::vector<unsigned char> paginaUno(DatosPaginaUnoPatrimonio::Posicion.tamano, 0);
    std::vector<unsigned char> resultados(RP::Posicion.tamano, 0);
    const double bienes = 100000000;
    std::memcpy(resultados.data() + RP::TotalA, &bienes, sizeof bienes);
    Calculos714DP(paginaUno.data());
    Calculos714LI(resultados.data(), 0);
    double minimo = 0;
    std::memcpy(&minimo, resultados.data() + RP::MinimoExento, sizeof minimo);
    return minimo;
}

/// The most of the residence's value that page 302 counts as exempt.
double exentoViviendaPatrimonio()
{
    EntornoPatrimonio e;
    auto pagina = e.Abre<CPaginaPatrimonio>(kPagina302);
    const double valor = 900000000;
    std::memcpy(e.bloque() + ApartadoPatrimonioA::Posicion.en(ApartadoPatrimonioA::Minuendo), &valor, sizeof valor);
    pagina->OnCellChanged(8);
    double exento = 0;
    std::memcpy(&exento, e.bloque() + ApartadoPatrimonioA::Posicion.en(ApartadoPatrimonioA::Sustraendo), sizeof exento);
    return exento;
}

// ---- The table.

/// One amount a topic quotes (once per quotation) and what it is tied to: the calculation's value,
/// or the window whose text (key of the language packs) states it too, or, for a legal figure the
/// program applies nowhere, why not.
struct Cifra {
    int tema;
    long long importe;
    const char* que;
    std::function<double()> programa;
    const char* ventana = nullptr;
    const char* ninguno = nullptr;
};

const std::vector<Cifra>& Tabla()
{
    static const std::vector<Cifra> tabla = {
        {31, 650000, "personal allowance from 65 (born before 1936)", [] { return minimoPersonal("1935", 0); }},
        {31, 550000, "personal allowance", [] { return minimoPersonal("1936", 0); }},
        {31, 850000, "personal allowance with a disability of 33 %", [] { return minimoPersonal("1960", 33); }},
        {31, 1150000, "personal allowance with a disability of 65 %", [] { return minimoPersonal("1960", 65); }},

        {36, 1000000, "descendant's income that takes the allowance away", nullptr, "dlg:265/#6"},
        {36, 200000, "first and second descendant",
         [] {
             return minimoFamiliar({{"1980", 0}});
         }},
        {36, 300000, "third descendant",
         [] {
             return minimoFamiliar({{"1980", 0}, {"1980", 0}, {"1980", 0}}) - 2 * minimoFamiliar({{"1980", 0}});
         }},
        {36, 25000, "descendant under 16 (born 1985)",
         [] {
             return minimoFamiliar({{"1985", 0}}) - minimoFamiliar({{"1984", 0}});
         }},
        {36, 50000, "descendant under 3 (born 1998)",
         [] {
             return minimoFamiliar({{"1998", 0}}) - minimoFamiliar({{"1984", 0}});
         }},
        {36, 300000, "descendant with a disability of 33 %",
         [] {
             return minimoFamiliar({{"1980", 33}}) - minimoFamiliar({{"1980", 0}});
         }},
        {36, 600000, "descendant with a disability of 65 %",
         [] {
             return minimoFamiliar({{"1980", 65}}) - minimoFamiliar({{"1980", 0}});
         }},

        {37, 989520, "ascendant's income that keeps him off the list", nullptr, "dlg:268/#7"},
        {37, 1000000, "the same for a disabled ascendant", nullptr, "dlg:268/#7"},
        {37, 100000, "ascendant",
         [] {
             return minimoFamiliar({}, {{"1930", 0}});
         }},
        {37, 300000, "ascendant with a disability of 33 %",
         [] {
             return minimoFamiliar({}, {{"1950", 33}}) - minimoFamiliar({}, {{"1930", 0}});
         }},
        {37, 600000, "ascendant with a disability of 65 %",
         [] {
             return minimoFamiliar({}, {{"1950", 65}}) - minimoFamiliar({}, {{"1930", 0}});
         }},

        {115, 1500000, "base of the housing deduction, housing accounts included",
         [] { return vivienda(4, 9000000).base; }},

        {131, 1800, "annual hours of a salaried worker when the agreement gives none",
         [] { return 3600 / cantidadModulo(1, 3600); }},
        {131, 1800, "most hours a non-salaried person counts",
         [] { return 900 * cantidadModulo(2, 9000, 1) / cantidadModulo(2, 900, 1); }},

        {245, 1000, "load capacity of the one vehicle", nullptr, "dlg:221/#16"},

        {321, 18000000, "exempt minimum of the wealth tax", minimoExentoPatrimonio},
        {321, 100000000, "assets that oblige to declare without a quota", nullptr, nullptr,
         "who must declare: the program computes the declaration it is given"},
        {322, 25000000, "exempt part of the residence", exentoViviendaPatrimonio},

        {417, 1200000, "largest contribution of those born in 1948 or later",
         [] { return DameCuantiaMaximaPlanPensiones(1948); }},
        {417, 100000, "increase per year of age above 52",
         [] { return DameCuantiaMaximaPlanPensiones(1947) - DameCuantiaMaximaPlanPensiones(1948); }},
        {417, 2500000, "largest contribution", [] { return DameCuantiaMaximaPlanPensiones(1900); }},

        {418, 1200000, "spouse's income from which nothing is reduced", rentaMaximaConyuge},
        {418, 300000, "most contributions to the spouse's plan", nullptr, "dlg:237/#2"},

        {424, 2500000, "own and promoter's contributions for a disabled person", [] { return topeMinusvalido(false); }},
        {424, 1200000, "a relative's contributions for a disabled person", [] { return topeMinusvalido(true); }},

        {437, 18000000, "exempt minimum of the wealth tax", minimoExentoPatrimonio},

        // D = 25 % of the first B and 15 % of the rest of X: B = (20 D - 3 X) / 2.
        {454, 750000, "the part deducted at 25 % in the first two years",
         [] { return (20 * vivienda(0, 1500000).deduccion - 3 * 1500000) / 2; }},
        {454, 1500000, "base of the housing deduction", [] { return vivienda(0, 9000000).base; }},

        {455, 2000000, "base of the deduction for adapting a disabled person's dwelling", topeAdecuacion},

        {500, 1000, "limit per hectare of the protected-estate expenses", limitePorHectarea},
    };
    return tabla;
}

// ---- The help's amounts.

/// The amounts a text quotes, in pesetas: "18.000.000", "1.800", "100 millones".
std::vector<long long> Importes(const std::string& texto)
{
    static const std::regex importe(R"((^|[^\d.,])(\d{1,3}(\.\d{3})+)(?![\d,])|(\d+) (millones|milions|millóns))");
    std::vector<long long> r;
    for (auto i = std::sregex_iterator(texto.begin(), texto.end(), importe); i != std::sregex_iterator(); ++i) {
        const std::smatch& m = *i;
        if (m[2].matched) {
            std::string cifras = m[2].str();
            cifras.erase(std::remove(cifras.begin(), cifras.end(), '.'), cifras.end());
            r.push_back(std::stoll(cifras));
        } else {
            r.push_back(std::stoll(m[4].str()) * 1000000);
        }
    }
    std::sort(r.begin(), r.end());
    return r;
}

/// How the amount is written in the help: "1.200.000".
std::string Escrito(long long importe)
{
    std::string cifras = std::to_string(importe);
    for (int i = static_cast<int>(cifras.size()) - 3; i > 0; i -= 3)
        cifras.insert(static_cast<std::size_t>(i), ".");
    return cifras;
}

/// Language pack `idioma` (c, g, v): key -> text.
std::map<std::string, std::string> Paquete(char idioma)
{
    std::map<std::string, std::string> r;
    std::ifstream in(std::string(NV_SOURCE_DIR "/data/ui/idiomas/zq00w__") + idioma + ".lng");
    std::string linea;
    while (std::getline(in, linea))
        if (const auto tab = linea.find('\t'); !linea.empty() && linea[0] != '#' && tab != std::string::npos)
            r[linea.substr(0, tab)] = linea.substr(tab + 1);
    return r;
}

}  // namespace

TEST(CifrasAyuda, TheAmountsAreReadAsTheHelpWritesThem)
{
    EXPECT_EQ(Importes("de 17.300.000 pesetas, 1.800 horas y 100 milions; 0,5239 por 100, 2000, 1,150.000"),
              (std::vector<long long>{1800, 17300000, 100000000}));
    EXPECT_EQ(Escrito(989520), "989.520");
    EXPECT_EQ(Escrito(1000), "1.000");
    EXPECT_EQ(Escrito(25000000), "25.000.000");
}

TEST(CifrasAyuda, EveryAmountOfEveryTopicIsInTheTableInTheFourLanguages)
{
    const ayuda::Fuentes fuentes = ayuda::Lee(NV_SOURCE_DIR "/data/ui/ayuda");
    std::map<int, std::vector<long long>> esperados;
    for (const Cifra& c : Tabla())
        esperados[c.tema].push_back(c.importe);
    for (auto& [tema, importes] : esperados)
        std::sort(importes.begin(), importes.end());

    std::map<int, bool> vistos;
    for (const ayuda::Tema& t : fuentes.temas) {
        vistos[t.numero] = true;
        const auto e = esperados.find(t.numero);
        const std::vector<long long> tabla = e == esperados.end() ? std::vector<long long>{} : e->second;
        for (const auto& [idioma, texto] : t.textos)
            EXPECT_EQ(Importes(texto.titulo + "\n" + texto.cuerpo), tabla)
                << t.origen << " [" << idioma << "] quotes amounts the table does not tie to the program";
    }
    for (const auto& [tema, importes] : esperados)
        EXPECT_TRUE(vistos.count(tema)) << "the table names topic " << tema << ", which does not exist";
}

TEST(CifrasAyuda, EveryAmountIsTheOneTheProgramUses)
{
    const std::map<char, std::map<std::string, std::string>> paquetes = {
        {'c', Paquete('c')}, {'g', Paquete('g')}, {'v', Paquete('v')}};
    for (const Cifra& c : Tabla()) {
        const std::string donde = "topic " + std::to_string(c.tema) + ", " + Escrito(c.importe) + " (" + c.que + ")";
        EXPECT_EQ(!!c.programa + !!c.ventana + !!c.ninguno, 1) << donde << ": tied to one thing";
        if (c.programa) {
            EXPECT_EQ(c.programa(), static_cast<double>(c.importe)) << donde;
        }
        if (c.ventana)
            for (const auto& [idioma, textos] : paquetes) {
                const auto t = textos.find(c.ventana);
                ASSERT_NE(t, textos.end()) << donde << ": " << idioma << " has no " << c.ventana;
                const std::vector<long long> dichos = Importes(t->second);
                EXPECT_NE(std::find(dichos.begin(), dichos.end(), c.importe), dichos.end())
                    << donde << ": " << idioma << " " << c.ventana << " says " << t->second;
            }
    }
}
