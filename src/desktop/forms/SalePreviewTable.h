#pragma once

#include <QTableWidget>
#include <vector>

#include "core/model/RecordEntries.h"

struct MethodPreview;

// The sale form's table of what each method would realize: one row per method, with the
// lots it takes, the proceeds, the cost, the gain split short and long term and the loss a
// wash sale disallows. Choosing a row chooses its method.
class SalePreviewTable final : public QTableWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SalePreviewTable)

public:
    // `monthFirst`: the date order setting, for the lots' purchase dates.
    SalePreviewTable(bool monthFirst, QWidget* parent);
    ~SalePreviewTable() override;

    // One row per method, in the order given.
    void Show(const std::vector<MethodPreview>& previews);
    // Rows that say only why there is nothing to show yet.
    void ShowNothing(const QString& why);
    // Selects the row of `method`, or none when it has no row; no MethodChosen follows.
    void SelectMethod(SaleMethod method);

signals:
    void MethodChosen(SaleMethod method);

private:
    void OnSelectionChanged();

    bool m_monthFirst = true;
    std::vector<SaleMethod> m_rowMethods;
};
