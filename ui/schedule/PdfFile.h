#pragma once

#include <QPageLayout>
#include <QString>

#include <functional>

class QPdfWriter;

// Writes an A4 PDF at 300 dpi at `path`, titled `title` and made by this
// program, as `paint` draws it. The file replaces an existing one only once
// all of it is written: a failure gets its message (the path and the cause)
// and leaves an existing file as it was. `paint` gives false when it did not
// finish; where the user may stop it (`stoppable`), a false with no failure
// of the file is the user's stop, which is not a failure and is not told.
// Gives whether the file was saved.
bool WritePdfFile(const QString& path, QPageLayout::Orientation orientation, const QString& title,
                  bool stoppable, const std::function<bool(QPdfWriter&)>& paint);
