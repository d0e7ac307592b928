#include "toolkit/Clipboard.h"

#include "toolkit/Controls.h"

#include <QClipboard>
#include <QGuiApplication>

void CopyToClipboard(std::string_view text) {
    QGuiApplication::clipboard()->setText(toolkit::detail::ToQString(text));
}
