/*
 * Drives the portfolio dashboard view through its document and checks what its holdings list,
 * alert list, alert link and printout show. Each test builds a ViewFixture, which owns the
 * settings, the document, a worker that does no price updates and a shown view over all three. The
 * tests then add lots and alerts to the document and read the view's lists back cell by cell. Most
 * tests call Repaint after changing the document, while operationsShowWithoutARepaint checks that
 * the document's own operations reach the view unasked. Painting, printing and clicks are checked
 * to leave the document and the on-screen layout as they were.
 */
#include "desktop/mainwindow/Kx7View.h"

#include <QFile>
#include <QPrinter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "core/figures/UpdateWorkerSwitch.h"
#include "core/figures/ViewGeometry.h"
#include "core/model/Kx7Doc.h"
#include "core/settings/Settings.h"
#include "desktop/controls/XListCtrl.h"
#include "desktop/forms/Beep.h"
#include "support/GuiTestRegistry.h"

namespace {

// Appends a lot with the given shares and purchase price, then sets its market price directly, so
// price moves can be set up without a price update. The document takes the unique_ptr, and the
// returned reference points at the lot it now holds.
CPurchase& AddLot(CKx7Doc& doc, const char* symbol, float shares, float price, float market) {
    CPurchase& lot = doc.AppendPurchase(
        std::make_unique<CPurchase>(symbol, "Co", shares, price, 0, 0.0f, "Direct Purchase", ""));
    lot.marketPrice = market;
    return lot;
}

// Fields are built in declaration order, so the settings, the document and the worker exist before
// the view is constructed with references to them; moving view above them would hand it unbuilt
// objects.
struct ViewFixture {
    // The view is shown and waited on until it is exposed, so the list geometry and the mouse
    // positions the tests use are real.
    ViewFixture() : view(doc, settings, worker) {
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
    }

    // Reads column 0 of every holdings row, which holds the symbol with a leading space and any
    // alert mark, e.g. " XYZ-".
    QStringList HoldingSymbols() {
        QStringList symbols;
        for (int row = 0; row < view.HoldingsList().RowCount(); ++row) {
            symbols << view.HoldingsList().GetItemText(row, 0);
        }
        return symbols;
    }

    Settings settings;
    CKx7Doc doc{settings};
    NoUpdateWorker worker;
    CKx7View view;
};

// A point 20 right and 10 down from the top-left corner of the alert link's rectangle, so it lies
// inside the link; kOffLink is the release spot away from it.
const QPoint kLink(view_layout::kAlertLink.left + 20, view_layout::kAlertLink.top + 10);
const QPoint kOffLink(100, 200);

}  // namespace

class Kx7ViewTest final : public QObject {
    Q_OBJECT

private slots:
    // XYZ was bought at 10 and is now at 8. That crosses the low mark of 9 and is a 20% drop, more
    // than the 10% limit, so it gives two alert rows. The first shows the mark 9.00 against the
    // price 8.00, and the second shows the drop 20.00% against the limit 10.00%.
    void crossedLowMarkAndPercentDownGiveTwoRedRows() {
        ViewFixture f;
        AddLot(f.doc, "XYZ", 10, 10, 8);
        AddLot(f.doc, "HIGH", 10, 10, 12);
        f.doc.SetAlert("XYZ", {.lowMark = 9.0, .percentDown = 10.0});
        f.doc.SetAlert("HIGH", {.highMark = 12.0});
        f.view.Repaint();

        CXListCtrl& alerts = f.view.AlertList();
        QCOMPARE(alerts.RowCount(), 2);
        QCOMPARE(alerts.GetItemText(0, 0), QStringLiteral(" XYZ"));
        QCOMPARE(alerts.GetItemText(0, 1), QStringLiteral("9.00"));
        QCOMPARE(alerts.GetItemText(0, 2), QStringLiteral("8.00"));
        QCOMPARE(alerts.GetItemText(1, 1), QStringLiteral("20.00%"));
        QCOMPARE(alerts.GetItemText(1, 2), QStringLiteral("10.00%"));
        for (int row = 0; row < 2; ++row) {
            QCOMPARE(alerts.Cell(row, 1)->backColour, QColor(255, 80, 80));
        }
        // The price equal to the high mark fires nothing: HIGH has no mark.
        QCOMPARE(f.HoldingSymbols(), (QStringList{" HIGH", " XYZ-"}));
        // XYZ's holding carries the "-" mark and is bold, while HIGH, with nothing fired, stays
        // plain.
        QVERIFY(f.view.HoldingsList().Cell(1, 0)->bold);
        QVERIFY(!f.view.HoldingsList().Cell(0, 0)->bold);
    }

    // Three lots of one share bought at 1 are worth 10, 30 and 20. By value that gives CCC, AAA,
    // BBB. By percent the gains are 2900%, 1900% and 900%, which gives the same order. By symbol
    // the order is alphabetical.
    void holdingsOrder_data() {
        QTest::addColumn<int>("grouping");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("Symbol") << int(PieGrouping::kBySymbol)
                                << QStringList{" AAA", " BBB", " CCC"};
        QTest::newRow("Value") << int(PieGrouping::kByValue) << QStringList{" CCC", " AAA", " BBB"};
        QTest::newRow("Percent") << int(PieGrouping::kByPercent)
                                 << QStringList{" CCC", " AAA", " BBB"};
    }

    void holdingsOrder() {
        QFETCH(int, grouping);
        QFETCH(QStringList, expected);
        ViewFixture f;
        // The grouping is set before the lots are added and the view repainted, so the first fill
        // already uses it.
        f.settings.pieGrouping = static_cast<PieGrouping>(grouping);
        AddLot(f.doc, "BBB", 1, 1, 10);
        AddLot(f.doc, "CCC", 1, 1, 30);
        AddLot(f.doc, "AAA", 1, 1, 20);
        f.view.Repaint();
        QCOMPARE(f.HoldingSymbols(), expected);
        // Row colours follow the order, as the pie's slices do.
        QCOMPARE(f.view.HoldingsList().Cell(0, 0)->backColour, QColor(80, 255, 80));
    }

    // The editor request needs both the press and the release on the link. A press on the link
    // that moves off and is released elsewhere clears the pressed flag and emits nothing. A full
    // click on the link emits once.
    void editLinkOpensTheEditorOnlyWhenReleasedOnIt() {
        ViewFixture f;
        QSignalSpy editor(&f.view, &CKx7View::AlertEditorRequested);
        QTest::mousePress(&f.view, Qt::LeftButton, {}, kLink);
        QVERIFY(f.view.LinkPressed());
        QTest::mouseMove(&f.view, kOffLink);
        QTest::mouseRelease(&f.view, Qt::LeftButton, {}, kOffLink);
        QCOMPARE(editor.count(), 0);
        QVERIFY(!f.view.LinkPressed());

        QTest::mouseClick(&f.view, Qt::LeftButton, {}, kLink);
        QCOMPARE(editor.count(), 1);
    }

    // GE at 160 is above its high mark of 150, so its holding reads " GE+". A click on a cell of
    // that row, here column 1, asks for the summary of "GE", with the space and the mark dropped.
    void holdingsClickNamesTheSymbolWithoutItsMark() {
        ViewFixture f;
        AddLot(f.doc, "GE", 10, 100, 160);
        f.doc.SetAlert("GE", {.highMark = 150.0});
        f.view.Repaint();
        QSignalSpy summary(&f.view, &CKx7View::SymbolSummaryRequested);
        CXListCtrl& list = f.view.HoldingsList();
        QCOMPARE(list.GetItemText(0, 0), QStringLiteral(" GE+"));
        // Clicks the centre of row 0, column 1, in viewport coordinates, which is where the item
        // view takes its mouse input.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                          list.visualRect(list.model()->index(0, 1)).center());
        QCOMPARE(summary.count(), 1);
        QCOMPARE(summary.at(0).at(0).toString(), QStringLiteral("GE"));

        // Below the last row: nothing.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(20, 180));
        QCOMPARE(summary.count(), 1);
        // The list is refilled after the summary closes.
        QCOMPARE(list.RowCount(), 1);
    }

    // After NewDocument, the view needs OnInitialUpdate and a repaint before it drops the old
    // holding; then both lists are empty.
    void newPortfolioEmptiesTheLists() {
        ViewFixture f;
        AddLot(f.doc, "XYZ", 10, 10, 8);
        f.view.Repaint();
        QCOMPARE(f.view.HoldingsList().RowCount(), 1);
        f.doc.NewDocument();
        f.view.OnInitialUpdate();
        f.view.Repaint();
        QCOMPARE(f.view.HoldingsList().RowCount(), 0);
        QCOMPARE(f.view.AlertList().RowCount(), 0);
    }

    // The view follows the document's announcements: an operation, a price and an alert
    // show without anyone asking the view to repaint.
    void operationsShowWithoutARepaint() {
        ViewFixture f;
        // Purchase is the document's own operation, unlike AddLot, and the holding appears with no
        // call to Repaint.
        f.doc.Purchase({.symbol = "XYZ",
                        .companyName = "XYZ Corp",
                        .shares = 10,
                        .price = 10.0f,
                        .date = 0,
                        .commission = 0.0f,
                        .purchaseType = "Direct Purchase",
                        .comment = ""});
        QCOMPARE(f.HoldingSymbols(), QStringList{QStringLiteral(" XYZ")});
        f.doc.SetMarketPrice("XYZ", 12.5f);
        QCOMPARE(f.view.HoldingsList().GetItemText(0, 2), QStringLiteral("12.50"));
        f.doc.SetAlert("XYZ", {.highMark = 12.0});
        QCOMPARE(f.view.AlertList().RowCount(), 1);
        QCOMPARE(f.HoldingSymbols(), QStringList{QStringLiteral(" XYZ+")});
    }

    // Painting reads: an unchanged portfolio painted again and again keeps its revision,
    // its flag and its alert states, and nothing beeps.
    void paintingChangesNothing() {
        ViewFixture f;
        AddLot(f.doc, "XYZ", 10, 10, 8);
        f.doc.SetAlert("XYZ", {.lowMark = 9.0});
        // Clears the modified flag, so a flag raised by painting would show.
        f.doc.SetModified(false);
        f.view.Repaint();
        int beeps = 0;
        // Swaps in a recorder that counts beeps and keeps the one it replaces; that one is put
        // back after the loop so later tests are unaffected.
        const BeepRecorder previous = SetBeepRecorder([&beeps](int, int) { ++beeps; });
        const std::uint64_t revision = f.doc.Revision();
        const std::int32_t state = f.doc.AlertState("XYZ");

        for (int i = 0; i < 3; ++i) {
            // repaint paints at once and grab renders the widget again, so each pass paints twice.
            f.view.repaint();
            f.view.grab();
        }

        SetBeepRecorder(previous);
        QCOMPARE(f.doc.Revision(), revision);
        QVERIFY(!f.doc.IsModified());
        QCOMPARE(f.doc.AlertState("XYZ"), state);
        QCOMPARE(beeps, 0);
    }

    // The dashboard's holdings list shows a dozen rows; the printout shows them all, the
    // rest on a page of their own, and the window afterwards is as it was.
    void printingLeavesNoHoldingOut() {
        ViewFixture f;
        // Sixty lots named with two zero-padded digits, S00 to S59, far more rows than the
        // dashboard's list shows.
        for (int lot = 0; lot < 60; ++lot) {
            AddLot(f.doc, qPrintable(QStringLiteral("S%1").arg(lot, 2, 10, QChar('0'))), 10, 10,
                   11);
        }
        f.view.Repaint();
        // Kept so that after printing the list can be checked to be back at its on-screen place
        // and size.
        const QRect listOnScreen = f.view.HoldingsList().geometry();
        const QTemporaryDir folder;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.filePath(QStringLiteral("view.pdf")));
        f.view.Print(printer, QStringLiteral("Lots.kx7"));

        QFile file(printer.outputFileName());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // "/Type /Page" is counted only when a newline, carriage return or space follows, so page
        // objects are counted and "/Type /Pages" is skipped. Two pages means the dashboard plus
        // one page holding the remaining holdings.
        QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") +
                     bytes.count("/Type /Page "),
                 2);
        QCOMPARE(f.view.HoldingsList().geometry(), listOnScreen);
    }
};

// Registers the class under "Kx7View_test" through a static object built when the program starts.
static const GuiTestRegistration<Kx7ViewTest> registration("Kx7View_test");

#include "Kx7View_test.moc"
