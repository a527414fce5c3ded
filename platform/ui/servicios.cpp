/*
 * Puts the program's own checks around the system's file and printer dialogs, and offers shortcuts
 * to the services of the current window context. The public methods add a check to the request and
 * pass it to a lower-case counterpart that runs the dialog. A check gets the chosen path and
 * returns the path to use, or an empty string to refuse it after telling the user. Files that
 * belong to a database the program holds open are refused in all these paths.
 */
#include <platform/ui/servicios.h>

#include <platform/ui/ccontextoventanas.h>
#include <platform/ui/constantes.h>
#include <platform/ui/crecursos.h>
#include <platform/ui/cwinapp.h>
#include <platform/ui/texto.h>

#include <platform/base/ficherosretenidos.h>

#include <QApplication>
#include <QFileInfo>
#include <QPrinter>
#include <QWidget>

namespace {
// A box without a title of its own carries the application's title (string 57344).
std::string tituloDeCaja(const std::string& titulo)
{
    // When string 57344 does not exist either, the title stays empty.
    return titulo.empty() && Recursos().Existe("57344") ? Recursos().LoadString(57344) : titulo;
}
}  // namespace

// True means the path was refused and the user has already been told, so callers must not show a
// second box. An empty path is never refused.
bool IDialogosSistema::rechazaRetenido(QWidget* dialogo, const std::string& ruta)
{
    const std::string base = ruta.empty() ? std::string() : retenidos::BaseRetenida(ruta);
    if (base.empty())
        return false;
    MessageBox(dialogo, servicios::TextoFicheroRetenido(ruta, base), tituloDeCaja({}), MB_OK | MB_ICONEXCLAMATION);
    return true;
}

// The function returned keeps `this`, so it must not outlive the object.
IDialogosSistema::Comprobacion IDialogosSistema::sinRetenidos()
{
    return [this](QWidget* dialogo, const std::string& elegido) {
        return rechazaRetenido(dialogo, elegido) ? std::string() : elegido;
    };
}

std::string IDialogosSistema::ArchivoAbrir(QWidget* padre, const std::string& titulo, const std::string& carpeta,
                                           const std::string& filtro)
{
    return archivoAbrir(padre, titulo, carpeta, filtro, sinRetenidos());
}

std::string IDialogosSistema::ArchivoGuardar(QWidget* padre, const std::string& titulo, const std::string& propuesto,
                                             const std::string& filtro, const Completa& completa)
{
    // `titulo` and `completa` are captured by reference: the check is valid only while this call
    // runs.
    return archivoGuardar(
        padre, titulo, propuesto, filtro, [this, &titulo, &completa](QWidget* dialogo, const std::string& elegido) {
            const std::string fichero = completa ? completa(elegido) : elegido;
            // Both names are checked: if "a" is completed to "a.x", either could be a retained
            // file. Equal names are checked once, which avoids showing the same box twice.
            if (rechazaRetenido(dialogo, elegido) || (fichero != elegido && rechazaRetenido(dialogo, fichero)))
                return std::string();
            // The question is about the completed name, since that is the one returned and
            // written.
            const QFileInfo existente(aQt(fichero));
            if (existente.exists() && !existente.isDir() &&
                MessageBox(
                    dialogo,
                    deQt(QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?")
                             .arg(existente.fileName())),
                    titulo, MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
                return std::string();
            return fichero;
        });
}

bool IDialogosSistema::EligeImpresora(QWidget* padre, QPrinter& impresora, int paginas)
{
    PeticionImpresora peticion;
    // Without an application the request carries no printer, and the steps that apply its settings
    // are skipped.
    if (CWinApp* aplicacion = CContextoVentanas::Actual().aplicacion())
        peticion.impresora = aplicacion->ImpresoraAplicacion();
    peticion.paginas = paginas;
    return eligeImpresora(padre, impresora, peticion);
}

bool IDialogosSistema::eligeImpresora(QWidget* padre, QPrinter& impresora, const PeticionImpresora& peticion)
{
    if (peticion.impresora)
        AplicaImpresora(*peticion.impresora, impresora);
    // 12 pages give the range 1 to 12; zero or less leaves the printer's range as it was.
    if (peticion.paginas > 0)
        impresora.setFromTo(1, peticion.paginas);
    // Qt's own check of the file opens it, to append, before its question: this one comes first and
    // opens nothing.
    const auto fichero = [this](QWidget* dialogo, const std::string& elegido) {
        const QString ruta = aQt(elegido);
        const QFileInfo info(ruta);
        const QString titulo = dialogo ? dialogo->windowTitle() : QString();
        const auto aviso = [&](const char* texto, unsigned tipo) {
            return MessageBox(dialogo, deQt(QCoreApplication::translate("QPrintDialog", texto).arg(ruta)),
                              tituloDeCaja(deQt(titulo)), tipo);
        };
        if (info.isDir()) {
            aviso("%1 is a directory.\nPlease choose a different file name.", MB_OK | MB_ICONEXCLAMATION);
            return std::string();
        }
        if (rechazaRetenido(dialogo, elegido))
            return std::string();
        const QFileInfo carpeta(info.absolutePath());
        // An existing file must itself be writable; a new one needs a folder that exists and can
        // be written to.
        if (info.exists() ? !info.isWritable() : !(carpeta.isDir() && carpeta.isWritable())) {
            aviso("File %1 is not writable.\nPlease choose a different file name.", MB_OK | MB_ICONEXCLAMATION);
            return std::string();
        }
        if (info.exists() &&
            aviso("%1 already exists.\nDo you want to overwrite it?", MB_YESNO | MB_ICONQUESTION) != IDYES)
            return std::string();
        return elegido;
    };
    if (!eligeImpresora(padre, impresora, peticion, sinRetenidos(), fichero))
        return false;
    // The paper and orientation of a print are the set-up's, whichever destination was chosen.
    if (peticion.impresora && !peticion.configuracion)
        AplicaPapel(*peticion.impresora, impresora);
    // A printer of the system may print to a file too, not only the PDF destination.
    const std::string destino = deQt(impresora.outputFileName());
    // This looks at the printer's final file name, because a path set by other means has not gone
    // through `fichero`.
    const std::string base = destino.empty() ? "" : retenidos::BaseRetenida(destino);
    if (base.empty())
        return true;
    // The file name is cleared before returning, so the caller's printer no longer points at the
    // database's file; the caller sees the same false as for a cancelled dialog.
    impresora.setOutputFileName({});
    MessageBox(padre, servicios::TextoFicheroRetenido(destino, base), tituloDeCaja({}), MB_OK | MB_ICONEXCLAMATION);
    return false;
}

bool IDialogosSistema::ConfiguraImpresora(QWidget* padre, DescripcionImpresora& impresora)
{
    // The dialog works on a temporary printer, so `impresora` changes only when the user accepts.
    QPrinter qt(QPrinter::HighResolution);
    PeticionImpresora peticion;
    peticion.impresora = impresora;
    // This flag keeps eligeImpresora from putting the old paper back over the one just chosen,
    // which DescribeImpresora reads below.
    peticion.configuracion = true;
    if (!eligeImpresora(padre, qt, peticion))
        return false;
    impresora = DescribeImpresora(qt);
    return true;
}

namespace servicios {
// The context is asked at each call and nothing is kept here, so a change of context takes effect
// at once.
IDialogosSistema& dialogos() { return CContextoVentanas::Actual().dialogos(); }
IEscritorio& escritorio() { return CContextoVentanas::Actual().escritorio(); }
IMetricas& metricas() { return CContextoVentanas::Actual().metricas(); }

int MessageBox(const std::string& texto, const std::string& titulo, unsigned tipo)
{
    return dialogos().MessageBox(QApplication::activeWindow(), texto, tituloDeCaja(titulo), tipo);
}

void MessageBeep(unsigned tipo) { escritorio().Beep(tipo); }

std::string TextoFicheroRetenido(const std::string& ruta, const std::string& base)
{
    // The literal is split after \xAD because a hex escape takes every hex digit that follows, and
    // the "d" of "do" is one. %1 stands for the file and %2 for the database, in the order of the
    // list.
    return CContextoVentanas::Actual().recursos().Texto(
        "texto:fichero-retenido",
        "El fichero %1 forma parte de la base de datos %2, que el programa tiene abierta: "
        "no se ha le\xC3\xAD"
        "do ni escrito nada en \xC3\xA9l. Elija otro fichero.",
        {ruta, base});
}

void AvisoFicheroRetenido(const std::string& ruta, const std::string& base)
{
    MessageBox(TextoFicheroRetenido(ruta, base), {}, MB_OK | MB_ICONEXCLAMATION);
}
}  // namespace servicios
