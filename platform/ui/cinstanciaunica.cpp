/*
 * Lets one copy of a program hold a lock file while later copies send it a short message over a
 * local socket and give up. The lock alone decides who runs; the socket only carries the request.
 */
#include <platform/ui/cinstanciaunica.h>

#include <platform/ui/texto.h>

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

CInstanciaUnica::CInstanciaUnica(std::string nombre) : m_nombre(std::move(nombre)) {}

CInstanciaUnica::~CInstanciaUnica() { Libera(); }

bool CInstanciaUnica::Toma(std::function<void()> alActivar)
{
    if (tomada())
        return true;
    const QString nombre = aQt(m_nombre);
    auto cerrojo = std::make_unique<QLockFile>(QDir::temp().filePath(nombre + QStringLiteral(".lock")));
    // Zero turns off expiry by age, so a lock held for hours stays valid; QLockFile still detects
    // one left by a dead process.
    cerrojo->setStaleLockTime(0);
    if (!cerrojo->tryLock(0)) {
        QLocalSocket canal;
        canal.connectToServer(nombre);
        if (canal.waitForConnected(2000)) {
            canal.write("activa\n");
            canal.waitForBytesWritten(2000);
            canal.disconnectFromServer();
        }
        return false;
    }
    m_cerrojo = std::move(cerrojo);
    // Holding the lock shows that a leftover socket belongs to no running copy, and listen would
    // fail on it.
    QLocalServer::removeServer(nombre);
    m_servidor = new QLocalServer;
    m_servidor->setSocketOptions(QLocalServer::UserAccessOption);
    QObject::connect(m_servidor, &QLocalServer::newConnection, m_servidor, [this, alActivar] {
        while (QLocalSocket* s = m_servidor->nextPendingConnection()) {
            QObject::connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            QObject::connect(s, &QLocalSocket::readyRead, s, [s, alActivar] {
                if (s->readAll().startsWith("activa") && alActivar)
                    alActivar();
            });
        }
    });
    m_servidor->listen(nombre);
    return true;
}

void CInstanciaUnica::Libera()
{
    // The channel closes before the lock is released, so the next holder finds the name free.
    delete m_servidor;
    m_servidor = nullptr;
    if (m_cerrojo) {
        m_cerrojo->unlock();
        m_cerrojo.reset();
    }
}
