/*
 * Exercises the message dialog against a small message database that each test builds afresh, one
 * table per language. The fixture writes the rows, then opens the dialog for a key while a
 * callback, registered beforehand, records what is on screen and presses a control. The value
 * returned by the dialog and the recorded snapshot are what the tests compare. The last tests
 * cover a second message requested while one is open, and a database that cannot be reached.
 */
#include "entornopradel.h"

#include <portfolio/ui/cdlgmensaje.h>
#include <portfolio/ui/cserviciosventanas.h>
#include <portfolio/ui/recursospradel.h>

#include <portfolio/cesquema.h>
#include <portfolio/cmensajepradel.h>
#include <portfolio/crecordset.h>

#include <platform/base/cp1252.h>
#include <platform/db/basedatos.h>
#include <platform/ui/constantes.h>
#include <platform/ui/crecursos.h>
#include <platform/ui/texto.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <platform/base/registro.h>

#include <gtest/gtest.h>

using namespace pradel;

namespace {

class Mensaje : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstalaRecursosPradel(entorno.ventanas.recursos());
        m_ruta = deQt(entorno.dir.path()) + "/VPRADEL.MDB";
        auto bd = CEsquema::Abre(m_ruta, true);
        for (char l : std::string("ec"))
            bd->ejecuta(CEsquema::Busca(CEsquema::NombreErrores(l))->crear);
        // Keys are stored padded with blanks to seven characters, yet the tests ask for "WIN131"
        // or "DOS" without padding. The trailing blanks of this text must not reach the screen
        // either.
        fila(*bd, 'e', "WIN131 ", "Aviso", "No se puede abrir ni crear el fichero de resultados.   ", 1, "ACEPTAR@");
        fila(*bd, 'e', "DOS    ", "Pregunta", "Elija %s ahora", 2, "ACEPTAR@CANCELAR");
        fila(*bd, 'e', "INVERSO", "Pregunta", "Al rev\xC3\xA9s", 2, "CANCELAR@CONTINUAR");
        fila(*bd, 'e', "VERIF  ", "Aviso", "Revise el dato", 1, "VERIFICAR.");
        fila(*bd, 'e', "CONFIRM", "Aviso", "Confirme", 1, "CONFIRMAR.");
        fila(*bd, 'e', "NADA   ", "Aviso", "Sin botones", 1, "NINGUNO.");
        // The long text has 60 x's, a blank and 400 characters whose positions 100, 200 and 300
        // are blanks: 461 in all, with unbroken runs of up to 100, so both wrapping and width are
        // put to the test.
        fila(*bd, 'e', "LARGO  ", "Aviso",
             std::string(60, 'x') + " " +
                 std::string(400, 'y').replace(100, 1, " ").replace(200, 1, " ").replace(300, 1, " "),
             1, "ACEPTAR@");
        fila(*bd, 'c', "DOS    ", "Pregunta", "Trieu", 2, "ACCEPTAR@CANCEL\xC2\xB7LAR");
    }

    static void fila(db::Conexion& bd, char l, const std::string& clave, const std::string& titulo,
                     const std::string& texto, int botones, const std::string& palabras)
    {
        // The values are bound by position, so their order must match the table's columns.
        // Literals here are UTF-8 and are converted to code page 1252 for storage; the key is
        // bound as it is, so keep it ASCII.
        db::Sentencia s(bd, "INSERT INTO \"" + CEsquema::NombreErrores(l) + "\" VALUES (?, ?, ?, ?, ?)");
        CRecordset::LigaTexto(s, 1, clave);
        CRecordset::LigaTexto(s, 2, cp1252::desdeUtf8(titulo));
        CRecordset::LigaTexto(s, 3, cp1252::desdeUtf8(texto));
        s.liga(4, std::int64_t{botones});
        CRecordset::LigaTexto(s, 5, cp1252::desdeUtf8(palabras));
        s.ejecuta();
    }

    // Holds copies, because the dialog is gone by the time the test checks them; `botones` and
    // `etiquetas` run in the same order.
    struct Visto {
        std::string titulo, texto;
        std::vector<int> botones;
        std::vector<std::string> etiquetas;
        bool centrados = false;
        bool textoEntero = false;
    };

    // Shows the message, looks at the dialog and presses control `pulsar` (0: Escape).
    int muestra(const std::string& clave, const std::string& extra, int pulsar, Visto& visto)
    {
        // Must be registered before `Muestra`, which returns only once the dialog has been closed
        // from in here.
        AlAbrirModal([&](QWidget* w) {
            auto* d = dynamic_cast<CDlgMensaje*>(w);
            if (!d)
                return;
            visto.titulo = deQt(d->windowTitle());
            auto* caja = d->item<QLabel>(1002);
            visto.texto = deQt(caja->text());
            // The huge height leaves only the label's width to limit the text, so the result is
            // the height the wrapped text really needs.
            const QRect necesario =
                caja->fontMetrics().boundingRect(QRect(0, 0, caja->width(), 100000), Qt::TextWordWrap, caja->text());
            visto.textoEntero = necesario.height() <= caja->height() && caja->geometry().right() < d->width();
            visto.botones = d->botonesVisibles();
            // Starting from opposite extremes lets the first button set both edges.
            int izquierda = d->width(), derecha = 0;
            for (int id : visto.botones) {
                QWidget* b = d->GetDlgItem(id);
                visto.etiquetas.push_back(deQt(static_cast<QPushButton*>(b)->text()));
                izquierda = std::min(izquierda, b->x());
                derecha = std::max(derecha, b->geometry().right());
            }
            // `right()` is the last pixel inside the button, hence the -1: in a dialog 300 wide, a
            // button 100 wide at x = 100 ends at 199 and leaves 300 - 1 - 199 = 100 on the right.
            // One pixel of difference is allowed for odd remainders.
            visto.centrados = visto.botones.empty() || std::abs(izquierda - (d->width() - 1 - derecha)) <= 1;
            if (pulsar)
                static_cast<QPushButton*>(d->GetDlgItem(pulsar))->click();
            else
                QTest::keyClick(d, Qt::Key_Escape);
        });
        CDlgMensaje dialogo(m_ruta, m_idioma);
        return dialogo.Muestra(clave, IDI_ASTERISK, cp1252::desdeUtf8(extra));
    }

    EntornoPradel entorno;
    std::string m_ruta;
    char m_idioma = 'e';
};

TEST_F(Mensaje, ShowsTheRowOfTheKeyWithItsButtonsInTableOrderCentred)
{
    struct Caso {
        const char* clave;
        const char* extra;
        const char* texto;
        std::vector<std::string> etiquetas;
        int pulsar;
        int resultado;
    };
    // The result is the number of the control pressed, and Escape gives 2 even with no buttons.
    // The extra text fills `%s` ("Elija esta ahora"), is appended after a blank when there is no
    // `%s` ("Confirme y siga"), or stands in for the text of an unknown key.
    const Caso casos[] = {
        {"WIN131", "", "No se puede abrir ni crear el fichero de resultados.", {"Aceptar"}, 1, 1},
        {"DOS", "esta", "Elija esta ahora", {"Aceptar", "Cancelar"}, 2, 2},
        {"DOS", "", "Elija %s ahora", {"Aceptar", "Cancelar"}, 0, 2},
        {"INVERSO", "", "Al rev\xC3\xA9s", {"Cancelar", "Continuar"}, 3, 3},
        {"VERIF", "", "Revise el dato", {"Corregir"}, 5, 5},
        {"CONFIRM", "y siga", "Confirme y siga", {"Confirmar"}, 6, 6},
        {"FALTA", "", "FALTA", {"Aceptar"}, 1, 1},
        {"FALTA", "Texto propio", "Texto propio", {"Aceptar"}, 1, 1},
        {"NADA", "", "Sin botones", {}, 0, 2},
    };
    for (const Caso& c : casos) {
        Visto visto;
        EXPECT_EQ(muestra(c.clave, c.extra, c.pulsar, visto), c.resultado) << c.clave;
        EXPECT_EQ(visto.texto, c.texto) << c.clave;
        EXPECT_EQ(visto.etiquetas, c.etiquetas) << c.clave;
        EXPECT_TRUE(visto.centrados) << c.clave;
        EXPECT_TRUE(visto.textoEntero) << c.clave;
    }
}

TEST_F(Mensaje, TheDialogFitsItsTextWhateverItsLength)
{
    Visto corto, largo;
    muestra("WIN131", "", 1, corto);
    muestra("LARGO", "", 1, largo);
    EXPECT_TRUE(corto.textoEntero);
    EXPECT_TRUE(largo.textoEntero);
    EXPECT_EQ(largo.titulo, "Aviso");
}

TEST_F(Mensaje, ButtonsAndTextFollowTheMessageLanguage)
{
    // The interface resources and the table letter are switched separately, so both must change
    // before the dialog opens.
    Recursos().CargaPaquete(NV_BINARY_DIR "/data/pradel/RPRADELc.lng");
    m_idioma = 'c';
    Visto visto;

    EXPECT_EQ(muestra("DOS", "", 1, visto), 1);

    EXPECT_EQ(visto.texto, "Trieu");
    EXPECT_EQ(visto.etiquetas, (std::vector<std::string>{"Acceptar", "Cancel\xC2\xB7lar"}));
}

TEST_F(Mensaje, AMessageWhileOneShowsReturnsMinusOneAtOnce)
{
    const CRegistro registro;
    CServiciosVentanas servicios([this] { return m_ruta; }, [] { return 'e'; }, registro);
    int dentro = 0;
    AlAbrirModal([&](QWidget* w) {
        // Runs while the outer message is still open. As `dentro` starts at 0, the -1 checked
        // below can only come from this call; the click then ends the outer message with 1.
        dentro = servicios.Muestra("DOS", IDI_ASTERISK, "");
        static_cast<QPushButton*>(static_cast<CDlgMensaje*>(w)->GetDlgItem(1))->click();
    });

    EXPECT_EQ(servicios.Muestra("WIN131", IDI_HAND, ""), 1);

    EXPECT_EQ(dentro, -1);
    EXPECT_FALSE(servicios.Mostrando());
}

TEST_F(Mensaje, WithoutTheMessageTableTheKeyIsStillShown)
{
    // Nothing creates the "falta" folder, so the good database from `SetUp` goes unused.
    m_ruta = deQt(entorno.dir.path()) + "/falta/VPRADEL.MDB";
    Visto visto;
    EXPECT_EQ(muestra("PL00002", "", 1, visto), 1);
    EXPECT_EQ(visto.texto, "PL00002");
    EXPECT_EQ(visto.etiquetas, std::vector<std::string>{"Aceptar"});
}

}  // namespace
