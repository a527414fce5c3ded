/*
 * Shows how far a file writer has got and lets the user stop it, all on one thread. The writer
 * calls PonTextos to set the lines, Atiende to let pending events run, and Cancelado to learn
 * whether to stop. The Cancel button works through this exchange: its click waits until events are
 * run, and OnCancel just leaves a flag for the writer to read. Without calls to Atiende the window
 * would neither repaint nor notice the click.
 */
#include <dialogs/base/cdlgprogresointernet.h>

#include <platform/ui/constantes.h>
#include <platform/ui/crecursos.h>
#include <platform/ui/mensajes.h>
#include <platform/ui/texto.h>

#include <QApplication>
#include <QLabel>
#include <QStyle>

namespace {

constexpr int kDocumento = 753;
constexpr int kTipo = 1521;
constexpr int kPagina = 748;
constexpr int kIconoProgreso = 284;

}  // namespace

PlantillaDialogo CDlgProgresoInternet::Plantilla()
{
    using T = TipoControl;
    return {272,
            "Generando el fichero de internet",
            230,
            96,
            "MS Sans Serif",
            8,
            {
                {T::Icono, kIconoProgreso, "", 10, 10, 21, 20},
                {T::Estatico, kDocumento, "", 40, 8, 182, 18},
                {T::Estatico, kTipo, "", 40, 28, 182, 10},
                {T::Estatico, kPagina, "", 10, 46, 212, 10},
                {T::Boton, IDCANCEL, "&Cancelar", 85, 62, 60, 28},
            }};
}

CDlgProgresoInternet::CDlgProgresoInternet(QWidget* padre) : CTemplateDlg(Plantilla(), padre)
{
    // The rest of the program waits while the file is written: the declaration must not change.
    setModal(true);
}

bool CDlgProgresoInternet::OnInitDialog()
{
    CTemplateDlg::OnInitDialog();
    if (auto* pagina = item<QLabel>(kPagina))
        pagina->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    if (auto* icono = item<QLabel>(kIconoProgreso))
        icono->setPixmap(style()->standardIcon(QStyle::SP_FileIcon).pixmap(32, 32));
    return true;
}

void CDlgProgresoInternet::OnCancel()
{
    // The dialog is hidden, not ended, and the flag stays raised, since the writer is still in its
    // loop and has yet to ask Cancelado().
    m_cancelado = 1;
    hide();
}

void CDlgProgresoInternet::PonTextos(const std::string& documento, const std::string& tipo, const std::string& pagina,
                                     bool imprimiendo)
{
    Imprimiendo = imprimiendo ? 1 : 0;
    SetDlgItemText(kDocumento, documento);
    SetDlgItemText(kTipo, tipo);
    if (imprimiendo)
        setWindowTitle(aQt(Recursos().Texto("301", "Preparando Impresi\xC3\xB3n")));
    // When printing, the page line is emptied whatever `pagina` holds.
    SetDlgItemText(kPagina, imprimiendo ? std::string() : pagina);
}

void CDlgProgresoInternet::Atiende()
{
    // The writer runs on the window thread: let what waits (paint, the Cancel button) run.
    QApplication::processEvents(QEventLoop::AllEvents);
}
