#include <dialogs/base/cdlgimprimiendo.h>

#include <platform/ui/constantes.h>
#include <platform/ui/texto.h>

#include <QApplication>
#include <QLabel>
#include <QStyle>

namespace {
constexpr int kImpresora = 814;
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
                {T::Estatico, kDocumento, "", 40, 10, 270, 28},
                {T::Estatico, kPagina, "", 40, 44, 270, 12},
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
    if (auto* icono = item<QLabel>(kImpresora))
        icono->setPixmap(style()->standardIcon(QStyle::SP_DialogSaveButton).pixmap(32, 32));
    if (auto* documento = item<QLabel>(kDocumento))
        documento->setWordWrap(true);
    return true;
}

void CDlgImprimiendo::OnCancel()
{
    m_cancelado = 1;
    hide();
}

void CDlgImprimiendo::PonDocumento(const std::string& texto) { SetDlgItemText(kDocumento, texto); }

void CDlgImprimiendo::PonPagina(const std::string& texto) { SetDlgItemText(kPagina, texto); }

void CDlgImprimiendo::Atiende() { QApplication::processEvents(QEventLoop::AllEvents); }
