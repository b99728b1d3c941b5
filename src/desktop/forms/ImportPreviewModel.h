#pragma once

#include <QAbstractTableModel>

#include "core/exchange/ImportPlan.h"

// The rows of an import's preview as a table: each planned row as it will be recorded or
// why it will not be, then the rows the reader could not take. A model rather than a
// table of items, because a lifetime's file has hundreds of thousands of rows.
class CImportPreviewModel final : public QAbstractTableModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CImportPreviewModel)

public:
    using QAbstractTableModel::QAbstractTableModel;

    void SetPlan(const ImportPlan* plan);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QString Cell(int row, int column) const;

    const ImportPlan* m_plan = nullptr;
};
