// Page 210: the keys of the two-row sections of the reductions (a key used by the other row is
// refused, an emptied key removes its row, a row after an empty one is locked), the NIF check of
// the other reductions, and the reductions step that a stored row runs.
#include "entornopaginas.h"

#include <pages/renta/ord010.h>
#include <pages/renta/ord010controllist.h>

#include <calc/bloquedatos100.h>
#include <core/calcularenta.h>
#include <views/controldescriptor.h>

#include <gtest/gtest.h>

namespace {

namespace I = DatosApartadoI;

std::vector<int>& modosI()
{
    static std::vector<int> m;
    return m;
}

// The modes of the steps that the page ran itself: the full calculation that follows ends with
// modes 1 and 2.
std::vector<int> pasosDePagina()
{
    std::vector<int> m = modosI();
    if (m.size() >= 2 && m[m.size() - 2] == 1 && m.back() == 2)
        m.resize(m.size() - 2);
    return m;
}

int registraI(void* i, void* a, void* b, void* c, void* d, void* h, void* e1, void* e2, void* e3, void* e4, void* e5,
              void* f1, void* f2, void* f3, void* f4, void* g3, void* k, void* dp, int modo)
{
    modosI().push_back(modo);
    return Calculos100I(i, a, b, c, d, h, e1, e2, e3, e4, e5, f1, f2, f3, f4, g3, k, dp, modo);
}

struct Pagina210 : ::testing::Test {
    EntornoPaginas e;
    FuncionesRenta funciones = funcionesLiquidor();
    std::unique_ptr<ORD010> pagina;

    void SetUp() override
    {
        e.CargaDeclaracion();  // the declarant alone: every row in its place
        funciones.calculos100I = &registraI;
        e.documento.PonFunciones(funciones);
    }
    void abre()
    {
        pagina = e.Abre<ORD010>();
        modosI().clear();
    }
    unsigned char* filaB(int k) { return e.bloque() + I::Posicion.en(I::FilasAportaciones[k]); }
    unsigned char* filaC(int k) { return e.bloque() + I::Posicion.en(I::FilasLimitadas[k]); }
    unsigned char* filaD(int k) { return e.bloque() + I::Posicion.en(I::FilasOtras[k]); }
    // The user chooses `clave` in the key cell `campo`, as its holder selector does.
    int eligeClave(int campo, unsigned char clave)
    {
        *static_cast<unsigned char*>(pagina->Campo(campo)->valor) = clave;
        return pagina->OnSeleccionCampo(campo);
    }
    bool soloLectura(int campo) { return pagina->Campo(campo)->SoloLectur != 0; }
};

TEST_F(Pagina210, UnaClaveRepetidaEnLaOtraFilaSeRechaza)
{
    filaB(0)[0] = 2;
    PonDoble(filaB(0), I::AportacionImporte1, 100000);
    filaB(1)[0] = 3;
    abre();

    eligeClave(31, 2);
    EXPECT_EQ(filaB(1)[0], 3) << "the section keeps the old key";
    EXPECT_EQ(*static_cast<unsigned char*>(pagina->Campo(31)->valor), 3) << "and the cell shows it again";
    EXPECT_TRUE(pasosDePagina().empty()) << "nothing stored, no reductions step";
    modosI().clear();

    eligeClave(31, 1);
    EXPECT_EQ(filaB(1)[0], 1);
    EXPECT_EQ(pasosDePagina(), std::vector<int>{1}) << "a stored contribution row runs the step in mode 1";
}

TEST_F(Pagina210, VaciarLaClaveDeUnaFilaLaQuitaYSubeLaSiguiente)
{
    filaC(0)[0] = 2;
    PonTexto(filaC(0), I::LimitadaTexto1, "A11111111");
    filaC(1)[0] = 2;
    PonTexto(filaC(1), I::LimitadaTexto1, "B22222222");
    PonDoble(filaC(1), I::LimitadaImporte2, 5000);
    abre();

    eligeClave(37, 0);
    EXPECT_EQ(filaC(0)[0], 2);
    EXPECT_EQ(Texto(filaC(0), I::LimitadaTexto1, 9), "B22222222");
    EXPECT_EQ(Doble(filaC(0), I::LimitadaImporte2), 5000);
    EXPECT_EQ(filaC(1)[0], 0);
    EXPECT_EQ(Texto(filaC(1), I::LimitadaTexto1, 9), std::string(9, '\0'));
    EXPECT_EQ(Texto(static_cast<unsigned char*>(pagina->Campo(38)->valor), 0, 9), "B22222222")
        << "the first visible row shows the row that moved up";
    EXPECT_TRUE(soloLectura(42) && soloLectura(43)) << "the second row is empty now";
}

TEST_F(Pagina210, ConLaPrimeraFilaVaciaLaSegundaNoSeEscribe)
{
    struct Caso {
        unsigned char b0, b1;
        bool clave1, importes1;  // editable
    };
    const Caso casos[] = {{0, 0, false, false}, {2, 0, true, false}, {2, 3, true, true}, {0, 3, false, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.b0) + "/" + std::to_string(c.b1));
        filaB(0)[0] = c.b0;
        filaB(1)[0] = c.b1;
        abre();
        EXPECT_FALSE(soloLectura(28)) << "the first key is always open";
        EXPECT_EQ(!soloLectura(31), c.clave1);
        EXPECT_EQ(!soloLectura(32), c.importes1);
        EXPECT_EQ(!soloLectura(33), c.importes1);
        EXPECT_EQ(!soloLectura(29), c.b0 != 0);
        EXPECT_TRUE(soloLectura(46) && soloLectura(38) && soloLectura(42));
    }
}

TEST_F(Pagina210, UnNifErroneoDeOtraReduccionSeVaciaYElRestoQueda)
{
    filaD(0)[0] = 2;
    PonDoble(filaD(0), I::OtraImporte, 7000);
    abre();
    PonTexto(static_cast<unsigned char*>(pagina->Campo(48)->valor), 0, "12345678A");  // the letter is wrong
    EXPECT_EQ(pagina->OnCellChanged(48), 1);
    EXPECT_EQ(Texto(filaD(0), I::OtraNif, 9), std::string(9, '\0'));
    EXPECT_EQ(filaD(0)[0], 2);
    EXPECT_EQ(Doble(filaD(0), I::OtraImporte), 7000);
    ASSERT_FALSE(pasosDePagina().empty());
    EXPECT_EQ(pasosDePagina().front(), 2) << "other reductions run the step in mode 2";

    PonTexto(static_cast<unsigned char*>(pagina->Campo(48)->valor), 0, "12345678Z");
    pagina->OnCellChanged(48);
    EXPECT_EQ(Texto(filaD(0), I::OtraNif, 9), "12345678Z");
}

}  // namespace
