/*
 * Edits the program settings in a dialog with two tabs. The constructor copies the settings into
 * member values, and ShowMembers pushes four of those values into their controls. TakeMembers
 * reads them back and refuses a pie record count outside 5 to 30. accept runs TakeMembers, reads
 * the remaining controls and asks the quote sources page to check itself, and it closes only when
 * both checks pass. The caller then uses CopyTo to write the members into a Settings, and done
 * stops the sources page's test on every close.
 */
#include "desktop/mainwindow/Preferences.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/figures/FormNumbers.h"
#include "core/settings/Settings.h"
#include "desktop/forms/FormFields.h"
#include "desktop/quotes/QuoteSourcesPage.h"

namespace {

// These bounds on the pie chart record count are enforced twice: the arrow buttons clamp to them,
// and TakeMembers refuses any typed value outside them.
constexpr int kFewestSlices = 5;
constexpr int kMostSlices = 30;

// A small auto-repeating arrow button, so holding it down fires clicked repeatedly and steps the
// count several times. It takes no focus, so a click leaves focus where it was.
QToolButton* SpinArrow(Qt::ArrowType arrow, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFixedSize(18, 12);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace

// Only the members are filled from the settings here. The controls get their values at the end of
// the constructor, once every widget exists.
CPreferencesDlg::CPreferencesDlg(const Settings& settings, QWidget* parent)
    : QDialog(parent),
      m_recordCount(settings.pieRecordCount),
      m_ungroup(settings.ungroupOptions),
      m_autoUpdate(settings.autoUpdate),
      m_refreshIndex(settings.updateInterval),
      m_dateMonthFirst(settings.dateMonthFirst),
      m_showBy(settings.pieGrouping),
      m_quoteSource(settings.quoteSource) {
    setWindowTitle(tr("Edit Preferences"));

    auto* general = new QWidget(this);
    auto* display = new QGroupBox(tr("Main Window Display"), general);
    m_countEdit = new QLineEdit(display);
    m_countEdit->setMaximumWidth(48);
    auto* up = SpinArrow(Qt::UpArrow, display);
    up->setObjectName(QStringLiteral("countUp"));
    auto* down = SpinArrow(Qt::DownArrow, display);
    down->setObjectName(QStringLiteral("countDown"));
    auto* spin = new QVBoxLayout;
    spin->setSpacing(0);
    spin->addWidget(up);
    spin->addWidget(down);
    m_showByBox = new QComboBox(display);
    // Item positions are cast directly to and from PieGrouping, so this order is tied to that
    // enum's values.
    m_showByBox->addItems({tr("Percent"), tr("Value"), tr("Symbol")});
    auto* count = new QHBoxLayout;
    count->addWidget(m_countEdit);
    count->addLayout(spin);
    count->addWidget(new QLabel(tr("Records"), display));
    count->addStretch();
    auto* displayLayout = new QGridLayout(display);
    displayLayout->addWidget(LabelFor(tr("Pie Chart shows:"), m_countEdit, display), 0, 0);
    displayLayout->addLayout(count, 0, 1);
    displayLayout->addWidget(LabelFor(tr("Show by:"), m_showByBox, display), 1, 0);
    displayLayout->addWidget(m_showByBox, 1, 1);

    auto* dates = new QGroupBox(tr("Date Format"), general);
    m_usDates = new QRadioButton(tr("Month/Day/Year (US)"), dates);
    m_otherDates = new QRadioButton(tr("Day/Month/Year"), dates);
    auto* datesLayout = new QVBoxLayout(dates);
    datesLayout->addWidget(m_usDates);
    datesLayout->addWidget(m_otherDates);

    auto* server = new QGroupBox(tr("Web Update Server"), general);
    m_quoteServerBox = new QComboBox(server);
    // The current index is cast to and from QuoteServer, so this order is tied to that enum.
    m_quoteServerBox->addItems({tr("American Stock Exchange"), tr("Yahoo!"), tr("NASDAQ")});
    m_quoteServerBox->setEnabled(false);  // the source is chosen at start-up, not here
    auto* serverLayout = new QHBoxLayout(server);
    serverLayout->addWidget(LabelFor(tr("Quote Server:"), m_quoteServerBox, server));
    serverLayout->addWidget(m_quoteServerBox, 1);

    auto* automatic = new QGroupBox(tr("Auto Web Update"), general);
    m_enableBox = new QCheckBox(tr("Enable"), automatic);
    m_refreshBox = new QComboBox(automatic);
    // m_refreshIndex is a position in this list, not a number of minutes. For example, index 2
    // shows "5 Minutes".
    m_refreshBox->addItems({tr("1 Minute"), tr("3 Minutes"), tr("5 Minutes"), tr("10 Minutes"),
                            tr("30 Minutes"), tr("60 Minutes")});
    auto* automaticLayout = new QGridLayout(automatic);
    automaticLayout->addWidget(m_enableBox, 0, 0, 1, 2);
    automaticLayout->addWidget(LabelFor(tr("Refresh Time:"), m_refreshBox, automatic), 1, 0);
    automaticLayout->addWidget(m_refreshBox, 1, 1);

    m_ungroupBox = new QCheckBox(tr("Ungroup Options and Stock"), general);

    auto* generalLayout = new QVBoxLayout(general);
    generalLayout->addWidget(display);
    generalLayout->addWidget(dates);
    generalLayout->addWidget(server);
    generalLayout->addWidget(automatic);
    generalLayout->addWidget(m_ungroupBox);
    generalLayout->addStretch(1);

    m_sourcesPage = new CQuoteSourcesPage(settings, this);
    m_tabs = new QTabWidget(this);
    m_tabs->addTab(general, tr("General"));
    m_tabs->addTab(m_sourcesPage, tr("Quote Sources"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(MakeOkCancel(this));
    SetTabOrder({m_countEdit, m_showByBox, m_usDates, m_otherDates, m_quoteServerBox, m_enableBox,
                 m_refreshBox, m_ungroupBox});

    // ShowMembers covers only the count, ungroup, enable and refresh controls. The date buttons,
    // the two other combo boxes and the refresh box's enabled state are set here once.
    ShowMembers();
    (m_dateMonthFirst ? m_usDates : m_otherDates)->setChecked(true);
    m_showByBox->setCurrentIndex(static_cast<int>(m_showBy));
    m_quoteServerBox->setCurrentIndex(static_cast<int>(m_quoteSource));
    m_refreshBox->setEnabled(m_autoUpdate);

    connect(up, &QToolButton::clicked, this, [this] { StepCount(1); });
    connect(down, &QToolButton::clicked, this, [this] { StepCount(-1); });
    connect(m_enableBox, &QCheckBox::clicked, this, &CPreferencesDlg::OnEnableClicked);
}

CPreferencesDlg::~CPreferencesDlg() = default;

// Writes the members, not the controls, so the result matches the dialog only after accept has
// succeeded. The source list and chain come straight from the sources page.
void CPreferencesDlg::CopyTo(Settings& settings) const {
    settings.pieRecordCount = m_recordCount;
    settings.ungroupOptions = m_ungroup;
    settings.autoUpdate = m_autoUpdate;
    settings.updateInterval = m_refreshIndex;
    settings.dateMonthFirst = m_dateMonthFirst;
    settings.pieGrouping = m_showBy;
    settings.quoteSource = m_quoteSource;
    settings.quoteSources = m_sourcesPage->UserSources();
    settings.quoteChain = m_sourcesPage->ChainToKeep();
}

void CPreferencesDlg::StepCount(int step) {
    // The step moves the count last taken from the field, not what has been typed since;
    // every bound control shows its value again.
    m_recordCount = std::clamp(m_recordCount + step, kFewestSlices, kMostSlices);
    // Example: with a count of 30, an up click gives clamp(31, 5, 30) = 30. The field shows 30
    // again, replacing anything typed.
    ShowMembers();
}

void CPreferencesDlg::ShowMembers() {
    m_countEdit->setText(QString::number(m_recordCount));
    m_ungroupBox->setChecked(m_ungroup);
    m_enableBox->setChecked(m_autoUpdate);
    m_refreshBox->setCurrentIndex(m_refreshIndex);
}

// Reads the count field and the three controls ShowMembers fills. A bad count changes no member.
// Text that does not parse gets the plain integer message, while a parsed value such as 40 gets
// the range message.
bool CPreferencesDlg::TakeMembers() {
    const std::optional<int> count = ParseFormInteger(FieldText(m_countEdit));
    if (!count || *count < kFewestSlices || *count > kMostSlices) {
        ShowFormMessage(this, count ? tr("Please enter an integer between %1 and %2.")
                                          .arg(kFewestSlices)
                                          .arg(kMostSlices)
                                    : tr("Please enter an integer."));
        // Focus and selection return to the count field so the user can retype it at once.
        m_countEdit->setFocus();
        m_countEdit->selectAll();
        return false;
    }
    m_recordCount = *count;
    m_ungroup = m_ungroupBox->isChecked();
    m_autoUpdate = m_enableBox->isChecked();
    m_refreshIndex = m_refreshBox->currentIndex();
    return true;
}

// Reads every TakeMembers control, not only the checkbox. If the count is invalid, the message
// appears, m_autoUpdate keeps its old value, and the refresh box's enabled state follows that old
// value.
void CPreferencesDlg::OnEnableClicked() {
    TakeMembers();
    m_refreshBox->setEnabled(m_autoUpdate);
}

// Nothing is read unless the count is valid. If the sources check then fails, the members read so
// far stay changed, but the dialog remains open.
void CPreferencesDlg::accept() {
    if (!TakeMembers()) {
        return;
    }
    m_dateMonthFirst = m_usDates->isChecked();
    m_showBy = static_cast<PieGrouping>(m_showByBox->currentIndex());
    m_quoteSource = static_cast<QuoteServer>(m_quoteServerBox->currentIndex());
    m_ungroup = m_ungroupBox->isChecked();
    QString why;
    // Check fills why with the text to show. Switching to the sources tab first places the message
    // and the focus beside the problem.
    if (!m_sourcesPage->Check(why)) {
        m_tabs->setCurrentWidget(m_sourcesPage);
        ShowFormMessage(this, why);
        m_sourcesPage->FocusChain();
        return;
    }
    QDialog::accept();
}

// QDialog sends both accept and reject through done, so a running quote source test is stopped
// whichever way the dialog closes.
void CPreferencesDlg::done(int result) {
    m_sourcesPage->StopTest();
    QDialog::done(result);
}
