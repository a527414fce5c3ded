/*
 * Asks for the name of the file to generate for submission over the Internet and whether to print
 * a paper copy. The caller sets Carpeta, NombreFichero and Papel before the run; OnInitDialog
 * joins folder and name into one editable path, and OnOK checks what was typed. NombreFichero
 * holds a full name without its folder on the way in and the accepted path on the way out, so it
 * must be set afresh before another run. This code creates no file: it only settles the path.
 */
#include <dialogs/base/cdlginternet.h>

#include <controls/ceditex.h>
#include <platform/ui/constantes.h>
#include <platform/ui/cwinapp.h>
#include <platform/ui/mensajes.h>
#include <platform/ui/servicios.h>
#include <platform/ui/texto.h>

#include <platform/base/ficherosretenidos.h>

#include <QLineEdit>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The program's text edit for dialogs, holding a path: the characters of a folder and a file name
// ('/' among them), in the case typed.
class CajaFichero : public CEditEx {
public:
    explicit CajaFichero(QWidget* padre) : CEditEx(250, padre) { m_estilo = 0; }
    // Returns 0 for a character that is let through and 1 for one that is dropped: '/' (0x2F)
    // passes, a tab (9) does not. Backspace (8) and Escape (27) are control codes below 0x20 and
    // have to be named to get through.
    int FiltraCaracter(int c, int, unsigned, int) override { return c == 8 || c == 27 || c >= 0x20 ? 0 : 1; }

protected:
    // Pasted characters are all admitted, so a path can be pasted whole; OnOK judges the result.
    bool AdmiteCaracterPegado(int) const override { return true; }
};

// Trims blanks and tabs at both ends and keeps those inside, as a path may contain them: "  a
// b.100 " gives "a b.100".
std::string recorta(const std::string& s)
{
    const auto a = s.find_first_not_of(" \t");
    if (a == std::string::npos)
        return {};
    // A character to keep exists at this point, so the second search cannot fail. In the example
    // above it starts at 2 and ends at 8, which makes 7 characters.
    return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

}  // namespace

PlantillaDialogo CDlgInternet::Plantilla()
{
    using T = TipoControl;
    return {
        274,
        "Generaci\xC3\xB3n del fichero para presentaci\xC3\xB3n v\xC3\xAD"
        "a Internet",
        340,
        252,
        "MS Sans Serif",
        8,
        {
            {T::Estatico, -1,
             "Se generar\xC3\xA1 un fichero con los datos de la declaraci\xC3\xB3n seleccionada para su "
             "presentaci\xC3\xB3n v\xC3\xAD"
             "a Internet.",
             10, 8, 320, 18},
            {T::Estatico, -1,
             "El nombre del fichero tiene el siguiente formato:\n    \"Ultimos 7 caracteres del NIF\" + "
             "LETRA+\".\"+MODELO",
             10, 30, 320, 18},
            {T::Estatico, -1, "Donde  MODELO = 100    LETRA =  I  ( si no existe unidad familiar)", 10, 52, 320, 10},
            {T::Estatico, -1, "Declaraciones individuales\nde una unidad familiar:", 40, 64, 100, 18},
            {T::Estatico, -1, "D ( Declarante); C ( C\xC3\xB3nyuge); 1 ( Hijo 1); 2 ( Hijo 2)", 140, 68, 190, 10},
            {T::Estatico, -1, "Declaraci\xC3\xB3n conjunta:\t          U (unidad familiar)", 40, 84, 290, 10},
            {T::Estatico, -1, "                MODELO = 714       LETRA =    I  ", 10, 96, 320, 10},
            {T::Estatico, -1,
             "Si el resultado de la declaraci\xC3\xB3n es a ingresar, necesitar\xC3\xA1 el justificante del "
             "pago con su NRC para presentarla.",
             10, 112, 320, 18},
            {T::Estatico, -1,
             "El fichero se transmite despu\xC3\xA9s desde la p\xC3\xA1gina web de la Agencia Tributaria, con "
             "una conexi\xC3\xB3n a Internet.",
             10, 132, 320, 18},
            {T::Estatico, -1,
             "Confirme el nombre del fichero, teniendo en cuenta que deber\xC3\xA1 facilitarlo en el momento\nde "
             "realizar la presentaci\xC3\xB3n.",
             10, 152, 320, 18},
            {T::Estatico, -1, "Nombre del fichero ", 10, 180, 66, 10},
            {T::Edicion, kNombre, "", 78, 178, 252, 13},
            {T::Casilla, kPapel, "Imprimir copia en papel", 78, 198, 200, 12},
            {T::BotonDefecto, IDOK, "&Guardar", 105, 216, 60, 28},
            {T::Boton, IDCANCEL, "&Cancelar", 175, 216, 60, 28},
        }};
}

CDlgInternet::CDlgInternet(QWidget* padre) : CTemplateDlg(Plantilla(), padre) {}

bool CDlgInternet::OnInitDialog()
{
    // The plain edit of the template is exchanged before the base class sets up the dialog, and
    // the text is put in afterwards.
    auto* nombre = new CajaFichero(this);
    ReemplazaControl(kNombre, nombre);
    CTemplateDlg::OnInitDialog();
    // This is plain text joining, so Carpeta must end in a separator: "/datos/" and "1234567I.100"
    // give "/datos/1234567I.100", but "/datos" would give "/datos1234567I.100".
    NombreFichero = Carpeta + NombreFichero;
    nombre->setText(aQt(NombreFichero));
    nombre->PermiteEnVistaPersona(1);
    nombre->setEnabled(true);
    CheckDlgButton(kPapel, Papel != 0);
    // Disabling the check box does not clear it, so a Papel of 1 from the caller is still read
    // back as 1 in OnOK.
    if (QWidget* papel = GetDlgItem(kPapel))
        papel->setEnabled(PapelDisponible);
    return true;
}

bool CDlgInternet::OnCommand(int id)
{
    if (id == kPapel) {
        Papel = IsDlgButtonChecked(kPapel) ? 1 : 0;
        return true;
    }
    if (id == ID_HELP) {
        MuestraAyuda();
        return true;
    }
    return CTemplateDlg::OnCommand(id);
}

// Runs the checks in order and reports the first problem, leaving the dialog open with the focus
// on the name. NombreFichero changes only when all of them pass.
void CDlgInternet::OnOK()
{
    const std::string escrito = recorta(GetDlgItemText(kNombre));
    fs::path ruta(escrito);
    std::string problema;
    if (escrito.empty()) {
        problema = Recursos().Texto("texto:fichero-vacio", "Escriba el nombre del fichero que desea generar.");
    } else {
        // A relative name is placed under Carpeta rather than in the process's current folder; an
        // absolute path is taken as typed. The path operator adds a separator if Carpeta lacks
        // one.
        if (ruta.is_relative())
            ruta = fs::path(Carpeta) / ruta;
        const std::string nombre = ruta.filename().string();
        std::error_code ec;
        const fs::path carpeta = ruta.parent_path();
        // "/datos/" has an empty last part, and "." or ".." name folders, so none of them can be
        // the file. The later folder tests use the error code, so an unreadable path yields a
        // message instead of an exception.
        if (nombre.empty() || nombre == "." || nombre == "..")
            problema = Recursos().Texto(
                "texto:fichero-sin-nombre",
                "\"%1\" no termina en un nombre de fichero. Escriba el nombre del fichero al final.", {escrito});
        else if (!fs::is_directory(carpeta, ec))
            problema = Recursos().Texto(
                "texto:fichero-sin-carpeta",
                "La carpeta \"%1\" no existe. Escriba el nombre del fichero en una carpeta que exista.",
                {carpeta.string()});
        else if (fs::is_directory(ruta, ec))
            problema = Recursos().Texto("texto:fichero-es-carpeta",
                                        "\"%1\" es una carpeta. Escriba el nombre de un fichero.", {ruta.string()});
        else if (const std::string base = retenidos::BaseRetenida(ruta.string()); !base.empty())
            problema = servicios::TextoFicheroRetenido(ruta.lexically_normal().string(), base);
    }
    if (!problema.empty()) {
        // The caller's Titulo heads the message when it is set; otherwise the dialog's own caption
        // does.
        servicios::MessageBox(problema, Titulo.empty() ? windowTitle().toStdString() : Titulo,
                              MB_OK | MB_ICONEXCLAMATION);
        if (QWidget* nombre = GetDlgItem(kNombre))
            nombre->setFocus();
        return;
    }
    // The path is tidied as text, without consulting the disk: "/datos/a/../x.100" is returned as
    // "/datos/x.100".
    NombreFichero = ruta.lexically_normal().string();
    Papel = IsDlgButtonChecked(kPapel) ? 1 : 0;
    CTemplateDlg::OnOK();
}
