// Every text a person reads in the program passes through the translator: with a
// translator that marks each text it is asked for, a text shown without the mark names a
// string that no translation could ever reach.

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSet>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTranslator>
#include <functional>
#include <map>
#include <memory>

#include "core/exchange/CsvImport.h"
#include "core/exchange/ImportRow.h"
#include "core/figures/PerformancePeriod.h"
#include "core/figures/RecordRows.h"
#include "core/model/Clock.h"
#include "core/model/CustomLotChooser.h"
#include "core/model/LocalTime.h"
#include "core/model/Purchase.h"
#include "core/model/SaleMethods.h"
#include "core/quotes/PriceHistory.h"
#include "core/quotes/QuoteSource.h"
#include "core/reports/GainsReport.h"
#include "core/reports/TaxReport.h"
#include "desktop/app/AboutDlg.h"
#include "desktop/forms/CsvMappingDlg.h"
#include "desktop/forms/DividendDlg.h"
#include "desktop/forms/EditAlertDlg.h"
#include "desktop/forms/EditDlg.h"
#include "desktop/forms/ExpireOptionsDlg.h"
#include "desktop/forms/ImportDlg.h"
#include "desktop/forms/OptionDefDlg.h"
#include "desktop/forms/PurchaseDlg.h"
#include "desktop/forms/RecGrantDlg.h"
#include "desktop/forms/RemoveItDlg.h"
#include "desktop/forms/SaleCustomDlg.h"
#include "desktop/forms/SaleDlg.h"
#include "desktop/forms/StockSplitDlg.h"
#include "desktop/forms/SymbolChangeDlg.h"
#include "desktop/mainwindow/PortfolioDlg.h"
#include "desktop/mainwindow/Preferences.h"
#include "desktop/mainwindow/ValueDlg.h"
#include "desktop/quotes/QuoteSourceDlg.h"
#include "desktop/quotes/QuoteUpdateDlg.h"
#include "desktop/reports/AvailableDlg.h"
#include "desktop/reports/DetailsDlg.h"
#include "desktop/reports/DetailsSubDlg.h"
#include "desktop/reports/GainsDlg.h"
#include "desktop/reports/HistoryDlg.h"
#include "desktop/reports/OverviewDlg.h"
#include "desktop/reports/PerformanceDlg.h"
#include "desktop/reports/SummaryDlg.h"
#include "desktop/reports/TaxDlg.h"
#include "forms/FormTestSupport.h"
#include "reports/ReportDialogSupport.h"
#include "support/DemoPortfolio.h"
#include "support/FrameFixture.h"
#include "support/GuiTestRegistry.h"

using formtest::Choose;
using formtest::Click;
using formtest::FieldOf;
using formtest::Type;

namespace {

// The test installs a translator that wraps every source text in a pair of marks, then builds the
// main window and each dialog on a demo portfolio and reads every text they show. TextCheck walks
// a window's title, its widgets, its menus and its table headers, and uses UnmarkedPieces to split
// each text into the pieces outside the marks. A piece that holds a letter and is not one of the
// data texts gathered by Data() is recorded as a miss. initTestCase must install the translator
// before it makes the frame fixture. Other tests check that lists shown translated still hand
// their untranslated words back to the file and the core.
constexpr QChar kOpen(0x2039);   // ‹
constexpr QChar kClose(0x203A);  // ›

// Answers every text with the text between marks: what comes out unmarked was never asked.
class MarkingTranslator final : public QTranslator {
public:
    // Context, disambiguation and plural count are ignored, so every call for the same source text
    // gets the same marked answer.
    QString translate(const char* /*context*/, const char* sourceText,
                      const char* /*disambiguation*/, int /*n*/) const override {
        // A null or empty source text gets an empty answer, so an empty text stays empty instead
        // of turning into a bare pair of marks.
        if (sourceText == nullptr || *sourceText == '\0') {
            return {};
        }
        // The source is decoded as UTF-8, and the whole text, figures and placeholders included,
        // ends up between one pair of marks.
        return kOpen + QString::fromUtf8(sourceText) + kClose;
    }
    // A QTranslator with nothing loaded reports itself empty, and installTranslator then returns
    // false. Claiming content keeps the check in initTestCase true.
    bool isEmpty() const override { return false; }
};

// A text as the marking translator shows it.
QString Marked(const char* text) {
    // Used only with ASCII literals, for which this Latin-1 decoding gives the same text as the
    // translator's UTF-8 decoding.
    return kOpen + QString::fromLatin1(text) + kClose;
}

// The pieces of `text` outside every pair of marks.
QStringList UnmarkedPieces(const QString& text) {
    QStringList pieces;
    QString piece;
    // Counts how deeply the current character sits inside marks. Nested pairs are allowed, and a
    // closing mark with nothing open is kept as an ordinary character of the piece.
    int depth = 0;
    for (const QChar c : text) {
        if (c == kOpen) {
            ++depth;
        } else if (c == kClose && depth > 0) {
            --depth;
        } else if (depth == 0) {
            // Only characters at depth zero are collected. The continue skips the flush below, so
            // consecutive unmarked characters build one piece.
            piece += c;
            continue;
        }
        // Every mark, opening or closing, ends the current piece. For example, "ab‹c›d" gives "ab"
        // and "d", and "‹Undone: ›a purchase" gives only "a purchase".
        if (!piece.isEmpty()) {
            pieces << piece;
            piece.clear();
        }
    }
    // Text after the last mark, or a text with no marks at all, is kept as the final piece.
    if (!piece.isEmpty()) {
        pieces << piece;
    }
    return pieces;
}

QString FromCore(std::string_view text) {
    // Passes the size explicitly, since a string_view need not end in a null character.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// What a person sees of a window, checked text by text. A piece of a text that did not pass
// the translator must be data: no letter at all (figures, dates, punctuation), or one of
// the texts named data below.
class TextCheck {
public:
    explicit TextCheck(QSet<QString> data) : m_data(std::move(data)) {}

    // A text with no unmarked pieces, including an empty text, never counts as a miss.
    void Text(const QString& where, const QString& text) {
        for (const QString& piece : UnmarkedPieces(text)) {
            const bool hasLetter =
                std::any_of(piece.begin(), piece.end(), [](QChar c) { return c.isLetter(); });
            // The piece is trimmed before the lookup, so the space left after a marked "Portfolio:
            // " does not stop a data name from matching.
            if (hasLetter && !m_data.contains(piece.trimmed())) {
                // The whole text is logged, not just the piece, and the early return records each
                // text at most once however many of its pieces miss.
                misses << where + QStringLiteral(": \"") + text + QLatin1Char('"');
                return;
            }
        }
    }

    // The window's title and everything its widgets show, hidden parts (a find line, a
    // field of another answer format) included.
    void Window(const QWidget& window) {
        // The class name of the window prefixes every location in the log, so a miss can be traced
        // to its window.
        const QString name = window.metaObject()->className();
        Text(name + QStringLiteral(" title"), window.windowTitle());
        // The window itself goes through Widget too, so its own tool tip and accessible texts are
        // checked along with those of its children.
        Widget(name, window);
        // findChildren searches the whole tree and ignores visibility, which is how hidden parts
        // get checked.
        for (const QWidget* child : window.findChildren<QWidget*>()) {
            Widget(name, *child);
        }
    }

    // Goes only one level deep: each top-level menu and the items of its menu. Separators carry no
    // text and are skipped.
    void Menus(const QMenuBar& bar) {
        for (const QAction* menuAction : bar.actions()) {
            Text(QStringLiteral("menu"), menuAction->text());
            for (const QAction* action : menuAction->menu()->actions()) {
                if (action->isSeparator()) {
                    continue;
                }
                Text(QStringLiteral("menu item"), action->text());
                // The location of a status tip is named by its action's shown text, so a miss says
                // which item carries it.
                Text(QStringLiteral("status tip of ") + action->text(), action->statusTip());
            }
        }
    }

    // Each text that missed the translator goes to the log on its own line: a window may
    // have many, more than one test message holds.
    bool Passed() const {
        for (const QString& miss : misses) {
            // Each miss goes out as its own warning line, since QVERIFY2 prints only the summary.
            qWarning("not translated: %s", qPrintable(miss));
        }
        return misses.isEmpty();
    }

    QString Summary() const {
        // Names only the count of misses. The texts themselves are in the warnings that Passed
        // wrote just before.
        return QStringLiteral("%1 texts did not pass through the translator; each is listed above")
            .arg(misses.size());
    }

    // Public so checkTellsTextFromData can test a single text without going through Passed.
    QStringList misses;

private:
    // Tips and accessible texts are checked on every widget. After that, the first cast that
    // matches in this chain decides which of the widget's own texts are read.
    void Widget(const QString& window, const QWidget& widget) {
        const QString where = window + QLatin1Char('/') + widget.metaObject()->className();
        Text(where + QStringLiteral(" tool tip"), widget.toolTip());
        Text(where + QStringLiteral(" status tip"), widget.statusTip());
        Text(where + QStringLiteral(" accessible name"), widget.accessibleName());
        Text(where + QStringLiteral(" accessible description"), widget.accessibleDescription());
        if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
            Text(where, label->text());
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
            Text(where, button->text());
        } else if (const auto* group = qobject_cast<const QGroupBox*>(&widget)) {
            Text(where, group->title());
        } else if (const auto* tabs = qobject_cast<const QTabWidget*>(&widget)) {
            // Each tab title is checked, whichever tab is current.
            for (int tab = 0; tab < tabs->count(); ++tab) {
                Text(where, tabs->tabText(tab));
            }
        } else if (const auto* box = qobject_cast<const QComboBox*>(&widget)) {
            // Every item of a combo box is checked, not only the one currently shown.
            for (int item = 0; item < box->count(); ++item) {
                Text(where + QStringLiteral(" item"), box->itemText(item));
            }
        } else if (const auto* line = qobject_cast<const QLineEdit*>(&widget)) {
            Text(where + QStringLiteral(" placeholder"), line->placeholderText());
        } else if (const auto* lines = qobject_cast<const QPlainTextEdit*>(&widget)) {
            Text(where + QStringLiteral(" placeholder"), lines->placeholderText());
        } else if (const auto* spin = qobject_cast<const QSpinBox*>(&widget)) {
            Text(where + QStringLiteral(" prefix"), spin->prefix());
            Text(where + QStringLiteral(" suffix"), spin->suffix());
        } else if (const auto* table = qobject_cast<const QTableView*>(&widget)) {
            const QAbstractItemModel* model = table->model();
            // Column titles count only when the horizontal header is visible, since a hidden
            // header shows nothing. A table without a model is skipped.
            if (model != nullptr && !table->horizontalHeader()->isHidden()) {
                for (int column = 0; column < model->columnCount(); ++column) {
                    Text(where + QStringLiteral(" column"),
                         model->headerData(column, Qt::Horizontal).toString());
                }
            }
        }
    }

    // Texts allowed unmarked; a piece must equal one of them exactly after trimming.
    QSet<QString> m_data;
};

// The path joins a directory string macro with the fixture's file name. The same file feeds the
// import dialog, the CSV column dialog and the data list.
const QString kCsvFixture = QStringLiteral(VELMORA_EXCHANGE_FIXTURES "/fidelity.csv");

QByteArray FileText(const QString& path) {
    // Reads the whole file as raw bytes.
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// One lot with 50 shares available, of which 30 are to be sold. Its heading and its "of" text
// reach the dialog as given, so Data() lists both as data.
CustomSaleRequest LotByLotRequest() {
    CustomSaleRequest request;
    request.heading = "Selling 30.0000 shares of AAPL Inc.";
    request.lots = {{.date = LocalTimeOf(2023, 3, 1, 10), .available = 50.0f, .price = 120.0f}};
    request.ofText = "of 30.0000";
    request.sharesToSell = 30.0f;
    return request;
}

QuoteSource ReadyMade() {
    // Takes the first ready-made quote source; Data() lists its name as data.
    return ReadyMadeQuoteSources().front();
}

}  // namespace

class TranslatedTextsTest final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Fixing the clock makes every date and period the windows show the same on each run.
        Clock::SetFixed(LocalTimeOf(2024, 6, 3, 15, 30));
        QVERIFY(QCoreApplication::installTranslator(&m_translator));
        // Made once the translator is in: the menus take their texts as they are built.
        m_frame = std::make_unique<FrameFixture>();
        FillDemoPortfolio(m_frame->doc);
        m_frame->doc.SetPortfolioInformation("Jane Doe", "Growth");
        // Clears the modified state left by filling the demo portfolio, so the window starts as an
        // unchanged document.
        m_frame->doc.SetModified(false);
    }

    void cleanupTestCase() {
        // The frame is destroyed while the translator is still installed; only then is the
        // translator removed and the system clock restored.
        m_frame.reset();
        QCoreApplication::removeTranslator(&m_translator);
        Clock::UseSystemTime();
    }

    // The check itself: a text built outside tr() is caught, and data is not.
    void checkTellsTextFromData_data() {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("passes");
        // "marked" and "unmarked" differ only by the marks. The "empty", "figures" and "date" rows
        // pass because they hold no letter.
        QTest::newRow("marked") << Marked("&File") << true;
        QTest::newRow("unmarked") << QStringLiteral("&File") << false;
        QTest::newRow("empty") << QString() << true;
        QTest::newRow("figures") << QStringLiteral("1,234.56 %") << true;
        QTest::newRow("date") << QStringLiteral("06/03/2024") << true;
        QTest::newRow("marked with a figure") << Marked("Records: 9") << true;
        // Passes because the only unmarked piece is a name listed as data in the check below.
        QTest::newRow("marked and data")
            << Marked("Portfolio: ") + QStringLiteral("Jane Doe") << true;
        // Fails because "a purchase" is built outside the translator and is not data.
        QTest::newRow("marked and words")
            << Marked("Undone: ") + QStringLiteral("a purchase") << false;
        // The empty pair of marks gives no piece at all, and the rest is inside marks.
        QTest::newRow("twice marked") << Marked("") + Marked("Save") << true;
    }

    void checkTellsTextFromData() {
        QFETCH(QString, shown);
        QFETCH(bool, passes);
        // A check whose only data text is the one name used in the rows above.
        TextCheck check({QStringLiteral("Jane Doe")});
        check.Text(QStringLiteral("case"), shown);
        QCOMPARE(check.misses.isEmpty(), passes);
    }

    void mainWindow() {
        // The frame is shown and exposed before its texts are read.
        m_frame->frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_frame->frame));
        TextCheck check(Data());
        check.Menus(*m_frame->frame.menuBar());
        check.Text(QStringLiteral("main window title"), m_frame->frame.windowTitle());
        // The status bar and the central widget go through Window, so their children are checked
        // as well.
        check.Window(*m_frame->frame.statusBar());
        check.Window(*m_frame->frame.centralWidget());
        QVERIFY2(check.Passed(), qPrintable(check.Summary()));
    }

    void dialogs_data() {
        QTest::addColumn<QString>("dialog");
        // One row per dialog name. std::map keeps the rows in name order.
        for (const auto& [name, make] : Dialogs()) {
            QTest::newRow(name.c_str()) << QString::fromStdString(name);
        }
    }

    void dialogs() {
        QFETCH(QString, dialog);
        // Builds the map again and calls only this row's factory, so each row checks a fresh
        // dialog. The name comes from the same map, so at() finds it.
        const std::unique_ptr<QDialog> window = Dialogs().at(dialog.toStdString())();
        TextCheck check(Data());
        // The dialog is never shown; Window reads its texts all the same.
        check.Window(*window);
        QVERIFY2(check.Passed(), qPrintable(check.Summary()));
    }

    // The quote source editor shows other hints and fields for each answer format.
    void quoteSourceFormats_data() {
        QTest::addColumn<int>("format");
        QTest::newRow("CSV") << 0;
        QTest::newRow("JSON") << 1;
        QTest::newRow("pattern") << 2;
    }

    void quoteSourceFormats() {
        QFETCH(int, format);
        CQuoteSourceDlg editor(QuoteSource{}, {}, false, nullptr);
        // Sets the first combo box among the editor's children to the row's index, which the test
        // takes as the answer format.
        editor.findChildren<QComboBox*>().front()->setCurrentIndex(format);
        TextCheck check(Data());
        check.Window(editor);
        QVERIFY2(check.Passed(), qPrintable(check.Summary()));
    }

    // Some lists show words and keep them as data: the file keeps a purchase's type, the core
    // is asked for a gains view by name. A choice shown translated keeps its English.
    void purchaseTypeKeptInTheFilesWords_data() {
        QTest::addColumn<bool>("fromTheList");
        QTest::addColumn<QString>("type");
        QTest::newRow("chosen from the list") << true << QStringLiteral("Option");
        QTest::newRow("typed in") << false << QStringLiteral("Dividend Reinvest");
    }

    void purchaseTypeKeptInTheFilesWords() {
        QFETCH(bool, fromTheList);
        QFETCH(QString, type);
        CKx7Doc& doc = m_frame->doc;
        CPurchaseDlg form(doc, doc.SymbolNames(), nullptr, nullptr);
        form.show();
        // Fields are found by their marked label text, which is how the marking translator shows
        // each label.
        Choose(FieldOf<QComboBox>(&form, Marked("Symbol")), QStringLiteral("KO"));
        Type(FieldOf<QLineEdit>(&form, Marked("Number of shares")), QStringLiteral("10"));
        Type(FieldOf<QLineEdit>(&form, Marked("Purchase Price")), QStringLiteral("61"));
        auto* typeBox = FieldOf<QComboBox>(&form, Marked("Purchase Type"));
        QVERIFY(typeBox != nullptr);
        if (fromTheList) {
            // Chooses the marked entry. PurchaseType must still return the plain "Option" that the
            // row expects.
            Choose(typeBox, Marked("Option"));
        } else {
            // Typing into the editable box gives text that never went through the translator; it
            // must come back exactly as typed.
            QTest::keyClicks(typeBox->lineEdit(), type);
        }
        Click(&form, Marked("OK"));
        QCOMPARE(form.result(), QDialog::Accepted);
        QCOMPARE(QString::fromStdString(form.PurchaseType()), type);
    }

    void editedPurchaseShowsItsTypeTranslated() {
        CKx7Doc& doc = m_frame->doc;
        const CPurchase& lot = *doc.Purchases().front();
        // The demo portfolio's first purchase has this plain type, so the edit form must show it
        // marked.
        QCOMPARE(lot.purchaseType, std::string("Direct Purchase"));
        CPurchaseDlg form(doc, doc.SymbolNames(), &lot, nullptr);
        form.show();
        QCOMPARE(FieldOf<QComboBox>(&form, Marked("Purchase Type"))->currentText(),
                 Marked("Direct Purchase"));
        Click(&form, Marked("OK"));
        QCOMPARE(form.result(), QDialog::Accepted);
        // Accepting without any change must hand back the type the file holds, not the marked text
        // shown in the box.
        QCOMPARE(form.PurchaseType(), std::string("Direct Purchase"));
    }

    void grantTypeKeptInTheFilesWords() {
        CKx7Doc& doc = m_frame->doc;
        CRecGrantDlg form(doc, doc.SymbolNames(), nullptr);
        form.show();
        Choose(FieldOf<QComboBox>(&form, Marked("Symbol")), QStringLiteral("MSFT"));
        Type(FieldOf<QLineEdit>(&form, Marked("Number of shares")), QStringLiteral("100"));
        Type(FieldOf<QLineEdit>(&form, Marked("Strike Price")), QStringLiteral("300"));
        auto* schedules = FieldOf<QComboBox>(&form, Marked("Vesting Schedule"));
        // Chooses the first vesting schedule, whatever its text, just so the form can be accepted.
        Choose(schedules, schedules->itemText(0));
        Choose(FieldOf<QComboBox>(&form, Marked("Purchase Type")), Marked("Other"));
        Click(&form, Marked("OK"));
        QCOMPARE(form.result(), QDialog::Accepted);
        // The marked "Other" chosen above must come back as the plain word.
        QCOMPARE(form.OptionType(), std::string("Other"));
    }

    // The demo portfolio has sold nothing: its realized gains are none, while every other
    // view has the gains of its holdings.
    void gainsViewAsksTheCoreInItsWords() {
        CKx7Doc& doc = m_frame->doc;
        CGainsDlg dialog(doc, nullptr);
        dialog.show();
        // Chooses the marked view. The dialog must then ask the core for the plain "Realized".
        ChooseItem(Child<QComboBox>(dialog, "viewBox"), Marked("Realized"));
        const GainsReport realized = BuildGainsReport(doc, "Realized");
        // Makes sure the realized total differs from the combined one; otherwise a dialog that
        // asked the core for the wrong view could still pass.
        QVERIFY(BuildGainsReport(doc, "Combination").total != realized.total);
        QCOMPARE(Child<QLabel>(dialog, "total").text(),
                 QString::asprintf("%.4f", static_cast<double>(realized.total)));
        // The row count must match the rows expected from the realized report's text.
        QCOMPARE(Child<CXListCtrl>(dialog, "list").RowCount(),
                 static_cast<int>(ExpectedRows(realized.text).size()));
    }

private:
    // The texts that are data and stay as they are in every language: the portfolio's own
    // names, texts the core writes, the names of file formats, and the examples of an
    // address and an override.
    QSet<QString> Data() {
        CKx7Doc& doc = m_frame->doc;
        // Starts with texts the core or user data supply: the undo label, the core's all-records
        // and all-years texts, format names and the two example texts.
        QSet<QString> data{QString::fromStdString(doc.UndoLabel()),
                           FromCore(kAllRecords),
                           FromCore(kTaxAllYears),
                           QStringLiteral("CSV"),
                           QStringLiteral("JSON"),
                           QStringLiteral("https://example.com/quote?s={symbol}"),
                           QStringLiteral("BRK-B=BRK.B")};
        // Each symbol and its company name, as the portfolio holds them.
        for (const std::string& symbol : doc.SymbolNames()) {
            data << QString::fromStdString(symbol);
            std::string company;
            doc.CompanyName(symbol, company);
            data << QString::fromStdString(company);
        }
        for (const SaleMethod method :
             {SaleMethod::kFifo, SaleMethod::kLifo, SaleMethod::kCustom, SaleMethod::kAverageCost,
              SaleMethod::kHifo, SaleMethod::kLeastTax}) {
            // All six sale-method names the core writes.
            data << FromCore(SaleMethodName(method));
        }
        for (const PerformancePeriod period : kPerformancePeriods) {
            data << FromCore(PeriodName(period));
        }
        for (const std::string_view schedule : kVestingScheduleNames) {
            data << FromCore(schedule);
        }
        // Takes every import action from value 0 through kSymbolChange, inclusive.
        for (int action = 0; action <= static_cast<int>(ImportAction::kSymbolChange); ++action) {
            data << FromCore(ImportActionName(static_cast<ImportAction>(action)));
        }
        // The names of the shipped CSV mappings.
        for (const CsvMapping& mapping : ShippedCsvMappings()) {
            data << QString::fromStdString(mapping.name);
        }
        const CustomSaleRequest request = LotByLotRequest();
        data << QString::fromStdString(request.heading) << QString::fromStdString(request.ofText);
        // The CSV file's own file name and column names.
        data << QStringLiteral("fidelity.csv");
        // Every cell of every line of the CSV fixture, with its quotes removed and trimmed, counts
        // as data, column names included.
        for (const QByteArray& line : FileText(kCsvFixture).split('\n')) {
            for (const QByteArray& cell : line.split(',')) {
                data << QString::fromUtf8(cell).remove(QLatin1Char('"')).trimmed();
            }
        }
        data << QString::fromStdString(ReadyMade().name);
        return data;
    }

    using Factory = std::function<std::unique_ptr<QDialog>()>;

    // Every form and report dialog, the preferences, the quote dialogs and About, each as
    // the menus open it on the demo portfolio.
    std::map<std::string, Factory> Dialogs() {
        // Each lambda captures the document by reference, the symbol lists by copy and the frame
        // as parent, and builds its dialog only when it is called.
        CKx7Doc& doc = m_frame->doc;
        QWidget* parent = &m_frame->frame;
        const auto symbols = doc.SymbolNames();
        // Only the symbols that have held lots; the stock split and available dialogs are given
        // this list.
        const auto held = doc.SymbolNames(SymbolFilter::kHeldLots);
        return {
            {"About", [] { return std::make_unique<CAboutDlg>(); }},
            {"Preferences",
             [this] { return std::make_unique<CPreferencesDlg>(m_settings, nullptr); }},
            {"Value", [&doc, parent] { return std::make_unique<CValueDlg>(doc, parent); }},
            {"Portfolio",
             [parent] { return std::make_unique<CPortfolioDlg>("Jane Doe", "Growth", parent); }},
            {"Purchase",
             [&doc, symbols, parent] {
                 return std::make_unique<CPurchaseDlg>(doc, symbols, nullptr, parent);
             }},
            {"Purchase edited",
             [&doc, symbols, parent] {
                 return std::make_unique<CPurchaseDlg>(doc, symbols, doc.Purchases().front().get(),
                                                       parent);
             }},
            {"Receive Grant",
             [&doc, symbols, parent] {
                 return std::make_unique<CRecGrantDlg>(doc, symbols, parent);
             }},
            {"Option Definitions", [parent] { return std::make_unique<COptionDefDlg>(parent); }},
            {"Sale", [&doc, parent] { return std::make_unique<CSaleDlg>(doc, parent); }},
            {"Sale Custom",
             [parent] { return std::make_unique<CSaleCustomDlg>(LotByLotRequest(), parent); }},
            {"Dividend",
             [&doc, parent] { return std::make_unique<CDividendDlg>(doc, nullptr, parent); }},
            {"Expire Options",
             [&doc, parent] { return std::make_unique<CExpireOptionsDlg>(doc, parent); }},
            {"Edit Alert", [&doc, parent] { return std::make_unique<CEditAlertDlg>(doc, parent); }},
            {"Edit Record", [&doc, parent] { return std::make_unique<CEditDlg>(doc, parent); }},
            {"Remove Purchase", [parent] { return std::make_unique<CRemoveItDlg>(parent); }},
            {"Stock Split",
             [held, parent] { return std::make_unique<CStockSplitDlg>(held, true, parent); }},
            {"Symbol Change",
             [&doc, parent] { return std::make_unique<CSymbolChangeDlg>(doc, parent); }},
            {"Import",
             [&doc, parent] {
                 // Opens the CSV fixture with no saved mappings.
                 return std::make_unique<CImportDlg>(doc, kCsvFixture, std::vector<CsvMapping>{},
                                                     parent);
             }},
            {"CSV Columns",
             [this, parent] {
                 // Gives the fixture's text and the first shipped mapping.
                 return std::make_unique<CCsvMappingDlg>(m_csvText.toStdString(),
                                                         ShippedCsvMappings().front(), parent);
             }},
            {"Quote Price",
             [&doc, parent] {
                 return std::make_unique<CQuoteUpdateDlg>(doc, ReadyMadeQuoteSources(),
                                                          QuoteHosts{}, nullptr, parent);
             }},
            {"Quote Source read-only",
             [parent] {
                 // The ready-made source in read-only mode, with no hosts listed.
                 return std::make_unique<CQuoteSourceDlg>(ReadyMade(), std::vector<std::string>{},
                                                          true, parent);
             }},
            {"Overview", [&doc, symbols,
                          parent] { return std::make_unique<COverviewDlg>(doc, symbols, parent); }},
            {"Summary",
             [&doc, symbols, parent] {
                 return std::make_unique<CSummaryDlg>(doc, symbols, QString(), parent);
             }},
            {"Taxes", [&doc, parent] { return std::make_unique<CTaxDlg>(doc, parent); }},
            {"Gains", [&doc, parent] { return std::make_unique<CGainsDlg>(doc, parent); }},
            {"Available",
             [&doc, held, parent] { return std::make_unique<CAvailableDlg>(doc, held, parent); }},
            {"Detailed Info",
             [&doc, parent] { return std::make_unique<CDetailsDlg>(doc, parent); }},
            {"Details",
             [parent] {
                 // A single line of figures, which holds no letters.
                 return std::make_unique<CDetailsSubDlg>(std::string("1234.5\r\n"), parent);
             }},
            {"History", [&doc, parent] { return std::make_unique<CHistoryDlg>(doc, parent); }},
            {"Performance",
             [this, &doc, parent] {
                 // Captures this to pass the test's own price history.
                 return std::make_unique<CPerformanceDlg>(doc, m_history, parent);
             }},
        };
    }

    // Installed in initTestCase and removed in cleanupTestCase, so it must live as long as the
    // test object.
    MarkingTranslator m_translator;
    // Made in initTestCase, after the translator is installed, and destroyed first in
    // cleanupTestCase.
    std::unique_ptr<FrameFixture> m_frame;
    Settings m_settings;
    PriceHistory m_history;
    // Read once when the test object is made; the CSV column dialog gets it as its text.
    const QString m_csvText = QString::fromUtf8(FileText(kCsvFixture));
};

// Registers the test class with the GUI test registry under the file's name.
static const GuiTestRegistration<TranslatedTextsTest> registration("TranslatedTexts_test");

#include "TranslatedTexts_test.moc"
