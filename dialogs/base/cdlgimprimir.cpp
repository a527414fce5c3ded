/*
 * Offers the print destinations, lets the user set up the chosen printer and returns the
 * destination, page range and extra copy. The combo box shows Impresoras entry by entry, so its
 * current index is also the index into that vector, and both must grow together. OnInitDialog
 * picks the starting entry, OnInstalar may replace or append one, and OnOK copies the selected one
 * into Impresora. A failed check in OnOK shows a message and returns without closing the dialog,
 * so the results are final only once it ends with OK.
 */
#include <dialogs/base/cdlgimprimir.h>

#include <controls/choverbutton.h>
#include <platform/ui/constantes.h>
#include <platform/ui/crecursos.h>
#include <platform/ui/idialogossistema.h>
#include <platform/ui/mensajes.h>
#include <platform/ui/servicios.h>
#include <platform/ui/texto.h>

#include <platform/base/ficherosretenidos.h>

#include <QComboBox>
#include <QLineEdit>

#include <filesystem>

namespace fs = std::filesystem;

// The text under "pdf" at the end belongs to no control: OnInitDialog fetches it with TextoPropio
// to name the PDF entry in the combo box.
PlantillaDialogo CDlgImprimir::Plantilla()
{
    using T = TipoControl;
    return {1538,
            "Imprimir",
            280,
            170,
            "MS Sans Serif",
            8,
            {
                {T::Estatico, -1, "Imp&resora:", 10, 10, 50, 10},
                {T::Estatico, kImpresora, "", 62, 8, 150, 14},
                {T::Boton, kInstalar, "&Instalar...", 216, 7, 54, 16},
                {T::Estatico, -1, "&Fichero PDF:", 10, 28, 50, 10},
                {T::Edicion, kFichero, "", 62, 26, 208, 13},
                {T::Grupo, -1, " Rango de impresi\xC3\xB3n ", 10, 46, 260, 46},
                {T::Radio, kTodo, "&Todo", 20, 58, 60, 10},
                {T::Radio, kPaginas, "&P\xC3\xA1ginas", 20, 74, 50, 10},
                {T::Estatico, -1, "&Desde:", 78, 75, 30, 10},
                {T::Edicion, kDesde, "", 110, 73, 30, 13},
                {T::Estatico, -1, "&Hasta:", 150, 75, 30, 10},
                {T::Edicion, kHasta, "", 182, 73, 30, 13},
                {T::Casilla, kCopia, "Copia Adicional para el interesado", 10, 100, 260, 12},
                {T::BotonDefecto, IDOK, "Aceptar", 75, 124, 60, 28},
                {T::Boton, IDCANCEL, "Cancelar", 145, 124, 60, 28},
            },
            // The destination list's entry for a PDF file.
            {{"pdf", "Fichero PDF"}}};
}

namespace {

// `destino` takes the paper and orientation of `origen`.
void conPapelDe(const DescripcionImpresora& origen, DescripcionImpresora& destino)
{
    // Only these two fields are copied, so the PDF entry remains a PDF destination and keeps its
    // own file data.
    destino.papel = origen.papel;
    destino.orientacion = origen.orientacion;
}

}  // namespace

CDlgImprimir::CDlgImprimir(QWidget* padre) : CDialog(Plantilla(), padre) {}

bool CDlgImprimir::OnInitDialog()
{
    // OK and Cancel are the flat 32 x 32 icon buttons of the program's dialogs.
    for (auto [id, icono] : {std::pair{IDOK, 124}, std::pair{IDCANCEL, 141}}) {
        auto* b = Subclasifica<CHoverButton>(id);
        b->PonIconos(icono, 0, 32, 32);
        b->PonPlano(true);
    }
    // The list opens on the program's printer, with the settings chosen for it; else on the PDF file.
    int elegida = -1;
    // The whole entry is replaced by Impresora, so its settings win over those listed for the same
    // name. A PDF destination or an empty name skips the match and goes on to the next loop.
    for (std::size_t i = 0; i < Impresoras.size(); ++i)
        if (!Impresora.destinoPdf && !Impresora.nombre.empty() && !Impresoras[i].destinoPdf &&
            Impresoras[i].nombre == Impresora.nombre) {
            Impresoras[i] = Impresora;
            elegida = int(i);
            break;
        }
    // Runs only when no printer matched, and takes the first PDF entry. If there is none either,
    // elegida stays -1, the combo box shows no selection and OnOK asks for a printer.
    for (std::size_t i = 0; elegida < 0 && i < Impresoras.size(); ++i)
        if (Impresoras[i].destinoPdf) {
            elegida = int(i);
            // The PDF file set up as the program's printer prints on the paper set up for it.
            if (Impresora.destinoPdf)
                conPapelDe(Impresora, Impresoras[i]);
        }
    auto* lista = new QComboBox(this);
    // One item is added for each entry, in the same order; sorting or skipping here would make the
    // index point at another destination.
    for (const DescripcionImpresora& d : Impresoras)
        lista->addItem(aQt(d.destinoPdf ? TextoPropio("pdf") : d.nombre));
    lista->setCurrentIndex(elegida);
    ReemplazaControl(kImpresora, lista);
    // Connected after the first selection, so that selection does not call actualizaFichero; the
    // call at the end of this method does it once the other controls are filled.
    QObject::connect(lista, &QComboBox::currentIndexChanged, this, [this] { actualizaFichero(); });
    if (auto* f = item<QLineEdit>(kFichero))
        f->setText(aQt(FicheroPdf));
    // The range needs both flags, so a print that does not allow the extra copy offers no page
    // range either, even if printed before.
    const bool rango = PermiteCopia && YaImpresa;
    CheckDlgButton(kTodo, true);
    for (int id : {kPaginas, kDesde, kHasta})
        if (QWidget* w = GetDlgItem(id))
            w->setEnabled(rango);
    SetDlgItemText(kDesde, std::to_string(Minimo));
    SetDlgItemText(kHasta, std::to_string(Maximo));
    if (QWidget* copia = GetDlgItem(kCopia))
        copia->setEnabled(PermiteCopia != 0);
    CheckDlgButton(kCopia, CopiaAdicional != 0);
    actualizaFichero();
    return true;
}

// Keeps the file box and the set-up button in step with the selected destination: the box is for a
// PDF file, the button for a real printer. With no selection both are disabled.
void CDlgImprimir::actualizaFichero()
{
    auto* lista = item<QComboBox>(kImpresora);
    const int i = lista ? lista->currentIndex() : -1;
    const bool pdf = i >= 0 && i < int(Impresoras.size()) && Impresoras[std::size_t(i)].destinoPdf;
    if (QWidget* f = GetDlgItem(kFichero))
        f->setEnabled(pdf);
    // A PDF file has no printer settings to set up.
    if (QWidget* instalar = GetDlgItem(kInstalar))
        instalar->setEnabled(i >= 0 && !pdf);
}

void CDlgImprimir::OnInstalar()
{
    auto* lista = item<QComboBox>(kImpresora);
    const int i = lista ? lista->currentIndex() : -1;
    if (i < 0 || i >= int(Impresoras.size()) || Impresoras[std::size_t(i)].destinoPdf)
        return;
    // The set-up works on a copy, so leaving it without accepting changes nothing in the list.
    DescripcionImpresora elegida = Impresoras[std::size_t(i)];
    if (!servicios::dialogos().ConfiguraImpresora(this, elegida))
        return;
    // The set-up may choose another printer, or a file: the list shows what was chosen there, with
    // its settings, for this print only.
    int destino = -1;
    // A PDF choice matches the PDF entry whatever its name; a printer matches by name among the
    // entries that are not PDF.
    for (std::size_t j = 0; destino < 0 && j < Impresoras.size(); ++j)
        if (elegida.destinoPdf ? Impresoras[j].destinoPdf
                               : !Impresoras[j].destinoPdf && Impresoras[j].nombre == elegida.nombre)
            destino = int(j);
    if (elegida.destinoPdf) {
        // With no PDF entry in the list there is nothing to select, and the previous destination
        // stays.
        if (destino < 0)
            return;
        conPapelDe(elegida, Impresoras[std::size_t(destino)]);
        if (!elegida.ficheroPdf.empty())
            SetDlgItemText(kFichero, elegida.ficheroPdf);
    } else if (destino < 0) {
        // A printer the list lacks is appended to the vector and to the combo box together, which
        // keeps their indexes equal.
        Impresoras.push_back(elegida);
        lista->addItem(aQt(elegida.nombre));
        destino = int(Impresoras.size()) - 1;
    } else {
        Impresoras[std::size_t(destino)] = elegida;
    }
    lista->setCurrentIndex(destino);
    // Called directly because Qt does not signal a change when the index stays the same, as when
    // only the settings of the current printer were altered.
    actualizaFichero();
}

bool CDlgImprimir::OnCommand(int id)
{
    if (id == kCopia) {
        CopiaAdicional = IsDlgButtonChecked(kCopia) ? 1 : 0;
        return true;
    }
    if (id == kInstalar) {
        OnInstalar();
        return true;
    }
    return CDialog::OnCommand(id);
}

// Checks the destination, then the PDF file name, then the page range, and stops at the first
// failure. Impresora and FicheroPdf are written along the way, before the range is checked.
void CDlgImprimir::OnOK()
{
    auto* lista = item<QComboBox>(kImpresora);
    const int i = lista ? lista->currentIndex() : -1;
    if (i < 0 || i >= int(Impresoras.size())) {
        servicios::MessageBox(
            Recursos().Texto("texto:impresion-sin-impresora", "Elija la impresora en la que desea imprimir."),
            deQt(windowTitle()), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    Impresora = Impresoras[std::size_t(i)];
    if (Impresora.destinoPdf) {
        const std::string escrito = GetDlgItemText(kFichero);
        const fs::path ruta(escrito);
        std::error_code ec;
        std::string problema;
        // The name must end in a file: "/tmp/" has an empty file name and is refused. A bare
        // "renta.pdf" has no folder part, so the current folder is tested. The error code keeps
        // is_directory from throwing; a folder that cannot be examined counts as missing.
        if (escrito.empty() || ruta.filename().empty())
            problema =
                Recursos().Texto("texto:impresion-sin-pdf", "Escriba el nombre del fichero PDF que desea generar.");
        else if (!fs::is_directory(ruta.parent_path().empty() ? fs::path(".") : ruta.parent_path(), ec))
            problema = Recursos().Texto(
                "texto:fichero-sin-carpeta",
                "La carpeta \"%1\" no existe. Escriba el nombre del fichero en una carpeta que exista.",
                {ruta.parent_path().string()});
        else if (const std::string base = retenidos::BaseRetenida(escrito); !base.empty())
            problema = servicios::TextoFicheroRetenido(escrito, base);
        if (!problema.empty()) {
            servicios::MessageBox(problema, deQt(windowTitle()), MB_OK | MB_ICONEXCLAMATION);
            if (QWidget* f = GetDlgItem(kFichero))
                f->setFocus();
            return;
        }
        // The path goes into the printer description twice, as its file and as its port, besides
        // being kept as the proposal for the caller.
        FicheroPdf = Impresora.ficheroPdf = Impresora.puerto = escrito;
    }
    CopiaAdicional = IsDlgButtonChecked(kCopia) ? 1 : 0;
    RangoPaginas = IsDlgButtonChecked(kPaginas) ? 1 : 0;
    if (RangoPaginas) {
        // atoi gives 0 for an empty box or for letters, so blanks follow the same path as a typed
        // 0.
        int desde = std::atoi(GetDlgItemText(kDesde).c_str());
        int hasta = std::atoi(GetDlgItemText(kHasta).c_str());
        // An end before the start (0 among them) prints the whole declaration.
        if (desde <= 0)
            desde = Minimo;
        // With pages 1 to 14, a blank start and 5 give 1 to 5, while 5 to 3, or 3 to blank, give 1
        // to 14. RangoPaginas stays 1 in these cases.
        if (hasta < desde) {
            desde = Minimo;
            hasta = Maximo;
        }
        // A page the form does not have is refused here, as a system print dialog refuses it: the
        // range never becomes the whole declaration.
        if (const int fuera = desde > Maximo ? kDesde : hasta > Maximo ? kHasta : 0) {
            servicios::MessageBox(Recursos().Texto("texto:impresion-fuera-de-rango",
                                                   "Este valor no est\xC3\xA1 dentro del intervalo de p\xC3\xA1ginas.\n"
                                                   "Escriba un n\xC3\xBAmero entre %1 y %2.",
                                                   {std::to_string(Minimo), std::to_string(Maximo)}),
                                  deQt(windowTitle()), MB_OK | MB_ICONEXCLAMATION);
            if (auto* edicion = item<QLineEdit>(fuera)) {
                edicion->setFocus();
                edicion->selectAll();
            }
            return;
        }
        Desde = desde;
        Hasta = hasta;
        // The boxes are rewritten with the numbers used, since a blank or reversed range may have
        // been replaced above.
        SetDlgItemText(kDesde, std::to_string(Desde));
        SetDlgItemText(kHasta, std::to_string(Hasta));
    } else {
        Desde = Minimo;
        Hasta = Maximo;
    }
    CDialog::OnOK();
}
