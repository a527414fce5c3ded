/*
 * Runs the gains calculation of a document over stored purchases and sales and checks what it
 * leaves behind: two result files, the state of each parcel in the operations table, the recorded
 * messages and the return value. The case folders become parameterised tests, which write all of
 * this as one tab-separated text and compare it with the expected one. The other tests cover the
 * bytes of a record, the cutting of amounts, repeated runs, database errors and the holding
 * period. Operations have to be stored before CalculaGanancias runs, and files and parcel states
 * are read back after it.
 */
#include <portfolio/ccalculoganancias.h>
#include <portfolio/ficherosresultado.h>

#include "fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

namespace pradel {
namespace {

namespace fs = std::filesystem;

// Fifteen significant digits print whole amounts without decimals (7200 gives "7200") and drop the
// noise of the last binary places, so 0.1 + 0.2 gives "0.3" and results can be compared as text.
std::string Numero(double v)
{
    char b[64];
    std::snprintf(b, sizeof b, "%.15g", v);
    return b;
}

// Keeps the order of the records. The order of the fields must match the lines of esperado.tsv,
// because the comparison is on plain text.
std::string Lineas(const std::string& etiqueta, const std::vector<RegistroResultado>& registros)
{
    std::string r;
    for (const RegistroResultado& x : registros)
        r += etiqueta + "\t" + x.descripcion + "\t" + Numero(x.titulos) + "\t" + Numero(x.valorTransmision) + "\t" +
             Numero(x.valorAdquisicion) + "\t" + std::string(1, x.signo) + "\t" + std::to_string(x.periodo) + "\t" +
             x.fechaTransmision + "\t" + x.fechaAdquisicion + "\n";
    return r;
}

// Skips the heading line and splits the others at tabs. A tab at the end of a line adds no empty
// field, so a row with an empty last column comes back one field short. A file that cannot be
// opened gives no rows.
std::vector<std::vector<std::string>> LeeTsv(const std::string& ruta)
{
    std::ifstream f(ruta);
    std::vector<std::vector<std::string>> filas;
    std::string linea;
    bool cabecera = true;
    while (std::getline(f, linea)) {
        if (cabecera) {
            cabecera = false;
            continue;
        }
        std::vector<std::string> campos;
        std::istringstream s(linea);
        std::string c;
        while (std::getline(s, c, '\t'))
            campos.push_back(c);
        filas.push_back(campos);
    }
    return filas;
}

std::vector<std::string> Casos()
{
    std::vector<std::string> nombres;
    for (const auto& e : fs::directory_iterator(prueba::RutaFuentes() + "tests/portfolio/cases"))
        if (e.is_directory())
            nombres.push_back(e.path().filename().string());
    // The directory iterator promises no order; sorting keeps the order of the tests the same on
    // every machine.
    std::sort(nombres.begin(), nombres.end());
    return nombres;
}

// Each folder holds the operations of one holder and the expected result files, parcel
// states, messages and run result.
class GananciasCaso : public prueba::DocFixture, public ::testing::WithParamInterface<std::string> {};

TEST_P(GananciasCaso, GivesTheExpectedResults)
{
    std::string carpeta = prueba::RutaFuentes() + "tests/portfolio/cases/" + GetParam() + "/";
    Titular();
    // Kept in row order, so that OPERACION 1 in the expected text is the first row of
    // operaciones.tsv.
    std::vector<int64_t> localizadores;
    for (const auto& f : LeeTsv(carpeta + "operaciones.tsv"))
        localizadores.push_back(Operacion(f.at(0), f.at(1), std::atof(f.at(2).c_str()), std::atof(f.at(3).c_str()),
                                          cp1252::desdeUtf8(f.at(4))));

    // Not asserted here: it becomes the RESULTADO line, so a case can also expect a run that
    // returns false.
    bool resultado = m_doc->CalculaGanancias();

    std::string obtenido = Lineas("GANPERF2", LoadResultFile(m_config.dirBDLocal + "GANPERF2.DAT")) +
                           Lineas("GANPERF3", LoadResultFile(m_config.dirBDLocal + "GANPERF3.DAT"));
    for (size_t i = 0; i < localizadores.size(); ++i) {
        Estado e = EstadoDe(localizadores[i]);
        obtenido += "OPERACION\t" + std::to_string(i + 1) + "\t" + Numero(e.ntitulos2) + "\t" + Numero(e.valor) + "\t" +
                    (e.correcta ? "1" : "0") + "\n";
    }
    for (const std::string& c : m_servicios.claves)
        obtenido += "MENSAJE\t" + c + "\n";
    obtenido += std::string("RESULTADO\t") + (resultado ? "1" : "0") + "\n";
    std::ifstream f(carpeta + "esperado.tsv");
    std::stringstream esperado;
    esperado << f.rdbuf();
    // The descriptions went through cp1252 when stored, so the expected text takes the same way
    // there and back before it is compared.
    EXPECT_EQ(obtenido, cp1252::aUtf8(cp1252::desdeUtf8(esperado.str())));
    EXPECT_TRUE(m_servicios.erroresDao.empty());
}

// The folder name becomes the test name, for which gtest takes only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Carpetas, GananciasCaso, ::testing::ValuesIn(Casos()),
                         [](const auto& info) { return info.param; });

using GananciasTest = prueba::DocFixture;

// The oldest parcel is sold first. The sale brings 12000 / 100 = 120 a title, so the 60 titles of
// 1999 bring 60 * 120 = 7200 against a cost of 6000, in their second year. The other 40 come from
// the parcel of 2000 and do not go into this file.
TEST_F(GananciasTest, LongPeriodFileHoldsTheExactRecord)
{
    Titular();
    Operacion("10/01/1999", "AD", 60, 6000);
    Operacion("01/03/2000", "AD", 70, 7700);
    Operacion("15/06/2000", "TR", 100, 12000);

    ASSERT_TRUE(m_doc->CalculaGanancias());

    std::ifstream f(m_config.dirBDLocal + "GANPERF3.DAT", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), 72u);
    // Starting from zeros also fixes the bytes between and after the fields: 41 to 43 and 66 to 71
    // must be zero.
    unsigned char esperado[72] = {};
    std::memcpy(esperado, "TELEFONICA", 10);
    const unsigned char titulos[8] = {0, 0, 0, 0, 0, 0, 0x4E, 0x40};
    const unsigned char transmision[8] = {0, 0, 0, 0, 0, 0x20, 0xBC, 0x40};  // 7200
    const unsigned char adquisicion[8] = {0, 0, 0, 0, 0, 0x70, 0xB7, 0x40};  // 6000
    std::memcpy(esperado + 16, titulos, 8);
    std::memcpy(esperado + 24, transmision, 8);
    std::memcpy(esperado + 32, adquisicion, 8);
    esperado[40] = 'I';
    esperado[44] = 2;
    std::memcpy(esperado + 48, "15062000", 9);
    std::memcpy(esperado + 57, "10011999", 9);
    EXPECT_EQ(std::memcmp(bytes.data(), esperado, 72), 0);
}

// The rule: amounts are whole currency units (the grid takes digits only), so the run writes
// `importe` and `valor` back cut to whole numbers toward zero; the date and the titles bought stay.
TEST_F(GananciasTest, WritesAmountsBackCutToWholeNumbersTowardZero)
{
    Titular();
    int64_t compra = Operacion("10/01/1999", "AD", 60, 0);
    // Has no WHERE, so it must run while the first purchase is the only row.
    m_doc->BaseCarteras()->ejecuta("UPDATE \"Operaciones\" SET \"importe\" = 1234.75");
    int64_t negativa = Operacion("10/01/1999", "AD", 5, 0, "REPSOL");
    db::Sentencia n(*m_doc->BaseCarteras(), "UPDATE \"Operaciones\" SET \"importe\" = -12.5 WHERE \"LOCALIZADOR\" = ?");
    n.liga(1, negativa);
    n.ejecuta();

    ASSERT_TRUE(m_doc->CalculaGanancias());

    struct Caso {
        int64_t localizador;
        double importe;
        double valor;
    };
    // -12.5 becomes -12; rounding down would give -13.
    for (const Caso& c : {Caso{compra, 1234, 1234}, Caso{negativa, -12, -12}}) {
        db::Sentencia l(*m_doc->BaseCarteras(),
                        "SELECT \"importe\", \"Fecha\", \"ntitulos1\" FROM \"Operaciones\" WHERE \"LOCALIZADOR\" = ?");
        l.liga(1, c.localizador);
        ASSERT_TRUE(l.paso());
        EXPECT_EQ(l.real(0), c.importe);
        EXPECT_EQ(l.texto(1), "1999-01-10");
        EXPECT_EQ(EstadoDe(c.localizador).valor, c.valor);
    }
}

// Rows whose stored values already are what the run computes are not written again.
TEST_F(GananciasTest, ASecondRunWritesNothing)
{
    Titular();
    Operacion("10/01/1999", "AD", 60, 6000);
    Operacion("15/06/2000", "TR", 20, 3000);
    ASSERT_TRUE(m_doc->CalculaGanancias());
    // From here on an update of the table fails, so the second run can succeed only by issuing
    // none.
    m_doc->BaseCarteras()->ejecuta(
        "CREATE TRIGGER falla BEFORE UPDATE ON \"Operaciones\" "
        "BEGIN SELECT RAISE(ABORT, 'escritura de mas'); END");

    EXPECT_TRUE(m_doc->CalculaGanancias());
    EXPECT_TRUE(m_servicios.erroresDao.empty());
    EXPECT_EQ(LoadResultFile(m_config.dirBDLocal + "GANPERF3.DAT").size(), 1u);
}

// The first run has parcel values to write, which sets off the trigger. The failure is recorded
// once as a database error and does not mark the document as inconsistent.
TEST_F(GananciasTest, ADatabaseErrorFailsTheRun)
{
    Titular();
    Operacion("10/01/1999", "AD", 60, 6000);
    m_doc->BaseCarteras()->ejecuta(
        "CREATE TRIGGER falla BEFORE UPDATE ON \"Operaciones\" "
        "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");

    EXPECT_FALSE(m_doc->CalculaGanancias());

    EXPECT_EQ(m_servicios.erroresDao.size(), 1u);
    EXPECT_FALSE(m_doc->Inconsistente());
}

// 60 - 20 leaves 40 titles, worth 6000 * 40 / 60 = 4000. Had the second run started from what the
// first left, it would end with 20 and 2000. The single record shows that the earlier result file
// is replaced, although WriteResultFile appends.
TEST_F(GananciasTest, EachRunStartsFromTheStoredPurchases)
{
    Titular();
    int64_t compra = Operacion("10/01/1999", "AD", 60, 6000);
    Operacion("15/06/2000", "TR", 20, 3000);

    ASSERT_TRUE(m_doc->CalculaGanancias());
    ASSERT_TRUE(m_doc->CalculaGanancias());

    EXPECT_EQ(EstadoDe(compra).ntitulos2, 40);
    EXPECT_EQ(EstadoDe(compra).valor, 4000);
    EXPECT_EQ(LoadResultFile(m_config.dirBDLocal + "GANPERF3.DAT").size(), 1u);
    EXPECT_TRUE(LoadResultFile(m_config.dirBDLocal + "GANPERF2.DAT").empty());
}

// Zero days held still counts as period 1. The sale takes all 10 titles, which closes the parcel
// and puts its record in the short list.
TEST(HoldingYearsTest, SaleOnThePurchaseDayIsOneYearWhenTheParcelEnds)
{
    std::vector<COperacion> ops(2);
    ops[0] = {1, "X", "AD", "10/03/2000", 10, 100, 10, 100, 1, true};
    ops[1] = {1, "X", "TR", "10/03/2000", 10, 150, 0, 0, 2, true};
    bool inconsistente = false;
    CCalculoGanancias calculo("X", nullptr, inconsistente);

    calculo.Calcula(ops);

    ASSERT_EQ(calculo.listaCorta.size(), 1u);
    EXPECT_EQ(calculo.listaCorta[0].periodo, 1);
    EXPECT_EQ(calculo.listaCorta[0].signo, 'I');
}

}  // namespace
}  // namespace pradel
