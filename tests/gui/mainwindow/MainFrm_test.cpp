/*
 * Drives the main window through a FrameFixture and checks its menus, shortcuts, status bar,
 * title, file opening and saving, recent files, drag and drop, clipboard copy and printing. Tests
 * reach commands by id through CommandAction and trigger them as a user would. Dialogs and message
 * boxes that a command raises are answered ahead of time by ChooseFile or AnswerMessageBox, which
 * must be set up before the command runs. File tests write portfolio files into the fixture's
 * folder with WriteFile, then check the window title, the document and the files on disk. The
 * clock is fixed for the whole class, and the print and screenshot tests leave a PDF and images in
 * ScreenshotFolder.
 */
#include "desktop/mainwindow/MainFrm.h"

#include <QAction>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPdfWriter>
#include <QStatusBar>
#include <QTest>

#include "core/model/Clock.h"
#include "core/model/LocalTime.h"
#include "desktop/controls/XListCtrl.h"
#include "desktop/mainwindow/Kx7View.h"
#include "support/DemoPortfolio.h"
#include "support/FrameFixture.h"
#include "support/GuiTestRegistry.h"

namespace {

// The item's text as the menu shows it: the text, a tab and the first shortcut.
QString MenuText(const QAction& action) {
    // QKeySequence::toString gives the portable form, e.g. "Ctrl+Shift+S", which is the form the
    // expected texts in menuTree_data use; an action with no shortcut yields its bare text.
    const QKeySequence shortcut = action.shortcut();
    return shortcut.isEmpty() ? action.text()
                              : action.text() + QLatin1Char('\t') + shortcut.toString();
}

// Sets up the answer to the next modal dialog. The handler checks that the dialog is a file dialog
// filtered to Kx7 files, then accepts the given path. Call it before triggering the command that
// opens the dialog, because the dialog is answered while that trigger is still running.
void ChooseFile(const QString& path) {
    OnNextModal([path](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        // QVERIFY returns from this lambda only, so on a failure AcceptFile is not reached.
        QVERIFY(dialog != nullptr);
        QCOMPARE(dialog->nameFilters(), QStringList{QStringLiteral("Kx7 Files (*.kx7)")});
        AcceptFile(*dialog, path);
    });
}

}  // namespace

class MainFrmTest final : public QObject {
    Q_OBJECT

private slots:
    // Pins the clock to one fixed local time for the whole class so time-dependent output repeats
    // from run to run; cleanupTestCase hands it back to system time.
    void initTestCase() { Clock::SetFixed(LocalTimeOf(2024, 6, 3, 15, 30)); }
    void cleanupTestCase() { Clock::UseSystemTime(); }

    // Each row gives a command id, the title of the menu that should own it, its text with any
    // shortcut after a tab, and whether it starts enabled and checked. The text also serves as the
    // row's data tag.
    void menuTree_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("checked");
        const auto row = [](int id, const char* menu, const char* text, bool enabled,
                            bool checked = false) {
            QTest::newRow(text) << id << QString::fromLatin1(menu) << QString::fromLatin1(text)
                                << enabled << checked;
        };
        using F = CMainFrame;
        row(F::kFileNew, "&File", "&New\tCtrl+N", true);
        row(F::kFileOpen, "&File", "&Open...\tCtrl+O", true);
        row(F::kFileSave, "&File", "&Save\tCtrl+S", true);
        row(F::kFileSaveAs, "&File", "Save &As...\tCtrl+Shift+S", true);
        row(F::kFilePrint, "&File", "&Print...\tCtrl+P", true);
        row(F::kFilePrintPreview, "&File", "Print Pre&view", true);
        row(F::kFilePrintSetup, "&File", "P&rint Setup...", true);
        row(F::kFileMruFirst, "&File", "Recent File", false);
        row(F::kAppExit, "&File", "E&xit\tCtrl+Q", true);
        row(F::kEditUndo, "&Edit", "&Undo\tCtrl+Z", false);
        // The platform's own Redo key comes first.
        const QByteArray redo = "&Redo\t" + QKeySequence::keyBindings(QKeySequence::Redo)
                                                .value(0)
                                                .toString(QKeySequence::NativeText)
                                                .toLatin1();
        row(F::kEditRedo, "&Edit", redo.constData(), false);
        row(F::kEditCut, "&Edit", "Cu&t\tCtrl+X", false);
        row(F::kEditCopy, "&Edit", "&Copy\tCtrl+C", true);
        row(F::kEditPaste, "&Edit", "&Paste\tCtrl+V", false);
        row(F::kEditAlerts, "&Edit", "Edit &Alerts...", true);
        row(F::kStockSplit, "&Edit", "&Stock Split", true);
        row(F::kSymbolChange, "&Edit", "S&ymbol/Name Change", true);
        row(F::kGroupSales, "&Edit", "&Group Sales", false);
        row(F::kPortfolioInformation, "&Edit", "Portfolio &Information", true);
        row(F::kEditDatabase, "&Edit", "&Edit Database", true);
        row(F::kEditStockSplits, "&Edit", "E&dit Stock Splits", false);
        // The desktop's Preferences key, or Ctrl+, where it has none.
        const QList<QKeySequence> preferences =
            QKeySequence::keyBindings(QKeySequence::Preferences);
        static const QByteArray preferencesText =
            "Edit Preferences...\t" +
            (preferences.isEmpty() ? QKeySequence(QStringLiteral("Ctrl+,")) : preferences.first())
                .toString()
                .toLatin1();
        row(F::kEditPreferences, "&Edit", preferencesText.constData(), true);
        row(F::kPurchaseStock, "&Transaction", "&Purchase Stock", true);
        row(F::kReceiveGrant, "&Transaction", "Receive &Grant", true);
        row(F::kPurchaseGrantOptions, "&Transaction", "Purchase Grant &Options", false);
        row(F::kSellStock, "&Transaction", "&Sell Stock", true);
        row(F::kSellGrantOptions, "&Transaction", "S&ell Grant Options", false);
        row(F::kRecordDividend, "&Transaction", "&Record Dividend", true);
        row(F::kExpireOptions, "&Transaction", "E&xpire Unvested Options", true);
        row(F::kReportOverview, "&Reports", "&Overview", true);
        row(F::kReportSummary, "&Reports", "&Summary", true);
        row(F::kReportTaxes, "&Reports", "&Taxes", true);
        row(F::kReportGains, "&Reports", "&Gains", true);
        row(F::kReportAvailable, "&Reports", "&Available", true);
        row(F::kReportDetailed, "&Reports", "&Detailed Info", true);
        row(F::kReportHistory, "&Reports", "&History", true);
        row(F::kReportPerformance, "&Reports", "&Performance...", true);
        // Show Value and Show Chart are the only rows given checked as true.
        row(F::kShowValue, "&Reports", "Show Value", true, true);
        row(F::kShowChart, "&Reports", "Sh&ow Chart", true, true);
        row(F::kManualUpdate, "&Price Update", "&Manual Update", true);
        row(F::kWebUpdate, "&Price Update", "&WEB Update", true);
        row(F::kAppAbout, "&Help", "&About Velmora...", true);
    }

    void menuTree() {
        QFETCH(int, id);
        QFETCH(QString, menu);
        QFETCH(QString, text);
        QFETCH(bool, enabled);
        QFETCH(bool, checked);
        // A fresh fixture for each row, so no row sees what an earlier one changed.
        FrameFixture f;
        QAction* action = f.frame.CommandAction(id);
        QVERIFY(action != nullptr);
        QCOMPARE(MenuText(*action), text);
        QCOMPARE(action->isEnabled(), enabled);
        QCOMPARE(action->isChecked(), checked);
        // checkable is compared with checked, so an item is expected to be checkable exactly when
        // it starts checked.
        QCOMPARE(action->isCheckable(), checked);
        // The owning menu is found as the action's QObject parent, so each action has to be
        // parented to its menu rather than to the frame.
        const auto* owner = qobject_cast<QMenu*>(action->parent());
        QVERIFY(owner != nullptr);
        QCOMPARE(owner->title(), menu);
    }

    void menuBarHasFiveMenusAndHelp() {
        FrameFixture f;
        QStringList titles;
        // The titles are read from the menu bar's actions in order, so this also fixes the order
        // of the six menus.
        for (QAction* action : f.frame.menuBar()->actions()) {
            titles << action->text();
        }
        QCOMPARE(titles, (QStringList{"&File", "&Edit", "&Transaction", "&Reports", "&Price Update",
                                      "&Help"}));
        // The second shortcuts of the editing commands.
        QCOMPARE(f.frame.CommandAction(CMainFrame::kEditUndo)->shortcuts().value(1),
                 QKeySequence(QStringLiteral("Alt+Backspace")));
        // value(1) gives an empty sequence when only one shortcut exists, so a missing second
        // shortcut fails the comparison rather than crashing.
        QCOMPARE(f.frame.CommandAction(CMainFrame::kEditPaste)->shortcuts().value(1),
                 QKeySequence(QStringLiteral("Shift+Ins")));
    }

    // Each item names what it does in the status bar while it is highlighted.
    void menuItemsShowTheirPromptInTheStatusBar() {
        FrameFixture f;
        f.frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.frame));
        // Walks every menu's items; QVERIFY2 names the item whose tip is empty.
        for (QAction* menu : f.frame.menuBar()->actions()) {
            for (QAction* item : menu->menu()->actions()) {
                if (item->isSeparator()) {
                    continue;
                }
                QVERIFY2(!item->statusTip().isEmpty(), qPrintable(item->text()));
            }
        }
        QAction* sell = f.frame.CommandAction(CMainFrame::kSellStock);
        // showStatusText with the frame as target puts the action's status tip into the frame's
        // status bar, as highlighting the item does.
        sell->showStatusText(&f.frame);
        QCOMPARE(f.frame.statusBar()->currentMessage(), QStringLiteral("Record a sale of shares"));
    }

    void startsAtItsSizeWithTheStatusPanes() {
        FrameFixture f;
        f.frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.frame));
        QCOMPARE(f.frame.size(), QSize(580, 502));
        // "[*]" is Qt's placeholder for the modified marker, which is shown in the title only
        // while the window is marked modified.
        QCOMPARE(f.frame.windowTitle(), QStringLiteral("Untitled[*] - Velmora"));
        QCOMPARE(f.frame.ReadyText(), QStringLiteral("Ready"));
        // With no owner set, the owner pane is empty rather than reading "Portfolio: ".
        QCOMPARE(f.frame.OwnerPaneText(), QString());
        QCOMPARE(f.frame.RecordsPaneText(), QStringLiteral("Records: 0"));

        f.doc.SetPortfolioInformation("Jane Doe", "Retirement");
        f.doc.AddToRecordCount(3);
        // Repaint pushes the new owner and the record count of 3 into the panes.
        f.frame.Repaint();
        QCOMPARE(f.frame.OwnerPaneText(), QStringLiteral("Portfolio: Jane Doe"));
        QCOMPARE(f.frame.RecordsPaneText(), QStringLiteral("Records: 3"));
        // Clears the modified flag that the owner change raised, so the fixture is left with
        // nothing unsaved.
        f.doc.SetModified(false);
    }

    void titleFollowsOpenSaveAsAndNew() {
        FrameFixture f;
        f.frame.show();
        // The written file holds "Jane", and opening it makes that the owner name.
        const QString path = f.WriteFile(QStringLiteral("retire.kx7"), "Jane");
        ChooseFile(path);
        f.frame.CommandAction(CMainFrame::kFileOpen)->trigger();
        QCOMPARE(f.frame.windowTitle(), QStringLiteral("retire.kx7[*] - Velmora"));
        QCOMPARE(f.doc.OwnerName(), std::string("Jane"));

        // Saved As "copy" with no extension; the title and the file on disk both show ".kx7"
        // added.
        ChooseFile(f.PathOf(QStringLiteral("copy")));
        f.frame.CommandAction(CMainFrame::kFileSaveAs)->trigger();
        QCOMPARE(f.frame.windowTitle(), QStringLiteral("copy.kx7[*] - Velmora"));
        QVERIFY(QFile::exists(f.PathOf(QStringLiteral("copy.kx7"))));

        // New returns the title to Untitled.
        f.frame.CommandAction(CMainFrame::kFileNew)->trigger();
        QCOMPARE(f.frame.windowTitle(), QStringLiteral("Untitled[*] - Velmora"));
    }

    void savePromptCancelKeepsTheWindowOpen() {
        FrameFixture f;
        f.frame.show();
        f.doc.SetModified();
        QString prompt;
        AnswerMessageBox(QMessageBox::Cancel, &prompt);
        // The portfolio is modified, so closing asks to save. Cancel makes close() return false
        // and the window stays visible, while prompt receives the box's text.
        QVERIFY(!f.frame.close());
        QCOMPARE(prompt, QStringLiteral("Save changes to Untitled?"));
        QVERIFY(f.frame.isVisible());

        // "No" lets New go on without saving.
        AnswerMessageBox(QMessageBox::No);
        QVERIFY(f.frame.NewPortfolio());
        QVERIFY(!f.doc.IsModified());
    }

    void savePromptYesSavesFirst() {
        FrameFixture f;
        f.frame.show();
        const QString path = f.WriteFile(QStringLiteral("kept.kx7"), "Old");
        // Opens a file holding "Old", then changes the owner to "New" so the document is modified.
        QVERIFY(f.frame.OpenPortfolio(path));
        f.doc.SetPortfolioInformation("New", "");
        QString prompt;
        AnswerMessageBox(QMessageBox::Yes, &prompt);
        // Yes saves before closing, so close() succeeds and the file now holds "New". The prompt
        // names the opened file by its absolute path rather than as Untitled.
        QVERIFY(f.frame.close());
        QCOMPARE(prompt,
                 QStringLiteral("Save changes to %1?").arg(QFileInfo(path).absoluteFilePath()));
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), QByteArray("New"));
        // The busy pointer of the open and the save is gone.
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    void failedSaveKeepsThePortfolioModified() {
        FrameFixture f;
        f.frame.show();
        f.doc.SetModified();
        QDir(f.folder.path()).mkdir(QStringLiteral("readonly"));
        QString message;
        AnswerMessageBox(QMessageBox::Ok, &message);
        // SavePortfolio returns false and shows its message. The modified flag and the Untitled
        // title stay as they were, so a later close still asks to save.
        QVERIFY(!f.frame.SavePortfolio(f.PathOf(QStringLiteral("readonly/a.kx7"))));
        QVERIFY(message.startsWith(QStringLiteral("The file could not be written")));
        QVERIFY(f.doc.IsModified());
        QCOMPARE(f.frame.windowTitle(), QStringLiteral("Untitled[*] - Velmora"));
    }

    void failedOpenShowsItsMessageAndLeavesAnEmptyPortfolio() {
        FrameFixture f;
        f.frame.show();
        // Written with no content, this file is expected to fail to open.
        const QString path = f.WriteFile(QStringLiteral("damaged.kx7"));
        QString message;
        AnswerMessageBox(QMessageBox::Ok, &message);
        QVERIFY(!f.frame.OpenPortfolio(path));
        QVERIFY(message.startsWith(QStringLiteral("The file could not be read")));
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        QCOMPARE(f.frame.windowTitle(), QStringLiteral("Untitled[*] - Velmora"));
        // A file that failed to open is not added to the recent files.
        QVERIFY(f.recentFiles.IsEmpty());
    }

    void partlyReadFileOpensWithAWarning() {
        FrameFixture f;
        f.frame.show();
        QString message;
        AnswerMessageBox(QMessageBox::Ok, &message);
        // This written file opens only in part. OpenPortfolio still returns true, the message says
        // the file stays as it is, and the portfolio is open read-only and marked incomplete.
        QVERIFY(f.frame.OpenPortfolio(f.WriteFile(QStringLiteral("partial.kx7"))));
        QVERIFY(message.startsWith(QStringLiteral("Part of the file could not be read.")));
        QVERIFY(message.contains(QStringLiteral("stays as it is")));
        QCOMPARE(f.frame.windowTitle(), QStringLiteral("partial.kx7[*] - Velmora"));
        QVERIFY(f.frame.IsReadOnly());
        QVERIFY(f.doc.IsIncomplete());
    }

    void recentFilesAppearUnderFileAndOpen() {
        FrameFixture f;
        f.frame.show();
        // Recent File starts disabled while the list is empty.
        QVERIFY(!f.frame.CommandAction(CMainFrame::kFileMruFirst)->isEnabled());
        for (const char* name : {"a.kx7", "b.kx7", "c.kx7", "d.kx7", "e.kx7"}) {
            QVERIFY(f.frame.OpenPortfolio(f.WriteFile(QString::fromLatin1(name))));
        }
        // Five files opened in the order a to e leave four entries, newest first. "&1" is e and
        // "&4" is b, so a has dropped off.
        QCOMPARE(f.recentFiles.Entries().size(), 4);
        QAction* first = f.frame.CommandAction(CMainFrame::kFileMruFirst);
        QVERIFY(first->isEnabled());
        QCOMPARE(first->text(), QStringLiteral("&1 ") + f.PathOf(QStringLiteral("e.kx7")));
        // Recent-file items use consecutive ids from kFileMruFirst, so adding 3 gives the fourth
        // item.
        QAction* fourth = f.frame.CommandAction(CMainFrame::kFileMruFirst + 3);
        QCOMPARE(fourth->text(), QStringLiteral("&4 ") + f.PathOf(QStringLiteral("b.kx7")));
        fourth->trigger();
        QCOMPARE(f.frame.windowTitle(), QStringLiteral("b.kx7[*] - Velmora"));
        // Opening b from the fourth item moves it to the top of the list.
        QCOMPARE(f.recentFiles.Entries().first(), f.PathOf(QStringLiteral("b.kx7")));
    }

    void showChartTwiceReturnsToChecked() {
        FrameFixture f;
        f.frame.show();
        QAction* chart = f.frame.CommandAction(CMainFrame::kShowChart);
        // Show Chart starts checked, and each trigger flips both the check mark and
        // settings.chartShown, so two triggers return it to checked.
        chart->trigger();
        QVERIFY(!chart->isChecked());
        QVERIFY(!f.settings.chartShown);
        chart->trigger();
        QVERIFY(chart->isChecked());
        QVERIFY(f.settings.chartShown);
        QAction* value = f.frame.CommandAction(CMainFrame::kShowValue);
        // Show Value also starts checked, and one trigger clears valueShown.
        value->trigger();
        QVERIFY(!f.settings.valueShown);
    }

    void droppedPortfolioFileOpens() {
        FrameFixture f;
        f.frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.frame));
        const QString path = f.WriteFile(QStringLiteral("dropped.KX7"));
        QMimeData data;
        // The drag carries a text file first and the portfolio second. The enter is accepted
        // because one of its files is a portfolio, and the drop opens that one, here with an
        // upper-case ".KX7".
        data.setUrls({QUrl::fromLocalFile(f.WriteFile(QStringLiteral("notes.txt"))),
                      QUrl::fromLocalFile(path)});
        const QPoint at(100, 100);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // The events are sent straight to the frame with sendEvent, without a real drag.
        QApplication::sendEvent(&f.frame, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&f.frame, &drop);
        QCOMPARE(f.frame.windowTitle(), QStringLiteral("dropped.KX7[*] - Velmora"));

        QMimeData text;
        text.setUrls({QUrl::fromLocalFile(f.PathOf(QStringLiteral("notes.txt")))});
        QDragEnterEvent refused(at, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        // Starts the event unaccepted, so isAccepted afterwards shows only what the frame did with
        // a drag that holds no portfolio.
        refused.setAccepted(false);
        QApplication::sendEvent(&f.frame, &refused);
        QVERIFY(!refused.isAccepted());
    }

    // Copy takes the selected holding, or the whole list when none is selected, under the
    // column captions, as tab-separated lines a spreadsheet takes.
    void copyPutsTheHoldingsOnTheClipboard() {
        FrameFixture f;
        FillDemoPortfolio(f.doc);
        f.frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.frame));
        CXListCtrl& list = f.frame.View().HoldingsList();
        // More than one row is needed, so that copying row 1 alone differs from copying them all.
        QVERIFY(list.RowCount() > 1);
        QAction* copy = f.frame.CommandAction(CMainFrame::kEditCopy);

        list.selectRow(1);
        copy->trigger();
        QStringList lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 3);  // the captions, the row and the empty rest after its end
        QCOMPARE(lines[1].split(QLatin1Char('\t')).first(), list.GetItemText(1, 0));
        // The caption line has one tab-separated field per list column.
        QCOMPARE(lines[0].split(QLatin1Char('\t')).size(), list.ColumnCount());
        QCOMPARE(f.frame.statusBar()->currentMessage(), QStringLiteral("Copied to the clipboard."));

        list.clearSelection();
        copy->trigger();
        lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
        // With no selection every row is copied: the captions, each row, and the empty piece after
        // the final newline.
        QCOMPARE(lines.size(), list.RowCount() + 2);
    }

    void printsTheDemoPortfolioIntoAPdf() {
        FrameFixture f;
        FillDemoPortfolio(f.doc);
        f.frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.frame));
        const QString pdf = f.PathOf(QStringLiteral("view.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        f.frame.PrintTo(printer);
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        // Counting "/Type /Page" only before a newline, carriage return or space counts page
        // objects and skips "/Type /Pages". The demo portfolio fits on a single page.
        QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") +
                     bytes.count("/Type /Page "),
                 1);
        // A copy is kept beside the screenshots; the result of the copy is not checked.
        QFile::copy(pdf, ScreenshotFolder() + QStringLiteral("/demo-print.pdf"));
    }

    // Each row sets whether the demo portfolio is loaded, the pie grouping, whether options are
    // ungrouped and the number of pie records. The row's tag becomes the image's file name.
    void screenshots_data() {
        QTest::addColumn<bool>("demo");
        QTest::addColumn<int>("grouping");
        QTest::addColumn<bool>("ungroup");
        QTest::addColumn<int>("slices");
        QTest::newRow("empty") << false << int(PieGrouping::kByPercent) << true << 20;
        QTest::newRow("demo-by-value") << true << int(PieGrouping::kByValue) << false << 5;
        QTest::newRow("demo-ungrouped-options")
            << true << int(PieGrouping::kBySymbol) << true << 20;
    }

    void screenshots() {
        QFETCH(bool, demo);
        QFETCH(int, grouping);
        QFETCH(bool, ungroup);
        QFETCH(int, slices);
        FrameFixture f;
        f.settings.pieGrouping = static_cast<PieGrouping>(grouping);
        f.settings.ungroupOptions = ungroup;
        f.settings.pieRecordCount = slices;
        if (demo) {
            // The demo portfolio is given an owner and marked unmodified before the window is
            // shown.
            FillDemoPortfolio(f.doc);
            f.doc.SetPortfolioInformation("Jane Doe", "");
            f.doc.SetModified(false);
        }
        f.frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.frame));
        f.frame.Repaint();
        // One holdings row is expected for each symbol with held lots.
        const int held = static_cast<int>(f.doc.SymbolNames(SymbolFilter::kHeldLots).size());
        QCOMPARE(f.frame.View().HoldingsList().RowCount(), held);
        const QString file = ScreenshotFolder() + QLatin1Char('/') +
                             QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".png");
        // grab renders the whole frame into a pixmap, which is saved as a PNG named after the
        // row's tag.
        QVERIFY(f.frame.grab().save(file));
    }
};

// Registers the class under "MainFrm_test" through a static object built when the program starts.
static const GuiTestRegistration<MainFrmTest> registration("MainFrm_test");

#include "MainFrm_test.moc"
