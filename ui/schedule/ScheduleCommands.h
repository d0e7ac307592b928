#pragma once

// The context menu of the schedule table and its commands: copying, saving as
// CSV, printing, PDF and the summary window. Nothing here runs unless the
// user picks it. While a calculation runs, a command acts on the rows written
// so far: the calculation waits, as for any message box, while a dialog of the
// command is open.

#include <QObject>
#include <QString>

#include <string>

class QPagedPaintDevice;
class QPrinter;
class ScheduleSummaryWindow;
class TPopupItem;
class TPopupMenu;
class TStringGrid;
struct ScheduleTerms;

class ScheduleCommands : public QObject {
public:
    // Builds PopupMenu1 on `grid`. `terms` are those of the calculation whose
    // rows the grid shows; both outlive this object, which the grid owns.
    ScheduleCommands(TStringGrid& grid, const ScheduleTerms& terms);
    ~ScheduleCommands() override;

    TPopupMenu* PopupMenu1 = nullptr;
    TPopupItem* CopyItem = nullptr;
    TPopupItem* CopyWithTitlesItem = nullptr;
    TPopupItem* SelectAllItem = nullptr;
    TPopupItem* SaveCsvItem = nullptr;
    TPopupItem* PrintItem = nullptr;
    TPopupItem* ExportPdfItem = nullptr;
    TPopupItem* SummaryItem = nullptr;

    // The commands behind the file dialogs, for a path already chosen: each
    // shows its own message on failure and gives whether it succeeded.
    bool SaveCsv(const QString& path);
    bool ExportPdf(const QString& path);
    bool Print(QPrinter& printer);

    // The summary window; null until first opened.
    ScheduleSummaryWindow* SummaryWindow() const { return summary_; }

private:
    void UpdateItems();
    bool HasSchedule() const;
    void CopyWithTitles();
    void SaveCsvClick();
    void PrintClick();
    void ExportPdfClick();
    void SummaryClick();
    QString AskForFile(const QString& caption, const char* extension, const QString& filter);
    bool PaintWithProgress(QPagedPaintDevice& device, int fromPage, int toPage,
                           const QString& label);

    TStringGrid& grid_;
    const ScheduleTerms& terms_;
    ScheduleSummaryWindow* summary_ = nullptr;
};
