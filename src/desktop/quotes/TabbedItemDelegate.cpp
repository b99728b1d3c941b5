/*
 * Lays out the Quote Price list and its heading on one shared set of tab stops. QuoteTabDistance
 * sets the stop spacing from the widest of a sample price, a sample word and each translated
 * heading name, and TabbedOption turns that spacing into a left-aligned, vertically centred,
 * non-wrapping text option. CTabbedItemDelegate lets the style paint the item's background with
 * the text removed, then draws the text itself on those stops. CTabbedHeading draws its text on
 * the same stops, shifted to start where the list's text starts. Both size hints count one full
 * stop per tab and add the width of the last field.
 */
#include "desktop/quotes/TabbedItemDelegate.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QTextOption>
#include <algorithm>
#include <utility>

namespace {

// Inset of the text from each side of a row; TextLeft adds the same inset so the heading and the
// rows start at the same x.
constexpr int kMargin = 3;

QTextOption TabbedOption(const QFontMetrics& metrics) {
    QTextOption option(Qt::AlignLeft | Qt::AlignVCenter);
    option.setWrapMode(QTextOption::NoWrap);
    // Stops repeat every QuoteTabDistance pixels, so the field after the n-th tab starts n times
    // that distance from the text's left edge.
    option.setTabStopDistance(QuoteTabDistance(metrics));
    return option;
}

}  // namespace

QString QuoteHeadingText() {
    return QCoreApplication::translate("CQuoteUpdateDlg", "Symbol\tOld Mktvalue\tCurrent MktValue");
}

qreal QuoteTabDistance(const QFontMetrics& metrics) {
    int widest = std::max(metrics.horizontalAdvance(QStringLiteral("$0000000.000000")),
                          metrics.horizontalAdvance(QStringLiteral("WWWWWWWW")));
    // Every column name of the heading fits, in whatever language it is shown.
    for (const QString& name : QuoteHeadingText().split(QLatin1Char('\t'))) {
        widest = std::max(widest, metrics.horizontalAdvance(name));
    }
    // The three spaces keep the widest entry from running into the next column.
    return widest + metrics.horizontalAdvance(QStringLiteral("   "));
}

void CTabbedItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    const QString text = background.text;
    // The style is handed a copy with no text, so it paints only the background, selection and
    // focus; the text is drawn below with the tab stops.
    background.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);

    // Saving and restoring keeps this pen and font from carrying over to whatever the painter
    // draws next.
    painter->save();
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    // Selected rows sit on the highlight colour, so their text needs the matching highlighted-text
    // colour.
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(option.font);
    painter->drawText(QRectF(option.rect.adjusted(kMargin, 0, -kMargin, 0)), text,
                      TabbedOption(QFontMetrics(option.font)));
    painter->restore();
}

QSize CTabbedItemDelegate::sizeHint(const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    const QString text = index.data(Qt::DisplayRole).toString();
    // Each field before a tab takes one whole stop; for example "AB\t12\t34" counts 2 tabs, giving
    // two stops plus the width of "34".
    const int fields = static_cast<int>(text.count(QLatin1Char('\t')));
    const int last = option.fontMetrics.horizontalAdvance(text.section(QLatin1Char('\t'), -1));
    const int width = static_cast<int>(fields * QuoteTabDistance(option.fontMetrics)) + last;
    // The margins are added on both sides; the height comes unchanged from the base delegate.
    return {width + 2 * kMargin, QStyledItemDelegate::sizeHint(option, index).height()};
}

CTabbedHeading::CTabbedHeading(QString text, const QWidget* list, QWidget* parent)
    : QWidget(parent), m_text(std::move(text)), m_list(list) {
    // Tabs become spaces so the accessible name reads as separate words.
    setAccessibleName(QString(m_text).replace(QLatin1Char('\t'), QLatin1Char(' ')));
}

int CTabbedHeading::TextLeft() const {
    int left = kMargin;
    if (const auto* area = qobject_cast<const QAbstractScrollArea*>(m_list)) {
        // A scroll area's viewport can sit inset from its edge by the frame, and adding that inset
        // puts the heading over the list's text; any other widget gets only the margin.
        left += area->viewport()->geometry().left();
    }
    return left;
}

QSize CTabbedHeading::sizeHint() const {
    const QFontMetrics metrics(m_list->font());
    const int fields = static_cast<int>(m_text.count(QLatin1Char('\t')));
    return {static_cast<int>(fields * QuoteTabDistance(metrics)) +
                metrics.horizontalAdvance(m_text.section(QLatin1Char('\t'), -1)) + TextLeft(),
            metrics.height() + 2};
}

void CTabbedHeading::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setFont(m_list->font());
    painter.setPen(palette().color(QPalette::WindowText));
    // The list may sit further right than this widget: the text follows the list's.
    const int offset =
        m_list->mapTo(window(), QPoint(0, 0)).x() - mapTo(window(), QPoint(0, 0)).x();
    painter.drawText(QRectF(rect().adjusted(offset + TextLeft(), 0, 0, 0)), m_text,
                     TabbedOption(QFontMetrics(m_list->font())));
}
