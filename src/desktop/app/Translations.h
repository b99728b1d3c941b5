#pragma once

#include <QTranslator>
#include <memory>

class QCoreApplication;
class QLocale;

// The translators a locale has: the program's own, built into it from translations/*.ts,
// and Qt's, for the texts of its standard dialogs and buttons, where the system has them.
// Each is installed in the application while it lives and taken out as it goes, so they
// must outlive every window.
struct Translations {
    std::unique_ptr<QTranslator> program;  // none: the program stays in English
    std::unique_ptr<QTranslator> qt;       // none: Qt's texts stay in English
};

// Installs the translations of `locale` (by its user-interface languages, "de_AT" falling
// back to "de"). A language without a translation is no error: its texts stay in English.
[[nodiscard]] Translations InstallTranslations(QCoreApplication& application,
                                               const QLocale& locale);
