/*
 * Turns a report into printed pages and adds the print, preview and save buttons to report
 * dialogs. ReportOfView and ReportOfList wrap a text view or a list as a PrintedReport whose lines
 * are fetched by index. PrintReport lays those lines out in a fixed-pitch 9-point font, printing a
 * figure page first when the report has one. ReportPrintCommands holds a callback that builds the
 * report afresh for each Print or Preview; the preview calls it each time it repaints.
 * LinesPerPage and PrintReport share TopOfLines and BottomOfLines for the page geometry.
 */
#include "desktop/reports/ReportPrinting.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QHeaderView>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <vector>

#include "desktop/controls/ReportTextView.h"
#include "desktop/controls/XListCtrl.h"
#include "desktop/reports/ReportUi.h"

namespace {

constexpr int kPrintPointSize = 9;

QFont PrintFont() {
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSize(kPrintPointSize);
    return fixed;
}

// The title and the headings above a rule at the top, the page number at the bottom.
int TopOfLines(int lineHeight, int headingLines) {
    return lineHeight * (headingLines + 2);
}

int BottomOfLines(int pageHeight, int lineHeight) {
    // Two line heights are kept free at the bottom; the page number goes in the lower one, at
    // bottom + lineHeight.
    return pageHeight - 2 * lineHeight;
}

QString PageText(int page, int pages) {
    return QCoreApplication::translate("ReportPrintCommands", "Page %1 of %2").arg(page).arg(pages);
}

std::vector<QStringList> ListRows(const CXListCtrl& list) {
    // The caption row comes first, then one row per list row, each with as many cells as the list
    // has columns.
    std::vector<QStringList> rows;
    QStringList captions;
    for (int column = 0; column < list.ColumnCount(); ++column) {
        captions << list.model()->headerData(column, Qt::Horizontal).toString();
    }
    rows.push_back(captions);
    for (int row = 0; row < list.RowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < list.ColumnCount(); ++column) {
            cells << list.GetItemText(row, column);
        }
        rows.push_back(cells);
    }
    return rows;
}

// Each row's cells padded to their column's widest text, two spaces apart.
QStringList AlignedLines(const std::vector<QStringList>& rows) {
    // Rows may differ in length, so the widths grow to the longest row's column count.
    std::vector<qsizetype> widths;
    for (const QStringList& row : rows) {
        widths.resize(std::max(widths.size(), static_cast<std::size_t>(row.size())));
        for (qsizetype column = 0; column < row.size(); ++column) {
            auto& width = widths[static_cast<std::size_t>(column)];
            width = std::max(width, row[column].size());
        }
    }
    QStringList lines;
    for (const QStringList& row : rows) {
        QString line;
        for (qsizetype column = 0; column < row.size(); ++column) {
            // Each cell is padded to its column's width plus two, and trimming removes the padding
            // after the last cell. With widths 2 and 3, the cells "ab" and "xyz" give "ab  xyz".
            line += row[column].leftJustified(widths[static_cast<std::size_t>(column)] + 2);
        }
        lines << line.trimmed();
    }
    return lines;
}

}  // namespace

PrintedReport ReportOfView(const QString& title, const QStringList& heading,
                           const ReportTextView& view) {
    // The lambda refers to the view, so lines are read when printed, and the view must outlive the
    // report.
    return {title, heading, view.LineCount(), [&view](int index) { return view.Line(index); }, {}};
}

PrintedReport ReportOfList(const QString& title, const CXListCtrl& list) {
    // All lines are aligned together, so the caption line taken off as the heading sits over the
    // columns.
    QStringList lines = AlignedLines(ListRows(list));
    const QString captions = lines.takeFirst();
    const int count = static_cast<int>(lines.size());
    return {title,
            {captions},
            count,
            [lines = std::move(lines)](int index) { return lines[index]; },
            {}};
}

// Every line ends in CR LF, the last one included.
std::string ListAsText(const CXListCtrl& list) {
    std::string text;
    for (const QString& line : AlignedLines(ListRows(list))) {
        text += line.toStdString();
        text += "\r\n";
    }
    return text;
}

// With a page height of 1000, a line height of 20 and one heading line: (960 - 60) / 20 = 45
// lines. The result is at least 1, so PrintReport never divides by zero.
int LinesPerPage(QPrinter& printer, int headingLines) {
    const int lineHeight = QFontMetrics(PrintFont(), &printer).lineSpacing();
    const int height = printer.pageLayout().paintRectPixels(printer.resolution()).height();
    return std::max(
        1, (BottomOfLines(height, lineHeight) - TopOfLines(lineHeight, headingLines)) / lineHeight);
}

int PrintReport(QPrinter& printer, const PrintedReport& report) {
    const int headingLines = static_cast<int>(report.heading.size());
    const int perPage = LinesPerPage(printer, headingLines);
    QPainter painter;
    // A printer that cannot start gets no pages, and 0 is returned.
    if (!painter.begin(&printer)) {
        return 0;
    }
    const QFont fixed = PrintFont();
    QFont bold = fixed;
    bold.setBold(true);
    const QRect page = painter.viewport();
    painter.setFont(fixed);
    const int lineHeight = painter.fontMetrics().lineSpacing();
    const int top = TopOfLines(lineHeight, headingLines);
    const int bottom = BottomOfLines(page.height(), lineHeight);
    const int figurePages = report.figure ? 1 : 0;
    // Text pages round up and number at least one, so the headings print even with no lines. For
    // example, 100 lines at 45 per page give 3 text pages, plus 1 when there is a figure.
    const int pages = figurePages + std::max(1, (report.lineCount + perPage - 1) / perPage);
    const int ascent = painter.fontMetrics().ascent();
    for (int pageIndex = 0; pageIndex < pages; ++pageIndex) {
        // If a new page fails, the count of pages already printed is returned.
        if (pageIndex > 0 && !printer.newPage()) {
            return pageIndex;
        }
        painter.setFont(bold);
        painter.drawText(0, ascent, report.title);
        painter.setFont(fixed);
        if (pageIndex < figurePages) {
            // Half as high as wide, as on the screen, and never into the page number.
            const int figureTop = 2 * lineHeight;
            report.figure(painter, QRect(0, figureTop, page.width(),
                                         std::min(page.width() / 2, bottom - figureTop)));
            // The figure may change the painter's font, so the fixed font is set again before the
            // page number.
            painter.setFont(fixed);
            painter.drawText(QRect(0, bottom + lineHeight, page.width(), lineHeight),
                             Qt::AlignHCenter, PageText(pageIndex + 1, pages));
            continue;
        }
        for (int row = 0; row < report.heading.size(); ++row) {
            painter.drawText(0, ascent + (row + 1) * lineHeight, report.heading[row]);
        }
        painter.drawLine(0, top - lineHeight / 2, page.width(), top - lineHeight / 2);
        const int first = (pageIndex - figurePages) * perPage;
        const int last = std::min(report.lineCount, first + perPage);
        for (int line = first; line < last; ++line) {
            painter.drawText(0, top + ascent + (line - first) * lineHeight, report.line(line));
        }
        painter.drawText(QRect(0, bottom + lineHeight, page.width(), lineHeight), Qt::AlignHCenter,
                         PageText(pageIndex + 1, pages));
    }
    painter.end();
    return pages;
}

// The dialog is the QObject parent, so the commands are deleted with it.
ReportPrintCommands::ReportPrintCommands(QDialog& dialog, QDialogButtonBox& buttons,
                                         std::function<PrintedReport()> report,
                                         std::function<std::string()> text)
    : QObject(&dialog), m_dialog(dialog), m_report(std::move(report)), m_text(std::move(text)) {
    setObjectName(QStringLiteral("reportPrinting"));
    auto add = [&](const QString& label, const char* name, void (ReportPrintCommands::*run)()) {
        QPushButton* button = buttons.addButton(label, QDialogButtonBox::ActionRole);
        button->setObjectName(QString::fromLatin1(name));
        // With auto-default off, Enter keeps going to the dialog's default button rather than to
        // these buttons.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, run);
    };
    add(tr("Print..."), "print", &ReportPrintCommands::Print);
    add(tr("Print Preview..."), "printPreview", &ReportPrintCommands::Preview);
    if (m_text) {
        add(tr("Save As..."), "saveAs", &ReportPrintCommands::SaveAs);
    }
}

ReportPrintCommands::~ReportPrintCommands() = default;

// The report is built anew on each call, from the dialog's state at that moment.
int ReportPrintCommands::PrintTo(QPrinter& printer) const {
    return PrintReport(printer, m_report());
}

void ReportPrintCommands::Print() {
    QPrinter printer;
    QPrintDialog dialog(&printer, &m_dialog);
    if (dialog.exec() == QDialog::Accepted) {
        PrintTo(printer);
    }
}

void FitPrintPreview(QPrintPreviewDialog& dialog) {
    const QScreen* screen = dialog.screen();
    // Without a screen, a 1024 × 768 area is assumed.
    const QSize room = screen != nullptr ? screen->availableGeometry().size() : QSize(1024, 768);
    // A portrait page, with the dialog's tool bar above it, fits in nine tenths of the height.
    const int height = room.height() * 9 / 10;
    // The width is held to four fifths of the height. A 1920 × 1080 area gives a height of 972 and
    // a width of min(1728, 777) = 777.
    dialog.resize(std::min(room.width() * 9 / 10, height * 4 / 5), height);
    if (auto* pages = dialog.findChild<QPrintPreviewWidget*>()) {
        pages->fitInView();
    }
}

void ReportPrintCommands::Preview() {
    QPrintPreviewDialog dialog(&m_dialog);
    FitPrintPreview(dialog);
    // The preview asks for pages each time it repaints, and each request builds and prints the
    // report again.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* printer) { PrintTo(*printer); });
    dialog.exec();
}

void ReportPrintCommands::SaveAs() {
    SaveTextAs(&m_dialog, m_text(), QStringLiteral("txt"), tr("Text Files (*.txt)"));
}
