/*
 * Tests the performance window against a fixed clock, the demo portfolio and a generated close
 * history, reading and driving its widgets as a user would. The dialog is built from the fixture's
 * document and a history, then checked through its labelled combo boxes, its returns table, its
 * date edits and the chart's per-day text. Helpers find a combo box by the text of its buddy label
 * and set a custom period end-first. Screenshots go to the screenshot folder, and a PDF goes to a
 * temporary folder.
 */
#include "desktop/reports/PerformanceDlg.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <string_view>

#include "ReportDialogSupport.h"
#include "core/quotes/PriceHistory.h"
#include "desktop/reports/PerformanceChart.h"
#include "desktop/reports/ReportPrinting.h"
#include "support/DarkPalette.h"
#include "support/FrameFixture.h"
#include "support/GuiTestRegistry.h"

namespace {

// A history as a quote service's daily download gives it: a close on each weekday from
// 2014 to the test's today for the demo's symbols and an index fund, each a steady climb
// with waves of its own, and CRNR without closes from March to May 2020.
PriceHistory FetchedHistory() {
    struct Symbol {
        const char* name;
        double start;
        double yearlyGrowth;
    };
    const Symbol symbols[] = {{"ACME", 16.0, 0.12},
                              {"BLUE", 40.0, 0.03},
                              {"CRNR", 12.0, 0.05},
                              {"DLTA", 30.0, 0.08},
                              {"IDX", 180.0, 0.07}};
    // Dereferenced without a check, so each of these calendar days must be one that PriceDayOf
    // accepts.
    const PriceDay first = *PriceDayOf(2014, 1, 2);
    const PriceDay last = PriceDayAt(ReportTestNow());
    const PriceDay gapFrom = *PriceDayOf(2020, 3, 1);
    const PriceDay gapTo = *PriceDayOf(2020, 5, 31);
    PriceHistory history;
    // Walks every calendar day and keeps only weekdays. For example, day 3 (1970-01-04) gives (3 +
    // 4) % 7 = 0 and is skipped as a Sunday.
    for (PriceDay day = first; day <= last; ++day) {
        const int weekday = (day + 4) % 7;  // 1970-01-01 was a Thursday; 0 is Sunday
        if (weekday == 0 || weekday == 6) {
            continue;
        }
        // Years elapsed since the first day. After 730 days this is 2.0, so ACME's trend factor is
        // exp(0.12 × 2), about 1.27.
        const double years = (day - first) / 365.0;
        for (const Symbol& symbol : symbols) {
            // The gap is inclusive at both ends and removes only CRNR's closes, so the other
            // symbols still have a close on each of those days.
            if (std::string_view(symbol.name) == "CRNR" && day >= gapFrom && day <= gapTo) {
                continue;
            }
            // Each symbol's start price also shifts its wave's phase. For ACME on the first day,
            // sin(16) is about −0.288, so the wave is about 0.957 and the close is about 15.31.
            const double wave = 1.0 + 0.15 * std::sin(years * 2.1 + symbol.start);
            history.Record(
                symbol.name, day,
                static_cast<float>(symbol.start * std::exp(symbol.yearlyGrowth * years) * wave));
        }
    }
    return history;
}

QTableWidget& ReturnsTable(const CPerformanceDlg& dialog) {
    return dialog.Returns();
}

// Reads every row's text in `column`. It expects each of those cells to hold an item.
QStringList Column(const QTableWidget& table, int column) {
    QStringList cells;
    for (int row = 0; row < table.rowCount(); ++row) {
        cells << table.item(row, column)->text();
    }
    return cells;
}

// Compares label texts with the '&' mnemonic markers removed, so "&Period" matches "Period", and
// returns that label's buddy. If no label matches, qFatal ends the whole run rather than failing
// one test.
QComboBox& BoxLabelled(const QWidget& dialog, const QString& label) {
    for (QLabel* each : dialog.findChildren<QLabel*>()) {
        if (each->text().remove(QLatin1Char('&')) == label) {
            return *qobject_cast<QComboBox*>(each->buddy());
        }
    }
    qFatal("no field labelled %s", qPrintable(label));
}

// Whether a label of the dialog holds `text`.
bool Says(const QWidget& dialog, const QString& text) {
    // Matches on a substring of any label in the dialog, hidden or shown.
    const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
    return std::any_of(labels.begin(), labels.end(),
                       [&](const QLabel* label) { return label->text().contains(text); });
}

void Choose(QComboBox& box, const QString& text) {
    box.setFocus();
    // findText gives −1 for an absent entry, which leaves the box with no current item rather than
    // failing here.
    box.setCurrentIndex(box.findText(text));
}

// A custom period from `from` to `to`: the end is set first, so the start is never after it.
void ChooseSpan(QDialog& dialog, const QDate& from, const QDate& to) {
    Choose(BoxLabelled(dialog, QStringLiteral("Period")), QStringLiteral("Custom"));
    // Takes the first date edit found as the period's start and the last as its end.
    const QList<QDateEdit*> dates = dialog.findChildren<QDateEdit*>();
    dates.last()->setDate(to);
    dates.first()->setDate(from);
}

}  // namespace

class PerformanceDlgTest final : public QObject {
    Q_OBJECT

private slots:
    // Every date checked below depends on this fixed time: the end date edit is expected at
    // 2024-06-03 and "This year" at 2024-01-01.
    void initTestCase() { Clock::SetFixed(ReportTestNow()); }
    void cleanupTestCase() { Clock::UseSystemTime(); }

    void opensOnEveryYearWithEachHoldingsReturns() {
        DemoFixture f;
        const PriceHistory history = FetchedHistory();
        CPerformanceDlg dialog(f.doc, history, nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(BoxLabelled(dialog, QStringLiteral("Period")).currentText(),
                 QStringLiteral("All"));
        const QTableWidget& table = ReturnsTable(dialog);
        QCOMPARE(Column(table, 0).first(), QStringLiteral("Total"));
        QVERIFY(Column(table, 0).contains(QStringLiteral("ACME")));
        // Columns 0 and 1 are skipped. Each later column's first row, the Total row, must be shown
        // as a percentage.
        for (int column = 2; column < table.columnCount(); ++column) {
            QVERIFY2(Column(table, column).first().endsWith(QLatin1Char('%')),
                     qPrintable(Column(table, column).first()));
        }
        // The chart covers the first record's day to today.
        QCOMPARE(dialog.findChildren<QDateEdit*>().last()->date(), QDate(2024, 6, 3));
        QVERIFY(dialog.Chart().DayText(0).startsWith(QStringLiteral("2014-")));
        // The gap in CRNR's closes is said.
        QVERIFY(Says(dialog, QStringLiteral("carried forward")));
        QVERIFY(dialog.grab().save(ScreenshotFolder() + QStringLiteral("/performance.png")));
    }

    void aPeriodAndABenchmarkAreChosen() {
        DemoFixture f;
        const PriceHistory history = FetchedHistory();
        CPerformanceDlg dialog(f.doc, history, nullptr);
        dialog.show();
        Choose(BoxLabelled(dialog, QStringLiteral("Period")), QStringLiteral("This year"));
        const QList<QDateEdit*> dates = dialog.findChildren<QDateEdit*>();
        QCOMPARE(dates.first()->date(), QDate(2024, 1, 1));
        // A preset period fixes the start date, so its edit is disabled until "Custom" is chosen.
        QVERIFY(!dates.first()->isEnabled());
        QVERIFY(dialog.Chart().DayText(0).startsWith(QStringLiteral("2024-01-01")));

        Choose(BoxLabelled(dialog, QStringLiteral("Benchmark")), QStringLiteral("IDX"));
        // With a benchmark chosen, the day text includes the benchmark's symbol followed by a
        // space.
        QVERIFY(dialog.Chart().DayText(0).contains(QStringLiteral("IDX ")));

        Choose(BoxLabelled(dialog, QStringLiteral("Period")), QStringLiteral("Custom"));
        QVERIFY(dates.first()->isEnabled());
        dates.first()->setDate(QDate(2023, 6, 1));
        QVERIFY(dialog.Chart().DayText(0).startsWith(QStringLiteral("2023-06-01")));
    }

    // A day inside CRNR's gap stands on its last close before the gap, and the chart says so
    // on that day and no other.
    void theDaysOfAGapAreMarked() {
        DemoFixture f;
        const PriceHistory history = FetchedHistory();
        CPerformanceDlg dialog(f.doc, history, nullptr);
        ChooseSpan(dialog, QDate(2020, 2, 3), QDate(2020, 7, 1));
        const PerformanceChart& chart = dialog.Chart();
        // Turns a 2020 date into a chart index by counting calendar days from the period's start.
        // For example, 2020-04-15 gives 29 + 31 + 12 = 72. This relies on the chart having one
        // entry per calendar day, weekends included.
        const auto dayOf = [](int month, int day) {
            return static_cast<std::size_t>(QDate(2020, 2, 3).daysTo(QDate(2020, month, day)));
        };
        QVERIFY(!chart.DayText(dayOf(2, 3)).contains(QStringLiteral("carried forward")));
        QVERIFY(chart.DayText(dayOf(4, 15)).endsWith(QStringLiteral("(price carried forward)")));
        QVERIFY(!chart.DayText(dayOf(6, 15)).contains(QStringLiteral("carried forward")));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(dialog.Chart().grab().save(ScreenshotFolder() +
                                           QStringLiteral("/performance-gap.png")));
    }

    // BLUE's quarterly dividend of 164.00 on 2015-06-20 is marked on its day.
    void aDividendIsMarkedOnItsDay() {
        DemoFixture f;
        const PriceHistory history = FetchedHistory();
        CPerformanceDlg dialog(f.doc, history, nullptr);
        ChooseSpan(dialog, QDate(2015, 6, 1), QDate(2015, 7, 1));
        const PerformanceChart& chart = dialog.Chart();
        // Index 19 from 2015-06-01 is 2015-06-20, a Saturday, so calendar days rather than trading
        // days are counted. Index 18, the day before, must carry no dividend.
        QVERIFY(chart.DayText(19).startsWith(QStringLiteral("2015-06-20")));
        QVERIFY2(chart.DayText(19).contains(QStringLiteral("  Dividends 164.00")),
                 qPrintable(chart.DayText(19)));
        QVERIFY(!chart.DayText(18).contains(QStringLiteral("Dividends")));
    }

    void hoverShowsTheDayUnderThePointer() {
        DemoFixture f;
        const PriceHistory history = FetchedHistory();
        CPerformanceDlg dialog(f.doc, history, nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        PerformanceChart& chart = dialog.Chart();
        // The pointer sits 20 px inside the right edge at mid height, which lies over a day near
        // the period's end. QTRY_VERIFY then polls while hover events are processed.
        QTest::mouseMove(&chart, QPoint(chart.width() - 20, chart.height() / 2));
        QTRY_VERIFY(chart.HoveredDay().has_value());
        QVERIFY(chart.DayText(*chart.HoveredDay()).startsWith(QStringLiteral("2024-")));
    }

    // Records added while the window is open show at once.
    void followsTheDocument() {
        DemoFixture f;
        const PriceHistory history = FetchedHistory();
        CPerformanceDlg dialog(f.doc, history, nullptr);
        const int rows = ReturnsTable(dialog).rowCount();
        // The demo portfolio's records do not include IDX, so this purchase adds one row to the
        // returns table without the dialog being reopened.
        f.doc.Purchase({.symbol = "IDX",
                        .companyName = "Index Fund",
                        .shares = 10.0f,
                        .price = 300.0f,
                        .date = LocalTimeOf(2024, 2, 1, 10),
                        .commission = 0.0f,
                        .purchaseType = "Direct Purchase",
                        .comment = ""});
        QCOMPARE(ReturnsTable(dialog).rowCount(), rows + 1);
    }

    void legibleInADarkPaletteAndPrinted() {
        DemoFixture f;
        const PriceHistory history = FetchedHistory();
        CPerformanceDlg dialog(f.doc, history, nullptr);
        // The palette is set before the dialog is shown, so the first paint already uses the dark
        // colours.
        dialog.setPalette(DarkPalette());
        Choose(BoxLabelled(dialog, QStringLiteral("Benchmark")), QStringLiteral("IDX"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QImage shot = dialog.Chart().grab().toImage();
        QVERIFY(shot.save(ScreenshotFolder() + QStringLiteral("/performance-dark.png")));
        // The chart's background is the dark base, not a forced white.
        QCOMPARE(shot.pixelColor(2, 2), QColor(0x14, 0x14, 0x14));
        // On paper it is black on white whatever the screen's theme.
        QImage paper(400, 200, QImage::Format_RGB32);
        // Red marks any pixel that Render leaves unpainted, so the white check below proves that
        // Render paints its own paper background.
        paper.fill(Qt::red);
        {
            // The painter is scoped so that painting ends before the image's pixels are read.
            QPainter painter(&paper);
            dialog.Chart().Render(painter, paper.rect());
        }
        QCOMPARE(paper.pixelColor(2, 2), QColor(Qt::white));

        QTemporaryDir folder;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.filePath(QStringLiteral("performance.pdf")));
        // Looks up the print commands by object name; the test fails at once if the dialog has no
        // such child.
        auto* commands = dialog.findChild<ReportPrintCommands*>(QStringLiteral("reportPrinting"));
        QVERIFY(commands != nullptr);
        QCOMPARE(commands->PrintTo(printer), 2);  // the chart, then the table
        // A non-empty file shows that the PDF was actually written, not just that PrintTo
        // returned.
        QVERIFY(QFileInfo(printer.outputFileName()).size() > 0);
    }

    void withoutHistoryTheWindowSaysSo() {
        DemoFixture f;
        // A default-constructed history holds no closes.
        const PriceHistory none;
        CPerformanceDlg dialog(f.doc, none, nullptr);
        dialog.show();
        QVERIFY(Says(dialog, QStringLiteral("No price history yet")));
        QVERIFY(!Says(dialog, QStringLiteral("carried forward")));
        // With no history, the benchmark box keeps a single entry and offers no symbols.
        QCOMPARE(BoxLabelled(dialog, QStringLiteral("Benchmark")).count(), 1);
    }
};

static const GuiTestRegistration<PerformanceDlgTest> registration("PerformanceDlg_test");

#include "PerformanceDlg_test.moc"
