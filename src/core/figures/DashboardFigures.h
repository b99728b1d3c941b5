#pragma once

#include <string>
#include <vector>

#include "core/figures/AlertRows.h"
#include "core/figures/PortfolioSnapshot.h"
#include "core/figures/SymbolFigures.h"
#include "core/reports/ValueSummary.h"

class CKx7Doc;

// Everything the main view draws of the document. Every lot's held shares are first
// brought up to today; then the value and the two gains are totalled (while the value
// summary is shown), the alerts fire and the snapshot of the holdings and the pie is taken.
struct DashboardFigures {
    std::vector<AlertRow> alerts;
    ValueSummary values;  // only while the value summary is shown
    PortfolioSnapshot snapshot;
    std::vector<HoldingRow> holdings;
    SymbolFigures symbols;  // as the lots stand today
};

// `valueShown`: the value summary is drawn.
DashboardFigures ComputeDashboard(CKx7Doc& doc, bool valueShown);

// Something the dashboard shows, named for assistive technology, and where it is.
struct DashboardItem {
    std::string name;
    ViewRect box;

    friend bool operator==(const DashboardItem&, const DashboardItem&) = default;
};

// "Value: 1,234.56", "Realized Gain: …", "Potential Gain: …", each on its line of the
// value summary.
std::vector<DashboardItem> ValueSummaryItems(const ValueSummary& values);

// A holdings row read out: "AAPL, alert above, value 9500.00, price 190.00, change 2.15 up".
std::string HoldingRowName(const HoldingRow& row);
// An alert row read out: "T, target 19.00, current 17.00".
std::string AlertRowName(const AlertRow& row);
