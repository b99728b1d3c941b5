// The dashboard as the window grows, in a dark theme, on High-DPI screens, with large
// figures and long names, and as assistive technology reads it.

#include <QAccessible>
#include <QDialog>
#include <QHeaderView>
#include <QHelpEvent>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <memory>

#include "core/figures/UpdateWorkerSwitch.h"
#include "core/figures/ViewGeometry.h"
#include "core/model/Clock.h"
#include "core/model/Kx7Doc.h"
#include "core/model/LocalTime.h"
#include "core/reports/MoneyFormat.h"
#include "core/reports/ValueSummary.h"
#include "core/settings/Settings.h"
#include "desktop/controls/MemDC.h"
#include "desktop/controls/XListCtrl.h"
#include "desktop/mainwindow/Kx7View.h"
#include "support/DarkPalette.h"
#include "support/DemoPortfolio.h"
#include "support/FrameFixture.h"
#include "support/GuiTestRegistry.h"

namespace {

CPurchase& AddLot(CKx7Doc& doc, const std::string& symbol, float shares, float market) {
    CPurchase& lot = doc.AppendPurchase(
        std::make_unique<CPurchase>(symbol, "Co", shares, 1.0f, 0, 0.0f, "Direct Purchase", ""));
    lot.marketPrice = market;
    return lot;
}

// Thirty holdings, the largest worth 1,060,497.00, one with a name far longer than a
// ticker, and an alert on the largest that fires with a figure as long.
void FillLargePortfolio(CKx7Doc& doc) {
    AddLot(doc, "BIG", 10000, 106.0497f);
    AddLot(doc, "AVERYLONGSYMBOLNAME", 3000, 25.0f);
    for (int i = 0; i < 28; ++i) {
        AddLot(doc, "S" + std::to_string(i), 100.0f + static_cast<float>(i), 125.0f);
    }
    doc.SetAlert("BIG", {.lowMark = 2000000.0});
    doc.SetModified(false);
}

struct ViewFixture {
    ViewFixture() : view(doc, settings, worker) {}

    void Show(const QSize& size) {
        view.resize(size);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.Repaint();
    }

    QStringList AccessibleNames() {
        QStringList names;
        QAccessibleInterface* dashboard = QAccessible::queryAccessibleInterface(&view);
        for (int i = 0; dashboard != nullptr && i < dashboard->childCount(); ++i) {
            names << dashboard->child(i)->text(QAccessible::Name);
        }
        return names;
    }

    Settings settings;
    CKx7Doc doc{settings};
    NoUpdateWorker worker;
    CKx7View view;
};

// The widget drawn into an image of the given pixel ratio, as a screen of that ratio
// shows it.
QImage Render(QWidget& widget, qreal ratio) {
    QImage image(widget.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::magenta);
    widget.render(&image);
    return image;
}

// A widget that paints, through the memory surface, a square one pixel of the target
// wide at (2, 2): only a surface of the target's own ratio can hold it.
class PixelSquare final : public QWidget {
public:
    explicit PixelSquare(qreal ratio) : m_side(1.0 / ratio) { resize(5, 5); }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        CMemDC surface(painter, rect());
        surface.Painter().fillRect(rect(), Qt::white);
        surface.Painter().fillRect(QRectF(2.0, 2.0, m_side, m_side), Qt::black);
    }

private:
    qreal m_side;
};

QPoint CentreOf(const ViewRect& rect) {
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

bool Opens(CKx7View& view, const ViewRect& link, const char* signal) {
    QSignalSpy spy(&view, signal);
    QTest::mouseClick(&view, Qt::LeftButton, {}, view.WidgetRect(link).center());
    return spy.count() == 1;
}

}  // namespace

class DashboardWindowTest final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Clock::SetFixed(LocalTimeOf(2024, 6, 3, 16, 0)); }
    void cleanupTestCase() { Clock::SetFixed(0); }

    void scalesWithTheWindow_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("factor");
        QTest::newRow("own size") << QSize(570, 440) << 1.0;
        QTest::newRow("twice") << QSize(1140, 880) << 2.0;
        QTest::newRow("wide") << QSize(1600, 660) << 1.5;
        QTest::newRow("tall") << QSize(855, 1200) << 1.5;
    }

    // Panels, lists and letters grow together; the proportions hold.
    void scalesWithTheWindow() {
        QFETCH(QSize, size);
        QFETCH(double, factor);
        ViewFixture f;
        f.Show(size);
        QCOMPARE(f.view.Scale().factor, factor);
        const QRect pie = f.view.WidgetRect(view_layout::kPieBody);
        QCOMPARE(pie.width(), qRound(300 * factor));
        QVERIFY(f.view.rect().contains(f.view.WidgetRect(view_layout::kDashboard)));
        const ViewRect holdings = view_layout::kHoldingsBody;
        QCOMPARE(f.view.HoldingsList().geometry(),
                 f.view.WidgetRect({holdings.left + 1, holdings.top + 1, holdings.right - 1,
                                    holdings.bottom - 1}));
        QCOMPARE(f.view.HoldingsList().font().pixelSize(), qRound(11 * factor));
    }

    // The links answer where they are drawn, at any size: the alert editor for the alert
    // panel, the preferences for the pie and the timeline.
    void linksAnswerThroughTheScale() {
        ViewFixture f;
        f.Show({1140, 880});
        QVERIFY(Opens(f.view, view_layout::kAlertLink, SIGNAL(AlertEditorRequested())));
        QVERIFY(Opens(f.view, view_layout::kPieLink, SIGNAL(PreferencesRequested())));
        QVERIFY(Opens(f.view, view_layout::kTimelineLink, SIGNAL(PreferencesRequested())));
        // Where the alert link would be at the smallest size is now the holdings panel.
        QSignalSpy editor(&f.view, &CKx7View::AlertEditorRequested);
        QTest::mouseClick(&f.view, Qt::LeftButton, {}, CentreOf(view_layout::kAlertLink));
        QCOMPARE(editor.count(), 0);
        // A hidden timeline has no link.
        f.settings.chartShown = false;
        f.view.Repaint();
        QVERIFY(!Opens(f.view, view_layout::kTimelineLink, SIGNAL(PreferencesRequested())));
        // Pressed, moved off and released elsewhere: nothing opens.
        QSignalSpy preferences(&f.view, &CKx7View::PreferencesRequested);
        const QPoint pie = f.view.WidgetRect(view_layout::kPieLink).center();
        QTest::mousePress(&f.view, Qt::LeftButton, {}, pie);
        QVERIFY(f.view.LinkPressed());
        QTest::mouseMove(&f.view, pie + QPoint(0, 200));
        QTest::mouseRelease(&f.view, Qt::LeftButton, {}, pie + QPoint(0, 200));
        QCOMPARE(preferences.count(), 0);
        QVERIFY(!f.view.LinkPressed());
    }

    // In the window, the pie's "Edit" opens what Edit > Edit Preferences... opens.
    void pieEditOpensThePreferences() {
        FrameFixture f;
        f.frame.resize(1200, 1000);
        f.frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.frame));
        CKx7View& view = f.frame.View();
        QString title;
        OnNextModal([&title](QWidget* modal) {
            title = modal->windowTitle();
            static_cast<QDialog*>(modal)->reject();
        });
        QTest::mouseClick(&view, Qt::LeftButton, {},
                          view.WidgetRect(view_layout::kPieLink).center());
        QCOMPARE(title, QStringLiteral("Edit Preferences"));
    }

    // A holding worth 1,060,497.00 shows every digit at the smallest size: its column
    // takes room from one that has it to spare. A figure too long for any room ends in "…"
    // and shows whole as a tooltip.
    void largeFiguresKeepTheirDigits() {
        ViewFixture f;
        FillLargePortfolio(f.doc);
        f.Show(CKx7View::kDashboardSize);
        CXListCtrl& list = f.view.HoldingsList();
        QCOMPARE(list.GetItemText(0, 1), QStringLiteral("1060497.00"));
        for (CXListCtrl* shown : {&list, &f.view.AlertList()}) {
            const QFontMetrics metrics(shown->font());
            for (int row = 0; row < shown->RowCount(); ++row) {
                for (int column = 1; column < shown->ColumnCount(); ++column) {
                    const QString text = shown->GetItemText(row, column);
                    QVERIFY2(metrics.horizontalAdvance(text) <= shown->columnWidth(column),
                             qPrintable(text));
                }
            }
        }
        QCOMPARE(f.view.AlertList().GetItemText(0, 1), QStringLiteral("2000000.00"));

        list.SetItemText(0, 1, QStringLiteral("123456789012345.00"));
        const QRect cell = list.visualRect(list.model()->index(0, 1));
        QVERIFY(QFontMetrics(list.font()).horizontalAdvance(list.GetItemText(0, 1)) > cell.width());
        QHelpEvent help(QEvent::ToolTip, cell.center(),
                        list.viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(list.viewport(), &help);
        QTRY_COMPARE(QToolTip::text(), QStringLiteral("123456789012345.00"));
        QToolTip::hideText();
    }

    // Labels stay inside the pie's panel; one shortened shows whole as a tooltip.
    void pieLabelsStayInsideThePanel() {
        ViewFixture f;
        FillLargePortfolio(f.doc);
        f.settings.pieRecordCount = 30;
        f.Show({1140, 880});
        const QRect panel = f.view.WidgetRect(view_layout::kPieBody);
        const PlacedPieLabel* shortened = nullptr;
        for (const PlacedPieLabel& label : f.view.PieLabels()) {
            QVERIFY2(panel.contains(f.view.WidgetRect(label.box)), label.fullText.c_str());
            if (label.shortened) {
                shortened = &label;
            }
        }
        QVERIFY(shortened != nullptr);
        QCOMPARE(shortened->fullText, std::string("AVERYLONGSYMBOLNAME"));
        const QPoint at = f.view.WidgetRect(shortened->box).center();
        QHelpEvent help(QEvent::ToolTip, at, f.view.mapToGlobal(at));
        QApplication::sendEvent(&f.view, &help);
        QTRY_COMPARE(QToolTip::text(), QStringLiteral("AVERYLONGSYMBOLNAME"));
        QToolTip::hideText();
    }

    // A dark theme gives dark panels with light letters, not a forced white.
    void followsADarkPalette() {
        ViewFixture f;
        FillDemoPortfolio(f.doc);
        f.view.setPalette(DarkPalette());
        f.Show(CKx7View::kDashboardSize);
        const QImage shot = f.view.grab().toImage();
        const qreal ratio = shot.devicePixelRatio();
        const auto pixel = [&](int x, int y) {
            return shot.pixelColor(qRound(x * ratio), qRound(y * ratio));
        };
        // The gap between the panels, the pie's header and its body.
        QCOMPARE(pixel(255, 200), QColor(0x20, 0x20, 0x20));
        QCOMPARE(pixel(300, 12), QColor(0x14, 0x14, 0x14));
        QVERIFY(pixel(265, 35).lightness() < 80);
        const DashboardColours& colours = f.view.Colours();
        QVERIFY(view_palette::ContrastRatio(colours.title, colours.headerFill) >= 4.5);
        QVERIFY(view_palette::ContrastRatio(colours.text, colours.bodyFill) >= 4.5);
    }

    // What a screen reader finds: the figures, each slice with its share, the timeline's
    // last value, and each list row whole.
    void namesWhatItShows() {
        ViewFixture f;
        FillDemoPortfolio(f.doc);
        f.settings.pieRecordCount = 5;
        f.Show(CKx7View::kDashboardSize);
        const QStringList names = f.AccessibleNames();
        QVERIFY(names.contains(QStringLiteral("Portfolio")));
        QVERIFY(names.contains(QStringLiteral("Alert")));
        QVERIFY(
            names.filter(QRegularExpression(QStringLiteral("^Value: [0-9,]+\\.\\d\\d$"))).size() ==
            1);
        QVERIFY(names.contains(
            QStringLiteral("Potential Gain: ") +
            QString::fromStdString(FormatMoney(ComputeValueSummary(f.doc).potentialGain))));
        QVERIFY(names.filter(QRegularExpression(QStringLiteral("^MSFT, \\d+\\.\\d%$"))).size() ==
                1);
        QVERIFY(names.filter(QRegularExpression(QStringLiteral("^Other, \\d+\\.\\d%$"))).size() ==
                1);
        QVERIFY(names
                    .filter(QRegularExpression(
                        QStringLiteral("^Timeline, last value [0-9,.]+ at 14:30$")))
                    .size() == 1);

        // Each item says where it is, inside the view.
        QAccessibleInterface* dashboard = QAccessible::queryAccessibleInterface(&f.view);
        const QRect view(f.view.mapToGlobal(QPoint(0, 0)), f.view.size());
        for (int i = 0; i < dashboard->childCount(); ++i) {
            QVERIFY(view.contains(dashboard->child(i)->rect()));
            QCOMPARE(dashboard->indexOfChild(dashboard->child(i)), i);
        }

        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&f.view.HoldingsList());
        QVERIFY(list != nullptr && list->tableInterface() != nullptr);
        int tRow = -1;
        for (int row = 0; row < f.view.HoldingsList().RowCount(); ++row) {
            if (f.view.HoldingsList().GetItemText(row, 0) == QStringLiteral(" T-")) {
                tRow = row;
            }
        }
        QVERIFY(tRow >= 0);
        QAccessibleInterface* cell = list->tableInterface()->cellAt(tRow, 0);
        QVERIFY(cell != nullptr);
        QVERIFY2(cell->text(QAccessible::Name).startsWith(QStringLiteral("T, alert below, value ")),
                 qPrintable(cell->text(QAccessible::Name)));
        QVERIFY(list->tableInterface()->cellAt(tRow, 2)->text(QAccessible::Description) ==
                cell->text(QAccessible::Name));
    }

    void memorySurfaceIsSharp_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("1.0") << 1.0;
        QTest::newRow("1.5") << 1.5;
        QTest::newRow("2.0") << 2.0;
    }

    // Drawn through the memory surface, a square of one target pixel stays one pixel: the
    // surface has the ratio of what it is finally drawn on, also when a widget is rendered
    // into an image of another ratio than its screen's.
    void memorySurfaceIsSharp() {
        QFETCH(qreal, ratio);
        PixelSquare widget(ratio);
        const QImage image = Render(widget, ratio);
        const int at = qRound(2 * ratio);
        QCOMPARE(image.pixelColor(at, at), QColor(Qt::black));
        for (const QPoint& next : {QPoint(at + 1, at), QPoint(at, at + 1), QPoint(at + 1, at + 1),
                                   QPoint(at - 1, at - 1)}) {
            QCOMPARE(image.pixelColor(next), QColor(Qt::white));
        }
    }

    // What a person sees, saved for looking at: the window at two sizes, in a dark theme
    // and on a screen of twice the pixels.
    void screenshots_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("window-800x600") << QSize(800, 600) << false << 1.0;
        QTest::newRow("window-1600x1200") << QSize(1600, 1200) << false << 1.0;
        QTest::newRow("window-dark") << QSize(800, 600) << true << 1.0;
        QTest::newRow("window-scale1.5") << QSize(800, 600) << false << 1.5;
        QTest::newRow("window-scale2") << QSize(800, 600) << false << 2.0;
        QTest::newRow("window-large-portfolio") << QSize(580, 502) << false << 1.0;
    }

    void screenshots() {
        QFETCH(QSize, size);
        QFETCH(bool, dark);
        QFETCH(qreal, ratio);
        FrameFixture f;
        if (QString::fromLatin1(QTest::currentDataTag()).contains(QStringLiteral("large"))) {
            FillLargePortfolio(f.doc);
            f.settings.pieRecordCount = 30;
        } else {
            FillDemoPortfolio(f.doc);
            f.settings.pieRecordCount = 20;
        }
        f.doc.SetPortfolioInformation("Jane Doe", "");
        if (dark) {
            f.frame.setPalette(DarkPalette());
        }
        f.frame.resize(size);
        f.frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.frame));
        f.frame.Repaint();
        QCOMPARE(f.frame.size(), size);
        const QImage shot = Render(f.frame, ratio);
        QCOMPARE(shot.size(), size * ratio);
        const QString file = ScreenshotFolder() + QLatin1Char('/') +
                             QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".png");
        QVERIFY(shot.save(file));
    }
};

static const GuiTestRegistration<DashboardWindowTest> registration("DashboardWindow_test");

#include "DashboardWindow_test.moc"
