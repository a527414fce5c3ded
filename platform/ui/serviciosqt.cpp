#include <platform/ui/serviciosqt.h>

#include <platform/ui/ccontextoventanas.h>
#include <platform/ui/constantes.h>
#include <platform/ui/cventanaayuda.h>
#include <platform/ui/dlgconfiguraimpresora.h>
#include <platform/ui/reenvioteclas.h>
#include <platform/ui/texto.h>

#include <platform/base/carpetas.h>
#include <platform/base/ficherosretenidos.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QMessageBox>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStyle>
#include <QTextBoundaryFinder>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>

#include <sys/stat.h>
#include <algorithm>
#include <cerrno>
#include <utility>

bool EsEnlacePermitido(const std::string& enlace)
{
    QUrl url(aQt(enlace), QUrl::StrictMode);
    if (!url.isValid())
        return false;
    const QString esquema = url.scheme().toLower();
    if (esquema == QStringLiteral("mailto"))
        return !url.path().isEmpty();
    return (esquema == QStringLiteral("http") || esquema == QStringLiteral("https")) && !url.host().isEmpty();
}

QString CortesDeRuta(const QString& texto)
{
    constexpr QChar unir(0x2060), cortar(0x200B);
    const auto empieza = [&texto](qsizetype i) {
        return texto[i] == u'/' &&
               (i == 0 || texto[i - 1].isSpace() || QStringView(u"\"'(\u00AB[").contains(texto[i - 1])) &&
               i + 1 < texto.size() && !texto[i + 1].isSpace() && texto[i + 1] != u'/';
    };
    QString r;
    r.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size();) {
        if (!empieza(i)) {
            r += texto[i++];
            continue;
        }
        qsizetype fin = i;
        while (fin < texto.size() && !texto[fin].isSpace())
            ++fin;
        const QString ruta = texto.mid(i, fin - i);
        QTextBoundaryFinder cortes(QTextBoundaryFinder::Line, ruta);
        for (qsizetype j = 0; j < ruta.size(); ++j) {
            r += ruta[j];
            if (j + 1 == ruta.size())
                break;
            cortes.setPosition(j + 1);
            const bool trasNombre = j > 0 && ruta[j] == u'/' && ruta[j - 1] != u'/' &&
                                    !QStringView(u"\"')\u00BB].,;:").contains(ruta[j + 1]);
            if (trasNombre)
                r += cortar;
            else if (cortes.isAtBoundary())
                r += unir;
        }
        i = fin;
    }
    return r;
}

int ServiciosQt::MessageBox(QWidget* padre, const std::string& texto, const std::string& titulo, unsigned tipo)
{
    QMessageBox caja(padre);
    caja.setText(CortesDeRuta(aQt(texto)));
    caja.setWindowTitle(titulo.empty() ? QApplication::applicationDisplayName() : aQt(titulo));
    switch (tipo & 0xF0) {
        case MB_ICONSTOP:
            caja.setIcon(QMessageBox::Critical);
            break;
        case MB_ICONQUESTION:
            caja.setIcon(QMessageBox::Question);
            break;
        case MB_ICONEXCLAMATION:
            caja.setIcon(QMessageBox::Warning);
            break;
        case MB_ICONINFORMATION:
            caja.setIcon(QMessageBox::Information);
            break;
        default:
            break;
    }
    switch (tipo & 0xF) {
        case MB_OKCANCEL:
            caja.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            break;
        case MB_YESNOCANCEL:
            caja.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
        case MB_YESNO:
            caja.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            break;
        case MB_RETRYCANCEL:
            caja.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel);
            break;
        default:
            caja.setStandardButtons(QMessageBox::Ok);
            break;
    }
    // The buttons say their words in the interface language: the language pack's, else Castellano.
    const CRecursos& recursos = m_contexto.recursos();
    const std::pair<QMessageBox::StandardButton, std::string> palabras[] = {
        {QMessageBox::Ok, recursos.Texto("caja:aceptar", "Aceptar")},
        {QMessageBox::Cancel, recursos.Texto("caja:cancelar", "Cancelar")},
        {QMessageBox::Yes, recursos.Texto("caja:si", "&S\xC3\xAD")},
        {QMessageBox::No, recursos.Texto("caja:no", "&No")},
        {QMessageBox::Retry, recursos.Texto("caja:reintentar", "&Reintentar")}};
    for (const auto& [boton, palabra] : palabras)
        if (QAbstractButton* b = caja.button(boton))
            b->setText(aQt(palabra));
    switch (caja.exec()) {
        case QMessageBox::Ok:
            return IDOK;
        case QMessageBox::Yes:
            return IDYES;
        case QMessageBox::No:
            return IDNO;
        case QMessageBox::Retry:
            return IDRETRY;
        default:
            return IDCANCEL;
    }
}

std::vector<DescripcionImpresora> ServiciosQt::Impresoras() { return ImpresorasSistema(); }

std::string ServiciosQt::ImpresoraPredeterminada() { return deQt(QPrinterInfo::defaultPrinterName()); }

namespace {

// Icons and types told by the kind of entry alone. Qt's own provider reads a file to tell its type,
// and closing that descriptor would drop the engine's locks on a database file the program holds.
class IconosSinLeer : public QFileIconProvider {
public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override { return icon(info.isDir() ? Folder : File); }
    QString type(const QFileInfo& info) const override
    {
        return info.isDir() ? QCoreApplication::translate("QAbstractFileIconProvider", "Folder", "All other platforms")
                            : QCoreApplication::translate("QAbstractFileIconProvider", "File");
    }
};

// The file list without the engine's side files, and its dates and sizes in the program's language
// (the default locale), where Qt's own model writes them in the system's. The order stays the
// model's own (folders first).
class FicherosEnIdioma : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    QVariant data(const QModelIndex& indice, int rol) const override
    {
        const auto* ficheros = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (rol == Qt::DisplayRole && ficheros && indice.isValid()) {
            const QModelIndex origen = mapToSource(indice);
            if (indice.column() == COLUMNA_FECHA)
                return QLocale().toString(ficheros->lastModified(origen), QLocale::ShortFormat);
            if (indice.column() == COLUMNA_TAMANO && !ficheros->isDir(origen))
                return QLocale().formattedDataSize(ficheros->size(origen));
        }
        return QSortFilterProxyModel::data(indice, rol);
    }
    void sort(int columna, Qt::SortOrder orden) override
    {
        if (sourceModel())
            sourceModel()->sort(columna, orden);
    }

protected:
    bool filterAcceptsRow(int fila, const QModelIndex& padre) const override
    {
        const auto* ficheros = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (!ficheros)
            return true;
        const QModelIndex indice = ficheros->index(fila, 0, padre);
        return ficheros->isDir(indice) || !retenidos::EsLado(deQt(ficheros->fileName(indice)));
    }

private:
    static constexpr int COLUMNA_TAMANO = 1;
    static constexpr int COLUMNA_FECHA = 3;
};

// A file chooser that another of Qt's dialogs opens for itself gets the same list, so that its
// dates follow the program's language too, and the icons that read nothing. (The print dialog's own
// chooser is replaced outright, FicheroImpresionPropio; this covers any Qt opens by itself.)
class ElegidosEnIdioma : public QObject {
protected:
    bool eventFilter(QObject* objeto, QEvent* e) override
    {
        if (e->type() == QEvent::Show)
            if (auto* d = qobject_cast<QFileDialog*>(objeto); d && !dynamic_cast<FicherosEnIdioma*>(d->proxyModel())) {
                d->setIconProvider(&m_iconos);
                d->setProxyModel(new FicherosEnIdioma(d));
            }
        return false;
    }

private:
    IconosSinLeer m_iconos;
};

// An empty folder of the program's own, where a file dialog is made: its list starts at once,
// before the dialog can be given the icons that read nothing.
QString CarpetaVacia()
{
    const std::string carpeta = carpetas::temporal() + "vacia";
    if (::mkdir(carpeta.c_str(), 0700) != 0 && errno != EEXIST)
        return aQt(carpetas::temporal());
    return aQt(carpeta);
}

// Qt's file dialog, which hands the name the user accepts to `comprueba` before it ends: a name
// refused leaves it open for another.
class DialogoArchivo : public QFileDialog {
public:
    DialogoArchivo(QWidget* padre, const QString& titulo, const QString& carpeta, const QString& filtro,
                   const IDialogosSistema::Comprobacion& comprueba)
        : QFileDialog(padre, titulo, carpeta, filtro), m_comprueba(comprueba)
    {}

    /// The file `comprueba` made of the name accepted.
    const std::string& elegido() const { return m_elegido; }

protected:
    void accept() override
    {
        // Qt hands back the first name; every name selected is checked all the same.
        const QStringList nombres = selectedFiles();
        for (qsizetype i = 0; i < nombres.size(); ++i) {
            const QFileInfo info(nombres[i]);
            // A folder is entered; a missing file to read is Qt's to refuse.
            if (info.isDir() || (acceptMode() == AcceptOpen && !info.exists()))
                break;
            std::string elegido = m_comprueba(this, deQt(nombres[i]));
            if (elegido.empty())
                return;
            if (i == 0)
                m_elegido = std::move(elegido);
        }
        QFileDialog::accept();
    }

private:
    const IDialogosSistema::Comprobacion& m_comprueba;
    std::string m_elegido;
};

// Qt's own dialog, so that its words and dates follow the program's language and not the desktop's.
// It opens on the folder (and name) asked for, else on the folder last chosen, else on the working
// folder. A file that exists is never replaced unasked: `comprueba` asks, Qt does not.
std::string EligeArchivo(QWidget* padre, QFileDialog::AcceptMode modo, const std::string& titulo,
                         const std::string& inicial, const std::string& filtro, QString& ultimaCarpeta,
                         const IDialogosSistema::Comprobacion& comprueba)
{
    IconosSinLeer iconos;  // outlives the dialog, whose list asks it from another thread
    DialogoArchivo dialogo(padre, aQt(titulo), CarpetaVacia(), aQt(filtro), comprueba);
    dialogo.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    dialogo.setIconProvider(&iconos);
    dialogo.setProxyModel(new FicherosEnIdioma(&dialogo));
    dialogo.setAcceptMode(modo);
    dialogo.setFileMode(modo == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    const QFileInfo pedido(aQt(inicial));
    if (!inicial.empty() && pedido.isDir()) {
        dialogo.setDirectory(pedido.absoluteFilePath());
    } else if (!inicial.empty() && pedido.absoluteDir().exists()) {
        dialogo.setDirectory(pedido.absolutePath());
        dialogo.selectFile(pedido.fileName());
    } else {
        dialogo.setDirectory(ultimaCarpeta.isEmpty() || !QFileInfo(ultimaCarpeta).isDir() ? QDir::currentPath()
                                                                                          : ultimaCarpeta);
    }
    // The places at the left show their names whole (up to a third of the dialog's usual width), and the
    // list beside them keeps the room for its four columns, each as wide as its heading.
    if (auto* lugares = dialogo.findChild<QListView*>(QStringLiteral("sidebar"))) {
        lugares->setMinimumWidth(std::min(lugares->sizeHintForColumn(0) + 2 * lugares->frameWidth() +
                                              lugares->verticalScrollBar()->sizeHint().width(),
                                          240));
        dialogo.resize(std::max(dialogo.sizeHint().width(), lugares->minimumWidth() + 660),
                       dialogo.sizeHint().height());
    }
    if (auto* lista = dialogo.findChild<QTreeView*>(QStringLiteral("treeView")))
        for (int c = 1; c < lista->header()->count(); ++c)
            lista->header()->resizeSection(
                c, std::max(lista->header()->sectionSize(c), lista->header()->sectionSizeHint(c)));
    // A name typed while the dialog opens reaches its name box whole.
    const ReenvioTeclasModal reenvio(&dialogo);
    if (dialogo.exec() != QDialog::Accepted || dialogo.elegido().empty())
        return {};
    ultimaCarpeta = dialogo.directory().absolutePath();
    return dialogo.elegido();
}

// The printer dialog's file box completes the name typed from a list of the folder that reads every
// file in it (to tell its type), and its list starts on the home folder as the dialog is made. Both
// go before any event is handled: the list only reads in the program's own thread, from its events.
void SinCompletar(QPrintDialog& dialogo)
{
    if (auto* nombre = dialogo.findChild<QLineEdit*>(QStringLiteral("filename")))
        nombre->setCompleter(nullptr);  // Qt deletes the completer it made
    qDeleteAll(dialogo.findChildren<QFileSystemModel*>());
}

// The printer dialog's button that chooses the output file opens Qt's own file dialog, which reads
// the files it lists: it opens this program's instead, whose name `elegido` checks.
void FicheroImpresionPropio(QPrintDialog& dialogo, QString& ultimaCarpeta,
                            const IDialogosSistema::Comprobacion& elegido)
{
    auto* boton = dialogo.findChild<QToolButton*>(QStringLiteral("fileBrowser"));
    auto* nombre = dialogo.findChild<QLineEdit*>(QStringLiteral("filename"));
    auto* impresoras = dialogo.findChild<QComboBox*>(QStringLiteral("printers"));
    if (!boton)
        return;
    QObject::disconnect(boton, &QAbstractButton::clicked, nullptr, nullptr);
    if (!nombre || !impresoras) {
        boton->hide();
        return;
    }
    QObject::connect(boton, &QAbstractButton::clicked, &dialogo,
                     [&dialogo, &ultimaCarpeta, &elegido, nombre, impresoras] {
                         const std::string ruta =
                             EligeArchivo(&dialogo, QFileDialog::AcceptSave,
                                          deQt(QCoreApplication::translate("QPrintDialog", "Print To File ...")),
                                          deQt(nombre->text()), {}, ultimaCarpeta, elegido);
                         if (ruta.empty())
                             return;
                         nombre->setText(aQt(ruta));
                         // The file destination is the list's last entry.
                         impresoras->setCurrentIndex(impresoras->count() - 1);
                     });
}

// Qt's Print button checks a file to print to by opening it to append (and closes it again) before
// it asks whether to overwrite it: `fichero` checks it first, opening nothing, and asks. A file
// refused keeps the dialog open on its name.
void CompruebaAlImprimir(QPrintDialog& dialogo, const IDialogosSistema::Comprobacion& fichero)
{
    auto* botones = dialogo.findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
    auto* nombre = dialogo.findChild<QLineEdit*>(QStringLiteral("filename"));
    if (!botones || !nombre)
        return;
    QObject::disconnect(botones, &QDialogButtonBox::accepted, &dialogo, nullptr);
    QObject::connect(botones, &QDialogButtonBox::accepted, &dialogo, [&dialogo, &fichero, nombre] {
        // The box is enabled while the destination is a file.
        if (!nombre->isEnabled()) {
            if (!QMetaObject::invokeMethod(&dialogo, "_q_checkFields"))
                dialogo.accept();
            return;
        }
        // A relative name is written in the home folder, as the printer takes it.
        QString ruta = nombre->text();
        if (QDir::isRelativePath(ruta))
            ruta = QDir::homePath() + QLatin1Char('/') + ruta;
        if (fichero(&dialogo, deQt(ruta)).empty()) {
            nombre->setFocus();
            nombre->selectAll();
            return;
        }
        dialogo.accept();
    });
}

}  // namespace

std::string ServiciosQt::archivoAbrir(QWidget* padre, const std::string& titulo, const std::string& carpeta,
                                      const std::string& filtro, const Comprobacion& comprueba)
{
    return EligeArchivo(padre, QFileDialog::AcceptOpen, titulo, carpeta, filtro, m_ultimaCarpeta, comprueba);
}

std::string ServiciosQt::archivoGuardar(QWidget* padre, const std::string& titulo, const std::string& propuesto,
                                        const std::string& filtro, const Comprobacion& comprueba)
{
    return EligeArchivo(padre, QFileDialog::AcceptSave, titulo, propuesto, filtro, m_ultimaCarpeta, comprueba);
}

bool ServiciosQt::eligeImpresora(QWidget* padre, QPrinter& impresora, const PeticionImpresora& peticion,
                                 const Comprobacion& elegido, const Comprobacion& fichero)
{
    QPrintDialog dialogo(&impresora, padre);
    SinCompletar(dialogo);
    FicheroImpresionPropio(dialogo, m_ultimaCarpeta, elegido);
    CompruebaAlImprimir(dialogo, fichero);
    // No paper: a printer of the system would show, and give, the one its driver proposes.
    QAbstractPrintDialog::PrintDialogOptions opciones =
        QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintCollateCopies;
    if (peticion.paginas > 0) {
        opciones |= QAbstractPrintDialog::PrintPageRange;
        dialogo.setMinMax(1, peticion.paginas);
    }
    dialogo.setOptions(opciones);
    // Qt's dialog gives a printer of the system the paper its driver proposes: the paper and
    // orientation the printer was set up with stay.
    const QPageLayout disposicion = impresora.pageLayout();
    ElegidosEnIdioma elegidos;
    qApp->installEventFilter(&elegidos);
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    impresora.setPageLayout(disposicion);
    return true;
}

bool ServiciosQt::ConfiguraImpresora(QWidget* padre, DescripcionImpresora& impresora)
{
    DlgConfiguraImpresora dialogo(
        [this](const std::string& clave, const std::string& defecto) {
            return m_contexto.recursos().Texto(clave, defecto);
        },
        Impresoras(), impresora, padre);
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    impresora = dialogo.Elegida();
    return true;
}

void ServiciosQt::Beep(unsigned) { QApplication::beep(); }

void ServiciosQt::Ayuda(const std::string& archivo, unsigned contexto, unsigned comando)
{
    if (CVentanaAyuda::Muestra(m_contexto, archivo, comando == HELP_CONTEXT ? contexto : 1))
        return;
    std::string texto = m_contexto.recursos().Texto(
        "ayuda:ilegible",
        "No se puede leer el archivo de ayuda %s.\n\nCompruebe que puede leerse o b\xC3\xB3rrelo: "
        "el programa usar\xC3\xA1 entonces la ayuda que lleva consigo.");
    if (const std::size_t marca = texto.find("%s"); marca != std::string::npos)
        texto.replace(marca, 2, archivo);
    MessageBox(QApplication::activeWindow(), texto, {}, MB_OK | MB_ICONEXCLAMATION);
}

bool ServiciosQt::AbreEnlace(const std::string& enlace)
{
    if (!EsEnlacePermitido(enlace))
        return false;
    return QDesktopServices::openUrl(QUrl(aQt(enlace), QUrl::StrictMode));
}

bool ServiciosQt::AbreArchivo(const std::string& ruta)
{
    const QFileInfo archivo(aQt(ruta));
    if (!archivo.isFile())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(archivo.absoluteFilePath()));
}

int ServiciosQt::AnchoPantalla()
{
    QScreen* s = QApplication::primaryScreen();
    return s ? s->geometry().width() : 800;
}

int ServiciosQt::AnchoBarraDesplazamiento() { return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent); }

QRect ServiciosQt::Escritorio()
{
    QScreen* s = QApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 800, 600);
}

int ServiciosQt::BordeX() { return QApplication::style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth); }
int ServiciosQt::BordeY() { return QApplication::style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth); }
