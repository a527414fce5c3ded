// The module cells in the running program: a distance module on page 205 opens its dialog from
// the keyboard and OK stores the quantity in the activity's row; a product class cell on page 206
// opens its yield dialog.
#include "declaracionesguardadas.h"
#include "programaprueba.h"

#include <calc/bloquedatos100.h>
#include <controls/cdlgdescripcionproducto.h>
#include <controls/cdoubleedit.h>
#include <controls/cmodsempreedit.h>
#include <controls/cmodulosedit.h>
#include <core/ckodaldoc.h>
#include <core/esquemadatred.h>
#include <dialogs/modulos/cdlgmodulo.h>
#include <dialogs/modulos/cdlgproducto.h>
#include <pages/paginarenta.h>
#include <platform/db/basedatos.h>
#include <shell/crentaapp.h>
#include <tools/liquida/descripcionbloque.h>
#include <views/cmainframe.h>

#include <QApplication>
#include <QDir>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace E4 = DatosApartadoE4;
namespace E5 = DatosApartadoE5;
namespace RM = RegistroModulo;

// The eight bytes are copied out because a field's place in the block is a plain byte offset, with
// no promise that it is aligned for a double; a cast pointer would rely on that.
double doble(const unsigned char* p)
{
    double v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The demonstration declaration with a taxi activity of the declarant whose first module counts
// kilometres, and a farming activity of key 1.
void guarda(const std::string& carpeta, const std::string& clave)
{
    std::vector<unsigned char> bloque = BloqueConTaxi();
    unsigned char* fila = bloque.data() + E4::Posicion.en(E4::fila(0));
    unsigned char* modulo = fila + E4::modulo(0);
    // The kind decides which dialog the quantity cell opens: the tests find 321 for kind 12. The
    // cell reports it back through TipoModulo().
    modulo[RM::Tipo] = 12;
    // memcpy takes exactly AnchoModuloDescripcion bytes and does not stop at the terminator, so
    // the literal carries its own padding blanks. Shortening it would read past its end. The same
    // holds for the name below, which the dialog later shows as its title without the blanks.
    std::memcpy(modulo + E4::ModuloTexto, "Distancia recorrida     ", E4::AnchoModuloDescripcion);
    std::memcpy(modulo + RM::Nombre, "DISTANCIA      ", RM::AnchoNombre);
    unsigned char* agricola = bloque.data() + E5::Posicion.en(E5::fila(0));
    agricola[E5::Codigo] = 2;
    // The key is stored as the character '1', not as the number 1, while the subtype below is a
    // 32-bit integer and is copied with all its four bytes.
    agricola[E5::Tipo] = '1';
    const std::int32_t uno = 1;
    std::memcpy(agricola + E5::Subtipo, &uno, sizeof uno);
    GuardaDeclaraciones(carpeta, {{clave, 2, bloque}});
}

// Goes to page 200 + pagina with the editor on the field of zero-based index campo. The result is
// null when no declaration is open or its current view is not a CPaginaRenta, so callers check it
// before use.
CPaginaRenta* abreModulosEn(ProgramaPrueba& programa, int pagina, int campo)
{
    programa.marco()->OnIrAPaginaCampo(static_cast<uintptr_t>(pagina), campo);
    QApplication::processEvents();
    CKodalDoc* doc = programa.app().DameDocumento();
    auto* vista = doc ? dynamic_cast<CPaginaRenta*>(doc->vistaActual()) : nullptr;
    // Control ids run one above field indexes: index 8 is the control of id 9. When the jump left
    // no editor, or left it on another field, the field is activated directly.
    if (vista && (!vista->editor() || vista->editor()->IdControl() != campo + 1))
        vista->ActivaCampo(campo);
    return vista;
}

// "Renta agricola" opened from the index, on page 206's product cell of class 4 (field 15).
CPaginaRenta* abreClaseCuatro(ProgramaPrueba& programa)
{
    guarda(programa.carpetaDatos(), "Renta agricola");
    // The declaration has to be on disk before the program starts, since the index opens it by
    // name during Arranca. A failed start gives null, which the callers' first assertion catches.
    return programa.Arranca(AbreEnIndice("Renta agricola")) ? abreModulosEn(programa, 6, 15) : nullptr;
}

}  // namespace

TEST(ModulosPrograma, TypingInADistanceModuleOpensItsDialogAndOkStoresTheQuantity)
{
    ProgramaPrueba programa;
    guarda(programa.carpetaDatos(), "Renta con modulos");
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("Renta con modulos")));
    CPaginaRenta* vista = abreModulosEn(programa, 5, 8);
    ASSERT_NE(vista, nullptr);
    ASSERT_EQ(vista->DameNumeroPagina(), 205);
    auto* celda = dynamic_cast<CModsEmpreEdit*>(vista->editor());
    ASSERT_NE(celda, nullptr) << "the first module's quantity";
    ASSERT_EQ(celda->TipoModulo(), 12);
    ASSERT_NE(celda->boton(), nullptr);

    std::string titulo;
    int dialogo = 0;
    // The dialog is modal, so the key click below does not return until it closes. The timer is
    // therefore set first: it fires inside the dialog's own event loop, fills it in and ends it,
    // and the captured variables carry out what it saw.
    QTimer::singleShot(0, [&] {
        auto* d = dynamic_cast<CDlgModulo*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        dialogo = d->plantilla().id;
        titulo = d->windowTitle().toStdString();
        CDoubleEdit* km = d->Edicion(1595);
        // These calls stand in for typing and leaving the box: the text is put in, marked as
        // changed and stored, and then the dialog is told that the field was left, all before OK.
        km->PonTexto("12345");
        km->SetModify(1);
        km->GuardaDato();
        d->OnSalidaCampo(1595);
        d->OnOK();
    });
    // The 7 only opens the dialog. It must not reach the quantity, which is checked below against
    // the figure derived from the kilometres.
    QTest::keyClick(celda, '7');
    QApplication::processEvents();
    EXPECT_EQ(dialogo, 321);
    EXPECT_EQ(titulo, "DISTANCIA");
    CKodalDoc* doc = programa.app().DameDocumento();
    const unsigned char* modulo = doc->Bloque() + E4::Posicion.en(E4::fila(0) + E4::modulo(0));
    // The quantity counts thousands of kilometres with two decimals: 12345 / 1000 = 12.345, kept
    // as 12.34 and not raised to 12.35. The kilometres themselves stay whole in the module's first
    // breakdown figure.
    EXPECT_DOUBLE_EQ(doble(modulo + RM::Cantidad), 12.34);
    EXPECT_DOUBLE_EQ(doble(modulo + RM::dato(0)), 12345) << "the breakdown is stored with it";
    EXPECT_TRUE(doc->IsModified());
}

TEST(ModulosPrograma, AProductClassCellOpensItsYieldDialog)
{
    ProgramaPrueba programa;
    CPaginaRenta* vista = abreClaseCuatro(programa);
    ASSERT_NE(vista, nullptr);
    ASSERT_EQ(vista->DameNumeroPagina(), 206);
    auto* celda = dynamic_cast<CModulosEdit*>(vista->editor());
    ASSERT_NE(celda, nullptr) << "the line of class 4";
    ASSERT_NE(celda->descripcion(), nullptr);
    EXPECT_EQ(celda->descripcion()->Texto(), "Ganado bovino de carne y cunicultura.");

    std::string titulo;
    double indice = 0;
    QTimer::singleShot(0, [&] {
        auto* d = dynamic_cast<CDlgProducto*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        titulo = d->windowTitle().toStdString();
        // The index is read before any income is entered, so it is the dialog's starting value. It
        // explains the yield checked at the end: 1000 x 0.26 = 260.
        indice = d->Dato(E5::ProductoIndice);
        CDoubleEdit* ingresos = d->Edicion(1809);
        ingresos->PonTexto("1000");
        ingresos->SetModify(1);
        ingresos->GuardaDato();
        d->OnSalidaCampo(1809);
        d->OnOK();
    });
    QTest::keyClick(celda, '5');
    QApplication::processEvents();
    EXPECT_EQ(titulo, "PRODUCTO 4");
    EXPECT_DOUBLE_EQ(indice, 0.26);
    CKodalDoc* doc = programa.app().DameDocumento();
    const unsigned char* fila = doc->Bloque() + E5::Posicion.en(E5::fila(0));
    EXPECT_DOUBLE_EQ(doble(fila + E5::producto(4, 0) + E5::ProductoRendimiento), 260);
    // One product alone has income here, so the group's total equals the 1000 typed.
    EXPECT_DOUBLE_EQ(doble(fila + E5::Grupos[3].volumen), 1000) << "the page's calculation adds the incomes up";
}

// The description of the product class stays under its cell, from the cell's right edge (or ending at
// its left edge), wherever the page scrolls.
TEST(ModulosPrograma, TheProductDescriptionMovesWithItsCellWhenThePageScrolls)
{
    ProgramaPrueba programa;
    CPaginaRenta* vista = abreClaseCuatro(programa);
    ASSERT_NE(vista, nullptr);
    auto* celda = dynamic_cast<CModulosEdit*>(vista->editor());
    ASSERT_NE(celda, nullptr);
    ASSERT_NE(celda->descripcion(), nullptr);
    ASSERT_NE(celda->boton(), nullptr);
    QScrollBar* barra = nullptr;
    for (QScrollBar* b : vista->findChildren<QScrollBar*>())
        if (b->orientation() == Qt::Vertical)
            barra = b;
    ASSERT_NE(barra, nullptr);
    // The window is made small so that the page cannot fit in it. Without at least 40 units of
    // scroll range the first step below could not move the cell by its full distance.
    programa.marco()->resize(640, 360);
    QApplication::processEvents();
    ASSERT_GT(barra->maximum(), 40) << "the page scrolls";

    // Both offsets are worked out from the starting position before the loop runs, the second one
    // held at 0 or above. From 0 the bar goes to 40 and back to 0; from 100 it would go to 140 and
    // then 60.
    for (const int desplazamiento : {barra->value() + 40, barra->value() - 40 < 0 ? 0 : barra->value() - 40}) {
        SCOPED_TRACE(desplazamiento);
        const QRect antes = celda->geometry();
        barra->setValue(desplazamiento);
        QApplication::processEvents();

        const CDlgDescripcionProducto* d = celda->descripcion();
        EXPECT_NE(celda->geometry(), antes) << "the cell moved";
        // QRect::bottom() is the last row inside the rectangle, so the first row below is one
        // more: a cell at y 100 and 20 high has its bottom at 119 and the description at 120.
        // right() works the same way across.
        EXPECT_EQ(d->y(), celda->geometry().bottom() + 1);
        EXPECT_TRUE(d->x() == celda->geometry().right() + 1 || d->geometry().right() + 1 == celda->x())
            << d->x() << " beside " << celda->x() << "-" << celda->geometry().right();
    }
}

// Escape is a character like any other there: it opens the yield dialog, and Cancel stores nothing.
TEST(ModulosPrograma, EscapeInAProductClassCellOpensItsYieldDialog)
{
    ProgramaPrueba programa;
    CPaginaRenta* vista = abreClaseCuatro(programa);
    ASSERT_NE(vista, nullptr);
    auto* celda = dynamic_cast<CModulosEdit*>(vista->editor());
    ASSERT_NE(celda, nullptr) << "the line of class 4";
    CKodalDoc* doc = programa.app().DameDocumento();
    // A copy of the whole block, so that the comparison after Cancel finds a change in any field
    // and not just in the product's own.
    const std::vector<unsigned char> antes(doc->Bloque(), doc->Bloque() + doc->TamanioBloque());

    std::string titulo;
    // The answer is registered before the key is sent, because the modal dialog holds up the key
    // click until something closes it.
    programa.CuandoModal<CDlgProducto>([&titulo](CDlgProducto& d) {
        titulo = d.windowTitle().toStdString();
        d.OnCancel();
    });
    QTest::keyClick(celda, Qt::Key_Escape);
    QApplication::processEvents();

    EXPECT_EQ(titulo, "PRODUCTO 4");
    EXPECT_TRUE(std::equal(antes.begin(), antes.end(), doc->Bloque()));
    programa.servicios.respuestasCaja = {IDNO};
}

// Escape in a module quantity that only its dialog gives (hours of staff, non-salaried staff,
// distance) opens that dialog, 213 for the hours when the row says the staff rose; Cancel stores
// nothing. In a quantity that may be typed (kind 5) Escape opens nothing and the breakdown typed in
// the dialog stays.
TEST(ModulosPrograma, EscapeInADialogOnlyQuantityOpensItsDialogAndKeepsATypedOnesBreakdown)
{
    // Kinds 1, 15 and 16 are the staff hours, and the flag of the row chooses between dialogs 201
    // and 213 for them. The other kinds are tried with the flag off. Kind 5 is the one that may be
    // typed, so its expected number is 0.
    const struct {
        int tipo;
        bool aumento;  // byte 64 of the row: staff rose in 2000
        int dialogo;   // 0: none opens
    } casos[] = {{1, false, 201}, {1, true, 213},   {15, false, 201}, {16, true, 213},
                 {2, false, 216}, {12, false, 321}, {5, false, 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << "kind " << c.tipo << (c.aumento ? ", staff rose" : ""));
        // Each case has its own program and its own saved declaration, so a block or an answer
        // left by one case cannot reach the next.
        ProgramaPrueba programa;
        {
            std::vector<unsigned char> bloque = BloqueConTaxi();
            unsigned char* fila = bloque.data() + E4::Posicion.en(E4::fila(0));
            fila[E4::Informacion + InfoActividad::AumentoPersonal] = c.aumento ? 1 : 0;
            unsigned char* modulo = fila + E4::modulo(0);
            modulo[RM::Tipo] = static_cast<unsigned char>(c.tipo);
            std::memcpy(modulo + RM::Nombre, "MODULO         ", RM::AnchoNombre);
            // The quantity agrees with its breakdown, 20 x 3 = 60, so the record starts out
            // consistent and a change can only come from the key press.
            const double cantidad = 60, unidades = 20, dias = 3;
            std::memcpy(modulo + RM::Cantidad, &cantidad, sizeof cantidad);
            std::memcpy(modulo + RM::dato(0), &unidades, sizeof unidades);
            std::memcpy(modulo + RM::dato(1), &dias, sizeof dias);
            GuardaDeclaraciones(programa.carpetaDatos(), {{"Renta escape", 2, bloque}});
        }
        ASSERT_TRUE(programa.Arranca(AbreEnIndice("Renta escape")));
        CPaginaRenta* vista = abreModulosEn(programa, 5, 8);
        ASSERT_NE(vista, nullptr);
        auto* celda = dynamic_cast<CModsEmpreEdit*>(vista->editor());
        ASSERT_NE(celda, nullptr) << "the first module's quantity";
        ASSERT_EQ(celda->TipoModulo(), c.tipo);
        celda->setFocus();
        const std::string texto = celda->Texto();
        CKodalDoc* doc = programa.app().DameDocumento();
        const std::vector<unsigned char> antes(doc->Bloque(), doc->Bloque() + doc->TamanioBloque());

        int dialogo = 0;
        std::string titulo;
        // This is registered for kind 5 too, where it is not expected to run: dialogo then stays
        // at 0 and the title is not checked.
        programa.CuandoModal<CDlgModulo>([&](CDlgModulo& d) {
            dialogo = d.plantilla().id;
            titulo = d.windowTitle().toStdString();
            d.OnCancel();
        });
        QTest::keyClick(celda, Qt::Key_Escape);
        QApplication::processEvents();

        EXPECT_EQ(dialogo, c.dialogo);
        if (c.dialogo) {
            EXPECT_EQ(titulo, "MODULO");
        }
        EXPECT_TRUE(std::equal(antes.begin(), antes.end(), doc->Bloque())) << "the record stays";
        // The cell must still be the page's editor before its text is read through the same
        // pointer; a replaced editor would leave celda pointing at an object no longer in use.
        ASSERT_EQ(vista->editor(), celda);
        EXPECT_EQ(celda->Texto(), texto);
        EXPECT_EQ(programa.mensajes(), std::vector<std::string>{});
        programa.servicios.respuestasCaja = {IDNO};
    }
}
