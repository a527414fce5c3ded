#include "verificaprueba.h"

#include <core/bloquedatos100.h>
#include <core/ckodaldoc.h>
#include <core/cvalidador.h>
#include <core/verificarenta.h>

#include <calc/liquidor.h>

#include <core/crentadoc.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <functional>
#include <utility>

namespace {

/// The document side of the check: person view, identification texts, the family identity
/// tests as flags, the question's scripted answer, and what the check wrote or asked.
class EntornoRenta : public IEntornoVerificacionRenta {
public:
    explicit EntornoRenta(BloqueDatos100& bloque) : m_bloque(bloque) {}

    int VistaPersona() const override { return vista; }
    int SinDesbordamiento() const override { return desbordamiento; }
    void EscribeBloque(std::size_t desplazamiento, const void* origen, std::size_t n) override
    {
        unsigned char* destino = m_bloque.datos.data() + desplazamiento;
        if (std::memcmp(destino, origen, n) != 0)
            modificado = true;
        std::memcpy(destino, origen, n);
    }
    int IndicadorEstado() const override { return estado; }
    std::string NombrePrimero() const override { return nombrePrimero; }
    std::string NombreSegundo() const override { return nombreSegundo; }
    int NifsDescendientesCorrectos() const override { return descendientes; }
    int NifsAscendientesCorrectos() const override { return ascendientes; }
    int NifsDistintos() const override { return distintos; }
    int NifsHijosDistintos() const override { return hijosDistintos; }
    int NifsFamiliaresDistintos() const override { return familiaresDistintos; }
    int PreguntaAsignacion(int presentacion) override
    {
        preguntas.push_back(presentacion);
        return respuesta;
    }
    void IrAPagina(int pagina, int campo) override { saltos.emplace_back(pagina, campo); }

    int vista = 2;
    int desbordamiento = 1;
    int estado = 0;
    std::string nombrePrimero = "GARCIA LOPEZ, JUAN";
    std::string nombreSegundo = "PEREZ RUIZ, ANA";
    int descendientes = 1, ascendientes = 1, distintos = 1, hijosDistintos = 1, familiaresDistintos = 1;
    int respuesta = 0;
    bool modificado = false;
    std::vector<int> preguntas;
    std::vector<std::pair<int, int>> saltos;

private:
    BloqueDatos100& m_bloque;
};

/// A declaration that passes every rule for any person view, with both assignment marks set.
BloqueDatos100 declaracionLimpia()
{
    BloqueDatos100 d;
    unsigned char* b = d.datos.data();
    ponTexto(b, 1039, "MADRID");
    ponTexto(b, 1060, "CENTRO");
    const char* nifs[] = {"12345678Z", "87654321X", "11111111H", "22222222J", "33333333P"};
    for (std::size_t q = 1; q <= 5; ++q) {
        ponTexto(b, 1089 + 9 * q, nifs[q - 1]);
        ponTexto(b, 1128 + 15 * q, "JUAN");
        ponTexto(b, 1203 + 15 * q, "GARCIA");
        ponTexto(b, 1783 + 9 * q, "1");
        ponTexto(b, 1357 + 26 * q, "CALLE");
        ponTexto(b, 1548 + 15 * q, "MADRID");
        ponTexto(b, 1625 + 13 * q, "MADRID");
        ponTexto(b, 1698 + 5 * q, "28001");
        b[3057 + q] = 1;
        b[3062 + q] = 1;
    }
    b[1081] = '1';
    b[1082] = '1';
    ponTexto(b, 1740, "1990");
    ponTexto(b, 1744, "1992");
    ponTexto(b, 88, "28");
    ponTexto(b, 120, "28");
    return d;
}

Hallazgo H(const char* clave, int pagina, int campo, int severidad, int persona)
{
    return {clave, pagina, campo, severidad, persona};
}

using Parche = std::function<void(unsigned char*, EntornoRenta&)>;

struct Caso {
    const char* nombre;
    int p;
    int modo;
    Parche parche;
    std::vector<Hallazgo> esperado;
};

// Offsets used by the patches.
constexpr std::size_t kE1 = 8992, kE2 = 10472;
constexpr std::size_t filaA(std::size_t e, int k) { return e + 184 * static_cast<std::size_t>(k); }
constexpr std::size_t filaB(std::size_t e, int k) { return e + 368 + 184 * static_cast<std::size_t>(k); }
constexpr std::size_t filaC(std::size_t e, int k) { return e + 736 + 184 * static_cast<std::size_t>(k); }
constexpr std::size_t filaD(std::size_t e, int k) { return e + 1104 + 56 * static_cast<std::size_t>(k); }
constexpr std::size_t filaE(std::size_t e, int k) { return e + 1216 + 56 * static_cast<std::size_t>(k); }
constexpr std::size_t filaF(std::size_t e, int k) { return e + 1328 + 56 * static_cast<std::size_t>(k); }
constexpr std::size_t kPagador = 4448;
constexpr std::size_t kE4 = 12160, kE5 = 18376, kF1 = 26744, kF2 = 27480, kG1 = 28088, kG2 = 29200;
constexpr std::size_t kPlanes = 46024, kMinusvalidos = 46256, kOtros = 46480;

void par(unsigned char* b, std::size_t fila, std::size_t a, double va, double vb)
{
    ponDoble(b, fila + a, va);
    ponDoble(b, fila + a + 8, vb);
}

double topeSinAnio() { return DameCuantiaMaximaPlanPensiones(0); }

std::vector<Caso> casos()
{
    const Parche nada = [](unsigned char*, EntornoRenta&) {};
    return {
        {"clean declarant", 2, 0, nada, {}},
        {"clean family unit", 1, 0, nada, {}},
        {"clean child", 4, 0, nada, {}},
        // Checks 1 to 27.
        {"1 amount cut", 2, 0, [](unsigned char*, EntornoRenta& e) { e.desbordamiento = 0; }, {H("WIN032", 11, 0, 1, 2)}},
        {"2 placeholder spouse number listed by the status command", 3, 3,
         [](unsigned char* b, EntornoRenta& e) {
             ponTexto(b, 1847, "X00000000");
             e.estado = 1;
         },
         {H("100RIMP", 1, 23, 1, 3)}},
        {"3 submission without unit number", 2, 1, [](unsigned char* b, EntornoRenta&) { b[1098] = 0; },
         {H("WINR009", 1, 4, 1, 1)}},
        {"3 blank unit number with a child's view", 4, 1, [](unsigned char* b, EntornoRenta&) { b[1098] = ' '; },
         {H("WINR009", 1, 4, 1, 1)}},
        {"3 printing never asks for the unit number", 2, 0, [](unsigned char* b, EntornoRenta&) { b[1098] = 0; }, {}},
        {"4 descendants", 2, 0, [](unsigned char*, EntornoRenta& e) { e.descendientes = 0; }, {H("104R051", 100, 0, 1, 2)}},
        {"4 not for a child", 4, 0, [](unsigned char*, EntornoRenta& e) { e.descendientes = 0; }, {}},
        {"5 ascendants", 1, 0, [](unsigned char*, EntornoRenta& e) { e.ascendientes = 0; }, {H("104R052", 100, 0, 1, 1)}},
        {"6 equal numbers", 2, 0, [](unsigned char*, EntornoRenta& e) { e.distintos = 0; }, {H("104R047", 1, 0, 1, 2)}},
        {"7 equal children", 5, 0, [](unsigned char*, EntornoRenta& e) { e.hijosDistintos = 0; }, {H("104R048", 1, 0, 1, 5)}},
        {"8 equal family numbers", 2, 0, [](unsigned char*, EntornoRenta& e) { e.familiaresDistintos = 0; },
         {H("104R047", 1, 0, 1, 2)}},
        {"9 delegation", 2, 0, [](unsigned char* b, EntornoRenta&) { b[1039] = 0; }, {H("WIN001", 1, 0, 1, 2)}},
        {"10 administration", 2, 0, [](unsigned char* b, EntornoRenta&) { b[1060] = ' '; }, {H("WIN002", 1, 1, 1, 2)}},
        {"11 own number", 3, 0, [](unsigned char* b, EntornoRenta&) { ponBlanco(b, 1116, 9); },
         {H("NOME01", 1, 5, 1, 3), H("WIN003", 1, 4, 1, 3)}},
        {"12 name", 2, 0, [](unsigned char* b, EntornoRenta&) { b[1158] = 0; }, {H("100R160", 1, 5, 1, 2)}},
        {"13 name text refused", 2, 0, [](unsigned char*, EntornoRenta& e) { e.nombrePrimero = "JU"; },
         {H("NOME01", 1, 5, 1, 2)}},
        {"14 spouse's name judged with the spouse's own number", 2, 0,
         [](unsigned char* b, EntornoRenta&) {
             ponTexto(b, 1877 + 30, "ANA");
             ponTexto(b, 1952 + 30, "PEREZ");
         },
         {H("NOME01", 1, 24, 1, 2)}},
        {"14 a valid spouse passes", 2, 0,
         [](unsigned char* b, EntornoRenta&) {
             ponTexto(b, 1838 + 18, "44444444A");
             ponTexto(b, 1877 + 30, "ANA");
             ponTexto(b, 1952 + 30, "PEREZ");
         },
         {}},
        {"15 spouse taking part without number", 2, 0,
         [](unsigned char* b, EntornoRenta&) {
             b[2] = 1;
             ponTexto(b, 1877 + 30, "ANA");
             ponTexto(b, 1952 + 30, "PEREZ");
         },
         {H("NOME01", 1, 24, 1, 2), H("WIN003", 1, 23, 1, 2)}},
        {"16 spouse taking part without name", 3, 0,
         [](unsigned char* b, EntornoRenta&) {
             b[2] = 1;
             ponTexto(b, 1838 + 27, "44444444A");
         },
         {H("WIN100", 1, 24, 1, 3)}},
        {"16 not for a child", 4, 0, [](unsigned char* b, EntornoRenta&) { b[2] = 1; }, {}},
        {"17 field 22", 2, 0, [](unsigned char* b, EntornoRenta&) { b[1783 + 18] = 0; }, {H("100V139", 1, 22, 0, 2)}},
        {"18 address", 2, 0, [](unsigned char* b, EntornoRenta&) { b[1548 + 30] = ' '; }, {H("100V140", 1, 8, 0, 2)}},
        {"19 first child's marks", 4, 0, [](unsigned char* b, EntornoRenta&) { b[1081] = ' '; }, {H("100R204", 1, 16, 1, 4)}},
        {"19 one mark is enough", 4, 0,
         [](unsigned char* b, EntornoRenta&) {
             b[1081] = 0;
             b[1091] = '1';
         },
         {}},
        {"20 first child's birth year", 4, 0, [](unsigned char* b, EntornoRenta&) { ponBlanco(b, 1740, 4); },
         {H("100R140", 1, 20, 1, 4)}},
        {"21 adult child without disability", 4, 0, [](unsigned char* b, EntornoRenta&) { ponTexto(b, 1740, "1982"); },
         {H("100R225", 1, 0, 1, 4)}},
        {"21 adult child with 65 percent", 4, 0,
         [](unsigned char* b, EntornoRenta&) {
             ponTexto(b, 1740, "1982");
             ponDoble(b, 1776, 65.0);
         },
         {}},
        {"22 second child's marks", 5, 0, [](unsigned char* b, EntornoRenta&) { b[1082] = 0; }, {H("100R204", 1, 16, 1, 5)}},
        {"23 second child's birth year", 5, 0, [](unsigned char* b, EntornoRenta&) { b[1744] = 0; },
         {H("100R140", 1, 20, 1, 5)}},
        {"24 adult second child", 5, 0, [](unsigned char* b, EntornoRenta&) { ponTexto(b, 1744, "1970"); },
         {H("100R225", 1, 0, 1, 5)}},
        {"25 marks without amounts", 2, 0, [](unsigned char* b, EntornoRenta&) { b[3074] = 'X'; },
         {H("100R226", 12, 44, 1, 2)}},
        {"25 marks with an amount", 2, 0,
         [](unsigned char* b, EntornoRenta&) {
             b[3079] = 'X';
             ponDoble(b, 66656 + 16, 1000);
         },
         {}},
        {"26 key without disability", 2, 0,
         [](unsigned char* b, EntornoRenta&) {
             b[kPagador] = 2;
             b[kPagador + 1] = '1';
         },
         {H("100V136", 100, 0, 0, 2)}},
        {"26 key 2 counts as class 1", 2, 0,
         [](unsigned char* b, EntornoRenta&) {
             b[kPagador] = 2;
             b[kPagador + 1] = '2';
             ponDoble(b, 56, 40.0);
         },
         {}},
        {"26 spouse's degree read at 64", 2, 0,
         [](unsigned char* b, EntornoRenta&) {
             b[kPagador + 104] = 3;
             b[kPagador + 105] = '3';
             ponDoble(b, 64, 70.0);
         },
         {}},
        {"26 second child's degree read at 80", 2, 0,
         [](unsigned char* b, EntornoRenta&) {
             b[kPagador] = 5;
             b[kPagador + 1] = '1';
             ponDoble(b, 80, 33.0);
             ponDoble(b, 72, 0.0);
         },
         {}},
        {"26 degree 0 never fails", 2, 0, [](unsigned char* b, EntornoRenta&) { b[kPagador] = 3; }, {}},
        {"27 contributions for a holder below 65", 1, 0,
         [](unsigned char* b, EntornoRenta&) {
             b[kPagador] = 3;
             ponDoble(b, kPagador + 56, 500);
             ponDoble(b, 64, 64.9);
         },
         {H("100R136", 2, 7, 1, 1)}},
        {"27 the spouse's row is not the declarant's", 2, 0,
         [](unsigned char* b, EntornoRenta&) {
             b[kPagador] = 3;
             ponDoble(b, kPagador + 56, 500);
         },
         {}},
        // Checks 28 to 37.
        {"28 a = 100, b = 40 passes", 1, 0, [](unsigned char* b, EntornoRenta&) { par(b, filaD(kE1, 0), 32, 100, 40); }, {}},
        {"28 a = 100, b = 41 fails", 1, 0, [](unsigned char* b, EntornoRenta&) { par(b, filaD(kE1, 0), 32, 100, 41); },
         {H("100V207", 3, 82, 0, 1)}},
        {"28 a = -100, b = -41 fails", 1, 0, [](unsigned char* b, EntornoRenta&) { par(b, filaE(kE2, 1), 32, -100, -41); },
         {H("100V207", 4, 83, 0, 1)}},
        {"28 a = -100, b = -40 passes", 1, 0, [](unsigned char* b, EntornoRenta&) { par(b, filaF(kE2, 1), 32, -100, -40); },
         {}},
        {"28 sign of an activity row", 1, 0, [](unsigned char* b, EntornoRenta&) { par(b, filaB(kE1, 1), 160, 100, -1); },
         {H("100V208", 3, 24, 0, 1)}},
        {"28 the last of several steps stays", 1, 0,
         [](unsigned char* b, EntornoRenta&) {
             par(b, filaA(kE2, 0), 160, 100, 50);
             par(b, filaC(kE1, 1), 160, -5, 5);
         },
         {H("100V208", 3, 24, 0, 1)}},
        {"28 own view: common rows count", 2, 0,
         [](unsigned char* b, EntornoRenta&) {
             b[filaC(kE2, 0)] = 1;
             par(b, filaC(kE2, 0), 160, 100, 41);
         },
         {H("100V208", 4, 25, 0, 2)}},
        {"28 own view: the spouse's rows do not", 2, 0,
         [](unsigned char* b, EntornoRenta&) {
             b[filaD(kE1, 0)] = 3;
             par(b, filaD(kE1, 0), 32, 100, 41);
         },
         {}},
        {"29 staff without hours", 2, 0,
         [](unsigned char* b, EntornoRenta&) {
             b[kE4] = 2;
             ponDoble(b, kE4 + 96, 1);
         },
         {H("100M012", 5, 8, 1, 2)}},
        {"29 hours of the second module count for kind 15", 2, 0,
         [](unsigned char* b, EntornoRenta&) {
             b[kE4 + 1544] = 2;
             ponDoble(b, kE4 + 1544 + 96, 1);
             b[kE4 + 1544 + 288] = 15;
             ponDoble(b, kE4 + 1544 + 336, 1800);
         },
         {}},
        {"30 module reduction", 2, 0,
         [](unsigned char* b, EntornoRenta&) {
             ponDoble(b, kE4 + 1472, 100);
             ponDoble(b, kE4 + 1480, 41);
         },
         {H("100V209", 5, 43, 0, 2)}},
        {"31 agricultural reduction", 2, 0,
         [](unsigned char* b, EntornoRenta&) {
             ponDoble(b, kE5 + 2072 + 2008, 100);
             ponDoble(b, kE5 + 2072 + 2016, 41);
         },
         {H("100V210", 6, 63, 0, 2)}},
        {"32 imputation", 2, 0,
         [](unsigned char* b, EntornoRenta&) {
             ponDoble(b, kF2 + 56 + 32, 5);
             ponDoble(b, kF2 + 56 + 40, 6);
         },
         {H("100R170", 7, 56, 0, 2)}},
        {"33 a loss counts as 0: 210 passes", 2, 0,
         [](unsigned char* b, EntornoRenta&) {
             b[kG1] = 2;
             ponTexto(b, kG1 + 1, "A28000000");
             par(b, kG1, 16, -500, 1000);
             ponDoble(b, kG1 + 32, 210);
         },
         {}},
        {"33 211 fails", 2, 0,
         [](unsigned char* b, EntornoRenta&) {
             b[kG1] = 2;
             ponTexto(b, kG1 + 1, "A28000000");
             par(b, kG1, 16, -500, 1000);
             ponDoble(b, kG1 + 32, 211);
         },
         {H("100V211", 8, 27, 0, 2)}},
        {"34 gain without text on a common row", 2, 0,
         [](unsigned char* b, EntornoRenta&) {
             b[kG1 + 40] = 1;
             ponDoble(b, kG1 + 40 + 16, 5);
         },
         {H("100V212", 8, 4, 0, 2)}},
        {"35 amount above its bound", 2, 0,
         [](unsigned char* b, EntornoRenta&) {
             b[kG2 + 4400 + 32] = 1;
             par(b, kG2 + 4400 + 32, 8, 10, 20);
         },
         {H("100R220", 9, 4, 1, 2)}},
        {"35 the spouse's row is ignored by the declarant", 2, 0,
         [](unsigned char* b, EntornoRenta&) {
             b[kG2 + 3600] = 3;
             par(b, kG2 + 3600, 8, 10, 20);
         },
         {}},
        {"36 one value alone", 2, 0,
         [](unsigned char* b, EntornoRenta&) {
             b[kG2 + 15520] = 2;
             ponDoble(b, kG2 + 15520 + 8, 10);
         },
         {H("100R221", 9, 4, 1, 2)}},
        {"37 exempt transfer", 3, 0,
         [](unsigned char* b, EntornoRenta&) {
             b[kG2 + 4920 + 672] = 1;
             b[kG2 + 4920 + 672 + 21] = 1;
             ponDoble(b, kG2 + 4920 + 672 + 104, 1);
         },
         {H("100V151", 9, 39, 1, 3)}},
        // Checks 38 to 52.
        {"38 contribution above the cap", 2, 0,
         [](unsigned char* b, EntornoRenta&) {
             b[kPlanes] = 2;
             ponDoble(b, kPlanes + 24, topeSinAnio() + 1);
         },
         {H("100R209", 10, 27, 1, 2)}},
        {"38 second amount above the cap", 1, 0,
         [](unsigned char* b, EntornoRenta&) {
             b[kPlanes + 48] = 3;
             ponDoble(b, kPlanes + 48 + 24, topeSinAnio());
             ponDoble(b, kPlanes + 48 + 32, topeSinAnio() + 1);
         },
         {H("100R210", 10, 27, 1, 1)}},
        {"38 the declarant's row is not the spouse's", 3, 0,
         [](unsigned char* b, EntornoRenta&) {
             b[kPlanes] = 2;
             ponDoble(b, kPlanes + 24, topeSinAnio() + 1);
         },
         {}},
        {"39 contributions for a declarant below 65", 2, 0,
         [](unsigned char* b, EntornoRenta&) {
             b[kMinusvalidos] = 2;
             ponDoble(b, kMinusvalidos + 40, 100);
         },
         {H("100R157", 10, 36, 1, 2)}},
        {"40 both kinds of contribution", 2, 0,
         [](unsigned char* b, EntornoRenta&) {
             b[kMinusvalidos] = 2;
             ponDoble(b, 56, 65.0);
             ponDoble(b, kMinusvalidos + 32, 100);
             ponDoble(b, kMinusvalidos + 48, 1);
         },
         {H("WIN089", 10, 36, 1, 2)}},
        {"41 a row without its sum", 2, 0, [](unsigned char* b, EntornoRenta&) { ponDoble(b, 60288 + 8, 5); },
         {H("100V157", 12, 9, 0, 2)}},
        {"41 a sum without its row", 2, 0, [](unsigned char* b, EntornoRenta&) { ponDoble(b, 63128 + 8, 5); },
         {H("100V157", 12, 14, 0, 2)}},
        {"41 the first failing pair ends the element", 2, 0,
         [](unsigned char* b, EntornoRenta&) {
             ponDoble(b, 61752 + 8, 5);
             ponDoble(b, 63040 + 8, 5);
         },
         {H("100V157", 12, 12, 0, 2)}},
        {"42 withholdings without activity", 2, 0, [](unsigned char* b, EntornoRenta&) { ponDoble(b, 66016 + 8, 5); },
         {H("100I005", 12, 34, 0, 2)}},
        {"42 another member is not the declarant's", 2, 0, [](unsigned char* b, EntornoRenta&) { ponDoble(b, 66016 + 16, 5); },
         {}},
        {"43 real-estate withholdings", 2, 0, [](unsigned char* b, EntornoRenta&) { ponDoble(b, 65856 + 8, 5); },
         {H("100I006", 12, 33, 0, 2)}},
        {"44 withholdings of the second list", 1, 0, [](unsigned char* b, EntornoRenta&) { ponDoble(b, 66120 + 32, 5); },
         {H("100I007", 12, 35, 0, 1)}},
        {"45 activity without withholdings", 2, 0, [](unsigned char* b, EntornoRenta&) { ponDoble(b, 18336 + 8, 5); },
         {H("100I008", 12, 35, 0, 2)}},
        {"46 deduction without activity", 2, 0, [](unsigned char* b, EntornoRenta&) { ponDoble(b, 49680 + 8, 5); },
         {H("100I013", 11, 47, 0, 2)}},
        {"47 shared amounts without activity", 2, 0, [](unsigned char* b, EntornoRenta&) { ponDoble(b, 12120 + 8, 5); },
         {H("100I012", 4, 105, 0, 2), H("100V171", 4, 105, 0, 2)}},
        {"48 shared amounts above the activity", 2, 0,
         [](unsigned char* b, EntornoRenta&) {
             ponDoble(b, 12120 + 8, 5);
             ponDoble(b, 10432 + 8, 3);
             ponDoble(b, 66120 + 8, 1);
         },
         {H("100V171", 4, 105, 0, 2)}},
        {"49 deduction 49816", 2, 0, [](unsigned char* b, EntornoRenta&) { ponDoble(b, 49816 + 8, 5); },
         {H("100R180", 11, 49, 0, 2)}},
        {"50 deduction 49720", 2, 0, [](unsigned char* b, EntornoRenta&) { ponDoble(b, 49720 + 8, 5); },
         {H("100R181", 11, 48, 0, 2)}},
        {"51 activity of list F without withholdings", 2, 0,
         [](unsigned char* b, EntornoRenta&) {
             b[filaF(kE1, 1)] = 2;
             ponDoble(b, filaF(kE1, 1) + 48, 100);
         },
         {H("100V168", 12, 34, 0, 2)}},
        {"52 activity of list E with mark 1", 2, 0,
         [](unsigned char* b, EntornoRenta&) {
             b[filaE(kE2, 0)] = 2;
             b[filaE(kE2, 0) + 24] = 1;
             ponDoble(b, filaE(kE2, 0) + 48, 100);
         },
         {H("100V169", 12, 34, 0, 2)}},
        {"52 without the mark nothing is taken", 2, 0,
         [](unsigned char* b, EntornoRenta&) {
             b[filaE(kE2, 0)] = 2;
             ponDoble(b, filaE(kE2, 0) + 48, 100);
         },
         {}},
        // Checks 53 to 56.
        {"53 two codes of one holder in list B of E1", 2, 0,
         [](unsigned char* b, EntornoRenta&) {
             b[filaB(kE1, 0)] = 2;
             b[filaB(kE1, 0) + 2] = 1;
             b[filaB(kE1, 1)] = 2;
             b[filaB(kE1, 1) + 2] = 2;
         },
         {H("100R222", 3, 30, 1, 2)}},
        {"53 list C of E1", 1, 0,
         [](unsigned char* b, EntornoRenta&) {
             b[filaC(kE1, 0)] = 3;
             b[filaC(kE1, 0) + 5] = 1;
             b[filaC(kE1, 1)] = 3;
             b[filaC(kE1, 1) + 5] = 2;
         },
         {H("100R222", 3, 55, 1, 1)}},
        {"53 list A of E2", 2, 0,
         [](unsigned char* b, EntornoRenta&) {
             b[filaA(kE2, 0)] = 2;
             b[filaA(kE2, 0) + 6] = 1;
             b[filaA(kE2, 1)] = 2;
             b[filaA(kE2, 1) + 6] = 2;
         },
         {H("100R223", 4, 5, 1, 2)}},
        {"53 across the lists of E2", 2, 0,
         [](unsigned char* b, EntornoRenta&) {
             b[filaA(kE2, 1)] = 2;
             b[filaA(kE2, 1) + 6] = 1;
             b[filaC(kE2, 0)] = 2;
             b[filaC(kE2, 0) + 5] = 4;
         },
         {H("100R222", 3, 30, 1, 2)}},
        {"53 list A of E1 takes part in nothing", 2, 0,
         [](unsigned char* b, EntornoRenta&) {
             b[filaA(kE1, 0)] = 2;
             b[filaA(kE1, 0) + 6] = 1;
             b[filaA(kE1, 1)] = 2;
             b[filaA(kE1, 1) + 6] = 2;
         },
         {}},
        {"53 other holders do not count in an own view", 2, 0,
         [](unsigned char* b, EntornoRenta&) {
             b[filaB(kE1, 0)] = 3;
             b[filaB(kE1, 0) + 2] = 1;
             b[filaB(kE1, 1)] = 3;
             b[filaB(kE1, 1) + 2] = 2;
         },
         {}},
        {"54 amount without text in list E of E1", 2, 0,
         [](unsigned char* b, EntornoRenta&) {
             b[filaE(kE1, 1)] = 2;
             ponDoble(b, filaE(kE1, 1) + 16, 5);
         },
         {H("100V195", 3, 86, 1, 2)}},
        {"54 list F of E2", 1, 0, [](unsigned char* b, EntornoRenta&) { ponDoble(b, filaF(kE2, 0) + 16, 5); },
         {H("100V195", 4, 95, 1, 1)}},
        {"55 two codes of one holder", 2, 0,
         [](unsigned char* b, EntornoRenta&) {
             b[kE5] = 2;
             b[kE5 + 8] = 1;
             b[kE5 + 2072 * 2] = 2;
             b[kE5 + 2072 * 2 + 8] = 2;
         },
         {H("100R224", 6, 5, 1, 2)}},
        {"55 a shared row takes no part", 1, 0,
         [](unsigned char* b, EntornoRenta&) {
             b[kE5] = 2;
             b[kE5 + 8] = 1;
             b[kE5 + 2072] = 2;
             b[kE5 + 2072 + 8] = 2;
             ponDoble(b, kE5 + 2072 + 2048, 50);
         },
         {}},
        {"56 kind without second byte", 2, 0,
         [](unsigned char* b, EntornoRenta&) {
             b[kF1 + 232] = 2;
             b[kF1 + 232 + 10] = 'A';
         },
         {H("100V199", 7, 4, 1, 2)}},
        // Checks 57 to 63.
        {"57 amount without its byte", 2, 0,
         [](unsigned char* b, EntornoRenta&) {
             b[kOtros + 40] = 2;
             ponDoble(b, kOtros + 40 + 32, 5);
         },
         {H("100R227", 10, 47, 1, 2)}},
        {"58 refund without account", 2, 0, [](unsigned char* b, EntornoRenta&) { ponDoble(b, 66504 + 16, -100); },
         {H("100I001", 15, 40, 1, 2)}},
        {"58 the byte excuses the account", 2, 0,
         [](unsigned char* b, EntornoRenta&) {
             ponDoble(b, 66504 + 16, -100);
             b[67127 + 2] = 1;
         },
         {}},
        {"58 a valid account passes", 2, 0,
         [](unsigned char* b, EntornoRenta&) {
             ponDoble(b, 66768 + 16, -100);
             ponTexto(b, 67134 + 8, std::string(kCuentaValida, 4));
             ponTexto(b, 67154 + 8, std::string(kCuentaValida + 4, 4));
             ponTexto(b, 67176 + 4, std::string(kCuentaValida + 8, 2));
             ponTexto(b, 67178 + 20, std::string(kCuentaValida + 10, 10));
         },
         {}},
        {"58 the marks leave the differential quota aside", 2, 0,
         [](unsigned char* b, EntornoRenta&) {
             ponDoble(b, 66504 + 16, -100);
             b[3074] = 'X';
             ponDoble(b, 66544 + 16, 1);
         },
         {}},
        {"59 payment without account: a later warning never lowers the error", 2, 0,
         [](unsigned char* b, EntornoRenta&) { ponDoble(b, 66504 + 16, 100); }, {H("100I002", 15, 26, 1, 2)}},
        {"60 option without its choice", 2, 0,
         [](unsigned char* b, EntornoRenta&) {
             ponDoble(b, 66768 + 16, 100);
             b[66825 + 2] = 1;
             b[66820 + 2] = 1;
         },
         {H("100I002", 15, 31, 1, 2)}},
        {"61 second account", 2, 0,
         [](unsigned char* b, EntornoRenta&) {
             ponDoble(b, 66768 + 16, 100);
             b[66825 + 2] = 1;
             b[66815 + 2] = 1;
             b[66980 + 2] = 1;
         },
         {H("100I002", 15, 33, 1, 2)}},
        {"62 no payment option", 2, 0,
         [](unsigned char* b, EntornoRenta&) {
             ponDoble(b, 66768 + 16, 100);
             b[66825 + 2] = 1;
         },
         {H("100I002", 15, 22, 0, 2)}},
        {"63 unit region of no candidate", 1, 0, [](unsigned char* b, EntornoRenta&) { ponTexto(b, 120, "08"); },
         {H("100R154", 0, 0, 1, 1)}},
        {"63 equal amounts: either region passes", 1, 0,
         [](unsigned char* b, EntornoRenta&) {
             ponTexto(b, 120, "08");
             ponTexto(b, 152, "28");
         },
         {}},
        {"63 the larger base decides", 1, 0,
         [](unsigned char* b, EntornoRenta&) {
             ponTexto(b, 152, "08");
             ponDoble(b, 47096 + 8, 10);
         },
         {H("100R154", 0, 0, 1, 1)}},
        {"63 never in a member's view", 2, 0, [](unsigned char* b, EntornoRenta&) { ponTexto(b, 120, "08"); }, {}},
        // Submission check.
        {"submission with an F2 difference", 2, 1, [](unsigned char* b, EntornoRenta&) { ponDoble(b, 27656, 5); },
         {H("INET003", 7, 72, 1, 2)}},
        {"family unit: any member's difference", 1, 3, [](unsigned char* b, EntornoRenta&) { ponDoble(b, 27680, 5); },
         {H("INET003", 7, 72, 1, 1)}},
        {"52 agricultural results without withholdings", 2, 0, [](unsigned char* b, EntornoRenta&) { ponDoble(b, 26704 + 8, 5); },
         {H("100I008", 12, 35, 0, 2), H("100V169", 12, 34, 0, 2)}},
        {"printing leaves the F2 difference alone", 2, 0, [](unsigned char* b, EntornoRenta&) { ponDoble(b, 27656, 5); },
         {}},
    };
}

class VerificaRentaTest : public VerificacionConBase {
protected:
    void SetUp() override
    {
        VerificacionConBase::SetUp();
        m_validador.PonClave("DEMO");
        m_validador.PonTipoDeclaracion(2);
        m_validador.PonPersonas(&m_vista, m_sujetos);
    }

    int verifica(BloqueDatos100& d, EntornoRenta& e, int modo)
    {
        m_vista = e.vista;
        return VerificaRenta(d.datos.data(), m_validador, modo, e);
    }

    CValidador m_validador{m_contexto};
};

std::vector<Hallazgo> ordenados(std::vector<Hallazgo> v)
{
    std::sort(v.begin(), v.end(), [](const Hallazgo& a, const Hallazgo& b) { return a.clave < b.clave; });
    return v;
}

}  // namespace

TEST_F(VerificaRentaTest, EachRuleRecordsItsFinding)
{
    for (const Caso& c : casos()) {
        BloqueDatos100 d = declaracionLimpia();
        EntornoRenta e(d);
        e.vista = c.p;
        c.parche(d.datos.data(), e);

        const int r = verifica(d, e, c.modo);

        EXPECT_EQ(leeHallazgos("DEMO"), ordenados(c.esperado)) << c.nombre;
        EXPECT_EQ(r, c.esperado.empty() ? 1 : 0) << c.nombre;
    }
}

TEST_F(VerificaRentaTest, ClosingQuestionOnTheAssignmentMarks)
{
    struct Caso {
        int modo;
        int respuesta;
        int resultado;
        std::vector<int> preguntas;
        int byteRespuesta;  // 3067 + p afterwards
        std::vector<std::pair<int, int>> saltos;
    } casos[] = {
        {0, ASIGNACION_NO_DESEADA, 1, {0}, 1, {}},
        {1, ASIGNACION_NO_DESEADA, 1, {1}, 1, {}},
        {0, ASIGNACION_A_MANO, 1, {0}, 0, {}},
        {0, ASIGNACION_MARCAR_AHORA, 2, {0}, 7, {{1, 143}}},
        {3, ASIGNACION_NO_DESEADA, 1, {}, 7, {}},
    };
    for (const auto& c : casos) {
        BloqueDatos100 d = declaracionLimpia();
        d.datos[3057 + 2] = 0;
        d.datos[3062 + 2] = 0;
        d.datos[3067 + 2] = 7;
        EntornoRenta e(d);
        e.respuesta = c.respuesta;

        const int r = verifica(d, e, c.modo);

        EXPECT_EQ(r, c.resultado) << c.modo << " " << c.respuesta;
        EXPECT_EQ(e.preguntas, c.preguntas);
        EXPECT_EQ(d.datos[3067 + 2], c.byteRespuesta);
        EXPECT_EQ(e.modificado, c.byteRespuesta != 7) << "writes go through the document";
        EXPECT_EQ(e.saltos, c.saltos);
    }
}

TEST_F(VerificaRentaTest, OneMarkSetAsksNothing)
{
    BloqueDatos100 d = declaracionLimpia();
    d.datos[3057 + 2] = 0;
    EntornoRenta e(d);

    EXPECT_EQ(verifica(d, e, 0), 1);
    EXPECT_TRUE(e.preguntas.empty());
}

TEST_F(VerificaRentaTest, FindingsAskNoQuestion)
{
    BloqueDatos100 d = declaracionLimpia();
    d.datos[3057 + 2] = 0;
    d.datos[3062 + 2] = 0;
    d.datos[1783 + 18] = 0;  // a warning alone
    EntornoRenta e(d);
    e.respuesta = ASIGNACION_MARCAR_AHORA;

    EXPECT_EQ(verifica(d, e, 0), 0);
    EXPECT_TRUE(e.preguntas.empty());
}

TEST_F(VerificaRentaTest, PlaceholderSpouseNumberRefusesPrinting)
{
    m_validador.AnotaError("WIN001", 1, 0, 1, 3);
    BloqueDatos100 d = declaracionLimpia();
    ponTexto(d.datos.data(), 1847, "X00000000");
    EntornoRenta e(d);
    e.vista = 3;

    EXPECT_EQ(verifica(d, e, 0), 2);

    EXPECT_EQ(m_mensajes.claves(), std::vector<std::string> {"100RIMP"});
    EXPECT_EQ(m_mensajes.mostrados()[0].icono, ICONO_ERROR);
    ASSERT_EQ(leeHallazgos("DEMO").size(), 1u) << "the last findings stay untouched";
    EXPECT_EQ(leeHallazgos("DEMO")[0].clave, "WIN001");
}

TEST_F(VerificaRentaTest, PlaceholderSpouseNumberIsNoConcernOfTheDeclarant)
{
    BloqueDatos100 d = declaracionLimpia();
    ponTexto(d.datos.data(), 1847, "X00000000");
    EntornoRenta e(d);

    EXPECT_EQ(verifica(d, e, 0), 1);
    EXPECT_TRUE(m_mensajes.claves().empty());
}

TEST_F(VerificaRentaTest, PreviousFindingsAreReplaced)
{
    BloqueDatos100 d = declaracionLimpia();
    d.datos[1039] = 0;
    EntornoRenta e(d);
    ASSERT_EQ(verifica(d, e, 0), 0);
    ASSERT_EQ(leeHallazgos("DEMO").size(), 1u);

    d.datos[1039] = 'M';
    EXPECT_EQ(verifica(d, e, 0), 1);

    EXPECT_TRUE(leeHallazgos("DEMO").empty());
}

namespace {

/// Reads a declaration described as text, one field a line: "Record+offset[slot] = value", the
/// value a number (a double), "byte N" or a quoted text; '#' starts a comment. Fails the test on
/// a line it cannot read.
void leeDescripcion(const std::string& ruta, BloqueDatos100& bloque)
{
    using B = BloqueDatos100;
    const std::pair<const char*, std::size_t> registros[] = {
        {"DatosPersonales", B::kDatosPersonales}, {"DatosFamiliares", B::kDatosFamiliares},
        {"DatosApartadoA", B::kDatosApartadoA},   {"DatosApartadoB", B::kDatosApartadoB},
        {"DatosApartadoC", B::kDatosApartadoC},   {"DatosApartadoD", B::kDatosApartadoD},
        {"DatosApartadoE1", B::kDatosApartadoE1}, {"DatosApartadoE2", B::kDatosApartadoE2},
        {"DatosApartadoE3", B::kDatosApartadoE3}, {"DatosApartadoE4", B::kDatosApartadoE4},
        {"DatosApartadoE5", B::kDatosApartadoE5}, {"DatosApartadoF1", B::kDatosApartadoF1},
        {"DatosApartadoF2", B::kDatosApartadoF2}, {"DatosApartadoF3", B::kDatosApartadoF3},
        {"DatosApartadoF4", B::kDatosApartadoF4}, {"DatosApartadoG1", B::kDatosApartadoG1},
        {"DatosApartadoG2", B::kDatosApartadoG2}, {"DatosApartadoG3", B::kDatosApartadoG3},
        {"DatosApartadoH", B::kDatosApartadoH},   {"DatosApartadoI", B::kDatosApartadoI},
        {"DatosApartadoJ", B::kDatosApartadoJ},   {"DatosApartadoK", B::kDatosApartadoK},
        {"DatosApartadoL", B::kDatosApartadoL},   {"DatosApartadoM", B::kDatosApartadoM},
        {"DatosApartadoM4", B::kDatosApartadoM4}, {"DatosApartadoN", B::kDatosApartadoN},
        {"DatosLiquidacion", B::kDatosLiquidacion},
    };
    std::ifstream f(ruta);
    ASSERT_TRUE(f.good()) << ruta;
    std::string linea;
    while (std::getline(f, linea)) {
        std::string campo, valor;
        bool entreComillas = false;
        for (std::size_t i = 0; i < linea.size(); ++i) {
            if (linea[i] == '"')
                entreComillas = !entreComillas;
            else if (linea[i] == '#' && !entreComillas)
                linea.resize(i);
        }
        const std::size_t igual = linea.find('=');
        if (igual == std::string::npos) {
            EXPECT_EQ(linea.find_first_not_of(" \t"), std::string::npos) << linea;
            continue;
        }
        std::istringstream(linea.substr(0, igual)) >> campo;
        valor = linea.substr(igual + 1);
        valor = valor.substr(valor.find_first_not_of(' '));
        valor = valor.substr(0, valor.find_last_not_of(' ') + 1);
        const std::size_t mas = campo.find('+');
        ASSERT_NE(mas, std::string::npos) << linea;
        std::size_t base = B::kTamanio;
        for (const auto& [nombre, desplazamiento] : registros)
            if (campo.substr(0, mas) == nombre)
                base = desplazamiento;
        ASSERT_NE(base, B::kTamanio) << linea;
        std::size_t offset = base + std::stoul(campo.substr(mas + 1));
        if (const std::size_t corchete = campo.find('['); corchete != std::string::npos)
            offset += 8 * std::stoul(campo.substr(corchete + 1));
        if (valor[0] == '"') {
            const std::string texto = valor.substr(1, valor.size() - 2);
            ASSERT_LE(offset + texto.size(), B::kTamanio) << linea;
            std::memcpy(bloque.datos.data() + offset, texto.data(), texto.size());
        } else if (valor.rfind("byte", 0) == 0) {
            bloque.datos.at(offset) = static_cast<unsigned char>(std::stoi(valor.substr(4)));
        } else {
            ASSERT_LE(offset + 8, B::kTamanio) << linea;
            ponDoble(bloque.datos.data(), offset, std::stod(valor));
        }
    }
}

}  // namespace

TEST_F(VerificaRentaTest, DemonstrationDeclarationPassesAfterTheCalculation)
{
    const char* fuente = std::getenv("NV_SOURCE_DIR");
    ASSERT_NE(fuente, nullptr);
    CRentaDoc doc(m_contexto);
    leeDescripcion(std::string(fuente) + "/data/demo/declaracion-demo.txt", doc.bloque());
    doc.PonVistaPersona(2);
    doc.validador().PonClave("DEMOSTRACION");
    doc.Calcula(1);
    doc.Calcula(1);
    doc.PreparaIdentificacion();
    std::vector<int> preguntas;
    EntornoVerificacionRentaDoc e(doc, [&](int presentacion) {
        preguntas.push_back(presentacion);
        return ASIGNACION_NO_DESEADA;
    });

    const int r = VerificaRenta(doc.Bloque(), doc.validador(), 1, e);

    EXPECT_EQ(leeHallazgos("DEMOSTRACION"), std::vector<Hallazgo> {});
    EXPECT_EQ(r, 1);
    EXPECT_TRUE(preguntas.empty()) << "the demonstration marks the assignment box";
    EXPECT_TRUE(m_mensajes.claves().empty());
    double diferencial;
    std::memcpy(&diferencial, doc.Bloque() + 66504 + 16, 8);
    EXPECT_LT(diferencial, 0.0) << "the demonstration has a refund, checked against its account";
}

TEST_F(VerificaRentaTest, DocumentWritesMarkItModified)
{
    CRentaDoc doc(m_contexto);
    BloqueDatos100 limpio = declaracionLimpia();
    std::memcpy(doc.Bloque(), limpio.datos.data(), BloqueDatos100::kTamanio);
    doc.Bloque()[3057 + 2] = 0;
    doc.Bloque()[3062 + 2] = 0;
    doc.PonVistaPersona(2);
    doc.validador().PonClave("DEMO");
    doc.PreparaIdentificacion();
    doc.SetModifiedFlag(false);
    EntornoVerificacionRentaDoc e(doc, [](int) { return ASIGNACION_NO_DESEADA; });

    EXPECT_EQ(VerificaRenta(doc.Bloque(), doc.validador(), 0, e), 1);

    EXPECT_EQ(doc.Bloque()[3067 + 2], 1);
    EXPECT_TRUE(doc.IsModified());
}
