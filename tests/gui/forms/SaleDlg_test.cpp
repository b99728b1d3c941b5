/*
 * Exercises the sale dialog and the custom lot dialog through Qt Test, driving their fields by
 * label with the shared form helpers and checking acceptance, refusal beeps and the preview table.
 * Each sale test builds its own document, fills it through Hold, opens a CSaleDlg on it and types
 * into it as a user would. init and cleanup fix the clock around every test, so a new sale's
 * default date and the long-term status of every lot are known. The CSaleCustomDlg tests need no
 * document: XyzRequest gives them a CustomSaleRequest describing the same two XYZ lots. BeepLog,
 * created before a dialog, collects the beeps its refusals make.
 */
#include "desktop/forms/SaleDlg.h"

#include <QDateEdit>
#include <QListWidget>
#include <QTableWidget>

#include "../../core/support/TestClock.h"
#include "core/model/CustomLotChooser.h"
#include "core/model/Kx7Doc.h"
#include "core/settings/Settings.h"
#include "desktop/forms/SaleCustomDlg.h"
#include "forms/FormTestSupport.h"
#include "support/GuiTestRegistry.h"

using namespace formtest;

namespace {

// Two lots of XYZ, 100 at 10 and 50 at 12, and one of ABC.
void Hold(CKx7Doc& doc) {
    // The two XYZ purchase dates bracket the 2002-01-02 sale in
    // aSaleBeforeTheLotsItTakesIsRefused, and their costs (1000 and 600) drive every preview
    // figure below.
    doc.Purchase({.symbol = "XYZ",
                  .companyName = "Xyz Corp",
                  .shares = 100.0f,
                  .price = 10.0f,
                  .date = At(2001, 3, 1),
                  .commission = 0.0f,
                  .purchaseType = "Direct Purchase",
                  .comment = ""});
    doc.Purchase({.symbol = "XYZ",
                  .companyName = "Xyz Corp",
                  .shares = 50.0f,
                  .price = 12.0f,
                  .date = At(2002, 6, 15),
                  .commission = 0.0f,
                  .purchaseType = "Direct Purchase",
                  .comment = ""});
    // ABC is bought after XYZ, yet the symbol box lists it first, so that box does not follow
    // purchase order.
    doc.Purchase({.symbol = "ABC",
                  .companyName = "Abc Inc",
                  .shares = 10.0f,
                  .price = 20.0f,
                  .date = At(2002, 4, 2),
                  .commission = 0.0f,
                  .purchaseType = "Direct Purchase",
                  .comment = ""});
}

// The heading and "of" texts are fixed while sharesToSell varies; what is left is counted from
// sharesToSell alone, so a request for 10 still reads "120" in its texts.
CustomSaleRequest XyzRequest(float shares) {
    CustomSaleRequest request;
    request.heading = "Selling 120.0000 shares of Xyz Corp";
    request.lots = {{.date = At(2001, 3, 1), .available = 100.0f, .price = 10.0f},
                    {.date = At(2002, 6, 15), .available = 50.0f, .price = 12.0f}};
    request.ofText = "of 120.0000";
    request.sharesToSell = shares;
    return request;
}

// Looked up by object name; callers dereference the result without a check, so a renamed widget
// crashes the test rather than failing it.
QListWidget* Lots(const QWidget* form) {
    return form->findChild<QListWidget*>(QStringLiteral("lots"));
}

QLineEdit* Entry(const QWidget* form) {
    return form->findChild<QLineEdit*>(QStringLiteral("entry"));
}

QTableWidget* Preview(const QWidget* form) {
    // Takes the first table child by type alone; editingASaleShowsItsLotsSharesBack relies on this
    // returning nullptr when the dialog builds no preview.
    return form->findChild<QTableWidget*>();
}

// The preview's row of `method` as shown, cell by cell.
QStringList PreviewRow(const QWidget* form, const QString& method) {
    const QTableWidget* table = Preview(form);
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->item(row, 0)->text() != method) {
            continue;
        }
        QStringList cells;
        for (int column = 1; column < table->columnCount(); ++column) {
            cells << table->item(row, column)->text();
        }
        return cells;
    }
    return {};
}

// Shares go in last, so later key clicks into that field continue from its end, e.g. one Backspace
// turns "60" into "6".
void FillXyzSale(QWidget* form, const QString& shares, const QString& price) {
    Choose(FieldOf<QComboBox>(form, QStringLiteral("Symbol")), QStringLiteral("XYZ"));
    Type(FieldOf<QLineEdit>(form, QStringLiteral("Sale Price")), price);
    Type(FieldOf<QLineEdit>(form, QStringLiteral("Number of shares")), shares);
}

// The label is empty until something is committed.
QString Remaining(const QWidget* form) {
    return form->findChild<QLabel*>(QStringLiteral("remaining"))->text();
}

}  // namespace

class SaleDlgTest final : public QObject {
    Q_OBJECT

private slots:
    // A sale on 2006-05-17 lies more than a year after the 2002-06-15 purchase, so every preview
    // gain below is long term.
    void init() { m_clock = std::make_unique<ScopedClock>(At(2006, 5, 17, 14)); }
    void cleanup() { m_clock.reset(); }

    // 150 is exactly the 100 + 50 XYZ held, and 150.0001 exceeds it by one unit of the four
    // decimals shown; zero shares or a zero price is refused like a missing symbol.
    void okChecksTheSharesAvailable_data() {
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("shares");
        QTest::addColumn<QString>("price");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("exactly the shares available") << "XYZ"
                                                      << "150"
                                                      << "11" << true;
        QTest::newRow("0.0001 more") << "XYZ"
                                     << "150.0001"
                                     << "11" << false;
        QTest::newRow("no symbol") << ""
                                   << "10"
                                   << "11" << false;
        QTest::newRow("no shares") << "XYZ"
                                   << "0"
                                   << "11" << false;
        QTest::newRow("no price") << "XYZ"
                                  << "10"
                                  << "0" << false;
    }

    void okChecksTheSharesAvailable() {
        QFETCH(QString, symbol);
        QFETCH(QString, shares);
        QFETCH(QString, price);
        QFETCH(bool, accepted);
        Settings settings;
        CKx7Doc doc(settings);
        Hold(doc);
        BeepLog log;
        // A refusal must beep exactly once with kRefused; an accepted form must not beep at all.
        CSaleDlg form(doc, nullptr);
        form.show();
        auto* symbolBox = FieldOf<QComboBox>(&form, QStringLiteral("Symbol"));
        // Three lots but two entries: the box lists each symbol once.
        QCOMPARE(symbolBox->count(), 2);
        QCOMPARE(symbolBox->itemText(0), QStringLiteral("ABC"));
        if (!symbol.isEmpty()) {
            Choose(symbolBox, symbol);
            QCOMPARE(FieldOf<QLineEdit>(&form, QStringLiteral("Company Name"))->text(),
                     QStringLiteral("Xyz Corp"));
            QCOMPARE(FieldOf<QLineEdit>(&form, QStringLiteral("Shares Available"))->text(),
                     QStringLiteral("150.0000"));
        }
        Type(FieldOf<QLineEdit>(&form, QStringLiteral("Sale Price")), price);
        Type(FieldOf<QLineEdit>(&form, QStringLiteral("Number of shares")), shares);
        // LIFO is chosen before OK, so the accepted row can check Method(); Shares() is compared
        // with 150 only because that row is the only accepted one.
        Click(&form, QStringLiteral("LIFO"));
        Click(&form, QStringLiteral("OK"));
        QCOMPARE(form.result() == QDialog::Accepted, accepted);
        QCOMPARE(log.beeps, Beeps(accepted ? 0 : 1, kRefused));
        if (accepted) {
            QCOMPARE(form.Method(), SaleMethod::kLifo);
            QCOMPARE(form.Shares(), 150.0f);
            QCOMPARE(form.Date(), At(2006, 5, 17, 14));
        } else if (symbol.isEmpty()) {
            // The screenshot is kept only for the no-symbol refusal.
            SaveShot(&form, QStringLiteral("Sale"));
        }
    }

    void onlyOneMethodIsChecked() {
        Settings settings;
        CKx7Doc doc(settings);
        CSaleDlg form(doc, nullptr);
        form.show();
        // FIFO is the method checked when the dialog opens.
        QVERIFY(ButtonOf(&form, QStringLiteral("FIFO"))->isChecked());
        Click(&form, QStringLiteral("Custom"));
        QVERIFY(!ButtonOf(&form, QStringLiteral("FIFO"))->isChecked());
        QVERIFY(!ButtonOf(&form, QStringLiteral("LIFO"))->isChecked());
    }

    // XYZ holds 100 bought at 10 in 2001 and 50 at 12 in 2002; 60 sold at 11 in 2006, all
    // long term. Columns: lots taken, proceeds, cost, short-term gain, long-term gain, wash.
    void previewShowsWhatEachMethodRealizes_data() {
        // Proceeds are 60 × 11 = 660. FIFO costs 60 × 10 = 600, a gain of 60. LIFO, HIFO and Least
        // Tax take all 50 at 12 plus 10 at 10 = 700, a loss of 40. Average cost splits 60 ×
        // 100/150 = 40 and 20, costing 400 + 240 = 640, a gain of 20.
        QTest::addColumn<QString>("method");
        QTest::addColumn<QStringList>("row");
        QTest::newRow("FIFO") << "FIFO"
                              << QStringList{
                                     "60 from 03/01/2001", "660.00", "600.00", "0.00", "60.00", ""};
        QTest::newRow("LIFO") << "LIFO" << QStringList{"50 from 06/15/2002; 10 from 03/01/2001",
                                                       "660.00",
                                                       "700.00",
                                                       "0.00",
                                                       "-40.00",
                                                       ""};
        // 100 and 50 held: two thirds of the sale from the first lot, a third from the second.
        QTest::newRow("average cost")
            << "Average Cost" << QStringList{"40 from 03/01/2001; 20 from 06/15/2002",
                                             "660.00",
                                             "640.00",
                                             "0.00",
                                             "20.00",
                                             ""};
        QTest::newRow("HIFO") << "HIFO" << QStringList{"50 from 06/15/2002; 10 from 03/01/2001",
                                                       "660.00",
                                                       "700.00",
                                                       "0.00",
                                                       "-40.00",
                                                       ""};
        // The lot at 12 is the loss, taken first.
        QTest::newRow("least tax")
            << "Least Tax" << QStringList{"50 from 06/15/2002; 10 from 03/01/2001",
                                          "660.00",
                                          "700.00",
                                          "0.00",
                                          "-40.00",
                                          ""};
    }

    void previewShowsWhatEachMethodRealizes() {
        QFETCH(QString, method);
        QFETCH(QStringList, row);
        Settings settings;
        CKx7Doc doc(settings);
        Hold(doc);
        CSaleDlg form(doc, nullptr);
        form.show();
        // Before any input the single row carries the reason nothing is shown; once filled, the
        // table has one row for each of the five methods and none for Custom.
        QCOMPARE(Preview(&form)->rowCount(), 1);  // only why there is nothing yet
        FillXyzSale(&form, QStringLiteral("60"), QStringLiteral("11"));
        QCOMPARE(Preview(&form)->rowCount(), 5);
        QCOMPARE(PreviewRow(&form, method), row);
        SaveShot(&form, QStringLiteral("SalePreview"));
    }

    void previewFollowsTheTypingAndItsRowsChooseTheMethod() {
        Settings settings;
        CKx7Doc doc(settings);
        Hold(doc);
        CSaleDlg form(doc, nullptr);
        form.show();
        FillXyzSale(&form, QStringLiteral("60"), QStringLiteral("11"));
        auto* shares = FieldOf<QLineEdit>(&form, QStringLiteral("Number of shares"));
        // After the Backspace the row reads "6"; appending "00" makes 600, more than the 150 held,
        // and the rows then show the reason instead of lots.
        QTest::keyClick(shares, Qt::Key_Backspace);  // 6 shares
        QCOMPARE(PreviewRow(&form, QStringLiteral("FIFO")).first(),
                 QStringLiteral("6 from 03/01/2001"));
        QTest::keyClicks(shares, QStringLiteral("00"));  // 600: more than held
        QCOMPARE(PreviewRow(&form, QStringLiteral("HIFO")).first(),
                 QStringLiteral("The lots of this symbol cannot sell that many shares."));
        Type(shares, QStringLiteral("30"));

        // A row chosen by mouse or keyboard checks its method, and the other way round.
        QTableWidget* table = Preview(&form);
        // Rows run FIFO, LIFO, Average Cost, HIFO, Least Tax, so row 3 is HIFO and Down from it
        // reaches Least Tax. A click in a data column, not the name column, is enough to select
        // the row.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualItemRect(table->item(3, 1)).center());
        QVERIFY(ButtonOf(&form, QStringLiteral("HIFO"))->isChecked());
        table->setFocus();
        QTest::keyClick(table, Qt::Key_Down);
        QVERIFY(ButtonOf(&form, QStringLiteral("Least Tax"))->isChecked());
        Click(&form, QStringLiteral("Average Cost"));
        QCOMPARE(table->selectedItems().first()->row(), 2);
        // Custom has no preview row, so checking it leaves nothing selected.
        Click(&form, QStringLiteral("Custom"));
        QVERIFY(table->selectedItems().isEmpty());

        Click(&form, QStringLiteral("Least Tax"));
        Click(&form, QStringLiteral("OK"));
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(form.Method(), SaleMethod::kLeastTax);
        QCOMPARE(form.Shares(), 30.0f);
    }

    // Shares cannot be sold before they were bought: a sale dated between the two purchases
    // that would take from the later one is refused with the reason, and FIFO, which takes
    // only from the first lot, goes through.
    void aSaleBeforeTheLotsItTakesIsRefused_data() {
        // The sale date falls after the 2001-03-01 lot and before the 2002-06-15 one. FIFO's 10
        // shares fit within the first lot; LIFO and HIFO start with the later, dearer lot, and
        // average cost draws from both.
        QTest::addColumn<QString>("method");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("FIFO, from the first lot only") << "FIFO" << true;
        QTest::newRow("LIFO, from the later lot") << "LIFO" << false;
        QTest::newRow("HIFO, from the later lot") << "HIFO" << false;
        QTest::newRow("average cost, from both") << "Average Cost" << false;
    }

    void aSaleBeforeTheLotsItTakesIsRefused() {
        QFETCH(QString, method);
        QFETCH(bool, accepted);
        Settings settings;
        CKx7Doc doc(settings);
        Hold(doc);
        BeepLog log;
        CSaleDlg form(doc, nullptr);
        form.show();
        FillXyzSale(&form, QStringLiteral("10"), QStringLiteral("11"));
        // The date is changed after the fields are filled, so the preview is recomputed for the
        // new date. The dialog is expected to hold only one QDateEdit.
        form.findChild<QDateEdit*>()->setDate(QDate(2002, 1, 2));
        // In the LIFO row the reason stands in the lots column.
        QCOMPARE(PreviewRow(&form, QStringLiteral("LIFO")).first(),
                 QStringLiteral("The sale is dated before the purchase of a lot it would sell "
                                "from."));
        Click(&form, method);
        Click(&form, QStringLiteral("OK"));
        QCOMPARE(form.result() == QDialog::Accepted, accepted);
        QCOMPARE(log.beeps, Beeps(accepted ? 0 : 1, kRefused));
    }

    // A loss with the same symbol bought again within 30 days: the disallowed loss shows,
    // and the replacement lot is named in the cell's tip.
    void previewFlagsAWashSale() {
        Settings settings;
        CKx7Doc doc(settings);
        Hold(doc);
        // Both buys fall within 30 days before the fixed 2006-05-17 sale date, and together they
        // replace 5 + 3 = 8 shares.
        doc.Purchase({.symbol = "XYZ",
                      .companyName = "Xyz Corp",
                      .shares = 5.0f,
                      .price = 8.0f,
                      .date = At(2006, 5, 1),
                      .commission = 0.0f,
                      .purchaseType = "Direct Purchase",
                      .comment = ""});
        doc.Purchase({.symbol = "XYZ",
                      .companyName = "Xyz Corp",
                      .shares = 3.0f,
                      .price = 8.5f,
                      .date = At(2006, 5, 10),
                      .commission = 0.0f,
                      .purchaseType = "Direct Purchase",
                      .comment = ""});
        CSaleDlg form(doc, nullptr);
        form.show();
        // FIFO sells 10 of the lot at 10 for 9: a loss of 10, 8 shares of it replaced by two
        // lots, so 8.00 is disallowed once, not once for each lot.
        FillXyzSale(&form, QStringLiteral("10"), QStringLiteral("9"));
        const QStringList fifo = PreviewRow(&form, QStringLiteral("FIFO"));
        // Index 4 is the long-term gain: 10 × (9 − 10) = −10. Index 5 is the wash: 8 replaced
        // shares × 1.00 loss each = 8.00.
        QCOMPARE(fifo.at(4), QStringLiteral("-10.00"));
        QCOMPARE(fifo.at(5), QStringLiteral("8.00 disallowed"));
        QTableWidget* table = Preview(&form);
        // Row 0 is FIFO; column 6 is the wash column, PreviewRow's index 5 shifted by the
        // method-name column.
        QCOMPARE(table->item(0, 6)->toolTip(),
                 QStringLiteral("8.00 disallowed: replaced by 5 shares bought 05/01/2006; 3 "
                                "shares bought 05/10/2006"));
    }

    void editingASaleShowsItsLotsSharesBack() {
        Settings settings;
        CKx7Doc doc(settings);
        Hold(doc);
        // A 30-share FIFO sale dated 2005, recorded under the first purchase, whose sales[0] is
        // then edited.
        doc.Sell({.symbol = "XYZ",
                  .shares = 30.0f,
                  .price = 15.0f,
                  .date = At(2005, 1, 4, 10),
                  .commission = 9.95f,
                  .method = SaleMethod::kFifo,
                  .comment = "part"});
        const CSale& sale = doc.Purchases()[0]->sales[0];
        CSaleDlg form(doc, sale, "XYZ", "Xyz Corp", nullptr);
        form.show();
        auto* symbolBox = FieldOf<QComboBox>(&form, QStringLiteral("Symbol"));
        // While a sale is being edited its symbol cannot change.
        QVERIFY(!symbolBox->isEnabled());
        QCOMPARE(symbolBox->currentText(), QStringLiteral("XYZ"));
        // 100.0000 is that lot's own shares with the edited sale's 30 given back, not the symbol's
        // 150.
        QCOMPARE(FieldOf<QLineEdit>(&form, QStringLiteral("Shares Available"))->text(),
                 QStringLiteral("100.0000"));
        QCOMPARE(FieldOf<QLineEdit>(&form, QStringLiteral("Commission"))->text(),
                 QStringLiteral("9.95"));
        QVERIFY(Preview(&form) == nullptr);  // the record's lots are already chosen
        Type(FieldOf<QLineEdit>(&form, QStringLiteral("Number of shares")), QStringLiteral("100"));
        Click(&form, QStringLiteral("OK"));
        QCOMPARE(form.result(), int(QDialog::Accepted));
        // The edited record keeps its own date rather than taking the fixed clock's.
        QCOMPARE(form.Date(), At(2005, 1, 4, 10));
    }

    void customCommitAndSellAvailable() {
        BeepLog log;
        // 120 shares to spread over lots holding 100 and 50.
        CSaleCustomDlg form(XyzRequest(120.0f), nullptr);
        form.show();
        QCOMPARE(Lots(&form)->count(), 2);
        QCOMPARE(Entry(&form)->text(), QStringLiteral("0"));
        QCOMPARE(Remaining(&form), QString());

        // Above the lot's shares: the short beep, nothing changes.
        Lots(&form)->setCurrentRow(1);
        // 60 exceeds the 50 in lot 1, so only the short kAmountRefused beep sounds and the row
        // keeps its three columns.
        Type(Entry(&form), QStringLiteral("60"));
        Click(&form, QStringLiteral("Commit"));
        QCOMPARE(log.beeps, Beeps(1, kAmountRefused));
        QCOMPARE(Lots(&form)->item(1)->text(),
                 QStringLiteral("06/15/2002     50.0000       12.0000"));

        Lots(&form)->setCurrentRow(0);
        Type(Entry(&form), QStringLiteral("80"));
        Click(&form, QStringLiteral("Commit"));
        // A committed amount is added as a fourth column; the entry keeps 80, and 120 − 80 = 40
        // remains.
        QCOMPARE(Lots(&form)->item(0)->text(),
                 QStringLiteral("03/01/2001    100.0000       10.0000       80.0000"));
        QCOMPARE(Entry(&form)->text(), QStringLiteral("80"));
        QCOMPARE(Remaining(&form), QStringLiteral("40.0000"));

        // More in the lot than is left: it gets what is left.
        Lots(&form)->setCurrentRow(1);
        // Lot 1 holds 50 but only 40 remain, so Sell Available fills in 40 and the remainder drops
        // to 0.
        Click(&form, QStringLiteral("  Sell\nAvailable"));
        QCOMPARE(Entry(&form)->text(), QStringLiteral("40"));
        QCOMPARE(Remaining(&form), QStringLiteral("0.0000"));
        SaveShot(&form, QStringLiteral("SaleCustom"));

        Click(&form, QStringLiteral("Sell"));
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(form.Amounts(), (std::vector<float>{80.0f, 40.0f}));
        // The only beep is the refused amount from earlier; a complete Sell adds none.
        QCOMPARE(log.beeps.size(), 1u);
    }

    void customSellRefusals_data() {
        // 100 + 19.5 leaves 0.5 and is refused; 100 + 20 fills 120 exactly; 0 and −2 leave 120 + 2
        // = 122.
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("remaining");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("half a share left") << "100"
                                           << "19.5"
                                           << "0.5000" << false;
        QTest::newRow("filled exactly") << "100"
                                        << "20"
                                        << "0.0000" << true;
        QTest::newRow("a negative amount raises what is left") << "0"
                                                               << "-2"
                                                               << "122.0000" << false;
    }

    void customSellRefusals() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, remaining);
        QFETCH(bool, accepted);
        BeepLog log;
        CSaleCustomDlg form(XyzRequest(120.0f), nullptr);
        form.show();
        Lots(&form)->setCurrentRow(0);
        Type(Entry(&form), first);
        Click(&form, QStringLiteral("Commit"));
        Lots(&form)->setCurrentRow(1);
        Type(Entry(&form), second);
        Click(&form, QStringLiteral("Commit"));
        QCOMPARE(Remaining(&form), remaining);
        Click(&form, QStringLiteral("Sell"));
        QCOMPARE(form.result() == QDialog::Accepted, accepted);
        QCOMPARE(log.beeps, Beeps(accepted ? 0 : 1, kRefused));
        // After Sell, accepted or refused, the entry reads 0.
        QCOMPARE(Entry(&form)->text(), QStringLiteral("0"));
    }

    // 12 on lot 0 fits its 100, and with −2 on lot 1 the total equals the 10 to sell, leaving 0.
    // Sell is still refused, and the dialog stays visible.
    void customSellRefusesWhileALotHasANegativeAmount() {
        BeepLog log;
        CSaleCustomDlg form(XyzRequest(10.0f), nullptr);
        form.show();
        Lots(&form)->setCurrentRow(1);
        Type(Entry(&form), QStringLiteral("-2"));
        Click(&form, QStringLiteral("Commit"));
        Lots(&form)->setCurrentRow(0);
        Type(Entry(&form), QStringLiteral("12"));
        Click(&form, QStringLiteral("Commit"));
        QCOMPARE(Remaining(&form), QStringLiteral("0.0000"));
        Click(&form, QStringLiteral("Sell"));
        QVERIFY(form.isVisible());
        QCOMPARE(log.beeps, Beeps(1, kRefused));
    }

private:
    // Created in init and reset in cleanup, so each test function runs under its own fixed clock.
    std::unique_ptr<ScopedClock> m_clock;
};

// Registers the test class under this name.
static const GuiTestRegistration<SaleDlgTest> registration("SaleDlg_test");

#include "SaleDlg_test.moc"
