/*
 * A find line for a ReportTextView that starts hidden. The window-wide Find shortcut opens it.
 * Next and Previous, Enter and Shift+Enter, and find-again keys from either the report or the line
 * all reach Find. Find asks the view to search and shows "Not found" on a miss until the text is
 * edited. Close hides the bar and gives the focus back to the report.
 */
#include "desktop/controls/FindBar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

#include "desktop/controls/ReportTextView.h"

FindBar::FindBar(ReportTextView& view, QWidget* parent)
    : QWidget(parent),
      m_view(view),
      m_text(new QLineEdit(this)),
      m_notFound(new QLabel(tr("Not found"), this)) {
    setObjectName(QStringLiteral("findBar"));
    m_text->setObjectName(QStringLiteral("findText"));
    m_text->setPlaceholderText(tr("Find"));
    m_text->setClearButtonEnabled(true);
    m_notFound->setObjectName(QStringLiteral("notFound"));
    m_notFound->hide();
    auto* next = new QPushButton(tr("Next"), this);
    auto* previous = new QPushButton(tr("Previous"), this);
    auto* close = new QPushButton(tr("Close"), this);
    next->setObjectName(QStringLiteral("findNext"));
    previous->setObjectName(QStringLiteral("findPrevious"));
    for (QPushButton* button : {next, previous, close}) {
        // Enter in the find line must find, not press the dialog's default button.
        button->setAutoDefault(false);
    }

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(tr("Find:"), this));
    layout->addWidget(m_text, 1);
    layout->addWidget(next);
    layout->addWidget(previous);
    layout->addWidget(m_notFound);
    layout->addWidget(close);
    hide();

    connect(next, &QPushButton::clicked, this, &FindBar::FindNext);
    connect(previous, &QPushButton::clicked, this, &FindBar::FindPrevious);
    connect(close, &QPushButton::clicked, this, &FindBar::Close);
    // Any edit hides "Not found", since the earlier miss no longer applies to the new text.
    connect(m_text, &QLineEdit::textChanged, m_notFound, &QLabel::hide);

    QWidget* window = view.window();
    // The shortcut belongs to the report's window, so Find works from anywhere in that window, not
    // only from the bar.
    connect(new QShortcut(QKeySequence::Find, window), &QShortcut::activated, this, &FindBar::Open);
    // Find again (F3, Shift+F3) is a key of the report and of the find line.
    view.installEventFilter(this);
    m_text->installEventFilter(this);
}

FindBar::~FindBar() = default;

void FindBar::Open() {
    show();
    m_text->setFocus(Qt::ShortcutFocusReason);
    m_text->selectAll();
}

void FindBar::Close() {
    hide();
    m_view.setFocus(Qt::OtherFocusReason);
}

// Find-again keys are honoured for both watched objects. Enter and Escape are taken only from the
// find line; on the report they pass on untouched.
bool FindBar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return QWidget::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->matches(QKeySequence::FindNext)) {
        FindNext();
        return true;
    }
    if (key->matches(QKeySequence::FindPrevious)) {
        FindPrevious();
        return true;
    }
    if (watched != m_text) {
        return QWidget::eventFilter(watched, event);
    }
    // Enter finds (Shift+Enter looks back) and Escape closes the find line; neither may
    // reach the dialog, which would close.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        // Shift turns Enter into a backward search.
        Find((key->modifiers() & Qt::ShiftModifier) != 0);
        return true;
    }
    if (key->key() == Qt::Key_Escape) {
        Close();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool FindBar::FindNext() {
    return Find(false);
}

bool FindBar::FindPrevious() {
    return Find(true);
}

// With nothing typed, a search cannot run, so the bar opens for typing instead. For example, F3
// pressed on the report before any search shows the bar and returns false.
bool FindBar::Find(bool backward) {
    if (m_text->text().isEmpty()) {
        Open();
        return false;
    }
    const bool found = m_view.Find(m_text->text(), backward);
    // The label reflects only the latest search, so a hit clears an earlier "Not found".
    m_notFound->setVisible(!found);
    return found;
}
