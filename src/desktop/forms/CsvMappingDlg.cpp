/*
 * Lets the user build a mapping from a delimited file's columns and action words to the fields of
 * an import, previewing the file as read with the chosen separator. The constructor fills the
 * widgets from the starting mapping and calls ReadRows. ReadRows parses up to 30 rows and picks a
 * header, then calls FillColumns. FillColumns lists the header's names in each field's box,
 * preselects likely columns and fills the preview, then calls FillActions, which gathers the
 * distinct words of the action column and offers what each records. A change of separator, header
 * line or action column reruns this chain from that step, and accept keeps what Chosen builds only
 * when CsvMappingProblem reports nothing.
 */
#include "desktop/forms/CsvMappingDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "core/exchange/CsvMappingsFile.h"
#include "core/model/PlainText.h"
#include "core/reports/CsvText.h"
#include "desktop/forms/FormFields.h"

namespace {

// The header is looked for among the first rows, and a few rows after it are shown.
constexpr int kHeaderRows = 20;
// ReadRows reads at most kHeaderRows + kShownRows, that is 30, rows.
constexpr int kShownRows = 10;
// The action words are gathered from this many rows at most, and no more words than this.
constexpr int kActionRows = 20000;
constexpr int kMostActions = 100;

// What a field's column is often called, most telling first.
const std::array<std::vector<std::string_view>, 9> kColumnWords = {{
    {"date"},
    {"action", "transaction", "activity", "type"},
    {"symbol", "ticker"},
    {"description", "security", "name"},
    {"quantity", "shares", "units", "qty"},
    {"price"},
    {"amount", "total", "value"},
    {"commission", "fee"},
    {"memo", "comment", "note"},
}};

// Indexed alongside kColumnWords, kFields and m_columns; index 1 is the action column, which
// FillActions and Chosen rely on.
const std::array<const char*, 9> kColumnLabels = {
    QT_TRANSLATE_NOOP("CCsvMappingDlg", "&Date:"),
    QT_TRANSLATE_NOOP("CCsvMappingDlg", "&Action:"),
    QT_TRANSLATE_NOOP("CCsvMappingDlg", "S&ymbol:"),
    QT_TRANSLATE_NOOP("CCsvMappingDlg", "Compan&y:"),
    QT_TRANSLATE_NOOP("CCsvMappingDlg", "S&hares:"),
    QT_TRANSLATE_NOOP("CCsvMappingDlg", "&Price:"),
    QT_TRANSLATE_NOOP("CCsvMappingDlg", "Amou&nt:"),
    QT_TRANSLATE_NOOP("CCsvMappingDlg", "Co&mmission:"),
    QT_TRANSLATE_NOOP("CCsvMappingDlg", "Commen&t:")};

// What an action of the file may be recorded as; "Skip" leaves its rows out.
constexpr std::array kRecordedActions = {ImportAction::kBuy, ImportAction::kSell,
                                         ImportAction::kCashDividend, ImportAction::kShareDividend,
                                         ImportAction::kReinvestDividend};

// A substring test, so "div" matches "dividend" and "dividends".
bool Contains(const std::string& text, std::initializer_list<std::string_view> words) {
    return std::any_of(words.begin(), words.end(),
                       [&text](std::string_view word) { return text.find(word) != text.npos; });
}

// An action word's likely meaning, so that a known kind of file needs few choices.
std::optional<ImportAction> GuessedAction(const std::string& words) {
    const std::string lower = LowerCase(words);
    // The checks run in this order and the first match wins: "Reinvest Dividend" contains both
    // "reinvest" and "div" and becomes a reinvestment.
    if (Contains(lower, {"reinvest"})) {
        return ImportAction::kReinvestDividend;
    }
    if (Contains(lower, {"div"})) {
        return ImportAction::kCashDividend;
    }
    if (Contains(lower, {"buy", "bought", "purchase"})) {
        return ImportAction::kBuy;
    }
    if (Contains(lower, {"sell", "sold"})) {
        return ImportAction::kSell;
    }
    return std::nullopt;
}

// The separator a file most likely uses, from how often each appears in its first lines.
char GuessedSeparator(std::string_view text) {
    // Only the first 4096 bytes are counted, quoted text included.
    const std::string_view start = text.substr(0, 4096);
    char best = ',';
    std::ptrdiff_t most = 0;
    for (const char separator : {',', ';', '\t'}) {
        const std::ptrdiff_t count = std::count(start.begin(), start.end(), separator);
        // Strictly greater, so a tie keeps the earlier separator in the list, and a text with none
        // of them keeps the comma.
        if (count > most) {
            best = separator;
            most = count;
        }
    }
    return best;
}

}  // namespace

CCsvMappingDlg::CCsvMappingDlg(std::string_view text, const CsvMapping& start, QWidget* parent)
    : QDialog(parent),
      m_text(text),
      m_mapping(start),
      m_name(new QLineEdit(this)),
      m_separator(new QComboBox(this)),
      m_headerLine(new QSpinBox(this)),
      m_dateOrder(new QComboBox(this)),
      m_decimal(new QComboBox(this)),
      m_preview(new QTableWidget(this)),
      m_actions(new QTableWidget(this)) {
    setWindowTitle(tr("CSV Columns"));
    // A starting mapping that bears a shipped mapping's name starts with an empty name field.
    const std::vector<CsvMapping> shipped = ShippedCsvMappings();
    if (std::any_of(shipped.begin(), shipped.end(),
                    [&start](const CsvMapping& own) { return own.name == start.name; })) {
        m_mapping.name.clear();
    }
    // When the starting mapping does not fit the text, the separator is guessed from the text
    // instead.
    if (!CsvMappingFits(text, start)) {
        m_mapping.separator = GuessedSeparator(text);
    }

    m_name->setObjectName(QStringLiteral("nameEdit"));
    m_name->setText(QString::fromStdString(m_mapping.name));
    m_name->setPlaceholderText(tr("The name to choose it by, such as \"My bank\""));
    m_separator->setObjectName(QStringLiteral("separatorBox"));
    m_separator->addItem(tr("Comma (,)"), QChar(u','));
    m_separator->addItem(tr("Semicolon (;)"), QChar(u';'));
    m_separator->addItem(tr("Tab"), QChar(u'\t'));
    // A separator not in the list gives -1 from findData, and max turns that into 0, the comma.
    m_separator->setCurrentIndex(
        std::max(m_separator->findData(QChar(QLatin1Char(m_mapping.separator))), 0));
    m_headerLine->setObjectName(QStringLiteral("headerLineBox"));
    m_dateOrder->setObjectName(QStringLiteral("dateOrderBox"));
    m_dateOrder->addItems({tr("Year-Month-Day (2024-01-31)"), tr("Month/Day/Year (01/31/2024)"),
                           tr("Day/Month/Year (31/01/2024)")});
    // The items must stay in the order of CsvMapping::DateOrder, because the index and the enum
    // value are cast into each other here and in Chosen.
    m_dateOrder->setCurrentIndex(static_cast<int>(m_mapping.dateOrder));
    m_decimal->setObjectName(QStringLiteral("decimalBox"));
    m_decimal->addItems({tr("Point (1,234.56)"), tr("Comma (1.234,56)")});
    // Index 1 means a decimal comma, and Chosen reads it back the same way.
    m_decimal->setCurrentIndex(m_mapping.decimalComma ? 1 : 0);

    auto* file = new QFormLayout;
    file->addRow(tr("Mapping &name:"), m_name);
    file->addRow(tr("&Separator:"), m_separator);
    file->addRow(tr("Column names on &line:"), m_headerLine);
    file->addRow(tr("Dates &written as:"), m_dateOrder);
    file->addRow(tr("Decimal separat&or:"), m_decimal);

    auto* columns = new QGroupBox(tr("Columns"), this);
    auto* grid = new QGridLayout(columns);
    static constexpr std::array kObjectNames = {
        "dateColumn",  "actionColumn", "symbolColumn",     "companyColumn", "sharesColumn",
        "priceColumn", "amountColumn", "commissionColumn", "commentColumn"};
    for (std::size_t field = 0; field < kFields.size(); ++field) {
        m_columns[field] = new QComboBox(columns);
        m_columns[field]->setObjectName(QString::fromLatin1(kObjectNames[field]));
        auto* label = new QLabel(tr(kColumnLabels[field]), columns);
        label->setBuddy(m_columns[field]);
        // Five fields per pair of grid columns: field 7 goes to row 2, label in column 2 and box
        // in column 3.
        const int row = static_cast<int>(field % 5);
        const int column = static_cast<int>(field / 5) * 2;
        grid->addWidget(label, row, column);
        grid->addWidget(m_columns[field], row, column + 1);
    }

    m_preview->setObjectName(QStringLiteral("previewTable"));
    m_preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_preview->verticalHeader()->hide();
    m_preview->setMinimumHeight(160);
    m_actions->setObjectName(QStringLiteral("actionsTable"));
    m_actions->setColumnCount(2);
    m_actions->setHorizontalHeaderLabels({tr("The file's action"), tr("Recorded as")});
    m_actions->horizontalHeader()->setStretchLastSection(true);
    m_actions->verticalHeader()->hide();
    m_actions->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_actions->setMinimumHeight(140);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Save)->setObjectName(QStringLiteral("saveButton"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addLayout(file);
    top->addWidget(columns, 1);
    layout->addLayout(top);
    layout->addWidget(new QLabel(tr("The file's first rows:"), this));
    layout->addWidget(m_preview, 2);
    auto* actionsLabel = new QLabel(tr("&What each action of the file records:"), this);
    actionsLabel->setBuddy(m_actions);
    layout->addWidget(actionsLabel);
    layout->addWidget(m_actions, 1);
    layout->addWidget(buttons);
    resize(900, 640);

    connect(buttons, &QDialogButtonBox::accepted, this, &CCsvMappingDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_separator, &QComboBox::currentIndexChanged, this, &CCsvMappingDlg::ReadRows);
    connect(m_headerLine, &QSpinBox::valueChanged, this, &CCsvMappingDlg::FillColumns);
    connect(m_columns[1], &QComboBox::currentIndexChanged, this, &CCsvMappingDlg::FillActions);
    // Called last, once every widget it fills exists.
    ReadRows();
}

char CCsvMappingDlg::Separator() const {
    return static_cast<char>(m_separator->currentData().toChar().toLatin1());
}

void CCsvMappingDlg::ReadRows() {
    m_rows.clear();
    CsvRowReader reader(m_text, Separator());
    std::vector<std::string> row;
    while (m_rows.size() < kHeaderRows + kShownRows && reader.Next(row)) {
        m_rows.push_back(row);
    }
    // The header is the row that names the mapping's date column, or else the first of the
    // widest rows: titles above a table are narrower than it.
    const auto names = [this](const std::vector<std::string>& cells) {
        return std::any_of(cells.begin(), cells.end(), [this](const std::string& cell) {
            // An empty date name never matches, so such a mapping always falls back to the widest
            // row.
            return !m_mapping.date.empty() && SameIgnoringCase(TrimmedView(cell), m_mapping.date);
        });
    };
    // Only the first 20 rows, or fewer in a short file, can be the header.
    const auto shown = m_rows.begin() + std::min<std::ptrdiff_t>(m_rows.size(), kHeaderRows);
    auto header = std::find_if(m_rows.begin(), shown, names);
    if (header == shown) {
        header = std::max_element(m_rows.begin(), shown,
                                  [](const auto& a, const auto& b) { return a.size() < b.size(); });
    }
    // Blocked so that setting the range and value does not fire FillColumns; it runs once below
    // instead.
    const QSignalBlocker quiet(m_headerLine);
    // At least 1, so an empty file still gets a valid range.
    m_headerLine->setRange(1, std::max<int>(static_cast<int>(shown - m_rows.begin()), 1));
    m_headerLine->setValue(static_cast<int>(header - m_rows.begin()) + 1);
    FillColumns();
}

void CCsvMappingDlg::FillColumns() {
    const auto headerAt = static_cast<std::size_t>(m_headerLine->value() - 1);
    // A header line past the rows read, as in an empty file, gives an empty header and only
    // "(none)" in each box.
    const std::vector<std::string> header =
        headerAt < m_rows.size() ? m_rows[headerAt] : std::vector<std::string>{};
    QStringList names;
    for (const std::string& cell : header) {
        names << WidgetText(TrimmedView(cell));
    }
    for (std::size_t field = 0; field < kFields.size(); ++field) {
        QComboBox* box = m_columns[field];
        // Blocked so that refilling the action box does not fire FillActions for each change;
        // FillColumns calls it once at the end.
        const QSignalBlocker quiet(box);
        box->clear();
        box->addItem(tr("(none)"));
        box->addItems(names);
        // The mapping's own column where the file has it, else a column named as such
        // columns often are.
        int chosen = names.indexOf(QString::fromStdString(m_mapping.*kFields[field]).trimmed(), 0);
        // Each word is tried against every column before the next word, and the search stops at
        // the first hit: with columns "Type" and "Transaction", the action field gets
        // "Transaction", since "transaction" comes before "type".
        for (const std::string_view word : kColumnWords[field]) {
            for (qsizetype at = 0; chosen < 0 && at < names.size(); ++at) {
                // The name is lower-cased, so "Trade Date" matches "date".
                if (names[at].toLower().contains(WidgetText(word))) {
                    chosen = static_cast<int>(at);
                }
            }
        }
        // -1 (nothing found) selects entry 0, "(none)"; any other index is shifted past that
        // entry.
        box->setCurrentIndex(chosen + 1);
    }
    m_preview->clear();
    m_preview->setColumnCount(static_cast<int>(names.size()));
    m_preview->setHorizontalHeaderLabels(names);
    m_preview->setRowCount(0);
    // The preview starts after the header and shows at most 10 rows.
    for (std::size_t row = headerAt + 1; row < m_rows.size() && m_preview->rowCount() < kShownRows;
         ++row) {
        const int at = m_preview->rowCount();
        m_preview->insertRow(at);
        // Cells beyond the header's width are left out of the preview.
        for (std::size_t cell = 0; cell < m_rows[row].size() && cell < header.size(); ++cell) {
            m_preview->setItem(at, static_cast<int>(cell),
                               new QTableWidgetItem(WidgetText(m_rows[row][cell])));
        }
    }
    m_preview->resizeColumnsToContents();
    FillActions();
}

void CCsvMappingDlg::FillActions() {
    m_actions->setRowCount(0);
    // Minus one for the "(none)" entry, so "(none)" leaves the table empty.
    const int column = m_columns[1]->currentIndex() - 1;
    if (column < 0) {
        return;
    }
    CsvRowReader reader(m_text, Separator());
    std::vector<std::string> row;
    std::vector<std::string> found;
    for (int read = 0; read < kActionRows && found.size() < kMostActions && reader.Next(row);
         ++read) {
        if (read < m_headerLine->value() || static_cast<std::size_t>(column) >= row.size()) {
            continue;
        }
        const std::string action(TrimmedView(row[static_cast<std::size_t>(column)]));
        // Duplicates are matched on the exact trimmed text, so "Buy" and "BUY" are listed
        // separately.
        if (!action.empty() && std::find(found.begin(), found.end(), action) == found.end()) {
            found.push_back(action);
        }
    }
    for (const std::string& action : found) {
        const int at = m_actions->rowCount();
        m_actions->insertRow(at);
        m_actions->setItem(at, 0, new QTableWidgetItem(WidgetText(action)));
        auto* choice = new QComboBox(m_actions);
        choice->addItem(tr("Skip"));
        for (const ImportAction recorded : kRecordedActions) {
            choice->addItem(WidgetText(ImportActionName(recorded)), static_cast<int>(recorded));
        }
        // The mapping's saved choice comes first; a guess is used only for a word it lacks.
        std::optional<ImportAction> meant = CsvActionOf(m_mapping, action);
        if (!meant) {
            meant = GuessedAction(action);
        }
        if (meant && choice->findData(static_cast<int>(*meant)) < 0) {
            // A mapping written by hand may record a word as what the dialog does not offer
            // (a split, a grant): it stays what it was rather than turning into Skip.
            choice->addItem(WidgetText(ImportActionName(*meant)), static_cast<int>(*meant));
        }
        if (meant) {
            // With no saved choice and no guess, the box stays on Skip.
            choice->setCurrentIndex(std::max(choice->findData(static_cast<int>(*meant)), 0));
        }
        m_actions->setCellWidget(at, 1, choice);
    }
    m_actions->resizeColumnToContents(0);
}

CsvMapping CCsvMappingDlg::Chosen() const {
    CsvMapping chosen = m_mapping;
    chosen.name = m_name->text().trimmed().toStdString();
    chosen.separator = Separator();
    chosen.dateOrder = static_cast<CsvMapping::DateOrder>(m_dateOrder->currentIndex());
    chosen.decimalComma = m_decimal->currentIndex() == 1;
    for (std::size_t field = 0; field < kFields.size(); ++field) {
        // Entry 0 is "(none)" and yields an empty name; otherwise the column's trimmed header text
        // is stored.
        chosen.*kFields[field] = m_columns[field]->currentIndex() > 0
                                     ? m_columns[field]->currentText().toStdString()
                                     : std::string();
    }
    chosen.actions.clear();
    for (int row = 0; row < m_actions->rowCount(); ++row) {
        const auto* choice = qobject_cast<QComboBox*>(m_actions->cellWidget(row, 1));
        // Rows left on Skip (index 0) are not stored.
        if (choice != nullptr && choice->currentIndex() > 0) {
            // The action word is stored in lower case.
            chosen.actions.emplace_back(LowerCase(m_actions->item(row, 0)->text().toStdString()),
                                        static_cast<ImportAction>(choice->currentData().toInt()));
        }
    }
    return chosen;
}

void CCsvMappingDlg::accept() {
    const CsvMapping chosen = Chosen();
    const std::string problem = CsvMappingProblem(chosen);
    if (problem.empty()) {
        m_mapping = chosen;
        QDialog::accept();
        return;
    }
    QString text = QString::fromStdString(problem);
    // Capitalises the problem's first letter for the message.
    text[0] = text[0].toUpper();
    QMessageBox::warning(this, windowTitle(), text + QLatin1Char('.'));
    // The focus goes where the mapping is to be mended.
    if (chosen.name.empty() || problem.find("is that of a mapping") != std::string::npos) {
        m_name->setFocus();
    } else if (chosen.date.empty()) {
        m_columns[0]->setFocus();
    } else if (chosen.action.empty()) {
        m_columns[1]->setFocus();
    } else if (chosen.symbol.empty()) {
        m_columns[2]->setFocus();
    } else {
        m_actions->setFocus();
    }
}
