// The product class edit and the module quantity edit: what opens which dialog with what, what
// comes back, and what typing and Delete do to the module record.
#include <tests/controls/entornoedits.h>

#include <controls/cmodsempreedit.h>
#include <controls/cmodulosedit.h>
#include <controls/enlacesmodulos.h>

#include <calc/bloquedatos100.h>
#include <core/cmensajedlg.h>
#include <platform/ui/constantes.h>

#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

namespace E4 = DatosApartadoE4;
namespace E5 = DatosApartadoE5;
namespace IA = InfoActividad;
namespace RM = RegistroModulo;

// The records are plain byte arrays, so a double is copied out and not read through a cast
// pointer, which would break the alignment and aliasing rules.
double doble(const unsigned char* p)
{
    double v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

void ponDoble(unsigned char* p, double v) { std::memcpy(p, &v, sizeof v); }

/// Records every dialog asked for; answers `respuesta` after `alProducto` / `alModulo` ran.
struct DialogosFalsos : IDialogosModulos {
    int AbreProducto(CEditEx&, PeticionProducto& p) override
    {
        // The callback plays the user and may change the request. The copy is recorded afterwards,
        // so a test sees the block as the dialog left it, changes included, whatever the answer.
        if (alProducto)
            alProducto(p);
        productos.push_back(p);
        return respuesta;
    }
    int AbreModulo(CEditEx&, PeticionModulo& p) override
    {
        if (alModulo)
            alModulo(p);
        modulos.push_back(p);
        return respuesta;
    }
    std::vector<PeticionProducto> productos;
    std::vector<PeticionModulo> modulos;
    std::function<void(PeticionProducto&)> alProducto;
    std::function<void(PeticionModulo&)> alModulo;
    int respuesta = IDOK;
};

// Counts the notices the parent received with this code, whichever control sent them.
int avisos(const EntornoEdits& e, int codigo)
{
    return static_cast<int>(std::count_if(e.padre.avisos.begin(), e.padre.avisos.end(),
                                          [codigo](const auto& a) { return a.second == codigo; }));
}

/// A farming row whose product class `clase` is the edited field.
struct Producto {
    // `enlace` and the descriptor point into `fila`, and the edit works on those bytes directly.
    // The row must therefore keep its size and place while the edit is in use.
    EntornoEdits entorno;
    std::vector<unsigned char> fila = std::vector<unsigned char>(E5::TamanoFila, 0);
    EnlaceProducto enlace;
    std::shared_ptr<DialogosFalsos> dialogos = std::make_shared<DialogosFalsos>();
    CModulosEdit* edit = nullptr;

    /// `donde`: where the edit stands in its parent of `anchoPadre` pixels when it is created.
    explicit Producto(int clase, std::int32_t tipo = 0, char caracter = '1', QRect donde = {}, int anchoPadre = 0)
    {
        std::memcpy(fila.data() + E5::Subtipo, &tipo, sizeof tipo);
        fila[E5::Tipo] = static_cast<unsigned char>(caracter);
        enlace = {fila.data() + E5::producto(clase, 0), 0, clase};
        ControlDescriptor* d = entorno.Descriptor("M12*1.0");
        // The edited value is the volume cell of the class, while the link leads to the product
        // block behind it.
        d->valor = fila.data() + E5::Grupos[clase - 1].volumen;
        d->DatosEnlace = &enlace;
        edit = new CModulosEdit(d);
        // The fake dialogs, the parent and the geometry are all set before AlCrear, because the
        // button and the pop-up are placed from where the edit stands at that moment.
        edit->PonDialogos(dialogos);
        entorno.Pon(edit);
        if (anchoPadre > 0)
            entorno.padre.resize(anchoPadre, 600);
        if (donde.isValid())
            edit->setGeometry(donde);
        edit->AlCrear();
    }
    // Reads the double at offset `o` of the stored block, so it serves for volumes as well as
    // indices.
    double indice(std::size_t o) const { return doble(static_cast<unsigned char*>(enlace.producto) + o); }
};

/// An activity row whose module `g` (of unit kind `tipo`) is the edited field.
struct Modulo {
    EntornoEdits entorno;
    std::vector<unsigned char> fila = std::vector<unsigned char>(E4::TamanoFila, 0);
    EnlaceModulo enlace;
    std::shared_ptr<DialogosFalsos> dialogos = std::make_shared<DialogosFalsos>();
    CModsEmpreEdit* edit = nullptr;

    // Fills the record with values other than 0, so that any clearing shows: breakdown cells 1 to
    // 12, quantity 4 and result 9. `prepara` runs after these defaults, so it can override them,
    // and before the edit exists, so the edit starts from the final row.
    explicit Modulo(int tipo, int g = 2, std::function<void(unsigned char* fila)> prepara = {})
    {
        unsigned char* r = fila.data() + E4::modulo(g);
        // The kind occupies a single signed byte of the record.
        r[RM::Tipo] = static_cast<unsigned char>(static_cast<signed char>(tipo));
        // The name is padded with blanks to its fixed width; the dialog's title is expected
        // without them.
        std::memcpy(r + RM::Nombre, "MESAS          ", RM::AnchoNombre);
        for (int i = 0; i < 12; ++i)
            ponDoble(r + RM::dato(i), i + 1);
        ponDoble(r + RM::Cantidad, 4);
        ponDoble(r + RM::Resultado, 9);
        fila[E4::Codigo] = 2;
        if (prepara)
            prepara(fila.data());
        enlace = {r, 0, g};
        ControlDescriptor* d = entorno.Descriptor("M9.2");
        d->valor = r + RM::Cantidad;
        d->DatosEnlace = &enlace;
        edit = new CModsEmpreEdit(d);
        edit->PonDialogos(dialogos);
        entorno.Pon(edit);
        edit->AlCrear();
    }
    unsigned char* registro() { return static_cast<unsigned char*>(enlace.grupo); }
    bool desgloseVacio()
    {
        // Looks at the raw bytes, which are all zero exactly when each double in the breakdown is
        // positive zero.
        const unsigned char* r = registro();
        return std::all_of(r + RM::Desglose, r + RM::Desglose + RM::TamanoDesglose, [](unsigned char b) { return !b; });
    }
};

}  // namespace

TEST(CModulosEdit, EachClassTakesItsFixedIndexAndItsDialog)
{
    struct Caso {
        int clase;
        std::int32_t tipo;
        char caracter;
        double indice;
        DialogoProducto dialogo;
    };
    // The activity type can change the index within a class: class 4 gives 0.26 with type 0 and
    // 0.36 with type 7. The character can change the dialog: class 8 opens the land dialog with
    // '1' and its second form with '9'.
    const Caso casos[] = {
        {4, 0, '1', 0.26, DialogoProducto::RestoProductos},
        {4, 7, '1', 0.36, DialogoProducto::RestoProductos},
        {1, 7, '1', 0.23, DialogoProducto::PorcinoAvicultura},
        {11, 7, '1', 0.42, DialogoProducto::RestoProductos},
        {13, 0, '1', 0.56, DialogoProducto::RestoProductos},
        {8, 0, '1', 0.37, DialogoProducto::RestoProductosTierras},
        {8, 7, '9', 0.47, DialogoProducto::RestoProductos2},
        {12, 7, '1', 0.52, DialogoProducto::RestoProductos},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "class " << c.clase << " type " << c.tipo);
        EXPECT_DOUBLE_EQ(
            IndicesRendimiento[static_cast<std::size_t>(CModulosEdit::DamePosicionIndice(c.clase, c.tipo))], c.indice);
        EXPECT_EQ(CModulosEdit::DialogoDeClase(c.clase, c.caracter), c.dialogo);
    }
}

TEST(CModulosEdit, ATypedDigitOpensTheClassDialogWithItsFixedIndicesAndOkStoresTheBlock)
{
    Producto t(4);
    // A stale index in the stored block is replaced by the class's.
    ponDoble(static_cast<unsigned char*>(t.enlace.producto) + E5::ProductoIndice, 0.99);
    // Plays a user who enters an income of 1000 in the dialog. The default answer is OK, so the
    // block with this figure must come back to the row.
    t.dialogos->alProducto = [](PeticionProducto& p) { ponDoble(p.bloque.data() + E5::ProductoVolumen, 1000); };
    QTest::keyClick(t.edit, '5');
    ASSERT_EQ(t.dialogos->productos.size(), 1u);
    const PeticionProducto& p = t.dialogos->productos[0];
    EXPECT_EQ(p.titulo, "PRODUCTO 4");
    EXPECT_EQ(p.dialogo, DialogoProducto::RestoProductos);
    ASSERT_EQ(p.bloque.size(), 80u);
    EXPECT_DOUBLE_EQ(doble(p.bloque.data() + E5::ProductoIndice), 0.26);
    EXPECT_EQ(t.edit->Texto(), "") << "the digit is never typed";
    EXPECT_DOUBLE_EQ(t.indice(E5::ProductoIndice), 0.26);
    EXPECT_DOUBLE_EQ(t.indice(E5::ProductoVolumen), 1000);
    EXPECT_EQ(avisos(t.entorno, EN_DETALLECAMBIADO), 1);
    EXPECT_EQ(t.edit->GetModify(), 1);

    // Cancel: nothing stored, nothing told.
    Producto c(1, 7);
    // The same change is made, but the answer is Cancel: the 5 stays in the request and the stored
    // volume remains 0.
    c.dialogos->respuesta = IDCANCEL;
    c.dialogos->alProducto = [](PeticionProducto& p) { ponDoble(p.bloque.data() + E5::ProductoVolumen, 5); };
    ASSERT_NE(c.edit->boton(), nullptr);
    c.edit->boton()->click();
    ASSERT_EQ(c.dialogos->productos.size(), 1u);
    // This class has three fixed index cells, 48 bytes apart, and all of them must arrive filled.
    for (std::size_t o : {8u, 56u, 104u})
        EXPECT_DOUBLE_EQ(doble(c.dialogos->productos[0].bloque.data() + o), 0.23) << o;
    EXPECT_EQ(c.indice(E5::ProductoVolumen), 0);
    EXPECT_EQ(avisos(c.entorno, EN_DETALLECAMBIADO), 0);
}

TEST(CModulosEdit, TheDescriptionPopUpShowsTheClassAndGoesWithTheEdit)
{
    Producto t(9);
    ASSERT_NE(t.edit->descripcion(), nullptr);
    EXPECT_EQ(t.edit->descripcion()->Texto(), "Ganado ovino de leche y caprino de leche.");
    EXPECT_FALSE(t.edit->descripcion()->isHidden());
    EXPECT_GE(t.edit->descripcion()->y(), t.edit->geometry().bottom());
    // QPointer turns null when its object is destroyed, so it can be asked after the edit is gone;
    // a plain pointer would dangle.
    QPointer<CDlgDescripcionProducto> popup = t.edit->descripcion();
    delete t.edit;
    EXPECT_TRUE(popup.isNull());

    // The longest description is shown whole.
    Producto largo(8);
    const CDlgDescripcionProducto* d = largo.edit->descripcion();
    const QLabel* texto = d->findChild<QLabel*>();
    // Compares the room inside the frame with the height the wrapped text needs at that width,
    // less 6 pixels for margins.
    EXPECT_GE(d->contentsRect().height(), texto->heightForWidth(d->contentsRect().width() - 6));
    std::cout << d->contentsRect().height() << " vs " << texto->heightForWidth(d->contentsRect().width() - 6) << " w "
              << d->contentsRect().width() << " n " << texto->text().size() << " pt " << texto->font().pointSize()
              << std::endl;
}

// The pop-up stands under the edit from the edit's right edge (below its square button); when it
// would pass the parent's right edge, it ends at the edit's left edge.
TEST(CModulosEdit, TheDescriptionPopUpStartsAtTheEditsRightEdgeOrEndsAtItsLeftEdge)
{
    const struct {
        const char* caso;
        QRect edit;
        int anchoPadre;
        bool aLaDerecha;
    } casos[] = {
        {"room at the right", {100, 40, 80, 20}, 1000, true},
        {"no room at the right", {450, 40, 80, 20}, 600, false},
    };
    for (const auto& c : casos) {
        Producto t(4, 0, '1', c.edit, c.anchoPadre);
        const CDlgDescripcionProducto* d = t.edit->descripcion();
        ASSERT_NE(d, nullptr);
        // The edit as created: narrowed to make room for its button.
        const QRect e = t.edit->geometry();
        ASSERT_NE(t.edit->boton(), nullptr);
        ASSERT_GT(t.edit->boton()->x(), e.x() + e.width() - 1) << "the button stands right of the edit";
        // At the right, the pop-up starts on the first pixel after the edit; otherwise it is moved
        // back by its own width so that it ends where the edit begins.
        const int x = c.aLaDerecha ? e.x() + e.width() : e.x() - d->width();
        EXPECT_EQ(d->pos(), QPoint(x, e.y() + e.height())) << c.caso;
    }
}

TEST(CModulosEdit, AOnePersonViewRefusesTypingAndOpensTheDialogReadOnly)
{
    Producto t(4);
    // Switches to the view of person 2 in a household with a spouse. The view goes along in the
    // request, which is how the dialog learns what it may let the user change.
    t.entorno.documento.ConConyuge(2);
    QTest::keyClick(t.edit, '5');
    EXPECT_TRUE(t.dialogos->productos.empty());
    t.edit->boton()->click();
    // Checked after both the key and the click, so together they may leave just one message.
    EXPECT_EQ(t.entorno.Mensajes(), std::vector<std::string>{"WIN007"});
    ASSERT_EQ(t.dialogos->productos.size(), 1u);
    EXPECT_EQ(t.dialogos->productos[0].vista.vistaPersona, 2);
    EXPECT_EQ(t.dialogos->productos[0].vista.otrosTitulares, 1);
}

TEST(CModsEmpreEdit, OnlyTheKindsWithADialogGetAButton)
{
    for (int tipo : {3, 54})
        EXPECT_EQ(Modulo(tipo).edit->boton(), nullptr) << tipo;
    // Kind 26 has a button but no dialog behind it. The click asks for none, turns the kind into
    // -1 and leaves the quantity of 4 untouched.
    Modulo t(26);
    ASSERT_NE(t.edit->boton(), nullptr);
    t.edit->boton()->click();
    EXPECT_TRUE(t.dialogos->modulos.empty());
    EXPECT_EQ(t.edit->TipoModulo(), -1) << "a listed kind without dialog becomes a plain edit";
    EXPECT_DOUBLE_EQ(doble(t.registro() + RM::Cantidad), 4);
}

TEST(CModsEmpreEdit, EveryKeyOfAStaffKindOpensItsDialogAndIsNotTyped)
{
    Modulo t(1);
    QTest::keyClick(t.edit, '5');
    // Kind 15 leads to dialog 213 with the staff increase flag set in the activity's data. A
    // letter is used here to show that it is not just digits that open the dialog.
    Modulo aumento(15, 2, [](unsigned char* f) { f[E4::Informacion + IA::AumentoPersonal] = 1; });
    QTest::keyClick(aumento.edit, 'a');
    ASSERT_EQ(t.dialogos->modulos.size(), 1u);
    EXPECT_EQ(t.dialogos->modulos[0].dialogo, 201);
    ASSERT_EQ(aumento.dialogos->modulos.size(), 1u);
    EXPECT_EQ(aumento.dialogos->modulos[0].dialogo, 213);
    // The key is swallowed and the fake dialog changes nothing, so the old quantity is still
    // shown.
    EXPECT_EQ(t.edit->Texto(), "4");
}

TEST(CModsEmpreEdit, TypingAQuantityDropsTheBreakdown)
{
    Modulo t(5);
    // Without the selection the 7 would be added to the 4 already there.
    t.edit->selectAll();
    QTest::keyClick(t.edit, '7');
    EXPECT_EQ(t.edit->Texto(), "7");
    // The breakdown explained the old quantity of 4. Once another is typed it no longer matches,
    // so it must go.
    EXPECT_TRUE(t.desgloseVacio());
    EXPECT_TRUE(t.dialogos->modulos.empty());
}

TEST(CModsEmpreEdit, DeleteInADialogOnlyFieldEmptiesTheModuleAndTellsThePageOnce)
{
    Modulo t(12);
    QTest::keyClick(t.edit, Qt::Key_Delete);
    // Quantity, result and breakdown are cleared together, with a single notice, so the page
    // recalculates from a consistent record.
    EXPECT_EQ(doble(t.registro() + RM::Cantidad), 0);
    EXPECT_EQ(doble(t.registro() + RM::Resultado), 0);
    EXPECT_TRUE(t.desgloseVacio());
    EXPECT_EQ(avisos(t.entorno, EN_DETALLECAMBIADO), 1);
    EXPECT_EQ(t.edit->Texto(), "");

    // Not in a one-person view of a household.
    Modulo v(12);
    // The deletion must be refused as a whole: the quantity stays, a message is shown and the page
    // is told nothing.
    v.entorno.documento.ConConyuge(2);
    QTest::keyClick(v.edit, Qt::Key_Delete);
    EXPECT_DOUBLE_EQ(doble(v.registro() + RM::Cantidad), 4);
    EXPECT_EQ(v.entorno.Mensajes(), std::vector<std::string>{"WINR007"});
    EXPECT_EQ(avisos(v.entorno, EN_DETALLECAMBIADO), 0);

    // Nor does a quantity that may be typed lose its breakdown there.
    Modulo w(5);
    w.entorno.documento.ConConyuge(2);
    QTest::keyClick(w.edit, Qt::Key_Delete);
    // Kind 5 would drop its breakdown when edited, so the refusal has to come before that
    // clearing.
    EXPECT_FALSE(w.desgloseVacio());
    EXPECT_EQ(w.entorno.Mensajes(), std::vector<std::string>{"WINR007"});
}

TEST(CModsEmpreEdit, TheDialogGetsTheRecordAndTheActivityAndOkStoresItBack)
{
    // The activity's code, days, percentage and employees are planted in the row, outside the
    // module record, to prove that the edit gathers them for the request.
    Modulo t(4, 3, [](unsigned char* f) {
        f[E4::Codigo] = 3;
        ponDoble(f + E4::Informacion + IA::Dias, 120);
        ponDoble(f + E4::Informacion + IA::Porcentaje, 25);
        ponDoble(f + E4::Informacion + IA::Empleados, 2);
    });
    t.dialogos->alModulo = [](PeticionModulo& p) { ponDoble(p.registro.data() + RM::Cantidad, 3.5); };
    QTest::mouseDClick(t.edit, Qt::LeftButton);
    ASSERT_EQ(t.dialogos->modulos.size(), 1u);
    const PeticionModulo& p = t.dialogos->modulos[0];
    EXPECT_EQ(p.dialogo, 210);
    EXPECT_EQ(p.titulo, "MESAS");
    EXPECT_EQ(p.columnas, (std::vector<std::string>{"CAPACIDAD", "MESAS"}));
    EXPECT_EQ(p.titular, 3);
    EXPECT_DOUBLE_EQ(p.porcentaje, 25);
    EXPECT_DOUBLE_EQ(p.empleados, 2);
    // The days come from the activity and are written into the record sent to the dialog; the
    // fixture left that cell alone.
    EXPECT_DOUBLE_EQ(doble(p.registro.data() + RM::DiasActividad), 120);
    EXPECT_DOUBLE_EQ(doble(p.registro.data() + RM::dato(0)), 1) << "the breakdown goes with the record";
    EXPECT_DOUBLE_EQ(doble(t.registro() + RM::Cantidad), 3.5);
    // OK copies the record back with the days added on the way out, and not just the quantity the
    // dialog changed.
    EXPECT_DOUBLE_EQ(doble(t.registro() + RM::DiasActividad), 120);
    EXPECT_EQ(avisos(t.entorno, EN_DETALLECAMBIADO), 1);
    EXPECT_EQ(t.edit->Texto(), "3,5");
}
