/*
 * Fills a start-up window with a coloured title, a version line, a logo and a rich-text
 * introduction chosen by language letter. Plantilla fixes the control ids that OnInitDialog then
 * looks up, so the two must change together. OnInitDialog swaps static 453 for the rich-text
 * control and loads the file named by ArchivoIntroduccion, and OnOK leaves the state of the check
 * box in m_noVolverAMostrar.
 */
#include <shell/cdlgintroduccion.h>

#include <controls/choverbutton.h>
#include <controls/crichtext.h>
#include <core/ccontexto.h>
#include <core/temasayuda.h>
#include <platform/base/perfil.h>
#include <platform/ui/cdc.h>
#include <platform/ui/crecursos.h>
#include <shell/recursosnelvar.h>
#include <shell/rutasdatos.h>

#include <QApplication>
#include <QLabel>
#include <QScreen>

namespace {
// Pixel size is not line height, so the font is measured at 100 pixels and scaled. If it measures
// 115 there, a cell of 19 gives 1900 / 115 + 0.5 = 17.02, so 17 pixels.
QFont fuenteTitulo(int altoCelda)
{
    // Arial with the given cell height, bold.
    QFont f(QStringLiteral("Liberation Sans"));
    f.setBold(true);
    QFont prueba = f;
    prueba.setPixelSize(100);
    f.setPixelSize(std::max(1, int(altoCelda * 100.0 / QFontMetrics(prueba).height() + 0.5)));
    return f;
}
}  // namespace

PlantillaDialogo CDlgIntroduccion::Plantilla()
{
    PlantillaDialogo p{1854, "Nelvar  -  INTRODUCCI\xC3\x93N", 397, 219, "Arial", 8, {}};
    p.controles = {
        {TipoControl::Imagen, 0, "IDB_ORVA", 7, 6, 56, 36},
        {TipoControl::Estatico, 619, "Nelvar", 70, 8, 250, 14},
        {TipoControl::Estatico, 525, "Versi\xC3\xB3n 1.0 ", 70, 25, 200, 12},
        {TipoControl::Estatico, 453, "", 7, 46, 383, 144},
        {TipoControl::Casilla, 1916, "&No volver a mostrar la pantalla de introducci\xC3\xB3n", 7, 199, 250, 12},
        {TipoControl::BotonDefecto, 1, "&Aceptar", 322, 194, 68, 22},
    };
    return p;
}

CDlgIntroduccion::CDlgIntroduccion(char idioma, QWidget* padre) : CDialog(Plantilla(), padre), m_idioma(idioma) {}

std::string CDlgIntroduccion::ArchivoIntroduccion(char idioma)
{
    std::string nombre = "Intro__x.rtf";
    // Index 7 is the "x" of the pattern, so 'E' gives "Intro__E.rtf"; renaming the pattern means
    // moving this index.
    nombre[7] = idioma;
    return GetProfileString(ARCHIVO_PERFIL, "Directorios", "DirBase", "") + nombre;
}

bool CDlgIntroduccion::OnInitDialog()
{
    // Texts 619 and 525 in the title and version fonts, dark green.
    QPalette verde = palette();
    verde.setColor(QPalette::WindowText, QColor(0, 128, 64));
    if (auto* t = item<QLabel>(619)) {
        t->setFont(fuenteTitulo(19));
        t->setPalette(verde);
    }
    if (auto* t = item<QLabel>(525)) {
        t->setFont(fuenteTitulo(17));
        t->setPalette(verde);
    }
    // The image has id 0 in the template, so it is found by its resource name instead.
    for (QObject* o : children())
        if (auto* l = qobject_cast<QLabel*>(o); l && l->property("recurso").toString() == QStringLiteral("IDB_ORVA"))
            l->setPixmap(Recursos().Icono(IDB_ORVA).pixmap(l->size()));

    // Until this runs textoRico() returns null.
    m_texto = static_cast<CRichText*>(ReemplazaControl(453, new CRichText(this)));
    m_texto->AsignaFichero(ResuelveArchivoDatos(ArchivoIntroduccion(m_idioma)));

    auto* aceptar = Subclasifica<CHoverButton>(1);
    aceptar->PonIconos(124, 0, 32, 32);

    const QRect pantalla =
        QApplication::primaryScreen() ? QApplication::primaryScreen()->availableGeometry() : QRect(0, 0, 800, 600);
    move(pantalla.center() - QPoint(width() / 2, height() / 2));
    return true;
}

int CDlgIntroduccion::TemaAyuda() const { return TemaAyudaDialogo(plantilla().id); }

void CDlgIntroduccion::OnOK()
{
    // Read only here, so a dialog left without OK keeps the initial 0.
    m_noVolverAMostrar = IsDlgButtonChecked(1916) ? 1 : 0;
    CDialog::OnOK();
}
