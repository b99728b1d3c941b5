#pragma once

#include <QDialog>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/model/RecordEntries.h"

class CKx7Doc;
class CSale;
class FormDatePicker;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class SalePreviewTable;

// "Sale": a new sale of a held symbol, or the figures of an existing sale record.
// Collects and checks the values; the caller sells or stores them. A new sale shows, as the
// figures are typed, what each method would realize; choosing a row chooses its method.
class CSaleDlg final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CSaleDlg)

public:
    // A new sale of one of the held symbols.
    CSaleDlg(CKx7Doc& doc, QWidget* parent);
    // An existing sale record of the lot of `symbol`.
    CSaleDlg(CKx7Doc& doc, const CSale& sale, const std::string& symbol,
             const std::string& companyName, QWidget* parent);
    ~CSaleDlg() override;

    const std::string& Symbol() const { return m_symbol; }
    std::int64_t Date() const { return m_date; }
    float Price() const { return m_price; }
    float Shares() const { return m_shares; }
    float Commission() const { return m_commission; }
    const std::string& Comment() const { return m_comment; }
    SaleMethod Method() const { return m_method; }

    void accept() override;

private:
    void Build();
    void OnSymbolChosen(int index);
    // The sale as the fields stand, read without a word to the person typing; nothing
    // while a figure is missing or not a number.
    std::optional<SaleEntry> TypedSale() const;
    void UpdatePreview();
    SaleMethod CheckedMethod() const;
    void CheckMethod(SaleMethod method);
    bool ReadBack();
    // Why the form cannot be accepted as filled in; empty when it can.
    QString Refusal() const;

    CKx7Doc& m_doc;
    QComboBox* m_symbolBox = nullptr;
    QLineEdit* m_companyEdit = nullptr;
    QLineEdit* m_availableEdit = nullptr;
    FormDatePicker* m_datePicker = nullptr;
    QLineEdit* m_priceEdit = nullptr;
    QLineEdit* m_sharesEdit = nullptr;
    QLineEdit* m_commissionEdit = nullptr;
    std::vector<std::pair<SaleMethod, QRadioButton*>> m_methodButtons;
    SalePreviewTable* m_preview = nullptr;  // a new sale's only
    QPlainTextEdit* m_commentEdit = nullptr;

    std::string m_symbol;
    std::int64_t m_date = 0;
    float m_price = 0;
    float m_shares = 0;
    float m_available = 0;
    float m_commission = 0;
    std::string m_comment;
    SaleMethod m_method = SaleMethod::kFifo;
};
