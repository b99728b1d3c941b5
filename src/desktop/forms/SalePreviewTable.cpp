/*
 * Shows, row by row, what each sale method would realize, and lets a row choose its method. Show
 * and ShowNothing rebuild the rows, and m_rowMethods records which method each row holds. Both
 * block signals while they redraw, and so does SelectMethod, so only a selection made by the
 * person reaches OnSelectionChanged. That handler maps the first selected row back through
 * m_rowMethods and emits MethodChosen.
 */
#include "desktop/forms/SalePreviewTable.h"

#include <QDateTime>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QStringList>
#include <algorithm>
#include <string_view>

#include "core/figures/FormNumbers.h"
#include "core/model/Purchase.h"
#include "core/model/SaleMethods.h"
#include "core/model/SalePreview.h"
#include "desktop/controls/ReadOnlyCell.h"
#include "desktop/forms/FormFields.h"

namespace {

// kColumns is the count of the columns before it, seven, and is used as the table's width and as a
// loop bound.
enum Column { kMethod, kLots, kProceeds, kCost, kShortTerm, kLongTerm, kWashSale, kColumns };

// Money to two decimals, so 1234.5 reads 1234.50.
QString Money(double value) {
    return QString::fromStdString(FormatNumber("%.2f", value));
}

QString Shares(float value) {
    return QString::fromStdString(FormatFormNumber(value));
}

}  // namespace

SalePreviewTable::SalePreviewTable(bool monthFirst, QWidget* parent)
    : QTableWidget(0, kColumns, parent), m_monthFirst(monthFirst) {
    setHorizontalHeaderLabels({tr("Method"), tr("Lots Taken"), tr("Proceeds"), tr("Cost"),
                               tr("Short-Term Gain"), tr("Long-Term Gain"), tr("Wash Sale")});
    setAccessibleName(tr("What each method realizes"));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    horizontalHeader()->setSectionResizeMode(kLots, QHeaderView::Stretch);
    // Room for every method's row and for the lots of a sale of two or three lots.
    setMinimumWidth(820);
    // Tall enough for the header, one default-height row per previewed method, and the frame on
    // both sides.
    setMinimumHeight(horizontalHeader()->sizeHint().height() +
                     static_cast<int>(kPreviewMethods.size()) *
                         verticalHeader()->defaultSectionSize() +
                     2 * frameWidth());
    connect(this, &QTableWidget::itemSelectionChanged, this, &SalePreviewTable::OnSelectionChanged);
}

SalePreviewTable::~SalePreviewTable() = default;

void SalePreviewTable::Show(const std::vector<MethodPreview>& previews) {
    // Rebuilding rows changes the selection. Blocking signals keeps that from emitting
    // MethodChosen and changing the checked method.
    const QSignalBlocker quiet(this);
    // ShowNothing spans its one row across every column, so the span is cleared before real rows
    // go in.
    clearSpans();
    setRowCount(static_cast<int>(previews.size()));
    // Refilled in step with the rows, so row n's method is m_rowMethods[n].
    m_rowMethods.clear();
    const QString datePattern =
        m_monthFirst ? QStringLiteral("MM/dd/yyyy") : QStringLiteral("dd/MM/yyyy");
    // Purchase times are seconds since the epoch, shown in local time in the order the date
    // setting picks.
    const auto dateText = [&](std::int64_t time) {
        return QDateTime::fromSecsSinceEpoch(time).toString(datePattern);
    };
    for (int row = 0; row < rowCount(); ++row) {
        const MethodPreview& preview = previews[static_cast<std::size_t>(row)];
        m_rowMethods.push_back(preview.method);
        setItem(row, kMethod,
                ReadOnlyCell(WidgetText(SaleMethodName(preview.method)), CellKind::kText));
        // A method the plan refuses shows its reason in the lots column. The other cells are set
        // blank so no figures from an earlier Show remain.
        if (preview.refusal) {
            setItem(row, kLots,
                    ReadOnlyCell(WidgetText(SaleRefusalText(*preview.refusal)), CellKind::kText));
            for (int column = kProceeds; column < kColumns; ++column) {
                setItem(row, column, ReadOnlyCell(QString(), CellKind::kText));
            }
            continue;
        }
        QStringList lots;
        QStringList lotLines;
        QStringList washLines;
        for (const PreviewPart& part : preview.parts) {
            // The cell holds a short list such as "10 from 01/02/2020; 5 from 03/04/2021". Each
            // lot's price, gain and term go into the tooltip, one line per lot.
            lots << tr("%1 from %2").arg(Shares(part.shares), dateText(part.purchaseDate));
            lotLines << tr("%1 shares bought %2 at %3: gain %4, %5")
                            .arg(Shares(part.shares), dateText(part.purchaseDate),
                                 Money(part.lot->price), Money(part.gain),
                                 part.longTerm ? tr("long term") : tr("short term"));
            if (!part.washSale) {
                continue;
            }
            // The loss is disallowed once, for all the shares that replace it together.
            QStringList replacements;
            for (const WashReplacement& replacement : part.washSale->replacements) {
                replacements << tr("%1 shares bought %2")
                                    .arg(Shares(replacement.shares),
                                         dateText(replacement.lot->date));
            }
            // One line per lot that triggers a wash sale, listing every lot that replaces it.
            washLines << tr("%1 disallowed: replaced by %2")
                             .arg(Money(part.washSale->disallowedLoss),
                                  replacements.join(QStringLiteral("; ")));
        }
        QTableWidgetItem* lotsCell = ReadOnlyCell(lots.join(QStringLiteral("; ")), CellKind::kText);
        lotsCell->setToolTip(lotLines.join(QLatin1Char('\n')));
        setItem(row, kLots, lotsCell);
        setItem(row, kProceeds, ReadOnlyCell(Money(preview.proceeds), CellKind::kFigure));
        setItem(row, kCost, ReadOnlyCell(Money(preview.cost), CellKind::kFigure));
        setItem(row, kShortTerm, ReadOnlyCell(Money(preview.shortTermGain), CellKind::kFigure));
        setItem(row, kLongTerm, ReadOnlyCell(Money(preview.longTermGain), CellKind::kFigure));
        QTableWidgetItem* wash = ReadOnlyCell(
            preview.disallowedLoss > 0.0 ? tr("%1 disallowed").arg(Money(preview.disallowedLoss))
                                         : QString(),
            CellKind::kFigure);
        wash->setToolTip(washLines.join(QLatin1Char('\n')));
        setItem(row, kWashSale, wash);
    }
}

// One row spanning every column holds the message. With m_rowMethods empty, a selection of that
// row emits nothing.
void SalePreviewTable::ShowNothing(const QString& why) {
    const QSignalBlocker quiet(this);
    clearSpans();
    m_rowMethods.clear();
    setRowCount(1);
    setItem(0, 0, ReadOnlyCell(why, CellKind::kText));
    setSpan(0, 0, 1, kColumns);
}

// Picks the row by its place in m_rowMethods. A method with no row, as after ShowNothing, clears
// the selection.
void SalePreviewTable::SelectMethod(SaleMethod method) {
    const QSignalBlocker quiet(this);
    const auto place = std::find(m_rowMethods.begin(), m_rowMethods.end(), method);
    if (place == m_rowMethods.end()) {
        clearSelection();
        return;
    }
    selectRow(static_cast<int>(place - m_rowMethods.begin()));
}

void SalePreviewTable::OnSelectionChanged() {
    const QList<QTableWidgetItem*> chosen = selectedItems();
    if (chosen.isEmpty()) {
        return;
    }
    // The first selected item gives the row. The bound check covers the message row, which has no
    // method.
    const auto row = static_cast<std::size_t>(chosen.front()->row());
    if (row < m_rowMethods.size()) {
        emit MethodChosen(m_rowMethods[row]);
    }
}
