// Page 207: the exclusive marks of F1 and F2, negative bases only for entities of type 4, the F2
// amount that may not exceed its limit, the F1 rows opened one after the other and the partners
// dialog of an F1 row.
#include "entornopaginas.h"

#include <pages/renta/ord007.h>
#include <pages/renta/ord007controllist.h>

#include <dialogs/base/cdialogodeclarado.h>
#include <dialogs/especiales/dialogosespeciales.h>

#include <calc/bloquedatos100.h>
#include <controls/ceditex.h>
#include <views/controldescriptor.h>

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

namespace F1 = DatosApartadoF1;
namespace F2 = DatosApartadoF2;
using L = ORD007ControlList;

struct Pagina207 : ::testing::Test {
    EntornoPaginas e;
    std::unique_ptr<ORD007> pagina;

    void SetUp() override { e.CargaDeclaracion(); }
    void abre()
    {
        // The dialogs of the program's own classes, which the program's tables end with.
        ServiciosPagina servicios;
        servicios.dialogos.fabrica = CreaDialogoEspecial;
        pagina = e.Abre<ORD007>(std::move(servicios));
        e.mensajes.limpia();
    }
    unsigned char* f1(int i) { return e.bloque() + F1::Posicion.en(F1::fila(i)); }
    unsigned char* f2(int i) { return e.bloque() + F2::Posicion.en(F2::fila(i)); }
    // The user puts `valor` in the byte that cell `campo` shows.
    void ponByte(int campo, unsigned char valor) { *static_cast<unsigned char*>(pagina->Campo(campo)->valor) = valor; }
    void ponDoble(int campo, double valor)
    {
        PonDoble(static_cast<unsigned char*>(pagina->Campo(campo)->valor), 0, valor);
    }
    bool soloLectura(int campo) { return pagina->Campo(campo)->SoloLectur != 0; }
};

TEST_F(Pagina207, DeDosMarcasExcluyentesQuedaLaUltima)
{
    f1(0)[F1::Codigo] = 2;
    f1(0)[F1::Clase] = '1';
    f2(0)[F2::Codigo] = 2;
    abre();
    struct Paso {
        int campo;
        std::size_t byte;
        unsigned char* (Pagina207::*fila)(int);
        std::size_t otro;
    };
    const Paso pasos[] = {{7, F1::MarcaExcluyente1, &Pagina207::f1, F1::MarcaExcluyente2},
                          {8, F1::MarcaExcluyente2, &Pagina207::f1, F1::MarcaExcluyente1},
                          {54, F2::MarcaA, &Pagina207::f2, F2::MarcaB},
                          {55, F2::MarcaB, &Pagina207::f2, F2::MarcaA}};
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.campo);
        ponByte(p.campo, 1);
        EXPECT_EQ(pagina->OnSeleccionCampo(p.campo), 1);
        EXPECT_EQ((this->*p.fila)(0)[p.byte], 1);
        EXPECT_EQ((this->*p.fila)(0)[p.otro], 0) << "the mark ticked before is cleared";
    }
}

TEST_F(Pagina207, SoloUnaEntidadDeTipo4ImputaUnaBaseNegativa)
{
    f1(0)[F1::Codigo] = 2;
    f1(0)[F1::Clase] = '4';
    PonDoble(f1(0), F1::Renta, -500);
    abre();
    EXPECT_EQ(pagina->Campo(9)->AdmitNega, 1);
    EXPECT_EQ(Doble(f1(0), F1::Renta), -500);

    // Type 2 opens the partners dialog, which the user closes.
    QTimer::singleShot(0, [] {
        if (auto* d = dynamic_cast<CDialogoDeclarado*>(QApplication::activeModalWidget()))
            d->OnCancel();
    });
    ponByte(6, '2');
    EXPECT_EQ(pagina->OnSeleccionCampo(6), 1);
    EXPECT_EQ(f1(0)[F1::Clase], '2');
    EXPECT_EQ(Doble(f1(0), F1::Renta), 0) << "a negative base goes with the type";
    EXPECT_EQ(pagina->Campo(9)->AdmitNega, 0);
}

// A type typed in the cell, and left, goes through the same rules as one chosen: a type-4 entity
// retyped as type 1 loses the negative base only type 4 may impute.
TEST_F(Pagina207, UnTipoTecleadoSigueLasReglasDelTipo)
{
    f1(0)[F1::Codigo] = 2;
    f1(0)[F1::Clase] = '4';
    PonDoble(f1(0), F1::Renta, -500);
    abre();
    EXPECT_EQ(pagina->OnEntradaCampo(6), 1);
    ponByte(6, '1');
    EXPECT_EQ(pagina->OnCellChanged(6), 1);
    EXPECT_EQ(f1(0)[F1::Clase], '1');
    EXPECT_EQ(Doble(f1(0), F1::Renta), 0) << "a negative base goes with the type";
    EXPECT_EQ(pagina->Campo(9)->AdmitNega, 0);
    EXPECT_TRUE(e.mensajes.claves().empty());
}

TEST_F(Pagina207, ElImporteF2MayorQueSuLimiteSeAvisaYQuedaACero)
{
    f2(0)[F2::Codigo] = 2;
    PonDoble(f2(0), F2::Importe1, 100);
    abre();
    ponDoble(57, 150);
    EXPECT_EQ(pagina->OnCellChanged(57), 0) << "the editor stays on the cell";
    EXPECT_EQ(e.mensajes.claves(), std::vector<std::string>{"100R170"});
    EXPECT_EQ(Doble(f2(0), F2::Importe2), 0);
    EXPECT_EQ(Doble(static_cast<unsigned char*>(pagina->Campo(57)->valor), 0), 0) << "and shows 0";

    e.mensajes.limpia();
    ponDoble(57, 100);
    EXPECT_EQ(pagina->OnCellChanged(57), 1);
    EXPECT_TRUE(e.mensajes.claves().empty());
    EXPECT_EQ(Doble(f2(0), F2::Importe2), 100);
}

TEST_F(Pagina207, UnaFilaF1SeAbreCuandoLaAnteriorTieneTitularYTipo)
{
    struct Caso {
        unsigned char titular;
        unsigned char tipo;
        bool abierta;
    };
    for (const Caso c : {Caso{0, 0, false}, Caso{2, 0, false}, Caso{2, '1', true}}) {
        SCOPED_TRACE(int(c.tipo));
        f1(0)[F1::Codigo] = c.titular;
        f1(0)[F1::Clase] = c.tipo;
        abre();
        EXPECT_FALSE(soloLectura(4)) << "row 0 is always open";
        EXPECT_EQ(!soloLectura(19), c.abierta);
        EXPECT_EQ(!soloLectura(21), c.abierta);
        EXPECT_EQ(!soloLectura(9), c.abierta) << "the base of row 0 once it has holder and type";
        EXPECT_TRUE(soloLectura(17) && soloLectura(18));
    }
}

TEST_F(Pagina207, LosSociosDeUnaEntidadSeGuardanEnSuFila)
{
    f1(0)[F1::Codigo] = 2;
    f1(0)[F1::Clase] = '2';
    abre();
    QTimer::singleShot(0, [] {
        auto* d = dynamic_cast<CDialogoDeclarado*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->plantilla().id, 1844);
        d->Edicion(1352)->setText(QStringLiteral("X"));  // the activity mark
        d->OnOK();
    });
    pagina->OnSocios(0);
    EXPECT_EQ(f1(0)[13], 1);
    EXPECT_EQ(f1(0)[F1::MarcaDeclarante], 1) << "the declarant's mark follows the dialog";

    // Type 1 has no partners: the button does nothing.
    f1(1)[F1::Codigo] = 2;
    f1(1)[F1::Clase] = '1';
    abre();
    pagina->OnSocios(1);
    EXPECT_EQ(f1(1)[13], 0);
}

}  // namespace
