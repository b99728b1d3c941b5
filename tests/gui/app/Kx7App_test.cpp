/*
 * Tests CKx7App start-up and exit against a settings file named by VELMORA_CONFIG in a temporary
 * folder. It checks that settings and the recent-file list are read at InitInstance and written
 * back at ExitInstance, and that a file that cannot be opened still leaves a usable window. It
 * also covers what ParseCommandLine accepts, that --quit-after-show writes no settings, what
 * --help offers, and the about dialog, which is also saved as a screenshot. init removes the
 * settings file before each test, so every test starts without settings unless it writes some
 * itself.
 */
#include "desktop/app/Kx7App.h"

#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "core/model/Kx7Doc.h"
#include "desktop/app/AboutDlg.h"
#include "desktop/mainwindow/MainFrm.h"
#include "support/FrameFixture.h"
#include "support/GuiTestRegistry.h"

class Kx7AppTest final : public QObject {
    Q_OBJECT

private slots:
    void init() {
        QVERIFY(m_folder.isValid());
        m_config = m_folder.filePath(QStringLiteral("velmora.ini"));
        QFile::remove(m_config);
        qputenv("VELMORA_CONFIG", m_config.toLocal8Bit());
    }

    void cleanup() { qunsetenv("VELMORA_CONFIG"); }

    void settingsAndRecentFilesAreWrittenAtExit() {
        {
            // The QSettings object is scoped so it writes the file before the application reads
            // it.
            QSettings file(m_config, QSettings::IniFormat);
            file.setValue(QStringLiteral("Settings/ShowCount"), QStringLiteral("7"));
            file.setValue(QStringLiteral("Recent File List/File1"), QStringLiteral("/tmp/a.kx7"));
        }
        CKx7App app;
        QVERIFY(app.InitInstance({QStringLiteral("velmora")}));
        // The stored "ShowCount" string "7" arrives as the pie chart record count 7.
        QCOMPARE(app.AppSettings().pieRecordCount, 7);
        QCOMPARE(app.RecentFiles().Entries(), QStringList{QStringLiteral("/tmp/a.kx7")});
        QVERIFY(app.MainFrame().isVisible());
        QCOMPARE(app.MainFrame().windowTitle(), QStringLiteral("Untitled[*] - Velmora"));
        // Changes made while running must reach the file only through ExitInstance.
        app.AppSettings().autoUpdate = true;
        app.RecentFiles().Add(QStringLiteral("/tmp/b.kx7"));
        QVERIFY(app.MainFrame().close());
        QCOMPARE(app.ExitInstance(0), 0);

        const QSettings written(m_config, QSettings::IniFormat);
        // Booleans are written as the text "TRUE".
        QCOMPARE(written.value(QStringLiteral("AutoUpdate/Enabled")).toString(),
                 QStringLiteral("TRUE"));
        QCOMPARE(written.value(QStringLiteral("Settings/ShowCount")).toString(),
                 QStringLiteral("7"));
        // DateFormat was never set, yet it is written with its default, so ExitInstance writes the
        // whole settings set and not only what changed.
        QCOMPARE(written.value(QStringLiteral("Settings/DateFormat")).toString(),
                 QStringLiteral("DMY"));
        // The newest recent file goes first, pushing the older one to File2.
        QCOMPARE(written.value(QStringLiteral("Recent File List/File1")).toString(),
                 QStringLiteral("/tmp/b.kx7"));
        QCOMPARE(written.value(QStringLiteral("Recent File List/File2")).toString(),
                 QStringLiteral("/tmp/a.kx7"));
    }

    void fileThatCannotBeOpenedLeavesAnEmptyPortfolio() {
        CKx7App app;
        QString message;
        // The error box this start produces is answered with Ok, and its text is kept for the
        // check below.
        AnswerMessageBox(QMessageBox::Ok, &message);
        // InitInstance still succeeds when the named file is missing.
        QVERIFY(app.InitInstance({QStringLiteral("velmora"), m_folder.filePath("missing.kx7")}));
        QVERIFY(!message.isEmpty());
        QCOMPARE(app.MainFrame().windowTitle(), QStringLiteral("Untitled[*] - Velmora"));
        QVERIFY(app.MainFrame().isVisible());
        app.MainFrame().close();
        app.ExitInstance(0);
    }

    void commandLine_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("print");
        QTest::addColumn<bool>("quitAfterShow");
        QTest::addColumn<bool>("error");
        // The error column means a non-empty error text; the other columns are compared only in
        // rows without an error, such as "two files", which names a file yet fails.
        QTest::newRow("nothing") << QStringList{"velmora"} << "" << false << false << false;
        QTest::newRow("file") << QStringList{"velmora", "a.kx7"} << "a.kx7" << false << false
                              << false;
        QTest::newRow("print") << QStringList{"velmora", "--print", "a.kx7"} << "a.kx7" << true
                               << false << false;
        QTest::newRow("print without file")
            << QStringList{"velmora", "--print"} << "" << true << false << true;
        QTest::newRow("two files")
            << QStringList{"velmora", "a.kx7", "b.kx7"} << "a.kx7" << false << false << true;
        QTest::newRow("unknown option")
            << QStringList{"velmora", "--frobnicate"} << "" << false << false << true;
        QTest::newRow("quit after show")
            << QStringList{"velmora", "--quit-after-show"} << "" << false << true << false;
        QTest::newRow("quit after show with file")
            << QStringList{"velmora", "a.kx7", "--quit-after-show"} << "a.kx7" << false << true
            << false;
    }

    void commandLine() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, file);
        QFETCH(bool, print);
        QFETCH(bool, quitAfterShow);
        QFETCH(bool, error);
        // ParseCommandLine is static, so no application is needed to test it.
        const CKx7App::CommandLine line = CKx7App::ParseCommandLine(arguments);
        QCOMPARE(!line.error.isEmpty(), error);
        if (!error) {
            QCOMPARE(line.file, file);
            QCOMPARE(line.print, print);
            QCOMPARE(line.quitAfterShow, quitAfterShow);
        }
    }

    // A start-up check leaves the user's files alone: no settings written, no recovery
    // copy looked at or kept.
    void quitAfterShowLeavesTheSettingsAlone() {
        CKx7App app;
        QVERIFY(app.InitInstance({QStringLiteral("velmora"), QStringLiteral("--quit-after-show")}));
        // The option is both parsed and kept by the running application.
        QVERIFY(app.QuitAfterShow());
        QVERIFY(app.MainFrame().isVisible());
        QCOMPARE(app.ExitInstance(0), 0);
        // No settings file is created, even though a window was shown.
        QVERIFY(!QFile::exists(m_config));
    }

    void helpDoesNotOfferTheStartUpCheck() {
        // AnswerWithoutWindow gives an answer for options that need no window, such as --help.
        const auto answer =
            CKx7App::AnswerWithoutWindow({QStringLiteral("velmora"), QStringLiteral("--help")});
        QVERIFY(answer.has_value());
        QVERIFY(!answer->text.contains(QStringLiteral("quit-after-show")));
    }

    void aboutBoxShowsNameAndVersion() {
        CAboutDlg about;
        QCOMPARE(about.windowTitle(), QStringLiteral("About Velmora"));
        // The parts of the dialog are found by object name; a renamed one makes the check fail.
        auto* version = about.findChild<QLineEdit*>(QStringLiteral("version"));
        QVERIFY(version != nullptr);
        QVERIFY(version->isReadOnly());
        QCOMPARE(version->text(), QStringLiteral("Velmora Version 5.1.0.0"));
        auto* purpose = about.findChild<QLabel*>(QStringLiteral("purpose"));
        QCOMPARE(purpose->text(), QStringLiteral("This program can help you track purchase and "
                                                 "sales for your stock transactions."));
        auto* licence = about.findChild<QLabel*>(QStringLiteral("licence"));
        QVERIFY(licence != nullptr);
        QVERIFY(licence->text().contains(
            QStringLiteral("\nLicense GPLv3+: GNU GPL version 3 or later")));
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        // save returns false when the screenshot folder does not exist, failing the test.
        QVERIFY(about.grab().save(ScreenshotFolder() + QStringLiteral("/about.png")));
        // Return triggers the dialog's default button, which accepts it.
        QTest::keyClick(&about, Qt::Key_Return);
        QCOMPARE(about.result(), int(QDialog::Accepted));
    }

private:
    QTemporaryDir m_folder;
    // Path of the settings file, set again by each init.
    QString m_config;
};

static const GuiTestRegistration<Kx7AppTest> registration("Kx7App_test");

#include "Kx7App_test.moc"
