/*
 * Exercises the single-instance channel and the real program binary. It covers how
 * CInstanceChannel::DefaultName depends on DISPLAY, WAYLAND_DISPLAY, the settings path and
 * XDG_RUNTIME_DIR, and the fallback when the runtime path is too long. It checks that Listen takes
 * over a stale socket file but not a live one, and that SendToRunning refuses a socket held by
 * another user. It also starts the program itself: handing a file to a running CKx7App, answering
 * --version and --help without a display, running --quit-after-show, and keeping or ignoring the
 * saved window geometry. init points VELMORA_CONFIG at a settings file in a temporary folder
 * shared by every test of the class. ScopedEnvironment restores any other variable a test changes,
 * even when a check returns early.
 */
#include "desktop/app/InstanceChannel.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "core/model/DemoPortfolio.h"
#include "core/model/Kx7Doc.h"
#include "core/model/Kx7File.h"
#include "desktop/app/Kx7App.h"
#include "desktop/mainwindow/MainFrm.h"
#include "support/GuiTestRegistry.h"

namespace {

// Listens on `path` as the user `uid` in a child process and answers one request as the
// program would; the child's id, or -1 when it could not listen there.
pid_t ListenAsOtherUser(const QByteArray& path, uid_t uid) {
    // The pipe lets the parent learn whether the child managed to listen before anyone tries to
    // connect.
    int ready[2];
    if (::pipe(ready) != 0) {
        return -1;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        // Only system calls from here: the test's threads did not come along.
        ::close(ready[0]);
        const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // At most sizeof(sun_path) - 1 bytes are copied into the zeroed address, so a terminating
        // zero always remains; a longer path is cut short.
        std::memcpy(address.sun_path, path.constData(),
                    std::min(sizeof address.sun_path - 1, static_cast<std::size_t>(path.size())));
        // The && chain stops at the first failing step, leaving listening 0. The group is changed
        // before the user, because once the user id is no longer the superuser's, setgid would be
        // refused.
        const char listening =
            ::setgid(uid) == 0 && ::setuid(uid) == 0 &&
            ::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::listen(server, 1) == 0;
        // One byte is written whether or not listening worked, and the parent blocks until it
        // arrives.
        static_cast<void>(::write(ready[1], &listening, 1));
        if (listening) {
            // One connection is accepted, and any non-empty request is answered with "ok\n", as a
            // willing receiver would.
            const int client = ::accept(server, nullptr, nullptr);
            char request[4096];
            if (::read(client, request, sizeof request) > 0) {
                static_cast<void>(::write(client, "ok\n", 3));
            }
        }
        ::_exit(0);
    }
    ::close(ready[1]);
    char listening = 0;
    // Fork failure, a short read or a zero byte all count as failure; the child is then reaped so
    // no zombie is left.
    if (child < 0 || ::read(ready[0], &listening, 1) != 1 || listening == 0) {
        if (child > 0) {
            ::waitpid(child, nullptr, 0);
        }
        ::close(ready[0]);
        return -1;
    }
    ::close(ready[0]);
    // The caller must kill and reap this child.
    return child;
}

}  // namespace

// Puts an environment variable back as it was when the scope ends.
class ScopedEnvironment {
public:
    // Captures both the value and whether the variable existed, when the scope starts.
    explicit ScopedEnvironment(const char* name)
        : m_name(name), m_value(qgetenv(name)), m_set(qEnvironmentVariableIsSet(name)) {}
    // Restoring the unset state matters: code that checks whether a variable is set would
    // otherwise see an empty one.
    ~ScopedEnvironment() {
        if (m_set) {
            qputenv(m_name, m_value);
        } else {
            qunsetenv(m_name);
        }
    }
    // Copying is forbidden so that only one object restores each variable.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* m_name;
    QByteArray m_value;
    bool m_set;
};

// The real program, started as a person or the file manager would start it.
class InstanceChannelTest final : public QObject {
    Q_OBJECT

private slots:
    void init() {
        QVERIFY(m_folder.isValid());
        // Every test in this class shares this settings file inside the class's one temporary
        // folder.
        qputenv("VELMORA_CONFIG", m_folder.filePath(QStringLiteral("velmora.ini")).toLocal8Bit());
    }

    void cleanup() { qunsetenv("VELMORA_CONFIG"); }

    void helpAndVersionNeedNoDisplay_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("expected");
        // The output only has to start with the expected text; the long option row checks the
        // first three lines.
        QTest::newRow("version") << "--version"
                                 << "Velmora Version 5.1.0.0\n"
                                    "Copyright (C) 2026 the Velmora developers.\n"
                                    "License GPLv3+: GNU GPL version 3 or later";
        QTest::newRow("short version") << "-v"
                                       << "Velmora Version 5.1.0.0\n";
        QTest::newRow("help") << "--help"
                              << "Usage: velmora [OPTION] [FILE]";
    }

    void helpAndVersionNeedNoDisplay() {
        QFETCH(QString, option);
        QFETCH(QString, expected);
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // With every display variable removed, the program can only pass if it answers these
        // options before opening any display.
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(VELMORA_PROGRAM_PATH), {option});
        // A program that waited for a display would time out here after 30 seconds.
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitCode(), 0);
        QVERIFY2(QString::fromLocal8Bit(program.readAllStandardOutput()).startsWith(expected),
                 qPrintable(option));
    }

    // A program started on another display, or with another settings file, keeps to
    // itself; the same user, display and settings find the running program.
    void channelIsKeyedByDisplayAndSettings() {
        const ScopedEnvironment instance("VELMORA_INSTANCE");
        const ScopedEnvironment x11("DISPLAY");
        const ScopedEnvironment wayland("WAYLAND_DISPLAY");
        qunsetenv("VELMORA_INSTANCE");
        const QString settings = m_folder.filePath(QStringLiteral("velmora.ini"));
        // Sets both display variables and derives the name, so every call fully states its inputs.
        const auto nameOn = [&](const char* display, const char* waylandName, const QString& ini) {
            qputenv("DISPLAY", display);
            qputenv("WAYLAND_DISPLAY", waylandName);
            return CInstanceChannel::DefaultName(ini);
        };
        // The channel name is derived inside a runtime folder that only the owner can use.
        const ScopedEnvironment runtime("XDG_RUNTIME_DIR");
        const QString runtimeFolder = RuntimeFolder();
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeFolder));
        // The same inputs give the same name, while changing any one of the X display, the Wayland
        // display or the settings path gives another.
        const QString mine = nameOn(":0", "", settings);
        QCOMPARE(nameOn(":0", "", settings), mine);
        QVERIFY(nameOn(":1", "", settings) != mine);
        QVERIFY(nameOn(":0", "wayland-0", settings) != mine);
        QVERIFY(nameOn(":0", "", m_folder.filePath(QStringLiteral("other.ini"))) != mine);
        // The derived name is a path directly inside the runtime folder.
        QCOMPARE(QFileInfo(mine).absolutePath(), runtimeFolder);
    }

    // A local socket's path has room for 107 bytes; beyond them the channel goes back to
    // a name in the temporary folder rather than failing.
    void channelInARuntimeFolderTooDeepUsesTheTemporaryFolder() {
        const ScopedEnvironment instance("VELMORA_INSTANCE");
        const ScopedEnvironment runtime("XDG_RUNTIME_DIR");
        qunsetenv("VELMORA_INSTANCE");
        // Ninety characters, plus the temporary folder's own path and a socket file name, go past
        // the room a socket path has.
        const QString deep = m_folder.filePath(QString(90, QLatin1Char('r')));
        QVERIFY(QDir().mkpath(deep));
        // Owner-only permissions make the folder qualify as a runtime folder in every way except
        // its length.
        QVERIFY(
            QFile::setPermissions(deep, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(deep));
        const QString name =
            CInstanceChannel::DefaultName(m_folder.filePath(QStringLiteral("velmora.ini")));
        // A name without a slash is one that QLocalServer places in the temporary folder.
        QVERIFY2(!name.contains(QLatin1Char('/')), qPrintable(name));
        CInstanceChannel channel;
        QVERIFY(channel.Listen(name));
    }

    // A second window started without a file must not cut the first off from the files
    // handed to it; a channel whose program ended is taken over.
    void listenTakesOnlyAnAbandonedChannel() {
        const QString name = RuntimeFolder() + QStringLiteral("/channel");
        {
            // Bound and closed without being removed, as by a program that was killed.
            const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            const QByteArray path = QFile::encodeName(name);
            std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
            QCOMPARE(::bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
            ::close(stale);
            QVERIFY(QFile::exists(name));
        }
        CInstanceChannel first;
        // The first channel must take over the stale file rather than give up.
        QVERIFY(first.Listen(name));
        CInstanceChannel second;
        // A second channel must not take over a file that a live program is listening on.
        QVERIFY(!second.Listen(name));

        QSignalSpy opened(&first, &CInstanceChannel::OpenRequested);
        QLocalSocket request;
        request.connectToServer(name);
        QVERIFY(request.waitForConnected(3000));
        // The path is sent as one newline-ended line; the signal carries it without the newline.
        request.write("/tmp/handed.kx7\n");
        // QTRY keeps the event loop running, which the channel needs to read the request.
        QTRY_COMPARE(opened.size(), 1);
        QCOMPARE(opened.at(0).at(0).toString(), QStringLiteral("/tmp/handed.kx7"));
    }

    // The channel's name can be worked out by anyone, so another user may listen on it
    // first: the path of a file is not handed to that user's program.
    void noFileIsHandedToAnotherUsersProgram() {
        // Only the superuser can start a child that runs as a different user.
        if (::geteuid() != 0) {
            QSKIP("taking another user's part needs the superuser");
        }
        // The process id in the name keeps parallel runs from colliding.
        const QString name = QStringLiteral("velmora-test-stranger-%1").arg(::getpid());
        const QByteArray path = QFile::encodeName(QDir::tempPath() + QLatin1Char('/') + name);
        QFile::remove(QString::fromLocal8Bit(path));
        // Listens on the same bare name, resolved in the temporary folder, as user id 65534.
        const pid_t stranger = ListenAsOtherUser(path, 65534);
        if (stranger < 0) {
            QSKIP("no other user could listen in the temporary folder");
        }
        // A bare name is resolved in the temporary folder, where the other user is already
        // listening and answering.
        const bool handed =
            CInstanceChannel::SendToRunning(name, m_folder.filePath(QStringLiteral("private.kx7")));
        ::kill(stranger, SIGKILL);
        ::waitpid(stranger, nullptr, 0);
        QFile::remove(QString::fromLocal8Bit(path));
        // Even though the other user's program answered, the path must not count as handed over.
        QVERIFY(!handed);
    }

    void secondStartHandsItsFileToTheRunningProgram_data() {
        QTest::addColumn<bool>("inRuntimeFolder");
        // "named channel" sets VELMORA_INSTANCE; "runtime folder" leaves it unset so the default
        // name inside XDG_RUNTIME_DIR is used.
        QTest::newRow("named channel") << false;
        QTest::newRow("runtime folder") << true;
    }

    void secondStartHandsItsFileToTheRunningProgram() {
        QFETCH(bool, inRuntimeFolder);
        const ScopedEnvironment instance("VELMORA_INSTANCE");
        const ScopedEnvironment runtime("XDG_RUNTIME_DIR");
        const QString runtimeFolder = RuntimeFolder();
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeFolder));
        if (inRuntimeFolder) {
            qunsetenv("VELMORA_INSTANCE");
        } else {
            // The process id keeps this name apart from any other run's.
            qputenv("VELMORA_INSTANCE",
                    QByteArray("velmora-test-handed-") + QByteArray::number(::getpid()));
        }
        const QString path = m_folder.filePath(QStringLiteral("handed.kx7"));
        {
            Settings settings;
            CKx7Doc doc(settings);
            BuildDemoPortfolio(doc);
            // SaveKx7File returns an empty string on success.
            QVERIFY(SaveKx7File(doc, path.toStdString()).empty());
        }
        CKx7App running;
        // Started with only the program name, so it opens an empty untitled portfolio and listens
        // on the channel.
        QVERIFY(running.InitInstance({QStringLiteral("velmora")}));
        QCOMPARE(running.MainFrame().windowTitle(), QStringLiteral("Untitled[*] - Velmora"));
        const QStringList sockets =
            QDir(runtimeFolder).entryList({QStringLiteral("velmora-*")}, QDir::System);
        QCOMPARE(sockets.size(), inRuntimeFolder ? 1 : 0);

        QProcess second;
        // The system environment read here already holds the qputenv changes above, so the second
        // program derives the same channel name.
        second.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        second.start(QStringLiteral(VELMORA_PROGRAM_PATH), {path});
        // The running program answers from its event loop, so wait without blocking it.
        QTRY_VERIFY_WITH_TIMEOUT(second.state() == QProcess::NotRunning, 30000);
        // Exit code 0 means the second program handed its file over and ended.
        QCOMPARE(second.exitCode(), 0);
        // The running program, not the second one, now has the file open, under its file name.
        QCOMPARE(running.MainFrame().windowTitle(), QStringLiteral("handed.kx7[*] - Velmora"));
        QCOMPARE(running.Document().OwnerName(), std::string("Pat Example"));
        running.MainFrame().close();
        // close comes before ExitInstance, as in the other tests.
        running.ExitInstance(0);
    }

    // What the package check runs: the installed program opens its window and ends by
    // itself, with and without a portfolio, writing no settings. A message box on the way
    // would wait for a click nobody gives: it is said on standard error instead, and the
    // check fails.
    void quitAfterShowOpensTheWindowAndEnds_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("exitCode");
        // An empty file column starts with no portfolio; "demo" saves the demo portfolio;
        // "garbage" saves it and then overwrites it.
        QTest::newRow("empty portfolio") << "" << 0;
        QTest::newRow("demo portfolio") << "demo" << 0;
        QTest::newRow("unreadable portfolio") << "garbage" << 1;
    }

    void quitAfterShowOpensTheWindowAndEnds() {
        QFETCH(QString, file);
        QFETCH(int, exitCode);
        QStringList arguments{QStringLiteral("--quit-after-show")};
        if (!file.isEmpty()) {
            const QString path = m_folder.filePath(file + QStringLiteral(".kx7"));
            Settings settings;
            CKx7Doc doc(settings);
            BuildDemoPortfolio(doc);
            QVERIFY(SaveKx7File(doc, path.toStdString()).empty());
            if (file == QStringLiteral("garbage")) {
                QFile garbage(path);
                // Truncating leaves a file that exists but cannot be read as a portfolio, so
                // opening it fails with exit code 1.
                QVERIFY(garbage.open(QIODevice::WriteOnly | QIODevice::Truncate));
                garbage.write("\x02not a portfolio");
            }
            arguments << path;
        }
        const QString config = qEnvironmentVariable("VELMORA_CONFIG");
        // Removing the settings file first makes its absence afterwards prove the program wrote
        // none.
        QFile::remove(config);
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the window be shown without a real display.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Keeps the program's channel out of the real runtime folder.
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), RuntimeFolder());
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(VELMORA_PROGRAM_PATH), arguments);
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        const QByteArray errors = program.readAllStandardError();
        // Standard error becomes the failure message, so a wrong exit code shows why.
        QVERIFY2(program.exitCode() == exitCode, errors.constData());
        // The program's error prefix appears on standard error exactly when the run is expected to
        // fail.
        QCOMPARE(errors.contains("velmora: "), exitCode != 0);
        QVERIFY(!QFile::exists(config));
    }

    void windowKeepsItsSizeBetweenRuns() {
        {
            // The first instance must be fully closed and ended before the second reads the same
            // settings file.
            CKx7App first;
            QVERIFY(first.InitInstance({QStringLiteral("velmora")}));
            first.MainFrame().resize(700, 520);
            // close returns true because the untitled portfolio has no unsaved changes to ask
            // about.
            QVERIFY(first.MainFrame().close());
            first.ExitInstance(0);
        }
        CKx7App second;
        QVERIFY(second.InitInstance({QStringLiteral("velmora")}));
        // The second instance reads the geometry the first one wrote at exit.
        QCOMPARE(second.MainFrame().size(), QSize(700, 520));
        second.MainFrame().close();
        second.ExitInstance(0);
    }

    void damagedPlacementIsIgnored() {
        {
            QSettings file(qEnvironmentVariable("VELMORA_CONFIG"), QSettings::IniFormat);
            // A geometry value that is not valid base64, which the program must ignore rather than
            // apply.
            file.setValue(QStringLiteral("Window/Geometry"), QStringLiteral("!!not base64!!"));
        }
        CKx7App app;
        QVERIFY(app.InitInstance({QStringLiteral("velmora")}));
        // Falling back to a default placement still gives a usable width.
        QVERIFY(app.MainFrame().width() > 200);
        app.MainFrame().close();
        app.ExitInstance(0);
    }

private:
    // A runtime folder as the desktop makes one: the user's alone.
    QString RuntimeFolder() const {
        const QString folder = m_folder.filePath(QStringLiteral("run"));
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return folder;
    }

    // One temporary folder for the whole class; it is removed when the test object is destroyed.
    QTemporaryDir m_folder;
};

static const GuiTestRegistration<InstanceChannelTest> registration("InstanceChannel_test");

#include "InstanceChannel_test.moc"
