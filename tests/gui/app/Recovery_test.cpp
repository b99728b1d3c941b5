/*
 * Tests crash recovery through CKx7App and CRecoveryGuard. A recovery copy is a "host-pid.kx7"
 * file with a matching ".origin" file that holds the original portfolio's path; it is either
 * planted by PlantCopyIn or left by a helper program that crashes. Each test gets a new temporary
 * folder, a demo portfolio saved as retire.kx7, and VELMORA_RECOVERY_DIR pointing at its recovery
 * folder; UseXdgFolders unsets that variable to test the desktop's state and data folders instead.
 * At start the application asks, through a message box the fixture answers, whether to recover.
 * The tests then check which document is open, whether it is modified, and how many copies remain.
 * cleanup restores every variable saved with Keep.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <optional>
#include <utility>
#include <vector>

#include "core/model/DemoPortfolio.h"
#include "core/model/Kx7Doc.h"
#include "core/model/Kx7File.h"
#include "core/model/ProcessInfo.h"
#include "core/support/Processes.h"
#include "desktop/app/Kx7App.h"
#include "desktop/app/RecoveryGuard.h"
#include "desktop/mainwindow/MainFrm.h"
#include "support/FrameFixture.h"
#include "support/GuiTestRegistry.h"

// A portfolio with unsaved changes outlives a crash of the program.
class RecoveryTest final : public QObject {
    Q_OBJECT

private slots:
    void init() {
        // Replacing the folder removes the previous test's copies with it, so none carry over.
        m_folder = std::make_unique<QTemporaryDir>();
        QVERIFY(m_folder->isValid());
        qputenv("VELMORA_CONFIG", m_folder->filePath(QStringLiteral("velmora.ini")).toLocal8Bit());
        qputenv("VELMORA_RECOVERY_DIR", RecoveryFolder().toLocal8Bit());
        m_portfolio = m_folder->filePath(QStringLiteral("retire.kx7"));
        Settings settings;
        CKx7Doc doc(settings);
        BuildDemoPortfolio(doc);
        // The saved demo is the original that every planted copy names.
        QVERIFY(SaveKx7File(doc, m_portfolio.toStdString()).empty());
    }

    void cleanup() {
        qunsetenv("VELMORA_CONFIG");
        qunsetenv("VELMORA_RECOVERY_DIR");
        // Each saved variable goes back to its earlier value, or is unset if it had none.
        for (const auto& [name, value] : m_savedEnvironment) {
            if (value.has_value()) {
                qputenv(name, *value);
            } else {
                qunsetenv(name);
            }
        }
        m_savedEnvironment.clear();
    }

    void folderFollowsTheStateHome_data() {
        QTest::addColumn<QByteArray>("stateHome");
        QTest::addColumn<QString>("expected");
        const QString home = QDir::homePath();
        // A trailing slash adds no extra separator, while an unset or relative state home falls
        // back to .local/state under the home folder.
        QTest::newRow("set") << QByteArray("/srv/state") << "/srv/state/velmora/recovery";
        QTest::newRow("trailing slash")
            << QByteArray("/srv/state/") << "/srv/state/velmora/recovery";
        QTest::newRow("unset") << QByteArray() << home + "/.local/state/velmora/recovery";
        QTest::newRow("relative, so ignored")
            << QByteArray("state") << home + "/.local/state/velmora/recovery";
    }

    void folderFollowsTheStateHome() {
        QFETCH(QByteArray, stateHome);
        QFETCH(QString, expected);
        Keep("XDG_STATE_HOME");
        Keep("XDG_DATA_HOME");
        qunsetenv("VELMORA_RECOVERY_DIR");
        // A fixed data home makes the former folder predictable in every row.
        qputenv("XDG_DATA_HOME", "/srv/data");
        if (stateHome.isEmpty()) {
            qunsetenv("XDG_STATE_HOME");
        } else {
            qputenv("XDG_STATE_HOME", stateHome);
        }
        QCOMPARE(CRecoveryGuard::DefaultFolder(), expected);
        QCOMPARE(CRecoveryGuard::FormerFolder(), QStringLiteral("/srv/data/velmora/recovery"));

        // Tests name their own folder, and then there is no former one to move from.
        qputenv("VELMORA_RECOVERY_DIR", "/srv/tests");
        QCOMPARE(CRecoveryGuard::DefaultFolder(), QStringLiteral("/srv/tests"));
        QCOMPARE(CRecoveryGuard::FormerFolder(), QString());
    }

    // A copy an earlier version left in the data folder is moved to the state folder at the
    // next start and offered there, once.
    void copyInTheFormerFolderIsMovedAndOffered() {
        // The application now uses the state folder and looks for older copies in the data folder.
        UseXdgFolders();
        const QString former = FormerFolder();
        // Empty bytes plant the demo portfolio; the default process id is one that is no longer
        // running.
        PlantCopyIn(former, QByteArray(), m_portfolio);

        QString question;
        AnswerMessageBox(QMessageBox::Yes, &question);
        CKx7App app;
        QVERIFY(app.InitInstance({QStringLiteral("velmora")}));
        QCOMPARE(question, QStringLiteral("Velmora ended without saving. Recover the unsaved "
                                          "changes of \"%1\"?")
                               .arg(m_portfolio));
        // A recovered copy opens under the original's path, marked as modified so it still needs
        // saving.
        QCOMPARE(QString::fromStdString(app.Document().PathName()), m_portfolio);
        QVERIFY(app.Document().IsModified());
        // The former folder itself is gone after the move, not merely emptied.
        QVERIFY(!QFileInfo::exists(former));
        // Only this program's own copy is left, in the state folder.
        QCOMPARE(CopiesIn(StateFolder()), 1);
        // Answers No to the save question on close, so the application's own copy is dropped at
        // exit.
        AnswerMessageBox(QMessageBox::No);
        app.MainFrame().close();
        app.ExitInstance(0);
        QCOMPARE(CopiesIn(StateFolder()), 0);
    }

    // Two copies of one name, one in each folder: the former one cannot be moved, and is
    // offered from where it is rather than lost.
    void copyThatCannotBeMovedIsOfferedWhereItIs() {
        UseXdgFolders();
        // Using the same dead process id in both folders gives both copies the same file name, so
        // the former one cannot be moved without replacing the other.
        const int pid = DeadPid();
        const QString other = m_folder->filePath(QStringLiteral("other.kx7"));
        PlantCopyIn(StateFolder(), QByteArray(), other, pid);
        PlantCopyIn(FormerFolder(), QByteArray(), m_portfolio, pid);

        QStringList questions;
        // The first box, for the copy already in the state folder, is recorded and declined with
        // No; the Yes queued first then answers the next box, for the former folder's copy.
        OnNextModal([&questions](QWidget* first) {
            questions << qobject_cast<QMessageBox*>(first)->text();
            AnswerMessageBox(QMessageBox::Yes);
            qobject_cast<QMessageBox*>(first)->button(QMessageBox::No)->click();
        });
        CKx7App app;
        QVERIFY(app.InitInstance({QStringLiteral("velmora")}));
        // Only the first box passes through this handler, so one question is recorded.
        QCOMPARE(questions.size(), 1);
        QVERIFY(questions[0].contains(other));
        QCOMPARE(QString::fromStdString(app.Document().PathName()), m_portfolio);
        // The accepted copy is recovered from the former folder and then removed there.
        QCOMPARE(CopiesIn(FormerFolder()), 0);
        AnswerMessageBox(QMessageBox::No);
        app.MainFrame().close();
        app.ExitInstance(0);
    }

    void killedProgramsChangesComeBack() {
        QProcess crashing;
        // The helper program makes unsaved changes to the portfolio and then crashes, leaving one
        // copy.
        crashing.start(QStringLiteral(VELMORA_CRASH_PROGRAM_PATH), {m_portfolio});
        QVERIFY(crashing.waitForFinished(60000));
        QCOMPARE(crashing.exitStatus(), QProcess::CrashExit);
        QCOMPARE(CopiesLeft(), 1);

        QString question;
        AnswerMessageBox(QMessageBox::Yes, &question);
        CKx7App app;
        QVERIFY(app.InitInstance({QStringLiteral("velmora")}));
        QCOMPARE(question, QStringLiteral("Velmora ended without saving. Recover the unsaved "
                                          "changes of \"%1\"?")
                               .arg(m_portfolio));
        const CKx7Doc& doc = app.Document();
        QVERIFY(doc.IsModified());
        QCOMPARE(QString::fromStdString(doc.PathName()), m_portfolio);
        // The window title shows the original's file name, not the copy's.
        QCOMPARE(app.MainFrame().windowTitle(), QStringLiteral("retire.kx7[*] - Velmora"));
        // The last purchase is the one the crashing helper added before it died.
        QCOMPARE(QString::fromStdString(doc.Purchases().back()->symbol), QStringLiteral("CRSH"));
        QCOMPARE(doc.Purchases().back()->shares, 42.0f);
        QCOMPARE(QString::fromStdString(doc.OwnerName()), QStringLiteral("Pat Example"));
        // The dead program's copy gave way to this program's own.
        QCOMPARE(CopiesLeft(), 1);

        // Saving makes the recovery copy unnecessary; its removal may lag, so the count is polled
        // for up to five seconds.
        QVERIFY(app.MainFrame().SavePortfolio(m_portfolio));
        QTRY_COMPARE_WITH_TIMEOUT(CopiesLeft(), 0, 5000);
        app.MainFrame().close();
        app.ExitInstance(0);
        // Reading the file back from disk shows that the recovered purchase was really saved.
        CKx7Doc saved(app.AppSettings());
        QVERIFY(OpenKx7File(saved, m_portfolio.toStdString()).Ok());
        QCOMPARE(QString::fromStdString(saved.Purchases().back()->symbol), QStringLiteral("CRSH"));
    }

    void answeringNoDiscardsTheCopy() {
        // With No the copy is deleted and the application starts with an empty, unmodified
        // portfolio.
        PlantCopy(QByteArray(), m_portfolio);
        AnswerMessageBox(QMessageBox::No);
        CKx7App app;
        QVERIFY(app.InitInstance({QStringLiteral("velmora")}));
        QVERIFY(!app.Document().IsModified());
        QCOMPARE(app.MainFrame().windowTitle(), QStringLiteral("Untitled[*] - Velmora"));
        QCOMPARE(CopiesLeft(), 0);
        app.MainFrame().close();
        app.ExitInstance(0);
    }

    void unreadableCopyIsSetAside() {
        // Bytes that are not a portfolio, so reading the copy fails after the Yes answer.
        const QString copy = PlantCopy("\x02garbage", m_portfolio);
        AnswerMessageBox(QMessageBox::Yes);
        CKx7App app;
        QString warning;
        // The answer for the warning is armed from the event loop, leaving the Yes above for the
        // recovery question that comes first.
        QTimer::singleShot(0, [&warning] { AnswerMessageBox(QMessageBox::Ok, &warning); });
        QVERIFY(app.InitInstance({QStringLiteral("velmora")}));
        QTRY_VERIFY(!warning.isEmpty());
        QVERIFY(warning.contains(QStringLiteral("could not be read")));
        // The copy is renamed with ".unreadable" rather than deleted; the "*.kx7" filter then no
        // longer counts it.
        QVERIFY(QFile::exists(copy + QStringLiteral(".unreadable")));
        QCOMPARE(CopiesLeft(), 0);
        app.MainFrame().close();
        app.ExitInstance(0);
    }

    void normalExitLeavesNoCopy() {
        CKx7App app;
        QVERIFY(app.InitInstance({QStringLiteral("velmora"), m_portfolio}));
        // Changing the owner information marks the document as modified, and a copy appears within
        // eight seconds.
        app.Document().SetPortfolioInformation("Changed", "");
        QTRY_COMPARE_WITH_TIMEOUT(CopiesLeft(), 1, 8000);
        AnswerMessageBox(QMessageBox::No);  // do not save the change
        QVERIFY(app.MainFrame().close());
        app.ExitInstance(0);
        // A normal exit removes the copy, even though the change was not saved.
        QCOMPARE(CopiesLeft(), 0);
    }

private:
    QString RecoveryFolder() const { return m_folder->filePath(QStringLiteral("recovery")); }
    QString StateFolder() const {
        return m_folder->filePath(QStringLiteral("state/velmora/recovery"));
    }
    QString FormerFolder() const {
        return m_folder->filePath(QStringLiteral("data/velmora/recovery"));
    }

    // The folders as a desktop session names them, in place of the tests' own folder.
    void UseXdgFolders() {
        Keep("XDG_STATE_HOME");
        Keep("XDG_DATA_HOME");
        qunsetenv("VELMORA_RECOVERY_DIR");
        qputenv("XDG_STATE_HOME", QFile::encodeName(m_folder->filePath(QStringLiteral("state"))));
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_folder->filePath(QStringLiteral("data"))));
    }

    // Puts the variable back as it was at the end of the test.
    void Keep(const char* name) {
        // The optional tells an unset variable apart from an empty one, so cleanup can restore
        // either.
        m_savedEnvironment.emplace_back(
            name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
    }

    int CopiesLeft() const { return CopiesIn(RecoveryFolder()); }

    // Only "*.kx7" files count; ".origin" and ".unreadable" files are ignored.
    static int CopiesIn(const QString& folder) {
        return static_cast<int>(
            QDir(folder).entryList({QStringLiteral("*.kx7")}, QDir::Files).size());
    }

    // A copy as a program that ended would have left it; empty bytes mean the demo.
    QString PlantCopy(const QByteArray& bytes, const QString& original) const {
        return PlantCopyIn(RecoveryFolder(), bytes, original);
    }

    // The default argument is evaluated on each call, giving a process id that is not running.
    static QString PlantCopyIn(const QString& folder, const QByteArray& bytes,
                               const QString& original, int pid = DeadPid()) {
        QDir().mkpath(folder);
        // For a folder "/t/recovery", a host "h" and process id 123, the stem is
        // "/t/recovery/h-123".
        const QString stem =
            QStringLiteral("%1/%2-%3").arg(folder, QString::fromStdString(HostName())).arg(pid);
        QFile copy(stem + QStringLiteral(".kx7"));
        copy.open(QIODevice::WriteOnly);
        if (bytes.isEmpty()) {
            Settings settings;
            CKx7Doc doc(settings);
            BuildDemoPortfolio(doc);
            const std::vector<std::uint8_t> stored = StoreKx7(doc);
            copy.write(reinterpret_cast<const char*>(stored.data()),
                       static_cast<qint64>(stored.size()));
        } else {
            copy.write(bytes);
        }
        // The ".origin" file holds the original's path in UTF-8, which the recovery question later
        // quotes.
        QFile note(stem + QStringLiteral(".origin"));
        note.open(QIODevice::WriteOnly);
        note.write(original.toUtf8());
        return copy.fileName();
    }

    // Recreated by each init, so each test has its own files.
    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_portfolio;
    // Variables to restore in cleanup, with nullopt for those that were unset.
    std::vector<std::pair<const char*, std::optional<QByteArray>>> m_savedEnvironment;
};

static const GuiTestRegistration<RecoveryTest> registration("Recovery_test");

#include "Recovery_test.moc"
