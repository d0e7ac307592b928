/*
 * Gives the schedule table its context menu and the commands behind it: copy, copy with titles,
 * select all, CSV save, printing, PDF export and the summary window. Each command but copy and
 * select all is enabled only while the table holds a schedule. The items are refreshed when the
 * menu opens and whenever the cells change, so the shortcuts follow the same rule. Printing and
 * PDF export share PaintWithProgress, which draws pages through PaintSchedule and lets a progress
 * dialog stop it. The summary window is made on first use and deleted with this object.
 */
#include "ui/schedule/ScheduleCommands.h"

#include "loan/text/TableText.h"
#include "toolkit/Application.h"
#include "toolkit/Clipboard.h"
#include "toolkit/Controls.h"
#include "toolkit/PopupMenu.h"
#include "toolkit/StringGrid.h"
#include "toolkit/Text.h"
#include "ui/main/ProgramTitle.h"
#include "ui/schedule/PdfFile.h"
#include "ui/schedule/SaveCsvAs.h"
#include "ui/schedule/ScheduleCsv.h"
#include "ui/schedule/SchedulePrinter.h"
#include "ui/schedule/ScheduleSummaryWindow.h"
#include "ui/schedule/ScheduleTable.h"
#include "ui/schedule/ScheduleTerms.h"

#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>

#include <functional>
#include <memory>

namespace {

// Work of more pages than this shows a progress dialog with a cancel button.
constexpr int QuietPages = 20;

} // namespace

// Parented to the grid, so it goes when the grid does.
ScheduleCommands::ScheduleCommands(TStringGrid& grid, const ScheduleTerms& terms)
    : QObject(&grid), grid_(grid), terms_(terms) {
    PopupMenu1 = new TPopupMenu(&grid);
    PopupMenu1->SetName("PopupMenu1");
    // Makes one menu item, stores it in the given member and binds its click to `command`; all
    // members must be set before UpdateItems runs.
    const auto item = [this](TPopupItem*& field, const char* name, const char* caption,
                             std::function<void()> command) {
        field = new TPopupItem(PopupMenu1, caption);
        field->SetName(name);
        field->OnClick = [command = std::move(command)](TObject*) { command(); };
    };
    item(CopyItem, "CopyItem", "コピー", [this] { grid_.CopySelection(); });
    CopyItem->ShowShortCut("Ctrl+C");
    item(CopyWithTitlesItem, "CopyWithTitlesItem", "見出し付きでコピー",
         [this] { CopyWithTitles(); });
    item(SelectAllItem, "SelectAllItem", "すべて選択", [this] { grid_.SelectAll(); });
    SelectAllItem->ShowShortCut("Ctrl+A");
    PopupMenu1->AddSeparator();
    item(SaveCsvItem, "SaveCsvItem", "CSVファイルに保存…", [this] { SaveCsvClick(); });
    SaveCsvItem->SetShortCut("Ctrl+S");
    item(PrintItem, "PrintItem", "印刷…", [this] { PrintClick(); });
    PrintItem->SetShortCut("Ctrl+P");
    item(ExportPdfItem, "ExportPdfItem", "PDFに書き出す…", [this] { ExportPdfClick(); });
    PopupMenu1->AddSeparator();
    item(SummaryItem, "SummaryItem", "返済の概要…", [this] { SummaryClick(); });

    PopupMenu1->OnPopup = [this](TObject*) { UpdateItems(); };
    // The shortcuts work without the menu: keep the items current as the table changes.
    connect(&grid, &TStringGrid::CellsChanged, this,
            [this] { DispatchEvent([this] { UpdateItems(); }); });
    // Run once now, so the items are right before any change or popup.
    UpdateItems();
}

ScheduleCommands::~ScheduleCommands() {
    // The summary window has no parent, so it is deleted here.
    delete summary_;
}

bool ScheduleCommands::HasSchedule() const {
    return ScheduleTable(grid_).HasSchedule();
}

void ScheduleCommands::UpdateItems() {
    const bool schedule = HasSchedule();
    // Copy and select all are left out and stay enabled.
    for (TPopupItem* item :
         {CopyWithTitlesItem, SaveCsvItem, PrintItem, ExportPdfItem, SummaryItem}) {
        item->setEnabled(schedule);
    }
}

void ScheduleCommands::CopyWithTitles() {
    const TGridRect rect = grid_.Selection();
    // An empty selection, with right before left, copies nothing.
    if (rect.Right < rect.Left) {
        return;
    }
    // The corner stays empty, as in the table; columns in the table's order:
    // the titles' row and the label column, then the selection.
    const auto at = [](int first, std::size_t index) {
        // Index 0 is the grid's row or column 0, which holds the titles; index k > 0 is first + k
        // - 1, so columns 3 to 5 selected give columns 0, 3, 4 and 5.
        return index == 0 ? 0 : first + static_cast<int>(index) - 1;
    };
    std::string text;
    // One extra row and column for the titles: rows Top to Bottom give Bottom - Top + 2 lines.
    loan::AppendTabSeparated(text, static_cast<std::size_t>(rect.Bottom - rect.Top + 2),
                             static_cast<std::size_t>(rect.Right - rect.Left + 2),
                             [&](std::string& out, std::size_t row, std::size_t col) {
                                 out += grid_.Cell(at(rect.Left, col), at(rect.Top, row));
                             });
    CopyToClipboard(text);
}

QString ScheduleCommands::AskForFile(const QString& caption, const char* extension,
                                     const QString& filter) {
    // The proposed name comes from the schedule's terms with the given extension.
    return AskForSaveFile(grid_.window(), caption, SuggestedFileName(terms_, extension),
                          toolkit::ToQString(extension), filter);
}

void ScheduleCommands::SaveCsvClick() {
    if (!HasSchedule()) {
        return;
    }
    // AppendScheduleCsv writes the grid's lines into the blocks; SaveCsvAs asks for the path and
    // shows any failure.
    SaveCsvAs(grid_.window(), SuggestedFileName(terms_, "csv"),
              [this](CsvBlocks& blocks) { AppendScheduleCsv(grid_, blocks); });
}

bool ScheduleCommands::SaveCsv(const QString& path) {
    // Writes to a given path with no dialog, and shows the failure itself.
    const std::string failure = WriteScheduleCsv(grid_, path);
    if (!failure.empty()) {
        ShowMessage(failure);
        return false;
    }
    return true;
}

bool ScheduleCommands::PaintWithProgress(QPagedPaintDevice& device, int fromPage, int toPage,
                                         const QString& label) {
    // Made inside the callback only for long work, and destroyed, and so closed, when this method
    // returns.
    std::unique_ptr<QProgressDialog> dialog;
    const PageProgress progress = [&](int done, int total) {
        // Shown at the first call whose total is above QuietPages: 21 pages or more get the
        // dialog, 20 or fewer never do.
        if (!dialog && total > QuietPages) {
            // Shown at once and modal: while the pages are drawn the window
            // repaints but takes no input, so the table cannot change under them.
            dialog = std::make_unique<QProgressDialog>(label, QStringLiteral("キャンセル"), 0,
                                                       total, grid_.window());
            dialog->setWindowTitle(toolkit::ToQString(ProgramTitle));
            dialog->setWindowModality(Qt::ApplicationModal);
            dialog->setMinimumDuration(0);
            // Reaching the maximum neither hides nor resets the dialog; it stays until `dialog`
            // goes.
            dialog->setAutoClose(false);
            dialog->setAutoReset(false);
            dialog->show();
        }
        if (dialog) {
            dialog->setValue(done); // handles pending events, the cancel button's too
            // False once the user cancelled; short work without a dialog always goes on.
            return !dialog->wasCanceled();
        }
        return true;
    };
    return PaintSchedule(device, grid_, terms_, fromPage, toPage, progress);
}

bool ScheduleCommands::ExportPdf(const QString& path) {
    // The PDF's title is the suggested file name. Pages 0 to 0 are what Print passes for all
    // pages, and stoppable is true, so a cancel shows no message.
    return WritePdfFile(path, QPageLayout::Portrait, SuggestedFileName(terms_, "pdf"), true,
                        [this](QPdfWriter& writer) {
                            return PaintWithProgress(writer, 0, 0,
                                                     QStringLiteral("PDFを書き出しています…"));
                        });
}

void ScheduleCommands::ExportPdfClick() {
    if (!HasSchedule()) {
        return;
    }
    const QString path = AskForFile(QStringLiteral("PDFに書き出す"), "pdf",
                                    QStringLiteral("PDFファイル (*.pdf);;すべてのファイル (*)"));
    if (!path.isEmpty()) {
        ExportPdf(path);
    }
}

bool ScheduleCommands::Print(QPrinter& printer) {
    // Outside a page-range print both ends are 0, the same all-pages request as the PDF export.
    const int from = printer.printRange() == QPrinter::PageRange ? printer.fromPage() : 0;
    const int to = printer.printRange() == QPrinter::PageRange ? printer.toPage() : 0;
    if (!PaintWithProgress(printer, from, to, QStringLiteral("印刷しています…"))) {
        // A cancelled or failed drawing ends the print run with abort instead of finishing it.
        printer.abort();
        return false;
    }
    return true;
}

void ScheduleCommands::PrintClick() {
    if (!HasSchedule()) {
        return;
    }
    // The printer's own resolution, on A4 in portrait, like the PDF export.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setDocName(SuggestedFileName(terms_, "pdf"));
    QPrintDialog dialog(&printer, grid_.window());
    dialog.setWindowTitle(QStringLiteral("印刷"));
    // Lets the user pick pages, which Print reads back from printRange.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (dialog.exec() == QDialog::Accepted) {
        Print(printer);
    }
}

void ScheduleCommands::SummaryClick() {
    if (summary_ == nullptr) {
        // A window of its own, not a child of the main window, so that it can
        // be placed beside it; it goes with this object.
        summary_ = new ScheduleSummaryWindow(grid_, terms_);
    }
    // Shown, raised and activated on every click, so a second click brings the existing window
    // forward.
    summary_->show();
    summary_->raise();
    summary_->activateWindow();
}
