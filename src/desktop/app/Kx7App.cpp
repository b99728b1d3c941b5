/*
 * Runs start-up and shut-down around the main window. InitInstance parses the command line and,
 * when it can, hands a file to a program already running and stops there. Otherwise it loads the
 * settings and builds the document and the main window, then takes one of three paths: print and
 * end, the start-up check that shows the window once, or a normal start with recovery, window
 * placement and the instance channel. ExitInstance writes back what the chosen path allows. The
 * update worker is made in the constructor but reads m_document and m_mainFrame only when its
 * lambda runs, so those must exist by then.
 */
#include "desktop/app/Kx7App.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <cstdio>

#include "core/figures/UpdateWorkerSwitch.h"
#include "core/model/DocumentStorage.h"
#include "core/model/Kx7Doc.h"
#include "core/settings/Version.h"
#include "desktop/app/AboutDlg.h"
#include "desktop/app/InstanceChannel.h"
#include "desktop/app/RecoveryGuard.h"
#include "desktop/app/SettingsFile.h"
#include "desktop/mainwindow/MainFrm.h"
#include "desktop/quotes/UpdateWorker.h"

namespace {

// How often the start-up check looks for a modal window, so a box stands for about this long
// before it is reported and closed.
constexpr int kBoxWatchMs = 50;

// Earlier versions kept the copies in the data folder; they are moved once, and what
// could not be moved is still offered from where it is.
RecoveryStore RecoveryStoreWithFormerCopies() {
    // When VELMORA_RECOVERY_DIR is set, FormerFolder is empty and nothing is adopted.
    RecoveryStore store(CRecoveryGuard::DefaultFolder().toStdString());
    const QString former = CRecoveryGuard::FormerFolder();
    if (!former.isEmpty()) {
        // Problems only go to standard error; start-up goes on whatever AdoptCopiesFrom reports.
        for (const std::string& problem : store.AdoptCopiesFrom(former.toStdString())) {
            std::fprintf(stderr, "velmora: %s\n", problem.c_str());
        }
    }
    return store;
}

}  // namespace

// The worker learns what it serves when it first starts, from the first paint on: by
// then the document and the main window exist.
CKx7App::CKx7App()
    : CKx7App(std::make_unique<Kx7FileStorage>(), std::make_unique<CUpdateWorker>([this] {
                  // The quote hosts are read from the settings file when this lambda runs, not
                  // when the application is constructed.
                  CUpdateWorker::Target target{*m_document, m_settings,
                                               LoadQuoteHosts(m_settingsPath),
                                               [this] { m_mainFrame->Repaint(); }};
                  // These callbacks capture this and pass the worker's prices and status text on
                  // to the main window.
                  target.pricesStored = [this](const std::vector<QuoteResult>& results) {
                      m_mainFrame->KeepPrices(results);
                  };
                  target.status = [this](const std::string& text) {
                      m_mainFrame->ShowUpdateStatus(QString::fromStdString(text));
                  };
                  target.pacer = &m_mainFrame->Pacer();
                  return target;
              })) {}

// Only storage and worker are taken here; the settings, document, window, channel and recovery
// guard are all made by InitInstance.
CKx7App::CKx7App(std::unique_ptr<DocumentStorage> storage,
                 std::unique_ptr<UpdateWorkerControl> worker)
    : m_storage(std::move(storage)), m_worker(std::move(worker)) {}

CKx7App::~CKx7App() = default;

// The first element of arguments is taken as the program name, as QCommandLineParser::parse
// expects. Example: "velmora -p a.kx7" gives print true and file "a.kx7"; "velmora a.kx7 b.kx7"
// gives the one-portfolio error.
CKx7App::CommandLine CKx7App::ParseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Keeps a stock portfolio."));
    const QCommandLineOption print(QStringList{QStringLiteral("p"), QStringLiteral("print")},
                                   QStringLiteral("Print FILE to the default printer and end."));
    parser.addOption(print);
    QCommandLineOption quitAfterShow(QStringLiteral("quit-after-show"),
                                     QStringLiteral("Show the main window once and end."));
    quitAfterShow.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(quitAfterShow);
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("The portfolio (.kx7) to open."));
    CommandLine line;
    // An unknown option such as "--foo" ends parsing here with Qt's own error text.
    if (!parser.parse(arguments)) {
        line.error = parser.errorText();
        return line;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        line.error = QStringLiteral("Only one portfolio can be opened at a time.");
        return line;
    }
    // value(0) is an empty string when no FILE was given, which means a new portfolio.
    line.file = files.value(0);
    line.print = parser.isSet(print);
    line.quitAfterShow = parser.isSet(quitAfterShow);
    // "-p" is a flag and takes no value, so "velmora -p" parses but has no portfolio to print.
    if (line.print && line.file.isEmpty()) {
        line.error = QStringLiteral("--print needs the portfolio to print.");
    }
    return line;
}

// Only exact words are matched, so "-hv" or "--version=1" falls through to ParseCommandLine.
// Whichever of the two comes first wins: "velmora --help --version" prints the help. Anything
// after "--" is left alone, so a file named "--help" can still be opened.
std::optional<CKx7App::Answer> CKx7App::AnswerWithoutWindow(const QStringList& arguments) {
    const QString version =
        CAboutDlg::VersionLine() + QLatin1Char('\n') + CAboutDlg::LicenceLines();
    for (const QString& argument : arguments.mid(1)) {
        if (argument == QLatin1String("--")) {
            break;
        }
        if (argument == QLatin1String("--version") || argument == QLatin1String("-v")) {
            return Answer{version, 0};
        }
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            return Answer{QStringLiteral("Usage: velmora [OPTION] [FILE]\n"
                                         "Keeps a stock portfolio; opens FILE (.kx7) when given.\n"
                                         "\n"
                                         "  -p, --print FILE  print the portfolio and end\n"
                                         "  -h, --help        show this text and end\n"
                                         "  -v, --version     show the version and end\n"
                                         "\n"
                                         "A file given while Velmora is running opens in the "
                                         "running program.\n"),
                          0};
        }
    }
    return std::nullopt;
}

bool CKx7App::InitInstance(const QStringList& arguments) {
    const CommandLine line = ParseCommandLine(arguments);
    if (!line.error.isEmpty()) {
        // Said where it was typed: a message box would wait for a click no one expects.
        std::fprintf(stderr, "velmora: %s\n", qPrintable(line.error));
        return false;
    }

    // --print takes precedence: with both options the file is printed and no check is run.
    m_quitAfterShow = line.quitAfterShow && !line.print;
    if (m_quitAfterShow) {
        // The watcher starts before the first box that start-up can raise, including the
        // settings-file warning below.
        AnswerBoxesOnStandardError();
    }
    // The name is worked out from the same path that m_settingsPath is given below.
    const QString channelName = CInstanceChannel::DefaultName(SettingsFilePath());
    // Only a start with a file and no print or check hands off. A start without a file goes on;
    // Listen then fails and that window runs without a channel.
    if (!line.print && !m_quitAfterShow && !line.file.isEmpty() &&
        CInstanceChannel::SendToRunning(channelName, line.file)) {
        // The caller reads HandedOff; ExitInstance then returns at once without writing anything.
        m_handedOff = true;
        return true;
    }

    m_settingsPath = SettingsFilePath();
    // A refused file is still started with: LoadSettingsFile returns defaults and the save
    // functions skip it.
    if (const std::string refusal = SettingsFileRefusal(m_settingsPath); !refusal.empty()) {
        QMessageBox::warning(
            nullptr, QString::fromLatin1(kProductName),
            QString::fromStdString(refusal) + QStringLiteral("\n\n") +
                QCoreApplication::translate("CKx7App",
                                            "Velmora starts with the default settings and "
                                            "leaves the file as it is."));
    }
    m_recentFiles.Load(m_settingsPath);
    std::vector<std::string> sourceProblems;
    // Only the quote sources file adds problems to sourceProblems; a bad INI value falls back
    // without a message.
    m_settings = LoadSettingsFile(m_settingsPath, &sourceProblems);
    if (!sourceProblems.empty()) {
        QString text = QCoreApplication::translate(
                           "CKx7App", "Some quote sources could not be read and are left out:") +
                       QStringLiteral("\n");
        for (const std::string& problem : sourceProblems) {
            text += QStringLiteral("\n") + QString::fromStdString(problem);
        }
        QMessageBox::warning(nullptr, QString::fromLatin1(kProductName), text);
    }
    m_document = std::make_unique<CKx7Doc>(m_settings);
    // The program starts on an empty portfolio, so a window exists even if no file can be opened.
    m_document->NewDocument();
    // Everything the main window is given is owned by this object and made above or in the
    // constructor.
    m_mainFrame =
        std::make_unique<CMainFrame>(*m_document, m_settings, *m_storage, m_recentFiles, *m_worker);

    // In print mode no window is shown and no recovery guard or channel is made. The exit code is
    // 1 when the file does not open, otherwise the result of PrintFile.
    if (line.print) {
        m_printOnly = true;
        m_printExitCode = m_mainFrame->OpenPortfolio(line.file) ? PrintFile() : 1;
        return true;
    }

    // The check makes no recovery guard, so it never writes or removes copies.
    if (m_quitAfterShow) {
        if (!line.file.isEmpty()) {
            m_mainFrame->OpenPortfolio(line.file);
        }
        m_mainFrame->show();
        // Ends as soon as the event loop runs: by then the window has been shown, and it
        // is drawn once more here so that a fault in drawing shows in the check.
        QTimer::singleShot(0, m_mainFrame.get(), [this] {
            m_mainFrame->repaint();
            // The exit code is 1 when the box watcher reported a box during start-up.
            QCoreApplication::exit(m_startUpCheckFailed ? 1 : 0);
        });
        return true;
    }

    // The guard is made only on the normal path and starts its timer at once.
    m_recovery = std::make_unique<CRecoveryGuard>(*m_document, RecoveryStoreWithFormerCopies());
    // A recovered portfolio is what the user asked for; the file named on the command line
    // can be opened after it is saved. A file that cannot be opened has given its message;
    // the user then gets an empty portfolio rather than no program.
    if (!OfferRecovery() && !line.file.isEmpty()) {
        m_mainFrame->OpenPortfolio(line.file);
    }
    // Placement is restored before show, so the window first appears where it was.
    RestoreWindowPlacement();
    m_mainFrame->show();

    m_channel = std::make_unique<CInstanceChannel>();
    // A path handed over by a later start opens here, and the window is raised and activated so
    // the user sees it.
    QObject::connect(m_channel.get(), &CInstanceChannel::OpenRequested, m_mainFrame.get(),
                     [this](const QString& path) {
                         m_mainFrame->OpenPortfolio(path);
                         m_mainFrame->raise();
                         m_mainFrame->activateWindow();
                     });
    if (!m_channel->Listen(channelName)) {
        m_channel.reset();  // the program works on; only the hand-off is missing
    }
    return true;
}

// A start-up check has nobody to answer a message box, and would wait for ever: each box
// is said on standard error and closed, and the check ends with status 1.
void CKx7App::AnswerBoxesOnStandardError() {
    // The timer is owned by this object and keeps running for as long as the application lives.
    m_boxWatch = std::make_unique<QTimer>();
    m_boxWatch->setInterval(kBoxWatchMs);
    QObject::connect(m_boxWatch.get(), &QTimer::timeout, [this] {
        // Polled rather than signalled, so a box is caught even while its own event loop is
        // running.
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) {
            return;
        }
        const auto* box = qobject_cast<QMessageBox*>(modal);
        std::fprintf(stderr, "velmora: %s\n",
                     qPrintable(box != nullptr ? box->text() : modal->windowTitle()));
        m_startUpCheckFailed = true;
        // A QMessageBox is a QDialog too, so boxes are rejected and only other modal widgets are
        // closed.
        if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->reject();
        } else {
            modal->close();
        }
    });
    m_boxWatch->start();
}

bool CKx7App::OfferRecovery() {
    // Copies left in the former folder are gathered too, so those that could not be moved are
    // still offered.
    std::vector<RecoveryStore::Orphan> orphans = m_recovery->Store().FindOrphans();
    if (const QString former = CRecoveryGuard::FormerFolder(); !former.isEmpty()) {
        for (RecoveryStore::Orphan& left : RecoveryStore(former.toStdString()).FindOrphans()) {
            orphans.push_back(std::move(left));
        }
    }
    // At most one copy is restored per start: the loop returns at the first success, and the later
    // orphans are neither asked about nor discarded.
    for (const RecoveryStore::Orphan& orphan : orphans) {
        const QString original = QString::fromStdString(orphan.originalPath);
        // A copy with no original path was of a portfolio never saved.
        const QString name =
            original.isEmpty() ? QCoreApplication::translate("CKx7App", "Untitled") : original;
        const auto answer = QMessageBox::question(
            nullptr, QString::fromLatin1(kProductName),
            QCoreApplication::translate(
                "CKx7App", "Velmora ended without saving. Recover the unsaved changes of \"%1\"?")
                .arg(name),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        // Any answer but Yes, including a box closed by the start-up watcher, discards the copy
        // for good.
        if (answer != QMessageBox::Yes) {
            RecoveryStore::Discard(orphan);
            continue;
        }
        const QString copy = QString::fromStdString(orphan.copyPath);
        const StorageOutcome outcome = m_mainFrame->RestoreRecoveryCopy(copy, original);
        if (!outcome.Ok()) {
            // When SetAside returns an empty path, the message names the copy where it still lies.
            const std::string kept = RecoveryStore::SetAside(orphan);
            QMessageBox::warning(
                nullptr, QString::fromLatin1(kProductName),
                QCoreApplication::translate("CKx7App",
                                            "The unsaved changes of \"%1\" could not be read: "
                                            "%2\n\nThe recovery copy was kept as \"%3\".")
                    .arg(name, QString::fromStdString(outcome.error),
                         QString::fromStdString(kept.empty() ? orphan.copyPath : kept)));
            continue;
        }
        // The old copy goes only once this program's own copy holds the changes.
        if (m_recovery->Flush()) {
            RecoveryStore::Discard(orphan);
        }
        // True even when Flush failed, since the portfolio is open in the window either way.
        return true;
    }
    return false;
}

// The window's size and place are kept beside the settings, in a section of their own.
void CKx7App::RestoreWindowPlacement() {
    // A refused settings file is neither read here nor written in SaveWindowPlacement.
    if (!SettingsFileRefusal(m_settingsPath).empty()) {
        return;
    }
    // The geometry is stored as base64 text under "Window/Geometry", the key SaveWindowPlacement
    // writes.
    const QSettings file(m_settingsPath, QSettings::IniFormat);
    const QByteArray geometry =
        QByteArray::fromBase64(file.value(QStringLiteral("Window/Geometry")).toByteArray());
    // Missing or unreadable geometry leaves the window at its default size and place.
    if (geometry.isEmpty() || !m_mainFrame->restoreGeometry(geometry)) {
        return;
    }
    // A window saved on a screen that is gone comes back on the primary screen.
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Only the window's centre is tested, so a window half off a screen stays where it is; one
    // moved keeps its size.
    if (screen != nullptr &&
        QGuiApplication::screenAt(m_mainFrame->geometry().center()) == nullptr) {
        m_mainFrame->move(screen->availableGeometry().topLeft());
    }
}

// Written into the settings INI through QSettings, which keeps the keys SaveSettingsFile wrote.
void CKx7App::SaveWindowPlacement() const {
    if (!SettingsFileRefusal(m_settingsPath).empty()) {
        return;
    }
    QSettings file(m_settingsPath, QSettings::IniFormat);
    file.setValue(QStringLiteral("Window/Geometry"),
                  QString::fromLatin1(m_mainFrame->saveGeometry().toBase64()));
}

// The portfolio goes to the system default printer without a print dialog, at high resolution.
int CKx7App::PrintFile() {
    const QPrinterInfo printerInfo = QPrinterInfo::defaultPrinter();
    if (printerInfo.isNull()) {
        QMessageBox::warning(nullptr, QString::fromLatin1(kProductName),
                             QCoreApplication::translate("CKx7App", "No printer is available."));
        return 1;
    }
    QPrinter printer(printerInfo, QPrinter::HighResolution);
    m_mainFrame->PrintTo(printer);
    return 0;
}

int CKx7App::ExitInstance(int exitCode) {
    // Neither a hand-off nor the start-up check writes settings, placement or recent files.
    if (m_handedOff || m_quitAfterShow) {
        return exitCode;
    }
    SaveSettingsFile(m_settingsPath, m_settings);
    // Print mode never showed the window, so its placement is not saved.
    if (m_mainFrame != nullptr && !m_printOnly) {
        SaveWindowPlacement();
    }
    // The guard exists only after a normal start; Finish removes the copy, so a clean exit leaves
    // none to offer.
    if (m_recovery != nullptr) {
        m_recovery->Finish();
    }
    m_recentFiles.Save(m_settingsPath);
    return exitCode;
}
