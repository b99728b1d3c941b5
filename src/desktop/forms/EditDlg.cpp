/*
 * Lists the records that BuildRecordRows gives for the current filter (all records or one symbol)
 * and edits or deletes the selected one. Each list row carries a pointer to its RecordRow in
 * m_rows as user data. Those pointers stay valid only while m_rows is not rebuilt or resized, and
 * BuildList replaces the list and the vector together. Edit opens the form for the row's kind,
 * writes the result to the document and rebuilds that one RecordRow in place. Delete removes the
 * record from the document, then either rebuilds the whole list or drops the single row.
 */
#include "desktop/forms/EditDlg.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>

#include "core/figures/FormNumbers.h"
#include "core/model/Kx7Doc.h"
#include "desktop/controls/XListCtrl.h"
#include "desktop/forms/Beep.h"
#include "desktop/forms/DividendDlg.h"
#include "desktop/forms/FormFields.h"
#include "desktop/forms/PurchaseDlg.h"
#include "desktop/forms/RemoveItDlg.h"
#include "desktop/forms/SaleDlg.h"

namespace {

constexpr int kListWidth = 520;

}  // namespace

CEditDlg::CEditDlg(CKx7Doc& doc, QWidget* parent) : QDialog(parent), m_doc(doc) {
    setWindowTitle(tr("Edit Record"));

    m_recordList = new CXListCtrl(this);
    m_recordList->setObjectName(QStringLiteral("records"));
    m_recordList->setShowGrid(true);
    // 520 * 20 / 100 gives 104, so the columns are 100, 104, 99, 99 and 99 pixels wide.
    const int fifth = kListWidth * 20 / 100;
    const std::array<std::pair<const char*, int>, 5> columns{{{QT_TR_NOOP("Symbol"), fifth - 4},
                                                              {QT_TR_NOOP("Record"), fifth},
                                                              {QT_TR_NOOP("Date"), fifth - 5},
                                                              {QT_TR_NOOP("Price"), fifth - 5},
                                                              {QT_TR_NOOP("Shares"), fifth - 5}}};
    for (int column = 0; column < 5; ++column) {
        m_recordList->InsertColumn(column, tr(columns[column].first),
                                   column < 3 ? Qt::AlignHCenter : Qt::AlignRight,
                                   columns[column].second);
    }
    m_recordList->setMinimumSize(kListWidth + 4, 240);

    m_filterBox = new QComboBox(this);
    m_filterBox->setObjectName(QStringLiteral("filter"));
    // The first item is the kAllRecords text, and choosing it makes that text the filter passed to
    // BuildRecordRows.
    m_filterBox->addItem(
        QString::fromLatin1(kAllRecords.data(), static_cast<int>(kAllRecords.size())));
    AddItems(m_filterBox, doc.SymbolNames());
    m_filterBox->setCurrentIndex(0);

    auto* edit = new QPushButton(tr("Edit"), this);
    auto* remove = new QPushButton(tr("Delete"), this);
    auto* close = new QPushButton(tr("Close"), this);
    for (QPushButton* button : {edit, remove, close}) {
        button->setAutoDefault(false);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(edit);
    buttons->addWidget(remove);
    buttons->addStretch();
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Edit a selected record"), this));
    layout->addWidget(m_recordList, 1);
    layout->addWidget(new QLabel(tr("Select a symbol from the following list"), this));
    layout->addWidget(m_filterBox);
    layout->addWidget(new QLabel(tr("Select a record then choose a button below"), this));
    layout->addLayout(buttons);

    // activated fires only on a user's choice, not when the constructor sets the index.
    connect(m_filterBox, &QComboBox::activated, this, &CEditDlg::OnFilterChosen);
    connect(edit, &QPushButton::clicked, this, &CEditDlg::OnEdit);
    connect(remove, &QPushButton::clicked, this, &CEditDlg::OnDelete);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    BuildList();
}

CEditDlg::~CEditDlg() = default;

void CEditDlg::BuildList() {
    m_recordList->DeleteAllItems();
    // The old items are deleted first, so no list row still points into the vector being replaced
    // here.
    m_rows = BuildRecordRows(m_doc, m_filter);
    for (RecordRow& row : m_rows) {
        const int listRow = m_recordList->InsertItem(m_recordList->RowCount(), QString());
        // Rows are found later through this pointer, not by their position in m_rows, so they can
        // be located however the list is ordered.
        m_recordList->SetItemUserData(listRow, &row);
        ShowRow(listRow, row);
    }
    m_recordList->RepeatSort();
}

void CEditDlg::ShowRow(int listRow, const RecordRow& row) {
    // Each row's colours come from its RecordRow: black text on the row's own background.
    const QColor background(row.background.red, row.background.green, row.background.blue);
    for (int column = 0; column < 5; ++column) {
        m_recordList->SetItemText(listRow, column, QString::fromStdString(row.columns[column]),
                                  Qt::black, background);
    }
}

int CEditDlg::SelectedListRow() const {
    const QModelIndexList selected = m_recordList->selectionModel()->selectedRows();
    if (selected.isEmpty()) {
        return -1;
    }
    const int listRow = selected.front().row();
    // The guard returns -1 for a selection beyond the rows the list holds, so RowAt is never asked
    // for it.
    return listRow < m_recordList->RowCount() ? listRow : -1;
}

RecordRow* CEditDlg::RowAt(int listRow) const {
    return static_cast<RecordRow*>(m_recordList->GetItemUserData(listRow));
}

void CEditDlg::OnFilterChosen(int index) {
    if (index < 0) {
        return;
    }
    m_filter = m_filterBox->itemText(index).toStdString();
    BuildList();
}

void CEditDlg::OnEdit() {
    const int listRow = SelectedListRow();
    RecordRow* row = listRow >= 0 ? RowAt(listRow) : nullptr;
    if (row == nullptr) {
        return;
    }
    switch (row->kind) {
        case RecordKind::Purchase:
            EditPurchase(*row);
            break;
        case RecordKind::Sale:
            EditSale(*row);
            break;
        case RecordKind::Dividend:
            EditDividend(*row);
            break;
    }
    // This also runs when the form was cancelled, which just redraws the unchanged row.
    ShowRow(listRow, *row);
}

void CEditDlg::EditPurchase(RecordRow& row) {
    CPurchase& purchase = *row.purchase;
    CPurchaseDlg form(m_doc, m_doc.SymbolNames(), &purchase, this);
    if (form.exec() != QDialog::Accepted) {
        return;
    }
    m_doc.EditPurchase(purchase, {.shares = form.Shares(),
                                  .price = form.Price(),
                                  .date = form.Date(),
                                  .commission = form.Commission(),
                                  .purchaseType = form.PurchaseType(),
                                  .comment = form.Comment()});
    // The row is rebuilt from the edited record so its columns and colour match. The list's
    // pointer still refers to this same element of m_rows.
    row = PurchaseRow(purchase);
}

void CEditDlg::EditSale(RecordRow& row) {
    CSale& sale = *row.sale;
    const std::string symbol = row.columns[0];
    std::string company;
    // CompanyName fills company through its out-parameter for the sale form to show.
    m_doc.CompanyName(symbol, company);
    CSaleDlg form(m_doc, sale, symbol, company, this);
    if (form.exec() != QDialog::Accepted) {
        return;
    }
    m_doc.EditSale(sale, {.shares = form.Shares(),
                          .price = form.Price(),
                          .date = form.Date(),
                          .commission = form.Commission(),
                          .comment = form.Comment()});
    row = SaleRow(sale);
}

void CEditDlg::EditDividend(RecordRow& row) {
    CDividend& dividend = *row.dividend;
    CDividendDlg form(m_doc, &dividend, this);
    if (form.exec() != QDialog::Accepted) {
        return;
    }
    // A non-zero value makes the dividend cash; otherwise the share count is stored. For example,
    // value 0 and shares 12 give kShares with amount 12, and value 3 with shares 12 still gives
    // cash 3.
    const bool cash = form.Value() != 0.0f;
    m_doc.EditDividend(dividend,
                       {.dividendKind = cash ? DividendKind::kCash : DividendKind::kShares,
                        .amount = cash ? form.Value() : form.Shares(),
                        .date = form.Date(),
                        .comment = form.Comment()});
    row = DividendRow(dividend);
}

void CEditDlg::OnDelete() {
    const int listRow = SelectedListRow();
    const RecordRow* row = listRow >= 0 ? RowAt(listRow) : nullptr;
    if (row == nullptr) {
        return;
    }
    // Named while the row still stands for its record.
    const QString removed =
        tr("Removed the %1 of %2 dated %3. Undo brings it back.")
            .arg(QString::fromStdString(row->columns[1]).toLower(),
                 QString::fromStdString(row->columns[0]), QString::fromStdString(row->columns[2]));
    switch (row->kind) {
        case RecordKind::Purchase: {
            // Only a purchase asks for confirmation before it is removed.
            CRemoveItDlg confirm(this);
            if (confirm.exec() != QDialog::Accepted) {
                return;
            }
            m_doc.RemovePurchase(*row->purchase);
            // The list is rebuilt from the document, so no row is left standing for the removed
            // purchase.
            BuildList();
            break;
        }
        case RecordKind::Sale:
            m_doc.RemoveSale(*row->sale);
            // The lot's later sales moved up in its list, so every row is taken afresh.
            BuildList();
            break;
        case RecordKind::Dividend:
            m_doc.RemoveDividend(*row->dividend);
            // Only this list row goes. Its RecordRow stays in m_rows, with nothing in the list
            // pointing to it, until the next BuildList.
            m_recordList->DeleteItem(listRow);
            break;
    }
    // Uses the text built before the record was removed.
    SayInStatusBar(this, removed);
}
