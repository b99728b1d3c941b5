#include "desktop/mainwindow/CommandPrompts.h"

#include <array>
#include <utility>

#include "desktop/mainwindow/MainFrm.h"

namespace {

using F = CMainFrame;

constexpr std::array<std::pair<int, const char*>, 46> kPrompts{{
    {F::kFileNew, "Start a new portfolio"},
    {F::kFileOpen, "Open a portfolio file"},
    {F::kFileSave, "Save the portfolio"},
    {F::kFileSaveAs, "Save the portfolio under a new name"},
    {F::kFileImport, "Record the transactions of a CSV, OFX, QFX or QIF file, after a preview"},
    {F::kFileExportTransactions, "Write every transaction to a CSV file"},
    {F::kFileExportHoldings, "Write the holdings of a day to a CSV file"},
    {F::kFileExportGains, "Write the realized gains of a tax year to a CSV file"},
    {F::kFilePrint, "Print the portfolio view"},
    {F::kFilePrintPreview, "Show the portfolio view as it will be printed"},
    {F::kFilePrintSetup, "Choose the printer and the page"},
    {F::kFileMruFirst, "Open this document"},
    {F::kAppExit, "Quit Velmora; a changed portfolio is offered for saving"},
    {F::kEditUndo, "Undo the last change"},
    {F::kEditRedo, "Do again what was undone"},
    {F::kEditCut, "Cut the selection to the clipboard"},
    {F::kEditCopy, "Copy the selection to the clipboard"},
    {F::kEditPaste, "Paste the clipboard"},
    {F::kEditAlerts, "Set the prices at which a symbol raises an alert"},
    {F::kStockSplit, "Record a stock split"},
    {F::kSymbolChange, "Record a new symbol or company name"},
    {F::kGroupSales, "Group the sales of a day"},
    {F::kPortfolioInformation, "Name the portfolio's owner and its objective"},
    {F::kEditDatabase, "Change or delete recorded purchases, sales and dividends"},
    {F::kEditStockSplits, "Change recorded stock splits"},
    {F::kEditPreferences, "Change the program's preferences"},
    {F::kPurchaseStock, "Record a purchase of shares"},
    {F::kReceiveGrant, "Record an employee option grant"},
    {F::kPurchaseGrantOptions, "Exercise the options of a grant"},
    {F::kSellStock, "Record a sale of shares"},
    {F::kSellGrantOptions, "Sell the options of a grant"},
    {F::kRecordDividend, "Record a dividend in cash or in shares"},
    {F::kExpireOptions, "End the options of a grant that will not vest"},
    {F::kReportOverview, "Every symbol's purchases and sales"},
    {F::kReportSummary, "The purchases, sales and dividends of one symbol"},
    {F::kReportTaxes, "The sales of a tax year and their gains"},
    {F::kReportGains, "The gains and losses of every symbol"},
    {F::kReportAvailable, "The lots that still hold shares"},
    {F::kReportDetailed, "Every lot with its sales"},
    {F::kReportHistory, "The purchases and sales of recent days"},
    {F::kReportPerformance, "The portfolio's value and returns over time"},
    {F::kShowValue, "Show or hide the portfolio's value"},
    {F::kShowChart, "Show or hide the chart of the day's value"},
    {F::kManualUpdate, "Type in current prices"},
    {F::kWebUpdate, "Fetch current prices from the quote sources"},
    {F::kAppAbout, "Show the program's version and licence"},
}};

}  // namespace

QString CommandPrompt(int command) {
    for (const auto& [id, prompt] : kPrompts) {
        if (id == command) {
            return QString::fromLatin1(prompt);
        }
    }
    return {};
}
