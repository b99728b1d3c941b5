#pragma once

#include <QString>
#include <QWidget>
#include <optional>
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
};

// The chart of value and invested capital over the days of a period, with a benchmark
// beside them when one is chosen. Hovering shows a day's date and figures. Colours of text,
// grid and background come from the palette, so a dark theme is legible; the lines keep
// their own colours, chosen to read on light and dark alike. It draws what it is given:
// the figures are computed once per change, not per paint.
class PerformanceChart final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PerformanceChart)

public:
    explicit PerformanceChart(QWidget* parent);
    ~PerformanceChart() override;

    void SetLines(PerformanceLines lines);
    // Draws the chart into `area` of any painter: the screen's or a printer's.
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
    PerformanceLines m_lines;
    ChartAxis m_axis;  // of the lines, found when they are set
    std::optional<std::size_t> m_hover;
};
