/*
 * Helpers shared by report dialogs. They build a text report view with a find bar under it, bold
 * titles, fixed-pitch column headings and a Close button, and they add print and save commands for
 * a view or a list. They also split tab-separated report text into rows, turn dialog units into
 * pixels, and save text through a save dialog. The command helpers capture the view or list by
 * reference, so that widget must outlive the returned ReportPrintCommands.
 */
#include "desktop/reports/ReportUi.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>
#include <functional>
#include <utility>

#include "desktop/controls/FindBar.h"
#include "desktop/controls/ReportTextView.h"
#include "desktop/reports/ReportPrinting.h"

namespace {

QString FromReport(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

ReportTextView* MakeReportBox(QWidget* parent) {
    auto* view = new ReportTextView(parent);
    view->setObjectName(QStringLiteral("report"));
    return view;
}

void AddReportWithFind(QVBoxLayout& layout, ReportTextView& view, int stretch) {
    layout.addWidget(&view, stretch);
    // The find bar goes under the view, and is parented to the view's parent.
    layout.addWidget(new FindBar(view, view.parentWidget()));
}

ReportPrintCommands* AddTextReportCommands(QDialog& dialog, QDialogButtonBox& buttons,
                                           const QString& title, const QStringList& heading,
                                           const ReportTextView& view, bool saveAs) {
    std::function<std::string()> text;
    if (saveAs) {
        // Without saveAs, `text` stays empty, and ReportPrintCommands adds no Save As button.
        text = [&view] { return view.Text(); };
    }
    return new ReportPrintCommands(
        dialog, buttons, [title, heading, &view] { return ReportOfView(title, heading, view); },
        std::move(text));
}

ReportPrintCommands* AddListReportCommands(QDialog& dialog, QDialogButtonBox& buttons,
                                           const QString& title, const CXListCtrl& list) {
    // Lists always get Save As, writing the same aligned rows that are printed.
    return new ReportPrintCommands(
        dialog, buttons, [title, &list] { return ReportOfList(title, list); },
        [&list] { return ListAsText(list); });
}

QLabel* MakeColumnHeading(const QString& text, QWidget* parent) {
    auto* heading = new QLabel(text, parent);
    heading->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    heading->setTextFormat(Qt::PlainText);
    // The box's frame and margin, so the heading's columns sit over the report's.
    heading->setContentsMargins(5, 0, 0, 0);
    return heading;
}

QLabel* MakeTitle(const QString& text, QWidget* parent) {
    auto* title = new QLabel(text, parent);
    QFont font = title->font();
    font.setBold(true);
    title->setFont(font);
    return title;
}

// Only lines ending in CR LF count, and a cell is the text before each tab. Text after the last
// tab is not kept, and a line without a tab gives no row: "a\tb\t\r\n" gives {"a", "b"}, while
// "a\tb\r\n" gives {"a"}.
std::vector<QStringList> TabSeparatedRows(std::string_view text) {
    std::vector<QStringList> rows;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string_view::npos) {
            break;  // a line must end in CR LF to count
        }
        const std::string_view line = text.substr(start, end - start);
        start = end + 2;
        QStringList cells;
        std::size_t cellStart = 0;
        for (std::size_t tab = line.find('\t'); tab != std::string_view::npos;
             tab = line.find('\t', cellStart)) {
            cells << FromReport(line.substr(cellStart, tab - cellStart));
            cellStart = tab + 1;
        }
        if (!cells.isEmpty()) {
            rows.push_back(std::move(cells));
        }
    }
    return rows;
}

QSize DialogUnits(const QWidget& dialog, int width, int height) {
    const QFontMetrics metrics = dialog.fontMetrics();
    const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // An alphabet advance of 182 gives 182 / 26 = 7, then (7 + 1) / 2 = 4. A width of 100 units
    // then becomes 100 × 4 / 4 = 100 pixels, and 8 units of height become one font height.
    const int charWidth = (metrics.horizontalAdvance(alphabet) / 26 + 1) / 2;
    return {width * charWidth / 4, height * metrics.height() / 8};
}

int ListWidthIn(const QDialog& dialog) {
    const QMargins margins =
        dialog.layout() != nullptr ? dialog.layout()->contentsMargins() : QMargins();
    // The width inside the layout's side margins; without a layout it is the dialog's full width.
    return dialog.width() - margins.left() - margins.right();
}

QDialogButtonBox* MakeCloseButton(QDialog& dialog, const QString& text) {
    auto* buttons = new QDialogButtonBox(&dialog);
    // The button has the reject role and is the default, so both Enter and Escape close the dialog
    // through reject.
    QPushButton* close = buttons->addButton(text, QDialogButtonBox::RejectRole);
    close->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return buttons;
}

QString SaveTextAs(QWidget* parent, const std::string& text, const QString& suffix,
                   const QString& filter) {
    QFileDialog dialog(parent, QCoreApplication::translate("ReportUi", "Save As"));
    dialog.setNameFilter(filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(suffix);
    // An empty path means nothing was written, whether the user cancelled or no file was chosen.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    QString path = dialog.selectedFiles().first();
    // Written beside the target and moved over it, so a failed write keeps the old file.
    QSaveFile file(path);
    const auto size = static_cast<qint64>(text.size());
    // A failure to open, a short write or a failed commit each give a warning and an empty path.
    if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), size) != size ||
        !file.commit()) {
        QMessageBox::warning(
            parent, QCoreApplication::translate("ReportUi", "Save As"),
            QCoreApplication::translate("ReportUi", "The file could not be written: %1").arg(path));
        return {};
    }
    return path;
}
