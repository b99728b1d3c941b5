/*
 * Asks whether to go on with removing a purchase, warning that the sales tied to it will be
 * removed too. YES is the default button, so Enter accepts. YES accepts and NO rejects, and the
 * caller reads the answer from the dialog's result.
 */
#include "desktop/forms/RemoveItDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CRemoveItDlg::CRemoveItDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint) {
    auto* yes = new QPushButton(tr("YES"), this);
    auto* no = new QPushButton(tr("NO"), this);
    yes->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(yes);
    buttons->addWidget(no);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(tr("This will remove any sales associated with this purchase."), this));
    layout->addWidget(new QLabel(tr("Do you still wish to continue?"), this));
    layout->addLayout(buttons);

    connect(yes, &QPushButton::clicked, this, &QDialog::accept);
    connect(no, &QPushButton::clicked, this, &QDialog::reject);
}

CRemoveItDlg::~CRemoveItDlg() = default;
