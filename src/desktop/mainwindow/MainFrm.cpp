/*
 * The main window: it builds its menus from tables of items bound to handlers, keeps the title,
 * the status-bar panes and the Undo and Redo items in step with the document, and runs the file,
 * export, print, form, report and price-update commands. Opening and saving pass through a
 * per-file lock (m_lock), the file's stamp from its last read or write (m_fileStamp) and
 * m_readOnly; together these decide whether a save may write over the file, must take another
 * name, or first asks about a change made outside. A new portfolio, each open and each recovery
 * restore end in AfterDocumentChanged, which empties the view's lists, retitles the window,
 * rebuilds the recent-file items and repaints. Form commands only hand the document to a dialog,
 * because the panes and the view follow the document's change announcements. Price-history
 * problems reach the user as a single status-bar note.
 */
#include "desktop/mainwindow/MainFrm.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTimer>
#include <memory>
#include <optional>

#include "core/exchange/Exports.h"
#include "core/exchange/ImportPlan.h"
#include "core/model/Clock.h"
#include "core/model/DocumentStorage.h"
#include "core/model/FileBytes.h"
#include "core/model/Kx7Doc.h"
#include "core/model/LocalTime.h"
#include "core/model/OptionSuffix.h"
#include "core/quotes/QuoteSource.h"
#include "core/quotes/SourceChain.h"
#include "core/settings/Settings.h"
#include "core/settings/Version.h"
#include "desktop/app/AboutDlg.h"
#include "desktop/app/DocumentSignals.h"
#include "desktop/app/RecentFileList.h"
#include "desktop/app/SettingsFile.h"
#include "desktop/controls/XListCtrl.h"
#include "desktop/forms/ImportDlg.h"
#include "desktop/mainwindow/CommandPrompts.h"
#include "desktop/mainwindow/FormCommands.h"
#include "desktop/mainwindow/Kx7View.h"
#include "desktop/quotes/QuoteUpdateDlg.h"
#include "desktop/reports/AvailableDlg.h"
#include "desktop/reports/DetailsDlg.h"
#include "desktop/reports/GainsDlg.h"
#include "desktop/reports/HistoryDlg.h"
#include "desktop/reports/OverviewDlg.h"
#include "desktop/reports/PerformanceDlg.h"
#include "desktop/reports/ReportPrinting.h"
#include "desktop/reports/SummaryDlg.h"
#include "desktop/reports/TaxDlg.h"

namespace {

// Runs `work` with the busy pointer showing, so that a person sees the command was taken:
// reading or writing a lifetime's portfolio with thirty years of closes beside it takes
// long enough to notice. The pointer is back before any message about the outcome.
template <typename Work>
auto WithBusyPointer(Work&& work) {
    // Qt keeps override cursors on a stack; the guard below pops this one when work() returns or
    // throws, so each push has exactly one restore.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Declared after the push, so it is destroyed only once work()'s result has been computed and
    // is being returned.
    const auto restore = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    return work();
}

// Asks for a day up to today, today first; none when the person cancels.
std::optional<QDate> AskDay(QWidget* parent, const QString& title, const QString& label) {
    // Today comes from the program's Clock, so the picker's last day matches the clock the rest of
    // the program uses.
    const LocalDate now = ToLocalDate(Clock::Now());
    const QDate today(now.year, now.month, now.day);
    QDialog dialog(parent);
    dialog.setWindowTitle(title);
    auto* edit = new QDateEdit(today, &dialog);
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    edit->setCalendarPopup(true);
    // Days after today cannot be picked, and neither can days before 1970-01-02.
    edit->setDateRange(QDate(1970, 1, 2), today);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* form = new QFormLayout(&dialog);
    form->addRow(label, edit);
    form->addRow(buttons);
    // Cancel, Escape and closing the window all end in rejection, which yields no day.
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    // The edit belongs to the dialog, which is still alive here.
    return edit->date();
}

// One hour in milliseconds (60 × 60 × 1000); the constructor's lock timer renews the lock at this
// interval.
constexpr int kLockRenewalMs = 60 * 60 * 1000;
// How long a note in the status bar stays.
constexpr int kStatusMessageMs = 8000;

// kProductName is read as Latin-1 text.
QString ProductName() {
    return QString::fromLatin1(kProductName);
}

// Translated in the "CMainFrame" context, the same one tr() uses inside the class, so these
// strings share its translation entries.
QString PortfolioFilter() {
    return QCoreApplication::translate("CMainFrame", "Kx7 Files (*.kx7)");
}

// The path and the owner's host fill %1 and %2 in a single pass; the owner's process id then fills
// %3.
QString HeldByText(const QString& path, const PortfolioLock& lock) {
    return QCoreApplication::translate("CMainFrame",
                                       "\"%1\" is open in Velmora on %2 (process %3).")
        .arg(path, QString::fromStdString(lock.OwnerHost()))
        .arg(lock.OwnerPid());
}

// Absolute but not canonical: a relative path is resolved against the current directory and
// symbolic links are left as they are. Lock paths and file comparisons are built from it.
std::string AbsolutePath(const QString& path) {
    return QFileInfo(path).absoluteFilePath().toStdString();
}

// Like HeldByText, with the lock's own stale reason filling %4.
QString StaleText(const QString& path, const PortfolioLock& lock) {
    return QCoreApplication::translate(
               "CMainFrame", "\"%1\" is marked as open in Velmora on %2 by process %3, which %4.")
        .arg(path, QString::fromStdString(lock.OwnerHost()))
        .arg(lock.OwnerPid())
        .arg(QString::fromStdString(lock.StaleReason()));
}

// Shown after a file was read only in part, and whenever a save over a read-only portfolio's own
// file is refused.
QString KeptAsItIsText(const QString& path) {
    return QCoreApplication::translate("CMainFrame",
                                       "The portfolio is open read-only: Save asks for a new "
                                       "name, and \"%1\" stays as it is.")
        .arg(path);
}

// Only local files whose name ends in ".kx7", in any letter case; drag-enter and drop use it to
// pick portfolios.
bool IsPortfolioFile(const QUrl& url) {
    return url.isLocalFile() &&
           url.toLocalFile().endsWith(QStringLiteral(".kx7"), Qt::CaseInsensitive);
}

// The pane width its reserving text would take: the label and spaces, `length` in all.
int PaneWidth(const QLabel& pane, const QString& label, int length) {
    // leftJustified pads the label with spaces up to `length` and never cuts it. For example,
    // "Records: " (9 characters) padded to 20 is measured in the pane's font, and 8 pixels are
    // added to that width.
    return pane.fontMetrics().horizontalAdvance(label.leftJustified(length)) + 8;
}

}  // namespace

// One row of a menu table for AddMenu. The id goes into the action's data, where CommandAction
// finds it again, and the status tip comes from CommandPrompt(id).
struct CMainFrame::MenuItem {
    QString text;  // empty: a separator
    QList<QKeySequence> shortcuts;
    int id = 0;
    void (CMainFrame::*handler)() = nullptr;
    bool checkable = false;
};

CMainFrame::CMainFrame(CKx7Doc& document, Settings& settings, DocumentStorage& storage,
                       CRecentFileList& recentFiles, UpdateWorkerControl& worker, QWidget* parent)
    : QMainWindow(parent),
      m_document(document),
      m_settings(settings),
      m_storage(storage),
      m_recentFiles(recentFiles),
      m_view(new CKx7View(document, settings, worker, this)),
      m_readyPane(new QLabel(tr("Ready"), this)),
      m_ownerPane(new QLabel(this)),
      m_recordsPane(new QLabel(this)),
      m_capsPane(new QLabel(this)),
      m_numPane(new QLabel(this)) {
    // The window parents the view and sets it as the central widget, so the view goes when the
    // window does.
    setCentralWidget(m_view);
    // The menus must exist before UpdateUndoCommands, OnShowValue or OnShowChart runs, because
    // CommandAction's result is used without a null check.
    BuildMenus();

    // The left-hand pane keeps at least 200 pixels for its "Ready" text and any temporary note.
    m_readyPane->setMinimumWidth(200);
    m_ownerPane->setFrameShape(QFrame::NoFrame);
    // Room for the label and an owner's name of a usual length.
    m_ownerPane->setMinimumWidth(PaneWidth(*m_ownerPane, tr("Portfolio: %1").arg(QString()), 49));
    // The three right-hand panes are drawn sunken; the owner pane stays without a frame.
    for (QLabel* pane : {m_recordsPane, m_capsPane, m_numPane}) {
        pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    }
    // Wide enough for "Records: " and a count, 20 characters in all.
    m_recordsPane->setMinimumWidth(PaneWidth(*m_recordsPane, tr("Records: %1").arg(QString()), 20));
    // The lock states cannot be read portably; the panes keep their place.
    m_capsPane->setMinimumWidth(PaneWidth(*m_capsPane, QStringLiteral("CAP"), 3));
    m_numPane->setMinimumWidth(PaneWidth(*m_numPane, QStringLiteral("NUM"), 3));
    // A normal widget sits on the left and is hidden while showMessage shows a note; the permanent
    // panes stay put on the right, in the order they are added.
    statusBar()->addWidget(m_readyPane);
    statusBar()->addPermanentWidget(m_ownerPane);
    statusBar()->addPermanentWidget(m_recordsPane);
    statusBar()->addPermanentWidget(m_capsPane);
    statusBar()->addPermanentWidget(m_numPane);
    statusBar()->setSizeGripEnabled(false);

    // The panes follow every change, whoever makes it: a form, a dialog or the worker.
    connect(new DocumentSignals(m_document, this), &DocumentSignals::DocumentChanged, this, [this] {
        // Panes first, then the Undo and Redo items, whose texts name the steps that the change
        // may have added or taken away.
        UpdateStatusPanes();
        UpdateUndoCommands();
    });
    // Another host judges the lock by its age: a portfolio kept open for days stays locked.
    auto* lockTimer = new QTimer(this);
    connect(lockTimer, &QTimer::timeout, this, [this] { m_lock.Renew(); });
    // The timer is parented to the window, so the renewals continue for as long as the window
    // exists.
    lockTimer->start(kLockRenewalMs);

    // The view's links and row clicks open the same dialogs as the matching menu commands.
    connect(m_view, &CKx7View::AlertEditorRequested, this, &CMainFrame::OnEditAlerts);
    connect(m_view, &CKx7View::PreferencesRequested, this, &CMainFrame::OnEditPreferences);
    connect(m_view, &CKx7View::SymbolSummaryRequested, this, &CMainFrame::OnSymbolSummary);

    setAcceptDrops(true);
    // The window's starting size; the view's sizeHint does not set it.
    resize(580, 502);
    // Title, panes and Undo state are set once here, because the document's change signal only
    // fires on a later change.
    UpdateTitle();
    UpdateStatusPanes();
    UpdateUndoCommands();
}

CMainFrame::~CMainFrame() = default;

// Commands without a handler in this table (Cut and Paste, Group Sales, Edit Stock Splits
// and the grant-option purchase and sale) do nothing, so their items show disabled; Undo
// and Redo are enabled as the history allows.
void CMainFrame::BuildMenus() {
    using F = CMainFrame;
    // Turns a brace list into the QList that MenuItem::shortcuts holds.
    const auto keys = [](std::initializer_list<QKeySequence> list) {
        return QList<QKeySequence>(list);
    };
    // The desktop's own keys for a standard command, and the one the menus have always
    // named when the desktop has none.
    const auto standard = [](QKeySequence::StandardKey key, const char* otherwise) {
        // On a desktop without its own binding for, say, Preferences, the list falls back to the
        // single sequence "Ctrl+,".
        QList<QKeySequence> bindings = QKeySequence::keyBindings(key);
        if (bindings.isEmpty()) {
            bindings << QKeySequence(QString::fromLatin1(otherwise));
        }
        return bindings;
    };
    // File has to be the first menu added: m_fileMenu is taken below as the menu bar's first menu.
    AddMenu(
        tr("&File"),
        {{tr("&New"), standard(QKeySequence::New, "Ctrl+N"), kFileNew, &F::OnFileNew},
         {tr("&Open..."), standard(QKeySequence::Open, "Ctrl+O"), kFileOpen, &F::OnFileOpen},
         {tr("&Save"), standard(QKeySequence::Save, "Ctrl+S"), kFileSave, &F::OnFileSave},
         {tr("Save &As..."), standard(QKeySequence::SaveAs, "Ctrl+Shift+S"), kFileSaveAs,
          &F::OnFileSaveAs},
         {},
         {tr("&Import Transactions..."), {}, kFileImport, &F::OnFileImport},
         {tr("Export &Transactions..."), {}, kFileExportTransactions, &F::OnFileExportTransactions},
         {tr("Export &Holdings..."), {}, kFileExportHoldings, &F::OnFileExportHoldings},
         {tr("Export Realized &Gains..."), {}, kFileExportGains, &F::OnFileExportGains},
         {},
         {tr("&Print..."), standard(QKeySequence::Print, "Ctrl+P"), kFilePrint, &F::OnFilePrint},
         {tr("Print Pre&view"), {}, kFilePrintPreview, &F::OnFilePrintPreview},
         {tr("P&rint Setup..."), {}, kFilePrintSetup, &F::OnFilePrintSetup},
         {},
         {tr("Recent File"), {}, kFileMruFirst, nullptr},
         {},
         {tr("E&xit"), standard(QKeySequence::Quit, "Ctrl+Q"), kAppExit, &F::OnAppExit}});
    // Undo gets the desktop's bindings plus Alt+Backspace; Redo gets only the desktop's, so it may
    // have no key at all. Items with a null handler (Cut, Paste, Group Sales, Edit Stock Splits)
    // show disabled.
    AddMenu(
        tr("&Edit"),
        {{tr("&Undo"),
          QKeySequence::keyBindings(QKeySequence::Undo) +
              keys({QKeySequence(QStringLiteral("Alt+Backspace"))}),
          kEditUndo, &F::OnEditUndo},
         {tr("&Redo"), QKeySequence::keyBindings(QKeySequence::Redo), kEditRedo, &F::OnEditRedo},
         {},
         {tr("Cu&t"), standard(QKeySequence::Cut, "Ctrl+X"), kEditCut, nullptr},
         {tr("&Copy"), standard(QKeySequence::Copy, "Ctrl+C"), kEditCopy, &F::OnEditCopy},
         {tr("&Paste"), standard(QKeySequence::Paste, "Ctrl+V"), kEditPaste, nullptr},
         {},
         {tr("Edit &Alerts..."), {}, kEditAlerts, &F::OnEditAlerts},
         {tr("&Stock Split"), {}, kStockSplit, &F::OnStockSplit},
         {tr("S&ymbol/Name Change"), {}, kSymbolChange, &F::OnSymbolChange},
         {tr("&Group Sales"), {}, kGroupSales, nullptr},
         {},
         {tr("Portfolio &Information"), {}, kPortfolioInformation, &F::OnPortfolioInformation},
         {tr("&Edit Database"), {}, kEditDatabase, &F::OnEditDatabase},
         {tr("E&dit Stock Splits"), {}, kEditStockSplits, nullptr},
         {tr("Edit Preferences..."), standard(QKeySequence::Preferences, "Ctrl+,"),
          kEditPreferences, &F::OnEditPreferences}});
    AddMenu(tr("&Transaction"),
            {{tr("&Purchase Stock"), {}, kPurchaseStock, &F::OnPurchaseStock},
             {tr("Receive &Grant"), {}, kReceiveGrant, &F::OnReceiveGrant},
             {tr("Purchase Grant &Options"), {}, kPurchaseGrantOptions, nullptr},
             {},
             {tr("&Sell Stock"), {}, kSellStock, &F::OnSellStock},
             {tr("S&ell Grant Options"), {}, kSellGrantOptions, nullptr},
             {},
             {tr("&Record Dividend"), {}, kRecordDividend, &F::OnRecordDividend},
             {tr("E&xpire Unvested Options"), {}, kExpireOptions, &F::OnExpireOptions}});
    // The last two items are checkable; AddMenu starts each checkable item checked.
    AddMenu(tr("&Reports"),
            {{tr("&Overview"), {}, kReportOverview, &F::OnReportOverview},
             {tr("&Summary"), {}, kReportSummary, &F::OnReportSummary},
             {tr("&Taxes"), {}, kReportTaxes, &F::OnReportTaxes},
             {tr("&Gains"), {}, kReportGains, &F::OnReportGains},
             {tr("&Available"), {}, kReportAvailable, &F::OnReportAvailable},
             {tr("&Detailed Info"), {}, kReportDetailed, &F::OnReportDetailed},
             {tr("&History"), {}, kReportHistory, &F::OnReportHistory},
             {tr("&Performance..."), {}, kReportPerformance, &F::OnReportPerformance},
             {},
             {tr("Show Value"), {}, kShowValue, &F::OnShowValue, true},
             {tr("Sh&ow Chart"), {}, kShowChart, &F::OnShowChart, true}});
    AddMenu(tr("&Price Update"), {{tr("&Manual Update"), {}, kManualUpdate, &F::OnManualUpdate},
                                  {tr("&WEB Update"), {}, kWebUpdate, &F::OnWebUpdate}});
    AddMenu(tr("&Help"), {{tr("&About Velmora..."), {}, kAppAbout, &F::OnAppAbout}});

    // Relies on the File menu being the first menu added above.
    m_fileMenu = menuBar()->actions().first()->menu();
    // Looked up before RebuildRecentFiles adds any recent-file action, so this finds the disabled
    // placeholder item. Recent entries are inserted in front of it.
    m_recentPlaceholder = CommandAction(kFileMruFirst);
    m_exitAction = CommandAction(kAppExit);
    RebuildRecentFiles();
}

// Builds one menu from its table, in order. The items' ids link them to CommandAction, and their
// handlers link them to the slots.
void CMainFrame::AddMenu(const QString& title, const std::vector<MenuItem>& items) {
    QMenu* menu = menuBar()->addMenu(title);
    for (const MenuItem& item : items) {
        // An item with empty text becomes a separator, whatever its other fields hold.
        if (item.text.isEmpty()) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(item.text);
        action->setData(item.id);
        action->setShortcuts(item.shortcuts);
        // The status tip appears in the status bar while the pointer rests on the item.
        action->setStatusTip(CommandPrompt(item.id));
        action->setCheckable(item.checkable);
        // Checkable items start checked, and items that are not checkable stay unchecked.
        action->setChecked(item.checkable);
        // An item without a handler is shown disabled.
        action->setEnabled(item.handler != nullptr);
        if (item.handler != nullptr) {
            // Connected only when a handler exists; the item was disabled just above otherwise.
            connect(action, &QAction::triggered, this, item.handler);
        }
    }
}

// A linear search over every item of every menu, which returns the first match. It returns nullptr
// when no item carries the id.
QAction* CMainFrame::CommandAction(int id) const {
    for (QAction* menuAction : menuBar()->actions()) {
        // Every menu-bar action here comes from addMenu, so each one has a menu.
        for (QAction* action : menuAction->menu()->actions()) {
            if (!action->isSeparator() && action->data().toInt() == id) {
                return action;
            }
        }
    }
    return nullptr;
}

// Old recent-file items are removed and rebuilt, one for each entry of m_recentFiles, in front of
// the placeholder.
void CMainFrame::RebuildRecentFiles() {
    for (QAction* action : m_recentActions) {
        m_fileMenu->removeAction(action);
        // deleteLater, not delete: this can run from inside a recent item's own triggered slot
        // (OnOpenRecentFile → OpenPortfolio → AfterDocumentChanged), and that action must outlive
        // the signal.
        action->deleteLater();
    }
    m_recentActions.clear();
    const QStringList& entries = m_recentFiles.Entries();
    // The placeholder shows only while the list is empty, so the menu never has an empty gap
    // there.
    m_recentPlaceholder->setVisible(entries.isEmpty());
    for (int i = 0; i < entries.size(); ++i) {
        // The number is the mnemonic: entry 0 reads "&1 " followed by its path in the platform's
        // separators.
        auto* action = new QAction(
            QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(entries[i])), this);
        action->setData(kFileMruFirst + i);
        action->setStatusTip(CommandPrompt(kFileMruFirst));
        // The slot captures the index, not the path, so a click opens whatever entry stands at
        // that index then. OnOpenRecentFile checks that the index is in range.
        connect(action, &QAction::triggered, this, [this, i] { OnOpenRecentFile(i); });
        // Inserting each item in front of the placeholder keeps the items in list order above it.
        m_fileMenu->insertAction(m_recentPlaceholder, action);
        m_recentActions.push_back(action);
    }
}

// For example "Untitled[*] - " plus the product name. setWindowModified decides whether the [*]
// shows.
void CMainFrame::UpdateTitle() {
    // "[*]" shows as the desktop's mark of unsaved changes, and as nothing without them.
    setWindowTitle(tr("%1[*] - %2").arg(QString::fromStdString(m_document.Title()), ProductName()));
    setWindowModified(m_document.IsModified());
}

// The label of the step is appended to the command: "&Undo" with "Sell Stock" becomes "&Undo Sell
// Stock"; an empty label leaves plain "&Undo".
void CMainFrame::UpdateUndoCommands() {
    const auto name = [](const QString& command, const std::string& label) {
        return label.empty() ? command : command + QLatin1Char(' ') + QString::fromStdString(label);
    };
    QAction* undo = CommandAction(kEditUndo);
    undo->setText(name(tr("&Undo"), m_document.UndoLabel()));
    undo->setEnabled(m_document.CanUndo());
    QAction* redo = CommandAction(kEditRedo);
    redo->setText(name(tr("&Redo"), m_document.RedoLabel()));
    redo->setEnabled(m_document.CanRedo());
    // An undo can lead back to the saved state, so the modified mark is refreshed here as well.
    setWindowModified(m_document.IsModified());
}

// These three read back what the panes show now.
QString CMainFrame::ReadyText() const {
    return m_readyPane->text();
}

QString CMainFrame::OwnerPaneText() const {
    return m_ownerPane->text();
}

QString CMainFrame::RecordsPaneText() const {
    return m_recordsPane->text();
}

void CMainFrame::UpdateStatusPanes() {
    const QString owner = QString::fromStdString(m_document.OwnerName());
    // With no owner name the pane is blank rather than showing "Portfolio: " alone.
    m_ownerPane->setText(owner.isEmpty() ? QString() : tr("Portfolio: %1").arg(owner));
    m_recordsPane->setText(tr("Records: %1").arg(m_document.RecordCount()));
}

// Panes first, then the view, which recomputes its figures and paints at once.
void CMainFrame::Repaint() {
    UpdateStatusPanes();
    m_view->Repaint();
}

void CMainFrame::AfterDocumentChanged() {
    // The lists are emptied before Repaint refills them from the new document.
    m_view->OnInitialUpdate();
    UpdateTitle();
    RebuildRecentFiles();
    Repaint();
}

// True means the caller may go on: nothing unsaved, No chosen, or the save succeeded. Cancel or a
// failed or abandoned save returns false.
bool CMainFrame::SaveModified() {
    if (!m_document.IsModified()) {
        return true;
    }
    // An unsaved portfolio is named by its title, a saved one by its path.
    const QString name = m_document.PathName().empty()
                             ? QString::fromStdString(m_document.Title())
                             : QString::fromStdString(m_document.PathName());
    const auto answer = QMessageBox::question(
        this, ProductName(), tr("Save changes to %1?").arg(name),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (answer == QMessageBox::Cancel) {
        return false;
    }
    if (answer == QMessageBox::No) {
        return true;
    }
    // An empty path makes SavePortfolio ask for a name first.
    return SavePortfolio(QString::fromStdString(m_document.PathName()));
}

// When the held lock is for the same lock file, m_lock itself is moved out to the caller instead
// of a second lock being built. The caller moves it back into m_lock on success, and
// SavePortfolio's keepOwnLock does so on a failed write.
PortfolioLock CMainFrame::LockFor(const std::string& path) {
    // By the lock's own path, so that another name of the open file finds it too.
    if (m_lock.IsHeld() && PortfolioLock::LockPathFor(path) == m_lock.LockPath()) {
        return std::move(m_lock);
    }
    return PortfolioLock(path);
}

bool CMainFrame::NewPortfolio() {
    if (!SaveModified()) {
        return false;
    }
    // Any lock from the old file is given up, and a new portfolio is never read-only.
    m_lock.Release();
    m_readOnly = false;
    m_document.NewDocument();
    m_prices.Clear();
    AfterDocumentChanged();
    return true;
}

bool CMainFrame::OpenPortfolio(const QString& path) {
    if (!SaveModified()) {
        return false;
    }
    // One writer per file: another running program's file opens read-only or not at all.
    PortfolioLock lock = LockFor(AbsolutePath(path));
    // A stale lock has three answers: Yes takes it over, No leaves it and opens the file
    // read-only, Cancel opens nothing.
    bool leftBehind = false;  // a lock its owner left, not taken over: read-only
    if (lock.GetState() == PortfolioLock::State::kStale) {
        const auto answer = AskTakeOver(path, lock, tr("No opens it read-only."));
        if (answer == QMessageBox::Cancel) {
            return false;
        }
        if (answer == QMessageBox::Yes) {
            lock.TakeOver();
        } else {
            lock.Release();
            leftBehind = true;
        }
    }
    // Read-only is settled before the prompt below, which may still call off the whole open.
    const bool readOnly = lock.GetState() == PortfolioLock::State::kHeldByOther || leftBehind;
    if (lock.GetState() == PortfolioLock::State::kHeldByOther) {
        const auto answer = QMessageBox::warning(
            this, ProductName(),
            HeldByText(path, lock) + QStringLiteral("\n\n") +
                tr("Open it read-only? Changes can then be saved only under another name."),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes) {
            return false;
        }
    }
    // From here the old portfolio is given up: its lock is released and the new one is adopted
    // even if loading fails.
    m_lock.Release();
    m_lock = std::move(lock);
    m_readOnly = readOnly;
    // Loading fills an emptied document.
    m_document.ClearContents();
    // The busy pointer is gone again before any warning about the outcome appears.
    const StorageOutcome outcome =
        WithBusyPointer([&] { return m_storage.Load(m_document, path.toStdString()); });
    if (!outcome.Ok()) {
        // What was read is no portfolio to keep; the user is left with an empty one.
        m_lock.Release();
        // The failed file also leaves the recent list, so it is not offered again.
        m_readOnly = false;
        m_document.NewDocument();
        m_recentFiles.Remove(path);
        AfterDocumentChanged();
        QMessageBox::warning(this, ProductName(), QString::fromStdString(outcome.error));
        return false;
    }
    // Stored absolute, so later comparisons through SameFile and AbsolutePath agree.
    m_document.SetPathName(QFileInfo(path).absoluteFilePath().toStdString());
    m_document.SetModified(false);
    // The last update time is reset to 0 for the newly read portfolio.
    m_document.SetLastUpdateTime(0);
    // Kept so that a later save can tell whether someone else changed the file in the meantime.
    m_fileStamp = outcome.stamp;
    m_recentFiles.Add(path);
    // The price history is opened for the file's absolute path.
    m_prices.Open(m_document.PathName());
    if (!outcome.warning.empty()) {
        // Saved back, the file would lose what could not be read.
        m_document.SetIncomplete(true);
        // Read-only, so that Save asks for a new name and this file stays as it is.
        m_readOnly = true;
    }
    AfterDocumentChanged();
    // The warning comes after the view is refreshed, so the portfolio as read is shown behind it.
    if (!outcome.warning.empty()) {
        QMessageBox::warning(this, ProductName(),
                             QString::fromStdString(outcome.warning) + QStringLiteral("\n\n") +
                                 KeptAsItIsText(QString::fromStdString(m_document.PathName())));
    }
    return true;
}

// Loads a recovery copy but presents it as the original file's portfolio, marked modified so that
// closing asks to save. With no original path it stays unnamed.
StorageOutcome CMainFrame::RestoreRecoveryCopy(const QString& copyPath,
                                               const QString& originalPath) {
    m_lock.Release();
    m_readOnly = false;
    m_document.ClearContents();
    StorageOutcome outcome = m_storage.Load(m_document, copyPath.toStdString());
    if (!outcome.Ok()) {
        m_document.NewDocument();
        AfterDocumentChanged();
        return outcome;
    }
    // With no original there is no stamp to compare against.
    m_fileStamp = {};
    if (!originalPath.isEmpty()) {
        m_lock = PortfolioLock(AbsolutePath(originalPath));
        // The copy's own program left the lock when it ended; a lock of another host may
        // still be meant.
        if (m_lock.GetState() == PortfolioLock::State::kStale &&
            m_lock.GetStaleness() != PortfolioLock::Staleness::kForeignExpired) {
            // Taken over; a foreign lock that has expired is only left in place, and the portfolio
            // opens read-only.
            m_lock.TakeOver();
        }
        // Still stale here means the takeover was not done, so the file is not written over.
        m_readOnly = m_lock.GetState() == PortfolioLock::State::kHeldByOther ||
                     m_lock.GetState() == PortfolioLock::State::kStale;
        // The changes were made to the file as it is now, as far as anyone can tell.
        m_fileStamp = ReadFileStamp(AbsolutePath(originalPath));
    }
    // An empty path makes the first save ask for a name.
    m_document.SetPathName(originalPath.isEmpty() ? std::string() : AbsolutePath(originalPath));
    if (originalPath.isEmpty()) {
        m_prices.Clear();
    } else {
        m_prices.Open(m_document.PathName());
    }
    // The restored changes are unsaved.
    m_document.SetModified(true);
    m_document.SetLastUpdateTime(0);
    AfterDocumentChanged();
    return outcome;
}

// An empty path means Save As: a name is asked for. On success the target becomes the document's
// file, lock and stamp; on failure the portfolio keeps its old ones.
bool CMainFrame::SavePortfolio(const QString& path) {
    const std::string original = m_document.PathName();
    // SameFile, not string equality, so another spelling of the open file counts as the original.
    const auto isOriginal = [&original](const QString& file) {
        return !original.empty() && SameFile(AbsolutePath(file), original);
    };
    QString target = path;
    // A file another program has open, or one read only in part, is not written over: it
    // takes another name.
    if (m_readOnly && !target.isEmpty() && isOriginal(target)) {
        // Clearing the target makes the dialog below ask for a name.
        target.clear();
    }
    if (target.isEmpty()) {
        target = AskFileName(true);
        if (target.isEmpty()) {
            return false;
        }
    }
    // The dialog may hand back the original file again, and that is refused as well.
    if (m_readOnly && isOriginal(target)) {
        QMessageBox::warning(this, ProductName(),
                             KeptAsItIsText(QString::fromStdString(original)) + QLatin1Char(' ') +
                                 tr("Save the portfolio under another name."));
        return false;
    }
    // The stamp from the last read or write shows whether another program wrote the file since
    // then.
    if (isOriginal(target) && !FileUnchanged(original, m_fileStamp)) {
        switch (AskAboutOutsideChange(target)) {
            case OutsideChangeChoice::kSaveAs:
                return SavePortfolio({});
            // Reload: marking the document unmodified keeps OpenPortfolio from asking to save the
            // changes being dropped. The result is false because nothing was saved.
            case OutsideChangeChoice::kReload:
                m_document.SetModified(false);
                OpenPortfolio(QString::fromStdString(original));
                return false;
            case OutsideChangeChoice::kCancel:
                return false;
            case OutsideChangeChoice::kOverwrite:
                break;
        }
    }
    // The lock for the target; for the open file this is m_lock itself, moved out by LockFor.
    PortfolioLock lock = LockFor(AbsolutePath(target));
    // Puts the original's lock back into m_lock after a failed write, since LockFor may have moved
    // it out.
    const auto keepOwnLock = [&] {
        if (lock.IsHeld() && isOriginal(target)) {
            m_lock = std::move(lock);
        }
    };
    // Short-circuit: TakeOver runs only after Yes, and a takeover that fails saves nothing.
    if (lock.GetState() == PortfolioLock::State::kStale &&
        (AskTakeOver(target, lock, tr("No saves nothing.")) != QMessageBox::Yes ||
         !lock.TakeOver())) {
        return false;
    }
    if (lock.GetState() == PortfolioLock::State::kHeldByOther) {
        QMessageBox::warning(this, ProductName(),
                             HeldByText(target, lock) + QLatin1Char(' ') +
                                 tr("Save the portfolio under another name."));
        return false;
    }
    // The write runs under the busy pointer; the warning below appears after it is restored.
    const StorageOutcome outcome =
        WithBusyPointer([&] { return m_storage.Save(m_document, target.toStdString()); });
    if (!outcome.Ok()) {
        keepOwnLock();
        QMessageBox::warning(this, ProductName(), QString::fromStdString(outcome.error));
        return false;
    }
    // The previous file's lock is given up and the target's is kept.
    m_lock.Release();
    m_lock = std::move(lock);
    m_readOnly = false;
    m_fileStamp = outcome.stamp;
    // What is in memory is now in the file in full, so nothing is lost by later saves.
    m_document.SetIncomplete(false);
    m_document.SetPathName(QFileInfo(target).absoluteFilePath().toStdString());
    m_document.SetModified(false);
    m_document.SetLastUpdateTime(0);
    m_recentFiles.Add(target);
    // The price history is given the new path; only its first problem is noted in the status bar.
    SayPriceHistoryProblems(
        WithBusyPointer([&] { return m_prices.SavedAs(m_document.PathName()); }));
    // Not AfterDocumentChanged: the view's lists keep their rows, selection and scroll position.
    UpdateTitle();
    RebuildRecentFiles();
    Repaint();
    return true;
}

// No is the default, so Enter does not take a file over. whatNoDoes tells the user what No means
// to this caller.
QMessageBox::StandardButton CMainFrame::AskTakeOver(const QString& path, const PortfolioLock& lock,
                                                    const QString& whatNoDoes) {
    return QMessageBox::warning(
        this, ProductName(),
        StaleText(path, lock) + QStringLiteral("\n\n") +
            tr("Take the file over? Do so only if no other Velmora has it open.") +
            QLatin1Char(' ') + whatNoDoes,
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::No);
}

// Save As is the default; any way of closing other than the three named buttons counts as Cancel.
CMainFrame::OutsideChangeChoice CMainFrame::AskAboutOutsideChange(const QString& path) {
    QMessageBox box(QMessageBox::Warning, ProductName(),
                    tr("\"%1\" was changed by another program after Velmora read it. Saving "
                       "over it would lose that program's changes.")
                        .arg(path),
                    QMessageBox::NoButton, this);
    QPushButton* saveAs = box.addButton(tr("Save &As..."), QMessageBox::AcceptRole);
    QPushButton* overwrite = box.addButton(tr("&Overwrite"), QMessageBox::DestructiveRole);
    QPushButton* reload = box.addButton(tr("&Reload"), QMessageBox::ResetRole);
    // The standard Cancel also serves as the box's escape button.
    box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(saveAs);
    box.setInformativeText(tr("Save As keeps both; Reload drops the changes made here."));
    box.exec();
    if (box.clickedButton() == saveAs) {
        return OutsideChangeChoice::kSaveAs;
    }
    if (box.clickedButton() == overwrite) {
        return OutsideChangeChoice::kOverwrite;
    }
    if (box.clickedButton() == reload) {
        return OutsideChangeChoice::kReload;
    }
    return OutsideChangeChoice::kCancel;
}

QString CMainFrame::AskFileName(bool forSave) {
    QFileDialog dialog(this, forSave ? tr("Save As") : tr("Open"));
    dialog.setNameFilter(PortfolioFilter());
    // Qt's own dialog, not the platform's.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (forSave) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // Typed without an extension, a name gets ".kx7".
        dialog.setDefaultSuffix(QStringLiteral("kx7"));
        // Without a path the dialog starts with no name chosen.
        if (!m_document.PathName().empty()) {
            // A portfolio read only in part is offered a new name beside its file.
            dialog.selectFile(QString::fromStdString(
                m_document.IsIncomplete() ? UnusedSiblingPath(m_document.PathName(), "recovered")
                                          : m_document.PathName()));
        }
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    // An empty string is the caller's sign that nothing was chosen.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().first();
}

// Closing the window goes through the same save question as New and Open; Cancel keeps the window
// open.
void CMainFrame::closeEvent(QCloseEvent* event) {
    if (!SaveModified()) {
        event->ignore();
        return;
    }
    event->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    // Accepted when at least one dropped URL is a portfolio; other files may come along.
    if (std::any_of(urls.begin(), urls.end(), IsPortfolioFile)) {
        event->acceptProposedAction();
    }
}

void CMainFrame::dropEvent(QDropEvent* event) {
    // Only the first portfolio in the drop is opened; the rest are ignored.
    for (const QUrl& url : event->mimeData()->urls()) {
        if (IsPortfolioFile(url)) {
            event->acceptProposedAction();
            // The window is raised first, so any prompts during the open show in front.
            activateWindow();
            OpenPortfolio(url.toLocalFile());
            return;
        }
    }
}

// Used by both Print and Print Preview, so the page and its preview match.
void CMainFrame::PrintTo(QPrinter& printer) {
    m_view->Print(printer, QString::fromStdString(m_document.Title()));
}

// --- File ----------------------------------------------------------------------------

void CMainFrame::OnFileNew() {
    NewPortfolio();
}

void CMainFrame::OnFileOpen() {
    const QString path = AskFileName(false);
    if (!path.isEmpty()) {
        OpenPortfolio(path);
    }
}

void CMainFrame::OnFileSave() {
    SavePortfolio(QString::fromStdString(m_document.PathName()));
}

void CMainFrame::OnFileSaveAs() {
    SavePortfolio({});
}

// Chooses a file, loads the saved CSV mappings, previews the import, keeps any mappings the user
// saved, and only then applies the plan.
void CMainFrame::OnFileImport() {
    QFileDialog chooser(this, tr("Import Transactions"));
    chooser.setNameFilters({tr("Transactions (*.csv *.qif *.ofx *.qfx)"), tr("All Files (*)")});
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    chooser.setFileMode(QFileDialog::ExistingFile);
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) {
        return;
    }
    const QString settingsPath = SettingsFilePath();
    std::vector<std::string> problems;
    CImportDlg preview(m_document, chooser.selectedFiles().first(),
                       LoadCsvMappings(settingsPath, &problems), this);
    // Problems reading the mappings are reported before the preview opens, while the preview still
    // runs with what could be read.
    for (const std::string& problem : problems) {
        QMessageBox::warning(this, ProductName(), QString::fromStdString(problem));
    }
    const bool accepted = preview.exec() == QDialog::Accepted;
    // A mapping the user saved is kept whether or not the file is imported.
    if (preview.MappingsChanged() && !SaveCsvMappings(settingsPath, preview.SavedMappings())) {
        QMessageBox::warning(this, ProductName(),
                             tr("The CSV mappings could not be saved to %1.")
                                 .arg(CsvMappingsFilePath(settingsPath)));
    }
    // Cancelled: the mappings above are kept, but no record is made.
    if (!accepted) {
        return;
    }
    // The count of records made goes into the status note.
    const int made = ApplyImport(m_document, preview.Plan(), preview.Matching());
    statusBar()->showMessage(tr("Imported %1 records. Undo takes them back.").arg(made),
                             kStatusMessageMs);
}

// Writes the text's bytes as they are, with no backup; a cancelled chooser writes nothing.
void CMainFrame::SaveExport(const QString& title, const std::string& text) {
    QFileDialog chooser(this, title);
    chooser.setNameFilter(tr("CSV Files (*.csv)"));
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    chooser.setAcceptMode(QFileDialog::AcceptSave);
    chooser.setDefaultSuffix(QStringLiteral("csv"));
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) {
        return;
    }
    // The string's bytes are viewed as uint8 without being copied or converted.
    const std::string error = WriteFileSafely(
        chooser.selectedFiles().first().toStdString(),
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), Backup::kNone);
    if (!error.empty()) {
        QMessageBox::warning(this, ProductName(), QString::fromStdString(error));
    }
}

void CMainFrame::OnFileExportTransactions() {
    SaveExport(tr("Export Transactions"), TransactionsCsv(m_document));
}

void CMainFrame::OnFileExportHoldings() {
    const std::optional<QDate> day =
        AskDay(this, tr("Export Holdings"), tr("&Holdings at the end of:"));
    if (!day) {
        return;
    }
    // Holdings are valued at noon local time on the chosen day.
    const std::int64_t asOf = LocalTimeOf(day->year(), day->month(), day->day(), 12);
    const std::int64_t now = Clock::Now();
    // The price history is loaded only when these holdings are priced from it.
    if (HoldingsPricedFromHistory(asOf, now)) {
        SayPriceHistoryProblems(WithBusyPointer([this] { return m_prices.Load(); }));
    }
    SaveExport(
        tr("Export Holdings"),
        HoldingsCsv(m_document, asOf, HoldingsPrices(m_document, m_prices.History(), asOf, now)));
}

void CMainFrame::OnFileExportGains() {
    bool chosen = false;
    // Any year from 1970 to 2106; the current local year is offered first.
    const int year = QInputDialog::getInt(this, tr("Export Realized Gains"), tr("Tax year:"),
                                          ToLocalDate(Clock::Now()).year, 1970, 2106, 1, &chosen);
    if (chosen) {
        SaveExport(tr("Export Realized Gains"), RealizedGainsCsv(m_document, year));
    }
}

// m_printer is shared by Print, Print Preview and Print Setup, so a setting made in one carries
// over to the others.
void CMainFrame::OnFilePrint() {
    QPrintDialog dialog(&m_printer, this);
    if (dialog.exec() == QDialog::Accepted) {
        PrintTo(m_printer);
    }
}

void CMainFrame::OnFilePrintPreview() {
    QPrintPreviewDialog preview(&m_printer, this);
    FitPrintPreview(preview);
    // The preview asks for a new rendering whenever it needs one, and each one goes through
    // PrintTo.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* printer) { PrintTo(*printer); });
    preview.exec();
}

void CMainFrame::OnFilePrintSetup() {
    QPageSetupDialog dialog(&m_printer, this);
    dialog.exec();
}

void CMainFrame::OnOpenRecentFile(int index) {
    const QStringList& entries = m_recentFiles.Entries();
    // The list may have changed since the item was made.
    if (index < 0 || index >= entries.size()) {
        return;
    }
    OpenPortfolio(entries[index]);
}

// Goes through closeEvent, so unsaved changes are asked about first.
void CMainFrame::OnAppExit() {
    close();
}

// --- Commands that open the forms: the view and the status bar follow the document's
// announcements, so none of them repaints.

void CMainFrame::OnEditAlerts() {
    FormCommands::EditAlerts(this, m_document);
}

void CMainFrame::OnStockSplit() {
    FormCommands::StockSplit(this, m_document);
}

void CMainFrame::OnSymbolChange() {
    FormCommands::SymbolChange(this, m_document);
}

void CMainFrame::OnPortfolioInformation() {
    FormCommands::PortfolioInformation(this, m_document);
}

void CMainFrame::OnEditDatabase() {
    FormCommands::EditDatabase(this, m_document);
}

void CMainFrame::OnEditUndo() {
    if (!m_document.CanUndo()) {
        return;
    }
    // Read before Undo, after which the label names the next step back.
    const QString label = QString::fromStdString(m_document.UndoLabel());
    m_document.Undo();
    statusBar()->showMessage(tr("Undone: %1").arg(label), kStatusMessageMs);
}

void CMainFrame::OnEditCopy() {
    // The list a person is in, or the holdings, which the window is mostly about.
    CXListCtrl& list =
        m_view->AlertList().hasFocus() ? m_view->AlertList() : m_view->HoldingsList();
    // The list's rows as text replace the clipboard's contents.
    QGuiApplication::clipboard()->setText(list.RowsAsText());
    statusBar()->showMessage(tr("Copied to the clipboard."), kStatusMessageMs);
}

void CMainFrame::OnEditRedo() {
    if (!m_document.CanRedo()) {
        return;
    }
    const QString label = QString::fromStdString(m_document.RedoLabel());
    m_document.Redo();
    statusBar()->showMessage(tr("Redone: %1").arg(label), kStatusMessageMs);
}

void CMainFrame::OnEditPreferences() {
    // The view is repainted only when EditPreferences returns true.
    if (FormCommands::EditPreferences(this, m_settings)) {
        Repaint();
    }
}

void CMainFrame::OnPurchaseStock() {
    FormCommands::PurchaseStock(this, m_document);
}

void CMainFrame::OnReceiveGrant() {
    FormCommands::ReceiveGrant(this, m_document);
}

void CMainFrame::OnSellStock() {
    FormCommands::SellStock(this, m_document);
}

void CMainFrame::OnRecordDividend() {
    FormCommands::RecordDividend(this, m_document);
}

void CMainFrame::OnExpireOptions() {
    FormCommands::ExpireOptions(this, m_document);
}

// --- Reports: they only read the portfolio, so none repaints -------------------------

void CMainFrame::OnReportOverview() {
    COverviewDlg dialog(m_document, m_document.SymbolNames(), this);
    dialog.exec();
}

void CMainFrame::OnReportSummary() {
    // An empty symbol opens the summary without a symbol chosen.
    OnSymbolSummary({});
}

void CMainFrame::OnReportTaxes() {
    CTaxDlg dialog(m_document, this);
    dialog.exec();
}

void CMainFrame::OnReportGains() {
    CGainsDlg dialog(m_document, this);
    dialog.exec();
}

void CMainFrame::OnReportAvailable() {
    // Only symbols that have lots held are offered.
    CAvailableDlg dialog(m_document, m_document.SymbolNames(SymbolFilter::kHeldLots), this);
    dialog.exec();
}

void CMainFrame::OnReportDetailed() {
    CDetailsDlg dialog(m_document, this);
    dialog.exec();
}

void CMainFrame::OnReportHistory() {
    CHistoryDlg dialog(m_document, this);
    dialog.exec();
}

void CMainFrame::OnReportPerformance() {
    // The history is loaded before the dialog is built, so the dialog receives what was read.
    SayPriceHistoryProblems(WithBusyPointer([this] { return m_prices.Load(); }));
    const auto dialog = WithBusyPointer(
        [this] { return std::make_unique<CPerformanceDlg>(m_document, m_prices.History(), this); });
    dialog->exec();
}

// The view redraws itself once the summary of its clicked row has closed.
void CMainFrame::OnSymbolSummary(const QString& symbol) {
    CSummaryDlg dialog(m_document, m_document.SymbolNames(), symbol, this);
    dialog.exec();
}

void CMainFrame::OnManualUpdate() {
    // Each price typed in is kept in the history as well, as the close so far of today.
    const std::vector<ChainSymbol> before = ChainSymbols(m_document);
    FormCommands::ManualUpdate(this, m_document);
    std::vector<QuoteResult> typed;
    for (const ChainSymbol& symbol : before) {
        const float now = m_document.MarketPrice(symbol.held);
        // An exact comparison: a price typed equal to the old one is not recorded.
        if (now != symbol.last) {
            // Recorded as a found quote of the symbol without its option suffix, with no direction
            // or change.
            typed.push_back({.symbol = StripOptionSuffix(symbol.held),
                             .outcome = QuoteOutcome::kFound,
                             .fullQuote = false,
                             .price = now,
                             .direction = 0,
                             .change = 0.0f,
                             .extra = 0.0f,
                             .reason = {}});
        }
    }
    // Recorded with the current time.
    KeepPrices(typed);
}

void CMainFrame::OnWebUpdate() {
    // The hosts are read afresh, so a changed "QuoteHosts" section counts at once.
    CQuoteUpdateDlg dialog(m_document, ChosenQuoteSources(m_settings),
                           LoadQuoteHosts(SettingsFilePath()), &m_pacer, this);
    // The dialog gets the price history so it can add to it. m_pacer belongs to the window and
    // lasts across web updates.
    dialog.SetPriceHistory(&m_prices);
    dialog.exec();
}

void CMainFrame::KeepPrices(const std::vector<QuoteResult>& results) {
    // Stamped with the current time from Clock; any problem becomes a status note.
    SayPriceHistoryProblems(m_prices.Record(results, Clock::Now()));
}

void CMainFrame::ShowUpdateStatus(const QString& text) {
    // Shown with no timeout, so it stays until another message replaces it.
    statusBar()->showMessage(text);
}

// Only the first non-empty problem is shown; empty entries are skipped and the rest go unshown.
void CMainFrame::SayPriceHistoryProblems(const std::vector<std::string>& problems) {
    for (const std::string& problem : problems) {
        if (!problem.empty()) {
            statusBar()->showMessage(tr("Price history: %1").arg(QString::fromStdString(problem)),
                                     kStatusMessageMs);
            return;
        }
    }
}

// --- Reports: the two display toggles ----------------------------------------------

void CMainFrame::OnShowValue() {
    // The menu's check mark is the source of truth; the setting follows it.
    m_settings.valueShown = CommandAction(kShowValue)->isChecked();
    // The view redraws with the setting just changed.
    Repaint();
}

void CMainFrame::OnShowChart() {
    // Like OnShowValue, for the chart.
    m_settings.chartShown = CommandAction(kShowChart)->isChecked();
    Repaint();
}

void CMainFrame::OnAppAbout() {
    CAboutDlg about(this);
    about.exec();
}
