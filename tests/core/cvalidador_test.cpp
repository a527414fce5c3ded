/*
 * Calls the validator with a numeric type and a pointer to the value, and checks the result, the
 * value as edited in place and the message shown, if there is one. Type 206 instead receives a
 * whole data section and fills in the accounts chosen for each person. The last tests record
 * findings in Corregix and read them back: the declaration's key and type are set first, and each
 * finding is then stored under that key and its code.
 */
#include "basetemporal.h"

#include <core/ccontexto.h>
#include <core/ctabla.h>
#include <core/cvalidador.h>
#include <core/mensajesguion.h>

#include <platform/base/campos.h>

#include <calc/bloquedatos100.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

TEST(CValidador, YearsAreCompletedThenJudged)
{
    // The type decides how a short year is completed: "7" becomes 1907 for 101, 2007 for 16 and
    // 1997 for 17. Blanks and "0000" pass unchanged. The year is judged after completion, and 2001
    // is refused for 101 and overwritten with zero bytes.
    struct Caso {
        const char* entrada;
        unsigned tipo;
        int resultado;
        std::string despues;
    } casos[] = {
        {"7   ", 101, 1, "1907"}, {"7   ", 16, 1, "2007"},  {"7   ", 17, 1, "1997"},
        {"98  ", 101, 1, "1998"}, {"998 ", 101, 1, "1998"}, {"0000", 101, 1, "0000"},
        {"0000", 16, 1, "0000"},  {"0000", 17, 1, "0000"},  {"2001", 101, 0, std::string(4, '\0')},
        {"    ", 16, 1, "    "},
    };
    CContexto contexto;
    MensajesGuion mensajes(contexto.mensajes());
    CValidador v(contexto);
    for (const auto& c : casos) {
        char anio[5] = {};
        std::memcpy(anio, c.entrada, 4);
        EXPECT_EQ(v.Valida(c.tipo, anio), c.resultado) << c.entrada << " " << c.tipo;
        // Compared by length, since the refused year consists of zero bytes and would read as an
        // empty C string.
        EXPECT_EQ(std::string(anio, 4), c.despues) << c.entrada << " " << c.tipo;
    }
    // One message collector serves the whole loop, so this also proves that the accepted years
    // showed nothing.
    EXPECT_EQ(mensajes.claves(), std::vector<std::string>{"CVANO1"});
    EXPECT_EQ(mensajes.mostrados()[0].icono, ICONO_ERROR);
}

TEST(CValidador, AmountsAreResetOnRefusal)
{
    // A refused amount is replaced, not kept: 400 falls back to the limit 365 for type 104, while
    // the other refusals here become 0. For type 20, 32.5 is refused and 33 accepted, but 0 also
    // passes. A null clave means that no message is expected.
    struct Caso {
        unsigned tipo;
        double valor;
        int resultado;
        double despues;
        const char* clave;
    } casos[] = {
        {104, 400, 0, 365, "WIN1001"}, {104, 365, 1, 365, nullptr}, {20, 32.5, 0, 0, "100R158"},
        {20, 33, 1, 33, nullptr},      {20, 0, 1, 0, nullptr},      {102, 100, 0, 0, "100R130"},
        {103, 100, 1, 100, nullptr},   {103, -1, 0, 0, "100R164"},
    };
    CContexto contexto;
    CValidador v(contexto);
    for (const auto& c : casos) {
        // Created inside the loop so that each case starts with an empty list of messages.
        MensajesGuion mensajes(contexto.mensajes());
        double valor = c.valor;
        EXPECT_EQ(v.Valida(c.tipo, &valor), c.resultado) << c.tipo << " " << c.valor;
        EXPECT_EQ(valor, c.despues);
        EXPECT_EQ(mensajes.claves(), c.clave ? std::vector<std::string>{c.clave} : std::vector<std::string>{});
    }
}

TEST(CValidador, TextChecksBlankTheValueAndWarn)
{
    // NIF letters follow the number modulo 23: 12345678 leaves 14, which is Z, so the A is
    // refused; 1234567 leaves 19, which is L, and the accepted value is moved right with a leading
    // zero. In the account 2100 0418 45 0200051333 the second control digit would have to be 1,
    // not 5, so type 9 refuses it, while with a final 2 the digits 45 are right.
    struct Caso {
        unsigned tipo;
        const char* entrada;
        int ancho;
        int resultado;
        // What a refusal leaves depends on the type: blanks for most, zero bytes for 18, and just
        // the first byte zeroed for 8 and the full account of 9. Those literals are split after
        // "\0" because a digit following it would be read as part of the octal escape, and they
        // carry a length because a plain C string would end at the zero.
        std::string despues;
        // Null when no message is expected, which does not imply acceptance: the 19-digit account
        // and type 7 answer 0 silently and leave the text alone.
        const char* clave;
        int icono;
    } casos[] = {
        {1, "12345678A", 9, 0, std::string(9, ' '), "NIFE001", ICONO_AVISO},
        {1, "1234567L ", 9, 1, "01234567L", nullptr, 0},
        {21, "A58818501", 9, 0, std::string(9, ' '), "NIFE001", ICONO_AVISO},
        {2, "012345678", 9, 1, "012345678", nullptr, 0},
        {23, "A58818501", 9, 0, std::string(9, ' '), "CIF001", ICONO_AVISO},
        {23, "G58818501", 9, 1, "G58818501", nullptr, 0},
        {1, "         ", 9, 1, std::string(9, '\0'), nullptr, 0},
        {5, "31041999", 8, 0, std::string(8, ' '), "FECHAM", ICONO_AVISO},
        {11, "01011995", 8, 0, std::string(8, ' '), "FECHAM", ICONO_AVISO},
        {15, "15061999", 8, 0, std::string(8, ' '), "100R166", ICONO_AVISO},
        {15, "15062000", 8, 1, "15062000", nullptr, 0},
        {18, "15042000", 8, 0, std::string(8, '\0'), "FECHAM", ICONO_ERROR},
        {8, "53", 2, 0,
         std::string("\0"
                     "3",
                     2),
         "CODE001", ICONO_AVISO},
        {9, "21000418450200051333", 20, 0,
         std::string("\0"
                     "1000418450200051333",
                     20),
         "CUEN007", ICONO_ERROR},
        {9, "2100041845020005133 ", 20, 0, "2100041845020005133 ", nullptr, 0},
        {10, "2100 418450200051333", 20, 1, "2100 418450200051333", nullptr, 0},
        {7, "cualquier", 9, 0, "cualquier", nullptr, 0},
    };
    CContexto contexto;
    CValidador v(contexto);
    for (const auto& c : casos) {
        MensajesGuion mensajes(contexto.mensajes());
        // Larger than the widest input, 20 characters, so a zero byte still follows the text.
        char valor[24] = {};
        std::memcpy(valor, c.entrada, static_cast<std::size_t>(c.ancho));
        EXPECT_EQ(v.Valida(c.tipo, valor), c.resultado) << c.tipo << " " << c.entrada;
        EXPECT_EQ(std::string(valor, static_cast<std::size_t>(c.ancho)),
                  std::string(c.despues.data(), static_cast<std::size_t>(c.ancho)))
            << c.tipo << " " << c.entrada;
        // An ASSERT, because the lines below index the first message.
        ASSERT_EQ(mensajes.mostrados().size(), c.clave ? 1u : 0u) << c.tipo << " " << c.entrada;
        if (c.clave) {
            EXPECT_EQ(mensajes.mostrados()[0].clave, c.clave);
            EXPECT_EQ(mensajes.mostrados()[0].icono, c.icono);
        }
    }
}

// The housing accounts of dialog 231 (three rows at M + 624) chosen for each person: the person's
// item of every array is element p - 1, the one page 211 shows for that person.
TEST(CValidador, TheChosenHousingAccountsGoToThePersonsItemOfEachArray)
{
    namespace M = DatosApartadoM;
    struct Cuenta {
        unsigned char titular;
        double importe;
        const char* fecha;
        const char* codigo;  // entity, office, control digits, number
    };
    // The holder is 1 for a common account, 2 for the declarant and 3 for the spouse. The three
    // amounts and dates differ, so picking a wrong row shows in the texts compared below.
    const Cuenta cuentas[3] = {{2, 100000, "02011996", "00490001510200000001"},
                               {3, 300000, "15031997", "21000418450200051332"},
                               {1, 200000, "31122000", "01820002000201500002"}};
    // Starting from zeros lets the final check on the children tell an untouched item from a
    // written one.
    std::vector<unsigned char> m(M::Posicion.tamano, 0);
    for (int i = 0; i < 3; ++i) {
        unsigned char* f = m.data() + M::vivienda(i);
        f[0] = cuentas[i].titular;
        std::memcpy(f + M::ViviendaImporte, &cuentas[i].importe, 8);
        std::memcpy(f + M::ViviendaValor, cuentas[i].fecha, 8);
        std::memcpy(f + M::ViviendaA, cuentas[i].codigo, 20);
    }
    // Family unit: the two largest, the earlier first, with their holders; declarant: 100,000 and
    // half of the common 200,000 are equal, the earlier first; spouse: 300,000 and the common half.
    struct Caso {
        int persona;
        // Rows of cuentas, counted from 0, in the order in which they must appear.
        int primera, segunda;
    } casos[] = {{1, 1, 2}, {2, 0, 2}, {3, 1, 2}};
    CContexto contexto;
    CValidador v(contexto);

    // A single call fills the items of all the persons; the loop below just reads them.
    EXPECT_EQ(v.Valida(206, m.data()), 1);

    for (const Caso& c : casos) {
        SCOPED_TRACE(c.persona);
        const int elegidas[2] = {c.primera, c.segunda};
        for (int k = 0; k < 2; ++k) {
            const M::EleccionVivienda& g = M::EleccionesVivienda[k];
            const Cuenta& cuenta = cuentas[elegidas[k]];
            const auto texto = [&](std::size_t primero, std::size_t ancho) {
                return std::string(reinterpret_cast<const char*>(m.data() + dePersona(primero, ancho, c.persona)),
                                   ancho);
            };
            const std::string codigo(cuenta.codigo);
            // The family unit keeps the account's own holder, but in the declarant's and the
            // spouse's items the holder is 2, even for the common account.
            EXPECT_EQ(m[dePersona(g.codigo, 1, c.persona)], c.persona == 1 ? cuenta.titular : 2) << "holder";
            // The 20 digits are spread over four fields of 4, 4, 2 and 10, as in 0049 0001 51
            // 0200000001.
            EXPECT_EQ(texto(g.a, 4), codigo.substr(0, 4)) << "entity";
            EXPECT_EQ(texto(g.b, 4), codigo.substr(4, 4)) << "office";
            EXPECT_EQ(texto(g.corto, 2), codigo.substr(8, 2)) << "control digits";
            EXPECT_EQ(texto(g.texto, 10), codigo.substr(10)) << "number";
            EXPECT_EQ(texto(g.valor, 8), cuenta.fecha) << "opening date";
        }
    }
    for (int p = 4; p <= 5; ++p)
        EXPECT_EQ(m[dePersona(M::EleccionesVivienda[0].codigo, 1, p)], 0) << "children get nothing";
}

TEST(CValidador, DateWithMonthName)
{
    CContexto contexto;
    MensajesGuion mensajes(contexto.mensajes());
    CValidador v(contexto);
    // Two digits of day, ten characters of month name, four of year and the terminator make 17.
    // "Septiembre" fills its ten; "Brumario" needs two blanks.
    char bien[17] = "05Septiembre2000";
    char mal[17] = "05Brumario  2000";
    EXPECT_EQ(v.Valida(6, bien), 1);
    EXPECT_EQ(v.Valida(6, mal), 0);
    // Unlike the eight-digit dates above, this type leaves the refused text as it was.
    EXPECT_EQ(std::string(mal), "05Brumario  2000");
    EXPECT_EQ(mensajes.claves(), std::vector<std::string>{"FECHAM"});
}

class HallazgosTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(m_contexto.baseDatosRed().Abre(m_base.red(), 1, 3, "", ""), 1); }

    struct Fila {
        std::string coderror;
        int vista, severidad, numcontr, sujeto;
    };
    // Walks the whole table in index order and keeps the rows of one declaration, so the result
    // comes sorted by code and not by the order of recording.
    std::vector<Fila> filas(const std::string& clave)
    {
        std::vector<Fila> r;
        CTabla t(&m_contexto.baseDatosRed(), "Corregix");
        for (t.Primero("CLAVE"); t.NoTermine(""); t.Siguiente("")) {
            char c[51], e[8];
            std::int32_t vista, sev, num, suj;
            t.LeeCampo("clave", c, FORMATO_TEXTO, sizeof c);
            // The stored key is padded to 50 characters and must be trimmed before it can equal
            // the short one.
            if (campos::recorta(c) != clave)
                continue;
            t.LeeCampo("coderror", e, FORMATO_TEXTO, sizeof e);
            t.LeeCampo("vista", &vista, FORMATO_ENTERO, 4);
            t.LeeCampo("severidad", &sev, FORMATO_ENTERO, 4);
            t.LeeCampo("numcontr", &num, FORMATO_ENTERO, 4);
            t.LeeCampo("sujetodecl", &suj, FORMATO_ENTERO, 4);
            r.push_back({e, vista, sev, num, suj});
        }
        return r;
    }
    BaseTemporal m_base;
    CContexto m_contexto;
};

// The key and the code identify a row, so four recordings of two codes leave two rows. The last
// recording replaces view, control number and severity together, even when it lowers the severity
// from 1 to 0.
TEST_F(HallazgosTest, OneRowPerKeyHoldingItsLastRecording)
{
    CValidador v(m_contexto);
    v.PonClave("Familia");
    v.PonTipoDeclaracion(3);

    v.AnotaError("100R152", 3, 7, 0, 2);
    v.AnotaError("100R152", 4, 9, 1, 2);
    v.AnotaError("CUEN007", 5, 1, 1, 2);
    v.AnotaError("CUEN007", 6, 2, 0, 2);

    const auto r = filas("Familia");
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].coderror, "100R152");
    EXPECT_EQ(r[0].vista, 4);
    EXPECT_EQ(r[0].numcontr, 9);
    EXPECT_EQ(r[0].severidad, 1);
    EXPECT_EQ(r[1].coderror, "CUEN007");
    EXPECT_EQ(r[1].vista, 6);
    EXPECT_EQ(r[1].numcontr, 2);
    EXPECT_EQ(r[1].severidad, 0) << "a later warning rewrites the error's row";
}

TEST_F(HallazgosTest, PersonFollowsTheViewUnlessASubject)
{
    // Both are passed by address and declared before the validator, so they outlive it.
    int vista = 3;
    // Person p is element p - 1. Person 2 has a 1 and is kept; person 4 has a 0, so its finding
    // goes to the person in view, 3.
    std::int32_t sujetos[5] = {1, 1, 1, 0, 0};
    CValidador v(m_contexto);
    v.PonPersonas(&vista, sujetos);
    v.PonClave("Renta");
    v.PonTipoDeclaracion(2);

    v.AnotaError("100R001", 1, 0, 1, 2);  // declarant is a subject: kept
    v.AnotaError("100R002", 1, 0, 1, 4);  // child 1 is not: the person shown
    v.AnotaError("100R003", 1, 0, 1, 3);

    const auto r = filas("Renta");
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].sujeto, 2);
    EXPECT_EQ(r[1].sujeto, 3);
    EXPECT_EQ(r[2].sujeto, 3);
}

TEST_F(HallazgosTest, ClearingRemovesOnlyThisDeclaration)
{
    CValidador a(m_contexto), b(m_contexto);
    a.PonClave("Uno");
    b.PonClave("Dos");
    a.PonTipoDeclaracion(3);
    b.PonTipoDeclaracion(3);
    a.AnotaError("WIN001", 1, 1, 1, 2);
    a.AnotaError("WIN002", 1, 1, 1, 2);
    // The same code as in the other declaration, to show that clearing goes by the key and not by
    // the code.
    b.AnotaError("WIN001", 1, 1, 1, 2);

    a.BorraErrores();

    EXPECT_TRUE(filas("Uno").empty());
    EXPECT_EQ(filas("Dos").size(), 1u);
}

TEST_F(HallazgosTest, AFindingThatCannotBeStoredIsCountedAndLogged)
{
    m_contexto.PonRegistro(CRegistro(m_base.ruta("nelvar.log")));
    CValidador v(m_contexto);
    v.PonClave("Perdida");
    v.PonTipoDeclaracion(3);
    v.BorraErrores();
    v.AnotaError("WIN001", 1, 1, 1, 2);
    EXPECT_EQ(v.hallazgosPerdidos(), 0);

    // With the database closed, the next finding has nowhere to go; it must raise the counter and
    // leave its code in the log.
    m_contexto.baseDatosRed().Cierra();
    v.AnotaError("WIN002", 1, 2, 1, 2);

    EXPECT_EQ(v.hallazgosPerdidos(), 1);
    std::ifstream registro(m_base.ruta("nelvar.log"));
    std::stringstream leido;
    leido << registro.rdbuf();
    EXPECT_NE(leido.str().find("WIN002"), std::string::npos) << leido.str();
    // A clearing that succeeds is not what happens here: the database is still closed, so the
    // count of lost findings must stay at 1.
    v.BorraErrores();
    EXPECT_EQ(v.hallazgosPerdidos(), 1) << "the old findings could not be cleared either";
}
