/*
 * Widget that plots value, invested capital and an optional benchmark over consecutive days. It
 * shades days whose price was carried forward, marks dividend days with triangles and shows a
 * readout for the day under the pointer. SetLines stores the series, computes the shared value
 * axis and the carried runs, and schedules a repaint. Draw does all the painting: paintEvent calls
 * it with the widget's palette and the hover day, and Render calls it with paper colours and no
 * hover. mouseMoveEvent maps the pointer's x to the nearest day, and leaveEvent clears that day.
 */
#include "desktop/reports/PerformanceChart.h"

#include <QFontMetrics>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace {

// Mid tones that keep their contrast on a white and on a near-black background.
const QColor kValueColour(0x1f, 0x77, 0xb4);
const QColor kInvestedColour(0x2c, 0xa0, 0x2c);
const QColor kBenchmarkColour(0xe0, 0x7b, 0x10);
const QColor kDividendColour(0x94, 0x67, 0xbd);

// The tick count requested from NiceAxis.
constexpr int kAxisTicks = 5;
// In screen pixels; Draw multiplies it by PixelsPerScreenPixel.
constexpr int kPadding = 8;

QString Money(double value) {
    // The C locale always uses a '.' decimal point and no group separators, so labels look the
    // same in every language.
    return QLocale::c().toString(value, 'f', 2);
}

// Where the lines are drawn inside `area`, leaving room for the labels of both axes and
// the legend.
// `pad`: kPadding in the painter's pixels.
QRectF PlotArea(const QRect& area, const QFontMetrics& metrics, const ChartAxis& axis, double pad) {
    // The wider of the two end labels sets the left gutter; an axis reaching 12000 needs room for
    // "12000.00".
    const double labelWidth = std::max(metrics.horizontalAdvance(Money(axis.low)),
                                       metrics.horizontalAdvance(Money(axis.high)));
    const double line = metrics.height();
    // The top leaves one text line for the legend, and the height gives up three lines (legend,
    // dates, hover readout). Width and height are kept at least 1, so later divisions by them are
    // never by zero.
    return QRectF(area.left() + labelWidth + 2 * pad, area.top() + line + 2 * pad,
                  std::max(1.0, area.width() - labelWidth - 3 * pad),
                  std::max(1.0, area.height() - 3 * line - 3 * pad));
}

// How many of the painter's pixels make one screen pixel: 1 on the screen, more on paper.
double PixelsPerScreenPixel(const QPainter& painter) {
    // For example, a 600 dpi printer gives 6.25 and a 96 dpi screen gives 1.
    return std::max(1.0, painter.device()->logicalDpiY() / 96.0);
}

QPainterPath PathOf(const std::vector<double>& values, const QRectF& plot, const ChartAxis& axis) {
    QPainterPath path;
    // The first day sits at the left edge and the last at the right; with a single value the
    // divisor is 1 and the point sits at the left.
    const double count = static_cast<double>(std::max<std::size_t>(values.size(), 2) - 1);
    bool drawing = false;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // A non-finite value breaks the line, and the next finite value starts a new subpath with
        // moveTo.
        if (!std::isfinite(values[i])) {
            drawing = false;
            continue;
        }
        const QPointF point(
            plot.left() + plot.width() * static_cast<double>(i) / count,
            plot.bottom() - plot.height() * (values[i] - axis.low) / (axis.high - axis.low));
        if (drawing) {
            path.lineTo(point);
        } else {
            path.moveTo(point);
            drawing = true;
        }
    }
    return path;
}

QString DateOf(PriceDay day) {
    return QString::fromStdString(PriceDayText(day));
}

// Black on white with grey grid lines, whatever the screen's theme.
QPalette PaperColours() {
    // Window text black on a white window.
    QPalette paper(Qt::black, Qt::white);
    paper.setColor(QPalette::Base, Qt::white);
    paper.setColor(QPalette::Text, Qt::black);
    paper.setColor(QPalette::Mid, QColor(0xa0, 0xa0, 0xa0));
    return paper;
}

// The runs of days [begin, end) marked in `carried`.
std::vector<std::pair<std::size_t, std::size_t>> RunsOf(const std::vector<bool>& carried) {
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    for (std::size_t day = 0; day < carried.size(); ++day) {
        if (!carried[day]) {
            continue;
        }
        // A run grows only when it ended exactly at this day, that is, when the previous day was
        // carried too.
        if (!runs.empty() && runs.back().second == day) {
            runs.back().second = day + 1;
        } else {
            runs.emplace_back(day, day + 1);
        }
    }
    return runs;
}

// A tone between the text and the background, light enough to lie under the lines.
QColor ShadeOf(const QPalette& colours) {
    QColor shade = colours.color(QPalette::Text);
    // 12 percent opacity, so the lines and grid stay visible through the bands.
    shade.setAlphaF(0.12F);
    return shade;
}

}  // namespace

PerformanceChart::PerformanceChart(QWidget* parent) : QWidget(parent) {
    // This makes move events arrive with no button pressed, which the hover readout needs.
    setMouseTracking(true);
    setAccessibleName(tr("Value and invested capital"));
}

PerformanceChart::~PerformanceChart() = default;

void PerformanceChart::SetLines(PerformanceLines lines) {
    m_lines = std::move(lines);
    // A hover day from the old series could lie past the end of the new one.
    m_hover.reset();
    const ValueRange range = RangeOf({&m_lines.value, &m_lines.invested, &m_lines.benchmark});
    // The low end passed in is at most zero, and all three series share the one axis.
    m_axis = NiceAxis(std::min(range.low, 0.0), range.high, kAxisTicks);
    m_carriedRuns = RunsOf(m_lines.carried);
    const std::size_t days = m_lines.value.size();
    // An empty series gets no description; otherwise the description is the readout of the last
    // day.
    setAccessibleDescription(days == 0 ? QString() : tr("Last day: %1").arg(DayText(days - 1)));
    update();
}

QSize PerformanceChart::sizeHint() const {
    return {720, 360};
}

QSize PerformanceChart::minimumSizeHint() const {
    return {320, 180};
}

QString PerformanceChart::DayText(std::size_t day) const {
    const auto at = [day](const std::vector<double>& values) {
        // A day past the series' end, or a non-finite value, gives an empty string, so that series
        // shows no number.
        return day < values.size() && std::isfinite(values[day]) ? Money(values[day]) : QString();
    };
    QString text = tr("%1  Value %2  Invested %3")
                       .arg(DateOf(m_lines.first + static_cast<PriceDay>(day)), at(m_lines.value),
                            at(m_lines.invested));
    // The benchmark appears only on days where it has a finite value.
    if (const QString benchmark = at(m_lines.benchmark); !benchmark.isEmpty()) {
        text += QStringLiteral("  %1 %2").arg(m_lines.benchmarkName, benchmark);
    }
    if (day < m_lines.dividends.size() && m_lines.dividends[day] > 0) {
        text += tr("  Dividends %1").arg(Money(m_lines.dividends[day]));
    }
    if (day < m_lines.carried.size() && m_lines.carried[day]) {
        text += tr("  (price carried forward)");
    }
    return text;
}

void PerformanceChart::Render(QPainter& painter, const QRect& area) const {
    // Paper colours and no hover, so the output ignores the screen's theme and the pointer.
    Draw(painter, area, PaperColours(), std::nullopt);
}

void PerformanceChart::Draw(QPainter& painter, const QRect& area, const QPalette& colours,
                            std::optional<std::size_t> hover) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(area, colours.base());
    painter.setPen(colours.color(QPalette::Text));
    const QFontMetrics metrics(painter.font());
    // With no days only the message is drawn, and the axis is never used.
    if (m_lines.value.empty()) {
        painter.drawText(area, Qt::AlignCenter, tr("No values in this period."));
        painter.restore();
        return;
    }
    const ChartAxis& axis = m_axis;
    const double unit = PixelsPerScreenPixel(painter);
    const double pad = kPadding * unit;
    const QRectF plot = PlotArea(area, metrics, axis, pad);
    const std::size_t days = m_lines.value.size();
    // The spacing between neighbouring days; for example, 11 days over 500 pixels gives 50.
    const double dayWidth = plot.width() / std::max<double>(1, static_cast<double>(days) - 1);

    // The days on a carried-forward price, as bands half a day wider on each side.
    for (const auto& [begin, end] : m_carriedRuns) {
        // For a run [3,5) at a day width of 50, the band spans 125 to 225 past the plot's left
        // edge, then is clipped to the plot.
        const double left = plot.left() + dayWidth * (static_cast<double>(begin) - 0.5);
        const double right = plot.left() + dayWidth * (static_cast<double>(end) - 0.5);
        painter.fillRect(QRectF(QPointF(std::max(left, plot.left()), plot.top()),
                                QPointF(std::min(right, plot.right()), plot.bottom())),
                         ShadeOf(colours));
    }

    // The grid and the value labels.
    QPen grid(colours.color(QPalette::Mid));
    grid.setCosmetic(true);
    // The half-step of slack keeps the top tick even when repeated addition drifts slightly past
    // axis.high.
    for (double tick = axis.low; tick <= axis.high + axis.step / 2; tick += axis.step) {
        const double y = plot.bottom() - plot.height() * (tick - axis.low) / (axis.high - axis.low);
        painter.setPen(grid);
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(colours.color(QPalette::Text));
        // Labels are right-aligned in the gutter and end one pad left of the plot.
        painter.drawText(QRectF(area.left(), y - metrics.height() / 2.0,
                                plot.left() - area.left() - pad, metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, Money(tick));
    }
    // The dates: the first, the last and as many between as fit.
    const double dateWidth = metrics.horizontalAdvance(QStringLiteral("0000-00-00")) + 2 * pad;
    // Half a label of room between two, so the first and last (aligned to the ends) keep clear.
    const int labels = std::max(2, static_cast<int>(plot.width() / (1.5 * dateWidth)) + 1);
    for (int i = 0; i < labels; ++i) {
        const double share = static_cast<double>(i) / (labels - 1);
        // The nearest day; with 31 days, share 0.25 gives lround(7.5) = 8.
        const auto day = static_cast<PriceDay>(std::lround(share * static_cast<double>(days - 1)));
        const double x = plot.left() + plot.width() * share;
        const Qt::Alignment align = i == 0            ? Qt::AlignLeft
                                    : i == labels - 1 ? Qt::AlignRight
                                                      : Qt::AlignHCenter;
        // The end labels are boxed inward from their x, so they stay within the plot's width.
        const double left = i == 0 ? x : i == labels - 1 ? x - dateWidth : x - dateWidth / 2.0;
        painter.drawText(QRectF(left, plot.bottom() + pad / 2.0, dateWidth, metrics.height()),
                         align | Qt::AlignTop, DateOf(m_lines.first + day));
    }

    // The lines, and their legend above them.
    struct Line {
        const std::vector<double>* values;
        QColor colour;
        Qt::PenStyle style;
        QString name;
    };
    // Invested is drawn first, so the value line lies on top of it.
    std::vector<Line> lines{{&m_lines.invested, kInvestedColour, Qt::SolidLine, tr("Invested")},
                            {&m_lines.value, kValueColour, Qt::SolidLine, tr("Value")}};
    // The benchmark is drawn dashed, and only when it has values.
    if (!m_lines.benchmark.empty()) {
        lines.push_back(
            {&m_lines.benchmark, kBenchmarkColour, Qt::DashLine, m_lines.benchmarkName});
    }
    double legendX = plot.left();
    // A legend entry drawn by `mark` in its box, then its name, left to right above the plot.
    const auto legend = [&](const QString& name, const std::function<void(const QRectF&)>& mark) {
        // The marker box is 20 screen pixels wide, at the top of the area, one pad down.
        const QRectF box(legendX, area.top() + pad, 20 * unit, metrics.height());
        mark(box);
        painter.setPen(colours.color(QPalette::Text));
        const QRectF label(box.right() + 4 * unit, box.top(), metrics.horizontalAdvance(name) + 1,
                           metrics.height());
        painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter, name);
        // Each entry moves the next one along, three pads past the end of its label.
        legendX = label.right() + 3 * pad;
    };
    for (const Line& line : lines) {
        const QPen pen(line.colour, 2.0 * unit, line.style);
        painter.setPen(pen);
        painter.drawPath(PathOf(*line.values, plot, axis));
        legend(line.name, [&](const QRectF& box) {
            painter.setPen(pen);
            painter.drawLine(QPointF(box.left(), box.center().y()),
                             QPointF(box.right(), box.center().y()));
        });
    }
    if (!m_carriedRuns.empty()) {
        // Legend entries follow the drawing order: lines, carried bands, then dividends.
        legend(tr("Price carried forward"),
               [&](const QRectF& box) { painter.fillRect(box, ShadeOf(colours)); });
    }

    // A small triangle on the foot of the plot for each day a dividend came.
    const double mark = 4 * unit;
    const auto dividendMark = [&](double x, double foot) {
        const QPointF points[] = {{x, foot - 2 * mark}, {x - mark, foot}, {x + mark, foot}};
        painter.setPen(Qt::NoPen);
        painter.setBrush(kDividendColour);
        painter.drawPolygon(points, 3);
    };
    bool anyDividend = false;
    // Bounded by both lengths, so dividends past the value series are not marked.
    for (std::size_t day = 0; day < m_lines.dividends.size() && day < days; ++day) {
        if (m_lines.dividends[day] > 0) {
            dividendMark(plot.left() + dayWidth * static_cast<double>(day), plot.bottom());
            anyDividend = true;
        }
    }
    if (anyDividend) {
        legend(tr("Dividends"),
               [&](const QRectF& box) { dividendMark(box.center().x(), box.center().y() + mark); });
    }

    // A hover day past the series' end draws no readout.
    if (hover && *hover < days) {
        const double x = plot.left() + dayWidth * static_cast<double>(*hover);
        painter.setPen(QPen(colours.color(QPalette::Text), unit, Qt::DotLine));
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        const QString text = DayText(*hover);
        // The readout sits along the bottom of the area, below the date labels, in tooltip
        // colours.
        const QRectF box(plot.left(), area.bottom() - metrics.height() - pad / 2.0,
                         metrics.horizontalAdvance(text) + 2 * pad, metrics.height());
        painter.fillRect(box, colours.toolTipBase());
        painter.setPen(colours.color(QPalette::ToolTipText));
        painter.drawText(box, Qt::AlignCenter, text);
    }
    painter.restore();
}

void PerformanceChart::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    // The live palette and the hover day, unlike Render.
    Draw(painter, rect(), palette(), m_hover);
}

void PerformanceChart::mouseMoveEvent(QMouseEvent* event) {
    const std::size_t days = m_lines.value.size();
    if (days == 0) {
        return;
    }
    // The plot rectangle is rebuilt from the widget's font and current axis, with kPadding as the
    // pad, so the pointer's x can be mapped to a day.
    const QRectF plot = PlotArea(rect(), QFontMetrics(font()), m_axis, kPadding);
    // A pointer left of the plot picks day 0 and one right of it the last day; with 11 days, a
    // pointer at 37 percent gives lround(3.7) = 4.
    const double share = std::clamp((event->position().x() - plot.left()) / plot.width(), 0.0, 1.0);
    m_hover = static_cast<std::size_t>(std::lround(share * static_cast<double>(days - 1)));
    update();
}

void PerformanceChart::leaveEvent(QEvent* /*event*/) {
    // Leaving the widget removes the guide line and the readout on the next paint.
    m_hover.reset();
    update();
}
