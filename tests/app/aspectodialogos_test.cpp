// What a user sees of some dialogs in the running program: the late-interest rows' picture
// buttons, a long title shown whole in each language, the results summary's amounts readable, the
// captions of a window's buttons drawn alike, a long label broken only by its width and the findings
// list free of a sideways scroll bar it does not need.
#include "catalogoventanas.h"
#include "declaracionesguardadas.h"
#include "dialogocelda.h"
#include "programaprueba.h"

#include <controls/choverbutton.h>
#include <core/ckodaldoc.h>
#include <dialogs/base/cdialogodeclarado.h>
#include <dialogs/especiales/cdlgcalculointereses.h>
#include <platform/ui/cgridctrl.h>
#include <platform/ui/constantes.h>
#include <shell/cdlgacercade.h>
#include <shell/cdlgindicedeclaraciones.h>
#include <shell/cdlgintroduccion.h>
#include <shell/cdlgmensaje.h>
#include <shell/cdlgresumendeclaraciones.h>
#include <shell/crentaapp.h>
#include <views/comandos.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTextLayout>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace {

/// Relative luminance of a colour (sRGB), 0 for black to 1 for white.
double luminancia(QRgb c)
{
    const auto canal = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * canal(qRed(c)) + 0.7152 * canal(qGreen(c)) + 0.0722 * canal(qBlue(c));
}

/// Contrast between the text drawn in `zona` of `imagen` and the zone's background: the ratio of
/// the luminances (1 to 21) of the most frequent colour and of the colour that differs most from it.
double contraste(const QImage& imagen, const QRect& zona)
{
    std::map<QRgb, int> cuenta;
    for (int y = zona.top(); y <= zona.bottom(); ++y)
        for (int x = zona.left(); x <= zona.right(); ++x)
            ++cuenta[imagen.pixel(x, y) | 0xFF000000u];
    const QRgb fondo =
        std::max_element(cuenta.begin(), cuenta.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    double mejor = 1;
    for (const auto& [color, veces] : cuenta) {
        const double a = luminancia(color), b = luminancia(fondo);
        mejor = std::max(mejor, (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05));
    }
    return mejor;
}

// Whether button `id` of `d` is an icon button with the flat look (true) or the raised one (false);
// empty when it is no icon button.
std::string aspecto(const CDialog& d, int id)
{
    const auto* b = dynamic_cast<const CHoverButton*>(d.GetDlgItem(id));
    return !b ? "" : b->plano() ? "flat" : "raised";
}

}  // namespace

// The icon buttons of the introduction, the about box and the keyed messages are flat, raised only
// under the mouse; the index's Seleccionar, Cancelar and Buscar show raised at rest.
TEST(AspectoDialogos, IconButtonsAreFlatSaveTheIndexChoices)
{
    ProgramaPrueba programa("[Inicio]\nIntroduccion=TRUE\n");
    std::map<std::string, std::string> vistos;
    programa.CuandoModal<CDlgIntroduccion>([&](CDlgIntroduccion& d) {
        vistos["1854 OK"] = aspecto(d, 1);
        d.EndDialog(1);
    });
    ASSERT_TRUE(programa.Arranca([&](CDlgIndiceDeclaraciones& d) {
        for (const auto& [id, nombre] : {std::pair{1, "Seleccionar"}, {2, "Cancelar"}, {6, "Buscar"}})
            vistos[std::string("91 ") + nombre] = aspecto(d, id);
    }));
    programa.CuandoModal<CDlgAcercaDe>([&](CDlgAcercaDe& d) {
        vistos["320 OK"] = aspecto(d, 1);
        d.EndDialog(1);
    });
    ASSERT_TRUE(programa.Ejecuta(ID_APP_ABOUT));
    programa.CuandoModal<CDlgMensaje>([&](CDlgMensaje& d) {
        for (int id : d.botonesVisibles())
            vistos["120 " + std::to_string(id)] = aspecto(d, id);
        d.EndDialog(1);
    });
    ASSERT_TRUE(programa.Ejecuta(ID_REORGANIZAR));  // says WIN090 with its one button

    EXPECT_EQ(vistos, (std::map<std::string, std::string>{{"1854 OK", "flat"},
                                                          {"91 Seleccionar", "raised"},
                                                          {"91 Cancelar", "raised"},
                                                          {"91 Buscar", "raised"},
                                                          {"320 OK", "flat"},
                                                          {"120 1", "flat"}}));
}

TEST(AspectoDialogos, TheLateInterestRowsOpenTheirBreakdownWithAPictureButton)
{
    ProgramaPrueba programa;
    GuardaDemostracion(programa.carpetaDatos(), "Intereses");
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("Intereses")));

    bool calculadora = false;
    ASSERT_TRUE(EnDialogoCelda(programa, 12, "IDD_IDEMORAP*1", [&](CDialogoDeclarado& d) {
        for (int id : {1495, 1498, 1500}) {
            SCOPED_TRACE(id);
            auto* b = dynamic_cast<CHoverButton*>(d.GetDlgItem(id));
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->idIcono(), 227);
            EXPECT_TRUE(b->text().isEmpty()) << b->text().toStdString();
            EXPECT_FALSE(b->plano());
            EXPECT_GE(b->width(), 36) << "the picture whole in its frame";
            EXPECT_GE(b->height(), 36) << "the picture whole in its frame";
        }
        // The first row's button still opens the row's calculator.
        TecleaEnDialogo(d, 1303, "D");
        // It comes up modal over this one: answered from the event loop it runs in.
        QTimer::singleShot(0, [&] {
            if (auto* c = dynamic_cast<CDlgCalculoIntereses*>(QApplication::activeModalWidget())) {
                calculadora = true;
                c->OnCancel();
            }
        });
        d.GetDlgItem(1495)->setFocus();
        static_cast<CHoverButton*>(d.GetDlgItem(1495))->click();
    }));
    EXPECT_TRUE(calculadora);
    programa.servicios.respuestasCaja = {IDNO};
}

TEST(AspectoDialogos, TheTitleOfTheTransitionalReductionsIsWholeInEachLanguage)
{
    ProgramaPrueba programa("[Inicio]\nIntroduccion=FALSE\n[Idioma]\nIdioDisp=1111\n");
    GuardaDemostracion(programa.carpetaDatos(), "Titulos");
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("Titulos")));
    const std::pair<char, int> idiomas[] = {
        {'e', ID_IDIOMA_CASTELLANO}, {'c', ID_IDIOMA_CATALAN}, {'g', ID_IDIOMA_GALLEGO}, {'v', ID_IDIOMA_VALENCIANO}};
    for (const auto& [idioma, comando] : idiomas) {
        SCOPED_TRACE(idioma);
        if (idioma != 'e') {
            ASSERT_TRUE(programa.Ejecuta(comando));
        }
        ASSERT_EQ(programa.app().contexto().IdiomaV, std::string(1, idioma));
        std::string titulo;
        ASSERT_TRUE(EnDialogoCelda(programa, 2, "IDD_TIT6DAT1*2", [&](CDialogoDeclarado& d) {
            titulo = d.windowTitle().toStdString();
            // The title bar draws the caption in bold beside the window's icon and its close button.
            QFont fuente = QApplication::font("QMdiSubWindowTitleBar");
            fuente.setBold(true);
            const int botones = 2 * QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
            EXPECT_LE(QFontMetrics(fuente).horizontalAdvance(d.windowTitle()) + botones, d.width()) << titulo;
        }));
        EXPECT_EQ(titulo.rfind("(C1) REDUC", 0), 0u) << titulo;
    }
    programa.servicios.respuestasCaja = {IDNO};
}

TEST(AspectoDialogos, TheResultsSummaryShowsItsAmountsReadably)
{
    ProgramaPrueba programa;
    GuardaDemostracion(programa.carpetaDatos(), "Resumen");
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("Resumen")));
    bool visto = false;
    programa.CuandoModal<CDlgResumenDeclaraciones>([&](CDlgResumenDeclaraciones& d) {
        visto = true;
        const QImage imagen = d.grab().toImage();
        int cifras = 0;
        for (QLineEdit* e : d.findChildren<QLineEdit*>()) {
            if (!e->isVisible() || e->text().trimmed().isEmpty())
                continue;
            ++cifras;
            EXPECT_FALSE(e->isEnabled()) << "the summary is read-only";
            const QRect zona(e->mapTo(&d, QPoint(0, 0)), e->size());
            EXPECT_GE(contraste(imagen, zona.adjusted(3, 3, -3, -3)), 4.5) << e->text().toStdString();
        }
        EXPECT_GT(cifras, 4);
        d.OnOK();
    });

    ASSERT_TRUE(programa.Ejecuta(ID_RESUMEN_RESULTADOS));

    EXPECT_TRUE(visto);
    programa.servicios.respuestasCaja = {IDNO};
}

namespace {

// The lines `texto` takes in `fuente` when wrapped at `ancho` pixels, as a word-wrapping label wraps it.
int lineasEnvueltas(const QString& texto, const QFont& fuente, int ancho)
{
    QTextLayout disposicion(texto, fuente);
    QTextOption opcion;
    opcion.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    disposicion.setTextOption(opcion);
    disposicion.beginLayout();
    int n = 0;
    for (QTextLine linea = disposicion.createLine(); linea.isValid(); linea = disposicion.createLine()) {
        linea.setLineWidth(ancho);
        ++n;
    }
    disposicion.endLayout();
    return n;
}

}  // namespace

// Every window of the catalogue draws the captions of its picture buttons in one size: a caption
// too long for its button makes the others of its window as small as it, never smaller than them
// alone. And the long label of 301 is broken by its width alone: no line of it ends with a few words
// the width carried over before a break of the text.
TEST(AspectoDialogos, EveryWindowDrawsItsButtonCaptionsInOneSizeAndBreaksALongLabelByItsWidth)
{
    ProgramaPrueba programa("[Inicio]\nIntroduccion=FALSE\n");
    ASSERT_TRUE(ArrancaEnDemostracion(programa));
    std::set<std::string> vistas;
    std::map<std::string, std::set<int>> tamanos;
    for (const VentanaCatalogo& v : CatalogoVentanas()) {
        v.abre(programa, [&](const std::string& nombre, QWidget& w) {
            vistas.insert(nombre.substr(0, nombre.find_first_of("*/")));
            for (QPushButton* b : w.findChildren<QPushButton*>()) {
                auto* h = dynamic_cast<CHoverButton*>(b);
                if (h && !h->text().isEmpty() && h->isVisibleTo(h->parentWidget()))
                    tamanos[nombre + " " + std::to_string(reinterpret_cast<std::uintptr_t>(h->parentWidget()))].insert(
                        h->fuenteTexto().pixelSize() > 0 ? h->fuenteTexto().pixelSize()
                                                         : int(h->fuenteTexto().pointSizeF() * 10));
            }
            if (nombre.rfind("301", 0) != 0)
                return;
            bool larga = false;
            for (QLabel* l : w.findChildren<QLabel*>()) {
                if (!l->text().startsWith(QStringLiteral("Proyectos encargados")))
                    continue;
                larga = true;
                const QStringList partes = l->text().split(QLatin1Char('\n'));
                for (qsizetype i = 0; i + 1 < partes.size(); ++i)
                    EXPECT_EQ(lineasEnvueltas(partes[i], l->font(), l->contentsRect().width()), 1)
                        << nombre << ": " << partes[i].toStdString();
                EXPECT_LE(lineasEnvueltas(l->text().replace(QLatin1Char('\n'), QChar::LineSeparator), l->font(),
                                          l->contentsRect().width()) *
                              l->fontMetrics().lineSpacing(),
                          l->contentsRect().height() + 1)
                    << nombre << ": shown whole";
            }
            EXPECT_TRUE(larga) << nombre;
        });
    }
    for (const char* numero : {"198", "301", "136"})
        EXPECT_TRUE(vistas.count(numero)) << numero << " did not open";
    for (const auto& [ventana, distintos] : tamanos)
        EXPECT_EQ(distintos.size(), 1u) << ventana;
    programa.servicios.respuestasCaja = {IDNO};
}

// The findings list shows no horizontal scroll bar while its texts fit, its columns filling the
// room beside the vertical bar: with a few findings, and with enough of them (every byte of the
// declaration 1) to need the vertical bar; and so again once the window is enlarged.
TEST(AspectoDialogos, TheFindingsListScrollsSidewaysOnlyWhenItsTextsDoNotFit)
{
    ProgramaPrueba programa("[Inicio]\nIntroduccion=FALSE\n");
    ASSERT_TRUE(ArrancaEnDemostracion(programa));
    CKodalDoc* doc = programa.app().DameDocumento();
    ASSERT_NE(doc, nullptr);
    const auto sinBarraHorizontal = [](CGridCtrl& rejilla, const char* cuando) {
        QApplication::processEvents();
        EXPECT_FALSE(rejilla.horizontalScrollBar()->isVisible()) << cuando;
        const int columnas = rejilla.GetColumnWidth(0) + rejilla.GetColumnWidth(1);
        EXPECT_LE(columnas, rejilla.viewport()->width()) << cuando;
        EXPECT_GE(columnas, rejilla.viewport()->width() - 4) << cuando << ": the description keeps its room";
    };
    for (const bool muchas : {false, true}) {
        SCOPED_TRACE(muchas ? "findings beyond the list's height" : "a few findings");
        const std::vector<unsigned char> bloque(doc->Bloque(), doc->Bloque() + doc->TamanioBloque());
        std::optional<FaltasDeclaracion> faltas;
        if (muchas)
            doc->RellenaBloque(0, 1, doc->TamanioBloque());
        else
            faltas.emplace(programa, true);
        const bool visto = ExaminaModal([&] { programa.Ejecuta(ID_ESTADO_DECLARACION); },
                                        [&](QWidget& w) {
                                            auto* rejilla = w.findChild<CGridCtrl*>();
                                            ASSERT_NE(rejilla, nullptr);
                                            EXPECT_EQ(rejilla->verticalScrollBar()->isVisible(), muchas)
                                                << rejilla->GetRowCount() << " rows";
                                            sinBarraHorizontal(*rejilla, "opened");
                                            w.resize(w.size() + QSize(40, 40));
                                            sinBarraHorizontal(*rejilla, "enlarged");
                                        });
        EXPECT_TRUE(visto);
        faltas.reset();
        if (muchas) {
            doc->EscribeBloque(0, bloque.data(), bloque.size());
            doc->ValidaDeclaracion(0);
        }
    }
    programa.servicios.respuestasCaja = {IDNO};
}
