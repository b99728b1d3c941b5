/*
 * Starts the program. A command line that needs no window is answered on standard output before
 * any GUI object exists. Otherwise it builds the QApplication, installs translations and runs
 * CKx7App through its start, hand-off, print-only and event-loop exits.
 */
#include <QApplication>
#include <QLocale>
#include <cstdio>

#include "desktop/app/DesktopIdentity.h"
#include "desktop/app/Kx7App.h"
#include "desktop/app/Translations.h"

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    // The answer's text goes to stdout in the local 8-bit encoding, and its exit code ends the
    // process.
    if (const auto answer = CKx7App::AnswerWithoutWindow(arguments)) {
        std::fputs(answer->text.toLocal8Bit().constData(), stdout);
        return answer->exitCode;
    }

    QApplication application(argc, argv);
    // Before any window, and kept until the program's windows are gone.
    const Translations translations = InstallTranslations(application, QLocale());
    ApplyDesktopIdentity();
    CKx7App kx7;
    if (!kx7.InitInstance(QApplication::arguments())) {
        return 1;
    }
    // A handed-off start has nothing left to do and exits with success.
    if (kx7.HandedOff()) {
        return 0;
    }
    if (kx7.PrintOnly()) {
        return kx7.ExitInstance(kx7.PrintExitCode());
    }
    return kx7.ExitInstance(QApplication::exec());
}
