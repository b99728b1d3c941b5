/*
 * The main window's document commands, each run as a modal dialog. Each function builds its form
 * from the document, runs it with exec(), and on acceptance passes the form's values to one
 * document call. Nothing is changed on cancel. ExpireOptions, StockSplit, SymbolChange and
 * EditPreferences return false when nothing was done. The remaining commands return true whatever
 * the outcome. A sale borrows an interactive lot chooser through ScopedLotChooser, but only for
 * the duration of the document's Sell call.
 */
#include "desktop/mainwindow/FormCommands.h"

#include <optional>
#include <string>

#include "core/model/Dividend.h"
#include "core/model/Kx7Doc.h"
#include "core/model/SaleMethods.h"
#include "core/settings/Settings.h"
#include "desktop/app/SettingsFile.h"
#include "desktop/forms/DividendDlg.h"
#include "desktop/forms/EditAlertDlg.h"
#include "desktop/forms/EditDlg.h"
#include "desktop/forms/ExpireOptionsDlg.h"
#include "desktop/forms/FormFields.h"
#include "desktop/forms/FormLotChooser.h"
#include "desktop/forms/PurchaseDlg.h"
#include "desktop/forms/RecGrantDlg.h"
#include "desktop/forms/SaleDlg.h"
#include "desktop/forms/StockSplitDlg.h"
#include "desktop/forms/SymbolChangeDlg.h"
#include "desktop/mainwindow/PortfolioDlg.h"
#include "desktop/mainwindow/Preferences.h"
#include "desktop/mainwindow/ValueDlg.h"
#include "desktop/quotes/QuoteSourcesPage.h"

namespace {

// Lends the document a lot chooser for the length of one sale.
class ScopedLotChooser {
public:
    // Installs the chooser on construction and clears it on destruction, including during stack
    // unwinding, so the document never keeps a pointer to a chooser that has gone.
    ScopedLotChooser(CKx7Doc& doc, CustomLotChooser& chooser) : m_doc(doc) {
        m_doc.SetCustomLotChooser(&chooser);
    }
    ~ScopedLotChooser() { m_doc.SetCustomLotChooser(nullptr); }
    // Copying is deleted so the clearing happens exactly once per installation.
    ScopedLotChooser(const ScopedLotChooser&) = delete;
    ScopedLotChooser& operator=(const ScopedLotChooser&) = delete;

private:
    // A reference, so the document must outlive the guard, as it does within SellStock.
    CKx7Doc& m_doc;
};

}  // namespace

namespace FormCommands {

bool PurchaseStock(QWidget* parent, CKx7Doc& doc) {
    // The second argument is every symbol, not just held ones, so a purchase can reuse a known
    // symbol or name a new one.
    CPurchaseDlg form(doc, doc.SymbolNames(), nullptr, parent);
    if (form.exec() == QDialog::Accepted) {
        doc.Purchase({.symbol = form.Symbol(),
                      .companyName = form.CompanyName(),
                      .shares = form.Shares(),
                      .price = form.Price(),
                      .date = form.Date(),
                      .commission = form.Commission(),
                      .purchaseType = form.PurchaseType(),
                      .comment = form.Comment()});
    }
    // Returns true even when the form was cancelled.
    return true;
}

bool ReceiveGrant(QWidget* parent, CKx7Doc& doc) {
    CRecGrantDlg form(doc, doc.SymbolNames(), parent);
    if (form.exec() == QDialog::Accepted) {
        doc.ReceiveGrant({.symbol = form.Symbol(),
                          .companyName = form.CompanyName(),
                          .shares = form.Shares(),
                          .strikePrice = form.StrikePrice(),
                          .date = form.Date(),
                          .optionType = form.OptionType(),
                          .vestingSchedule = form.VestingSchedule(),
                          .grantId = form.GrantId(),
                          .comment = form.Comment()});
    }
    return true;
}

bool SellStock(QWidget* parent, CKx7Doc& doc) {
    CSaleDlg form(doc, parent);
    if (form.exec() == QDialog::Accepted) {
        // The chooser and the guard exist only once the form is accepted. They are released in
        // reverse order when this block ends, after any refusal has been shown.
        FormLotChooser chooser(parent);
        const ScopedLotChooser lent(doc, chooser);
        // The form has planned the sale already; a refusal here would be a fault, and is
        // said rather than passed over.
        const std::optional<SaleRefusal> refusal = doc.Sell({.symbol = form.Symbol(),
                                                             .shares = form.Shares(),
                                                             .price = form.Price(),
                                                             .date = form.Date(),
                                                             .commission = form.Commission(),
                                                             .method = form.Method(),
                                                             .comment = form.Comment()});
        // The refusal is turned into display text and shown over the parent window, and the sale
        // is then left unrecorded.
        if (refusal) {
            ShowFormMessage(parent, WidgetText(SaleRefusalText(*refusal)));
        }
    }
    return true;
}

bool RecordDividend(QWidget* parent, CKx7Doc& doc) {
    CDividendDlg form(doc, nullptr, parent);
    if (form.exec() == QDialog::Accepted) {
        // A non-zero value makes the dividend cash. For example, Value 12.5 records cash of 12.5,
        // while Value 0 with Shares 3 records a dividend of 3 shares.
        const bool cash = form.Value() != 0.0f;
        doc.RecordDividend({.symbol = form.Symbol(),
                            .kind = cash ? DividendKind::kCash : DividendKind::kShares,
                            .amount = cash ? form.Value() : form.Shares(),
                            .date = form.Date(),
                            .comment = form.Comment()});
    }
    return true;
}

bool ExpireOptions(QWidget* parent, CKx7Doc& doc) {
    CExpireOptionsDlg form(doc, parent);
    // Unticking the sell-all-remaining choice counts the same as cancelling: nothing is expired
    // and false is returned.
    if (form.exec() != QDialog::Accepted || !form.SellAllRemaining()) {
        return false;
    }
    doc.ExpireOptions(form.Symbol(), form.Date(), form.Comment());
    return true;
}

bool EditAlerts(QWidget* parent, CKx7Doc& doc) {
    CEditAlertDlg form(doc, parent);
    form.exec();
    return true;
}

bool StockSplit(QWidget* parent, CKx7Doc& doc) {
    // The form gets only symbols with held lots and the day/month order setting, not the document
    // itself.
    CStockSplitDlg form(doc.SymbolNames(SymbolFilter::kHeldLots), doc.AppSettings().dateMonthFirst,
                        parent);
    if (form.exec() != QDialog::Accepted) {
        return false;
    }
    // The new share count comes before the old one, in the order StockSplit takes them.
    doc.StockSplit(form.Symbol(), form.NewShares(), form.OldShares(), form.Date());
    return true;
}

bool SymbolChange(QWidget* parent, CKx7Doc& doc) {
    CSymbolChangeDlg form(doc, parent);
    if (form.exec() != QDialog::Accepted) {
        return false;
    }
    // The three values are the ones CSymbolChangeDlg::accept has already checked are present.
    doc.ChangeSymbol(form.OldSymbol(), form.NewSymbol(), form.NewCompanyName());
    return true;
}

bool PortfolioInformation(QWidget* parent, CKx7Doc& doc) {
    CPortfolioDlg form(doc.OwnerName(), doc.PortfolioObjective(), parent);
    if (form.exec() == QDialog::Accepted) {
        doc.SetPortfolioInformation(form.Owner(), form.Objective());
    }
    return true;
}

bool EditDatabase(QWidget* parent, CKx7Doc& doc) {
    CEditDlg form(doc, parent);
    form.exec();
    return true;
}

bool EditPreferences(QWidget* parent, Settings& settings) {
    // The dialog works on its own copy of the values; settings changes only through CopyTo, after
    // an OK.
    CPreferencesDlg form(settings, parent);
    // A test of one of the three described servers asks the hosts the settings file names.
    form.SourcesPage().SetQuoteHosts(LoadQuoteHosts(SettingsFilePath()));
    if (form.exec() != QDialog::Accepted) {
        return false;
    }
    // Only reached on OK; a cancel leaves settings untouched.
    form.CopyTo(settings);
    return true;
}

bool ManualUpdate(QWidget* parent, CKx7Doc& doc) {
    CValueDlg form(doc, parent);
    form.exec();
    return true;
}

}  // namespace FormCommands
