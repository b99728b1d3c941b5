#pragma once

#include <QDialog>

// "About Velmora": the program icon, the product name with its version, a line on what
// the program is for, and the licence.
class CAboutDlg final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CAboutDlg)

public:
    explicit CAboutDlg(QWidget* parent = nullptr);
    ~CAboutDlg() override;

    static QString VersionLine();
    // The copyright and the licence in the words GNU programs use after their version,
    // as velmora-cli gives them, one line each, ending in a line break.
    static QString LicenceLines();
};
