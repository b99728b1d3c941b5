#pragma once

#include <QWidget>
#include <memory>
#include <vector>

#include "core/figures/AlertRows.h"
#include "core/figures/DashboardCache.h"
#include "core/figures/DashboardFigures.h"
#include "core/figures/PieLayout.h"
#include "core/figures/PortfolioSnapshot.h"
#include "core/figures/TimelineLayout.h"
#include "core/figures/UpdateWorkerSwitch.h"
#include "core/figures/ViewGeometry.h"

class CKx7Doc;
class CXListCtrl;
class QPrinter;
class QTimer;
struct Settings;

// The portfolio dashboard: value summary, holdings and alert lists, pie chart and
// intraday timeline, in the fixed geometry of view units, drawn scaled to the widget (its
// proportions kept, its own size the smallest) in colours taken from the palette. Its
// figures are computed when the document or the settings change and when the clock's
// second turns (vesting and expiry move with it); computing them fires the alerts and
// switches the update worker. A paint only draws them.
class CKx7View final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CKx7View)

public:
    static constexpr int kHoldingsListId = 1031;
    static constexpr int kAlertListId = 1032;
    // The area the dashboard draws in at its smallest.
    static constexpr QSize kDashboardSize{view_layout::kDashboard.Width(),
                                          view_layout::kDashboard.Height()};

    CKx7View(CKx7Doc& document, const Settings& settings, UpdateWorkerControl& worker,
             QWidget* parent = nullptr);
    ~CKx7View() override;

    // A new or opened portfolio: the lists start empty.
    void OnInitialUpdate();
    // Computes the figures afresh where what they depend on changed, refills the lists,
    // switches the update worker and schedules a paint.
    void Refresh();
    // Refreshes and paints at once.
    void Repaint();

    // The view printed: a header with the title and today's date, then the
    // dashboard with both lists, at its own size and in its described colours. Rows the
    // lists have no room for follow below it and on further pages.
    void Print(QPrinter& printer, const QString& documentTitle);

    CXListCtrl& HoldingsList() { return *m_holdingsList; }
    CXListCtrl& AlertList() { return *m_alertList; }
    bool LinkPressed() const { return m_pressedLink != nullptr; }
    bool WorkerRunning() const { return m_workerSwitch.Running(); }

    const ViewScale& Scale() const { return m_scale; }
    // A rectangle of the dashboard in the widget's pixels.
    QRect WidgetRect(const ViewRect& rect) const;
    const DashboardColours& Colours() const { return m_colours; }
    const std::vector<PlacedPieLabel>& PieLabels() const { return m_pieLabels; }
    // What the dashboard draws, named for assistive technology (the lists name their rows).
    const std::vector<DashboardItem>& AccessibleItems() const { return m_accessibleItems; }

    QSize sizeHint() const override { return kDashboardSize; }

signals:
    // The alert panel's "Edit" link was clicked.
    void AlertEditorRequested();
    // The pie's or the timeline's "Edit" link was clicked: their settings are preferences.
    void PreferencesRequested();
    // A holdings row was clicked; the symbol without its alert mark.
    void SymbolSummaryRequested(const QString& symbol);

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void PaintDashboard(QPainter& painter, const DashboardColours& colours) const;
    void DrawHoldingsAndPie(QPainter& painter, const PaintFigures* figures,
                            const DashboardColours& colours) const;
    void FillAlertList(const std::vector<AlertRow>& rows);
    void FillHoldingsList(const std::vector<HoldingRow>& rows);
    // The lists placed, lettered and their columns fitted at the given scale.
    void PlaceLists(const ViewScale& scale);
    void FitHoldingColumns();
    void FitAlertColumns();
    void UpdateAccessibleItems(const PaintFigures& figures);
    void LoadColours();
    void OnHoldingsClicked(int row);
    void SetLinkLook(bool pressed);
    ViewPoint ViewPointOf(const QMouseEvent& event) const;

    CKx7Doc& m_document;
    const Settings& m_settings;
    UpdateWorkerSwitch m_workerSwitch;
    DashboardCache m_figures;
    TimelineLayout m_timeline;
    std::vector<PlacedPieLabel> m_pieLabels;
    std::vector<DashboardItem> m_accessibleItems;
    ViewScale m_scale;
    DashboardColours m_colours;
    QTimer* m_clockTimer;
    CXListCtrl* m_holdingsList;
    CXListCtrl* m_alertList;
    // What the lists were last filled with: figures with the same rows leave the lists
    // alone, so the lists keep their selection and scroll position every second.
    std::vector<HoldingRow> m_shownHoldings;
    std::vector<AlertRow> m_shownAlerts;
    bool m_listsFilled = false;
    // The link pressed and not yet released, and whether it shows pressed.
    const ViewRect* m_pressedLink = nullptr;
    bool m_linkPressedLook = false;
};
