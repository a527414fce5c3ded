// The descendants and ascendants pages: each cell's check as it is left, the date mode, the rows
// that close up, the one-person views and the pages on their own.
#include "entornoasistente.h"

#include <calc/bloquedatos100.h>
#include <controls/ceditex.h>
#include <controls/clistaedit.h>
#include <core/cmensajedlg.h>
#include <dialogs/base/ctemplatedlg.h>
#include <platform/ui/constantes.h>
#include <wizards/casistentefamiliar.h>
#include <wizards/cdatosfamascendientes.h>
#include <wizards/cdatosfamhijos.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace DF = DatosFamiliares;
namespace DP = DatosPersonales;

namespace {

// Column numbers for Celda. The ascendants page also has a column 5, for the number of people
// living together, which its test passes as a plain number.
enum Col { NIF = 0, NOMBRE = 1, ANIO = 2, GRADO = 3, VINCULO = 4 };

// Takes exactly `n` bytes, nulls included, so an empty field compares equal to a string of null
// characters and not to "".
std::string textoFila(const unsigned char* p, std::size_t n)
{
    return std::string(reinterpret_cast<const char*>(p), n);
}

double dobleFilas(const unsigned char* p)
{
    double v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

/// A rows page on its own over empty rows, shown and initialised as its opener does.
template <class Pagina>
std::unique_ptr<Pagina> abre(EntornoAsistente& e, bool fechas = false, int vista = 1)
{
    const unsigned char marca = fechas ? 1 : 0;
    // The mark selects the date mode, so it is written into the declaration before the page is
    // built.
    e.documento.EscribeBloque(DP::Posicion.en(DP::MarcaFallecimiento), &marca, 1);
    if (vista > 3) {
        // The children's own views exist when the unit has children.
        const unsigned char hijos = 1;
        e.documento.EscribeBloque(DP::Posicion.en(DP::Hijos), &hijos, 1);
        // The subjects are worked out again after the children mark is set and before the view is
        // chosen, so that a child's view can be selected.
        e.documento.DeterminaSujetos();
    }
    e.documento.PonVistaPersona(vista);
    auto p = std::make_unique<Pagina>(nullptr, &e.documento);
    // Sized from the page's own working area, so the same helper serves both pages.
    std::vector<unsigned char> vacio(p->trabajo().size(), 0);
    p->PonDatos(vacio.data());
    Activa(p.get());
    p->OnInitDialog();
    p->OnSetActive();
    return p;
}

/// Types into cell (columna, fila) and leaves it for the name of the same row (or the NIF).
void escribe(CFilasFamiliares& p, int columna, int fila, const std::string& t)
{
    // The checks run when a cell loses the focus, so the target must differ from the cell being
    // typed into: the name cell is left for the NIF, the others for the name.
    QWidget* otro = p.Celda(columna == NOMBRE ? NIF : NOMBRE, fila);
    Teclea(p.Celda(columna, fila), t, otro);
}

}  // namespace

TEST(CDatosFamHijos, TypedYearsAreCompletedAndCheckedWhenTheCellIsLeft)
{
    struct Caso {
        const char* tecleado;
        std::string guardado;
        std::vector<std::string> claves;
    };
    // Short years are completed on leaving the cell: "7" gives 1907, "985" gives 1985, and "00"
    // gives 2000 for a descendant. "1880" is complete but refused, and the field is left as four
    // null bytes.
    const Caso casos[] = {
        {"00", "2000", {}},
        {"95", "1995", {}},
        {"7", "1907", {}},
        {"985", "1985", {}},
        {"1880", std::string(4, '\0'), {"CVANO1"}},
        {"2000", "2000", {}},
    };
    for (const Caso& c : casos) {
        EntornoAsistente e;
        auto p = abre<CDatosFamHijos>(e);
        escribe(*p, ANIO, 0, c.tecleado);
        EXPECT_EQ(textoFila(p->datos() + DF::Anio, 4), c.guardado) << c.tecleado;
        EXPECT_EQ(e.mensajes.claves(), c.claves) << c.tecleado;
    }
    // The same "00" on the ascendants page belongs to the earlier century, so the completion rule
    // is not shared between the pages.
    EntornoAsistente e;
    auto a = abre<CDatosFamAscendientes>(e);
    escribe(*a, ANIO, 0, "00");
    EXPECT_EQ(textoFila(a->datos() + DF::Anio, 4), "1900") << "ascendants: 00 is 1900";
}

TEST(CDatosFamHijos, DegreesFromOneTo32AreRefused)
{
    struct Caso {
        bool ascendiente;
        const char* tecleado;
        double guardado;
        bool rechazado;
    };
    // Both sides of the limit are tried: 32 is refused and 33 accepted. The ascendants' cases use
    // a decimal comma, and "32,5" is still refused because it lies below 33. A refused degree is
    // stored as 0.
    const Caso casos[] = {
        {false, "32", 0, true},  {false, "33", 33, false}, {false, "65", 65, false},
        {true, "32,5", 0, true}, {true, "33", 33, false},  {true, "65,5", 65.5, false},
    };
    for (const Caso& c : casos) {
        EntornoAsistente e;
        std::unique_ptr<CFilasFamiliares> p;
        if (c.ascendiente)
            p = abre<CDatosFamAscendientes>(e);
        else
            p = abre<CDatosFamHijos>(e);
        escribe(*p, NOMBRE, 0, "PEREZ LUIS");
        escribe(*p, GRADO, 0, c.tecleado);
        EXPECT_DOUBLE_EQ(dobleFilas(p->datos() + DF::Minusvalia), c.guardado) << c.tecleado;
        EXPECT_EQ(e.mensajes.claves(), c.rechazado ? std::vector<std::string>{"100R158"} : std::vector<std::string>{})
            << c.tecleado;
        if (c.rechazado) {
            // escribe has already moved the focus to the name cell, so finding it on the degree
            // shows that the refusal took it back.
            EXPECT_EQ(QApplication::focusWidget(), p->Celda(GRADO, 0)) << "the focus goes back";
        }
    }
}

TEST(CDatosFamHijos, TheDateModeStoresTheWholeDateAndItsYear)
{
    EntornoAsistente e;
    auto p = abre<CDatosFamHijos>(e, true);
    EXPECT_TRUE(p->modoFecha());
    // The digits are day, month and year; all eight are stored and the last four are also put in
    // Anio.
    escribe(*p, ANIO, 0, "15061990");
    EXPECT_EQ(textoFila(p->datos() + DF::FechaNacimiento, 8), "15061990");
    EXPECT_EQ(textoFila(p->datos() + DF::Anio, 4), "1990");
}

TEST(CDatosFamHijos, TheSpouseLinkNeedsASpouseOutsideTheDateMode)
{
    struct Caso {
        bool ascendiente, fechas;
        bool rechazado;
    };
    // The declaration has no spouse in these cases. Descendants are refused the link only outside
    // the date mode, while ascendants are refused it in both modes.
    for (const Caso& c :
         {Caso{false, false, true}, Caso{false, true, false}, Caso{true, false, true}, Caso{true, true, true}}) {
        EntornoAsistente e;
        std::unique_ptr<CFilasFamiliares> p;
        if (c.ascendiente)
            p = abre<CDatosFamAscendientes>(e, c.fechas);
        else
            p = abre<CDatosFamHijos>(e, c.fechas);
        escribe(*p, NOMBRE, 0, "PEREZ LUIS");
        // The code is put straight into the row's data; entering and leaving the link cell is then
        // enough to run its check.
        p->datos()[DF::Vinculacion] = 'C';
        p->Celda(VINCULO, 0)->setFocus();
        p->Celda(NOMBRE, 0)->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(e.mensajes.claves(), c.rechazado ? std::vector<std::string>{"100R189"} : std::vector<std::string>{})
            << c.ascendiente << c.fechas;
        EXPECT_EQ(p->datos()[DF::Vinculacion], 'C') << "the code stays";
    }
}

TEST(CDatosFamAscendientes, LivingTogetherWithOneIsRefusedEachTime)
{
    EntornoAsistente e;
    auto p = abre<CDatosFamAscendientes>(e);
    escribe(*p, NOMBRE, 0, "PEREZ ANA");
    escribe(*p, 5, 0, "1");
    // Nothing is typed this time, but leaving the cell with the 1 still in it must give the
    // message again, hence two entries in the list.
    escribe(*p, 5, 0, "");
    EXPECT_EQ(e.mensajes.claves(), (std::vector<std::string>{"WIN088", "WIN088"}));
    EXPECT_DOUBLE_EQ(dobleFilas(p->datos() + DF::Convivientes), 1) << "the value stays as typed";
    // Forgets the two earlier messages, so that the empty list below speaks only for the value 2.
    e.mensajes.limpia();
    // Emptied by hand, because escribe types without clearing what the cell shows.
    p->Celda(5, 0)->PonTexto({});
    escribe(*p, 5, 0, "2");
    EXPECT_TRUE(e.mensajes.claves().empty());
}

TEST(CDatosFamHijos, EmptyingAMiddleRowMovesTheRowsBelowUp)
{
    for (bool fechas : {false, true}) {
        EntornoAsistente e;
        auto p = abre<CDatosFamHijos>(e, fechas);
        const char* nombres[] = {"UNO", "DOS", "TRES"};
        const char* anios[] = {"90", "91", "93"};
        const char* fechasTecleadas[] = {"01011990", "02021991", "03031993"};
        for (int r = 0; r < 3; ++r) {
            escribe(*p, NOMBRE, r, nombres[r]);
            escribe(*p, ANIO, r, fechas ? fechasTecleadas[r] : anios[r]);
        }
        // The second row is emptied: its date or year, then its name, which the user leaves.
        std::memset(p->datos() + DF::TamanoFila + DF::Anio, 0, 12);
        // The row's data were cleared directly, so the cell's text is emptied as well and both
        // agree before the focus moves.
        p->Celda(ANIO, 1)->PonTexto({});
        CEditEx* nombre = p->Celda(NOMBRE, 1);
        nombre->setFocus();
        nombre->PonTexto({});
        // PonTexto is a call and not a key press, so the cell is marked as modified by hand, to be
        // treated like an edit of the user when it is left.
        nombre->SetModify(1);
        p->Celda(NIF, 0)->setFocus();
        QApplication::processEvents();
        // The third row is now the second, and its old place must be empty both in the name field
        // and for FilaConValores; otherwise the person would be there twice.
        EXPECT_EQ(textoFila(p->datos() + DF::TamanoFila + DF::NombreFila, 4), "TRES") << fechas;
        EXPECT_EQ(p->datos()[2 * DF::TamanoFila + DF::NombreFila], 0) << fechas;
        EXPECT_EQ(p->FilaConValores(2), 0) << fechas;
        if (fechas) {
            EXPECT_EQ(p->Celda(ANIO, 1)->text(), QStringLiteral("03/03/1993")) << "the moved date shows at once";
        } else {
            EXPECT_EQ(textoFila(p->datos() + DF::TamanoFila + DF::Anio, 4), "1993");
        }
    }
}

TEST(CDatosFamHijos, ChildrenViewsShowTheRowsReadOnlyWithoutListButtons)
{
    // Views 4 and 5 are children's views, for which abre also sets the children mark; view 1 is
    // the editable one they are compared with. A read-only link cell has no list button at all, so
    // boton() is null there.
    for (int vista : {4, 5, 1}) {
        EntornoAsistente e;
        auto p = abre<CDatosFamHijos>(e, false, vista);
        const bool editable = vista == 1;
        EXPECT_EQ(p->Celda(NOMBRE, 0)->isEnabled(), editable) << vista;
        EXPECT_EQ(p->Celda(NOMBRE, 0)->isReadOnly(), !editable) << vista;
        auto* lista = dynamic_cast<CListaEdit*>(p->Celda(VINCULO, 0));
        EXPECT_EQ(lista->boton() != nullptr, editable) << vista;
    }
}

TEST(CDatosFamHijos, AMarkAloneMakesTheRowUsed)
{
    EntornoAsistente e;
    auto p = abre<CDatosFamHijos>(e);
    EXPECT_EQ(p->FilaConValores(0), 0);
    // Name, NIF and year stay empty, so the mark is the one thing that can turn the result from 0
    // to 1.
    p->datos()[DF::SinMinimoMiembros] = 1;
    EXPECT_EQ(p->FilaConValores(0), 1);
}

TEST(AbreFilasFamiliares, TheRowsGoBackThroughTheDeclarationOnlyOnAceptar)
{
    for (int fin : {IDOK, IDCANCEL}) {
        EntornoAsistente e;
        // Points into the declaration's own block, so the rows can be inspected in place after the
        // dialog has ended.
        unsigned char* filas = e.documento.Bloque() + DF::Posicion.en(DF::Descendientes);
        const std::vector<unsigned char> antes(filas, filas + 960);
        // Cleared first, so that a flag found set afterwards can only come from the dialog's rows
        // being stored.
        e.documento.SetModifiedFlag(false);
        // The last argument plays the user's part: it receives the dialog, creates it, types into
        // the page and returns the code the dialog ends with. The same typing is done for both
        // codes, so only the code decides whether the rows are stored.
        const int r = AbreFilasFamiliares("IDD_DESCENDIENTES", e.documento, filas, nullptr, [fin](CTemplateDlg& d) {
            d.Create();
            auto* p = d.findChild<CDatosFamHijos*>();
            Activa(&d);
            Teclea(p->Celda(NOMBRE, 0), "GARCIA ANA", p->Celda(NIF, 0));
            // Leaving the cell completes "95" to "1995", the value expected in the declaration
            // after Aceptar.
            Teclea(p->Celda(ANIO, 0), "95", p->Celda(NIF, 0));
            return fin;
        });
        EXPECT_EQ(r, fin);
        if (fin == IDOK) {
            EXPECT_EQ(textoFila(filas + DF::NombreFila, 10), "GARCIA ANA");
            EXPECT_EQ(textoFila(filas + DF::Anio, 4), "1995");
            EXPECT_TRUE(e.documento.IsModified());
        } else {
            EXPECT_EQ(std::vector<unsigned char>(filas, filas + 960), antes);
            EXPECT_FALSE(e.documento.IsModified());
        }
    }
    EntornoAsistente e;
    // A template name that has no rows page gives 0, and no callback is passed for it.
    EXPECT_EQ(AbreFilasFamiliares("IDD_OTRO", e.documento, e.documento.Bloque(), nullptr), 0);
}
