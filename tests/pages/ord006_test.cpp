// Page 206: the product lines that the activity's key opens, a row without key locked, the check
// of the reduced yield, and the activity data dialog that the page opens by its number.
#include "entornopaginas.h"

#include <pages/renta/ord006.h>
#include <pages/renta/ord006controllist.h>

#include <dialogs/base/bloquesdialogos.h>
#include <dialogs/base/cdialogodeclarado.h>
#include <dialogs/base/registrodialogos.h>

#include <calc/bloquedatos100.h>
#include <platform/ui/constantes.h>
#include <views/controldescriptor.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

namespace E5 = DatosApartadoE5;
using L = ORD006ControlList;

// Tests write activity rows straight into the declaration's block and then call abre, so the page
// is built over data that is already there.
struct Pagina206 : ::testing::Test {
    EntornoPaginas e;
    std::unique_ptr<ORD006> pagina;

    void SetUp() override { e.CargaDeclaracion(); }
    void abre(ServiciosPagina servicios = {})
    {
        // The old page goes before the new one is built; the assignment alone would keep both
        // alive while Abre runs.
        pagina.reset();
        pagina = e.Abre<ORD006>(std::move(servicios));
        // Messages shown while opening are dropped, so a test compares exactly those its own
        // actions cause.
        e.mensajes.limpia();
    }
    unsigned char* fila(int k) { return e.bloque() + E5::Posicion.en(E5::fila(k)); }
    // Begins row k with a holder and its key, which is stored twice: as text in Tipo and as a
    // 32-bit number in Subtipo, so "8" also writes 8.
    void actividad(int k, const char* clave, unsigned char titular = 2)
    {
        fila(k)[E5::Codigo] = titular;
        PonTexto(fila(k), E5::Tipo, clave);
        const std::int32_t codigo = std::atoi(clave);
        std::memcpy(fila(k) + E5::Subtipo, &codigo, sizeof codigo);
    }
    bool editable(int campo) { return pagina->Campo(campo)->SoloLectur == 0; }
};

TEST_F(Pagina206, LaClaveDeLaActividadAbreSusLineasDeProductos)
{
    struct Caso {
        const char* clave;
        std::set<int> lineas;
        bool amortizacion;
    };
    const Caso casos[] = {{"8", {2, 5}, false},
                          {"9", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12}, true},
                          {"2", {2, 5, 13}, false},
                          {"0", {}, false}};
    const int b = L::PrimerCampo(0);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.clave);
        // Every case overwrites row 0 and only then opens the page; the key "0" stands for a row
        // without key.
        actividad(0, c.clave);
        abre();
        for (int j = 1; j <= 13; ++j)
            EXPECT_EQ(editable(b + 3 * j), c.lineas.count(j) == 1) << "line " << j;
        EXPECT_EQ(editable(b + 44), c.amortizacion);
        const bool conClave = std::string(c.clave) != "0";
        EXPECT_EQ(editable(b), conClave) << "a row without key keeps its holder locked";
        EXPECT_EQ(editable(b + 55), conClave);
        EXPECT_EQ(editable(b + 60), conClave);
    }
}

TEST_F(Pagina206, ElRendimientoQueExcedeSuLimiteSeAvisa)
{
    actividad(0, "1");
    abre();
    // The amounts go into the row as the list holds it, and OnCellChanged(63) then judges them:
    // with a yield of 1000, a reduction of 500 is refused with 0 and one of 300 is accepted with
    // 1.
    unsigned char* listada = pagina->ListaPagina()->FilaListada(0);
    PonDoble(listada, E5::RendimientoPropio, 1000);
    PonDoble(listada, E5::MinoracionFinal, 500);
    e.mensajes.responde(BOTON_CORREGIR);
    EXPECT_EQ(pagina->OnCellChanged(63), 0);
    EXPECT_EQ(e.mensajes.claves(), std::vector<std::string>{"100V210"});

    e.mensajes.limpia();
    // The row is fetched again, so the test does not rely on the earlier pointer outliving
    // OnCellChanged.
    PonDoble(pagina->ListaPagina()->FilaListada(0), E5::MinoracionFinal, 300);
    EXPECT_EQ(pagina->OnCellChanged(63), 1);
    EXPECT_TRUE(e.mensajes.claves().empty());
}

TEST_F(Pagina206, ElDialogoDeLaActividadSeAbrePorSuNumero)
{
    actividad(0, "1");
    int abierto = 0, clase = 0;
    AperturaDetalle apertura;
    // Notes the number the page asks for and hands back a dialog with an empty definition. Inside
    // this lambda e is the registry entry, not the fixture's environment.
    apertura.fabrica = [&abierto](const EntradaRegistro& e, QWidget* padre, int) -> std::unique_ptr<CDialogoDeclarado> {
        abierto = e.numero;
        return std::make_unique<CDialogoDeclarado>(DefinicionDialogo{}, padre);
    };
    apertura.ejecuta = [&clase](CDialogoDeclarado& d) {
        // The size is checked before the key byte is read: a buffer too short gives 0 and fails
        // the comparison with '1' below instead of reading past its end.
        clase = d.datos().size() > DatosActividadAgraria::ClaseActividad
                    ? d.datos()[DatosActividadAgraria::ClaseActividad]
                    : 0;
        const double participacion = 40.0;  // in an entity
        // The record begins with the share as an 8-byte double; the entity's NIF follows at byte
        // 8, nine characters without a terminator.
        std::memcpy(d.datos().data(), &participacion, sizeof participacion);
        std::memcpy(d.datos().data() + 8, "B12345678", 9);
        return IDOK;
    };
    abre({apertura, {}, {}});

    EXPECT_EQ(pagina->ListaPagina()->RowCommand(L::kSeccion, 0, 86), 1);
    EXPECT_EQ(abierto, 235);
    EXPECT_EQ(clase, '1') << "the dialog's copy carries the activity's key after its record";
    EXPECT_EQ(Doble(fila(0), E5::Porcentaje), 40.0);
    EXPECT_EQ(Texto(fila(0), E5::EntidadNif, 9), "B12345678");
    EXPECT_EQ(fila(0)[E5::EntidadCodigo], 2) << "the holder of the entity part";
    EXPECT_EQ(fila(0)[E5::CodigoActividad], 0);

    // Without the program's table there is no dialog, and nothing changes.
    abre();
    // The command returns 1 here as well, so it is the share still at 40 that shows nothing was
    // written.
    EXPECT_EQ(pagina->ListaPagina()->RowCommand(L::kSeccion, 0, 86), 1);
    EXPECT_EQ(Doble(fila(0), E5::Porcentaje), 40.0);
}

}  // namespace
