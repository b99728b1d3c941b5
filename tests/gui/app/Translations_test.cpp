#include "desktop/app/Translations.h"

#include <QAction>
#include <QApplication>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "core/model/Clock.h"
#include "core/model/LocalTime.h"
#include "desktop/app/AboutDlg.h"
#include "desktop/mainwindow/MainFrm.h"
#include "support/FrameFixture.h"
#include "support/GuiTestRegistry.h"

namespace {

QString FileMenuTitle() {
    FrameFixture f;
    return f.frame.menuBar()->actions().first()->text();
}

QString FirstFileItem() {
    FrameFixture f;
    return f.frame.menuBar()->actions().first()->menu()->actions().first()->text();
}

}  // namespace

// The program's texts in the language of the locale it starts in, through the same call
// as main(): the German translation built into the program, and English for a language
// it has none for.
class TranslationsTest final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Clock::SetFixed(LocalTimeOf(2024, 6, 3, 15, 30)); }
    void cleanupTestCase() { Clock::UseSystemTime(); }

    void menusInTheLocalesLanguage_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("translated");
        QTest::addColumn<QString>("fileMenu");
        QTest::addColumn<QString>("newItem");
        QTest::addColumn<QString>("aboutTitle");
        QTest::newRow("German") << QStringLiteral("de_DE") << true << QStringLiteral("&Datei")
                                << QStringLiteral("&Neu") << QStringLiteral("Über Velmora");
        // A country without a translation of its own takes its language's.
        QTest::newRow("Austrian German")
            << QStringLiteral("de_AT") << true << QStringLiteral("&Datei") << QStringLiteral("&Neu")
            << QStringLiteral("Über Velmora");
        QTest::newRow("Japanese, not translated")
            << QStringLiteral("ja_JP") << false << QStringLiteral("&File") << QStringLiteral("&New")
            << QStringLiteral("About Velmora");
        QTest::newRow("English") << QStringLiteral("en_US") << false << QStringLiteral("&File")
                                 << QStringLiteral("&New") << QStringLiteral("About Velmora");
    }

    void menusInTheLocalesLanguage() {
        QFETCH(QString, locale);
        QFETCH(bool, translated);
        QFETCH(QString, fileMenu);
        QFETCH(QString, newItem);
        QFETCH(QString, aboutTitle);
        const Translations installed = InstallTranslations(*qApp, QLocale(locale));
        QCOMPARE(installed.program != nullptr, translated);
        QCOMPARE(FileMenuTitle(), fileMenu);
        QCOMPARE(FirstFileItem(), newItem);
        QCOMPARE(CAboutDlg().windowTitle(), aboutTitle);
    }

    // The translators go with the value that holds them: windows made afterwards are in
    // English again, and a second language does not mix with the first.
    void translationsEndWithTheirHolder() {
        {
            const Translations german = InstallTranslations(*qApp, QLocale(QStringLiteral("de")));
            QCOMPARE(FileMenuTitle(), QStringLiteral("&Datei"));
        }
        QCOMPARE(FileMenuTitle(), QStringLiteral("&File"));
        const Translations japanese = InstallTranslations(*qApp, QLocale(QStringLiteral("ja_JP")));
        QCOMPARE(FileMenuTitle(), QStringLiteral("&File"));
    }
};

static const GuiTestRegistration<TranslationsTest> registration("Translations_test");

#include "Translations_test.moc"
