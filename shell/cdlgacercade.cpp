/*
 * Builds the about box from a fixed template and fills it with the version information. The
 * template leaves several labels empty; OnInitDialog writes their texts, replaces two labels by
 * links and loads the images. The product name it puts in control 584 is read back by paintEvent,
 * which draws it across the top of the dialog.
 */
#include <shell/cdlgacercade.h>

#include <controls/choverbutton.h>
#include <controls/clinklabel.h>
#include <platform/ui/crecursos.h>
#include <platform/ui/texto.h>
#include <shell/recursosnelvar.h>

#include <version/fechacompilacion.h>

#include <QLabel>
#include <QPainter>

#ifndef NV_VERSION
// Used when the build does not define a version of its own.
#define NV_VERSION "2000.1"
#endif

InformacionVersion VersionPrograma()
{
    // The values follow the order of the structure's fields, so the build date lands in
    // privateBuild and the tax forms in specialBuild.
    return {NV_VERSION,
            "Declaraciones del IRPF y del Impuesto sobre el Patrimonio",
            "Programa de ayuda. Uso libre y gratuito.",
            "Nelvar",
            "Compilado " NV_FECHA_COMPILACION,
            "Modelos 100 y 714 del ejercicio 2000"};
}

PlantillaDialogo CDlgAcercaDe::Plantilla()
{
    // The control numbers here are the ones OnInitDialog and paintEvent use, so a change must be
    // made in each place.
    PlantillaDialogo p{320, "Acerca de Nelvar", 260, 150, "MS Sans Serif", 8, {}};
    p.controles = {
        {TipoControl::Estatico, 584, "Nelvar", 60, 6, 150, 12, true},
        {TipoControl::Imagen, 0, "118", 10, 8, 24, 24},
        {TipoControl::Estatico, 541, "", 60, 30, 190, 20},
        {TipoControl::Estatico, 619, "", 60, 52, 190, 10},
        {TipoControl::Estatico, 525, "", 60, 64, 190, 10},
        {TipoControl::Estatico, 703, "", 60, 76, 190, 10},
        {TipoControl::Estatico, 641, "", 60, 88, 190, 18},
        {TipoControl::Estatico, 634, "Correo de la ORVA", 60, 110, 90, 10},
        {TipoControl::Estatico, 670, "P\xC3\xA1gina de la ORVA", 160, 110, 90, 10},
        {TipoControl::Imagen, 0, "IDB_ORVA", 10, 100, 40, 26},
        {TipoControl::BotonDefecto, 1, "&Aceptar", 190, 126, 60, 20},
    };
    return p;
}

CDlgAcercaDe::CDlgAcercaDe(QWidget* padre) : CDialog(Plantilla(), padre) {}

bool CDlgAcercaDe::OnInitDialog()
{
    // The version texts in the interface language.
    const InformacionVersion v = VersionPrograma();
    // Looks a text up under dialog 320 and the given name, handing over the built-in Spanish text
    // as the default.
    const auto texto = [](const char* nombre, const std::string& propio) {
        return Recursos().Texto(ClaveTextoDialogo(320, nombre), propio);
    };
    SetDlgItemText(525, v.productVersion);
    SetDlgItemText(541, texto("descripcion", v.fileDescription));
    SetDlgItemText(641, texto("derechos", v.legalCopyright));
    SetDlgItemText(584, v.productName);
    SetDlgItemText(703, texto("compilado", "Compilado") + " " NV_FECHA_COMPILACION);
    SetDlgItemText(619, texto("modelos", v.specialBuild));

    auto* aceptar = Subclasifica<CHoverButton>(1);
    aceptar->PonIconos(124, 0, 32, 32);

    // The replacement keeps number 634, and the cast relies on the control put in being the
    // CLinkLabel created here.
    auto* correo = static_cast<CLinkLabel*>(ReemplazaControl(634, new CLinkLabel(this)));
    correo->SetLink(CORREO);
    auto* web = static_cast<CLinkLabel*>(ReemplazaControl(670, new CLinkLabel(this)));
    web->SetLink(WEB);

    // Both images have control number 0 and cannot be told apart by it, so they are found among
    // the labels by their "recurso" property.
    for (QObject* o : children()) {
        auto* l = qobject_cast<QLabel*>(o);
        if (!l || l->property("idControl").toInt() != 0)
            continue;
        const QString recurso = l->property("recurso").toString();
        if (recurso == QStringLiteral("118"))
            l->setPixmap(Recursos().Icono(118).pixmap(32, 32));
        else if (recurso == QStringLiteral("IDB_ORVA"))
            l->setPixmap(Recursos().Icono(IDB_ORVA).pixmap(l->size()));
    }
    return true;
}

void CDlgAcercaDe::paintEvent(QPaintEvent* e)
{
    // The base class paints first, so that the name is drawn over its background.
    CDialog::paintEvent(e);
    // The product name, at most 9 characters, embossed in the title font.
    const QString nombre = aQt(GetDlgItemText(584)).left(9).remove(QLatin1Char('&'));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(25);
    f.setBold(true);
    f.setItalic(true);
    QPainter p(this);
    p.setFont(f);
    const QFontMetrics fm(f);
    // Centres the name: in a dialog 300 pixels wide, a name of 100 starts at 100.
    const int x = (width() - fm.horizontalAdvance(nombre)) / 2;
    // drawText takes the baseline, so adding the ascent puts the top of the letters about 10
    // pixels down.
    const int y = 10 + fm.ascent();
    // The light copy goes first, one pixel down and to the right, so that the darker one covers
    // all but its edge.
    p.setPen(palette().color(QPalette::Light));
    p.drawText(x + 1, y + 1, nombre);
    p.setPen(palette().color(QPalette::Disabled, QPalette::WindowText));
    p.drawText(x, y, nombre);
}
