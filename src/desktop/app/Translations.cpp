/*
 * Loads Qt's and the program's translation catalogues for one locale and installs each into the
 * application. The returned Translations owns them and keeps them installed. A catalogue that
 * cannot be loaded or installed comes back as null, and its texts stay in English.
 */
#include "desktop/app/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>

namespace {

std::unique_ptr<QTranslator> Install(QCoreApplication& application, const QLocale& locale,
                                     const QString& name, const QString& folder) {
    auto translator = std::make_unique<QTranslator>();
    // load tries the locale's user-interface languages in turn, each as name, "_" and language in
    // the folder. Failing either load or installation gives null, so the translator is never owned
    // while uninstalled.
    if (!translator->load(locale, name, QStringLiteral("_"), folder) ||
        !application.installTranslator(translator.get())) {
        return nullptr;
    }
    return translator;
}

}  // namespace

Translations InstallTranslations(QCoreApplication& application, const QLocale& locale) {
    // Qt's first, so that the program's own words win where both translate a text.
    Translations installed;
    installed.qt = Install(application, locale, QStringLiteral("qtbase"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // ":/i18n" is a Qt resource path, so the program's catalogues are built into the executable
    // rather than read from disk.
    installed.program =
        Install(application, locale, QStringLiteral("velmora"), QStringLiteral(":/i18n"));
    return installed;
}
