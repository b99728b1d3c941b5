/*
 * Shows the portfolio owner and objective in a dialog. The caller builds it with the stored text,
 * runs it, and reads the edited values back through Owner and Objective, which pass the widgets
 * through the shared form helpers FieldText and CommentText.
 */
#include "desktop/mainwindow/PortfolioDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "desktop/forms/FormFields.h"

CPortfolioDlg::CPortfolioDlg(const std::string& owner, const std::string& objective,
                             QWidget* parent)
    : QDialog(parent) {
    // The title as the program has always spelt it.
    setWindowTitle(tr("Potfolio Overview"));

    m_ownerEdit = new QLineEdit(QString::fromStdString(owner), this);
    // With no wrapping, each line of the objective stays as typed. Tab moves focus out of the box
    // instead of inserting a tab.
    m_objectiveEdit = new QPlainTextEdit(QString::fromStdString(objective), this);
    m_objectiveEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_objectiveEdit->setTabChangesFocus(true);
    m_objectiveEdit->setMinimumSize(380, 160);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LabelFor(tr("Portfolio Owner"), m_ownerEdit, this));
    layout->addWidget(m_ownerEdit);
    layout->addWidget(LabelFor(tr("Portfolio Objective"), m_objectiveEdit, this));
    // Stretch factor 1 gives the objective box all the extra height when the dialog is enlarged.
    layout->addWidget(m_objectiveEdit, 1);
    layout->addWidget(MakeOkCancel(this));
}

CPortfolioDlg::~CPortfolioDlg() = default;

std::string CPortfolioDlg::Owner() const {
    return FieldText(m_ownerEdit);
}

std::string CPortfolioDlg::Objective() const {
    return CommentText(m_objectiveEdit);
}
