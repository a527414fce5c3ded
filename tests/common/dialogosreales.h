#pragma once

#include <platform/ui/ccontextoventanas.h>
#include <platform/ui/idialogossistema.h>
#include <platform/ui/serviciosqt.h>

#include <QAbstractProxyModel>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QStringList>
#include <QTimer>

#include <string>

/// The program's own file and printer dialogs, shown for real, while message boxes stay with the
/// scripted services `guion`. Installed in `ventanas` while it lives.
class DialogosReales : public IDialogosSistema {
public:
    DialogosReales(CContextoVentanas& ventanas, IDialogosSistema& guion)
        : m_ventanas(ventanas), m_guion(guion), m_qt(ventanas), m_anterior(ventanas.instala(this))
    {}
    ~DialogosReales() override { m_ventanas.instala(m_anterior); }
    DialogosReales(const DialogosReales&) = delete;
    DialogosReales& operator=(const DialogosReales&) = delete;

    int MessageBox(QWidget* padre, const std::string& texto, const std::string& titulo, unsigned tipo) override
    {
        return m_guion.MessageBox(padre, texto, titulo, tipo);
    }
    std::string ArchivoAbrir(QWidget* padre, const std::string& titulo, const std::string& carpeta,
                             const std::string& filtro) override
    {
        return m_qt.ArchivoAbrir(padre, titulo, carpeta, filtro);
    }
    std::string ArchivoGuardar(QWidget* padre, const std::string& titulo, const std::string& propuesto,
                               const std::string& filtro) override
    {
        return m_qt.ArchivoGuardar(padre, titulo, propuesto, filtro);
    }

protected:
    bool eligeImpresora(QWidget* padre, QPrinter& impresora) override { return m_qt.EligeImpresora(padre, impresora); }

private:
    CContextoVentanas& m_ventanas;
    IDialogosSistema& m_guion;
    ServiciosQt m_qt;
    IDialogosSistema* m_anterior;
};

/// In the file dialog `dialogo`: shows `carpeta` with every kind of file, waits until its list is
/// loaded (every entry looked at, its icon and type told), and answers the names listed.
inline QStringList MuestraCarpeta(QFileDialog& dialogo, const QString& carpeta)
{
    auto* modelo = dialogo.findChild<QFileSystemModel*>();
    if (!modelo)
        return {};
    QEventLoop espera;
    bool cargada = false;
    const QString buscada = QDir(carpeta).canonicalPath();
    QObject::connect(modelo, &QFileSystemModel::directoryLoaded, &espera, [&](const QString& ruta) {
        if (QDir(ruta).canonicalPath() == buscada) {
            cargada = true;
            espera.quit();
        }
    });
    dialogo.setNameFilter(QStringLiteral("*"));
    dialogo.setDirectory(carpeta);
    QTimer::singleShot(10000, &espera, &QEventLoop::quit);
    if (!cargada)
        espera.exec();
    QCoreApplication::processEvents();
    QStringList nombres;
    const QAbstractItemModel* lista =
        dialogo.proxyModel() ? static_cast<const QAbstractItemModel*>(dialogo.proxyModel()) : modelo;
    const QModelIndex origen = modelo->index(buscada);
    const QModelIndex raiz = dialogo.proxyModel() ? dialogo.proxyModel()->mapFromSource(origen) : origen;
    for (int fila = 0; fila < lista->rowCount(raiz); ++fila)
        nombres << lista->index(fila, 0, raiz).data().toString();
    return nombres;
}
