/*
 * Opens the record editor dialog on a document that Fill gives two purchases, one sale and two
 * cash dividends, and drives it with clicks and keys. The dialog lists each record with its kind
 * and colour and filters by symbol. Delete asks before removing a purchase, gives a sale's shares
 * back to its lot, and names a removal in the parent's status bar that Undo reverses. Edit opens
 * the record's own form, and its OK or Cancel decides whether the document changes. Each slot gets
 * a fixed clock from init, and WhenModal handlers are set before the click that opens a modal.
 */
#include "desktop/forms/EditDlg.h"

#include <QMainWindow>
#include <QStatusBar>

#include "../../core/support/TestClock.h"
#include "core/model/Dividend.h"
#include "core/model/Kx7Doc.h"
#include "core/settings/Settings.h"
#include "forms/FormTestSupport.h"
#include "support/GuiTestRegistry.h"

using namespace formtest;

namespace {

// XYZ: a lot of 100 with a sale of 40; ABC: a lot of 50; a cash dividend of each.
void Fill(CKx7Doc& doc) {
    // The sale of 40 below is taken FIFO from this 100-share lot and leaves 60 available, which
    // deletingASaleGivesItsSharesBack checks.
    doc.Purchase({.symbol = "XYZ",
                  .companyName = "Xyz Corp",
                  .shares = 100.0f,
                  .price = 10.0f,
                  .date = At(2001, 3, 1),
                  .commission = 0.0f,
                  .purchaseType = "Direct Purchase",
                  .comment = ""});
    doc.Sell({.symbol = "XYZ",
              .shares = 40.0f,
              .price = 12.5f,
              .date = At(2002, 4, 2),
              .commission = 5.0f,
              .method = SaleMethod::kFifo,
              .comment = ""});
    doc.Purchase({.symbol = "ABC",
                  .companyName = "Abc Inc",
                  .shares = 50.0f,
                  .price = 20.0f,
                  .date = At(2003, 5, 3),
                  .commission = 0.0f,
                  .purchaseType = "Direct Purchase",
                  .comment = ""});
    doc.RecordDividend({.symbol = "XYZ",
                        .kind = DividendKind::kCash,
                        .amount = 2.5f,
                        .date = At(2004, 6, 4),
                        .comment = ""});
    doc.RecordDividend({.symbol = "ABC",
                        .kind = DividendKind::kCash,
                        .amount = 1.0f,
                        .date = At(2005, 7, 5),
                        .comment = ""});
    // Every test starts from an unmodified document. That is what lets it check IsModified after
    // its action and after Undo.
    doc.SetModified(false);
}

// The list is found by its object name. The result is null if the dialog has no child of that
// name.
CXListCtrl* Records(const QWidget* form) {
    return form->findChild<CXListCtrl*>(QStringLiteral("records"));
}

QStringList Column(const QWidget* form, int column) {
    return ColumnTexts(Records(form), column);
}

void SelectRow(const QWidget* form, int row) {
    ClickRow(Records(form), row);
}

}  // namespace

class EditDlgTest final : public QObject {
    Q_OBJECT

private slots:
    // Stored in m_clock so the clock lasts for the whole test slot and ends in cleanup.
    void init() { m_clock = std::make_unique<ScopedClock>(At(2006, 5, 17, 14)); }
    void cleanup() { m_clock.reset(); }

    void listsEveryRecordInItsColour() {
        Settings settings;
        CKx7Doc doc(settings);
        Fill(doc);
        CEditDlg form(doc, nullptr);
        form.show();
        // Rows come purchase, then its sale, then the next purchase, then the dividends. Share
        // counts have four decimals and a trailing space, and a dividend shows its kind in that
        // column.
        QCOMPARE(Column(&form, 1),
                 (QStringList{"Purchase", "Sale", "Purchase", "Dividend", "Dividend"}));
        QCOMPARE(Column(&form, 4),
                 (QStringList{"100.0000 ", "40.0000 ", "50.0000 ", "Cash", "Cash"}));
        // Row 1 is the sale, and its colour marks the sale kind.
        QCOMPARE(Records(&form)->Cell(1, 0)->backColour, QColor(0xF9, 0x8E, 0xA7));
        auto* filter = form.findChild<QComboBox*>(QStringLiteral("filter"));
        QCOMPARE(filter->itemText(0), QStringLiteral("All"));
        SaveShot(&form, QStringLiteral("EditRecord"));

        Choose(filter, QStringLiteral("ABC"));
        QCOMPARE(Column(&form, 1), (QStringList{"Purchase", "Dividend"}));
        QCOMPARE(Column(&form, 0), (QStringList{"ABC", "ABC"}));
    }

    // YES removes the XYZ purchase with its sale, going from 5 rows to 3 with one purchase left.
    // NO leaves all 5 rows and the document unmodified.
    void deletingAPurchaseAsksFirst_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("rowsLeft");
        QTest::addColumn<bool>("modified");
        QTest::newRow("YES") << "YES" << 3 << true;
        QTest::newRow("NO") << "NO" << 5 << false;
    }

    void deletingAPurchaseAsksFirst() {
        QFETCH(QString, answer);
        QFETCH(int, rowsLeft);
        QFETCH(bool, modified);
        Settings settings;
        CKx7Doc doc(settings);
        Fill(doc);
        CEditDlg form(doc, nullptr);
        form.show();
        SelectRow(&form, 0);
        QString asked;
        // The handler is set before the click, because the confirmation opens modally inside it.
        // Its first label carries the question.
        WhenModal([&](QWidget* confirm) {
            const QList<QLabel*> labels = confirm->findChildren<QLabel*>();
            asked = labels.value(0)->text();
            SaveShot(confirm, QStringLiteral("RemoveIt"));
            Click(confirm, answer);
        });
        Click(&form, QStringLiteral("Delete"));
        QCOMPARE(asked,
                 QStringLiteral("This will remove any sales associated with this purchase."));
        QCOMPARE(Records(&form)->RowCount(), rowsLeft);
        QCOMPARE(doc.IsModified(), modified);
        QCOMPARE(doc.Purchases().size(), modified ? 1u : 2u);
    }

    void deletingASaleGivesItsSharesBack() {
        Settings settings;
        CKx7Doc doc(settings);
        Fill(doc);
        CEditDlg form(doc, nullptr);
        form.show();
        // The lot of 100 has its sale of 40 taken off, so 60 shares are available.
        QCOMPARE(doc.Purchases()[0]->availableShares, 60.0f);
        SelectRow(&form, 1);
        Click(&form, QStringLiteral("Delete"));
        // Deleting the sale returns its 40 shares, which brings the lot back to 100 and leaves it
        // with no sales.
        QCOMPARE(doc.Purchases()[0]->availableShares, 100.0f);
        QVERIFY(doc.Purchases()[0]->sales.empty());
        QCOMPARE(Column(&form, 1), (QStringList{"Purchase", "Purchase", "Dividend", "Dividend"}));
        QVERIFY(doc.IsModified());
    }

    // The extra FIFO sale of 10 comes from the XYZ lot and leaves 50 available. Deleting the
    // 40-share sale then gives 90, and the 10-share sale gives 100.
    void deletingOneOfALotsSalesLeavesTheOtherReachable() {
        Settings settings;
        CKx7Doc doc(settings);
        Fill(doc);
        doc.Sell({.symbol = "XYZ",
                  .shares = 10.0f,
                  .price = 15.0f,
                  .date = At(2003, 1, 2),
                  .commission = 0.0f,
                  .method = SaleMethod::kFifo,
                  .comment = ""});
        CEditDlg form(doc, nullptr);
        form.show();
        // Each pass deletes the first sale row left, the second time the one that moved up
        // in its lot's list.
        for (const float held : {90.0f, 100.0f}) {
            // The first "Sale" row is looked up again on each pass, because deleting a row moves
            // the rows below it up.
            const int saleRow = static_cast<int>(Column(&form, 1).indexOf(QStringLiteral("Sale")));
            QVERIFY(saleRow >= 0);
            SelectRow(&form, saleRow);
            Click(&form, QStringLiteral("Delete"));
            QCOMPARE(doc.Purchases()[0]->availableShares, held);
        }
        QVERIFY(doc.Purchases()[0]->sales.empty());
        QVERIFY(!Column(&form, 1).contains(QStringLiteral("Sale")));
    }

    // The status bar names what went and that Undo brings it back, which it does.
    void aRemovalIsNamedAndUndone() {
        Settings settings;
        CKx7Doc doc(settings);
        Fill(doc);
        // A main window is the dialog's parent, so the removal message has a status bar to land
        // in.
        QMainWindow frame;
        frame.show();
        CEditDlg form(doc, &frame);
        form.show();
        const int dividendRow =
            static_cast<int>(Column(&form, 1).indexOf(QStringLiteral("Dividend")));
        // The date and symbol are read from the row itself, so the expected message uses the
        // dialog's own formatting.
        const QString date = Column(&form, 2).at(dividendRow);
        const QString symbol = Column(&form, 0).at(dividendRow);
        SelectRow(&form, dividendRow);
        Click(&form, QStringLiteral("Delete"));
        QCOMPARE(doc.Dividends().size(), 1u);
        QCOMPARE(frame.statusBar()->currentMessage(),
                 QStringLiteral("Removed the dividend of %1 dated %2. Undo brings it back.")
                     .arg(symbol, date));
        // Undo restores the dividend and also the unmodified state that Fill left.
        doc.Undo();
        QCOMPARE(doc.Dividends().size(), 2u);
        QVERIFY(!doc.IsModified());
    }

    void editingADividendToShares() {
        Settings settings;
        CKx7Doc doc(settings);
        Fill(doc);
        CEditDlg form(doc, nullptr);
        form.show();
        // Row 3 is the XYZ dividend. The form is answered by setting the cash value to 0 and
        // giving 5 shares.
        SelectRow(&form, 3);
        WhenModal([](QWidget* dividendForm) {
            Type(FieldOf<QLineEdit>(dividendForm, QStringLiteral("Dividend Value")),
                 QStringLiteral("0"));
            Click(dividendForm, QStringLiteral("Shares"));
            Type(FieldOf<QLineEdit>(dividendForm, QStringLiteral("Number of shares")),
                 QStringLiteral("5"));
            Click(dividendForm, QStringLiteral("OK"));
        });
        Click(&form, QStringLiteral("Edit"));
        QCOMPARE(Records(&form)->GetItemText(3, 3), QStringLiteral("Shares"));
        // A share dividend is shown with two decimals, unlike the four used for purchase and sale
        // shares.
        QCOMPARE(Records(&form)->GetItemText(3, 4), QStringLiteral("5.00 "));
        QCOMPARE(doc.Dividends()[0]->dividendKind, DividendKind::kShares);
        QCOMPARE(doc.Dividends()[0]->amount, 5.0f);
        QVERIFY(doc.IsModified());
    }

    void editingASaleRecomputesItsLot() {
        Settings settings;
        CKx7Doc doc(settings);
        Fill(doc);
        CEditDlg form(doc, nullptr);
        form.show();
        // The sale of 40 is changed to 25, which leaves 100 - 25 = 75 available in its lot.
        SelectRow(&form, 1);
        WhenModal([](QWidget* saleForm) {
            Type(FieldOf<QLineEdit>(saleForm, QStringLiteral("Number of shares")),
                 QStringLiteral("25"));
            Click(saleForm, QStringLiteral("OK"));
        });
        Click(&form, QStringLiteral("Edit"));
        QCOMPARE(Records(&form)->GetItemText(1, 4), QStringLiteral("25.0000 "));
        QCOMPARE(doc.Purchases()[0]->availableShares, 75.0f);
        // The edited row keeps the colour of its kind in every cell, and shows it while the
        // form's button has the focus: the selection is a frame around it.
        for (int column = 0; column < 5; ++column) {
            QCOMPARE(Records(&form)->Cell(1, column)->backColour, QColor(0xF9, 0x8E, 0xA7));
        }
        // The form's button keeps the focus after the edit.
        QVERIFY(!Records(&form)->hasFocus());
        const QRect cell = Records(&form)->visualRect(Records(&form)->model()->index(1, 1));
        const QImage shown = Records(&form)->viewport()->grab().toImage();
        // The pixel is sampled 4 pixels in from the cell's left edge at its vertical centre,
        // inside the frame that marks the selection, where the sale colour must still show.
        QCOMPARE(shown.pixelColor(cell.left() + 4, cell.center().y()), QColor(0xF9, 0x8E, 0xA7));
    }

    // Cancel discards the typed 7: the purchase keeps its 100 shares and the document stays
    // unmodified.
    void editingAPurchaseCancelled() {
        Settings settings;
        CKx7Doc doc(settings);
        Fill(doc);
        CEditDlg form(doc, nullptr);
        form.show();
        SelectRow(&form, 0);
        WhenModal([](QWidget* purchaseForm) {
            Type(FieldOf<QLineEdit>(purchaseForm, QStringLiteral("Number of shares")),
                 QStringLiteral("7"));
            Click(purchaseForm, QStringLiteral("Cancel"));
        });
        Click(&form, QStringLiteral("Edit"));
        QCOMPARE(doc.Purchases()[0]->shares, 100.0f);
        QVERIFY(!doc.IsModified());
    }

    // Home and End go to the first and the last record, as in any list.
    void homeAndEndGoToTheFirstAndLastRecord() {
        Settings settings;
        CKx7Doc doc(settings);
        Fill(doc);
        CEditDlg form(doc, nullptr);
        form.show();
        // The test starts from the middle row 2. End moves to row 4, the last of five, and Home
        // moves back to row 0 with the selection following it.
        SelectRow(&form, 2);
        CXListCtrl* list = Records(&form);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_End);
        QCOMPARE(list->currentIndex().row(), 4);
        QTest::keyClick(list, Qt::Key_Home);
        QCOMPARE(list->currentIndex().row(), 0);
        QCOMPARE(list->selectionModel()->selectedRows().first().row(), 0);
    }

    // With no row selected, neither button opens a modal, so no handler is set.
    void nothingSelectedDoesNothing() {
        Settings settings;
        CKx7Doc doc(settings);
        Fill(doc);
        CEditDlg form(doc, nullptr);
        form.show();
        Click(&form, QStringLiteral("Delete"));
        Click(&form, QStringLiteral("Edit"));
        QCOMPARE(Records(&form)->RowCount(), 5);
        QVERIFY(!doc.IsModified());
    }

private:
    // Holds the fixed clock between init and cleanup.
    std::unique_ptr<ScopedClock> m_clock;
};

// Registers the class with the GUI test runner under this name.
static const GuiTestRegistration<EditDlgTest> registration("EditDlg_test");

#include "EditDlg_test.moc"
