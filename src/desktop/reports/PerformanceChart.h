#pragma once

#include <QPalette>
#include <QString>
#include <QWidget>
#include <optional>
#include <utility>
#include <vector>

#include "core/figures/PerformanceChart.h"
#include "core/quotes/PriceHistory.h"

class QPainter;

// What the Performance window's chart draws: one value per day from `first` on.
struct PerformanceLines {
    PriceDay first = 0;
    std::vector<double> value;      // the portfolio at each day's close
    std::vector<double> invested;   // the capital in it
    std::vector<double> benchmark;  // empty, or the benchmark scaled to the value's start
    QString benchmarkName;
    // The days whose value stands on a price carried forward over a gap in the history;
    // empty when none does.
    std::vector<bool> carried;
    // The dividends received on each day, in money; empty when none were.
    std::vector<double> dividends;
};

// The chart of value and invested capital over the days of a period, with a benchmark
// beside them when one is chosen, the days that stand on a carried-forward price shaded and
// the days of dividends marked. Hovering shows a day's date and figures. On the screen the colours
// of text, grid and background come from the palette, so a dark theme is legible; on paper they are
// black on white. The lines keep their own colours, chosen to read on light and dark alike. It
// draws what it is given: the figures are computed once per change, not per paint.
class PerformanceChart final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PerformanceChart)

public:
    explicit PerformanceChart(QWidget* parent);
    ~PerformanceChart() override;

    void SetLines(PerformanceLines lines);
    // Draws the chart for paper into `area` of a printer's painter: black on white, without
    // the hover box.
    void Render(QPainter& painter, const QRect& area) const;
    // The day under the pointer, as an offset from the first day; none when not hovering.
    std::optional<std::size_t> HoveredDay() const { return m_hover; }
    // The text the hover box shows for a day.
    QString DayText(std::size_t day) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void Draw(QPainter& painter, const QRect& area, const QPalette& colours,
              std::optional<std::size_t> hover) const;

    PerformanceLines m_lines;
    ChartAxis m_axis;  // of the lines, found when they are set
    // The runs of days [first, end) on a carried-forward price, found when they are set.
    std::vector<std::pair<std::size_t, std::size_t>> m_carriedRuns;
    std::optional<std::size_t> m_hover;
};
