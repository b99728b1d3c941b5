/*
 * Tests the transactions import preview, the CSV column mapping dialog, and the File menu's import
 * and export commands, using files written into a FrameFixture's folder. CImportDlg reads its file
 * while it is being built, through the chosen mapping. It lists each row with whether it will be
 * recorded and why not, and leaves Import off when the file cannot be read. From the File menu, a
 * file chooser leads to the preview, and the recorded rows form one Undo step. Nested OnNextModal
 * handlers answer each modal in the order it opens, and the clock stays fixed for the whole class.
 */
#include "desktop/forms/ImportDlg.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "core/exchange/CsvMappingsFile.h"
#include "core/exchange/Exports.h"
#include "core/model/Clock.h"
#include "core/model/Kx7Doc.h"
#include "core/model/LocalTime.h"
#include "core/support/BankMapping.h"
#include "core/support/DocBuilder.h"
#include "desktop/forms/CsvMappingDlg.h"
#include "support/FrameFixture.h"
#include "support/GuiTestRegistry.h"

namespace {

const QByteArray kBrokerFile =
    "\"Date\",\"Action\",\"Symbol\",\"Description\",\"Quantity\",\"Price\",\"Fees & "
    "Comm\",\"Amount\"\n"
    "\"01/03/2023\",\"Buy\",\"AB\",\"AB INC\",\"10\",\"$20.00\",\"\",\"-$200.00\"\n"
    "\"02/01/2023\",\"Buy\",\"CD\",\"CD CORP\",\"100\",\"$5.00\",\"$4.95\",\"-$504.95\"\n"
    "\"03/15/2023\",\"Sell\",\"CD\",\"CD CORP\",\"150\",\"$6.00\",\"\",\"$900.00\"\n"
    "\"04/02/2023\",\"Journal\",\"CD\",\"\",\"\",\"\",\"\",\"$1.00\"\n";

// Returns the path so the call can feed the dialog directly. The file is closed when the QFile
// goes out of scope.
QString WriteText(const QString& path, const QByteArray& text) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
    return path;
}

// Reads each row's display text from the table's model, row by row.
QStringList Column(const QTableView& table, int column) {
    QStringList cells;
    const QAbstractItemModel& model = *table.model();
    for (int row = 0; row < model.rowCount(); ++row) {
        cells << model.index(row, column).data().toString();
    }
    return cells;
}

// A bank's file no shipped mapping reads: semicolons, day-first dates, decimal commas.
const QByteArray kBankFile =
    "Depot 1234 Umsätze\n"
    "Datum;Art;Kürzel;Stück;Kurs;Betrag\n"
    "03.01.2024;Kauf;SAP;10;123,50;-1.235,00\n"
    "15.02.2024;Verkauf;SAP;4;130,00;520,00\n"
    "01.03.2024;Dividende;SAP;;;22,00\n"
    "02.03.2024;Zinsen;;;;1,00\n";

// A missing child is logged by its name before the caller dereferences the null result.
template <typename Widget>
Widget* Named(const QObject& parent, const char* name) {
    auto* found = parent.findChild<Widget*>(QString::fromLatin1(name));
    if (found == nullptr) {
        qWarning("no %s", name);
    }
    return found;
}

}  // namespace

class ImportDlgTest final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Clock::SetFixed(LocalTimeOf(2024, 6, 5, 12, 0)); }
    void cleanupTestCase() { Clock::UseSystemTime(); }

    // The preview lists every row with whether it is recorded and why not, and the totals;
    // nothing changes until the caller records the plan.
    void previewSaysWhatWillBeRecorded() {
        FrameFixture f;
        // This lot has the same date, shares and price as the file's AB row, so that row is
        // reported as a duplicate.
        AddLot(f.doc, "AB", 10, 20, LocalTimeOf(2023, 1, 3));
        const QString path = WriteText(f.PathOf(QStringLiteral("broker.csv")), kBrokerFile);
        CImportDlg dialog(f.doc, path);
        dialog.findChild<QComboBox*>(QStringLiteral("mappingBox"))
            ->setCurrentText(QStringLiteral("Schwab transactions"));
        const auto* table = dialog.findChild<QTableView*>(QStringLiteral("previewTable"));

        // The Journal row's symbol shows empty, because a row with an unknown action is not read
        // into a record.
        QCOMPARE(Column(*table, 3), (QStringList{"AB", "CD", "CD", ""}));
        QCOMPARE(
            Column(*table, 7),
            (QStringList{"No: the portfolio already has this record (same date, symbol, "
                         "shares and price)",
                         "Yes", "No: a sale of 150.0000 shares, but only 100.0000 are held then",
                         "No: line 5: the action \"Journal\" is unknown"}));
        // Only the CD buy of 100 at 5.00 is recorded, giving bought 500.00. The sale is skipped,
        // so sold stays 0.00.
        QCOMPARE(
            dialog.findChild<QLabel*>(QStringLiteral("totals"))->text(),
            QStringLiteral("1 to record, 3 skipped. Bought 500.00, sold 0.00, dividends 0.00."));
        QVERIFY(dialog.findChild<QPushButton*>(QStringLiteral("importButton"))->isEnabled());
        // The preview alone records nothing, so the portfolio keeps its one lot.
        QCOMPARE(f.doc.Purchases().size(), std::size_t{1});
    }

    // A file the mapping cannot read is refused whole, and Import stays off.
    void wrongFileCannotBeImported() {
        FrameFixture f;
        // Neither line names the columns the mapping needs, so the whole file is refused.
        const QString path = WriteText(f.PathOf(QStringLiteral("other.csv")), "a,b\n1,2\n");
        CImportDlg dialog(f.doc, path);
        QVERIFY(dialog.findChild<QLabel*>(QStringLiteral("totals"))
                    ->text()
                    .startsWith(QStringLiteral("The file cannot be imported: no line names")));
        QVERIFY(!dialog.findChild<QPushButton*>(QStringLiteral("importButton"))->isEnabled());
    }

    // File > Import Transactions: the file is chosen, the preview confirmed, and the rows
    // are one step that Undo takes back.
    void importFromTheFileMenuIsOneUndoStep() {
        FrameFixture f;
        const QString path = WriteText(f.PathOf(QStringLiteral("broker.csv")), kBrokerFile);
        // The inner handler is set before AcceptFile, because accepting the file is what opens the
        // preview.
        OnNextModal([path](QWidget* modal) {
            auto* chooser = qobject_cast<QFileDialog*>(modal);
            QVERIFY(chooser != nullptr);
            OnNextModal([](QWidget* preview) {
                auto* dialog = qobject_cast<CImportDlg*>(preview);
                QVERIFY(dialog != nullptr);
                dialog->findChild<QComboBox*>(QStringLiteral("mappingBox"))
                    ->setCurrentText(QStringLiteral("Schwab transactions"));
                dialog->findChild<QPushButton*>(QStringLiteral("importButton"))->click();
            });
            AcceptFile(*chooser, path);
        });

        // The whole chain of chooser, preview and import runs inside this call, so the document
        // can be checked as soon as it returns.
        f.frame.CommandAction(CMainFrame::kFileImport)->trigger();

        // This fixture has no AB lot, so both buys are recorded. The CD sale of 150 is still more
        // than the 100 held. Undo removes both purchases at once.
        QCOMPARE(f.doc.Purchases().size(), std::size_t{2});
        QCOMPARE(f.frame.statusBar()->currentMessage(),
                 QStringLiteral("Imported 2 records. Undo takes them back."));
        QCOMPARE(f.doc.UndoLabel(), std::string("Import"));
        f.doc.Undo();
        QVERIFY(f.doc.Purchases().empty());
    }

    // A file no mapping reads: Columns... shows its rows, the columns are guessed from their
    // names, the actions from their words; the user names the mapping and mends what the
    // guess missed, and the preview reads the file through it.
    void columnsDialogMakesAMappingThatReadsTheFile() {
        FrameFixture f;
        const QString path = WriteText(f.PathOf(QStringLiteral("bank.csv")), kBankFile);
        CImportDlg dialog(f.doc, path);
        // No shipped mapping reads the bank file, so Import is off and the totals point to
        // Columns....
        QVERIFY(!Named<QPushButton>(dialog, "importButton")->isEnabled());
        QVERIFY(Named<QLabel>(dialog, "totals")
                    ->text()
                    .endsWith(QStringLiteral("Choose Columns... to say which column holds what.")));

        OnNextModal([](QWidget* modal) {
            QVERIFY(modal->windowTitle() == QStringLiteral("CSV Columns"));
            QCOMPARE(Named<QComboBox>(*modal, "separatorBox")->currentText(),
                     QStringLiteral("Semicolon (;)"));
            QCOMPARE(Named<QSpinBox>(*modal, "headerLineBox")->value(), 2);
            // Nothing here is named as a guess would know it.
            QCOMPARE(Named<QComboBox>(*modal, "dateColumn")->currentText(),
                     QStringLiteral("(none)"));
            // No action column is chosen yet, so no action words are listed.
            QCOMPARE(Named<QTableWidget>(*modal, "actionsTable")->rowCount(), 0);

            // Saving without a name is refused, and the dialog stays.
            OnNextModal([](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); });
            Named<QPushButton>(*modal, "saveButton")->click();
            QVERIFY(modal->isVisible());

            QTest::keyClicks(Named<QLineEdit>(*modal, "nameEdit"), QStringLiteral("My bank"));
            Named<QComboBox>(*modal, "dateColumn")->setCurrentText(QStringLiteral("Datum"));
            Named<QComboBox>(*modal, "actionColumn")->setCurrentText(QStringLiteral("Art"));
            Named<QComboBox>(*modal, "symbolColumn")->setCurrentText(QStringLiteral("Kürzel"));
            Named<QComboBox>(*modal, "sharesColumn")->setCurrentText(QStringLiteral("Stück"));
            Named<QComboBox>(*modal, "priceColumn")->setCurrentText(QStringLiteral("Kurs"));
            Named<QComboBox>(*modal, "amountColumn")->setCurrentText(QStringLiteral("Betrag"));
            Named<QComboBox>(*modal, "dateOrderBox")->setCurrentIndex(2);
            Named<QComboBox>(*modal, "decimalBox")->setCurrentIndex(1);
            // The file's action words are listed once the action column is known, and
            // guessed where their words tell.
            const auto* words = Named<QTableWidget>(*modal, "actionsTable");
            // There are four words, in file order: Kauf, Verkauf, Dividende, Zinsen. Only
            // Dividende is guessed, so the buy and sell words are set by hand.
            QCOMPARE(words->rowCount(), 4);
            QCOMPARE(words->item(2, 0)->text(), QStringLiteral("Dividende"));
            QCOMPARE(qobject_cast<QComboBox*>(words->cellWidget(2, 1))->currentText(),
                     QStringLiteral("Dividend"));
            QCOMPARE(qobject_cast<QComboBox*>(words->cellWidget(0, 1))->currentText(),
                     QStringLiteral("Skip"));
            qobject_cast<QComboBox*>(words->cellWidget(0, 1))
                ->setCurrentText(QStringLiteral("Buy"));
            qobject_cast<QComboBox*>(words->cellWidget(1, 1))
                ->setCurrentText(QStringLiteral("Sell"));
            Named<QPushButton>(*modal, "saveButton")->click();
        });
        Named<QPushButton>(dialog, "columnsButton")->click();

        // Saving adds the mapping to the dialog's list and selects it. The preview is then read
        // through it again.
        QVERIFY(dialog.MappingsChanged());
        QCOMPARE(dialog.SavedMappings().size(), std::size_t{1});
        QCOMPARE(dialog.SavedMappings().front().name, std::string("My bank"));
        QCOMPARE(Named<QComboBox>(dialog, "mappingBox")->currentText(), QStringLiteral("My bank"));
        const auto* table = Named<QTableView>(dialog, "previewTable");
        QCOMPARE(Column(*table, 2), (QStringList{"Buy", "Sell", "Dividend", ""}));
        QCOMPARE(Column(*table, 5), (QStringList{"123.5000", "130.0000", "", ""}));
        QCOMPARE(Column(*table, 7).last(),
                 QStringLiteral("No: line 6: the action \"Zinsen\" is unknown"));
        QVERIFY(Named<QPushButton>(dialog, "importButton")->isEnabled());
    }

    // A mapping written by hand may record a word as a split, which the dialog does not
    // offer: edited here, the word keeps its meaning rather than turning into Skip.
    void editingKeepsAnActionTheDialogDoesNotOffer() {
        CsvMapping mine = BankMapping();
        // Action words are stored in lower case. The split word is one the dialog's choices do not
        // include.
        mine.actions = {{"kauf", ImportAction::kBuy}, {"aktiensplit", ImportAction::kSplit}};
        const std::string text = (kBankFile + "04.03.2024;Aktiensplit;SAP;;;\n").toStdString();
        CCsvMappingDlg dialog(text, mine);

        const auto* words = Named<QTableWidget>(dialog, "actionsTable");
        int split = -1;
        // Keeps the row whose word is Aktiensplit, or -1 if no row has it.
        for (int row = 0; row < words->rowCount(); ++row) {
            split = words->item(row, 0)->text() == QStringLiteral("Aktiensplit") ? row : split;
        }
        QVERIFY(split >= 0);
        QCOMPARE(qobject_cast<QComboBox*>(words->cellWidget(split, 1))->currentText(),
                 QStringLiteral("Split"));
        dialog.accept();
        // After accept, the split pair must still be in the mapping's actions, unchanged.
        const auto& kept = dialog.Mapping().actions;
        const std::pair<std::string, ImportAction> keptSplit("aktiensplit", ImportAction::kSplit);
        QVERIFY(std::find(kept.begin(), kept.end(), keptSplit) != kept.end());
    }

    // The File menu keeps a mapping saved in the preview beside the settings file, even
    // when the import is cancelled, and offers it for the next file.
    void savedMappingIsKeptForTheNextImport() {
        FrameFixture f;
        QTemporaryDir config;
        // The settings file is pointed into a temporary folder, and the mappings file is written
        // beside it before the menu runs.
        qputenv("VELMORA_CONFIG", config.filePath(QStringLiteral("velmora.ini")).toLocal8Bit());
        CsvMapping mine;
        mine.name = "Mine";
        mine.separator = ';';
        mine.date = "Datum";
        mine.action = "Art";
        mine.symbol = "Kürzel";
        mine.actions = {{"kauf", ImportAction::kBuy}};
        QFile file(config.filePath(QStringLiteral("import-mappings.json")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(CsvMappingsJson({mine})));
        file.close();
        const QString path = WriteText(f.PathOf(QStringLiteral("bank.csv")), kBankFile);
        // The handlers answer, in turn, the chooser, then the preview, then the columns dialog.
        // The preview is rejected after the save, so no import happens.
        OnNextModal([path](QWidget* modal) {
            OnNextModal([](QWidget* preview) {
                // The saved mapping fits the file, so it is the one chosen.
                QCOMPARE(Named<QComboBox>(*preview, "mappingBox")->currentText(),
                         QStringLiteral("Mine"));
                OnNextModal([](QWidget* columns) {
                    Named<QLineEdit>(*columns, "nameEdit")->setText(QStringLiteral("Mine too"));
                    Named<QPushButton>(*columns, "saveButton")->click();
                });
                Named<QPushButton>(*preview, "columnsButton")->click();
                qobject_cast<QDialog*>(preview)->reject();
            });
            AcceptFile(*qobject_cast<QFileDialog*>(modal), path);
        });

        f.frame.CommandAction(CMainFrame::kFileImport)->trigger();

        // The variable is cleared before checking, so it does not reach later tests.
        qunsetenv("VELMORA_CONFIG");
        QVERIFY(file.open(QIODevice::ReadOnly));
        const CsvMappingsRead saved = ReadCsvMappingsJson(file.readAll().toStdString());
        // The new mapping is added after "Mine". Nothing was purchased, because the preview was
        // rejected.
        QCOMPARE(saved.mappings.size(), std::size_t{2});
        QCOMPARE(saved.mappings.back().name, std::string("Mine too"));
        QVERIFY(f.doc.Purchases().empty());
    }

    // An OFX statement is read by its own reader; there are no columns to choose.
    void ofxStatementNeedsNoMapping() {
        FrameFixture f;
        // The statement comes from the fixtures folder given by the build.
        CImportDlg dialog(f.doc, QStringLiteral(VELMORA_EXCHANGE_FIXTURES "/statement.ofx"));
        QVERIFY(Named<QComboBox>(dialog, "mappingBox")->isHidden());
        QVERIFY(Named<QPushButton>(dialog, "columnsButton")->isHidden());
        QVERIFY(Named<QLabel>(dialog, "totals")->text().contains(QStringLiteral(" to record, ")));
        QVERIFY(Named<QPushButton>(dialog, "importButton")->isEnabled());
    }

    // A long file shows its progress, and Cancel stops the reading with nothing to import.
    void cancellingALongReadingImportsNothing() {
        FrameFixture f;
        // 400000 rows make the reading last past the 50 ms timer, so the progress dialog gets
        // shown.
        QByteArray text = "Date,Action,Symbol,Shares,Price\n";
        for (int row = 0; row < 400000; ++row) {
            text += "2020-01-02,Buy,AB,1,1\n";
        }
        const QString path = WriteText(f.PathOf(QStringLiteral("long.csv")), text);
        QTimer cancel;
        // Polls the top-level widgets for a visible progress dialog, cancels it once and stops
        // itself. It can fire during the dialog's constructor only because the reading lets events
        // run.
        QObject::connect(&cancel, &QTimer::timeout, [&cancel] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* bar = qobject_cast<QProgressDialog*>(widget); bar && bar->isVisible()) {
                    bar->cancel();
                    cancel.stop();
                }
            }
        });
        cancel.start(50);
        CImportDlg dialog(f.doc, path);
        // An inactive timer shows that the progress dialog was found and cancelled.
        QVERIFY(!cancel.isActive());
        QVERIFY(Named<QLabel>(dialog, "totals")
                    ->text()
                    .startsWith(QStringLiteral("Reading the file was stopped.")));
        QVERIFY(!Named<QPushButton>(dialog, "importButton")->isEnabled());
    }

    // File > Export Transactions writes what the core's export gives.
    void exportFromTheFileMenu() {
        FrameFixture f;
        AddLot(f.doc, "AB", 10, 20, LocalTimeOf(2023, 1, 3));
        const QString path = f.PathOf(QStringLiteral("out.csv"));
        OnNextModal([path](QWidget* modal) {
            auto* chooser = qobject_cast<QFileDialog*>(modal);
            QVERIFY(chooser != nullptr);
            AcceptFile(*chooser, path);
        });

        f.frame.CommandAction(CMainFrame::kFileExportTransactions)->trigger();

        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        // The written file must match what TransactionsCsv gives for the same document, byte for
        // byte.
        QCOMPARE(written.readAll().toStdString(), TransactionsCsv(f.doc));
    }

    // File > Export Holdings asks for the day; a past day's holdings are priced from the
    // price history, which this portfolio does not have.
    void exportHoldingsOfAChosenDay() {
        FrameFixture f;
        AddLot(f.doc, "AB", 10, 20, LocalTimeOf(2023, 1, 3));
        AddLot(f.doc, "CD", 5, 8, LocalTimeOf(2023, 9, 1));
        const QString path = f.PathOf(QStringLiteral("holdings.csv"));
        OnNextModal([path](QWidget* modal) {
            // The day is set in the first modal. Return accepts it, and the file chooser opens
            // next, answered by the inner handler.
            auto* day = modal->findChild<QDateEdit*>();
            QVERIFY(day != nullptr);
            day->setDate(QDate(2023, 6, 30));
            OnNextModal([path](QWidget* next) {
                auto* chooser = qobject_cast<QFileDialog*>(next);
                QVERIFY(chooser != nullptr);
                AcceptFile(*chooser, path);
            });
            QTest::keyClick(modal, Qt::Key_Return);
        });

        f.frame.CommandAction(CMainFrame::kFileExportHoldings)->trigger();

        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        // The expected text uses noon of the chosen day and a price lookup that returns no price
        // for any symbol. The CD lot bought after that day is handled by the core export in the
        // same way.
        QCOMPARE(written.readAll().toStdString(),
                 HoldingsCsv(f.doc, LocalTimeOf(2023, 6, 30, 12),
                             [](std::string_view) { return std::optional<float>(); }));
    }
};

// Registers the class with the GUI test runner under this name.
static const GuiTestRegistration<ImportDlgTest> registration("ImportDlg_test");

#include "ImportDlg_test.moc"
