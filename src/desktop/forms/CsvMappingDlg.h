#pragma once

#include <QDialog>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/exchange/CsvImport.h"

class QComboBox;
class QLineEdit;
class QSpinBox;
class QTableWidget;

// "CSV Columns": the file's first rows, and beside them which column holds what, how the
// file writes dates and numbers, and what each of its action words records; saved under a
// name so that the file's next download reads at once.
class CCsvMappingDlg final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CCsvMappingDlg)

public:
    // `start` gives the first choices; a mapping the program ships gives them but not its
    // name, which the user's mapping cannot take.
    CCsvMappingDlg(std::string_view text, const CsvMapping& start, QWidget* parent = nullptr);

    const CsvMapping& Mapping() const { return m_mapping; }

    void accept() override;

private:
    // The columns a mapping names, in the order they are chosen.
    static constexpr std::array kFields = {
        &CsvMapping::date,    &CsvMapping::action,     &CsvMapping::symbol,
        &CsvMapping::company, &CsvMapping::shares,     &CsvMapping::price,
        &CsvMapping::amount,  &CsvMapping::commission, &CsvMapping::comment};

    char Separator() const;
    // Reads the first rows again with the separator and header line chosen.
    void ReadRows();
    void FillColumns();
    void FillActions();
    CsvMapping Chosen() const;

    std::string_view m_text;
    CsvMapping m_mapping;
    std::vector<std::vector<std::string>> m_rows;  // the file's first rows
    QLineEdit* m_name;
    QComboBox* m_separator;
    QSpinBox* m_headerLine;
    QComboBox* m_dateOrder;
    QComboBox* m_decimal;
    std::array<QComboBox*, kFields.size()> m_columns{};
    QTableWidget* m_preview;
    QTableWidget* m_actions;
};
