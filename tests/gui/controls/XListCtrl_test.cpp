/*
 * Builds a CXListCtrl in each slot and checks it from the outside. Header clicks cycle a column
 * through ascending, descending and the insertion order, and the cell comparison puts numbers by
 * value, dates year first, and text after numbers. The empty list draws a message until a row
 * arrives, and cells keep their colours, bold flag and a user pointer. Printing lays out whole
 * rows as text and returns the row it stopped at. The helpers read one column's texts, click a
 * header section at its middle, and count dark pixels in a grabbed image.
 */
#include "desktop/controls/XListCtrl.h"

#include <QHeaderView>
#include <QPainter>
#include <QTest>

#include "desktop/controls/XHeaderCtrl.h"
#include "desktop/controls/XListCompare.h"
#include "support/GuiTestRegistry.h"
#include "support/RecordingPaintDevice.h"

namespace {

// Reads the rows top to bottom as the control now orders them, so after a sort the list shows the
// sorted order.
QStringList Column(const CXListCtrl& list, int column) {
    QStringList texts;
    for (int row = 0; row < list.RowCount(); ++row) {
        texts << list.GetItemText(row, column);
    }
    return texts;
}

// sectionViewportPosition is relative to the header's viewport, so the click goes to the viewport.
// For example, column 1 after a 120-wide column 0 with width 80 is clicked at x 160.
void ClickHeader(CXListCtrl& list, int column) {
    QHeaderView* header = list.horizontalHeader();
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

// Both edges of the area are inclusive. A pixel whose qGray is below 100 counts as dark, so text
// counts and a light background does not.
int DarkPixels(const QImage& image, const QRect& area) {
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            dark += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
        }
    }
    return dark;
}

}  // namespace

class XListCtrlTest final : public QObject {
    Q_OBJECT

private slots:
    // In the last row, "12a" sorts by its leading 12, between 3 and 100. As plain text the order
    // would be "100", "12a", "3".
    void headerClicksCycleAscendingDescendingUnsorted_data() {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("ascending");
        QTest::newRow("money") << QStringList{"12.5000", "-3.2500", "100.0000", "9.0000"}
                               << QStringList{"-3.2500", "9.0000", "12.5000", "100.0000"};
        QTest::newRow("dates") << QStringList{"05/17/2024", "12/01/2023", "01/02/2024"}
                               << QStringList{"12/01/2023", "01/02/2024", "05/17/2024"};
        QTest::newRow("symbols") << QStringList{"MSFT", "AAPL", "IBM"}
                                 << QStringList{"AAPL", "IBM", "MSFT"};
        QTest::newRow("leading number")
            << QStringList{"12a", "3", "100"} << QStringList{"3", "12a", "100"};
    }

    // Column 1 holds each row's insertion index as text. That gives a second column to click at
    // the end.
    void headerClicksCycleAscendingDescendingUnsorted() {
        QFETCH(QStringList, texts);
        QFETCH(QStringList, ascending);
        CXListCtrl list;
        list.resize(300, 200);
        list.InsertColumn(0, QStringLiteral("Key"), Qt::AlignLeft, 120);
        list.InsertColumn(1, QStringLiteral("Order"), Qt::AlignRight, 80);
        for (int i = 0; i < texts.size(); ++i) {
            // InsertItem returns the row the item took, which SetItemText then addresses.
            const int row = list.InsertItem(i, texts[i]);
            QVERIFY(list.SetItemText(row, 1, QString::number(i)));
        }
        list.show();
        // The header must be shown and laid out before its section positions can be used for the
        // clicks.
        QVERIFY(QTest::qWaitForWindowExposed(&list));

        ClickHeader(list, 0);
        QCOMPARE(Column(list, 0), ascending);
        QCOMPARE(list.Header().SortDirection(), CXListCtrl::kAscending);
        ClickHeader(list, 0);
        // Reversing the ascending list gives the descending one, because no two keys in any data
        // row compare equal.
        QStringList descending = ascending;
        std::reverse(descending.begin(), descending.end());
        QCOMPARE(Column(list, 0), descending);
        ClickHeader(list, 0);
        // The third click drops the sort, and the rows return to the order they were inserted in.
        QCOMPARE(Column(list, 0), texts);
        QCOMPARE(list.SortDirection(), CXListCtrl::kUnsorted);
        // The column stays owner-drawn once it has been the sort column.
        QVERIFY(list.Header().IsOwnerDrawn(0));
        QVERIFY(!list.Header().IsOwnerDrawn(1));
        // Another column starts again at ascending.
        ClickHeader(list, 1);
        QCOMPARE(list.SortColumn(), 1);
        QCOMPARE(list.SortDirection(), CXListCtrl::kAscending);
    }

    // The sort is set while the list is empty, and the rows are then appended at the end.
    // RepeatSort applies the stored column and direction again, which gives CC, BB, AA.
    void repeatSortKeepsTheSortAfterARefill() {
        CXListCtrl list;
        list.InsertColumn(0, QStringLiteral("Symbol"), Qt::AlignLeft, 100);
        list.SortByColumn(0, CXListCtrl::kDescending);
        for (const char* symbol : {"BB", "CC", "AA"}) {
            list.InsertItem(list.RowCount(), QString::fromLatin1(symbol));
        }
        list.RepeatSort();
        QCOMPARE(Column(list, 0), (QStringList{"CC", "BB", "AA"}));
    }

    // Direction 0 is ascending and 1 is descending. For 9.5 against 10 the result flips from -1 to
    // 1. By value, not as text, where "10" would come before "9.5".
    void comparisons_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("expected");
        QTest::newRow("numbers ascending") << "9.5"
                                           << "10" << 0 << -1;
        QTest::newRow("numbers descending") << "9.5"
                                            << "10" << 1 << 1;
        QTest::newRow("number before text") << "5"
                                            << "abc" << 0 << -1;
        QTest::newRow("12a by its number") << "12a"
                                           << "13" << 0 << -1;
        // Compared year first, so 12/31/2023 comes before 01/01/2024 even though "12" is greater
        // than "01".
        QTest::newRow("dates by year first") << "12/31/2023"
                                             << "01/01/2024" << 0 << -1;
        QTest::newRow("equal dates") << "01/02/2024"
                                     << "01/02/2024" << 0 << 0;
        QTest::newRow("text") << "bb"
                              << "aa" << 0 << 1;
        // A one-character text counts as a number: no digits read as 0.
        QTest::newRow("one character") << "b"
                                       << "a" << 0 << 0;
    }

    void comparisons() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, direction);
        QFETCH(int, expected);
        QCOMPARE(CompareCellTexts(a, b, direction), expected);
    }

    // An empty text and a single letter both count as numeric-looking, which matches the
    // one-character comparison row. A date must have two-digit parts separated by slashes.
    void lookingLikeNumbersAndDates() {
        QVERIFY(IsNumericLooking(QString()));
        QVERIFY(IsNumericLooking(QStringLiteral("x")));
        QVERIFY(IsNumericLooking(QStringLiteral("-3.25%")));
        QVERIFY(!IsNumericLooking(QStringLiteral("A1")));
        QVERIFY(IsDateLooking(QStringLiteral("01/02/2024")));
        QVERIFY(!IsDateLooking(QStringLiteral("01-02-2024")));
        QVERIFY(!IsDateLooking(QStringLiteral("1/2/2024")));
    }

    // The band is one text line high and starts 10 pixels below the header, where the message is
    // drawn. More than 20 dark pixels there means text.
    void emptyListShowsItsMessageUntilARowArrives() {
        CXListCtrl list;
        list.resize(300, 120);
        list.InsertColumn(0, QStringLiteral("Symbol"), Qt::AlignLeft, 290);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        const int headerHeight = list.horizontalHeader()->height();
        const QRect band(0, headerHeight + 10, 300, list.fontMetrics().height());
        QVERIFY(DarkPixels(list.grab().toImage(), band) > 20);

        // Even a row with empty text ends the message, so the band comes out with no dark pixels.
        list.InsertItem(0, QString());
        QCOMPARE(DarkPixels(list.grab().toImage(), band.adjusted(0, 0, 0, 0)), 0);
    }

    void cellsKeepTheirColoursAndBoldFlag() {
        CXListCtrl list;
        list.resize(300, 120);
        list.InsertColumn(0, QStringLiteral("Symbol"), Qt::AlignLeft, 100);
        list.InsertColumn(1, QStringLiteral("Value"), Qt::AlignRight, 100);
        const int row = list.InsertItem(0, QStringLiteral("XYZ"));
        // The two colours passed here are the text and the background. Column 2 and row 1 do not
        // exist, so those calls return false, and a negative insert position gives -1.
        QVERIFY(list.SetItemText(row, 1, QStringLiteral("1.00"), Qt::black, QColor(255, 80, 80)));
        QVERIFY(list.SetCellBold(row, 0, true));
        QVERIFY(!list.SetItemText(row, 2, QStringLiteral("no such column")));
        QVERIFY(!list.SetItemText(1, 0, QStringLiteral("no such row")));
        QCOMPARE(list.InsertItem(-1, QStringLiteral("x")), -1);
        // -1 colours: the control's own.
        QVERIFY(list.SetItemText(row, 0, QStringLiteral("XYZ"), QColor(), QColor()));
        // An invalid QColor falls back to the palette's Base colour. The bold flag set before
        // survives setting the text again.
        QCOMPARE(list.Cell(row, 0)->backColour, list.palette().color(QPalette::Base));
        QVERIFY(list.Cell(row, 0)->bold);

        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // Clearing the selection keeps the highlight off the cell whose background is sampled.
        list.clearSelection();
        const QImage image = list.grab().toImage();
        const QRect cell = list.visualRect(list.model()->index(row, 1));
        // visualRect is in viewport coordinates, and the grabbed image has the header above the
        // viewport, so the header height is added. The offset (4, 3) moves off the cell's edge.
        const QPoint inside =
            cell.topLeft() + QPoint(4, 3) + QPoint(0, list.horizontalHeader()->height());
        QCOMPARE(QColor(image.pixel(inside)), QColor(255, 80, 80));
        QVERIFY(list.grab().save(QStringLiteral(QT_TESTCASE_BUILDDIR "/xlistctrl.png")));
    }

    // GetItemUserData returns the pointer that was stored, and nullptr for a row that does not
    // exist.
    void userDataBelongsToTheRow() {
        CXListCtrl list;
        list.InsertColumn(0, QStringLiteral("Symbol"), Qt::AlignLeft, 100);
        int value = 7;
        list.InsertItem(0, QStringLiteral("A"));
        QVERIFY(list.SetItemUserData(0, &value));
        QCOMPARE(list.GetItemUserData(0), static_cast<void*>(&value));
        QCOMPARE(list.GetItemUserData(1), nullptr);
        QVERIFY(list.DeleteItem(0));
        QCOMPARE(list.RowCount(), 0);
    }

    // On paper the rows are text at the page's resolution, whole rows only: what has no
    // room is left for the next page, where the header comes again.
    void printsWholeRowsAsTextAndSaysWhereItStopped() {
        // Each value text gets a two-digit suffix, so row 3 reads "1,060,497.03". That keeps every
        // cell text unique and lets it be counted once on paper.
        CXListCtrl list;
        list.InsertColumn(0, QStringLiteral("Symbol"), Qt::AlignLeft, 60);
        list.InsertColumn(1, QStringLiteral("Value"), Qt::AlignRight, 120);
        for (int row = 0; row < 12; ++row) {
            list.InsertItem(row, QStringLiteral("S%1").arg(row));
            list.SetItemText(row, 1, QStringLiteral("1,060,497.%1").arg(row, 2, 10, QChar('0')),
                             Qt::black, QColor(255, 200, 200));
        }
        // A fixed header of 20 and rows of 16 make the page arithmetic exact: 20 + 5 * 16 + 8 =
        // 108.
        list.horizontalHeader()->setFixedHeight(20);
        list.verticalHeader()->setDefaultSectionSize(16);
        list.resize(180, 100);  // room on the screen for a few rows: the page has its own
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));

        RecordingPaintDevice page;
        QPainter painter(&page);
        // The factor 300/96 is about 3.125. The rectangles passed below are in the scaled units.
        painter.scale(300.0 / 96.0, 300.0 / 96.0);
        // Room for the header, five rows and half of a sixth.
        const int header = list.horizontalHeader()->height();
        const int rowHeight = list.verticalHeader()->defaultSectionSize();
        // A height of 108 leaves the sixth row half its room, so the first call prints five rows
        // and returns 5. The second call starts at row 5 with room for the rest and returns 12,
        // the row count.
        QCOMPARE(list.PaintToPrinter(painter,
                                     QRect(0, 0, 180, header + 5 * rowHeight + rowHeight / 2), 0),
                 5);
        QCOMPARE(list.PaintToPrinter(painter, QRect(0, 200, 180, 1000), 5), 12);
        painter.end();

        const QStringList& texts = page.Recorded().texts;
        // No pictures are recorded: the rows go down as text. The header's "Symbol" appears once
        // on each of the two pages, and every cell text appears exactly once.
        QCOMPARE(page.Recorded().pictures, 0);
        QCOMPARE(texts.count(QStringLiteral("Symbol")), 2);
        for (int row = 0; row < 12; ++row) {
            QCOMPARE(texts.count(list.GetItemText(row, 0)), 1);
            QCOMPARE(texts.count(list.GetItemText(row, 1)), 1);
        }
    }

    void printsTheEmptyListsMessage() {
        CXListCtrl list;
        list.InsertColumn(0, QStringLiteral("Symbol"), Qt::AlignLeft, 100);
        RecordingPaintDevice page;
        QPainter painter(&page);
        // The empty list prints no rows and returns 0.
        QCOMPARE(list.PaintToPrinter(painter, QRect(0, 0, 200, 200), 0), 0);
        painter.end();
        // The recorded texts are joined with spaces, so the check holds whether the message is
        // recorded as one text or several.
        QVERIFY(page.Recorded()
                    .texts.join(QLatin1Char(' '))
                    .contains(QStringLiteral("There are no items")));
    }
};

// Registers the class with the GUI test runner under this name.
static const GuiTestRegistration<XListCtrlTest> registration("XListCtrl_test");

#include "XListCtrl_test.moc"
