#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "core/exchange/CsvImport.h"
#include "core/exchange/ImportPlan.h"
#include "core/exchange/ImportRow.h"

class CImportPreviewModel;
class CKx7Doc;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

// "Import Transactions": reads a CSV file (through a mapping the program has or the user
// saved), a QIF file or an OFX/QFX statement, and shows every row as it will be recorded,
// the rows skipped and why, and the totals. Nothing changes until Import; the caller then
// records the plan as one step to undo. "Columns..." makes or changes a mapping of the
// user's; the caller keeps the mappings when they changed.
class CImportDlg final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CImportDlg)

public:
    CImportDlg(const CKx7Doc& document, const QString& path,
               std::vector<CsvMapping> savedMappings = {}, QWidget* parent = nullptr);
    ~CImportDlg() override;

    const ImportPlan& Plan() const { return m_plan; }
    ImportMatching Matching() const;
    const std::vector<CsvMapping>& SavedMappings() const { return m_saved; }
    bool MappingsChanged() const { return m_mappingsChanged; }

private:
    enum class Kind { kCsv, kQif, kOfx };

    // The mappings to choose from: the program's, then the user's.
    std::vector<CsvMapping> Mappings() const;
    void FillMappingBox(const std::string& chosen);
    void EditColumns();
    // Reads the file again through the choices and fills the preview.
    void Refresh();
    ImportRows Read(const ImportProgress& progress) const;

    const CKx7Doc& m_document;
    QString m_path;
    Kind m_kind;
    std::string m_text;   // the file as read (CSV and QIF; LibOFX reads its own)
    std::string m_error;  // why it could not be read at all
    std::vector<CsvMapping> m_saved;
    bool m_mappingsChanged = false;
    ImportPlan m_plan;
    QComboBox* m_mappingBox;
    QPushButton* m_columnsButton;
    QCheckBox* m_dayFirstBox;
    QComboBox* m_matchingBox;
    CImportPreviewModel* m_model;
    QTableView* m_table;
    QLabel* m_totals;
    QPushButton* m_importButton = nullptr;
};
