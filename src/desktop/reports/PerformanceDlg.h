#pragma once

#include <QDialog>

class CKx7Doc;
class PerformanceChart;
class PriceHistory;
class QComboBox;
class QDateEdit;
class QLabel;
class QTableWidget;

// "Performance": the portfolio's value and invested capital over a period, a benchmark
// beside them when one is chosen, and each holding's money-weighted and time-weighted
// return. Everything is computed when the period, the benchmark or the portfolio changes;
// painting only draws.
class CPerformanceDlg final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CPerformanceDlg)

public:
    // `history` is the open portfolio's price history; it must outlive the dialog.
    CPerformanceDlg(const CKx7Doc& document, const PriceHistory& history, QWidget* parent);
    ~CPerformanceDlg() override;

    PerformanceChart& Chart() const { return *m_chart; }
    QTableWidget& Returns() const { return *m_returns; }

private:
    void Recompute();
    void OnPeriodChosen(int index);

    const CKx7Doc& m_document;
    const PriceHistory& m_history;
    QComboBox* m_periodBox;
    QDateEdit* m_fromEdit;
    QDateEdit* m_toEdit;
    QComboBox* m_benchmarkBox;
    PerformanceChart* m_chart;
    QTableWidget* m_returns;
    QLabel* m_note;
};
