/*
 * Writes a PDF through a SaveFile: the paint callback draws into a QPdfWriter on that file, and
 * the file is committed only when painting finished and committing succeeds, else it is cancelled.
 * A user's stop is told apart from a failure by the error number the file kept.
 */
#include "ui/schedule/PdfFile.h"

#include "toolkit/Application.h"
#include "toolkit/Text.h"
#include "ui/main/ProgramTitle.h"
#include "ui/schedule/SaveFailure.h"
#include "ui/schedule/SaveFile.h"

#include <QPageSize>
#include <QPdfWriter>

bool WritePdfFile(const QString& path, QPageLayout::Orientation orientation, const QString& title,
                  bool stoppable, const std::function<bool(QPdfWriter&)>& paint) {
    SaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        ShowMessage(SaveFailureMessage(path, file));
        return false;
    }
    bool painted = false;
    {
        // The writer finishes the file when it goes, before the commit.
        QPdfWriter writer(&file);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(orientation);
        writer.setResolution(300);
        writer.setTitle(title);
        writer.setCreator(toolkit::ToQString(ProgramTitle));
        painted = paint(writer);
    }
    // A false from paint counts as a stop only while the file kept no system error; with an error
    // it is a failure and gets its message below.
    if (stoppable && !painted && file.SystemError() == 0) {
        // Stopped: nothing is left behind, and an existing file stays.
        file.cancelWriting();
        return false;
    }
    if (!painted || !file.Commit()) {
        ShowMessage(SaveFailureMessage(path, file));
        file.cancelWriting();
        return false;
    }
    return true;
}
