// Page 202 runs the calculation step of the section whose dialog stored new rows, then the full
// calculation; the steps are recorded in place of the library's exports.
#include "entornopaginas.h"

#include <pages/renta/ord002.h>

#include <core/calcularenta.h>
#include <views/controldescriptor.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The calls of one test, in order: "A", "B2", "D", "G3", ... (the full run starts with "A").
std::vector<std::string>& llamadas()
{
    static std::vector<std::string> l;
    return l;
}

// Each recorder notes its step and calls the real export, so the block stays consistent.
int registraA(void* a, void* d, void* b, void* e1, void* e2, void* e4, void* e5, void* g3, void* dl, void* dp, void* e3,
              void* c, void* f1, void* f2, void* f3, void* f4, int i)
{
    llamadas().push_back("A");
    return Calculos100A(a, d, b, e1, e2, e4, e5, g3, dl, dp, e3, c, f1, f2, f3, f4, i);
}
int registraB(void* b, void* dl, int paso)
{
    llamadas().push_back("B" + std::to_string(paso));
    return Calculos100B(b, dl, paso);
}
int registraD(void* d, void* dl, int i)
{
    llamadas().push_back("D");
    return Calculos100D(d, dl, i);
}
int registraG3(void* g3, void* g1, void* g2, void* l, void* k, void* b, void* j, void* i, int x)
{
    llamadas().push_back("G3");
    return Calculos100G3(g3, g1, g2, l, k, b, j, i, x);
}

FuncionesRenta grabadoras()
{
    FuncionesRenta f = funcionesLiquidor();
    f.calculos100A = &registraA;
    f.calculos100B = &registraB;
    f.calculos100D = &registraD;
    f.calculos100G3 = &registraG3;
    return f;
}

// The steps the page called before the full run (which starts with "A").
std::vector<std::string> pasosDePagina(const std::vector<std::string>& l, bool conA)
{
    std::vector<std::string> r;
    bool vistaA = false;
    for (const std::string& s : l) {
        if (s == "A") {
            if (!conA || vistaA)
                break;
            vistaA = true;
        }
        r.push_back(s);
    }
    return r;
}

struct Pagina202 : ::testing::Test {
    EntornoPaginas e;
    FuncionesRenta funciones = grabadoras();
    std::unique_ptr<ORD002> pagina;

    void SetUp() override
    {
        e.CargaDeclaracion();
        pagina = e.Abre<ORD002>();
        e.documento.PonFunciones(funciones);
        llamadas().clear();
        e.documento.SetModifiedFlag(false);
    }
};

TEST_F(Pagina202, CadaDialogoLlamaASuPasoAntesDelCalculoCompleto)
{
    struct Caso {
        int campo;
        std::vector<std::string> pasos;  // before the full run
    };
    const Caso casos[] = {
        {18, {"B2"}},       {19, {"B1"}}, {20, {"B7"}}, {21, {"B3"}}, {22, {"B4"}}, {23, {"B5"}}, {32, {"B6", "G3"}},
        {33, {"B6", "G3"}}, {35, {"D"}},  {36, {"D"}},  {38, {"D"}},  {41, {"D"}},  {34, {}},
    };
    for (const Caso& c : casos) {
        llamadas().clear();
        e.entorno.hints.clear();

        EXPECT_EQ(pagina->OnDetalleCambiado(c.campo), 1) << c.campo;

        EXPECT_EQ(pasosDePagina(llamadas(), false), c.pasos) << "field " << c.campo;
        // Then the full run, once.
        const auto total = std::count(llamadas().begin(), llamadas().end(), "A");
        EXPECT_EQ(total, 1) << "field " << c.campo;
        EXPECT_EQ(e.entorno.hints, std::vector<long>{HINT_VALORES}) << c.campo;
        EXPECT_TRUE(e.documento.IsModified());
    }
}

TEST_F(Pagina202, LosPagadoresRecalculanElTrabajoYConsolidan)
{
    namespace A = DatosApartadoA;
    namespace I = DatosApartadoI;
    // A payer row of the declarant with contributions to plans for the disabled: the page's step
    // runs section A and the checker carries the total into section I.
    unsigned char* b = e.bloque();
    const std::size_t fila = A::Posicion.en(A::pagador(0));
    b[fila + A::PagadorCodigo] = 2;
    PonDoble(b, fila + A::columnaPagador(A::ColumnaPlanesMinusvalidos), 1234);

    EXPECT_EQ(pagina->OnDetalleCambiado(3), 1);

    EXPECT_EQ(pasosDePagina(llamadas(), true), std::vector<std::string>{"A"});
    EXPECT_EQ(std::count(llamadas().begin(), llamadas().end(), "A"), 2);  // its own, then the full run
    const std::size_t entrada = I::Posicion.en(I::FilasLimitadas[0]);
    EXPECT_EQ(b[entrada], 2);
    EXPECT_EQ(Doble(b, entrada + I::LimitadaImporte1), 1234);
}

TEST_F(Pagina202, UnCampoSinDialogoNoRecalcula)
{
    for (int campo : {24, 28, 31, 37, 45}) {
        llamadas().clear();
        e.documento.SetModifiedFlag(false);

        EXPECT_EQ(pagina->OnDetalleCambiado(campo), 0);

        EXPECT_TRUE(llamadas().empty()) << campo;
        EXPECT_TRUE(e.documento.IsModified()) << campo;
    }
}

TEST_F(Pagina202, MuestraLosResultadosDeLaPersona)
{
    // The demonstration's declarant earns 3,000,000 from one payer: the work income of view 2.
    ASSERT_EQ(e.documento.modalidad(), 2);
    ControlDescriptor* retribucion = pagina->Campo(3);
    retribucion->ReadValue();
    EXPECT_EQ(retribucion->texto, "3.000.000");
    ControlDescriptor* nif = pagina->Campo(1);
    nif->ReadValue();
    EXPECT_EQ(nif->texto, "12345678Z");
}

}  // namespace
