/*
 * Maps menu command ids to the status-bar prompt shown while an item is highlighted. The table
 * pairs each id with an untranslated English source string. QT_TRANSLATE_NOOP only marks a string
 * for the translation tools and leaves it as it is. Translation happens in CommandPrompt on each
 * call, in the "CommandPrompts" context, so the lookup reflects whatever translator is installed
 * at that moment.
 */
#include "desktop/mainwindow/CommandPrompts.h"

#include <QCoreApplication>
#include <array>
#include <utility>

#include "desktop/mainwindow/MainFrm.h"

namespace {

using F = CMainFrame;

// Marked for the translators here and translated as they are shown.
constexpr std::array<std::pair<int, const char*>, 46> kPrompts{{
    {F::kFileNew, QT_TRANSLATE_NOOP("CommandPrompts", "Start a new portfolio")},
    {F::kFileOpen, QT_TRANSLATE_NOOP("CommandPrompts", "Open a portfolio file")},
    {F::kFileSave, QT_TRANSLATE_NOOP("CommandPrompts", "Save the portfolio")},
    {F::kFileSaveAs, QT_TRANSLATE_NOOP("CommandPrompts", "Save the portfolio under a new name")},
    {F::kFileImport,
     QT_TRANSLATE_NOOP("CommandPrompts",
                       "Record the transactions of a CSV, OFX, QFX or QIF file, after a preview")},
    {F::kFileExportTransactions,
     QT_TRANSLATE_NOOP("CommandPrompts", "Write every transaction to a CSV file")},
    {F::kFileExportHoldings,
     QT_TRANSLATE_NOOP("CommandPrompts", "Write the holdings of a day to a CSV file")},
    {F::kFileExportGains,
     QT_TRANSLATE_NOOP("CommandPrompts", "Write the realized gains of a tax year to a CSV file")},
    {F::kFilePrint, QT_TRANSLATE_NOOP("CommandPrompts", "Print the portfolio view")},
    {F::kFilePrintPreview,
     QT_TRANSLATE_NOOP("CommandPrompts", "Show the portfolio view as it will be printed")},
    {F::kFilePrintSetup, QT_TRANSLATE_NOOP("CommandPrompts", "Choose the printer and the page")},
    {F::kFileMruFirst, QT_TRANSLATE_NOOP("CommandPrompts", "Open this document")},
    {F::kAppExit, QT_TRANSLATE_NOOP("CommandPrompts",
                                    "Quit Velmora; a changed portfolio is offered for saving")},
    {F::kEditUndo, QT_TRANSLATE_NOOP("CommandPrompts", "Undo the last change")},
    {F::kEditRedo, QT_TRANSLATE_NOOP("CommandPrompts", "Do again what was undone")},
    {F::kEditCut, QT_TRANSLATE_NOOP("CommandPrompts", "Cut the selection to the clipboard")},
    {F::kEditCopy, QT_TRANSLATE_NOOP("CommandPrompts", "Copy the selection to the clipboard")},
    {F::kEditPaste, QT_TRANSLATE_NOOP("CommandPrompts", "Paste the clipboard")},
    {F::kEditAlerts,
     QT_TRANSLATE_NOOP("CommandPrompts", "Set the prices at which a symbol raises an alert")},
    {F::kStockSplit, QT_TRANSLATE_NOOP("CommandPrompts", "Record a stock split")},
    {F::kSymbolChange, QT_TRANSLATE_NOOP("CommandPrompts", "Record a new symbol or company name")},
    {F::kGroupSales, QT_TRANSLATE_NOOP("CommandPrompts", "Group the sales of a day")},
    {F::kPortfolioInformation,
     QT_TRANSLATE_NOOP("CommandPrompts", "Name the portfolio's owner and its objective")},
    {F::kEditDatabase,
     QT_TRANSLATE_NOOP("CommandPrompts",
                       "Change or delete recorded purchases, sales and dividends")},
    {F::kEditStockSplits, QT_TRANSLATE_NOOP("CommandPrompts", "Change recorded stock splits")},
    {F::kEditPreferences, QT_TRANSLATE_NOOP("CommandPrompts", "Change the program's preferences")},
    {F::kPurchaseStock, QT_TRANSLATE_NOOP("CommandPrompts", "Record a purchase of shares")},
    {F::kReceiveGrant, QT_TRANSLATE_NOOP("CommandPrompts", "Record an employee option grant")},
    {F::kPurchaseGrantOptions,
     QT_TRANSLATE_NOOP("CommandPrompts", "Exercise the options of a grant")},
    {F::kSellStock, QT_TRANSLATE_NOOP("CommandPrompts", "Record a sale of shares")},
    {F::kSellGrantOptions, QT_TRANSLATE_NOOP("CommandPrompts", "Sell the options of a grant")},
    {F::kRecordDividend,
     QT_TRANSLATE_NOOP("CommandPrompts", "Record a dividend in cash or in shares")},
    {F::kExpireOptions,
     QT_TRANSLATE_NOOP("CommandPrompts", "End the options of a grant that will not vest")},
    {F::kReportOverview, QT_TRANSLATE_NOOP("CommandPrompts", "Every symbol's purchases and sales")},
    {F::kReportSummary,
     QT_TRANSLATE_NOOP("CommandPrompts", "The purchases, sales and dividends of one symbol")},
    {F::kReportTaxes,
     QT_TRANSLATE_NOOP("CommandPrompts", "The sales of a tax year and their gains")},
    {F::kReportGains, QT_TRANSLATE_NOOP("CommandPrompts", "The gains and losses of every symbol")},
    {F::kReportAvailable, QT_TRANSLATE_NOOP("CommandPrompts", "The lots that still hold shares")},
    {F::kReportDetailed, QT_TRANSLATE_NOOP("CommandPrompts", "Every lot with its sales")},
    {F::kReportHistory,
     QT_TRANSLATE_NOOP("CommandPrompts", "The purchases and sales of recent days")},
    {F::kReportPerformance,
     QT_TRANSLATE_NOOP("CommandPrompts", "The portfolio's value and returns over time")},
    {F::kShowValue, QT_TRANSLATE_NOOP("CommandPrompts", "Show or hide the portfolio's value")},
    {F::kShowChart,
     QT_TRANSLATE_NOOP("CommandPrompts", "Show or hide the chart of the day's value")},
    {F::kManualUpdate, QT_TRANSLATE_NOOP("CommandPrompts", "Type in current prices")},
    {F::kWebUpdate,
     QT_TRANSLATE_NOOP("CommandPrompts", "Fetch current prices from the quote sources")},
    {F::kAppAbout, QT_TRANSLATE_NOOP("CommandPrompts", "Show the program's version and licence")},
}};

}  // namespace

// Searches the 46 entries in order and returns the first match. If an id were listed twice, only
// its first prompt would ever be shown.
QString CommandPrompt(int command) {
    // Entries are in menu order rather than sorted by id, so the lookup is a plain linear scan.
    for (const auto& [id, prompt] : kPrompts) {
        if (id == command) {
            // The context here must match the one given to QT_TRANSLATE_NOOP in the table, or the
            // translation is not found and the English text is returned.
            return QCoreApplication::translate("CommandPrompts", prompt);
        }
    }
    // An id with no entry gets an empty string. Only kFileMruFirst is listed among the recent-file
    // ids, so any later recent-file id falls here.
    return {};
}
