/*
 * Builds the program icon from six built-in PNG sizes and sets it, with the application and
 * desktop-entry names, on the application.
 */
#include "desktop/app/DesktopIdentity.h"

#include <QApplication>
#include <array>

QIcon ProgramIcon() {
    QIcon icon;
    for (const int size : std::array{16, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/icons/velmora-%1.png").arg(size), QSize(size, size));
    }
    return icon;
}

void ApplyDesktopIdentity() {
    QApplication::setApplicationName(QString::fromLatin1(kApplicationName));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopFileName));
    QApplication::setWindowIcon(ProgramIcon());
}
