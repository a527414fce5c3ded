/*
 * Fills an about dialog with version texts read from a file and paints the product name by hand.
 * The constructor only keeps the path; OnInitDialog sets the images and the frame, reads the file
 * through LeeBloqueVersion and copies what it finds into the controls. When no version text is
 * found it stops there: the template's texts stay and both link pointers remain null. paintEvent
 * draws the name with m_fuente, which starts as the dialog's font and is replaced through
 * CreaFuente only after the texts and links are set.
 */
#include <portfolio/ui/cdlgacercacartera.h>

#include <portfolio/ui/comandospradel.h>

#include <controls/clinklabel.h>
#include <platform/ui/crecursos.h>
#include <platform/ui/texto.h>

#include <QFile>
#include <QLabel>
#include <QPainter>

namespace pradel {

namespace {

// Version value of the pack and the control it fills.
struct ValorVersion {
    const char* nombre;
    int control;
};
constexpr ValorVersion VALORES[] = {{"ProductVersion", 1026},
                                    {"FileDescription", 1028},
                                    {"LegalCopyright", 1041},
                                    {"ProductName", 1083},
                                    {"PrivateBuild", 1029}};

std::string desescapa(const std::string& s)
{
    std::string r;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size() && (s[i + 1] == 'n' || s[i + 1] == 't' || s[i + 1] == '\\')) {
            r += s[i + 1] == 'n' ? '\n' : s[i + 1] == 't' ? '\t' : '\\';
            ++i;
        } else {
            r += s[i];
        }
    }
    return r;
}

}  // namespace

std::map<std::string, std::string> LeeBloqueVersion(const std::string& ruta)
{
    std::map<std::string, std::string> valores;
    QFile f(aQt(ruta));
    if (!f.open(QIODevice::ReadOnly))
        return valores;
    const std::string prefijo = "version:";
    while (!f.atEnd()) {
        std::string linea = f.readLine().toStdString();
        // readLine keeps the line ending, so it is cut here, including the CR of a CRLF file;
        // otherwise it would end up in the value.
        while (!linea.empty() && (linea.back() == '\n' || linea.back() == '\r'))
            linea.pop_back();
        const auto tab = linea.find('\t');
        if (linea.compare(0, prefijo.size(), prefijo) != 0 || tab == std::string::npos)
            continue;
        // Only the first tab separates name and text. For "version:ProductName", a tab and
        // "Pradel", the prefix takes 8 characters and the tab is at 19, so the name is the 11
        // characters from 8. The prefix holds no tab, so the subtraction cannot go below zero. A
        // repeated name keeps its last text.
        valores[linea.substr(prefijo.size(), tab - prefijo.size())] = desescapa(linea.substr(tab + 1));
    }
    return valores;
}

PlantillaDialogo CDlgAcercaCartera::Plantilla()
{
    // Several labels share the id -1. OnInitDialog recognises the frame among them by its empty
    // text, so any other label with -1 needs a text.
    PlantillaDialogo p{100, "Acerca de Pradel", 275, 180, "MS Sans Serif", 8, {}};
    p.controles = {
        {TipoControl::Imagen, 1037, "195", 6, 2, 30, 30},
        {TipoControl::Imagen, 1057, "IDB_LOGO1", 251, 2, 18, 18},
        {TipoControl::Estatico, 1083, "Pradel", 60, 10, 150, 12, true},
        {TipoControl::Estatico, 1028, "Cartera de valores: ganancias y p\xC3\xA9rdidas patrimoniales", 17, 40, 240, 10,
         true},
        {TipoControl::Estatico, 1038, "(Modelo X-XXX)", 17, 52, 240, 10, true},
        {TipoControl::Estatico, 1041, "Programa de ayuda. Uso libre y gratuito.", 31, 75, 220, 10},
        {TipoControl::Estatico, 1042, "Construido con Qt y SQLite.", 31, 87, 220, 10},
        {TipoControl::Estatico, 1029, "noviembre, 1999", 31, 99, 220, 10},
        {TipoControl::Estatico, -1, "Versi\xC3\xB3n ", 31, 113, 34, 10},
        {TipoControl::Estatico, -1, "(Windows 95)", 150, 113, 90, 10, true},
        {TipoControl::Estatico, 1026, "1.00", 65, 113, 60, 10},
        {TipoControl::Estatico, -1, "", 17, 67, 240, 66},
        {TipoControl::Estatico, 1040, "Correo de la ORVA", 5, 148, 90, 10},
        {TipoControl::Estatico, 1045, "P\xC3\xA1gina de la ORVA", 5, 158, 90, 10},
        {TipoControl::BotonDefecto, 1, "&Aceptar", 210, 156, 55, 14},
    };
    return p;
}

CDlgAcercaCartera::CDlgAcercaCartera(std::string rutaLibreria, QWidget* padre)
    : CDialog(Plantilla(), padre), m_rutaLibreria(std::move(rutaLibreria)), m_fuente(font())
{
    setProperty("contextoAyuda", AYUDA_ACERCA_DE);
}

// The sign of `alto` is dropped, so -25 and 25 both give 25 pixels. Weights from 700 up become
// bold and all others normal.
void CDlgAcercaCartera::CreaFuente(const std::string& cara, int alto, int peso, bool cursiva, bool subrayada)
{
    QFont f(aQt(cara));
    f.setPixelSize(alto < 0 ? -alto : alto);
    f.setWeight(peso >= 700 ? QFont::Bold : QFont::Normal);
    f.setItalic(cursiva);
    f.setUnderline(subrayada);
    m_fuente = f;
}

bool CDlgAcercaCartera::OnInitDialog()
{
    // The images, and the sunken frame around the text block.
    for (QObject* o : children()) {
        auto* l = qobject_cast<QLabel*>(o);
        if (!l)
            continue;
        const int id = l->property("idControl").toInt();
        if (id == 1037)
            l->setPixmap(Recursos().Icono(IDB_LOGO).pixmap(l->size()));
        else if (id == 1057)
            l->setPixmap(Recursos().Icono(IDB_LOGO1).pixmap(l->size()));
        else if (id == -1 && l->text().isEmpty()) {
            l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            // The frame label covers the same area as several texts, so it goes to the bottom of
            // the stacking order to keep them visible.
            l->lower();
        }
    }
    if (auto* l = item<QLabel>(1026))
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    const std::map<std::string, std::string> version = LeeBloqueVersion(m_rutaLibreria);
    if (version.empty())
        return true;
    // A name the pack lacks leaves its control with the template's text.
    for (const ValorVersion& v : VALORES) {
        auto i = version.find(v.nombre);
        if (i != version.end())
            SetDlgItemText(v.control, i->second);
    }
    m_web = static_cast<CLinkLabel*>(ReemplazaControl(1045, new CLinkLabel(this)));
    m_correo = static_cast<CLinkLabel*>(ReemplazaControl(1040, new CLinkLabel(this)));
    // The pairs copy the two pointers, so both controls must have been replaced before this loop.
    for (auto [enlace, cadena] : {std::pair{m_correo, IDS_ENLACE_CORREO}, std::pair{m_web, IDS_ENLACE_WEB}}) {
        enlace->PonTextosFijos(true);
        enlace->SetLink(Recursos().LoadString(cadena));
        enlace->SetUnderline(true);
        enlace->setCursor(Qt::PointingHandCursor);
    }
    CreaFuente("Verdana", -25, 700, true, false);
    return true;
}

void CDlgAcercaCartera::paintEvent(QPaintEvent* e)
{
    CDialog::paintEvent(e);
    // The product name, embossed, under the logo; "&" underlines the letter after it.
    const QString nombre = aQt(GetDlgItemText(1083));
    const QWidget* logo = GetDlgItem(1037);
    const int h = logo ? logo->height() : 0;
    QPainter p(this);
    p.setFont(m_fuente);
    const QFontMetrics fm(m_fuente);
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic;
    // Measured with the same flags as the drawing, so that an "&" marking a mnemonic does not
    // count in the width. In a dialog 400 pixels wide, a name of 120 starts at x = 140.
    const int w = fm.boundingRect(rect(), flags, nombre).width();
    const QRect zona((width() - w) / 2, h + 10, width(), height());
    // The light copy, one pixel right and down, is drawn first; in the opposite order it would
    // cover the darker text instead of edging it.
    p.setPen(palette().color(QPalette::Light));
    p.drawText(zona.translated(1, 1), flags, nombre);
    p.setPen(palette().color(QPalette::Disabled, QPalette::WindowText));
    p.drawText(zona, flags, nombre);
}

}  // namespace pradel
