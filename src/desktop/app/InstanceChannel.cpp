#include "desktop/app/InstanceChannel.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <cstddef>

namespace {

constexpr int kTimeoutMs = 3000;
// A path longer than this is no request of ours; the line is not read further.
constexpr qint64 kMaxRequest = qint64{64} * 1024;
const QByteArray kAccepted = "ok\n";

// Without a runtime folder the channel lies in the shared temporary folder, where its
// name can be worked out by anyone, so another user may have taken it first: the path of
// a file goes only to a program of this same user.
bool RunsAsThisUser(qintptr peer) {
    ucred credentials{};
    socklen_t size = sizeof credentials;
    return ::getsockopt(static_cast<int>(peer), SOL_SOCKET, SO_PEERCRED, &credentials, &size) ==
               0 &&
           credentials.uid == ::getuid();
}

}  // namespace

CInstanceChannel::CInstanceChannel(QObject* parent)
    : QObject(parent), m_server(new QLocalServer(this)) {
    connect(m_server, &QLocalServer::newConnection, this, &CInstanceChannel::AcceptConnections);
}

CInstanceChannel::~CInstanceChannel() = default;

QString CInstanceChannel::DefaultName(const QString& settingsPath) {
    QString overridden = qEnvironmentVariable("VELMORA_INSTANCE");
    if (!overridden.isEmpty()) {
        return overridden;
    }
    // A start on another display, or with other settings, is no request for this window.
    // Hashed, since a local socket's path has little room.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QByteArray& part : {qgetenv("DISPLAY"), qgetenv("WAYLAND_DISPLAY"),
                                   QFileInfo(settingsPath).absoluteFilePath().toUtf8()}) {
        hash.addData(part);
        hash.addData(QByteArrayView("\n"));
    }
    const QString name = QStringLiteral("velmora-%1-%2")
                             .arg(getuid())
                             .arg(QString::fromLatin1(hash.result().toHex().left(16)));
    // The user's runtime folder is the user's alone and emptied at log-out, so no socket
    // is left over from an earlier session; Qt offers its own folder when the desktop set
    // none. A bare name goes to the shared temporary folder, the place of last resort.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty()) {
        return name;
    }
    const QString path = runtime + QLatin1Char('/') + name;
    if (static_cast<std::size_t>(QFile::encodeName(path).size()) >= sizeof(sockaddr_un::sun_path)) {
        return name;
    }
    return path;
}

bool CInstanceChannel::SendToRunning(const QString& name, const QString& file) {
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(kTimeoutMs) || !RunsAsThisUser(socket.socketDescriptor())) {
        return false;
    }
    socket.write(QFileInfo(file).absoluteFilePath().toUtf8() + '\n');
    if (!socket.waitForBytesWritten(kTimeoutMs)) {
        return false;
    }
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(kTimeoutMs)) {
            return false;
        }
    }
    return socket.readLine() == kAccepted;
}

bool CInstanceChannel::Listen(const QString& name) {
    // A name that answers belongs to a program still running (a second window started
    // without a file). Asked first, since Qt would put the new socket in its place
    // (with access options it binds elsewhere and renames), cutting that program off
    // from the files handed to it.
    QLocalSocket probe;
    probe.connectToServer(name);
    if (probe.waitForConnected(kTimeoutMs)) {
        probe.abort();
        return false;
    }
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (m_server->listen(name)) {
        return true;
    }
    // Nobody answered on the name, so it was left by a program that ended without
    // closing it.
    QLocalServer::removeServer(name);
    return m_server->listen(name);
}

void CInstanceChannel::AcceptConnections() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > kMaxRequest) {
                    socket->abort();
                }
                return;
            }
            const QString path = QString::fromUtf8(socket->readLine().trimmed());
            socket->write(kAccepted);
            socket->flush();
            socket->disconnectFromServer();
            if (!path.isEmpty()) {
                emit OpenRequested(path);
            }
        });
    }
}
