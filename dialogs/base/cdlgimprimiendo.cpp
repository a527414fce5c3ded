#include <dialogs/base/cdlgimprimiendo.h>

#include <controls/choverbutton.h>
#include <platform/ui/constantes.h>
#include <platform/ui/crecursos.h>
#include <platform/ui/texto.h>

#include <QApplication>
#include <QLabel>

namespace {
constexpr int kImpresora = 814;
// The printer picture and the cancel icon, as the program draws them.
constexpr int kIconoImpresora = 146;
constexpr int kIconoCancelar = 128;
}  // namespace

PlantillaDialogo CDlgImprimiendo::Plantilla()
{
    using T = TipoControl;
    return {96,
            "Imprimiendo",
            320,
            117,
            "MS Sans Serif",
            8,
            {
                {T::Icono, kImpresora, "", 10, 10, 21, 20},
                {T::Estatico, kDocumento, "titulo documento", 40, 10, 270, 28},
                {T::Estatico, kPagina, "estado: imp p\xC3\xA1g   de  ", 40, 44, 270, 12},
                {T::Boton, IDCANCEL, "&Cancelar", 130, 72, 60, 28},
            }};
}

CDlgImprimiendo::CDlgImprimiendo(QWidget* padre) : CDialog(Plantilla(), padre)
{
    // The rest of the program waits while the declaration prints.
    setModal(true);
}

bool CDlgImprimiendo::OnInitDialog()
{
    Subclasifica<CHoverButton>(IDCANCEL)->PonIconos(kIconoCancelar, 0, 32, 32);
    if (auto* icono = item<QLabel>(kImpresora))
        icono->setPixmap(Recursos().Icono(kIconoImpresora).pixmap(32, 32));
    if (auto* documento = item<QLabel>(kDocumento))
        documento->setWordWrap(true);
    return true;
}

void CDlgImprimiendo::OnCancel()
{
    m_cancelado = 1;
    hide();
}

void CDlgImprimiendo::PonDocumento(const std::string& texto)
{
    // The window shows once the job's document has started, with its line: a printer refused
    // before then leaves none behind its message.
    if (!GetDlgItem(kDocumento))
        Create();
    SetDlgItemText(kDocumento, texto);
}

void CDlgImprimiendo::PonPagina(const std::string& texto) { SetDlgItemText(kPagina, texto); }

void CDlgImprimiendo::Atiende() { QApplication::processEvents(QEventLoop::AllEvents); }
