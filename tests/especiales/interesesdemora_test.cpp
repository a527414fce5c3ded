#include <dialogs/especiales/interesesdemora.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace R = DatosCalculoIntereses;

TEST(InteresesDemora, LinesCountPeriodByPeriodUpToTheCalculationDate)
{
    struct Caso {
        const char* inicio;
        double importe;
        const char* calculo;
        double dias;
        double intereses;
    };
    // Days of the periods after 1992: 1993, 1994-95, 1996, 1997, 1998, 1999, 2000.
    const double despues92 = 365 + 730 + 366 + 365 + 365 + 365 + 366;
    const Caso casos[] = {
        // Tax year 1999 to pay: 194 days of 2000 and 2001 to 30/06 with both ends.
        {"20062000", 100000, "30062001", 375, 194 * 100000 * 0.055 / 366 + 181 * 100000 * 0.065 / 365},
        // The first day of a period is not counted: 365 days of 1992, not 366.
        {"01011992", 1000, "30062001", 365 + despues92 + 181, -1},
        // A refund that started in 2001 counts from its start to the date only.
        {"15032001", 36500, "30062001", 107, 107 * 36500 * 0.065 / 365},
        {"30062001", 36500, "30062001", 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.inicio);
        const InteresLinea r = CalculaInteresLinea(c.inicio, c.importe, c.calculo);
        EXPECT_EQ(r.dias, c.dias);
        if (c.intereses >= 0) {
            EXPECT_NEAR(r.intereses, c.intereses, 1e-9);
        }
    }
    EXPECT_NEAR(CalculaInteresLinea("20062000", 100000, "30062001").intereses, 6138.588, 0.001);
}

namespace {

struct RegistroIntereses {
    std::vector<unsigned char> b = std::vector<unsigned char>(R::Tamano, 0);
    unsigned char* linea(int i) { return b.data() + R::linea(i); }
    void pon(int i, const char* ejercicio, double importe, char clase, const char* inicio = nullptr)
    {
        std::memcpy(linea(i) + R::Ejercicio, ejercicio, 4);
        std::memcpy(linea(i) + R::Importe, &importe, 8);
        linea(i)[R::Clase] = static_cast<unsigned char>(clase);
        if (inicio)
            std::memcpy(linea(i) + R::Inicio, inicio, 8);
    }
    double doble(int d) const
    {
        double v;
        std::memcpy(&v, b.data() + d, 8);
        return v;
    }
};

}  // namespace

TEST(InteresesDemora, ThePaymentStartComesFromTheTableAndTheTotalIsNotRounded)
{
    RegistroIntereses r;
    std::memcpy(r.b.data(), "30062001", 8);
    r.pon(0, "1999", 100000, 'I', "01011990");  // the table's date replaces what was there
    r.pon(1, "1999", 0, 'I');                   // no amount
    r.pon(2, "1998", 5000, 'D');                // a refund without its start date
    r.pon(3, "1988", 5000, 'I');                // a year the table does not hold
    r.pon(4, "1998", 1000, 'T', "15032001");    // 'T' is a refund like 'D'
    RecalculaIntereses(r.b.data());

    EXPECT_EQ(std::string(reinterpret_cast<char*>(r.linea(0)) + R::Inicio, 8), "20062000");
    EXPECT_EQ(r.doble(R::linea(0) + R::Dias), 375);
    for (int i : {1, 2, 3})
        EXPECT_EQ(r.doble(R::linea(i) + R::Intereses), 0) << i;
    const double total = CalculaInteresLinea("20062000", 100000, "30062001").intereses +
                         CalculaInteresLinea("15032001", 1000, "30062001").intereses;
    EXPECT_EQ(r.doble(R::Total), total);
    EXPECT_NE(r.doble(R::Total), static_cast<double>(static_cast<long long>(total)));

    // Without a calculation date nothing counts.
    std::memset(r.b.data(), ' ', 8);
    RecalculaIntereses(r.b.data());
    EXPECT_EQ(r.doble(R::Total), 0);
}
