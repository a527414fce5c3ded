/*
 * Checks the message dialog from the lookup of a stored text to the button code that the caller
 * gets back. The fixture opens the local database and makes the window class the presenter of the
 * context's messages, so Muestra puts up a real modal dialog. Since that call blocks, each test
 * first leaves a function with AlAbrirModal, which inspects the dialog and closes it, and checks
 * the results afterwards.
 */
#include "entornoui.h"

#include <core/cbasedatos.h>
#include <core/ccontexto.h>
#include <core/cmensajedlg.h>
#include <shell/cdlgmensaje.h>
#include <shell/cventanamensaje.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

class DialogoMensaje : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The stored texts are looked up here, so a failed opening stops the test before it runs.
        ASSERT_TRUE(contexto.baseDatosLocal().Abre(EntornoUi::carpetaDatLocal() + "DatLocal.mdb", 0, 1, "", ""));
        mensajes.setPresentador(&ventana);
    }
    EntornoUi entorno;
    CContexto contexto;
    // Refers to an object inside contexto, which therefore has to be declared before it.
    CMensajeDlg& mensajes = contexto.mensajes();
    CVentanaMensaje ventana;
};

TEST_F(DialogoMensaje, ShowsTheStoredMessageAndReturnsThePressedButton)
{
    // Resolves the same key without showing it, which gives the title and text to expect without
    // repeating them here.
    const MensajeResuelto esperado = mensajes.Resuelve("100I004", ICONO_PREGUNTA, nullptr);
    ASSERT_FALSE(esperado.texto.empty());
    int reentrada = 0;
    std::vector<int> botones;
    AlAbrirModal([&](QWidget* w) {
        auto* d = dynamic_cast<CDlgMensaje*>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle().toStdString(), esperado.titulo);
        EXPECT_EQ(d->GetDlgItemText(336), esperado.texto);
        EXPECT_FALSE(d->item<QLabel>(330)->pixmap().isNull());
        botones = d->botonesVisibles();
        // The text box fits the text: it is never cut.
        const QLabel* caja = d->item<QLabel>(336);
        EXPECT_GE(caja->height(), caja->heightForWidth(caja->width()));
        // Buttons centred on the dialog's width.
        const QWidget* primero = d->GetDlgItem(botones.front());
        const QWidget* ultimo = d->GetDlgItem(botones.back());
        // The space left of the first button equals the space right of the last, give or take 2
        // pixels for rounding.
        EXPECT_NEAR(primero->x(), d->width() - (ultimo->x() + ultimo->width()), 2);
        EXPECT_GE(primero->y(), caja->y() + caja->height());
        // Asks for a second message while this one is still open: it must be refused with -1
        // rather than nested.
        reentrada = mensajes.Muestra("WIN046", ICONO_AVISO);
        static_cast<QAbstractButton*>(d->GetDlgItem(8))->click();
    });

    EXPECT_EQ(mensajes.Muestra("100I004", ICONO_PREGUNTA), 8);
    EXPECT_EQ(reentrada, -1);
    EXPECT_EQ(botones, (std::vector<int>{3, 8}));
    EXPECT_EQ(ventana.activo(), nullptr);
}

TEST_F(DialogoMensaje, EscapeAnswersCancelAndOneButtonMessagesShowAceptar)
{
    std::vector<int> botones;
    AlAbrirModal([&](QWidget* w) {
        auto* d = static_cast<CDlgMensaje*>(w);
        botones = d->botonesVisibles();
        QKeyEvent tecla(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(d, &tecla);
    });
    // Escape gives 2, the cancel code, even though the only button on view is 1.
    EXPECT_EQ(mensajes.Muestra("100I001", ICONO_ERROR, nullptr), 2);
    EXPECT_EQ(botones, std::vector<int>{1});

    // A new function is set for the second dialog, which is closed by its button to tell that
    // answer from Escape's.
    AlAbrirModal([](QWidget* w) { static_cast<QAbstractButton*>(static_cast<CDialog*>(w)->GetDlgItem(1))->click(); });
    EXPECT_EQ(mensajes.Muestra("100I001", ICONO_ERROR, nullptr), 1);
}

TEST_F(DialogoMensaje, AnUnknownKeyShowsTheKeyWithAceptar)
{
    std::string texto;
    std::vector<int> botones;
    AlAbrirModal([&](QWidget* w) {
        auto* d = static_cast<CDlgMensaje*>(w);
        texto = d->GetDlgItemText(336);
        botones = d->botonesVisibles();
        d->EndDialog(1);
    });
    // A key with no stored message is not an error for the caller: the key itself becomes the
    // text.
    EXPECT_EQ(mensajes.Muestra("ZZZ9999", ICONO_INFORMACION), 1);
    EXPECT_EQ(texto, "ZZZ9999");
    EXPECT_EQ(botones, std::vector<int>{1});
}

// A keyed message that names a database ("ESC0002") breaks its path only after one of its folders'
// names, never after the leading "/", whatever the length of the path.
TEST_F(DialogoMensaje, APathInTheMessageBreaksOnlyBetweenItsFoldersNames)
{
    // Counts the breaks found inside a path; with none, the checks in the loop would have passed
    // without testing anything.
    int rotas = 0;
    // Each round makes the user's folder one character longer, so the end of the line falls on
    // different parts of the path.
    for (int k = 0; k < 16; ++k) {
        const std::string ruta =
            "/home/usuario" + std::string(k, 'x') + "/.local/share/nelvar/declaraciones-compartidas/DatRed.mdb";
        SCOPED_TRACE(ruta);
        std::vector<QString> lineas;
        AlAbrirModal([&](QWidget* w) {
            auto* d = static_cast<CDlgMensaje*>(w);
            const QLabel* caja = d->item<QLabel>(336);
            // The lines the text box lays its text out in, as it draws it, without the invisible marks.
            QTextLayout disposicion(caja->text(), caja->font());
            QTextOption opcion;
            opcion.setWrapMode(QTextOption::WordWrap);
            disposicion.setTextOption(opcion);
            disposicion.beginLayout();
            for (QTextLine l = disposicion.createLine(); l.isValid(); l = disposicion.createLine()) {
                l.setLineWidth(caja->contentsRect().width());
                lineas.push_back(
                    caja->text().mid(l.textStart(), l.textLength()).remove(QChar(0x2060)).remove(QChar(0x200B)));
            }
            disposicion.endLayout();
            // The last visible button is clicked whatever its code, as the answer plays no part
            // here.
            static_cast<QAbstractButton*>(d->GetDlgItem(d->botonesVisibles().back()))->click();
        });

        mensajes.MuestraTexto("ESC0002", ICONO_PREGUNTA, ruta);

        ASSERT_FALSE(lineas.empty());
        QString junto;
        for (const QString& l : lineas)
            junto += l;
        const qsizetype inicio = junto.indexOf(QString::fromStdString(ruta));
        ASSERT_GE(inicio, 0) << junto.toStdString();
        QString hasta;
        // The last line is left out because its end is the end of the text, not a break.
        for (std::size_t i = 0; i + 1 < lineas.size(); ++i) {
            hasta += lineas[i];
            // Characters of the path already laid out at this break. A value of 0 or less falls
            // before the path, and one equal to its length or more falls after it. With k = 0, a
            // break after "/home/usuario/" gives 14 and is right, while 1 would mean that the
            // leading "/" was left alone.
            const qsizetype dentro = hasta.size() - inicio;
            if (dentro > 0 && dentro < static_cast<qsizetype>(ruta.size())) {
                ++rotas;
                EXPECT_TRUE(hasta.endsWith(u'/') && dentro > 1) << hasta.toStdString();
            }
        }
    }
    EXPECT_GT(rotas, 0) << "no path was longer than what a line holds";
}

}  // namespace
