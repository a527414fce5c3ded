// Offscreen images of every dialog of the library, for review: build/imagenes/especiales/NNN.png.
#include "dialogosespeciales_test.h"

#include <dialogs/especiales/actividadesespeciales.h>
#include <dialogs/especiales/asignacion.h>
#include <dialogs/especiales/cdlgcalculointereses.h>
#include <dialogs/especiales/dialogosespeciales.h>
#include <dialogs/especiales/fallecimiento.h>

#include <dialogs/base/registrodialogos.h>

#include <QDir>
#include <QLabel>
#include <QPixmap>

#include <gtest/gtest.h>

#include <utility>

namespace {

/// A label whose text needs more room than it has (its lines cut or its words hidden).
bool Recortada(const QLabel& l)
{
    // A hidden label or one without text has nothing to cut. isVisible() is also false until the
    // dialog has been shown, so this check means something after Muestra and not before.
    if (l.text().isEmpty() || !l.isVisible())
        return false;
    // The text is laid out again, wrapped, inside the label's own rectangle; when it needs more
    // lines than fit, the result comes out taller than the label.
    const QSize necesita = l.fontMetrics().boundingRect(l.rect(), l.alignment() | Qt::TextWordWrap, l.text()).size();
    // One pixel over is tolerated. Width counts just for labels that do not wrap, since a wrapping
    // one turns its excess into further lines, which the height already measures.
    return necesita.height() > l.height() + 1 || (!l.wordWrap() && necesita.width() > l.width() + 1);
}

/// Where a label draws its text, in its parent's coordinates.
QRect Texto(const QLabel& l)
{
    const QRect r = l.fontMetrics().boundingRect(l.contentsRect(), l.alignment() | Qt::TextWordWrap, l.text());
    return r.translated(l.pos());
}

void Guarda(CDialogoDeclarado& d, const std::string& nombre)
{
    // No label's text runs over another label (the hint line, most of all).
    const auto etiquetas = d.findChildren<QLabel*>();
    // Each pair comes up in both orders because the test is not symmetric: it sets the drawn text
    // of one label against the whole box of the other. Comparing two boxes would also report
    // labels where only an unused margin overlaps.
    for (const QLabel* a : etiquetas)
        for (const QLabel* b : etiquetas)
            if (a != b && a->isVisible() && b->isVisible() && !a->text().isEmpty() &&
                Texto(*a).intersects(b->geometry()))
                ADD_FAILURE() << nombre << ": \"" << a->text().toStdString() << "\" over \"" << b->text().toStdString()
                              << "\"";

    const QString carpeta = QString::fromUtf8(NV_BINARY_DIR "/imagenes/especiales");
    QDir().mkpath(carpeta);
    EXPECT_TRUE(d.grab().save(carpeta + QStringLiteral("/") + QString::fromStdString(nombre) + QStringLiteral(".png")));
    for (const QLabel* l : d.findChildren<QLabel*>()) {
        EXPECT_FALSE(Recortada(*l)) << nombre << ": " << l->text().toStdString();
        // QLabel turns '&' into a mnemonic once it has a buddy; without one the character is drawn
        // as it stands.
        EXPECT_FALSE(l->text().contains(QLatin1Char('&')) && !l->buddy())
            << nombre << ": a mnemonic without its edit shows the '&': " << l->text().toStdString();
    }
}

}  // namespace

TEST(ImagenesEspeciales, EveryDialogShowsWholeInCastellano)
{
    AseguraAplicacion();
    std::vector<int> numeros;
    for (const auto& e : RegistroDialogos())
        numeros.push_back(e.numero);
    int hechos = 0;
    for (int n : numeros) {
        const EntradaRegistro* entrada = EntradaDialogo(n);
        // The factory gives null for a registered number it does not build, and that number is
        // skipped.
        auto d = CreaDialogoEspecial(*entrada, nullptr, 0);
        if (!d)
            continue;
        ++hechos;
        EntornoDialogos e;
        d->Variante = 1;
        Muestra(e, *d);
        Guarda(*d, std::to_string(n));
    }
    // Without this the test would pass with no image at all if each number had been skipped.
    EXPECT_GT(hechos, 0);
    EntornoDialogos e;
    CDlgCalculoIntereses c(3);
    Muestra(e, c);
    Guarda(c, "198");
    // These are built straight from their definitions; the string serves as the name of the image.
    const std::pair<DefinicionDialogo, const char*> sueltos[] = {
        {DefinicionFallecimiento(0), "239"},
        {DefinicionAsignacionIglesia(0), "168"},
        {DefinicionFinesSociales(0), "240"},
        {DefinicionActividadAgraria(0), "235"},
    };
    for (const auto& [definicion, nombre] : sueltos) {
        CDialogoDeclarado f(definicion);
        Muestra(e, f);
        Guarda(f, nombre);
    }
}

TEST(DialogosEspeciales, EveryFieldLiesInItsBlockAndAlone)
{
    AseguraAplicacion();
    // The positions are read from the definition, so no dialog has to be shown here.
    for (const auto& e : RegistroDialogos())
        if (auto d = CreaDialogoEspecial(e, nullptr, 0))
            for (const std::string& mal : CamposMalColocados(d->definicion()))
                ADD_FAILURE() << e.numero << ": " << mal;
    const std::pair<DefinicionDialogo, const char*> sueltos[] = {
        {DefinicionFallecimiento(0), "239"},
        {DefinicionActividadAgraria(0), "235"},
        {DefinicionSaldosPendientes94(0), "87"},
    };
    for (const auto& [definicion, nombre] : sueltos)
        for (const std::string& mal : CamposMalColocados(definicion))
            ADD_FAILURE() << nombre << ": " << mal;
}
