/*
 * Import dialog that shows what a transactions file would add before anything is recorded. The
 * constructor picks the kind from the file's extension, reads CSV and QIF files once into m_text,
 * and builds the choices that shape the reading. Refresh is where every choice leads: it drops the
 * old plan, reads the rows through Read, plans them against the document, and hands the model a
 * pointer to m_plan. A single progress bar covers both steps, with reading on its first half and
 * planning on its second. Columns... edits a mapping, stores it among the user's mappings under
 * its name, refills the list and refreshes.
 */
#include "desktop/forms/ImportDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "core/exchange/OfxReader.h"
#include "core/exchange/QifReader.h"
#include "core/model/FileBytes.h"
#include "desktop/forms/CsvMappingDlg.h"
#include "desktop/forms/ImportPreviewModel.h"

namespace {

// A transactions file larger than this is no one's history.
constexpr std::uint64_t kLargestImport = std::uint64_t{256} << 20;

// The progress bar's steps: reading the file is the first half, planning the second.
constexpr int kProgressSteps = 1000;

// A progress for one half of the work, that shows the bar once it lasts half a second.
ImportProgress HalfOf(QProgressDialog& bar, int half) {
    // The bar is captured by reference, so the returned progress may only be called while that bar
    // lives; Refresh keeps both inside one call. Example for the planning half (half 500): done 30
    // of 60 gives share 0.5 and value 500 + 250 = 750, and done 60 of 60 would give 1000, which is
    // held at 999.
    return [&bar, half](std::size_t done, std::size_t total) {
        const double share = total == 0 ? 0.0 : static_cast<double>(done) / total;
        // The bar closes itself at its last step, so it stops one short.
        bar.setValue(
            std::min(half + static_cast<int>(share * 0.5 * kProgressSteps), kProgressSteps - 1));
        // Returning false once Cancel is pressed lets the reader or planner stop early and report
        // itself cancelled.
        return !bar.wasCanceled();
    };
}

}  // namespace

// The kind is chosen by extension, ignoring case: ".qif" is QIF, ".ofx" or ".qfx" is OFX, and
// anything else is read as CSV, so "Trades.QFX" counts as OFX.
CImportDlg::CImportDlg(const CKx7Doc& document, const QString& path,
                       std::vector<CsvMapping> savedMappings, QWidget* parent)
    : QDialog(parent),
      m_document(document),
      m_path(path),
      m_kind(path.endsWith(QStringLiteral(".qif"), Qt::CaseInsensitive) ? Kind::kQif
             : path.endsWith(QStringLiteral(".ofx"), Qt::CaseInsensitive) ||
                     path.endsWith(QStringLiteral(".qfx"), Qt::CaseInsensitive)
                 ? Kind::kOfx
                 : Kind::kCsv),
      m_saved(std::move(savedMappings)),
      m_mappingBox(new QComboBox(this)),
      m_columnsButton(new QPushButton(tr("C&olumns..."), this)),
      m_dayFirstBox(new QCheckBox(tr("Dates are day first (D/M/Y)"), this)),
      m_matchingBox(new QComboBox(this)),
      m_model(new CImportPreviewModel(this)),
      m_table(new QTableView(this)),
      m_totals(new QLabel(this)) {
    setWindowTitle(tr("Import Transactions"));
    // An OFX file is left to its reader, which opens it by path. A read error kept in m_error
    // makes every Refresh show that error and never read.
    if (m_kind != Kind::kOfx) {
        const FileBytes bytes = ReadFileBytes(path.toStdString(), kLargestImport);
        m_error = bytes.error;
        m_text.assign(bytes.bytes.begin(), bytes.bytes.end());
    }

    m_mappingBox->setObjectName(QStringLiteral("mappingBox"));
    m_columnsButton->setObjectName(QStringLiteral("columnsButton"));
    // The first mapping that fits the file is chosen, so a known download needs no choice.
    const std::vector<CsvMapping> mappings = Mappings();
    const auto fits = std::find_if(mappings.begin(), mappings.end(), [this](const auto& mapping) {
        return CsvMappingFits(m_text, mapping);
    });
    // When no mapping fits, the empty name is not found in the box, so the first mapping is
    // chosen.
    FillMappingBox(fits == mappings.end() ? std::string() : fits->name);
    m_dayFirstBox->setObjectName(QStringLiteral("dayFirstBox"));
    m_matchingBox->setObjectName(QStringLiteral("matchingBox"));
    // Matching casts the index straight to ImportMatching, so these items must stay in the enum's
    // order.
    m_matchingBox->addItems(
        {tr("First in, first out"), tr("Last in, first out"), tr("As the file says")});
    m_model->setObjectName(QStringLiteral("previewModel"));
    m_table->setObjectName(QStringLiteral("previewTable"));
    m_table->setModel(m_model);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->verticalHeader()->hide();
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setMinimumSize(720, 320);
    m_totals->setObjectName(QStringLiteral("totals"));
    m_totals->setWordWrap(true);

    auto* choices = new QFormLayout;
    choices->addRow(tr("File:"), new QLabel(QFileInfo(path).fileName(), this));
    if (m_kind == Kind::kCsv) {
        auto* mappingRow = new QHBoxLayout;
        mappingRow->addWidget(m_mappingBox, 1);
        mappingRow->addWidget(m_columnsButton);
        auto* label = new QLabel(tr("&Columns as in:"), this);
        label->setBuddy(m_mappingBox);
        choices->addRow(label, mappingRow);
    } else {
        m_mappingBox->hide();
        m_columnsButton->hide();
    }
    if (m_kind == Kind::kQif) {
        choices->addRow(m_dayFirstBox);
    } else {
        m_dayFirstBox->hide();
    }
    choices->addRow(tr("&Sales take lots:"), m_matchingBox);
    // Import takes the accept role; Refresh enables it only for a plan that records at least one
    // row.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    m_importButton = buttons->addButton(tr("&Import"), QDialogButtonBox::AcceptRole);
    m_importButton->setObjectName(QStringLiteral("importButton"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addWidget(m_table, 1);
    layout->addWidget(m_totals);
    layout->addWidget(buttons);

    // These connections come after m_importButton is set, because Refresh calls setEnabled on it.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_mappingBox, &QComboBox::currentIndexChanged, this, &CImportDlg::Refresh);
    connect(m_columnsButton, &QPushButton::clicked, this, &CImportDlg::EditColumns);
    connect(m_matchingBox, &QComboBox::currentIndexChanged, this, &CImportDlg::Refresh);
    connect(m_dayFirstBox, &QCheckBox::toggled, this, &CImportDlg::Refresh);
    // The first preview is built before the dialog is shown.
    Refresh();
}

CImportDlg::~CImportDlg() = default;

ImportMatching CImportDlg::Matching() const {
    return static_cast<ImportMatching>(m_matchingBox->currentIndex());
}

// The box lists these names in this same order, so a box index is also an index into this vector;
// Read and EditColumns depend on that.
std::vector<CsvMapping> CImportDlg::Mappings() const {
    std::vector<CsvMapping> mappings = ShippedCsvMappings();
    mappings.insert(mappings.end(), m_saved.begin(), m_saved.end());
    return mappings;
}

void CImportDlg::FillMappingBox(const std::string& chosen) {
    // The blocker keeps clear, addItem and setCurrentIndex from firing Refresh partway through.
    // Callers refresh afterwards when they need to.
    const QSignalBlocker quiet(m_mappingBox);
    m_mappingBox->clear();
    for (const CsvMapping& mapping : Mappings()) {
        m_mappingBox->addItem(QString::fromStdString(mapping.name));
    }
    m_mappingBox->setCurrentIndex(
        std::max(m_mappingBox->findText(QString::fromStdString(chosen)), 0));
}

void CImportDlg::EditColumns() {
    const std::vector<CsvMapping> mappings = Mappings();
    // An index of -1 is read as the first mapping.
    const CsvMapping& current =
        mappings[static_cast<std::size_t>(std::max(m_mappingBox->currentIndex(), 0))];
    CCsvMappingDlg editor(m_text, current, this);
    if (editor.exec() != QDialog::Accepted) {
        return;
    }
    const CsvMapping& made = editor.Mapping();
    // A saved mapping with the same name is overwritten; otherwise the new one is appended to the
    // user's mappings.
    const auto same =
        std::find_if(m_saved.begin(), m_saved.end(),
                     [&made](const CsvMapping& saved) { return saved.name == made.name; });
    if (same == m_saved.end()) {
        m_saved.push_back(made);
    } else {
        *same = made;
    }
    // The caller learns through MappingsChanged that m_saved should be kept.
    m_mappingsChanged = true;
    FillMappingBox(made.name);
    Refresh();
}

// QIF honours the day-first box, OFX is read from the path without progress, and CSV uses the
// mapping at the box's index.
ImportRows CImportDlg::Read(const ImportProgress& progress) const {
    switch (m_kind) {
        case Kind::kQif:
            return ReadQif(m_text, m_dayFirstBox->isChecked(), progress);
        case Kind::kOfx:
            return ReadOfx(m_path.toStdString());
        case Kind::kCsv:
            break;
    }
    const std::vector<CsvMapping> mappings = Mappings();
    return ReadCsvImport(
        m_text, mappings[static_cast<std::size_t>(std::max(m_mappingBox->currentIndex(), 0))],
        progress);
}

void CImportDlg::Refresh() {
    // The model forgets the plan before m_plan is reassigned, so the view never reads a plan that
    // is being replaced.
    m_model->SetPlan(nullptr);
    m_plan = ImportPlan{};
    m_importButton->setEnabled(false);
    QProgressDialog bar(tr("Reading %1...").arg(QFileInfo(m_path).fileName()), tr("Cancel"), 0,
                        kProgressSteps, this);
    bar.setWindowTitle(windowTitle());
    bar.setWindowModality(Qt::WindowModal);
    // With a minimum duration of 500 ms, a quick read never shows the bar.
    bar.setMinimumDuration(500);
    bar.setValue(0);
    // Reading runs only when the file itself was read; a file error leaves the rows empty.
    const ImportRows read = m_error.empty() ? Read(HalfOf(bar, 0)) : ImportRows{};
    // An error from reading the file takes precedence over one from the reader.
    const std::string error = !m_error.empty() ? m_error : read.error;
    if (!error.empty()) {
        m_totals->setText(
            m_kind == Kind::kCsv
                ? tr("The file cannot be imported: %1. Choose Columns... to say "
                     "which column holds what.")
                      .arg(QString::fromStdString(error))
                : tr("The file cannot be imported: %1").arg(QString::fromStdString(error)));
        return;
    }
    // A cancelled read is not planned; planning fills the bar from 500 to 999.
    if (!read.cancelled) {
        m_plan = PlanImport(m_document, read, Matching(), HalfOf(bar, kProgressSteps / 2));
    }
    // The bar closes before the result is shown.
    bar.reset();
    // Cancelling either half empties the plan, so the Import button stays off.
    if (read.cancelled || m_plan.cancelled) {
        m_plan = ImportPlan{};
        m_totals->setText(
            tr("Reading the file was stopped. Nothing is imported; "
               "change a choice above to read it again."));
        return;
    }
    // The model points at m_plan until the next Refresh.
    m_model->SetPlan(&m_plan);
    // Fitting the columns to a few hundred rows is enough and stays quick on a long file.
    m_table->horizontalHeader()->setResizeContentsPrecision(200);
    m_table->resizeColumnsToContents();
    // Money totals are shown with two decimals.
    m_totals->setText(tr("%1 to record, %2 skipped. Bought %3, sold %4, dividends %5.")
                          .arg(m_plan.recorded)
                          .arg(m_plan.skipped)
                          .arg(m_plan.bought, 0, 'f', 2)
                          .arg(m_plan.sold, 0, 'f', 2)
                          .arg(m_plan.dividends, 0, 'f', 2));
    m_importButton->setEnabled(m_plan.recorded > 0);
}
