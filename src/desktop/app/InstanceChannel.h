#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

// Lets a second start of the program hand the file it was given to the program already
// running, so the file opens there instead of in a second window.
class CInstanceChannel final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CInstanceChannel)

public:
    explicit CInstanceChannel(QObject* parent = nullptr);
    ~CInstanceChannel() override;

    // One channel per user, display and settings file, in the user's runtime folder
    // ($XDG_RUNTIME_DIR); VELMORA_INSTANCE names another (tests).
    static QString DefaultName(const QString& settingsPath);

    // Sends the absolute path of `file` to the program listening on `name`; true when it
    // took the file.
    static bool SendToRunning(const QString& name, const QString& file);

    // Starts listening; a channel left by a program that ended is taken over, one that a
    // running program answers on is not.
    bool Listen(const QString& name);

signals:
    void OpenRequested(const QString& path);

private:
    void AcceptConnections();

    QLocalServer* m_server = nullptr;
};
