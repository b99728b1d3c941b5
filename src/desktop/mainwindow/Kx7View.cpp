/*
 * A dashboard widget that lays out its panels, pie, value summary and timeline in fixed view
 * units, then scales them into whatever size the widget has. Two child list controls show holdings
 * and alerts, and are placed and given a font from the same scale. Refresh runs whenever the
 * document changes and once a second. It takes cached figures from m_figures, rebuilds the lists
 * only when their rows changed, and lays out the timeline and pie labels. paintEvent then draws
 * from that state. Presses on the header links emit request signals. A custom accessibility
 * factory exposes each drawn figure as a child. Print draws the dashboard at its design size and
 * continues list rows that overflow onto further pages.
 */
#include "desktop/mainwindow/Kx7View.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QScreen>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <array>
#include <cmath>

#include "core/model/Clock.h"
#include "core/model/Kx7Doc.h"
#include "core/model/LocalTime.h"
#include "core/reports/MoneyFormat.h"
#include "core/settings/Settings.h"
#include "desktop/app/DocumentSignals.h"
#include "desktop/controls/XHeaderCtrl.h"
#include "desktop/controls/XListCtrl.h"
#include "desktop/mainwindow/ViewPainter.h"

using view_painter::ToColour;
using view_painter::ToRect;

namespace {

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// Columns are always fitted to the width, so the horizontal scroll bar is turned off.
CXListCtrl* MakeList(QWidget* parent, int id, const QString& name) {
    auto* list = new CXListCtrl(parent);
    list->setObjectName(QStringLiteral("list%1").arg(id));
    list->setAccessibleName(name);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return list;
}

// The lists' letters at the dashboard's own size.
constexpr int kListFontPixels = 11;
// Between the dashboard and the rows its lists had no room for, on paper.
constexpr int kPrintedListGap = 20;
// Room a cell's text needs beside it, and a caption beside it (the header's spacing).
constexpr int kCellPadding = 4;
constexpr int kCaptionPadding = 12;

// How often the figures are looked at for the clock: vesting and expiry move by the second.
constexpr int kClockTickMs = 1000;

// Screen pixels per inch: one view unit prints at the size of one screen pixel.
double ScreenDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen, the common 96 dots per inch is assumed.
    return screen != nullptr ? screen->logicalDotsPerInchX() : 96.0;
}

Rgb ToRgb(const QColor& colour) {
    return {colour.red(), colour.green(), colour.blue()};
}

ViewRect Shrunk(const ViewRect& rect, int by) {
    // For example, {10, 10, 110, 60} shrunk by 1 gives {11, 11, 109, 59}.
    return {rect.left + by, rect.top + by, rect.right - by, rect.bottom - by};
}

// The widest text of each column, header caption included, at the list's font.
std::vector<int> NeededWidths(const CXListCtrl& list) {
    const QFontMetrics plain(list.font());
    QFont boldFont = list.font();
    // Bold cells are measured bold and underlined, the way they are drawn.
    boldFont.setWeight(QFont::Bold);
    boldFont.setUnderline(true);
    const QFontMetrics bold(boldFont);
    const QFontMetrics caption(list.horizontalHeader()->font());
    std::vector<int> needed;
    const QAbstractItemModel* model = list.model();
    for (int column = 0; column < list.ColumnCount(); ++column) {
        // The caption gets 12 pixels of room and each cell 4. A 40-pixel caption needs 52, so a
        // cell 60 pixels wide wins with 64.
        int widest =
            caption.horizontalAdvance(model->headerData(column, Qt::Horizontal).toString()) +
            kCaptionPadding;
        for (int row = 0; row < list.RowCount(); ++row) {
            const ListCellData* cell = list.Cell(row, column);
            const QFontMetrics& metrics = cell->bold ? bold : plain;
            widest = std::max(widest, metrics.horizontalAdvance(cell->text) + kCellPadding);
        }
        needed.push_back(widest);
    }
    return needed;
}

void SetColumnWidths(CXListCtrl& list, const std::vector<int>& widths) {
    // Columns beyond the vector's length keep their current width.
    for (int column = 0; column < static_cast<int>(widths.size()); ++column) {
        list.setColumnWidth(column, widths[static_cast<std::size_t>(column)]);
    }
}

// One thing the dashboard draws, for assistive technology: a figure, a pie slice, the
// timeline's last value. It reads its name and place from the view each time, so it
// stays true as the figures change.
class DashboardItemAccessible final : public QAccessibleInterface {
public:
    DashboardItemAccessible(CKx7View* view, std::size_t index) : m_view(view), m_index(index) {}

    // The QPointer turns null once the view is destroyed, and the index is checked against the
    // current item list, which shrinks as figures change. Every accessor checks this first.
    bool isValid() const override {
        return m_view != nullptr && m_index < m_view->AccessibleItems().size();
    }
    // An item is drawn, not a widget, so there is no object behind it.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return m_view != nullptr ? m_view->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return m_view != nullptr ? QAccessible::queryAccessibleInterface(m_view) : nullptr;
    }
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
    QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
    QString text(QAccessible::Text kind) const override {
        if (!isValid() || kind != QAccessible::Name) {
            return {};
        }
        return Text(m_view->AccessibleItems()[m_index].name);
    }
    void setText(QAccessible::Text /*kind*/, const QString& /*text*/) override {}
    QRect rect() const override {
        if (!isValid()) {
            return {};
        }
        const QRect local = m_view->WidgetRect(m_view->AccessibleItems()[m_index].box);
        // Assistive technology expects screen coordinates, so the widget-relative box is mapped to
        // global coordinates.
        return {m_view->mapToGlobal(local.topLeft()), local.size()};
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.readOnly = true;
        // Items are hidden whenever the view is, and always read-only.
        state.invisible = m_view == nullptr || !m_view->isVisible();
        return state;
    }

private:
    QPointer<CKx7View> m_view;
    std::size_t m_index;
};

// The view for assistive technology: its lists, then one child per drawn item. The
// item interfaces are made as they are first asked for and live as long as this one.
class DashboardAccessible final : public QAccessibleWidget {
public:
    explicit DashboardAccessible(CKx7View* view)
        : QAccessibleWidget(view, QAccessible::Pane, CKx7View::tr("Portfolio dashboard")),
          m_view(view) {}
    ~DashboardAccessible() override {
        for (const QAccessible::Id id : m_items) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }
    DashboardAccessible(const DashboardAccessible&) = delete;
    DashboardAccessible& operator=(const DashboardAccessible&) = delete;

    int childCount() const override {
        // Widget children (the two lists) come first, then one child per item in AccessibleItems
        // order.
        return QAccessibleWidget::childCount() + static_cast<int>(ItemCount());
    }
    QAccessibleInterface* child(int index) const override {
        const int widgets = QAccessibleWidget::childCount();
        if (index < widgets) {
            return QAccessibleWidget::child(index);
        }
        const auto item = static_cast<std::size_t>(index - widgets);
        if (item >= ItemCount()) {
            return nullptr;
        }
        // Interfaces are registered on demand for every index up to the one asked for, so ids stay
        // in item order. They are deleted only in the destructor.
        while (m_items.size() <= item) {
            m_items.push_back(QAccessible::registerAccessibleInterface(
                new DashboardItemAccessible(m_view, m_items.size())));
        }
        return QAccessible::accessibleInterface(m_items[item]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // Stale interfaces past the current item count are not reported as children.
        for (std::size_t item = 0; item < m_items.size() && item < ItemCount(); ++item) {
            if (QAccessible::accessibleInterface(m_items[item]) == child) {
                return QAccessibleWidget::childCount() + static_cast<int>(item);
            }
        }
        return QAccessibleWidget::indexOfChild(child);
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // x and y are screen coordinates, matched against each item's global rect before falling
        // back to the widget children.
        for (int index = QAccessibleWidget::childCount(); index < childCount(); ++index) {
            QAccessibleInterface* item = child(index);
            if (item != nullptr && item->rect().contains(x, y)) {
                return item;
            }
        }
        return QAccessibleWidget::childAt(x, y);
    }

private:
    std::size_t ItemCount() const { return m_view->AccessibleItems().size(); }

    CKx7View* m_view;
    // Mutable because child(), which is const, registers interfaces the first time they are asked
    // for.
    mutable std::vector<QAccessible::Id> m_items;
};

QAccessibleInterface* DashboardAccessibleFactory(const QString& className, QObject* object) {
    // The class name is the one Qt reports for the view, so the factory answers only for this
    // widget type.
    if (className == QLatin1String("CKx7View") && object != nullptr && object->isWidgetType()) {
        return new DashboardAccessible(static_cast<CKx7View*>(object));
    }
    return nullptr;
}

}  // namespace

CKx7View::CKx7View(CKx7Doc& document, const Settings& settings, UpdateWorkerControl& worker,
                   QWidget* parent)
    : QWidget(parent),
      m_document(document),
      m_settings(settings),
      m_workerSwitch(worker),
      m_clockTimer(new QTimer(this)),
      m_holdingsList(MakeList(this, kHoldingsListId, tr("Portfolio"))),
      m_alertList(MakeList(this, kAlertListId, tr("Alert"))) {
    // A function-local static, so the factory is installed once per process however many views are
    // built.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(DashboardAccessibleFactory);
        return true;
    }();
    static_cast<void>(factoryInstalled);
    setAccessibleName(tr("Portfolio dashboard"));
    setMinimumSize(kDashboardSize);
    LoadColours();

    // Widths of 0 are placeholders; PlaceLists, just below, fits the columns.
    m_holdingsList->InsertColumn(0, tr("Symbol"), Qt::AlignLeft, 0);
    m_holdingsList->InsertColumn(1, tr("Value"), Qt::AlignRight, 0);
    m_holdingsList->InsertColumn(2, tr("Price"), Qt::AlignRight, 0);
    m_holdingsList->InsertColumn(3, tr("% Chg"), Qt::AlignRight, 0);
    m_alertList->InsertColumn(0, tr("Symbol"), Qt::AlignLeft, 0);
    m_alertList->InsertColumn(1, tr("Target"), Qt::AlignRight, 0);
    m_alertList->InsertColumn(2, tr("Current"), Qt::AlignRight, 0);
    PlaceLists(m_scale);

    connect(m_holdingsList, &CXListCtrl::RowClicked, this, &CKx7View::OnHoldingsClicked);
    // The signals object is parented to the view, so the connection lives and dies with it.
    connect(new DocumentSignals(m_document, this), &DocumentSignals::DocumentChanged, this,
            &CKx7View::Refresh);
    connect(m_clockTimer, &QTimer::timeout, this, &CKx7View::Refresh);
    // A tick each second keeps time-dependent figures current even without document changes.
    m_clockTimer->start(kClockTickMs);
}

CKx7View::~CKx7View() = default;

void CKx7View::OnInitialUpdate() {
    m_holdingsList->DeleteAllItems();
    m_alertList->DeleteAllItems();
    m_shownHoldings.clear();
    m_shownAlerts.clear();
    // Clearing the filled flag makes the next Fill calls rebuild even if the new rows equal the
    // cleared cache.
    m_listsFilled = false;
    Refresh();
}

void CKx7View::Refresh() {
    // Computed again only when the document, the settings shown or the second changed.
    const PaintFigures& figures = m_figures.Figures(m_document, m_settings.valueShown);
    FillAlertList(figures.dashboard.alerts);
    FillHoldingsList(figures.dashboard.holdings);
    m_listsFilled = true;
    m_timeline = LayoutTimeline(m_document, view_layout::kTimelineBody);
    const QFontMetricsF labelFont(view_painter::SmallFont());
    // Labels are measured with the font they are drawn in, rounded up with one pixel added, so the
    // pie layout can shorten labels that would not fit.
    m_pieLabels = PlacePieLabels(
        figures.pie, view_layout::kPieBody,
        [&labelFont](std::string_view text) {
            // A pixel to spare: letters drawn scaled are not always as narrow as measured.
            return static_cast<int>(std::ceil(labelFont.horizontalAdvance(
                       QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))))) +
                   1;
        },
        static_cast<int>(std::ceil(labelFont.height())));
    UpdateAccessibleItems(figures);
    // Runs on every refresh, so a settings change reaches the worker within a second.
    m_workerSwitch.Apply(m_settings);
    // update() only schedules a paint; Repaint paints immediately instead.
    update();
}

void CKx7View::Repaint() {
    Refresh();
    repaint();
}

QRect CKx7View::WidgetRect(const ViewRect& rect) const {
    return ToRect(m_scale.ToWidget(rect));
}

void CKx7View::UpdateAccessibleItems(const PaintFigures& figures) {
    std::vector<DashboardItem> items;
    if (m_settings.valueShown) {
        items = ValueSummaryItems(figures.dashboard.values);
    }
    const std::string lastUpdate = LastUpdateText(m_document.LastUpdateTime());
    if (!lastUpdate.empty()) {
        items.push_back({lastUpdate, Shrunk(view_layout::kPieBody, 3)});
    }
    const PieLayout& pie = figures.pie;
    for (std::size_t i = 0; i < m_pieLabels.size(); ++i) {
        // A label index past the listed slices names the pie's "other" slice.
        const PieSlice& slice = i < pie.slices.size() ? pie.slices[i] : *pie.other;
        items.push_back({PieSliceName(slice), m_pieLabels[i].box});
    }
    if (m_settings.chartShown && m_timeline.graph) {
        items.push_back({TimelineLastValueName(m_timeline), view_layout::kTimelineBody});
    }
    // An unchanged list sends no event, so the once-a-second refresh doesn't flood assistive
    // technology.
    if (items == m_accessibleItems) {
        return;
    }
    m_accessibleItems = std::move(items);
    if (QAccessible::isActive()) {
        QAccessibleEvent reorder(this, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&reorder);
    }
}

void CKx7View::LoadColours() {
    const QPalette& colours = palette();
    m_colours = DashboardColoursFor({.window = ToRgb(colours.color(QPalette::Window)),
                                     .base = ToRgb(colours.color(QPalette::Base)),
                                     .text = ToRgb(colours.color(QPalette::Text)),
                                     .link = ToRgb(colours.color(QPalette::Link)),
                                     .highlight = ToRgb(colours.color(QPalette::Highlight))});
}

void CKx7View::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) {
        // Colours follow the palette, so a theme change repaints with the new colours.
        LoadColours();
        update();
    }
    QWidget::changeEvent(event);
}

void CKx7View::resizeEvent(QResizeEvent* event) {
    const ViewScale scale = FitDashboard(width(), height());
    // Lists are moved and refitted only when the fitted scale actually changes, not on every
    // resize.
    if (scale != m_scale) {
        m_scale = scale;
        PlaceLists(m_scale);
    }
    QWidget::resizeEvent(event);
}

void CKx7View::PlaceLists(const ViewScale& scale) {
    QFont font = this->font();
    // The list font follows the scale: factor 1.5 gives 16.5, rounded to 17 pixels.
    font.setPixelSize(static_cast<int>(std::lround(kListFontPixels * scale.factor)));
    const QFontMetrics metrics(font);
    for (CXListCtrl* list : {m_holdingsList, m_alertList}) {
        const ViewRect& body =
            list == m_holdingsList ? view_layout::kHoldingsBody : view_layout::kAlertBody;
        // Shrinking by 1 keeps the list inside the panel's drawn border.
        list->setGeometry(ToRect(scale.ToWidget(Shrunk(body, 1))));
        list->setFont(font);
        list->horizontalHeader()->setFont(font);
        // The header is 6 pixels taller than a line of text and each row 2 pixels taller, so both
        // grow with the font.
        list->horizontalHeader()->setFixedHeight(metrics.height() + 6);
        list->verticalHeader()->setDefaultSectionSize(metrics.height() + 2);
    }
    FitHoldingColumns();
    FitAlertColumns();
}

// The described widths for the list's width, moved between columns so no figure loses
// digits while another column has room to spare.
void CKx7View::FitHoldingColumns() {
    SetColumnWidths(*m_holdingsList, view_layout::FitColumns(
                                         view_layout::HoldingColumnWidths(m_holdingsList->width()),
                                         NeededWidths(*m_holdingsList)));
}

void CKx7View::FitAlertColumns() {
    SetColumnWidths(*m_alertList,
                    view_layout::FitColumns(view_layout::AlertColumnWidths(m_alertList->width()),
                                            NeededWidths(*m_alertList)));
}

void CKx7View::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), ToColour(m_colours.background));
    // Translating before scaling maps view point (x, y) to (left + x*factor, top + y*factor). The
    // fill above covers the letterbox margins.
    painter.translate(m_scale.left, m_scale.top);
    painter.scale(m_scale.factor, m_scale.factor);
    PaintDashboard(painter, m_colours);
}

void CKx7View::showEvent(QShowEvent* event) {
    Refresh();
    QWidget::showEvent(event);
}

bool CKx7View::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) {
        return QWidget::event(event);
    }
    // A shortened pie label shows whole.
    const auto* help = static_cast<QHelpEvent*>(event);
    const ViewPoint point = m_scale.ToView(help->pos().x(), help->pos().y());
    for (const PlacedPieLabel& label : m_pieLabels) {
        if (label.shortened && label.box.Contains(point)) {
            // Passing the label's rect hides the tip once the pointer leaves that label.
            QToolTip::showText(help->globalPos(), Text(label.fullText), this,
                               WidgetRect(label.box));
            return true;
        }
    }
    return QWidget::event(event);
}

void CKx7View::PaintDashboard(QPainter& painter, const DashboardColours& colours) const {
    view_painter::DrawPanel(painter, view_layout::kAlertHeader, view_layout::kAlertBody,
                            tr("Alert"), true, true, colours);
    // Before the first figures the panels are drawn empty.
    const PaintFigures* figures = m_figures.Current();
    if (figures != nullptr && m_settings.valueShown) {
        const ValueSummary& values = figures->dashboard.values;
        view_painter::DrawValueSummary(
            painter,
            Text(FormatMoney(values.totalValue) + "\n" + FormatMoney(values.realizedGain) + "\n" +
                 FormatMoney(values.potentialGain)),
            colours);
    }
    DrawHoldingsAndPie(painter, figures, colours);
    if (m_settings.chartShown) {
        view_painter::DrawTimeline(painter, m_timeline, colours);
    }
    // The pressed link is drawn last, over its panel.
    if (m_linkPressedLook && m_pressedLink != nullptr) {
        view_painter::DrawLink(painter, *m_pressedLink, colours.linkPressed, colours);
    }
}

void CKx7View::FillAlertList(const std::vector<AlertRow>& rows) {
    // Rebuilding only on change keeps the selection and scroll position steady across the
    // once-a-second refresh.
    if (m_listsFilled && rows == m_shownAlerts) {
        return;
    }
    m_alertList->DeleteAllItems();
    for (const AlertRow& alert : rows) {
        const int row = m_alertList->InsertItem(m_alertList->RowCount(), Text(alert.symbol));
        const QColor back = ToColour(alert.background);
        // Text is always black on the row's background colour.
        m_alertList->SetItemText(row, 0, Text(alert.symbol), Qt::black, back);
        m_alertList->SetItemText(row, 1, Text(alert.target), Qt::black, back);
        m_alertList->SetItemText(row, 2, Text(alert.current), Qt::black, back);
        m_alertList->SetRowAccessibleText(row, Text(AlertRowName(alert)));
    }
    m_shownAlerts = rows;
    // New contents can change the widths each column needs.
    FitAlertColumns();
}

void CKx7View::DrawHoldingsAndPie(QPainter& painter, const PaintFigures* figures,
                                  const DashboardColours& colours) const {
    view_painter::DrawPanel(painter, view_layout::kPieHeader, view_layout::kPieBody,
                            tr("Pie Chart"), true, true, colours);
    if (figures != nullptr) {
        view_painter::DrawPie(painter, figures->pie, m_pieLabels,
                              Text(LastUpdateText(m_document.LastUpdateTime())),
                              figures->sliceDirections, colours);
    }

    // Only the frame is painted here; the list widget draws its own rows on top.
    view_painter::DrawPanel(painter, view_layout::kHoldingsHeader, view_layout::kHoldingsBody,
                            tr("Portfolio"), false, false, colours);
}

void CKx7View::FillHoldingsList(const std::vector<HoldingRow>& rows) {
    if (m_listsFilled && rows == m_shownHoldings) {
        return;
    }
    m_holdingsList->DeleteAllItems();
    for (const HoldingRow& holding : rows) {
        const int row =
            m_holdingsList->InsertItem(m_holdingsList->RowCount(), Text(holding.symbolText));
        const QColor back = ToColour(holding.background);
        m_holdingsList->SetItemText(row, 0, Text(holding.symbolText), Qt::black, back);
        if (holding.bold) {
            m_holdingsList->SetCellBold(row, 0, true);
        }
        m_holdingsList->SetItemText(row, 1, Text(holding.value), Qt::black, back);
        m_holdingsList->SetItemText(row, 2, Text(holding.price), Qt::black, back);
        // The change column takes its own background rather than the row's.
        m_holdingsList->SetItemText(row, 3, Text(holding.change), Qt::black,
                                    ToColour(holding.changeBackground));
        m_holdingsList->SetRowAccessibleText(row, Text(HoldingRowName(holding)));
    }
    m_shownHoldings = rows;
    FitHoldingColumns();
}

void CKx7View::OnHoldingsClicked(int row) {
    QString symbol = m_holdingsList->GetItemText(row, 0);
    if (symbol.isEmpty()) {
        return;
    }
    // Marker signs and leading spaces are stripped from the symbol, so "  XYZ+-" becomes "XYZ".
    while (symbol.endsWith(QLatin1Char('+')) || symbol.endsWith(QLatin1Char('-'))) {
        symbol.chop(1);
    }
    while (symbol.startsWith(QLatin1Char(' '))) {
        symbol.remove(0, 1);
    }
    emit SymbolSummaryRequested(symbol);
    // Clearing the list and the filled flag makes the Repaint below rebuild the list from the
    // figures.
    m_holdingsList->DeleteAllItems();
    m_listsFilled = false;
    Repaint();
}

void CKx7View::SetLinkLook(bool pressed) {
    // Only a change of look repaints, and then only the link's own area.
    if (m_linkPressedLook == pressed) {
        return;
    }
    m_linkPressedLook = pressed;
    if (m_pressedLink != nullptr) {
        repaint(WidgetRect(*m_pressedLink));
    }
}

ViewPoint CKx7View::ViewPointOf(const QMouseEvent& event) const {
    const QPointF at = event.position();
    return m_scale.ToView(at.x(), at.y());
}

namespace {

struct LinkArea {
    const ViewRect* header;
    const ViewRect* link;
};

// Both rects are compared by address, so the release handler can tell which link was pressed.
constexpr std::array<LinkArea, 3> kLinks{
    {{&view_layout::kAlertHeader, &view_layout::kAlertLink},
     {&view_layout::kPieHeader, &view_layout::kPieLink},
     {&view_layout::kTimelineHeader, &view_layout::kTimelineLink}}};

}  // namespace

void CKx7View::mousePressEvent(QMouseEvent* event) {
    const ViewPoint point = ViewPointOf(*event);
    const ViewRect* pressed = nullptr;
    for (const LinkArea& area : kLinks) {
        // The timeline's link is not there while the timeline is hidden.
        const bool shown = area.link != &view_layout::kTimelineLink || m_settings.chartShown;
        // A press counts only inside both the header and its link.
        if (shown && area.header->Contains(point) && area.link->Contains(point)) {
            pressed = area.link;
        }
    }
    if (pressed != nullptr) {
        m_pressedLink = pressed;
        SetLinkLook(true);
    } else if (!view_layout::kAlertHeader.Contains(point)) {
        SetLinkLook(false);
        m_pressedLink = nullptr;
    }
    QWidget::mousePressEvent(event);
}

void CKx7View::mouseMoveEvent(QMouseEvent* event) {
    if (m_pressedLink != nullptr) {
        // While the button is held, the pressed look follows the pointer in and out of the link.
        SetLinkLook(m_pressedLink->Contains(ViewPointOf(*event)));
    }
    QWidget::mouseMoveEvent(event);
}

void CKx7View::mouseReleaseEvent(QMouseEvent* event) {
    const ViewPoint point = ViewPointOf(*event);
    const ViewRect* released = m_pressedLink;
    // A link opens only if it is released inside the same link it was pressed on.
    const bool open = released != nullptr && released->Contains(point);
    SetLinkLook(false);
    m_pressedLink = nullptr;
    if (open) {
        // The alert link opens the alert editor; the pie and timeline links both ask for
        // preferences.
        if (released == &view_layout::kAlertLink) {
            emit AlertEditorRequested();
        } else {
            emit PreferencesRequested();
        }
        Repaint();
    }
    QWidget::mouseReleaseEvent(event);
}

void CKx7View::Print(QPrinter& printer, const QString& documentTitle) {
    QPainter painter(&printer);
    if (!painter.isActive()) {
        return;
    }
    // One view unit prints the size of one screen pixel: at 600 printer dpi against 96 screen dpi,
    // the scale is 6.25.
    const double scale = printer.resolution() / ScreenDpi();
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const int pageWidth = static_cast<int>(page.width() / scale);
    const int pageHeight = static_cast<int>(page.height() / scale);
    // The title, the date and a rule; returns where the page's body begins.
    const auto printHeader = [&] {
        painter.resetTransform();
        painter.scale(scale, scale);
        painter.setFont(view_painter::TitleFont());
        painter.setPen(Qt::black);
        const int textHeight = painter.fontMetrics().height();
        painter.drawText(QRect(0, 25, pageWidth, textHeight), Qt::AlignLeft | Qt::AlignTop,
                         documentTitle);
        painter.drawText(QRect(0, 25, pageWidth, textHeight), Qt::AlignRight | Qt::AlignTop,
                         Text(FormatLocalTime(Clock::Now(), "%m/%d/%Y")));
        painter.drawLine(0, textHeight + 35, pageWidth, textHeight + 35);
        // Title and date share one line at 25 units down, with the rule 35 below its top. For a
        // text height of 20, the rule falls at 55 and the body starts at 70.
        return textHeight + 10 + 40;
    };

    const int top = printHeader();
    painter.translate(0, top);
    Refresh();
    // The page holds the dashboard at its own size, whatever the window's.
    const ViewScale shown = m_scale;
    // Lists are laid out at design size for printing, with the on-screen scale saved to restore at
    // the end.
    PlaceLists(ViewScale{});
    // Described colours are used rather than the screen palette's.
    PaintDashboard(painter, DescribedColours());
    // Each call paints from row 0 into the list's place and returns the first row it had no room
    // for.
    int nextAlert = m_alertList->PaintToPrinter(painter, m_alertList->geometry(), 0);
    int nextHolding = m_holdingsList->PaintToPrinter(painter, m_holdingsList->geometry(), 0);
    painter.translate(0, -top);

    // Rows the dashboard's lists have no room for follow below it, and on further pages,
    // so that the printout holds every holding and alert.
    int y = top + view_layout::kDashboard.bottom + kPrintedListGap;
    bool freshPage = false;
    for (CXListCtrl* list : {m_holdingsList, m_alertList}) {
        int& next = list == m_holdingsList ? nextHolding : nextAlert;
        // Holdings are finished first, then alerts, each continuing from its first unprinted row.
        while (next < list->RowCount()) {
            const int after = list->PaintToPrinter(
                painter, QRect(list->x(), y, list->width(), pageHeight - y), next);
            if (after > next) {
                // The drawn block is skipped past: for example, a header of 20, 5 rows of 18 and a
                // 20 gap advance y by 130.
                y += list->horizontalHeader()->height() +
                     (after - next) * list->verticalHeader()->defaultSectionSize() +
                     kPrintedListGap;
                next = after;
                freshPage = false;
                continue;
            }
            // On a fresh page that still fits no row, or if no new page can be started, that list
            // stops.
            if (freshPage || !printer.newPage()) {
                break;  // not one row fits on a page this small
            }
            y = printHeader();
            freshPage = true;
        }
    }
    // The screen layout is restored from the saved scale, since PlaceLists changed the live
    // widgets.
    PlaceLists(shown);
}
