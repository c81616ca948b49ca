#include "ui/app/single_instance.h"

#include "services/store_lock.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QLocalSocket>
#include <QMessageBox>

#include <cstdio>

namespace zemarill {
namespace {

const QString alreadyOpen = QStringLiteral("Zemarill ya está abierto.");

// One name per store, the same for every start on it.
QString serverNameFor(const QString &settingsFile)
{
    const QByteArray path = QFileInfo(settingsFile).absoluteFilePath().toUtf8();
    return QStringLiteral("zemarill-")
        + QString::fromLatin1(QCryptographicHash::hash(path, QCryptographicHash::Sha1).toHex().left(16));
}

bool askForward(const QString &serverName)
{
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(2000))
        return false;
    socket.disconnectFromServer();
    return true;
}

std::unique_ptr<SingleInstance> refuse(const QString &serverName)
{
    std::fprintf(stderr, "zemarill: %s\n", qPrintable(alreadyOpen));
    if (!askForward(serverName))
        QMessageBox::information(nullptr, QStringLiteral("Zemarill"), alreadyOpen);
    return nullptr;
}

} // namespace

std::unique_ptr<SingleInstance> SingleInstance::claim(const QString &settingsFile)
{
    auto lock = std::make_unique<StoreLock>(settingsFile);
    const QString serverName = serverNameFor(settingsFile);
    if (lock->outcome() == StoreLock::Outcome::heldElsewhere)
        return refuse(serverName);
    // The server is the claim that holds without a lock file: an instance started while none could
    // be made (a full disk) listens without the lock, and one that takes the lock later must still
    // give way to it.
    if (askForward(serverName)) {
        std::fprintf(stderr, "zemarill: %s\n", qPrintable(alreadyOpen));
        return nullptr;
    }
    return std::unique_ptr<SingleInstance>(new SingleInstance(std::move(lock), serverName));
}

SingleInstance::SingleInstance(std::unique_ptr<StoreLock> lock, const QString &serverName) : m_lock(std::move(lock))
{
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *caller = m_server.nextPendingConnection()) {
            connect(caller, &QLocalSocket::disconnected, caller, &QObject::deleteLater);
            emit askedForward();
        }
    });
    if (m_server.listen(serverName))
        return;
    // What stands under the name answered no one just now: a crashed instance's, unless another
    // started meanwhile.
    if (m_server.serverError() == QAbstractSocket::AddressInUseError && !askForward(serverName)) {
        QLocalServer::removeServer(serverName);
        m_server.listen(serverName);
    }
}

SingleInstance::~SingleInstance() = default;

} // namespace zemarill
