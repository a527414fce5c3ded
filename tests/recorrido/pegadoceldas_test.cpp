// Text pasted with Ctrl+V into the amount, date and code cells of the form pages, as a user pastes it:
// the cell keeps the value the text means (an amount as the cells show it, a date with its slashes) or
// refuses it whole with its message; nothing is cut to fit.
#include "mecanografo.h"

#include <tests/app/declaracionesguardadas.h>
#include <tests/app/programaprueba.h>

#include <controls/ceditex.h>
#include <views/ckodalview.h>
#include <views/controldescriptor.h>

#include <QApplication>
#include <QClipboard>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using M = Mecanografo;

struct Pegado {
    const char* portapapeles;
    const char* valor;    // the page's value after leaving the cell; nullptr: it keeps the one before
    const char* mensaje;  // the message met, nullptr for none
};

struct CeldaPegado {
    const char* clase;
    const char* declaracion;
    int pagina;
    const char* campo;
    std::vector<M::Celda> antes;
    std::vector<Pegado> pegados;
};

const CeldaPegado kCeldasPegado[] = {
    {"CDoubleEdit",
     "PATRIMONIO DEMO",
     302,
     "VIVVALOR",
     {{"VIVVALOR", "630000"}},
     {{"1.200.000", "1.200.000", nullptr},
      {"420000", "420.000", nullptr},
      {"112abc34", nullptr, "WIN070"},
      {"1.2", nullptr, "WIN070"},
      {"1.200,50", nullptr, "WIN070"},
      {"1234567890123", nullptr, "WIN070"}}},
    {"CANumEdit",
     "PATRIMONIO DEMO",
     301,
     "ZDCP",
     {{"ZDCP", "28013"}},
     {{"08001", "08001", nullptr},
      {" 28009 ", "28009", nullptr},
      {"28.013", nullptr, "WIN070"},
      {"280130", nullptr, "WIN070"},
      {"28a13", nullptr, "WIN070"}}},
    {"CCodigoDescripcion",
     "PATRIMONIO DEMO",
     301,
     "ZCDELEG",
     {},
     {{"08", "08", nullptr},
      {"8A", nullptr, "WIN070"},
      {"280", nullptr, "WIN070"},
      {"99", nullptr, "100R127"}}},  // taken, then refused by the code table as a typed code is
    {"CFechaEdit",
     "DEMOSTRACION",
     208,
     "G2FA0",
     {{"G2T0", "d"}, {"G2FA0", "15032000"}},
     {{"20/11/2000", "20/11/2000", nullptr},
      {"20112000", "20/11/2000", nullptr},
      {"5-6-2000", "05/06/2000", nullptr},
      {"31/13/2000", nullptr, "WIN070"},
      {"MARZO", nullptr, "WIN070"}}},
};

std::string nombrePegado(const testing::TestParamInfo<CeldaPegado>& info)
{
    return std::string(info.param.clase) + "_" + info.param.campo;
}

class PegadoCeldas : public testing::TestWithParam<CeldaPegado> {
protected:
    void SetUp() override
    {
        GuardaDemostraciones(programa.carpetaDatos());
        ASSERT_TRUE(programa.Arranca(AbreEnIndice(GetParam().declaracion)));
    }
    void TearDown() override { programa.servicios.respuestasCaja = {IDNO}; }

    ProgramaPrueba programa;
    Mecanografo usuario{programa};
};

TEST_P(PegadoCeldas, ACellKeepsWhatThePastedTextMeansOrRefusesIt)
{
    const CeldaPegado& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(usuario.rellena(c.pagina, c.antes));
    for (const Pegado& p : c.pegados) {
        SCOPED_TRACE(testing::Message() << c.campo << " <- \"" << p.portapapeles << "\"");
        const std::string antes = usuario.valor(c.campo);
        ASSERT_NO_FATAL_FAILURE(usuario.pulsaCelda(c.campo));
        ASSERT_STREQ(CKodalView::ClaseEditor(*usuario.celda(c.campo)), c.clase);
        // The value selected with the keys, the clipboard's text pasted over it, the cell left.
        ASSERT_NO_FATAL_FAILURE(M::tecla(Qt::Key_Home));
        ASSERT_NO_FATAL_FAILURE(M::tecla(Qt::Key_End, Qt::ShiftModifier));
        QApplication::clipboard()->setText(QString::fromLatin1(p.portapapeles));

        ASSERT_NO_FATAL_FAILURE(M::tecla(Qt::Key_V, Qt::ControlModifier));
        ASSERT_NO_FATAL_FAILURE(M::tecla(Qt::Key_Tab));

        EXPECT_EQ(usuario.valor(c.campo), p.valor ? p.valor : antes);
        EXPECT_EQ(usuario.mensajesNuevos(),
                  p.mensaje ? std::vector<std::string>{p.mensaje} : std::vector<std::string>{});
        EXPECT_EQ(QApplication::clipboard()->text(), QString::fromLatin1(p.portapapeles));
    }
}

INSTANTIATE_TEST_SUITE_P(CadaCelda, PegadoCeldas, testing::ValuesIn(kCeldasPegado), nombrePegado);

}  // namespace
