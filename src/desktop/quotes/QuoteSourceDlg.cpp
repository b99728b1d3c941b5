/*
 * Edits one quote source definition in a dialog with a request group on the left and answer and
 * daily-history groups on the right. The constructor builds the widgets and FillFields copies the
 * given source into them. ShowFormat shows only the answer rows the chosen format reads, and runs
 * again whenever the format changes. MakeReadOnly locks every field of a definition that may not
 * be changed. On OK, accept reads the fields into a copy of the held source, parsing the override
 * and header lines itself, and then has QuoteSourceProblem check it against the other sources'
 * names. Only a source that passes replaces m_source and closes the dialog; otherwise a warning is
 * shown and FieldOfProblem picks the widget to focus.
 */
#include "desktop/quotes/QuoteSourceDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "core/settings/Version.h"

namespace {

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// Used where leading and trailing spaces carry no meaning; the separator and the pattern are read
// without it.
std::string Trimmed(const QLineEdit* edit) {
    return edit->text().trimmed().toStdString();
}

// Grey lines under a field that say how to fill it in. They are broken by hand: a label
// that wraps itself is given the height of its widest layout and loses its last lines
// in the narrower column.
QLabel* Hint(const QString& text, QWidget* parent) {
    auto* hint = new QLabel(text, parent);
    // The placeholder role gives the grey text. The fixed vertical policy holds the label at the
    // height of its hand-broken lines.
    hint->setForegroundRole(QPalette::PlaceholderText);
    hint->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return hint;
}

QPlainTextEdit* LinesEdit(const QString& example, QWidget* parent) {
    auto* edit = new QPlainTextEdit(parent);
    edit->setPlaceholderText(example);
    // Tab moves to the next field instead of inserting a tab character, and with no wrapping each
    // entry stays on one visible line.
    edit->setTabChangesFocus(true);
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Room for three lines at least: most sources need none or one.
    const int line = edit->fontMetrics().lineSpacing();
    // The height is three line spacings plus both frame widths, both document margins and half a
    // line. For example, with 16-pixel lines, a 1-pixel frame and a 4-pixel margin: 48 + 2 + 8 + 8
    // = 66 pixels.
    edit->setMinimumHeight(line * 3 + 2 * edit->frameWidth() +
                           static_cast<int>(edit->document()->documentMargin() * 2) + line / 2);
    // It takes the height the other column leaves over, not its own tall default.
    edit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    return edit;
}

// A row of a form whose field has its hint right under it. The label names the field
// itself, for the keyboard.
void AddRowWithHint(QFormLayout* form, const QString& label, QWidget* field, QLabel* hint) {
    auto* stack = new QVBoxLayout;
    // Spacing of 1 keeps the hint close under its field.
    stack->setSpacing(1);
    stack->addWidget(field);
    stack->addWidget(hint);
    // A form label cannot be the buddy of a layout, so the label is made here and pointed at the
    // field. That way its mnemonic moves the focus into the field, and its parent is the field's
    // own group box.
    auto* name = new QLabel(label, field->parentWidget());
    name->setBuddy(field);
    form->addRow(name, stack);
}

// Puts the cursor on one line of a lines field and selects it, so the user sees which.
void SelectLine(QPlainTextEdit* edit, int line) {
    // Block numbers count every line of the text, blank ones included, which matches
    // SplitLine::number. An invalid number selects nothing.
    const QTextBlock block = edit->document()->findBlockByNumber(line);
    if (!block.isValid()) {
        return;
    }
    QTextCursor cursor(block);
    // The cursor's anchor stays at the start of the block while its position moves to the end, so
    // the whole line is selected.
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
}

// One non-blank line of a lines field, cut in two at its first mark and trimmed.
struct SplitLine {
    // Zero-based index of the line in the field's text, with blank lines counted.
    int number = 0;
    // The whole trimmed line, quoted back in error messages.
    QString line;
    QString name;
    QString value;
};

// The non-blank lines up to the first one with no name before `mark`, whose number goes
// in `badLine` (-1 when every line has one).
std::vector<SplitLine> SplitLines(const QPlainTextEdit* edit, QChar mark, int& badLine) {
    std::vector<SplitLine> lines;
    badLine = -1;
    // Each newline starts a new line. Blank and all-space lines are skipped but still counted in
    // the numbers.
    const QStringList texts = edit->toPlainText().split(QLatin1Char('\n'));
    for (qsizetype number = 0; number < texts.size(); ++number) {
        const QString line = texts[number].trimmed();
        if (line.isEmpty()) {
            continue;
        }
        // Only the first mark splits, so "Accept: a: b" gives the name "Accept" and the value "a:
        // b". The value may be empty; the caller judges that.
        const qsizetype at = line.indexOf(mark);
        SplitLine split{.number = static_cast<int>(number),
                        .line = line,
                        .name = at < 0 ? QString() : line.left(at).trimmed(),
                        .value = at < 0 ? QString() : line.mid(at + 1).trimmed()};
        // The bad line is still appended, as the last element, so the caller meets it in the same
        // loop. For the text "A=B", a blank line and "=C", the result holds A=B and =C, with
        // badLine 2.
        if (at < 0 || split.name.isEmpty()) {
            badLine = static_cast<int>(number);
            lines.push_back(std::move(split));
            return lines;
        }
        lines.push_back(std::move(split));
    }
    return lines;
}

}  // namespace

CQuoteSourceDlg::CQuoteSourceDlg(const QuoteSource& source, std::vector<std::string> otherNames,
                                 bool readOnly, QWidget* parent)
    : QDialog(parent), m_source(source), m_otherNames(std::move(otherNames)) {
    setWindowTitle(tr("Quote Source"));

    auto* request = new QGroupBox(tr("Request"), this);
    m_nameEdit = new QLineEdit(request);
    m_nameEdit->setObjectName(QStringLiteral("nameEdit"));
    m_urlEdit = new QLineEdit(request);
    m_urlEdit->setObjectName(QStringLiteral("urlEdit"));
    m_urlEdit->setPlaceholderText(QStringLiteral("https://example.com/quote?s={symbol}"));
    m_urlEdit->setMinimumWidth(340);
    m_separatorEdit = new QLineEdit(request);
    m_separatorEdit->setMaximumWidth(80);
    m_batchSpin = new QSpinBox(request);
    // Each spin box keeps its value within its range, so ReadFields takes the value as it stands.
    m_batchSpin->setRange(1, kLargestSourceBatch);
    m_caseBox = new QComboBox(request);
    // The item order must follow SymbolCase, because FillFields and ReadFields cast between the
    // index and the enum.
    m_caseBox->addItems({tr("As held"), tr("Upper case"), tr("Lower case")});
    m_prefixEdit = new QLineEdit(request);
    m_suffixEdit = new QLineEdit(request);
    m_overridesEdit = LinesEdit(QStringLiteral("BRK-B=BRK.B"), request);
    m_headersEdit = LinesEdit(tr("X-Api-Key: your key"), request);
    m_pauseSpin = new QSpinBox(request);
    m_pauseSpin->setRange(0, kLongestSourcePause);
    m_pauseSpin->setSuffix(tr(" s"));
    auto* requestForm = new QFormLayout(request);
    requestForm->addRow(tr("&Name:"), m_nameEdit);
    AddRowWithHint(requestForm, tr("&Address:"), m_urlEdit,
                   Hint(tr("{symbol}: one symbol a request;\n"
                           "{symbols}: several, joined by the separator"),
                        request));
    requestForm->addRow(tr("Se&parator:"), m_separatorEdit);
    requestForm->addRow(tr("&Batch size:"), m_batchSpin);
    requestForm->addRow(tr("Symbol &case:"), m_caseBox);
    requestForm->addRow(tr("P&refix:"), m_prefixEdit);
    requestForm->addRow(tr("Su&ffix:"), m_suffixEdit);
    AddRowWithHint(requestForm, tr("&Overrides:"), m_overridesEdit,
                   Hint(tr("One a line: HELD=THEIRS"), request));
    AddRowWithHint(requestForm, tr("&Headers:"), m_headersEdit,
                   Hint(tr("One a line: Name: value"), request));
    requestForm->addRow(tr("&Least seconds between requests:"), m_pauseSpin);

    auto* answer = new QGroupBox(tr("Answer"), this);
    m_formatBox = new QComboBox(answer);
    // The order must likewise follow SourceFormat, with Pattern as kRegex, since the index is cast
    // to that enum in FillFields, ShowFormat and ReadFields.
    m_formatBox->addItems({QStringLiteral("CSV"), QStringLiteral("JSON"), tr("Pattern")});
    // Starts empty; ShowFormat writes the hint for the chosen format.
    m_formatHint = Hint(QString(), answer);
    m_csvHeaderBox = new QCheckBox(tr("First line names the columns"), answer);
    m_resultsEdit = new QLineEdit(answer);
    m_resultsEdit->setPlaceholderText(tr("empty when the answer is about one symbol"));
    m_patternEdit = new QLineEdit(answer);
    m_patternHint = Hint(tr("POSIX extended; {symbol} stands for the symbol;\n"
                            "the fields below are group numbers"),
                         answer);
    m_symbolField = new QLineEdit(answer);
    m_priceField = new QLineEdit(answer);
    m_timeField = new QLineEdit(answer);
    m_changeField = new QLineEdit(answer);
    m_previousCloseField = new QLineEdit(answer);
    m_currencyField = new QLineEdit(answer);
    m_answerForm = new QFormLayout(answer);
    m_answerForm->addRow(tr("Answer &format:"), m_formatBox);
    m_answerForm->addRow(QString(), m_formatHint);
    m_answerForm->addRow(QString(), m_csvHeaderBox);
    m_answerForm->addRow(tr("Results &array:"), m_resultsEdit);
    m_answerForm->addRow(tr("Pa&ttern:"), m_patternEdit);
    m_answerForm->addRow(QString(), m_patternHint);
    m_answerForm->addRow(tr("S&ymbol:"), m_symbolField);
    m_answerForm->addRow(tr("Pr&ice:"), m_priceField);
    m_answerForm->addRow(tr("Ti&me:"), m_timeField);
    m_answerForm->addRow(tr("C&hange:"), m_changeField);
    m_answerForm->addRow(tr("Pre&vious close:"), m_previousCloseField);
    m_answerForm->addRow(tr("C&urrency:"), m_currencyField);

    auto* history = new QGroupBox(tr("Daily History"), this);
    m_historyUrlEdit = new QLineEdit(history);
    m_historyUrlEdit->setPlaceholderText(tr("empty when the source has none"));
    m_historyFormatBox = new QComboBox(history);
    // Only two items, mapped by hand rather than cast: index 1 is JSON and anything else is CSV.
    m_historyFormatBox->addItems({QStringLiteral("CSV"), QStringLiteral("JSON")});
    m_historyDateEdit = new QLineEdit(history);
    m_historyDateEdit->setPlaceholderText(tr("column, or pointer to an array"));
    m_historyCloseEdit = new QLineEdit(history);
    m_historyCloseEdit->setPlaceholderText(tr("column, or pointer to an array"));
    auto* historyForm = new QFormLayout(history);
    AddRowWithHint(historyForm, tr("History a&ddress:"), m_historyUrlEdit,
                   Hint(tr("{symbol}; {from}, {to}: seconds since 1970;\n"
                           "{fromDate}, {toDate}: YYYYMMDD"),
                        history));
    historyForm->addRow(tr("History f&ormat:"), m_historyFormatBox);
    historyForm->addRow(tr("Dat&e field:"), m_historyDateEdit);
    historyForm->addRow(tr("C&lose field:"), m_historyCloseEdit);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_okButton = buttons->button(QDialogButtonBox::Ok);
    // As default, OK is pressed by Enter in a line edit, and that press still goes through the
    // checks in accept.
    m_okButton->setDefault(true);
    // Goes to this class's accept, which checks the source before closing.
    connect(buttons, &QDialogButtonBox::accepted, this, &CQuoteSourceDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CQuoteSourceDlg::reject);

    auto* right = new QVBoxLayout;
    right->addWidget(answer);
    right->addWidget(history);
    right->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addWidget(request, 1);
    columns->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    if (readOnly) {
        auto* note = new QLabel(
            tr("Ready-made definitions cannot be changed; copy one to change it."), this);
        note->setObjectName(QStringLiteral("readOnlyNote"));
        layout->addWidget(note);
    }
    layout->addLayout(columns);
    layout->addWidget(buttons);

    // The fields are filled before the format signal is connected, so setting the format index
    // there does not run ShowFormat. The explicit call then shows the rows for the loaded format.
    FillFields(source);
    ShowFormat();
    connect(m_formatBox, &QComboBox::currentIndexChanged, this, &CQuoteSourceDlg::ShowFormat);
    // Locked last, once every field holds its text.
    if (readOnly) {
        MakeReadOnly();
    }
    m_nameEdit->setFocus();
}

CQuoteSourceDlg::~CQuoteSourceDlg() = default;

void CQuoteSourceDlg::FillFields(const QuoteSource& source) {
    m_nameEdit->setText(Text(source.name));
    m_urlEdit->setText(Text(source.url));
    m_separatorEdit->setText(Text(source.separator));
    m_batchSpin->setValue(source.batchSize);
    m_caseBox->setCurrentIndex(static_cast<int>(source.symbolCase));
    m_prefixEdit->setText(Text(source.prefix));
    m_suffixEdit->setText(Text(source.suffix));
    QStringList overrides;
    for (const auto& [held, theirs] : source.overrides) {
        // Written back in the same HELD=THEIRS form ReadFields parses.
        overrides << Text(held) + QLatin1Char('=') + Text(theirs);
    }
    m_overridesEdit->setPlainText(overrides.join(QLatin1Char('\n')));
    QStringList headers;
    for (const auto& [name, value] : source.headers) {
        // ReadFields splits at the first colon and trims, so the space written after it is dropped
        // again.
        headers << Text(name) + QStringLiteral(": ") + Text(value);
    }
    m_headersEdit->setPlainText(headers.join(QLatin1Char('\n')));
    m_pauseSpin->setValue(source.minSeconds);

    m_formatBox->setCurrentIndex(static_cast<int>(source.format));
    m_csvHeaderBox->setChecked(source.csvHeader);
    m_resultsEdit->setText(Text(source.results));
    m_patternEdit->setText(Text(source.pattern));
    m_symbolField->setText(Text(source.fields.symbol));
    m_priceField->setText(Text(source.fields.price));
    m_timeField->setText(Text(source.fields.time));
    m_changeField->setText(Text(source.fields.change));
    m_previousCloseField->setText(Text(source.fields.previousClose));
    m_currencyField->setText(Text(source.fields.currency));

    m_historyUrlEdit->setText(Text(source.history.url));
    // kJson maps to index 1 and every other format to 0, CSV. A history format of kRegex therefore
    // shows as CSV and is saved back as CSV.
    m_historyFormatBox->setCurrentIndex(source.history.format == SourceFormat::kJson ? 1 : 0);
    m_historyDateEdit->setText(Text(source.history.date));
    m_historyCloseEdit->setText(Text(source.history.close));
}

void CQuoteSourceDlg::ShowFormat() {
    const auto format = static_cast<SourceFormat>(m_formatBox->currentIndex());
    const bool csv = format == SourceFormat::kCsv;
    const bool json = format == SourceFormat::kJson;
    const bool regex = format == SourceFormat::kRegex;
    // Fields the format does not read keep their text, so switching back loses nothing.
    m_answerForm->setRowVisible(m_csvHeaderBox, csv);
    m_answerForm->setRowVisible(m_resultsEdit, json);
    m_answerForm->setRowVisible(m_patternEdit, regex);
    m_answerForm->setRowVisible(m_patternHint, regex);
    // The symbol row is hidden for patterns, whose own text carries {symbol}.
    m_answerForm->setRowVisible(m_symbolField, !regex);

    QString place;
    if (csv) {
        m_formatHint->setText(
            tr("Each field is a column: its name in the first line,\n"
               "or its number counted from 1."));
        place = tr("column name or number");
    } else if (json) {
        m_formatHint->setText(
            tr("Each field is a JSON pointer such as /quote/price;\n"
               "{symbol} stands for the symbol. With a results\n"
               "array, the pointers are taken within each result."));
        place = tr("JSON pointer");
    } else {
        m_formatHint->setText(tr("Each field is a group number of the pattern."));
        place = tr("group number");
    }
    // These placeholders mark every field but the price as optional. For a pattern, an empty price
    // means group 1.
    for (QLineEdit* field :
         {m_symbolField, m_timeField, m_changeField, m_previousCloseField, m_currencyField}) {
        field->setPlaceholderText(tr("%1, or empty").arg(place));
    }
    m_priceField->setPlaceholderText(regex ? tr("group number; 1 when empty") : place);
}

void CQuoteSourceDlg::MakeReadOnly() {
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        // A spin box's own line edit follows the spin box.
        if (qobject_cast<QAbstractSpinBox*>(edit->parentWidget()) == nullptr) {
            edit->setReadOnly(true);
        }
    }
    for (QPlainTextEdit* edit : findChildren<QPlainTextEdit*>()) {
        edit->setReadOnly(true);
    }
    for (QSpinBox* spin : findChildren<QSpinBox*>()) {
        spin->setReadOnly(true);
        // Without arrows, a read-only spin box no longer looks adjustable.
        spin->setButtonSymbols(QAbstractSpinBox::NoButtons);
    }
    for (QComboBox* box : findChildren<QComboBox*>()) {
        // Combo boxes have no read-only mode, so they are disabled instead.
        box->setEnabled(false);
    }
    m_csvHeaderBox->setEnabled(false);
    m_okButton->setEnabled(false);
    // No longer default either, so Enter presses no button.
    m_okButton->setDefault(false);
}

bool CQuoteSourceDlg::ReadFields(QuoteSource& source, QString& problem, QWidget*& field) {
    // The plain fields are copied first. If an override or header line then fails, the function
    // returns false with the source only partly filled; accept works on a copy and drops it.
    source.name = Trimmed(m_nameEdit);
    source.url = Trimmed(m_urlEdit);
    // Read untrimmed: spaces in the separator and the pattern are kept, so a single space can
    // serve as the separator.
    source.separator = m_separatorEdit->text().toStdString();
    source.batchSize = m_batchSpin->value();
    source.symbolCase = static_cast<SymbolCase>(m_caseBox->currentIndex());
    source.prefix = Trimmed(m_prefixEdit);
    source.suffix = Trimmed(m_suffixEdit);
    source.minSeconds = m_pauseSpin->value();
    source.format = static_cast<SourceFormat>(m_formatBox->currentIndex());
    source.csvHeader = m_csvHeaderBox->isChecked();
    source.results = Trimmed(m_resultsEdit);
    source.pattern = m_patternEdit->text().toStdString();
    source.fields = {.symbol = Trimmed(m_symbolField),
                     .price = Trimmed(m_priceField),
                     .time = Trimmed(m_timeField),
                     .change = Trimmed(m_changeField),
                     .previousClose = Trimmed(m_previousCloseField),
                     .currency = Trimmed(m_currencyField)};
    source.history = {.url = Trimmed(m_historyUrlEdit),
                      .format = m_historyFormatBox->currentIndex() == 1 ? SourceFormat::kJson
                                                                        : SourceFormat::kCsv,
                      .date = Trimmed(m_historyDateEdit),
                      .close = Trimmed(m_historyCloseEdit)};

    int badLine = -1;
    source.overrides.clear();
    // SplitLines stops at the first line with no name, and that line is the last in its result, so
    // this loop reaches it and reports it. "BRK-B=BRK.B" maps the held symbol BRK-B to BRK.B;
    // "BRK-B=" fails for its empty value, and a second BRK-B line fails as overridden twice.
    for (const SplitLine& line : SplitLines(m_overridesEdit, QLatin1Char('='), badLine)) {
        const std::string held = line.name.toStdString();
        if (line.number == badLine || line.value.isEmpty()) {
            problem = tr("The override \"%1\" is no line HELD=THEIRS, such as "
                         "BRK-B=BRK.B.")
                          .arg(line.line);
        } else if (source.overrides.contains(held)) {
            problem = tr("The symbol %1 is overridden twice.").arg(line.name);
        } else {
            source.overrides.emplace(held, line.value.toStdString());
            continue;
        }
        // On any failure the bad line is selected and the lines field is named for the focus.
        SelectLine(m_overridesEdit, line.number);
        field = m_overridesEdit;
        return false;
    }
    source.headers.clear();
    // SplitLines sets badLine back to -1 itself, so the value left by the overrides does not carry
    // over.
    for (const SplitLine& line : SplitLines(m_headersEdit, QLatin1Char(':'), badLine)) {
        // A name containing a space, such as "X Api: 1", is turned away. Repeated header names are
        // all kept, in the order entered.
        if (line.number == badLine || line.name.contains(QLatin1Char(' '))) {
            problem = tr("The header \"%1\" is no line \"Name: value\".").arg(line.line);
            SelectLine(m_headersEdit, line.number);
            field = m_headersEdit;
            return false;
        }
        source.headers.emplace_back(line.name.toStdString(), line.value.toStdString());
    }
    return true;
}

QWidget* CQuoteSourceDlg::FieldOfProblem(const std::string& problem) const {
    // Matched on the words of the rule's message; a message not listed leaves the focus
    // where it is, which is still usable.
    const std::pair<const char*, QWidget*> fields[] = {
        {"needs a name", m_nameEdit},
        {"A source named", m_nameEdit},
        {"history address", m_historyUrlEdit},
        {"The address", m_urlEdit},
        {"batch size", m_batchSpin},
        {"separator", m_separatorEdit},
        {"pause between", m_pauseSpin},
        {"needs a pattern", m_patternEdit},
        {"place of the price", m_priceField},
        {"place of the symbol", m_symbolField},
        {"header", m_headersEdit},
    };
    // The first entry whose words occur in the message wins, matched case-sensitively. For a
    // message that holds two listed phrases, the earlier entry decides.
    for (const auto& [words, field] : fields) {
        if (problem.find(words) != std::string::npos) {
            return field;
        }
    }
    return nullptr;
}

void CQuoteSourceDlg::accept() {
    // MakeReadOnly disables OK; this check keeps any other route to accept from saving a read-only
    // definition.
    if (!m_okButton->isEnabled()) {
        return;
    }
    // Working on a copy leaves m_source unchanged when a check fails, and keeps any members the
    // form does not show.
    QuoteSource source = m_source;
    QString problem;
    QWidget* field = nullptr;
    if (ReadFields(source, problem, field)) {
        // Run only after the lines parse. Its message is then matched to a field by its wording.
        const std::string rule = QuoteSourceProblem(source, m_otherNames);
        if (rule.empty()) {
            m_source = std::move(source);
            QDialog::accept();
            return;
        }
        problem = Text(rule);
        field = FieldOfProblem(rule);
    }
    QMessageBox::warning(this, QString::fromLatin1(kProductName), problem);
    if (field != nullptr) {
        field->setFocus();
        // A line edit has its text selected so typing replaces it. Other fields keep their
        // selection, such as a lines field where SelectLine already marked the bad line.
        if (auto* edit = qobject_cast<QLineEdit*>(field)) {
            edit->selectAll();
        }
    }
}
