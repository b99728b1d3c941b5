/*
 * Builds the About dialog: the program icon on the left, a column with the version line, a purpose
 * sentence and the licence on the right, and an OK button underneath. Every widget is created with
 * the dialog as its parent, so the dialog owns it. The static VersionLine and LicenceLines give
 * the same texts without a dialog, and the licence there stays untranslated.
 */
#include "desktop/app/AboutDlg.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

#include "core/settings/Version.h"

namespace {

// The licence as `velmora --version` prints it; the About box shows it translated.
constexpr const char* kLicence = QT_TRANSLATE_NOOP(
    "CAboutDlg",
    "Copyright (C) 2026 the Velmora developers.\n"
    "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n");

}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("About Velmora"));

    auto* icon = new QLabel(this);
    // When the application has no window icon, the style's generic computer icon is shown instead.
    const QIcon programIcon = QApplication::windowIcon().isNull()
                                  ? style()->standardIcon(QStyle::SP_ComputerIcon)
                                  : QApplication::windowIcon();
    icon->setPixmap(programIcon.pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop);

    // A read-only line edit without a frame lets the version be selected and copied; its minimum
    // width is the text's measured width plus 16 pixels, so the text is not cut off.
    auto* version = new QLineEdit(VersionLine(), this);
    version->setObjectName(QStringLiteral("version"));
    version->setReadOnly(true);
    version->setFrame(false);
    version->setMinimumWidth(version->fontMetrics().horizontalAdvance(VersionLine()) + 16);

    auto* purpose = new QLabel(
        tr("This program can help you track purchase and sales for your stock transactions."),
        this);
    purpose->setObjectName(QStringLiteral("purpose"));
    purpose->setWordWrap(true);

    // QT_TRANSLATE_NOOP only marks the text under this class's context, and tr looks it up at run
    // time; trimmed drops the final line break.
    auto* licence = new QLabel(tr(kLicence).trimmed(), this);
    licence->setObjectName(QStringLiteral("licence"));
    licence->setWordWrap(true);
    licence->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* texts = new QVBoxLayout;
    texts->addWidget(version);
    texts->addWidget(purpose);
    texts->addWidget(licence);
    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    // The text column gets a stretch of 1, so any extra width goes to it rather than to the icon.
    top->addLayout(texts, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);
    setMinimumWidth(360);
}

CAboutDlg::~CAboutDlg() = default;

// The untranslated Latin-1 licence, ending with the line break that the dialog trims off.
QString CAboutDlg::LicenceLines() {
    return QString::fromLatin1(kLicence);
}

QString CAboutDlg::VersionLine() {
    return QString::fromLatin1(kProductName) + QLatin1Char(' ') +
           QString::fromStdString(VersionText());
}
