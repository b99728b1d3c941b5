/*
 * Gathers what the main view draws from the document and reads dashboard rows out as names for
 * assistive technology. ComputeDashboard fills its parts in a fixed order. The alerts, the
 * snapshot and the holdings rows all read the symbol figures, and the holdings rows also read the
 * snapshot. The name builders strip padding spaces from symbols and add words for alert direction
 * and price movement.
 */
#include "core/figures/DashboardFigures.h"

#include <array>
#include <string_view>

#include "core/model/Kx7Doc.h"
#include "core/reports/MoneyFormat.h"
#include "core/settings/Settings.h"

DashboardFigures ComputeDashboard(CKx7Doc& doc, bool valueShown) {
    // Shares vested or expired since they were stored count in every figure, the first
    // one as well.
    doc.BringHeldSharesUpToDate();
    // Only values and symbols can be built in this initializer. The remaining parts depend on
    // symbols and are assigned below, once it exists.
    DashboardFigures dashboard{.alerts = {},
                               .values = valueShown ? ComputeValueSummary(doc) : ValueSummary{},
                               .snapshot = {},
                               .holdings = {},
                               .symbols = SymbolFigures(doc)};
    dashboard.alerts = EvaluateAlerts(doc, dashboard.symbols);
    dashboard.snapshot = TakePortfolioSnapshot(dashboard.symbols, doc.AppSettings().pieGrouping);
    dashboard.holdings = BuildHoldingRows(doc, dashboard.snapshot, dashboard.symbols);
    return dashboard;
}

namespace {

std::string_view WithoutLeadingSpaces(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    return text;
}

}  // namespace

std::vector<DashboardItem> ValueSummaryItems(const ValueSummary& values) {
    const ViewRect& labels = view_layout::kValueLabels;
    const ViewRect& figures = view_layout::kValueFigures;
    const std::array<std::pair<const char*, float>, 3> lines{
        {{"Value", values.totalValue},
         {"Realized Gain", values.realizedGain},
         {"Potential Gain", values.potentialGain}}};
    // This is integer division: a label area 61 high gives three lines of 20 and leaves 1 unused
    // at the bottom.
    const int lineHeight = labels.Height() / static_cast<int>(lines.size());
    std::vector<DashboardItem> items;
    int top = labels.top;
    for (const auto& [label, value] : lines) {
        // Each box spans from the label column's left edge to the figure column's right edge, so
        // one item covers both the label and its figure.
        items.push_back({std::string(label) + ": " + FormatMoney(value),
                         {labels.left, top, figures.right, top + lineHeight}});
        top += lineHeight;
    }
    return items;
}

std::string HoldingRowName(const HoldingRow& row) {
    std::string_view symbol = WithoutLeadingSpaces(row.symbolText);
    std::string mark;
    // A firing alert is the one thing that makes the row bold, and its mark ends the text.
    if (row.bold && !symbol.empty()) {
        // The symbol text's last character is the alert mark. '+' means above and any other
        // character means below, and the mark is dropped from the spoken symbol.
        mark = symbol.back() == '+' ? ", alert above" : ", alert below";
        symbol.remove_suffix(1);
    }
    std::string name = std::string(symbol) + mark + ", value " + row.value + ", price " +
                       row.price + ", change " + row.change;
    if (row.changeBackground == view_palette::kRising) {
        name += " up";
    } else if (row.changeBackground == view_palette::kFalling) {
        name += " down";
    }
    return name;
}

std::string AlertRowName(const AlertRow& row) {
    return std::string(WithoutLeadingSpaces(row.symbol)) + ", target " + row.target + ", current " +
           row.current;
}
