// Sales by the methods the described file format knows nothing of are stored as the sale
// records it has, so a file written after them reads back to the same reports.

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "core/exchange/Exports.h"
#include "core/model/Kx7Doc.h"
#include "core/model/Kx7File.h"
#include "core/model/SalePreview.h"
#include "core/reports/GainsReport.h"
#include "core/reports/HistoryReport.h"
#include "core/reports/SummaryReport.h"
#include "core/reports/TaxReport.h"
#include "core/settings/Settings.h"
#include "support/SaleFixture.h"
#include "support/TestClock.h"

namespace {

std::vector<std::string> Reports(const CKx7Doc& doc) {
    return {BuildTaxReport(doc, "Show All", false, true, false),
            BuildTaxReport(doc, "Show All", true, true, false),
            BuildTaxReport(doc, "2024", true, false, true),
            BuildHistoryReport(doc, std::nullopt),
            BuildSummaryReport(doc, "XYZ", true, true, true),
            BuildSummaryReport(doc, "XYZ-O", false, false, false),
            BuildRealizedGains(doc).text,
            RealizedGainsCsv(doc, 2024),
            TransactionsCsv(doc)};
}

// The sum of the Gain or Loss column of the realized-gains export.
double ExportedGains(const std::string& csv) {
    std::istringstream lines(csv);
    std::string line;
    std::getline(lines, line);  // the header
    double sum = 0.0;
    while (std::getline(lines, line)) {
        std::vector<std::string> fields;
        std::istringstream row(line);
        for (std::string field; std::getline(row, field, ',');) {
            fields.push_back(field);
        }
        sum += std::stod(fields.at(6));
    }
    return sum;
}

TEST(SaleMethodsFileTest, SalesByEveryNewMethodReadBackToTheSameReports) {
    ScopedClock clock(SaleDay());
    Settings settings;
    CKx7Doc doc(settings);
    AddSaleFixture(doc);
    const std::vector<SaleEntry> sales{
        {"XYZ", 100, 30, SaleDay(), 9.95f, SaleMethod::kAverageCost, "average"},
        {"XYZ", 50, 31.5f, At(2024, 6, 20), 0, SaleMethod::kHifo, "hifo"},
        {"XYZ", 60, 29, At(2024, 7, 1), 4.5f, SaleMethod::kLeastTax, "least tax"},
        {"XYZ-O", 47.5f, 30, At(2024, 7, 2), 1, SaleMethod::kAverageCost, "options"},
        {"XYZ-O", 20, 33, At(2024, 7, 3), 0, SaleMethod::kHifo, "options"},
    };
    // What each sale realizes, as its preview says before it is made.
    double previewed = 0.0;
    for (const SaleEntry& sale : sales) {
        for (const MethodPreview& row : PreviewSale(doc, sale)) {
            if (row.method == sale.method) {
                previewed += row.shortTermGain + row.longTermGain;
            }
        }
        ASSERT_FALSE(doc.Sell(sale)) << sale.comment;
    }
    const std::vector<std::string> before = Reports(doc);

    CKx7Doc loaded(settings);
    const std::vector<std::uint8_t> bytes = StoreKx7(doc);
    ASSERT_TRUE(LoadKx7(loaded, bytes).Ok());
    EXPECT_EQ(StoreKx7(loaded), bytes);
    EXPECT_EQ(loaded.NextSaleNumber(), doc.NextSaleNumber());
    const std::vector<std::string> after = Reports(loaded);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(after[i], before[i]) << "report " << i;
    }
    // Each row of the export is rounded to the cent on its own.
    EXPECT_NEAR(ExportedGains(RealizedGainsCsv(loaded, 2024)), previewed, 0.005 * 20);
}

}  // namespace
