/*
 * Checks that the program presents itself to a desktop in one consistent way. After
 * ApplyDesktopIdentity, the desktop file name, the window icon's sizes and the about box's icon
 * must agree with each other. The packaged desktop entry's keys must match the application name,
 * the icon name and the file type. The file-type test copies the packaged shared-mime-info XML
 * into a private XDG_DATA_HOME and asks QMimeDatabase to classify sample bytes. init and cleanup
 * save and restore the process-wide name, desktop file name and icon around each test, while
 * initTestCase and cleanupTestCase do the same for XDG_DATA_HOME around the whole class, because
 * the installed type is kept for every data row.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <vector>

#include "core/model/DemoPortfolio.h"
#include "core/model/Kx7Doc.h"
#include "core/model/Kx7File.h"
#include "core/settings/Settings.h"
#include "desktop/app/AboutDlg.h"
#include "desktop/app/DesktopIdentity.h"
#include "support/GuiTestRegistry.h"

namespace {

// The value of `key` in the desktop entry's main group; empty when it has none.
QString DesktopEntryValue(const QString& path, const QString& key) {
    // A file that cannot be opened gives the same empty result as a missing key, so the
    // comparisons that use it fail rather than crash.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return {};
    }
    // The '=' belongs to the prefix, so a key such as "Icon" does not also match a longer key that
    // merely starts with it; a line "Key=abc" gives "abc".
    const QString prefix = key + QLatin1Char('=');
    while (!file.atEnd()) {
        // Trimming drops the line's newline and surrounding spaces; the first matching line
        // anywhere in the file wins, whichever group it sits in.
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(prefix)) {
            return line.mid(prefix.size());
        }
    }
    return {};
}

}  // namespace

// What a desktop needs to tie the program's windows and files to its entry and icon.
class DesktopIntegrationTest final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Whether the variable was set is kept apart from its value, because an empty variable and
        // an unset one differ and cleanupTestCase must restore exactly which it was.
        m_dataHomeWasSet = qEnvironmentVariableIsSet("XDG_DATA_HOME");
        m_formerDataHome = qgetenv("XDG_DATA_HOME");
    }

    void cleanupTestCase() {
        if (m_dataHomeWasSet) {
            qputenv("XDG_DATA_HOME", m_formerDataHome);
        } else {
            qunsetenv("XDG_DATA_HOME");
        }
    }

    void init() {
        // ApplyDesktopIdentity changes application-wide state that the other registered tests also
        // see, so each test's changes are undone in cleanup.
        m_applicationName = QApplication::applicationName();
        m_desktopFileName = QGuiApplication::desktopFileName();
        m_windowIcon = QApplication::windowIcon();
    }

    void cleanup() {
        QApplication::setApplicationName(m_applicationName);
        QGuiApplication::setDesktopFileName(m_desktopFileName);
        QApplication::setWindowIcon(m_windowIcon);
    }

    void windowsCarryTheEntrysNameAndIcon() {
        ApplyDesktopIdentity();
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("org.velmora.Velmora"));
        const QList<QSize> sizes = QApplication::windowIcon().availableSizes();
        // Each of the six square sizes must be present; the failure message names the size that is
        // missing.
        for (const int size : {16, 32, 48, 64, 128, 256}) {
            QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
        }
        CAboutDlg about;
        QVERIFY(!about.windowIcon().isNull());
        // Equal cache keys show the dialog carries the application's own icon, not merely some
        // icon.
        QCOMPARE(about.windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
    }

    // The entry's file is named by the desktop file name, and its StartupWMClass is the
    // class Qt gives X11 windows: the application name.
    void desktopEntryMatchesTheProgram() {
        ApplyDesktopIdentity();
        // QFINDTESTDATA looks relative to the test's source and gives an empty string when nothing
        // is found, which the next check catches.
        const QString entry = QFINDTESTDATA("../../../packaging/org.velmora.Velmora.desktop");
        QVERIFY(!entry.isEmpty());
        // Ties the entry's file name to the desktop file name set by ApplyDesktopIdentity plus
        // ".desktop".
        QVERIFY(entry.endsWith(QGuiApplication::desktopFileName() + QStringLiteral(".desktop")));
        QCOMPARE(DesktopEntryValue(entry, QStringLiteral("StartupWMClass")),
                 QApplication::applicationName());
        QCOMPARE(DesktopEntryValue(entry, QStringLiteral("Icon")), QStringLiteral("velmora"));
        // The MimeType value keeps the trailing semicolon that the entry's list syntax uses.
        QCOMPARE(DesktopEntryValue(entry, QStringLiteral("MimeType")),
                 QStringLiteral("application/x-velmora-kx7;"));
    }

    void fileTypeRecognisesEveryGeneration_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("portfolio");
        Settings settings;
        CKx7Doc doc(settings);
        BuildDemoPortfolio(doc);
        // Bytes produced by StoreKx7 from the demo portfolio, so the type's magic rule is checked
        // against what the program really writes.
        const std::vector<std::uint8_t> demo = StoreKx7(doc);
        QTest::newRow("this version's file")
            << QByteArray(reinterpret_cast<const char*>(demo.data()),
                          static_cast<qsizetype>(demo.size()))
            << true;
        QTest::newRow("an older generation") << QByteArray("\x0bVersion 4.0\x05") << true;
        QTest::newRow("a two-digit major number") << QByteArray("\x10Version 12.0.0.0\x01") << true;
        QTest::newRow("no length before the version")
            << QByteArray("Version 5.1.0.0 of something") << false;
        QTest::newRow("no number after the word") << QByteArray("\x0bVersion abc\x01") << false;
        QTest::newRow("plain text") << QByteArray("Shares bought in 1999\n") << false;
    }

    // Through Qt's reader of the shared-mime-info database, which is what file managers
    // and file dialogs use, with the type installed in a data folder of its own.
    void fileTypeRecognisesEveryGeneration() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, portfolio);
        const QString type = QStringLiteral("application/x-velmora-kx7");
        // Only the first data row installs the type; later rows reuse the same data folder.
        QVERIFY(InstallFileType());
        // Qt looks at its database folders again only every five seconds.
        QTRY_VERIFY_WITH_TIMEOUT(QMimeDatabase().mimeTypeForName(type).isValid(), 7000);
        QCOMPARE(QMimeDatabase().mimeTypeForName(type).comment(),
                 QStringLiteral("Velmora portfolio"));
        // Compares whether the type guessed from the bytes alone is this one with the row's
        // expected flag.
        QCOMPARE(QMimeDatabase().mimeTypeForData(bytes).name() == type, portfolio);
    }

private:
    bool InstallFileType() {
        // A second copy into the same folder would fail because QFile::copy does not overwrite, so
        // an existing folder counts as installed.
        if (m_dataHome != nullptr) {
            return true;
        }
        // The folder lives as long as the test object, keeping the database in place for every
        // data row.
        m_dataHome = std::make_unique<QTemporaryDir>();
        const QString packages = m_dataHome->filePath(QStringLiteral("mime/packages"));
        const QString source = QFINDTESTDATA("../../../packaging/velmora-kx7.xml");
        if (!QDir().mkpath(packages) ||
            !QFile::copy(source, packages + QStringLiteral("/velmora-kx7.xml"))) {
            return false;
        }
        // XDG_DATA_HOME is pointed at the folder only after the copy succeeded; cleanupTestCase
        // puts it back.
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dataHome->path()));
        return true;
    }

    QString m_applicationName;
    QString m_desktopFileName;
    QIcon m_windowIcon;
    // Created on first use by InstallFileType; null until then.
    std::unique_ptr<QTemporaryDir> m_dataHome;
    bool m_dataHomeWasSet = false;
    QByteArray m_formerDataHome;
};

// Registers the class under this name with the GUI test runner.
static const GuiTestRegistration<DesktopIntegrationTest> registration("DesktopIntegration_test");

#include "DesktopIntegration_test.moc"
