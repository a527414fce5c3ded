// In the declarant's view of a return with a spouse, a cell not open to one person's editing takes no
// value from the clipboard, gives none to it by cutting, takes no calculator result and keeps its
// check mark at Delete: each is refused with "WINR007", as typing is, and the declaration keeps its
// bytes. In the family unit's view the same steps change the cell. The church assignment's box, open to
// every view, clears at Delete in each.
#include "mecanografo.h"

#include <tests/app/declaracionesguardadas.h>
#include <tests/app/programaprueba.h>

#include <calc/bloquedatos100.h>
#include <controls/ceditex.h>
#include <core/ckodaldoc.h>
#include <platform/ui/constantes.h>
#include <shell/crentaapp.h>
#include <views/cdlgcalculadora.h>
#include <views/ckodalview.h>
#include <views/comandos.h>
#include <views/controldescriptor.h>

#include <QApplication>
#include <QClipboard>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using M = Mecanografo;

struct PasoPersona {
    const char* que;
    int pagina;
    const char* campo;
    std::vector<M::Celda> antes;  // typed in the family unit's view first
    std::function<void(ProgramaPrueba&)> paso;
};

// An amount the family shares (page 210), one of each person (page 201) and a mark of each person
// (page 201), none open to one person.
const std::vector<M::Celda> kImporte = {{"GPTRAN1", "250"}};
const std::vector<M::Celda> kGrado = {{"ZMINUSD", "45"}};
const std::vector<M::Celda> kMarca = {{"ZESTCIVIL2", "x"}};

const PasoPersona kPasos[] = {
    {"Ctrl+V", 210, "GPTRAN1", kImporte, [](ProgramaPrueba&) { M::tecla(Qt::Key_V, Qt::ControlModifier); }},
    {"Shift+Insert", 210, "GPTRAN1", kImporte, [](ProgramaPrueba&) { M::tecla(Qt::Key_Insert, Qt::ShiftModifier); }},
    {"Edicion > Pegar", 210, "GPTRAN1", kImporte, [](ProgramaPrueba& p) { p.Ejecuta(ID_EDIT_PASTE); }},
    {"Calculadora", 210, "GPTRAN1", kImporte, [](ProgramaPrueba& p) { p.Ejecuta(ID_CALCULADORA); }},
    {"Ctrl+X", 210, "GPTRAN1", kImporte, [](ProgramaPrueba&) { M::tecla(Qt::Key_X, Qt::ControlModifier); }},
    {"Shift+Delete", 210, "GPTRAN1", kImporte, [](ProgramaPrueba&) { M::tecla(Qt::Key_Delete, Qt::ShiftModifier); }},
    {"Ctrl+X of one person", 201, "ZMINUSD", kGrado, [](ProgramaPrueba&) { M::tecla(Qt::Key_X, Qt::ControlModifier); }},
    {"Edicion > Cortar", 201, "ZMINUSD", kGrado, [](ProgramaPrueba& p) { p.Ejecuta(ID_EDIT_CUT); }},
    {"Delete on a mark", 201, "ZESTCIVIL2", kMarca, [](ProgramaPrueba&) { M::tecla(Qt::Key_Delete); }},
};

std::string nombrePaso(const testing::TestParamInfo<PasoPersona>& info)
{
    std::string nombre;
    for (const char* c = info.param.que; *c; ++c)
        if ((*c >= 'A' && *c <= 'Z') || (*c >= 'a' && *c <= 'z'))
            nombre += *c;
    return nombre;
}

class VistaPersona : public testing::TestWithParam<PasoPersona> {
protected:
    void SetUp() override
    {
        std::vector<unsigned char> bloque = BloqueDemostracion();
        bloque[DatosPersonales::Posicion.en(DatosPersonales::CodigoConyuge)] = 1;
        GuardaDeclaraciones(programa.carpetaDatos(), {{"Renta conyuge", 2, bloque}});
        ASSERT_TRUE(programa.Arranca(AbreEnIndice("Renta conyuge")));
        ASSERT_TRUE(programa.Ejecuta(ID_UNIDAD_FAMILIAR));
        ASSERT_NO_FATAL_FAILURE(usuario.rellena(GetParam().pagina, GetParam().antes));
        usuario.mensajesNuevos();
    }
    void TearDown() override { programa.servicios.respuestasCaja = {IDNO}; }

    // In the view `vista`, runs the step on the cell, its value selected, the clipboard holding a
    // number and a calculator that would give 5, and leaves the cell with Tab: whether the
    // declaration changed.
    bool cambiaDeclaracion(int vista)
    {
        const PasoPersona& p = GetParam();
        EXPECT_TRUE(programa.Ejecuta(vista));
        QApplication::processEvents();
        usuario.vaAPagina(p.pagina);
        ControlDescriptor* celda = usuario.celda(p.campo);
        EXPECT_NE(celda, nullptr);
        if (!celda)
            return false;
        usuario.pulsaCelda(p.campo);
        CEditEx* editor = usuario.vista()->editor();
        EXPECT_NE(editor, nullptr);
        if (!editor)
            return false;
        // The click toggles a mark where it may change: ticked again with the space bar.
        if (celda->Tipo() == 'B' && editor->Texto() != "X")
            M::tecla(Qt::Key_Space);
        editor->selectAll();
        usuario.mensajesNuevos();

        QApplication::clipboard()->setText(QStringLiteral("123"));
        CKodalDoc* doc = programa.app().DameDocumento();
        const std::vector<unsigned char> antes(doc->Bloque(), doc->Bloque() + doc->TamanioBloque());
        {
            M::Atiende calculadora([](QWidget& w) {
                auto* d = dynamic_cast<CDlgCalculadora*>(&w);
                if (!d)
                    return false;
                d->Pulsa("5");
                M::clic(d->GetDlgItem(IDOK));  // Copiar resultado
                return true;
            });
            p.paso(programa);
            QApplication::processEvents();
        }
        M::tecla(Qt::Key_Tab);
        return !std::equal(antes.begin(), antes.end(), doc->Bloque());
    }

    ProgramaPrueba programa;
    Mecanografo usuario{programa};
};

TEST_P(VistaPersona, OnePersonsViewRefusesTheChangeAsTypingIsAndTheFamilyViewTakesIt)
{
    EXPECT_FALSE(cambiaDeclaracion(ID_DECLARANTE)) << "the declarant's view";
    EXPECT_EQ(usuario.mensajesNuevos(), std::vector<std::string>{"WINR007"});

    EXPECT_TRUE(cambiaDeclaracion(ID_UNIDAD_FAMILIAR)) << "the family unit's view";
    const std::vector<std::string> mensajes = usuario.mensajesNuevos();
    EXPECT_EQ(std::count(mensajes.begin(), mensajes.end(), "WINR007"), 0);
}

INSTANTIATE_TEST_SUITE_P(CadaPaso, VistaPersona, testing::ValuesIn(kPasos), nombrePaso);

}  // namespace

namespace {

// The church assignment's box of page 201 holds a mark of each person, and its dialog takes them in
// every view: Delete clears the mark of the view shown, in one person's view as in the family unit's,
// and leaves the other persons' marks as they were.
TEST(VistaPersonaAsignacion, DeleteOnTheChurchBoxClearsTheMarkOfTheViewShown)
{
    ProgramaPrueba programa;
    Mecanografo usuario{programa};
    std::vector<unsigned char> inicial = BloqueDemostracion();
    inicial[DatosPersonales::Posicion.en(DatosPersonales::CodigoConyuge)] = 1;
    GuardaDeclaraciones(programa.carpetaDatos(), {{"Renta asignacion", 2, inicial}});
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("Renta asignacion")));
    CKodalDoc* doc = programa.app().DameDocumento();
    ASSERT_NE(doc, nullptr);

    // Delete on the box in the view `vista`, its marks all ticked first: the marks afterwards.
    auto borra = [&](int vista) {
        EXPECT_TRUE(programa.Ejecuta(vista));
        QApplication::processEvents();
        usuario.vaAPagina(201);
        ControlDescriptor* d = usuario.celda("Z61");
        CKodalView* v = usuario.vista();
        EXPECT_TRUE(d && v && d->valor);
        if (!d || !v || !d->valor)
            return std::string();
        const std::size_t en = static_cast<std::size_t>(static_cast<unsigned char*>(d->valor) - doc->Bloque());
        const unsigned char marcas[5] = {1, 1, 1, 1, 1};
        doc->EscribeBloque(en, marcas, sizeof marcas);
        v->IrACampo(d->IndNumero - 1);
        for (int i = 0; i < 10 && !(v->editor() && v->editor()->descriptor() == d); ++i)
            QApplication::processEvents();
        EXPECT_TRUE(v->editor() && v->editor()->descriptor() == d) << "the editor is not on the box";
        usuario.mensajesNuevos();
        M::tecla(Qt::Key_Delete);
        return std::string(reinterpret_cast<const char*>(doc->Bloque() + en), 5);
    };

    const struct {
        const char* que;
        int vista;
        std::string marcas;
    } casos[] = {
        {"the declarant's view", ID_DECLARANTE, std::string("\1\0\1\1\1", 5)},
        {"the spouse's view", ID_CONYUGE, std::string("\1\1\0\1\1", 5)},
        {"the family unit's view", ID_UNIDAD_FAMILIAR, std::string("\0\1\1\1\1", 5)},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(borra(c.vista), c.marcas) << c.que;
        EXPECT_TRUE(usuario.mensajesNuevos().empty()) << c.que;
    }
    programa.servicios.respuestasCaja = {IDNO};
}

}  // namespace
