#pragma once

#include <platform/ui/ccontextoventanas.h>
#include <platform/ui/serviciosqt.h>

#include <QAbstractProxyModel>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

/// The program's own file and printer dialogs, shown for real, while message boxes stay with the
/// scripted services `guion` (the dialogs' own questions and refusals too). Installed in `ventanas`
/// while it lives.
class DialogosReales : public ServiciosQt {
public:
    DialogosReales(CContextoVentanas& ventanas, IDialogosSistema& guion)
        : ServiciosQt(ventanas),
          m_ventanas(ventanas),
          m_guion(guion),
          m_anterior(ventanas.instala(static_cast<IDialogosSistema*>(this)))
    {}
    ~DialogosReales() override { m_ventanas.instala(m_anterior); }
    DialogosReales(const DialogosReales&) = delete;
    DialogosReales& operator=(const DialogosReales&) = delete;

    int MessageBox(QWidget* padre, const std::string& texto, const std::string& titulo, unsigned tipo) override
    {
        return m_guion.MessageBox(padre, texto, titulo, tipo);
    }

private:
    CContextoVentanas& m_ventanas;
    IDialogosSistema& m_guion;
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

/// Qt's own message boxes (the questions and warnings its dialogs ask themselves, not the program's)
/// while it lives: each is recorded and answered No.
class PreguntasQt {
public:
    PreguntasQt()
    {
        m_vigia.setInterval(10);
        QObject::connect(&m_vigia, &QTimer::timeout, [this] {
            if (auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                textos.push_back(caja->text().toStdString());
                caja->done(QMessageBox::No);
            }
        });
        m_vigia.start();
    }

    std::vector<std::string> textos;

private:
    QTimer m_vigia;
};

/// Lets every file list of `ventana` load `carpeta`, which a list that reads its files then reads;
/// returns at once when the window has none.
inline void CargaListas(QWidget& ventana, const QString& carpeta)
{
    const QString buscada = QDir(carpeta).canonicalPath();
    for (QFileSystemModel* modelo : ventana.findChildren<QFileSystemModel*>()) {
        QEventLoop espera;
        QObject::connect(modelo, &QFileSystemModel::directoryLoaded, &espera, [&](const QString& ruta) {
            if (QDir(ruta).canonicalPath() == buscada)
                espera.quit();
        });
        QTimer::singleShot(10000, &espera, &QEventLoop::quit);
        espera.exec();
    }
    QCoreApplication::processEvents();
}

/// Acts once, from the dialog's own event loop, on the next modal dialog of class T that comes up
/// while it lives; `hecho()` tells whether it did.
template <class T>
class AlAbrir {
public:
    explicit AlAbrir(std::function<void(T&)> accion) : m_accion(std::move(accion))
    {
        m_vigia.setInterval(10);
        QObject::connect(&m_vigia, &QTimer::timeout, [this] {
            if (auto* d = qobject_cast<T*>(QApplication::activeModalWidget()); d && !m_hecho) {
                m_hecho = true;
                m_vigia.stop();
                m_accion(*d);
            }
        });
        m_vigia.start();
    }
    bool hecho() const { return m_hecho; }

private:
    std::function<void(T&)> m_accion;
    QTimer m_vigia;
    bool m_hecho = false;
};

/// Cancels the dialog `ventana` when it goes out of scope, if it is still open: one that an assertion
/// left open would otherwise wait for ever.
class CierraAlSalir {
public:
    explicit CierraAlSalir(QDialog& ventana) : m_ventana(&ventana) {}
    ~CierraAlSalir()
    {
        if (m_ventana && m_ventana->isVisible())
            m_ventana->reject();
    }
    CierraAlSalir(const CierraAlSalir&) = delete;
    CierraAlSalir& operator=(const CierraAlSalir&) = delete;

private:
    QPointer<QDialog> m_ventana;
};
